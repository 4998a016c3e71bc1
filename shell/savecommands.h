// "Speichern" and "Spiel laden": the saved games of the current game type listed from the
// saved-games folder, their buttons kept in step with the chosen name, saving, loading and deleting;
// the rotating automatic save of the debug keys.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/tessera.h"

namespace shell {

// The file code of the running game: the first three letters of its file-code entry.
std::string currentfilecode();
// The names of the saves in folder whose main file ends in "." + code, in the list's order.
std::vector<std::string> savednames(const std::string& folder, const std::string& code);
// A typed name made fit for a file name: trimmed, without the characters no file name may hold.
// Empty when nothing of it is left.
std::string cleansavename(const std::string& typed);

// Fills the list of "Spiel laden" / "Speichern"; unless refill the dialog opens too.
void showladen(framework::TTSRApplication& form, bool refill);
void showspeichern(framework::TTSRApplication& form, bool refill);
// Enables the buttons of the dialog shown now by whether the chosen name has a save.
void slrefresh(framework::TTSRApplication& form);
bool candeletegame(const std::string& name);
// Deletes the save's three files; true when any of them went.
bool deletegame(const std::string& name);
// The automatic save of the seat to act, keeping the previous seat's as the test save.
void dotestsave(framework::TTSRApplication& form, bool show);
// The highscore file at start-up and close.
void loadsettz(framework::TTSRApplication& form);
void savesettz();

// Points the controller's save hooks at the form and registers the two dialogs' handlers.
void registersavecommands(framework::TTSRApplication& form);

} // namespace shell
