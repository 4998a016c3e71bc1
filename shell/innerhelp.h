// The in-game hint of the open prompt in "#helppanel", sized to its text, and the toolbar's help
// button that offers it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/gamerecord.h"

namespace framework {
class TTSRApplication;
}

namespace shell {

// The running game's hints by chapter number (a prompt code; chapter 100 is Mau Mau's last-card
// note). Empty for a chapter that does not exist; until a game's hints are loaded, every one.
struct THintHost {
  std::function<std::string(int32_t chapter)> chapter = [](int32_t) { return std::string(); };
};
extern THintHost hinthost;

// Display lines of a text: a line ended by a carriage return counts at 70 characters a line, the
// rest at width - 3.
int32_t helplinecount(const std::string& text, int32_t width);
// The height of "#helppanel" for that many lines.
int32_t helppanelheight(int32_t lines);
// The hint as the panel shows it: Mau Mau adds its last-card note, Blackjack starts a long hint on
// a line of its own.
std::string hinttext(cardtable::TGameType game, const cardtable::TPrompt& bl);
// Shows the open prompt's hint in "#helppanel" and hides the toolbar's help button; a game without
// a hint for the prompt ("0" or nothing) changes nothing.
void showinnerhelp(framework::TTSRApplication& form);
// Hides "#helppanel" and the toolbar's help button: a game left for the menus offers no hint.
void hideinnerhelp(framework::TTSRApplication& form);
// Points the controller's hint calls at this form.
void connectinnerhelp(framework::TTSRApplication& form);

// The two help containers of the run, reading data/help with the deck's words; a damaged topic is
// written to the error log once. Made by the main form's create handler, freed at the close.
void createhelpcontainers(framework::TTSRApplication& form);
void freehelpcontainers();
// After the deck changed: the hints again in its words, and the open one shown anew.
void reloadhints(framework::TTSRApplication& form);

} // namespace shell
