// The prompt catalogue: for every game and prompt code the inputs it opens, its options and the
// code it stores. Fixed rows are data; the rows whose options hang on the game's state add a
// builder that asks the game's unit for the facts it needs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"

namespace controller {

// What a builder may ask of the running game; arg as named.
enum class TPromptFact : int32_t {
  seat,               // the asked seat
  stackcards,         // cards on stack arg
  handcards,          // cards in the asked seat's hand
  localmanual,        // the asked seat is the local seat 1 and automatic play is off
  isgin,              // Gin Rummy rather than Dezod
  skatnextbid,        // the bid value at the next bid index
  skatbid,            // the current bid
  ginturn,            // the Gin turn counter
  ginknocked,         // Gin Rummy: the human has knocked
  talonclosed,        // Schnapsen: the talon is closed
  maycloses,          // Schnapsen: the may-close flag
  mayexchange,        // Schnapsen: a trump can be exchanged
  playable,           // Mau Mau: the asked seat can play a card
  lastcardsaid,       // Mau Mau: the seat has said its last card
  pendingdraw,        // Mau Mau: the pending-draw counter
  pokercall,          // Poker: the amount to call
  pokerraise,         // Poker: the current raise amount
  pokerarrow,         // Poker: raise arrow arg (0 up, 1 down, 2 far up, 3 far down): 0 hidden, 1 shown, 2 enabled
  bjbet,              // Blackjack: the current bet
  bjcandouble,        // Blackjack: the hand may be doubled
  weiscount,          // Jass: entries of the Weis list
  weiscode,           // Jass: the code of Weis entry arg
  jassmode,           // Jass: the option of special mode arg (15 Obenabe, 16 Undenufe, 17 Slalom) is on
  heartspass,         // Hearts: 1 left, 2 right, 3 across
  playercount,        // seats at the table
  nextseat,           // Go Fish: the arg-th seat after the asked one
  gofishchosen,       // Go Fish: the chosen player (0 none yet)
  rankcount,          // Go Fish: cards of the asked rank in the hand
  oldmaiddraw,        // Old Maid: the draw flag
  canastatakepile,    // Canasta: the pile may be taken
  canastawaiting,     // Canasta: a card waits to be laid
  canastarow3,        // Canasta: the finish button is offered
  canastalaidout,     // Canasta: the side has laid out
  canastalaid,        // Canasta: points laid this turn
  canastaminimum,     // Canasta: the first meld's minimum
  dokoarmut, dokoschmeissen, dokoschwein, dokonosolo, dokoqueens, dokoannounce, dokohochzeit,
  dokopflichtoption, dokopflichtdue, dokopassallowed, dokosolokind, // dokosolokind: solo kind arg is on
  schafkopfgamecount, // Schafkopf: games announced in this bidding
  schafkopfoption,    // Schafkopf: option arg on (1 Tout, 2 Farbgeier, 3 Farbwenz, 4 Bettel, 5 Sie, 6 own ace)
  schafkopfsie,       // Schafkopf: the hand holds all Ober and Unter
  schafkopfholdsace,  // Schafkopf: the hand holds the Ace of suit arg
  schafkopfsuitcards, // Schafkopf: cards of suit arg in the hand, trumps not counted
  schafkopfsauspiel,  // Schafkopf: the player's chosen game is the Sauspiel
  schafkopfplayers,   // Schafkopf: players who want to play
  schafkopfwithheld,  // Schafkopf: game kind arg is 0 offered, 1 withheld, 2 offered only as Tout (it must outrank the bid)
};

// Texts a builder takes from the game.
enum class TPromptText : int32_t {
  suit,         // suit arg of the current deck
  playername,   // seat arg's short display name
  leadgame,     // Schafkopf: the leading player's name and game, as the info line shows them
  weiscaption,  // Jass: the caption of Weis entry arg
  pokeraction,  // Poker: action word arg
  money,        // an amount arg as money text
  announcement, // Doppelkopf: the party's next announcement
  soloword,     // Doppelkopf: the solo word of kind arg
  pairrank,     // Old Maid: the plural of the pair rank
  waitingcard,  // Canasta: the name of the card that waits to be laid
  pokerresult,  // Poker: the hand's result text
};

// The texts every game gives alike: the suit names of the current deck and the seats' names;
// empty for the others.
std::string commonprompttext(TPromptText kind, int32_t arg);

struct TPromptFacts {
  int32_t (*value)(TPromptFact fact, int32_t arg) = [](TPromptFact, int32_t) { return int32_t(0); };
  std::string (*text)(TPromptText text, int32_t arg) = [](TPromptText, int32_t) { return std::string(); };
  // A bet or raise arrow of "#ingamedialog" (0..3: up, down, far up, far down): the game changes
  // and clamps its amount (Poker with clampraise).
  void (*arrow)(int32_t which) = [](int32_t) {};
};

// Builds bl for code of game: the defaults of every prompt, then the catalogue row. fragment gives
// the current language's text of a key. False when no row knows the code (bl then only has the defaults
// and the old option list and promptcode).
// filled gives a key's text with its placeholder filled (null: the arg takes the place of the first
// "%" the fragment's text keeps).
using TFilledFragment = std::function<std::string(const std::string& key, const std::string& arg)>;
bool buildprompt(cardtable::TPrompt& bl, cardtable::TGameType game, int32_t code, const TPromptFacts& facts,
                 const std::function<std::string(const std::string&)>& fragment, const TFilledFragment& filled = {});

// Every (game, code) pair of the catalogue, in table order, for tests and the automatic move.
struct TPromptKey {
  cardtable::TGameType game;
  int32_t code;
};
std::vector<TPromptKey> promptcodes();

// The codes whose options are a bet amount (the bet and raise arrows follow them).
bool isbetprompt(int32_t code);

} // namespace controller
