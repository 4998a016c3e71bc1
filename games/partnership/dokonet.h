// Doppelkopf's and Schafkopf's rule options in a network game.
#pragma once
#include <string>

#include "controller/netoptions.h"
#include "games/partnership/doppelkopf.h"

namespace games {

// The catalogues; Schafkopf's option fields written at the start wait for its options (apply
// stays null).
controller::TNetRules doppelkopfnetrules();
controller::TNetRules schafkopfnetrules();

// Doppelkopf's rules beside the rules text: thirteen characters, a value as its own code, up to
// three flags as one code of bits. Reading refuses a text of nine characters or fewer and keeps
// every value in its range.
constexpr size_t DKRULESCHARS = 13;
std::string dokoRulesText(const TDokoOptions& o);
bool dokoReadRules(const std::string& text, TDokoOptions& o);
// The rules page of a network table showing the options (the limits are no part of it).
TDokoPage dokoPageOf(const TDokoOptions& o);
// Set by the shell: the network rules page (the rules dialog every machine of the table shows),
// and the options written into it.
extern TDokoPage (*doppelkopfrulespage)();
extern void (*doppelkopfnetpagewrite)(const TDokoPage& page);
// The options of this machine's table written into the network rules page and refreshed.
void dokoShowNetOptions(const TDokoOptions& o);

} // namespace games
