// The menus over the table and the toolbar buttons.
#pragma once
#include <cstdint>

namespace framework {
class TTSRApplication;
}

namespace shell {

void makeoptionen0(framework::TTSRApplication& form);  // "Optionen", empty, never shown
void maketoolbar(framework::TTSRApplication& form);    // the image buttons of panel 3, then shows it
void makegamemenu(framework::TTSRApplication& form);   // "Game Menü"
void makeoptionen(framework::TTSRApplication& form);   // "Optionen"
void makespielmenu(framework::TTSRApplication& form);  // "Spielmenü"
void makemainmenu(framework::TTSRApplication& form);   // the two game buttons and "Ende"
void makeneuesspiel(framework::TTSRApplication& form); // "Neues Spiel"
void makeextras(framework::TTSRApplication& form);     // "Extras"
void maketutorialmenu(framework::TTSRApplication& form);

// A click on an element of the main menu: a game button selects its game, "Ende" ends the program.
void mainmenuclick(framework::TTSRApplication& form, int32_t element);

// The grid cell of a game's main-menu button (column, row), or (-1, -1) for none.
struct TMenuCell {
  int32_t column = -1, row = -1;
};
TMenuCell mainmenucell(int gametype);

} // namespace shell
