// What the option dialogs of the games do with their elements: page tabs, "Zurück", the start
// button, the presets buttons, the Skat sub-dialogs, and the game's refresh of its settings page
// after every other change, so that dependent rows follow.
#pragma once
#include <cstdint>

namespace framework {
class TTSRApplication;
}

namespace shell {

// Registers the handler of every option dialog, the Skat sub-dialogs and the Doppelkopf rules dialog.
void registeroptioncommands(framework::TTSRApplication& form);
// One event of option dialog d (the handler registered for it).
void optiondialogclick(framework::TTSRApplication& form, int32_t d, int32_t e);
// Opens the option dialog of the selected game on its first page ("Einzelspiel").
void CallEinzelspielDialog(framework::TTSRApplication& form);
// Starts a new match of the current game for the tutorial (types 1 and 3 only); nothing while a game
// runs unless forced.
void start_neuesspiel(framework::TTSRApplication& form, int32_t type, bool force);

} // namespace shell
