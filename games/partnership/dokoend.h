// What a Doppelkopf trick and deal end with: the queens of clubs played, the special points of a
// trick and their correction once the parties are known, the Hochzeit's clarification, the
// settlement, the game list's texts, the Pflichtsolo reminder, the highscore and the plate icons.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/partnership/dokostate.h"

namespace games {

// The texts of the rules' results from the text tables.
TDokoTexts dokoTexts();

// The seat's card in trickbyseat was just played: a queen of clubs makes its party known; the
// second one without a Hochzeit makes a silent marriage, a diamond solo.
void dokoCardPlayed(TDokoState& s, int32_t seat);
// Evaluates the full trick for its winner; the messages separated by ", ".
std::string dokoTrickSpecials(TDokoState& s, int32_t winner);
// Pending special points corrected after a party change; all cleared in a solo.
void dokoRecheckSpecials(TDokoState& s);
// The game becomes a diamond solo of the seat (Hochzeit alone, silent marriage).
void dokoBecomesSolo(TDokoState& s, int32_t seat);

// The finished deal as the rules settle it.
TDokoDeal dokoDealOf(const TDokoState& s);
// Settles the deal on the table and hands it to the controller's game end.
void dokoSettlement();

bool dokoListOver();
std::string dokoListHead();
std::string dokoListRow(int32_t row);
std::string dokoPflichtsoloText();
// The names owing their Pflichtsolo, ", " between them; the line breaks once, before the first name
// that follows a list wider than twelve text units by width.
std::string dokoPflichtsoloNames(const std::vector<std::string>& names,
                                 const std::function<float(const std::string&)>& width);
std::string dokoHighscore();

// Plate icons of seat a: 0 none, 1 drawn, 2 drawn with the mark that the parties are not clear yet.
int32_t dokoIconOf(const TDokoState& s, int32_t kind, int32_t a);
enum TDokoIcon : int32_t {
  diFuchs, diKarlchen, diDoppelkopf, diFuchsLetzter, diKarlchenGefangen, diSchwein, diHochzeit, diDulle
};

} // namespace games
