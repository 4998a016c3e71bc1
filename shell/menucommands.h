// What the menus, the options menus, help, highscores, credits, the tutorial menu, saved games,
// the game list and the exit dialog do with their elements: one handler per dialog, registered once
// every dialog is built.
#pragma once
#include <cstdint>
#include <string>

namespace framework {
class TTSRApplication;
}

namespace shell {

class Tglapp;

// The two web pages of the credits dialog (its link pictures 4 and 5).
extern const char* const PUBLISHERPAGE;
extern const char* const DEVELOPERPAGE;
// The credits text's scroll position that lets it scroll in from below.
constexpr float CREDITSSTART = -100;

// The credits dialog, its text scrolling in from below.
void opencredits(framework::TTSRApplication& form);

// Registers the handlers of the menus and the dialogs named above.
void registermenucommands(Tglapp& form);

// The exit dialog ("Ja" ends the program, "Nein" goes back); built after every other dialog.
void makeexitdialog(Tglapp& form);
// The close query shows the exit dialog: every shell dialog in view steps aside until "Nein".
void showexitdialog(Tglapp& form);

// Escape in the open exit dialog answers "Nein"; false when the exit dialog is not open.
bool exitdialogescape(Tglapp& form);

// The close query's question in a network game (message 35); true to quit.
bool wirklichbeenden(Tglapp& form);

// A game is left for the menus: card-AI objects, the game mode, the panels and the menus.
void leavetomenus(Tglapp& form, bool opengamemenu);

} // namespace shell
