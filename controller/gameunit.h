// The game units: one row per game type with the entry points the controller calls and the
// answers the card table and the framework ask of the running game. Each game's unit under games/
// registers its row at start-up; a game type without a row answers with the neutral defaults.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cardtable/gamerecord.h"
#include "cardtable/tablerules.h"
#include "cardtable/typen.h"
#include "controller/ingamecontrols.h"
#include "controller/netoptions.h"
#include "controller/optionpage.h"
#include "controller/promptcatalogue.h"
#include "controller/prompts.h"
#include "controller/scoresheet.h"
#include "controller/soundname.h"
#include "controller/viewrules.h"
#include "framework/host.h"

namespace controller {

class TAbstractCardAIImpl;

// The developers' commands of the debug panels that act on a game.
enum class TDebugCommand : uint8_t {
  learnon, learnoff, learnreset, learnsecondon, learnsecondoff, learnsave, // the poker learning store
  cheat,            // the game's test set-up of the hands
  testsituation,    // the game's test situation ("X")
  chiptimer,        // the chips laid out anew
  probabilitytest,  // "Testfall1"
  timingtest,       // "Testfall2"
};

// What the bet arrows of the in-game dialog change, shown on the button that confirms it.
enum TDialogAmount : uint8_t { daNone, daBet, daRaise };
// What a clicked option carries beside its code: nothing, its index in the row, the raise.
enum TChoiceValue : uint8_t { cvNone, cvOptionIndex, cvRaise };

// How a game's prompts use the in-game dialog; a game without them has the common dialog.
struct TDialogRules {
  // The dialog stays open after this answer, for the game asks on at once (null: every answer
  // closes it); the move time limit runs on after an answer to this prompt, which takes several
  // answers in one move (null: every answer stops it).
  bool (*keepsopen)(int32_t answer) = nullptr;
  bool (*keepstimer)(int32_t promptcode) = nullptr;
  // The dialog stands above the game's hand, its info line below the buttons where this answers
  // true for the prompt (null: the dialog keeps its common place).
  bool (*infobelow)(const cardtable::TPrompt& bl) = nullptr;
  // The dialog's top in design units, for a game whose hand stands where the common place would
  // cover it (0: the common place).
  int16_t top = 0;
  // The game places the dialog and its arrows itself.
  bool ownplace = false;
  TDialogAmount arrows = daNone;
  TChoiceValue choicevalue = cvNone;
  // The pointer came onto the option with this code of the open prompt: the game shows what it
  // would mean, for instance the hand in that game's order (null: nothing).
  void (*preview)(int32_t promptcode, int32_t code) = nullptr;
};

// What the per-frame step asks of the game.
struct TStepRules {
  // Before each turn the game records its test situation, when the developer asks for it.
  bool recordssituation = false;
  // A seat whose player left answers the game's prompts with their first option.
  bool absentanswersfirst = false;
  // A network hand-card move names the card itself, not its place in the mover's hand.
  bool sendscardnotplace = false;
  // The computer player's stacks stay as its move leaves them (otherwise they are put back).
  bool aikeepsstacks = false;
  // When the game's step last paused, a pause given a moment in a match's first game (null: none).
  int32_t (*pausetick)(const cardtable::TTableRec& gs) = nullptr;
  // The meld piles rest without a path offset now (null: never).
  bool (*meldsrest)(const cardtable::TTableRec& gs) = nullptr;
  // The automatic move always answers an open prompt (otherwise only every other time, at random).
  bool automoveanswers = false;
  // Each step while the local player is asked: a computer player thinks ahead (null: none).
  void (*thinkahead)() = nullptr;
  // The cards the automatic move selects before it answers a prompt that asks for a selection
  // (null: it selects none).
  cardtable::THand (*autoselection)() = nullptr;
};

// ---- What the controller's start, panels, meld table and results ask of the game ----

// How a match of the game starts.
struct TStartRules {
  // Every seat's total when a match starts (null: 0).
  int32_t (*starttotal)(const cardtable::TTableRec& gs) = nullptr;
  // The seat the house's dealer takes, named by the text key dealername (null: every seat draws
  // an opponent).
  int32_t (*dealerseat)(const cardtable::TTableRec& gs) = nullptr;
  const char* dealername = "";
  // The card-AI object is made for a table of this many seats.
  int32_t aiseats = cardtable::MAXSEATS;
};

// How the game's in-game controls stand.
struct TPanelRules {
  // The in-game dialog's row of option buttons.
  TButtonRow buttonrow;
  // Arranges the in-game panel's ten picture buttons its own way, the second column at secondx
  // (null: the common two columns).
  void (*arrangebuttons)(std::vector<TPanelButton>& list, int32_t secondx) = nullptr;
  // The in-game dialog's suit buttons with English and with German card terms.
  TSuitButtons suitbuttons = COMMONSUITBUTTONS, germansuitbuttons = COMMONSUITBUTTONS;
  // The focus buttons stand for the seats, seat's shown while this answers true (null: they stand
  // over the hand and the piles).
  bool (*seatbutton)(const cardtable::TTableRec& gs, int32_t seat) = nullptr;
  // The game picks its hand cards its own way: the focus buttons over the hand stay disabled.
  bool ownpicking = false;
};

// How the game's booked games make the match's finals.
enum TFinals : uint8_t {
  fnSettled,  // each seat's lead summed over the others
  fnTotals,   // the totals themselves, once the list's texts are made
  fnBestLead, // the best lead over any other seat, never below 0
};

// How the game books and shows its results.
struct TResultRules {
  TFinals finals = fnSettled;
  // The game list shows the settlement row "Gewinn/Verlust".
  bool settlementrow = false;
  // A game the local player won is applauded.
  bool applause = true;
  // The seats' markers stay on at the end of a game and of the match.
  bool keepsseatmarkers = false;
  // How points are written and the match decided.
  TPointsStyle points;
  // The bonuses the match's end adds to the final values, each a row of the list (null: none).
  std::vector<TBonusRow> (*bonusrows)(const cardtable::TScoreSheet& sheet, int32_t seats) = nullptr;
  // The settlement row's caption and a seat's cell there, where the game writes its finals its own
  // way, in money say (null: "Gewinn/Verlust" and the points).
  std::string (*settlementcaption)() = nullptr;
  std::string (*settlementcell)(int32_t final) = nullptr;
  // What follows the settlement row's caption once the match is over (null: nothing).
  std::string (*settlementnote)() = nullptr;
  // The match result's text in place of the common winners' sentence and standings (null: the common).
  std::string (*matchtext)() = nullptr;
  // The game's own cells of the "Spielliste" in place of the common ones (null: the common).
  TGameListCells (*scoretable)(const cardtable::TScoreSheet& sheet, int32_t seats,
                               const std::vector<std::string>& names) = nullptr;
};

// How the game's saved games are read.
struct TSaveRules {
  // The tutorial's saved games of the game may still have the older, shorter record.
  bool oldertutorialrecords = false;
  // Why the game's own region of a loaded record cannot be played on, for a table of players
  // seats; empty when it is sound (null: the region is taken as it is).
  std::string (*regionfault)(const cardtable::TTableRec& gs, int32_t players) = nullptr;
};

// What the tutorial does differently in the game.
// How a show-cards section lays its cards out before the camera.
struct TTutShowRules {
  float y = 100, z = -600; // the row's height and depth
  // More than 16 cards: the first card's x and the step (0: as for twelve).
  float widex = 0, widec = 0;
  // Rows of eight stand closer and turned: z = 400 r - 620, y = 80 r - 180, turned 20 degrees.
  bool closerows = false;
  int32_t squarecount = 16; // this many cards lie in rows of four
};

struct TTutorialRules {
  TTutShowRules show;
  // The option of the meld prompt that lays the selection out (the script's "m" move).
  int32_t meldoption = 3;
  // The stack a lay-off names in the script's "x" move (0: none, the target card alone).
  int32_t laystack = 0;
  // Where the panel's text starts.
  int32_t texty = 6;
  // The scripted selection also becomes the game's own selection.
  void (*takeselection)(const cardtable::THand& sel) = nullptr;
  // What a tutorial game forces at every set-up (hand order and the like).
  void (*gamesettings)(cardtable::TTableRec& gs) = nullptr;
  // Fixed opponents of a tutorial game, seats 2.. (empty: the seats keep their names).
  struct TFixedSeat {
    const char* name;
    int32_t voice;
  };
  std::vector<TFixedSeat> fixedseats;
};

// How the meld table lays out the game's melds.
struct TMeldTableRules {
  // The melds are piles of one rank that close at seven cards and belong to the partners' side:
  // they lie piled and closer, the own side's in the near area.
  bool rankpiles = false;
  // In the side view the melds stand in their rack: no card hops over the others, none lies askew.
  bool sideviewrack = false;
};

// ---- End of the controller's block ----

struct TGameUnit {
  // A new match (true) or the next deal (false).
  void (*start)(bool newmatch) = [](bool) {};
  // After a saved game was loaded.
  void (*restore)() = [] {};
  // The next-phase step, once per frame while no action is awaited and the table is idle.
  void (*step)(cardtable::TTableRec& gs) = [](cardtable::TTableRec&) {};
  // The computer player's step, while a computer seat is asked.
  void (*aistep)() = [] {};
  // Every accepted action, before the rules step sees it.
  void (*observe)(int32_t kind, int32_t res_i, int32_t res_ii) = [](int32_t, int32_t, int32_t) {};
  // Reads the game's settings page into the game state.
  void (*readoptions)() = [] {};
  // An element of the game's settings page changed.
  void (*optionsrefresh)(int32_t element, int32_t direction) = [](int32_t, int32_t) {};
  // After every booked game: is the match over?
  bool (*listover)() = [] { return false; };
  // The game list's heading, a row's text, the highscore text.
  std::string (*listhead)() = [] { return std::string(); };
  std::string (*listrow)(int32_t row) = [](int32_t) { return std::string(); };
  std::string (*highscore)() = [] { return std::string(); };
  // The game list's second heading line (null: none).
  std::string (*listhead2)() = nullptr;
  // A speech bubble closed: the seat plates show the game's texts again, also while the game's step
  // waits for a player (null: the next step does it).
  void (*refreshplates)() = nullptr;
  // The game's card-AI object, made once per match; none for the games that play without one.
  std::unique_ptr<TAbstractCardAIImpl> (*createcardai)() = nullptr;

