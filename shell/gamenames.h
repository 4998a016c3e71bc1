// The game-name tables (display name, help topic code, saved-game file code per game type), the
// suit and contract names and the rank names per deck language, and the edition rule.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace framework {
class TTSRApplication;
}

namespace shell {

constexpr int GAMETYPES = 19;   // 0..17 and 18 for none
constexpr size_t NAMELEN = 50;  // the tables hold short strings
using TGameNameTable = std::array<std::string, GAMETYPES>;
extern TGameNameTable gamenames, gamecodes, gamefilecodes;

// The game type of the edition: 14 (Gin Rummy) when the first argument holds "gin" and not
// "romme", else 3 (Dezod). A plain, case-sensitive substring test.
uint8_t editionof(const std::string& firstargument);
extern uint8_t edition;

// Fills the three game-name tables, and the card table's suit and rank names, from the text tables.
void fillgamenames(const framework::TTSRApplication& form);
// Rows 3, 7 and 9 of the three tables back to their built values (the variants overwrite them).
void resetvariantnames(const framework::TTSRApplication& form);
// A variant's display name, code name and file code over its base game's while it runs as that game:
// its dialogs, hints and saved games speak of the variant.
void copyvariantnames(uint8_t variant, uint8_t base);

} // namespace shell
