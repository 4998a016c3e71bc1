// The option dialogs of the games: the per-game element tables the option readers and the dialog
// commands address elements by, the host record through which the builders reach the dialog model and
// the game-name tables, and the shared steps of every option dialog (tab assembly, game lookups).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controller/optionpage.h"
#include "framework/dialogs.h"

namespace framework {
class TTSRApplication;
}

namespace shell {

constexpr int GAMETABLE = 19; // indexed by TGameType, 18 = none
using TGameTable = std::array<int32_t, GAMETABLE>;

// Dialog number of each game's option dialog.
extern TGameTable di_gamesettings;
// The rounds and points rows (box, selector), name edit, difficulty, player count, gender, tab
// container, the "Zurück" and tab buttons and the two presets buttons, per game; 0 where a game has none.
extern TGameTable i_rundenzahlbox, i_rundenzahl, i_punktzahlbox, i_punktzahl;
extern TGameTable i_name, i_schwierigkeit, i_spielerzahl, i_geschlecht, i_reiter;
extern TGameTable i_zurueck, i_allgemein, i_regeln, i_seite3, i_standardregeln, i_standardregeln2;

// The rounds and points selectors as each game's builder made them (the tab assembly reads them).
extern TGameTable rundenelem, punkteelem;
// The buttons of a game's option dialog that open a dialog of their own.
struct TSubDialogButton {
  int32_t element = 0, dialog = 0;
};
extern std::array<std::vector<TSubDialogButton>, GAMETABLE> subdialogbuttons;

// The Skat sub-dialogs and the Doppelkopf rules dialog.
extern int32_t di_kontra, di_bockramsch, di_umgeld, di_dokoregeln;
// The label added to the framework's window-button dialog after the Poker dialog (the frame tick's).
extern int32_t i_windowlabel;
// Dezod edition only: the local player's voice selector and the opponents page of the Dezod dialog
// (rows 2..6 of the seat table; 0 elsewhere).
extern int32_t spielerstimme;
extern std::array<int32_t, 7> oppnamefields, oppvoiceselectors, oppstrengthselectors, oppboxes;
// The game selected last (a variant start code, unlike the running game type).
extern uint8_t gametypecopy;

// What the builders need of the rest of the program; diagcreate fills it before building.
struct TOptionHost {
  framework::TTSRDialogs* model = nullptr;
  uint8_t edition = 3; // the edition's game: 3 Dezod or 14 Gin Rummy
  // The display name of a game (gamenames) and a text of the fragment table.
  std::function<std::string(uint8_t game)> displayname;
  std::function<std::string(const std::string& key)> fragment;
  // Writes one row of the three game-name tables (display, code, file code).
  std::function<void(uint8_t game, const std::string& name, const std::string& code, const std::string& file)>
      setgamenames;
  // The game selection's neighbours: the variant chosen by the menu button (0 the game itself), the
  // opponent names, the menu to open.
  std::function<void(uint8_t game, int32_t variant)> selectvariant;
  std::function<void()> setnames;
  std::function<void(int32_t dialog)> opendialog;
  // Loads a preset file of the settings folder into a dialog's elements of one page (the rules dialog).
  std::function<void(int32_t dialog, const std::string& file, int32_t group)> loadpreset;
  // This machine decides the rules of the table (always outside a network game).
  std::function<bool()> ischef;
  // The Doppelkopf settings refresh of its rules unit.
  std::function<void()> dokooptionsrefresh;
  // The form the builders run in (for the name tables' own lookups; none when building headless).
  framework::TTSRApplication* form = nullptr;
  // The "Kartenbild" label of "Anzeige", its three-deck and its two-deck (Schafkopf) selector.
  int32_t i_kartenbildlabel = 0, i_kartenbild3 = 0, i_kartenbild2 = 0;
};
TOptionHost& optionhost();
// Fills the host from the form and the game-name tables (model, texts, names, presets, opening
// dialogs); diagcreate calls it once the name tables are filled. The game flags stay unset.
void bindoptionform(framework::TTSRApplication& form, uint8_t edition);

// The speakers' first names of the voices 1..6 (three female, three male).
extern const std::array<const char*, 7> speakernames;

// Forgets every element number of a previous build (the builders start with it).
void clearoptiontables();
// How the game's option page is laid out (the neutral page for a game without a row).
const controller::TOptionPage& optionpage(uint8_t game);

// True when value is one of the 19 entries of table.
bool isinga(int32_t value, const TGameTable& table);
// The game whose entry equals value, 18 for none; the numbers just above a game's entry give that game
// where it has variants (the Poker variants' menu buttons).
uint8_t getga(int32_t value, const TGameTable& table);
// The rounds (points) selector of a game, 0 for a game without one.
int32_t getRundenElem(uint8_t game);
int32_t getPunkteElem(uint8_t game);
// The tab container of the option dialog being built, after its own rows; returns its number.
int32_t maketabcon(int32_t dialog);
// Fixes the Mau Mau and Skat rows that this edition never offers; run after the state files are read.
void makeAmericanSettings();
// After a game: the variant games' names back in the tables, a variant flag to its start code.
void resetGameNames();
// selectgame with the main-menu element that was pressed (the games with variants read it).
void selectgame(uint8_t game, int32_t menuelement);

// The Doppelkopf rules dialog's work: 0 first filling, 3 and 4 open it on page 2 or 3, 12 and 13 lay
// out after a network update, element + 100 its "Zurück" and presets buttons; other values do nothing.
void doko_neuRegelCheck(int32_t a);

// One seat of a network table as the first-dealer draw sees it: state 0 is an empty seat.
struct TRuleSeat {
  uint8_t state = 0;
  std::string name;
};
// The first dealer 1..4 that every machine of a network Doppelkopf table derives alike from seats 1..4.
int32_t doko_neuRegelRnd(const std::array<TRuleSeat, 4>& seats);

// The page-3 preset file and the page-2 preset file of an option dialog, in the settings folder.
std::string presetname(int32_t dialog, bool page3);

} // namespace shell
