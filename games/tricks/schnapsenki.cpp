/*
 * Chooses the computer's moves by searching a copy of the table held as plain card numbers, then
 * submits the result as ordinary player input. schnapsenki_step does one stage per call: it starts
 * an idle search, gives a running one a slice, or turns a finished one into an input. Thinking
 * ahead uses the same search object while seat 1 still leads, and seat 2's step keeps that tree
 * only if aheadcard was the card led. Within a search, expand queues copies of a node, process
 * turns each copy into the position after its move, and backup carries values to the root at the
 * end.
 */
#include "games/tricks/schnapsenki.h"

#include <algorithm>
#include <cmath>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "games/tricks/schnapsenflow.h"
#include "games/tricks/schnapsenrules.h"
#include "platform/ticks.h"

namespace games {

using namespace cardtable;

// Ranks of one suit get adjacent numbers, so index + 1 is the next higher card unless the card is
// an Ace. The Nine of suit 2 becomes 6 and the Ace of suit 4 becomes 23.
uint8_t snIndex(const TCard& c) { return uint8_t((c.f - 1) * 6 + (c.t - snNine)); }
TCard snCard(uint8_t index) { return TCard{uint8_t(index % 6 + snNine), uint8_t(index / 6 + 1), 0}; }

namespace {

// A slice ends after SLICEMS milliseconds but not before SLICEMINNODES nodes, so the search
// advances even when the clock runs out at once.
constexpr int32_t SLICEMS = 50, SLICEMINNODES = 20;
// backup indexes this by node depth, so it needs an entry for each depth from 0 to 3. The factor
// also enlarges a negative win.
constexpr float CLOSEBONUS[] = {1.6f, 1.6f, 1.4f, 1.2f}; // a closing node's win by its depth

int32_t suitof(uint8_t c) { return c / 6 + 1; }
int32_t rankof(uint8_t c) { return c % 6 + snNine; }
int32_t pointsof(uint8_t c) { return schnapsenCardPoints(snCard(c)); }
uint32_t bit(uint8_t c) { return uint32_t(1) << c; }
int32_t seatindex(int32_t seat) { return seat - 1; }

bool secondwins(uint8_t led, uint8_t second, int32_t trump) {
  return schnapsenSecondWins(snCard(led), snCard(second), trump);
}

// The Schnapsen playing rule on card sets.
bool mayplay(uint32_t hand, uint8_t a, uint8_t led, bool strict, int32_t trump) {
  if (!strict) return true;
  // Builds three sets from the whole hand, because whether card a is legal depends on what else
  // could be played.
  uint32_t higher = 0, suit = 0, trumps = 0;
  for (uint8_t c = 0; c < SNCARDS; ++c) {
    if (!(hand & bit(c))) continue;
    if (suitof(c) == suitof(led)) {
      suit |= bit(c);
      if (rankof(c) > rankof(led)) higher |= bit(c);
    }
    if (suitof(c) == trump) trumps |= bit(c);
  }
  // The first non-empty set decides. On a led King, a hand with Queen and Ace of that suit may
  // play only the Ace; without the Ace, the Queen is forced even if trumps are held.
  if (higher) return (higher & bit(a)) != 0;
  if (suit) return (suit & bit(a)) != 0;
  if (!trumps) return true;
  return (trumps & bit(a)) != 0;
}

bool holdsany(uint32_t hand, auto&& test) {
  for (uint8_t c = 0; c < SNCARDS; ++c)
    if ((hand & bit(c)) && test(c)) return true;
  return false;
}

// Ranks by win and lets average separate nodes whose wins are equal or nearly so.
float keyof(const TSnNode& n) { return n.win * 1000 + n.average; }

} // namespace

// The pool and queue get their full size once and are not resized, so the references into pool
// held by expand, process and backup stay valid.
TSnSearch::TSnSearch() : pool(size_t(SNPOOL)), queue(size_t(SNPOOL)) {}

// Discards whatever search was under way, writes the position into node 0 and queues the first
// moves. Processing happens only in slice.
void TSnSearch::start(const TSnPosition& p, int32_t depth, int32_t budget) {
  ++startcount;
  st = {};
  state = 1;
  depthlimit = depth;
  timebudget = budget;
  searching = p.searching;
  trump = p.trump;
  is66 = p.is66;
  mayclose = p.mayclose;
  // The root takes node 0 and is not queued. From here used and tail grow together, so node n sits
  // in queue slot n - 1 and the queue cannot outgrow the pool.
  used = 1;
  head = tail = 0;
  TSnNode& r = pool[0];
  r = TSnNode{};
  r.parent = r.best = r.first = -1;
  r.madeby = 3;
  r.nextside = p.tomove == searching ? 1 : 0;
  r.mover = r.nextmover = uint8_t(p.tomove);
  r.move = SNROOTMOVE;
  r.strict = p.strict;
  r.closer = uint8_t(p.closer);
  for (int32_t s = 0; s < 2; ++s) {
    r.hand[s] = 0;
    for (uint8_t c : p.hand[s]) r.hand[s] |= bit(c);
    r.augen[s] = uint8_t(std::clamp(p.augen[s], 0, 255));
    r.announced[s] = uint8_t(std::clamp(p.announced[s], 0, 255));
  }
  r.talonsize = uint8_t(std::min<size_t>(p.talon.size(), SNTALONMAX));
  for (int32_t i = 0; i < r.talonsize; ++i) r.talon[i] = p.talon[size_t(i)];
  // Only the led card is kept; a trick in progress holds at most one card between moves.
  r.trick[0] = p.trick.empty() ? SNNOCARD : p.trick[0];
  r.trick[1] = SNNOCARD;
  r.tricksize = uint8_t(p.trick.size());
  r.leads = p.trick.empty();
  r.win = r.average = 0;
  // Without the searching seat to move, the root gets no children, the queue stays empty and
  // bestmove returns SNNOCARD.
  if (p.tomove == searching) expand(0, 1);
}

// A card move the search need not try: another legal card does at least as well.
bool TSnSearch::dominated(const TSnNode& x, uint8_t card) const {
  const uint32_t h = x.hand[seatindex(x.nextmover)];
  const int32_t s = suitof(card), r = rankof(card);
  // On a lead, a Ten or Ace outside trumps is dropped if a lower plain card is held, and a trump
  // is dropped if a plain card below the Ace is held.
  if (x.tricksize == 0) {
    if (s != trump && r >= snTen)
      return holdsany(h, [&](uint8_t c) { return suitof(c) != trump && rankof(c) < r; });
    if (s == trump) return holdsany(h, [&](uint8_t c) { return suitof(c) != trump && rankof(c) < snAce; });
    return false;
  }
  const uint8_t led = x.trick[0];
  if (s != suitof(led)) {
    // When the led suit is not followed, trumps and cards below the Queen are kept; a higher card
    // goes if any lower one is in the hand.
    if (s == trump || r < snQueen) return false;
    return holdsany(h, [&](uint8_t c) { return c != card && rankof(c) < r; });
  }
  // Among winning cards of the led suit, one is dropped when its next higher neighbour is also
  // held: with Queen and King over a led Jack, only the King is tried. A losing card is dropped
  // when a lower one of the suit is held.
  if (secondwins(led, card, trump)) return r < snAce && (h & bit(uint8_t(card + 1)));
  return holdsany(h, [&](uint8_t c) { return suitof(c) == s && rankof(c) < r; });
}

// Creates one child for each move of the seat to move and appends them to the queue, which makes
// the search breadth-first. Children are unfinished copies until process reaches them.
void TSnSearch::expand(int32_t xi, int32_t depth) {
  TSnNode& x = pool[size_t(xi)];
  const uint32_t h = x.hand[seatindex(x.nextmover)];
  // At most the closing and one move a card: no allocation while the search runs.
  uint8_t moves[SNCARDS + 1], cards[SNCARDS];
  int32_t nmoves = 0, ncards = 0;
  // Closing is a move only for the leader while the rules are not yet strict. It comes first in
  // the list, so it also comes first among equal children.
  if (!x.strict && x.tricksize == 0 && mayclose) moves[nmoves++] = SNCLOSEMOVE;
  for (uint8_t c = 0; c < SNCARDS; ++c)
    if ((h & bit(c)) && (x.tricksize == 0 || mayplay(h, c, x.trick[0], x.strict, trump))) cards[ncards++] = c;
  int32_t legal = nmoves + ncards;
  for (int32_t i = 0; i < ncards; ++i) {
    // Pruning is limited to the non-strict phase, where the cards that dominated compares against
    // are legal to play too.
    if (!x.strict && legal > 1 && dominated(x, cards[i])) {
      --legal;
      ++st.dropped;
      continue;
    }
    moves[nmoves++] = cards[i];
  }
  // Children occupy consecutive nodes from here; backup and bestmove rely on first and childcount
  // alone.
  x.first = used;
  x.childcount = 0;
  for (int32_t i = 0; i < nmoves && used < SNNODELIMIT; ++i) {
    TSnNode& n = pool[size_t(used)];
    // The copy includes the parent's win and average, so a child that is queued but not processed
    // still counts in backup with its parent's estimate.
    n = x;
    n.parent = xi;
    n.best = n.first = -1;
    n.childcount = 0;
    n.depth = uint8_t(depth);
    n.move = moves[i];
    n.leads = moves[i] == SNCLOSEMOVE || x.tricksize == 0;
    queue[size_t(tail++)] = used;
    ++used;
    ++x.childcount;
  }
  st.created = used;
  // Reached when there are no moves or the node limit is hit; the node then keeps its own
  // evaluation as a leaf.
  if (x.childcount == 0) x.first = -1;
}

// Sets win and average from the searching seat's view and marks a decided game with nextside 2,
// which keeps slice from expanding it.
void TSnSearch::evaluate(TSnNode& n) {
  const int32_t me = seatindex(searching), him = 1 - me;
  int32_t decided = 0;
  const bool over1 = n.augen[0] + n.announced[0] > SNWINNING - 1, over2 = n.augen[1] + n.announced[1] > SNWINNING - 1;
  if (over2) decided = 2;
  else if (over1) decided = 1;
  // With all cards played and nobody at the winning score, a seat that closed has lost; otherwise
  // the last trick decides.
  if (decided == 0 && n.hand[0] == 0 && n.hand[1] == 0 && n.tricksize == 0 && n.trickwinner != 0) {
    if (n.closer != 0) {
      decided = schnapsenOther(n.closer);
    } else {
      decided = n.trickwinner;
      uint8_t& ann = n.announced[seatindex(decided)];
      if (is66) ann = uint8_t(ann + SNLASTTRICK);
      else ann = uint8_t(std::max(0, 100 - (ann + n.augen[seatindex(decided)])));
    }
  }
  // A game decided after closing weighs twice as much as another.
  const float stake = n.strict && n.closer != 0 ? 2.0f : 1.0f;
  const float diff = float((n.augen[me] + n.announced[me]) - (n.augen[him] + n.announced[him])) * 0.01f;
  // Depth makes an early win better and a late loss less bad. A 70 to 30 win at depth 5 without
  // closing gives 0.40 + 1 - 0.05 = 1.35.
  const float deep = float(n.depth) * 0.01f;
  if (decided == searching) {
    n.win = n.average = diff + stake - deep;
    n.nextside = 2;
  } else if (decided != 0) {
    n.win = n.average = diff - stake + deep;
    n.nextside = 2;
  } else {
    // An undecided position counts by its point lead, except that one the searching seat has
    // closed is rated at a flat -0.5.
    n.win = n.average = n.closer == searching ? -0.5f : diff;
  }
}

// The node still holds its parent's position, with only move, links, depth and leads set by
// expand. Each node must pass through here once, before its own children are copied from it.
void TSnSearch::process(int32_t ni) {
  TSnNode& n = pool[size_t(ni)];
  const TSnNode& p = pool[size_t(n.parent)];
  n.depth = uint8_t(p.depth + 1);
  st.deepest = std::max<int32_t>(st.deepest, n.depth);
  n.trickwinner = 0;
  // Closing plays no card: the same seat stays on lead, now under strict rules.
  if (n.move == SNCLOSEMOVE) {
    n.madeby = p.nextside;
    n.nextside = p.nextside;
    n.mover = n.nextmover = p.nextmover;
    n.strict = 1;
    n.closer = n.mover;
    evaluate(n);
    return;
  }
  const uint8_t card = n.move;
  n.mover = p.nextmover;
  n.nextmover = uint8_t(schnapsenOther(n.mover));
  n.madeby = p.nextside;
  n.nextside = p.nextside == 1 ? 0 : 1;
  const int32_t m = seatindex(n.mover);
  n.hand[m] &= ~bit(card);
  n.tricksize = uint8_t(p.tricksize + 1);
  n.trick[n.leads ? 0 : 1] = card;
  if (n.tricksize == 2) {
    // The mover is the second player here, so if his card does not win, the trick goes to the
    // other seat.
    const int32_t winner = secondwins(n.trick[0], n.trick[1], trump) ? n.mover : schnapsenOther(n.mover);
    n.nextmover = uint8_t(winner);
    n.nextside = winner == searching ? 1 : 0;
    n.trickwinner = uint8_t(winner);
    n.augen[seatindex(winner)] = uint8_t(n.augen[seatindex(winner)] + pointsof(n.trick[0]) + pointsof(n.trick[1]));
    n.tricksize = 0;
    n.trick[0] = n.trick[1] = SNNOCARD;
    // The winner draws first, from the back, which leaves the turned trump in entry 0 for last.
    // After closing, strict is set and nobody draws although the talon still has cards.
    if (!n.strict && n.talonsize > 0) {
      n.hand[seatindex(winner)] |= bit(n.talon[--n.talonsize]);
      if (n.talonsize > 0) n.hand[seatindex(schnapsenOther(winner))] |= bit(n.talon[--n.talonsize]);
    }
    // An emptied talon brings the strict rules without setting a closer, so the stake stays
    // single.
    if (n.talonsize == 0) n.strict = 1;
  } else if (rankof(card) == snQueen || rankof(card) == snKing) {
    // This branch is reached only on a lead. Queen and King are neighbours in the numbering, and
    // the partner must still be in the hand after the card has left it.
    const uint8_t partner = rankof(card) == snQueen ? uint8_t(card + 1) : uint8_t(card - 1);
    if (n.hand[m] & bit(partner))
      n.announced[m] = uint8_t(n.announced[m] + schnapsenMarriageValue(suitof(card), trump));
  }
  evaluate(n);
}

// The second phase goes on with positions under strict rules only: the others are dropped.
int32_t TSnSearch::takephase2() {
  // The strict flag read here is still the parent's, since the node is not processed yet. A queued
  // closing move from a non-strict parent is therefore skipped too. The last queue entry is
  // returned whatever its flag, so -1 means the queue was already empty.
  while (head < tail) {
    const int32_t n = queue[size_t(head++)];
    ++st.takenphase2;
    if (pool[size_t(n)].strict || head == tail) return n;
  }
  return -1;
}

// Runs phase 1 (state 1), phase 2 (state 2) and the final backup. Calls on an idle or finished
// search do no work and just return done().
bool TSnSearch::slice(int32_t budget, uint32_t (*clock)()) {
  if (state != 1 && state != 2) return done();
  const uint32_t begin = clock();
  int32_t count = 0;
  ++st.slices;
  while (head < tail && count < budget && (clock() - begin < uint32_t(SLICEMS) || count < SLICEMINNODES) &&
         (state == 2 || st.deepest < depthlimit)) {
    const int32_t n = state == 1 ? queue[size_t(head++)] : takephase2();
    if (n < 0) break;
    process(n);
    const TSnNode& node = pool[size_t(n)];
    // At the depth limit only strict positions go on; their hands shrink with each card, so those
    // lines end by themselves.
    if (node.nextside != 2 && (node.depth < depthlimit || node.strict)) expand(n, node.depth + 1);
    ++st.processed;
    ++count;
  }
  // Only time spent inside slices counts towards timebudget, not the frames between them.
  st.elapsed += int32_t(clock() - begin);
  st.queuelength = tail - head;
  // The first processed node at the depth limit ends phase 1. Being breadth-first, the search has
  // by then processed all shallower nodes.
  if (state == 1 && (st.deepest >= depthlimit || head >= tail)) {
    st.queueatphase2 = tail - head;
    state = 2;
    if (st.end == TSnSearchEnd::none) st.end = head >= tail ? TSnSearchEnd::queue : TSnSearchEnd::depth;
  }
  const bool more = (state == 1 || head < tail) && st.elapsed <= timebudget && st.processed <= SNNODELIMIT;
  if (more) return false;
  if (st.elapsed > timebudget) st.end = TSnSearchEnd::time;
  else if (st.processed > SNNODELIMIT || used >= SNNODELIMIT) st.end = TSnSearchEnd::nodes;
  state = 3;
  // Node values become usable for choosing a move only after this pass.
  backup(0);
  return true;
}

// Minimax from the leaves up: win comes from the best child for the side to move, while average is
// the mean over all children. The recursion goes first, since a child's values must be final
// before they are compared.
void TSnSearch::backup(int32_t xi) {
  TSnNode& x = pool[size_t(xi)];
  if (x.childcount == 0 || x.first < 0) return;
  float sum = 0;
  int32_t best = -1;
  for (int32_t i = 0; i < x.childcount; ++i) {
    const int32_t c = x.first + i;
    backup(c);
    const TSnNode& child = pool[size_t(c)];
    sum += child.average;
    if (best < 0) best = c;
    else if (x.nextside == 1 ? keyof(child) > keyof(pool[size_t(best)]) : keyof(child) < keyof(pool[size_t(best)]))
      best = c;
  }
  x.average = sum / float(x.childcount);
  x.win = pool[size_t(best)].win;
  x.best = best;
  if (x.move == SNCLOSEMOVE && x.depth <= 3) x.win *= CLOSEBONUS[x.depth];
}

// Meaningful once slice has returned true. On equal keys the earlier child wins.
uint8_t TSnSearch::bestmove() const {
  const TSnNode& r = pool[0];
  if (r.first < 0 || r.childcount == 0) return SNNOCARD;
  int32_t best = r.first;
  for (int32_t i = 1; i < r.childcount; ++i)
    if (keyof(pool[size_t(r.first + i)]) > keyof(pool[size_t(best)])) best = r.first + i;
  return pool[size_t(best)].move;
}

std::string TSnSearch::status(const std::string& sep) const {
  return "Verarbeitet: " + std::to_string(st.processed) + sep + "Offen: " + std::to_string(st.queuelength) + sep +
         "Offene1: " + std::to_string(st.queueatphase2) + sep + "Pflicht: " + std::to_string(st.takenphase2) + sep +
         "Gedroppt: " + std::to_string(st.dropped) + sep + "Zeit: " + std::to_string(st.elapsed) + sep +
         "Tiefe: " + std::to_string(st.deepest) + sep;
}

// Faster frames get fewer nodes each. An fps of 50 gives 1600, and 200 gives (25 + 80) * 1000 /
// 200 = 525; at 300 the minimum of 20 applies, giving 120 * 1000 / 300 = 400.
int32_t schnapsenNodeBudget(float fps) {
  const float f = fps > 1 ? fps : SNNOMINALFPS;
  if (f <= 100) return int32_t(80000 / f);
  const auto half = [](float v) { return float(std::nearbyint(v)); }; // rounds half to even
  if (f <= 250) return int32_t((std::max(half((f - 100) / 4), 20.0f) + 80) * 1000 / f);
  return int32_t((std::max(half((f - 250) / 4), 20.0f) + 100) * 1000 / f);
}

// ---- The player at the table ----

namespace {

constexpr int32_t TOPLEVEL = 3, MIDLEVEL = 2;
constexpr double IGNORECHANCE = 0.25; // a beginner plays his first card this often
constexpr double BUTTONCHANCE = 0.9;  // the fallback presses a button above this draw
constexpr int32_t DEPTHSCHNAPSEN = 10, DEPTH66 = 8;

// One instance, built on first use, serves both thinking ahead and the search in turn, so starting
// either replaces the other.
TSnSearch& search() {
  static TSnSearch s;
  return s;
}

int32_t levelof(int32_t seat) {
  if (seat == 1) return TOPLEVEL; // the local seat's automatic move plays its best
  return std::clamp(cg->gs.seatsettings[seat][TTableRec::STRENGTH], 1, TOPLEVEL);
}

// Milliseconds of search time, summed over all slices.
int32_t timebudget(int32_t level) { return level >= TOPLEVEL ? 200 : level == MIDLEVEL ? 150 : 100; }

std::vector<uint8_t> indices(const THand& h) {
  std::vector<uint8_t> v;
  for (int32_t i = 1; i <= h.anz; ++i) v.push_back(snIndex(h.k[i]));
  return v;
}

// A generator of the position's own: the same position draws the same re-deal, so a game saved
// while the computer thinks thinks the same again once loaded.
struct TPositionRandom {
  uint64_t state;
  explicit TPositionRandom(uint64_t seed) : state(seed ^ 0x9e3779b97f4a7c15ull) {}
  uint64_t next() {
    state += 0x9e3779b97f4a7c15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uses the top 53 bits, giving a value from 0 up to but not including 1.
  double real() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  int32_t below(int32_t n) { return int32_t(next() % uint64_t(n)); }
};

uint64_t positionseed(const TSnPosition& p) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (const auto& hand : p.hand)
    for (uint8_t c : hand) mix(c);
  // The offsets keep the zones apart: card 5 is mixed as 5 in a hand, 37 in the talon and 69 in
  // the trick.
  for (uint8_t c : p.talon) mix(c + 32);
  for (uint8_t c : p.trick) mix(c + 64);
  mix(uint64_t(p.tomove) << 8 | uint64_t(p.searching));
  mix(uint64_t(cg->gs.sheet.sheetrows));
  return h;
}

// The opponent's hand and the talon under the turned trump filled with the unknown cards dealt anew.
void redeal(TSnPosition& p, TPositionRandom& r) {
  const int32_t him = 1 - seatindex(p.searching);
  std::vector<uint8_t> unknown(p.hand[him]);
  unknown.insert(unknown.end(), p.talon.begin() + (p.talon.empty() ? 0 : 1), p.talon.end());
  // Shuffles the pooled cards, which are then dealt back in the same numbers, so hand and talon
  // sizes do not change.
  for (size_t i = unknown.size(); i > 1; --i) std::swap(unknown[i - 1], unknown[size_t(r.below(int32_t(i)))]);
  size_t k = 0;
  for (uint8_t& c : p.hand[him]) c = unknown[k++];
  for (size_t i = 1; i < p.talon.size(); ++i) p.talon[i] = unknown[k++];
}

// The card the search was started ahead for, SNNOCARD for a search of the seat to move.
uint8_t aheadcard = SNNOCARD;

// Copies the table with the real cards of both seats; hidecards has to run afterwards to apply the
// level.
TSnPosition tableposition(int32_t searching) {
  const TSchnapsenState s = schnapsenState();
  TSnPosition p;
  p.is66 = s.is66 != 0;
  p.mayclose = s.mayclose != 0;
  p.trump = s.trump;
  p.tomove = cg->gs.akspieler;
  p.searching = searching;
  p.strict = s.strict != 0;
  p.closer = s.closed ? s.closer : 0;
  for (int32_t seat = 1; seat <= SNSEATS; ++seat) {
    p.hand[seatindex(seat)] = indices(schnapsenStackCards(seat));
    p.augen[seatindex(seat)] = schnapsenPoints(schnapsenStackCards(snPile(seat)));
    p.announced[seatindex(seat)] = s.announced[seat];
  }
  // The turned trump must go in first, because the search draws from the back and redeal leaves
  // entry 0 alone.
  if (spieler[SNTRUMPCARD].anz > 0) p.talon.push_back(snIndex(spieler[SNTRUMPCARD].k[1].code));
  const std::vector<uint8_t> talon = indices(schnapsenStackCards(SNTALON));
  p.talon.insert(p.talon.end(), talon.begin(), talon.end());
  p.trick = indices(schnapsenStackCards(SNTRICK));
  if (p.trick.size() > 1) p.trick.resize(1);
  return p;
}

// The level decides whether the hidden cards are the real ones or dealt anew.
void hidecards(TSnPosition& p) {
  // The seed is taken before anything is redealt. Level 1 always gets new cards, the middle level
  // about half the time, the top level none.
  TPositionRandom r(positionseed(p));
  const int32_t level = levelof(p.searching);
  if (level == 1 || (level == MIDLEVEL && r.real() < 0.5)) redeal(p, r);
}

// The human's pending lead played in the position: it leaves his hand and may announce.
bool applypending(TSnPosition& p, uint8_t card) {
  std::vector<uint8_t>& h = p.hand[0];
  const auto at = std::find(h.begin(), h.end(), card);
  if (at == h.end() || !p.trick.empty()) return false;
  h.erase(at);
  const TCard c = snCard(card);
  if (c.t == snQueen || c.t == snKing) {
    const uint8_t partner = snIndex(TCard{uint8_t(c.t == snQueen ? snKing : snQueen), c.f, 0});
    if (std::find(h.begin(), h.end(), partner) != h.end()) p.announced[0] += schnapsenMarriageValue(c.f, p.trump);
  }
  p.trick = {card};
  // Seat 2 has to be on move, or start would give the root no children.
  p.tomove = 2;
  return true;
}

void clearrequest() {
  TSchnapsenState st = schnapsenState();
  st.precalcseat = st.precalcpos = 0;
  schnapsenSaveState(st);
}

void submit(uint8_t kind, int32_t value) { cg->input(kind, 0, value); }

// What the prompt's code says its buttons offer: "l" both, "j" the exchange, "k" the closing.
bool promptoffers(int32_t code) {
  const int32_t p = cg->gs.bl.promptcode;
  if (code == SNEXCHANGE) return p == 'j' || p == 'l';
  if (code == SNCLOSE) return p == 'k' || p == 'l';
  return false;
}

// Plays without a search result: at a prompt other than SNPROMPT it sometimes presses the first
// button, otherwise it submits the first hand card that may be played.
void fallback() {
  const TPrompt& bl = cg->gs.bl;
  if (bl.promptcode != SNPROMPT && bl.optioncount > 0 && rnd() > BUTTONCHANCE)
    return submit(controller::akChoice, bl.optioncodes[1]);
  const TSpieler& h = spieler[cg->gs.akspieler];
  for (int32_t i = 1; i <= h.anz; ++i)
    if (spieler[SNTRICK].anz == 0 || schnapsenMayPlayNow(h.k[i].code, spieler[SNTRICK].k[1].code))
      return submit(controller::akHandCard, i);
}

void decide(int32_t seat) {
  const uint8_t best = search().bestmove();
  // Back to idle, so the next step searches the position that this input leads to.
  search().reset();
  if ((levelof(seat) == 1 && rnd() < IGNORECHANCE) || best == SNNOCARD) return fallback();
  // An offered exchange is taken before the found move is looked at, since it changes the hand the
  // search was based on.
  if (promptoffers(SNEXCHANGE)) return submit(controller::akChoice, SNEXCHANGE);
  if (best == SNCLOSEMOVE) {
    if (promptoffers(SNCLOSE)) return submit(controller::akChoice, SNCLOSE);
    return fallback();
  }
  const THand h = schnapsenStackCards(seat);
  for (int32_t i = 1; i <= h.anz; ++i)
    if (snIndex(h.k[i]) == best) return submit(controller::akHandCard, i);
  // Not in the hand: the next call searches anew.
}

} // namespace

TSnSearch& schnapsenSearch() { return search(); }
void schnapsenSearchReset() {
  search().reset();
  aheadcard = SNNOCARD;
}

bool schnapsenPrecomputing() {
  if (!cg) return false;
  const TSchnapsenState st = schnapsenState();
  return st.precalcseat > 0 && st.precalcpos > 0;
}

void schnapsenPrecompute(int32_t pos) {
  if (!cg || cg->gs.akspieler != 1 || spieler[SNTRICK].anz != 0 || pos < 1 || pos > spieler[1].anz) return;
  TSchnapsenState st = schnapsenState();
  // Pointing at the same card again must not restart the search already requested for it.
  if (st.precalcpos == pos && st.precalcseat == 1) return;
  st.precalcseat = 1, st.precalcpos = pos;
  schnapsenSaveState(st);
  search().reset();
  aheadcard = SNNOCARD;
}

void schnapsenThinkAhead() {
  if (!cg || !schnapsenPrecomputing() || cg->gs.akspieler != 1) return;
  TSnSearch& s = search();
  if (s.idle()) {
    const TSchnapsenState st = schnapsenState();
    const int32_t pos = st.precalcpos;
    const THand own = schnapsenStackCards(1);
    TSnPosition p = tableposition(2);
    // A position that no longer fits the hand cancels the request instead of starting a search.
    if (pos > own.anz || !applypending(p, snIndex(own.k[pos]))) return clearrequest();
    hidecards(p);
    s.start(p, (st.is66 ? DEPTH66 : DEPTHSCHNAPSEN) + 1, timebudget(levelof(2)));
    aheadcard = snIndex(own.k[pos]);
    return;
  }
  if (s.done()) return;
  // Finishing clears only the request; the tree and aheadcard stay for schnapsenki_step to pick
  // up.
  if (s.slice(schnapsenNodeBudget(animfps()), platform::gettickcount)) clearrequest();
}
bool schnapsenSearchDone() { return search().done(); }

void schnapsenki_step() {
  if (!cg || cg->gs.inputstate != isAwaiting) return;
  const int32_t seat = cg->gs.akspieler;
  TSnSearch& s = search();
  // A search ahead for another card than the one played is of no use.
  const bool ahead = aheadcard != SNNOCARD;
  // A matching search is kept in whatever stage it has reached, so seat 2 may decide at once or
  // just continue slicing.
  if (ahead && (spieler[SNTRICK].anz != 1 || snIndex(spieler[SNTRICK].k[1].code) != aheadcard || seat != 2)) s.reset();
  if (s.idle()) {
    const TSchnapsenState st = schnapsenState();
    TSnPosition p = tableposition(seat);
    hidecards(p);
    aheadcard = SNNOCARD;
    s.start(p, st.is66 ? DEPTH66 : DEPTHSCHNAPSEN, timebudget(levelof(seat)));
    return;
  }
  if (!s.done()) {
    s.slice(schnapsenNodeBudget(animfps()), platform::gettickcount);
    return;
  }
  decide(seat);
}

} // namespace games
