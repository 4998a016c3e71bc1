// What a computer player of a four-seat trick game may know: the view of one seat (its hand, the
// cards it has not seen, each other seat's voids and known cards), the card-location probability
// engine working on that view, the counting helpers, and the party evidence and estimation on a
// party table. The game passes in its card rules and fills the table record; nothing here reads
// the game state.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/typen.h"
#include "games/partnership/dokorules.h"

namespace games {

constexpr int32_t KISEATS = 4;
constexpr int32_t KICLASSES = 6;   // suit classes 1..4 the plain suits, 6 the trumps (5 unused)
constexpr int32_t KITRUMPCLASS = 6;
constexpr int32_t KIPLAINCLASSES[] = {1, 2, 3, 4, KITRUMPCLASS};

// The game's card rules as the computer player uses them.
struct TKiCards {
  std::function<bool(const cardtable::TCard&)> istrump;
  std::function<int32_t(const cardtable::TCard&)> value;  // rank value: higher beats lower
  std::function<int32_t(const cardtable::TCard&)> points; // card points
  // A card that beats an equal copy of itself (the second Dulle); null: none does.
  std::function<bool(const cardtable::TCard&)> equalbeats;
};
int32_t kiSuitClass(const cardtable::TCard& c, const TKiCards& r);

using TKiVoids = std::array<uint8_t, KICLASSES + 1>; // [1..6]

// What a view knows of one seat.
struct TSeatKnowledge {
  TKiVoids voids{};               // certainly void in the class
  cardtable::THand possible;      // unseen cards without the classes the seat counts as void in
  cardtable::THand possiblerest;  // possible without the known cards
  cardtable::THand known;         // cards the seat is known to hold; the viewer's whole hand
};

// The view of one seat. The game-kind fields are filled by the game around the knowledge build.
struct TKiView {
  cardtable::THand hand, legal, unseen;
  bool isre = false, legalre = false, partyknown = false;
  int32_t partner = 0, partnerguess = 0;
  bool partnerlast = false, partnerguesslast = false;
  bool solo = false;
  int32_t soloist = 0;
  int32_t seat = 1, trickcount = 0, lastseat = 0, tricknr = 1, bestseat = 0;
  cardtable::TCard bestcard;
  std::array<TSeatKnowledge, KISEATS + 1> seats{}; // [1..4]
  cardtable::THand played, unassigned;
  cardtable::THand trick;                           // the current trick, pos the seat
  std::array<int32_t, KISEATS + 1> handcount{};     // cards in each seat's hand
  std::array<TKiVoids, KISEATS + 1> inferred{};     // inferred voids that count in this view
};

// What the knowledge build reads of the table.
struct TKiTable {
  int32_t seat = 1;
  std::array<cardtable::THand, KISEATS + 1> hands; // the four hands as they lie
  cardtable::THand trick, legal;
  std::array<cardtable::THand, KISEATS + 1> piles; // won tricks
  std::array<TKiVoids, KISEATS + 1> voids{};       // the public certain voids
  std::array<TKiVoids, KISEATS + 1> inferred{};    // inferred voids the viewer may use
  std::array<cardtable::THand, KISEATS + 1> known; // cards the viewer knows another seat holds
};
// Fills hand, legal, unseen, trickcount, lastseat, played, the seats' knowledge and unassigned.
void kiBuildKnowledge(TKiView& v, const TKiTable& t, const TKiCards& r);
bool kiIsVoid(const TKiView& v, int32_t p, int32_t s);

// ---- Counting ----

bool kiSameCard(const cardtable::TCard& a, const cardtable::TCard& b);
int32_t kiCountClass(const cardtable::THand& h, int32_t s, const TKiCards& r);
int32_t kiCountCard(const cardtable::THand& h, const cardtable::TCard& k);
int32_t kiCountBelow(const cardtable::TCard& k, const cardtable::THand& h, const TKiCards& r);
int32_t kiCountAbove(const cardtable::TCard& k, const cardtable::THand& h, const TKiCards& r);
int32_t kiCountNotBelow(const cardtable::TCard& k, const cardtable::THand& h, const TKiCards& r);
// The cards of h in k's class worth more than k.
cardtable::THand kiBeatersOf(const cardtable::TCard& k, const cardtable::THand& h, const TKiCards& r);
// Card points of the unseen cards per unseen card (single precision).
float kiAvgUnseenPoints(const TKiView& v, const TKiCards& r);
// h without one copy of each card of d.
cardtable::THand kiWithout(const cardtable::THand& h, const cardtable::THand& d);

// ---- Card-location probabilities ----

enum TKiQueryKind : int32_t { kqClass = 1, kqValue = 5, kqAny = 6 };
struct TProbQuery {
  int32_t kind = kqClass;
  int32_t cls = 0;
  int32_t above = -1, below = -1; // signs switch the comparison with ref on (kqValue: above is the value)
  int32_t voidcls = 0;            // above 0: times the chance of holding no card of this class
  bool bypoints = false;
  cardtable::TCard ref;
};
bool kiQueryMatch(const cardtable::TCard& c, const TProbQuery& q, const TKiCards& r);
int32_t kiQueryCount(const cardtable::THand& h, const TProbQuery& q, const TKiCards& r);

// How the engine treats certainty and solos.
struct TKiProbRules {
  bool certain = true; // a known card makes "void" 0, no possible card makes "holds" 0
  bool soloshade = false; // trump questions in a solo lean 0.1 to the soloist
};

// The engine and its questions on one view.
class TKiProb {
public:
  TKiProb(const TKiView& v, const TKiCards& r, TKiProbRules rules = {}) : v(v), r(r), rules(rules) {}
  // Mode 0: p holds no card answering q; mode 1: p holds at least one.
  float prob(int32_t p, const TProbQuery& q, int32_t mode) const;
  float probvoid(int32_t p, int32_t s) const;
  float holds(int32_t p, int32_t s) const;
  float ruff(int32_t p, int32_t led, int32_t s) const;
  float higher(int32_t p, const cardtable::TCard& k) const;
  float lower(int32_t p, const cardtable::TCard& k) const;
  float morepointsin(int32_t p, int32_t c, const cardtable::TCard& k) const;
  float fewerpointsin(int32_t p, int32_t c, const cardtable::TCard& k) const;
  float morepoints(int32_t p, const cardtable::TCard& k, int32_t led) const;
  float fewerpoints(int32_t p, const cardtable::TCard& k, int32_t led) const;
  // The chance that p plays the trump k (forced: he has nothing else he may play).
  float plays(int32_t p, const cardtable::TCard& k, int32_t led, bool forced) const;
  // The chance that the viewer's card k, or the partner's better known card, takes the trick.
  float wins(const cardtable::TCard& k) const;
  // Seat p can take a trick whose best card is best and whose lead is lead, with more than 0.75.
  bool canovertake(const cardtable::TCard& best, const cardtable::TCard& lead, int32_t p) const;
  const TKiView& view() const { return v; }
  const TKiCards& cards() const { return r; }

private:
  const TKiView& v;
  const TKiCards& r;
  TKiProbRules rules;
};

// ---- Party evidence on a party table (columns: 1..4 recorded, 5..8 estimated, 9..12 score,
// 13..28 the evidence that seat a plays with seat b) ----

using TKiParties = TDokoParties;
int32_t kiRecorded(const TKiParties& t, int32_t p, int32_t view);
// The recorded party, or the estimate when none is recorded.
int32_t kiPartyEvt(const TKiParties& t, int32_t p, int32_t view);
int32_t& kiEvidence(TKiParties& t, int32_t view, int32_t a, int32_t b);
int32_t& kiScore(TKiParties& t, int32_t view, int32_t p);
int32_t& kiEstimate(TKiParties& t, int32_t view, int32_t p);
// The evidence weight of a probability.
int32_t kiProbWeight(float x);
// Every view but a's own adds w to the evidence that a plays with it when that view's own party is
// party, takes it away when the other; fault is told a view that does not know its own party.
void kiPartyEvidence(TKiParties& t, int32_t a, int32_t party, int32_t w,
                     const std::function<void(int32_t view, int32_t own)>& fault);
// Where two seats' public parties are known, evidence against the truth is dropped in every view.
void kiEvidenceHygiene(TKiParties& t);
// The estimated parties of view i from its evidence (one partner, two opponents).
void kiEstimateView(TKiParties& t, int32_t i);

// The probable winner of a trick of two or three cards: best is its best card, g and h the seats
// still to play; winner comes in as the seat holding best and w gets how sure the answer is.
// T is the caller's number type, so each game keeps its own arithmetic.
template <class T, size_t K>
int32_t kiProbableWinner(const TKiProb& pr, int32_t cards, int32_t winner, int32_t g, int32_t h,
                         const cardtable::TCard& best, bool besttrump, bool bestfollows, int32_t led,
                         int32_t trumpclass, std::array<T, K>& w) {
  if (cards == 2) {
    T pg, ph, x;
    if (besttrump) {
      pg = pr.higher(g, best), ph = pr.higher(h, best);
      x = (1 - pg) * (1 - ph);
    } else {
      const T rg = pr.ruff(g, led, trumpclass), rh = pr.ruff(h, led, trumpclass);
      const T hg = pr.higher(g, best), hh = pr.higher(h, best);
      x = (1 - rg) * (1 - hg) * (1 - rh) * (1 - hh);
      pg = 1 - (1 - rg) * (1 - hg);
      ph = 1 - (1 - rh) * (1 - hh);
    }
    if (x > 0.5f) w[size_t(winner)] = x;
    else if (pg > 0.5f) winner = g, w[size_t(g)] = pg;
    else if (ph > 0.5f) winner = h, w[size_t(h)] = ph;
  } else if (cards == 3) {
    const T x = bestfollows ? 1 - (1 - pr.higher(g, best)) * (1 - pr.ruff(g, led, trumpclass))
                            : pr.probvoid(g, led) * pr.higher(g, best);
    if (x > 0.5f) winner = g, w[size_t(g)] = x;
    else w[size_t(winner)] = 1 - x;
  } else {
    w[size_t(winner)] = 1;
  }
  return winner;
}

} // namespace games
