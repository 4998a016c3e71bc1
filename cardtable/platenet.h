// What the player plates show of network play: the status glyph of each seat (disconnected, dropped
// out, waited for, the move timer) and the chat bubbles above the seats with chat lines.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace cardtable {

// Plate markers of network play; the text drawing shows them as glyphs.
constexpr char NET_DISCONNECTED = 1, NET_DROPPEDOUT = 4, NET_SYNCHRONISED = 17, NET_WAITING = 18;

// One seat as the network session sees it, for its plate.
struct TNetSeatView {
  bool netgame = false;
  // A transfer of the game runs and is on display (its flag, or the game list with game phase 5).
  bool transfer = false;
  bool human = false;            // the seat's slot is a human player
  bool takingpart = true;        // still a player of the match
  bool droppedout = false;
  int32_t syncstate = 0;         // 1 synchronised during a transfer
  bool detail = false;           // the framework's detail display: the state is shown in brackets
  // The seat is the one to act, is asked and no chip moves: the move timer may show.
  bool asked = false;
  bool timing = false;           // its move time limit runs and is not held
  float timeleft = 1;            // share of the limit left, 0..1
  bool disconnected = false;
  std::string chat;              // its chat lines, carriage returns between them
};

// The session's answers; until a session exists every seat is a local one.
struct TPlateNetHost {
  std::function<TNetSeatView(int32_t seat)> seat = [](int32_t) { return TNetSeatView{}; };
  // The texts the status needs: "f_ausgeschieden2" and "Warte auf Spieler".
  std::function<std::string(const std::string& key)> fragment = [](const std::string& key) { return key; };
};
extern TPlateNetHost platenethost;

// The network status text of a seat (empty outside network play). platetext is the caller's plate
// text, visible whether its element shows.
std::string netplatestatus(int32_t seat, const TNetSeatView& view, const std::string& platetext, bool visible);
// The plate's text: the network status when there is one, else the text itself.
std::string netplatetext(int32_t seat, const std::string& text, bool visible);

// A chat text broken into lines no wider than limit (wrap width units; a blank ends a line once it
// is wider than limit, any character once it is wider than 1.5 limit); at most six lines, the rest
// cut at a whole line. height counts the lines at 1.22 each.
struct TChatLines {
  std::string text; // lines separated by carriage returns
  float height = 1.22f;
  float widest = 1;
};
TChatLines wrapchat(const std::string& text, const std::function<float(char)>& width, float limit);
// The wrap width of the table: 11 units, 10 with 7 players, 9 with 8.
float chatlimit(int32_t players);

// Draws the chat bubble of every seat whose plate content holds chat lines.
void drawchatbubbles();
// The pop-up of a seat's bubble: 0 a new text, 2 popping up, 3 shown.
int32_t chatbubblestate(int32_t seat);

} // namespace cardtable
