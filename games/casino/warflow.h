// War's rules and turn flow: the card order, the battle winner, ties and wars, the end of a game,
// the refill of a draw pile from the won pile, and the rules step with its entry points.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"

namespace games {

constexpr int32_t WARSEATS = 2;
constexpr int32_t WARTABLE = 14;  // seat s turns its cards onto stack s + 14
constexpr int32_t WARWON = 6;     // and wins them onto stack s + 6
constexpr uint8_t WARJOKER = 14;

// The card order: Two 9 .. Ace 21, Joker 22; suits never matter.
int32_t warCardRank(const cardtable::TCard& c);

// One seat as the battle sees it: the cards on its table stack (the top last) and its piles.
struct TWarSeat {
  std::vector<cardtable::TCard> table;
  int32_t drawcards = 0, woncards = 0;
  bool hascards() const { return drawcards + woncards > 0; }
};
// The seat (1..) that takes the turned cards: the highest top card, on equal ranks the seat with
// more cards in its draw pile.
int32_t warBattleWinner(const std::vector<TWarSeat>& seats);
// Two table stacks tie on equal top ranks; with jokers a Joker on top of either ties.
bool warTie(const TWarSeat& a, const TWarSeat& b, bool jokers);
// The battle becomes a war: a seat ties with the winner and every tied seat has cards left.
bool warIsWar(const std::vector<TWarSeat>& seats, int32_t winner, bool jokers);
// The wars a battle of that many collected cards counts for its winner.
int32_t warWarsFor(int32_t collected, int32_t players);
// The face-down cards a seat lays in a war: up to three, keeping one to turn.
int32_t warWarCards(int32_t drawcards);

// War's fields in its region of the game state.
struct TWarState {
  int32_t rounds = 99999, points = 0;
  uint8_t jokers = 0;
  int32_t warsneeded = 3, winner = 0;
  int32_t wars[WARSEATS + 1] = {};
  int32_t collected = 0;
};
TWarState warLoadState(const cardtable::TTableRec& gs);
void warStoreState(cardtable::TTableRec& gs, const TWarState& s);
// The face-up flag of a table stack's card position (1..60).
bool warFaceFlag(const cardtable::TTableRec& gs, int32_t seat, int32_t position);

// The settings page as its dialog shows it (set by the shell).
struct TWarPage {
  bool roundschosen = false, pointschosen = false;
  std::string roundscaption = "Keine Grenze", pointscaption = "Keine Grenze";
  bool jokers = false;
  int32_t warsentry = 1; // 1 "3 Wars" .. 4 until a seat has no card
};
extern TWarPage (*warpage)();
void warReadPage(const TWarPage& page, TWarState& s);

void warStart(bool newmatch);
void warStep(cardtable::TTableRec& gs);
void warRestore();
bool warListOver();
std::string warListHead();
std::string warListRow(int32_t row);
std::string warHighscore();
// Sets the face-up flags of both table stacks; the given position of the given table stack is
// face up (stack 0: none).
void warSetFaces(int32_t tablestack, int32_t position);

} // namespace games