  // The table panels: the hand sort of the rummy sort panel (0 by suit, 1 by rank), the Skat colour
  // sort of seat 1's hand for a contract (1..4 a suit, 10 Null, 11 Grand), the debug panels' commands.
  // A game without them leaves the buttons without effect.
  void (*sortmode)(int32_t mode) = nullptr;
  void (*colorsort)(int32_t contract) = nullptr;
  void (*debugcommand)(TDebugCommand command) = nullptr;

  // A click raised or lowered a card of the local player's selection (rightbutton: the right mouse
  // button). True asks the shell to press the in-game dialog's closing button (its fourth); a game
  // without the hook has the shell enable "Ja".
  bool (*selectionclick)(bool rightbutton, bool closevisible) = nullptr;

  // The game sets its seats' status pictures itself; otherwise the seat being asked shows the
  // picture of the seat to move.
  bool ownplatepictures = false;

  // What the prompt catalogue asks of the game's state.
  TPromptFacts prompts;
  // How the game's prompts use the in-game dialog.
  TDialogRules dialog;
  // What the per-frame step asks of the game.
  TStepRules steps;
  // What the card table asks of the game.
  cardtable::TTableRules table;
  // How the framework draws the game's panels and lists.
  framework::TGameLook look;
  // How the game names and voices its opponents' texts.
  TVoiceRules voice;

  // How a match starts.
  TStartRules starts;
  // How the in-game controls stand.
  TPanelRules panels;
  // How results are booked and shown.
  TResultRules results;
  // How saved games are read.
  TSaveRules saves;
  // How the meld table lays out the melds.
  TMeldTableRules melds;
  // What the tutorial does differently.
  TTutorialRules tutorial;
  // What the shell's views ask of the game.
  TViewRules views;
  // How the shell lays out the game's option page.
  TOptionPage optionpage;
  // The rule options of a network game.
  TNetRules net;
};

// Gives game its row (a second registration replaces the first).
void registergameunit(cardtable::TGameType game, const TGameUnit& unit);
// The row of game; the neutral row for gtNone and for a game without a row.
const TGameUnit& gameunit(cardtable::TGameType game);

// Points the card table's and the framework's hooks at the controller: the game units, the sound,
// the card-AI objects, the tutorial and the input activity. Safe to call again.
void connectlayers();

} // namespace controller
