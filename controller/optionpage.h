// How a game's option page is laid out: which of its own rows the tab assembly keeps apart, where the
// rows every game shares stand, which tabs and frames the page shows, and what its buttons run. The
// shell builds every page from its game's row; the neutral row is a page with the shared rows at
// their common places and every own row on "Regeln".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace controller {

// A stretch of a page's own elements by number, first to last.
struct TElementRange {
  int32_t first = 0, last = 0;
  bool holds(int32_t e) const { return first > 0 && e >= first && e <= last; }
};

// The player count row of the first page.
enum TPlayerCountRow : uint8_t {
  pcNone,      // the game's seats are fixed
  pcTwoToSix,  // "2 Spieler" .. "6 Spieler"
  pcOneToFive, // "1 Spieler" .. "5 Spieler", higher up
};

// The deck choice of "Anzeige" the game offers.
enum TDeckChoice : uint8_t { dcNone, dcThree, dcTwo };

// A caption button of the tab row (text, place, width); no caption: no button.
struct TTabButton {
  std::string caption;
  int32_t x = 0, width = 0;
};

// A frame of the first page: its top below the player block's origin (y 77, 20 higher with the
// voice row) and its height.
struct TPageFrame {
  int32_t top = 0, height = 0;
};

// A name the game's start code takes in the three name tables: its display name (or the text of
// a fragment key, where one is given), its code name and its file code.
struct TGameNames {
  std::string name, fragment, code, file;
};

// A change a page's element takes once the state files are read: its entry, ticked, its page.
struct TElementFix {
  int32_t element = 0;
  int16_t topindex = 0;
  bool checked = false;
  int16_t page = 0;
};

// The entries the rounds and points selectors start on (none: the game has no such row) and whether
// their boxes start ticked.
struct TLengthStart {
  int16_t rounds = 0, points = 0;
  bool roundson = false, pointson = false;
};

// The title of the "Game Menü" for the game.
constexpr float COMMONTITLESCALE = 2.2f;
constexpr int16_t KEEPTITLEY = -1;
struct TMenuTitle {
  float scale = COMMONTITLESCALE;
  int16_t y = 12; // KEEPTITLEY: the title stays where it stands
  // A game whose full name the menu shows under its title (its last word a line of its own when the
  // name is the title).
  std::string subtitle;
};

struct TOptionPage {
  // Elements up to this number never go on a page (kept for the state files only).
  int32_t hiddenthrough = 2;
  // Own rows that stay on the first page, and the ones among them framed as "Optionen" there.
  std::vector<TElementRange> firstpage;
  bool optionsframe = false;
  // Own rows on the third page, with the page's presets button.
  TElementRange thirdpage;
  TTabButton thirdtab;

  // The boxes of the rounds and points rows stand this much further left.
  int32_t lengthboxshift = 0;
  // The player block: the left edge of its rows, the player count, the difficulty kept off the page,
  // the local player's voice row with the opponents' page (the edition's game only).
  int32_t rowsx = 140;
  TPlayerCountRow players = pcNone;
  bool difficultyaway = false;
  bool voicerow = false;
  // The "Spieler" frame and the "Spieldauer" frame; the latter shows once the length rows moved to
  // it, or always.
  TPageFrame playerframe{59, 180};
  TPageFrame lengthframe{258, 120};
  bool lengthframealways = false;
  // The player count's first entry in a new installation: four at the table where the game allows it
  // (three of Blackjack's count).
  int16_t playersentry = 3;

  // The page's refresh runs when the dialog opens, when a page beyond the first is shown, and after
  // the page-2 presets.
  bool refreshonopen = false, refreshonrulespages = false, refreshafterpresets = true;
  // What a changed element reports to the refresh: commonly itself where it stands on a page and its
  // holder where it is part of one (a selector's arrow, a choice's box); with holderalways its holder
  // even where that is the tab container; with itselfalways itself, whatever holds it.
  bool refreshholderalways = false, refreshitselfalways = false;
  // The game has the network rules dialog of its own.
  bool rulesdialog = false;

  // "Anzeige" and the menus: the deck choice, the title, the variants whose buttons follow the
  // game's menu button (their names), the names the game's start code takes back after a game.
  TDeckChoice decks = dcThree;
  TMenuTitle title;
  std::vector<TGameNames> variants;
  TGameNames resetnames;
  // The running game plays as a variant with a start code of its own (null: never).
  bool (*playsvariant)() = nullptr;
  uint8_t variantcode = 0;
  // What this edition never offers: the rows fixed after the state files are read.
  std::vector<TElementFix> editionfixes;

  // What a first start shows beyond every selector on its first entry and the difficulty on
  // "Normal": the rounds and points entries and their ticked boxes, the values of single rows, and
  // those of the dialogs the page's buttons open, in the buttons' order.
  TLengthStart lengthstart;
  std::vector<TElementFix> startvalues;
  std::vector<std::vector<TElementFix>> subdialogstartvalues;
};

} // namespace controller
