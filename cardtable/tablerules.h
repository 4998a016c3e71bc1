// The card table's questions to the running game, one row per game type, and the services the
// table asks of the controller. The controller fills the host at start-up; every game's unit
// brings its row. The defaults answer for a game that keeps the common table.
#pragma once
#include <cstdint>
#include <functional>

#include "cardtable/drawrules.h"
#include "cardtable/flightrules.h"
#include "cardtable/handrules.h"
#include "cardtable/layoutrules.h"
#include "cardtable/moverules.h"
#include "cardtable/typen.h"

namespace cardtable {

struct TTableRules {
  // Is that seat's hand drawn face up?
  bool (*isopenhand)(int32_t seat) = [](int32_t) { return false; };
  // May the human select any card of the hand rather than only the legal ones?
  bool (*anycardselectable)() = [] { return true; };
  // May card go on target? savedprompt: judge against the saved copy of the prompt.
  bool (*canplayon)(const TCard& card, const TCard& target, bool savedprompt) =
      [](const TCard&, const TCard&, bool) { return true; };
  // May this card of the human's hand be played now?
  bool (*canplaycard)(const TTableCard& card) = [](const TTableCard&) { return true; };
  // The suit that counts on the discard pile whose top card is top.
  int32_t (*topsuit)(const TTableCard& top) = [](const TTableCard& top) { return int32_t(top.code.f); };
  // Is the card a trump of the game?
  bool (*istrump)(const TCard& card) = [](const TCard&) { return false; };
  // Wild cards and valid melds of the meld games.
  bool (*iswild)(const TCard& card) = [](const TCard&) { return false; };
  bool (*isvalidmeld)(const THand64& list) = [](const THand64&) { return true; };
  // The human's selected hand cards (pos = hand places, in hand order) arranged as a meld.
  THand64 (*arrangeselection)(const THand64& selected) = [](const THand64& selected) { return selected; };
  // Where a card drawn into the human's hand goes.
  int32_t (*insertpos)(const THand& hand, const TCard& card) = [](const THand& hand, const TCard&) {
    return hand.anz + 1;
  };
  // May the human lay off on the others' melds (no card marks then)?
  bool (*maylayoffothers)() = [] { return false; };
  // The card at (stack, index) lies face up where the game decides it (Blackjack, War).
  bool (*cardfaceup)(int32_t stack, int32_t index) = [](int32_t, int32_t) { return false; };
  // A card of an opponent's hand shown face up (an announcement).
  bool (*handcardshown)(int32_t seat, int32_t index) = [](int32_t, int32_t) { return false; };
  // Signed distance of the seat from the dealer's seat (0 for the dealer and the shoe).
  int32_t (*seatoffset)(int32_t seat) = [](int32_t) { return 0; };
  // Places a stack the game lays out itself; places a hand after the common fan.
  void (*placestack)(TSpieler& stack) = [](TSpieler&) {};
  void (*placehand)(TSpieler& stack, bool open, float n) = [](TSpieler&, bool, float) {};
  // After the common table layout; after each trick landing computation.
  void (*tablelayout)() = [] {};
  void (*tricklanding)() = [] {};
  // Fade level 0..1 of the last-trick panel.
  float (*lasttrickfade)() = [] { return 0.0f; };
  // Factor on every flight speed (the fast-forward of the chip games).
  float (*speedfactor)() = [] { return 1.0f; };
  // The current deal passes across.
  bool (*passacross)() = [] { return false; };
  // The game is played with chips (cards then keep their spin).
  bool chipgame = false;
  // Its chips: a frame's flights, the drawing of a render pass (the table's render state), whether
  // any chip moves, and a stamp of what a still picture of them shows.
  void (*chipframe)() = [] {};
  void (*drawchips)(int32_t renderstate) = [](int32_t) {};
  bool (*chipsmoving)() = [] { return false; };
  uint64_t (*chipstamp)() = [] { return uint64_t(0); };
  // The chip stack under the pointer (the pick test's chosen name, 0 for none), and a click on it.
  void (*chiphover)(int32_t name) = [](int32_t) {};
  void (*chipclick)() = [] {};
  // The seat whose plate is under the pointer (window pixels), for a game that asks it itself and
  // shows that seat's marker although its cards do not rise under the pointer (null: none).
  int32_t (*seatatpointer)(int32_t x, int32_t y) = nullptr;
  // Where the game's stacks and cards lie, how its cards move, and how they fly, lift and land.
  TLayoutRules layout;
  TMoveRules moves;
  TFlightRules flights;
  // How the game's card lists count suits, and how the pointer picks its cards.
  THandRules hands;
  TPickRules picks;
  // How the game's table is drawn: its plates and the order, faces and shading of its cards.
  TDrawRules draws;
  // A lifted hand card of the human: the game may lift its partner.
  void (*cardlifted)() = [] {};
  // A card landed where the computer player sees it; open: it lies face up; mode as the game's.
  void (*cardseen)(int32_t fromstack, int32_t fromindex, int32_t tostack, int32_t toindex, const TCard& card,
                   bool open, int32_t mode) = [](int32_t, int32_t, int32_t, int32_t, const TCard&, bool, int32_t) {};
};

struct TTableHost {
  // The row of a game type; the default row while the controller has given none.
  std::function<const TTableRules&(TGameType)> rules = [](TGameType) -> const TTableRules& {
    static const TTableRules neutral;
    return neutral;
  };
  // Plays sound effect number for the card at (stack, index).
  std::function<void(int32_t number, int32_t stack, int32_t index)> soundeffect = [](int32_t, int32_t, int32_t) {};
  // A card landed in slot of the human's hand: its hand-slot button is shown, enabled or not.
  std::function<void(int32_t slot, bool enabled)> handslotbutton = [](int32_t, bool) {};
  // The hand-slot button of slot shows (enabled) or hides, fading, as a game decides who may play it.
  std::function<void(int32_t slot, bool shown)> showhandslot = [](int32_t, bool) {};
  // A card landed on another stack: the game's card-AI objects hear of it.
  std::function<void(int32_t fromstack, int32_t tostack, const TCard& code)> cardmoved =
      [](int32_t, int32_t, const TCard&) {};
  // The keyboard focus is shown on the in-game dialog or the hand's slots: the selected card stays
  // selected while the pointer is over nothing.
  std::function<bool()> handfocus = [] { return false; };
  // The tutorial's shown cards laid out on stack 1 again (the table is laid out in its show phase).
  std::function<void()> tutorialcards = [] {};
};
extern TTableHost tablehost;

// The rules of the game whose rules run (rulesgame).
const TTableRules& tablerules();

} // namespace cardtable
