// The opponents' first names and voices, the local player's voice and name, the opponents page of
// the edition's option dialog and its voice preview.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/gamerecord.h"

namespace framework {
class TTSRDialogs;
}

namespace shell {

constexpr int OPPONENTNAMES = 60, FEMALENAMES = 30;
constexpr size_t OPPONENTNAMELEN = 10;
// Entries 1..30 female first names, 31..60 male ones.
extern std::array<std::string, OPPONENTNAMES + 1> opponentnames;
extern int32_t femalenamecount;
// Fills opponentnames (the same names whatever the game).
void Setnames();

// The choice (1-based; 1 "Zufällig") of the voice selector of seat 2..6 and of the local player
// (seat 1), always read in the Dezod dialog that holds them; 1 where there is none.
int32_t voicechoice(int32_t seat);
// Seat's opponent gets a female name and voice.
bool stimmeweiblich(int32_t seat);
// A random opponent for a computer seat.
cardtable::TOpponentRecord pickopponent(int32_t seat);
// Two seats among 1..player count speak with the same voice.
bool voicesclash();
// The local player's voice at every game start.
void setstimmen();

// The account's name for every name edit still at its default, and with it the local player's
// name, voice and gender; names the player typed himself stay.
void prefillnames(const std::string& user, bool female);

// Female first-name test: the endings of the last part of a hyphenated name, else every part looked
// up by listed (an upper-cased part).
bool isfemalename(const std::string& name, const std::function<bool(const std::string&)>& listed);
// namecheck.txt's contents hold the part: entries end in "#", compared upper-cased.
bool namelisted(const std::string& list, const std::string& part);
// isfemalename with the user's copy of namecheck.txt (made from the installation's once); without
// either file the endings decide alone.
bool checkmaedel(const std::string& name);

// The local player's name from a text field: cut, a leading blank dropped, an empty name replaced.
void setPlayerName(int32_t dialog, int32_t element);
// The local player's name from the option dialog of the selected game (the controller's localname).
std::string localplayername();

// The opponents page: a ticked "Zufällig" box keeps its name field on "Zufällig" and disabled.
bool opponentspagehook(int32_t dialog);
// A changed "Schwierigkeit" of the dialog that holds the opponents page sets every seat's
// "Spielstärke" to it; each seat then plays at its own row's level.
void difficultytorows(int32_t dialog, int32_t difficulty);

// The voice preview of one seat (1 the local player, 2..6 the computers); voice 0 plays nothing.
void previewvoice(int32_t seat, int32_t voice, bool play);
// Every frame: the preview of all six voice selectors while the edition's dialog is current.
void previewvoices();
// The sample word each game's voices preview with.
std::string previewword(uint8_t game);
// Forgets the last voices seen (each test and each start begins without).
void resetpreview();

// Points the controller's opponent draw and name at the functions above.
void connectnames();

} // namespace shell
