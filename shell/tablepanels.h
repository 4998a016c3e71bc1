// What the buttons over the table do during a game: the toolbar (menu or exit, help, last trick,
// chat, names), the last-trick panel, the help panel's close button, the two sort panels and the two
// debug panels. Game work goes to the game's unit row or through the menu commands.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace framework {
class TTSRApplication;
}

namespace shell {

class Tglapp;

// The toolbar's buttons.
enum : int32_t { TB_MENU = 1, TB_HELP = 2, TB_LASTTRICK = 3, TB_CHAT = 4, TB_NAMES = 5 };

// 1 while the Canasta rules ask their partner question in the message box.
extern uint8_t canastaaskopen;

// The chat input line "#chatpanel" and where its lines go (the network session; none until then).
struct TChatHost {
  std::function<void(const std::string& text)> send = [](const std::string&) {};
  std::function<int32_t()> phase = [] { return 0; }; // 2 while a game is played
};
extern TChatHost chathost;
void openchatinput(framework::TTSRApplication& form);
void closechatinput(framework::TTSRApplication& form);
// Sends the line when it is not empty, then empties it.
void sendchatinput(framework::TTSRApplication& form);

// Toolbar button 1 during a game: the game menu, captioned for the running game.
void opengamemenu(Tglapp& form);
// The deck check of the debug panel: each of the 52 codes should lie twice in the stock and the
// hands; the message compares what it should be with what it is.
std::string deckchecktext(int32_t players);

// Every frame: the toolbar's buttons and the sort panels as the game state wants them, the toolbar
// placed below the window's own buttons, and Enter on the network game lists.
void refreshtablepanels(Tglapp& form);

// The toolbar's column at the window's right edge, whatever the window's shape.
void keeptoolbaratedge(framework::TTSRApplication& form);

// Registers the handlers of the toolbar and the table panels.
void registertablepanels(Tglapp& form);

} // namespace shell
