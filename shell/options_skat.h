// The option dialogs of Skat (with its sub-dialogs "Kontra", "Bock und Ramsch", "Um Geld spielen") and
// of Mau Mau.
#pragma once
#include <functional>
#include <string>

#include "games/rummy/maumaustate.h"

namespace games {
struct TSkatOptions;
}

namespace shell {

void makeskatsubdialogs();
void makeskatdialog();
void makemaumaudialog();
// The Mau Mau settings page as its dialog shows it, its corrected entries written back, and its
// special-card selectors filled with the deck's rank names; connectmaumaupage gives the first two to
// the rules.
games::TMauMauPage readmaumaupage();
void writemaumaupage(const games::TMauMauPage& page);
void fillmaumauspecials(const std::function<std::string(const std::string&)>& fragment);
void connectmaumaupage();
// The Skat pages and their sub-dialogs as the match takes them (the number field above 200 is
// written back as 200); connectskatpage gives the reader to the rules.
games::TSkatOptions readskatpage();
void connectskatpage();

} // namespace shell
