// The buttons of the network dialogs: the network menu, creating and joining a game by address,
// and the game room with its ready box, chat, start and leave.
#pragma once
#include <cstdint>
#include <string>

namespace shell {

class Tglapp;

void registernetcommands(Tglapp& form);
// "Netzwerkspiel" of "Neues Spiel": the network menu.
void opennetmenu(Tglapp& form);
// Hosts a game on this machine and opens the game room; false when the port cannot be opened.
bool startNetSession(Tglapp& form);
// Connects to the game at host (an address or a name) on the game port.
bool joinbyaddress(Tglapp& form, const std::string& host);

} // namespace shell
