// The Schnapsen computer player: a breadth-first game-tree search over one fixed pool of nodes,
// run in slices over successive frames so the table keeps drawing. The first phase searches every
// line to a depth limit; the second follows only the lines under strict rules to the game's end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/typen.h"

namespace games {

// A card as the search keeps it: (suit - 1) * 6 + (rank - 3), 0..23.
constexpr int32_t SNCARDS = 24;
constexpr int32_t SNTALONMAX = 14; // the talon with the turned trump under it
constexpr int32_t SNPOOL = 200001; // node records 0..200000
constexpr int32_t SNNODELIMIT = 199999;
constexpr uint8_t SNNOCARD = 0xff;
constexpr uint8_t SNCLOSEMOVE = 0xfe; // the move that closes the talon
constexpr uint8_t SNROOTMOVE = 100;

struct TSnNode {
  int32_t parent, best, first; // node numbers, -1 none; the children lie at first.. in a row
  uint8_t childcount, madeby, nextside, mover, nextmover, depth;
  uint8_t move;       // the card played (0..23) or SNCLOSEMOVE; SNROOTMOVE at the root
  uint8_t leads, closer, strict, tricksize, trickwinner;
  uint8_t trick[2];   // the trick in progress
  uint8_t augen[2], announced[2]; // seats 1 and 2
  uint8_t talonsize;
  uint8_t talon[SNTALONMAX]; // the last entry is drawn first; entry 0 is the turned trump
  uint32_t hand[2];   // seats' hands as card sets
  float win, average;
};
static_assert(sizeof(TSnNode) == 64, "the pool's record stays small");

// What the search starts from: the table as the searching seat may know it.
struct TSnPosition {
  bool is66 = false, mayclose = true;
  int32_t trump = 1;
  int32_t tomove = 1, searching = 2;
  bool strict = false;
  int32_t closer = 0;
  std::vector<uint8_t> hand[2];  // seats 1 and 2
  std::vector<uint8_t> talon;    // drawn from the back; the turned trump first
  std::vector<uint8_t> trick;    // 0 or 1 card (the led card)
  int32_t augen[2] = {0, 0}, announced[2] = {0, 0};
};

enum class TSnSearchEnd : uint8_t { none, depth, queue, time, nodes };

struct TSnSearchStats {
  int32_t processed = 0, dropped = 0, deepest = 0, created = 0;
  int32_t queuelength = 0, queueatphase2 = 0, takenphase2 = 0;
  int32_t elapsed = 0, slices = 0;
  TSnSearchEnd end = TSnSearchEnd::none;
};

// The search itself, free of the table: start it on a position, run slices, read the best move.
class TSnSearch {
public:
  TSnSearch();
  void start(const TSnPosition& p, int32_t depthlimit, int32_t timebudget);
  // One slice with the node budget; true when the search has finished.
  bool slice(int32_t nodebudget, uint32_t (*clock)());
  bool done() const { return state == 3; }
  bool idle() const { return state == 0; }
  void reset() { state = 0; }
  // The best root move (a card, SNCLOSEMOVE), SNNOCARD when there is none.
  uint8_t bestmove() const;
  const TSnSearchStats& stats() const { return st; }
  const TSnNode& node(int32_t n) const { return pool[size_t(n)]; }
  int32_t nodesinuse() const { return used; }
  int32_t starts() const { return startcount; } // searches started so far
  std::string status(const std::string& separator) const;
  static size_t poolbytes() { return sizeof(TSnNode) * SNPOOL + sizeof(int32_t) * SNPOOL; }

private:
  std::vector<TSnNode> pool;
  std::vector<int32_t> queue;
  int32_t used = 0, head = 0, tail = 0, startcount = 0;
  int32_t state = 0, depthlimit = 10, timebudget = 200;
  int32_t searching = 2, trump = 1;
  bool is66 = false, mayclose = true;
  TSnSearchStats st;
  void expand(int32_t x, int32_t depth);
  bool dominated(const TSnNode& x, uint8_t card) const;
  void process(int32_t n);
  void evaluate(TSnNode& n);
  void backup(int32_t x);
  int32_t takephase2();
};

// The card of the search in the table's terms and back.
uint8_t snIndex(const cardtable::TCard& c);
cardtable::TCard snCard(uint8_t index);

// The node budget of one slice at frame rate fps (an unmeasured rate counts as SNNOMINALFPS).
constexpr float SNNOMINALFPS = 50;
int32_t schnapsenNodeBudget(float fps);

// The controller's computer step for the seat to move; the reset before seat 1 is asked.
void schnapsenki_step();
// The human points at hand card pos while he leads: the computer's answer to it is searched
// ahead, one slice a step in schnapsenThinkAhead, and taken when he plays that card.
void schnapsenPrecompute(int32_t pos);
void schnapsenThinkAhead();
bool schnapsenPrecomputing();
void schnapsenSearchReset();
bool schnapsenSearchDone();
// The search of the running game (for the benchmark and the debug panel).
TSnSearch& schnapsenSearch();

} // namespace games
