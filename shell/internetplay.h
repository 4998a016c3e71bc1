// Internet play in the dialogs: the lobby client made at the first "Internetspiel", the welcome in
// "Netzwerkspiel einleiten" (name, voice, private play with a key), the rooms and games in
// "Internetspiel" with its three buttons, and the way from a listed game into the game room, which
// the network session takes from there.
#pragma once
#include <cstdint>
#include <string>

namespace net {
class TLobbyClient;
}

namespace shell {

class Tglapp;

// The program's lobby client; null before the first "Internetspiel".
net::TLobbyClient* lobbyclient();
// A lobby connection exists (any state but not connected and error).
bool lobbyactive();
// "Internetspiel" of "Neues Spiel": the client made when missing, the server list read, the first
// usable server chosen and its welcome shown; a failure shows its message and leaves the menus.
void openinternetplay(Tglapp& form);
// The handler of "Internetspiel" (start-up).
void registerlobbycommands();
// A double click on the lobby's list, or Enter on it: its first button with the chosen row.
void lobbylistchosen(Tglapp& form);
// The three buttons of "Internetspiel" (1..3) and its back button.
void lobbybutton(Tglapp& form, int32_t button);
void lobbyback(Tglapp& form);
// "Netzwerkspiel einleiten" while the lobby owns it (the welcome, or the own game's name): true when
// the click was the lobby's.
bool lobbyeinleitenclick(Tglapp& form, int32_t element);
// Hosting the own lobby game failed: it leaves the lobby's list again.
void lobbyhostfailed(Tglapp& form);
// A join through the lobby did not come through (the session's error handler calls): message 27
// and the game list again at the next frame. False when no lobby join was under way.
bool lobbyjoinfailed();
// The session closed (its own handler calls): the lobby shows the room's games again at the next frame.
void lobbysessionclosed();
// closeLobby: 1 disconnect, 2 one level back, 3 disconnect for the game's start.
void closeLobby(Tglapp& form, int32_t mode);
// Each frame outside nested loops: the private-play elements, the refreshes after the server's
// interval, the progress panel of a join.
void lobbyframe(Tglapp& form);
// The close sequence.
void freelobby();

// A lobby room or game row as the list shows it: the fields of a record joined for reading.
std::string lobbyroomrow(const std::string& name, const std::string& text, const std::string& extra);
// Text from a lobby server made fit for a box or a label: printable bytes only, at most max of them.
std::string lobbyplaintext(const std::string& text, size_t max);

} // namespace shell
