// What a game's start and a load read of the settings: the computer seats' strength from the
// game's settings page, the dealing and the seat order of the display options, the card size; and
// the display options read again after a load.
#pragma once

namespace shell {

// Points the controller's and the save host's settings hooks at the option dialogs.
void connectstartsettings();

} // namespace shell
