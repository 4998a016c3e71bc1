// The Doppelkopf computer player: the view of the seat to move, the observer of every played card,
// the evaluation of the dealt hand, the card choice when leading and following, and the step that
// answers every prompt of a computer seat. Each decision works on a table record filled from the
// game (dokoKiTableNow) so that it can also be asked about a fixed deal.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/typen.h"
#include "games/partnership/dokostate.h"
#include "games/partnership/dokoviews.h"

namespace games {

// A card by rank and suit, and the cards the computer player keeps asking about.
constexpr cardtable::TCard dokoKiCard(uint8_t t, uint8_t f) {
  cardtable::TCard c;
  c.t = t;
  c.f = f;
  return c;
}
inline constexpr cardtable::TCard KICLUBQUEEN = dokoKiCard(DKQUEEN, DKCLUBS), KIDIAMONDACE = dokoKiCard(DKACE, DKDIAMONDS),
                                  KIDULLE = dokoKiCard(DKTEN, DKHEARTS), KICLUBJACK = dokoKiCard(DKJACK, DKCLUBS);

// The open prompt as the computer step reads it.
struct TDokoKiPrompt {
  int32_t code = 0;
  std::vector<int32_t> options; // option codes in order
  bool handinput = false, tableinput = false;
  int32_t tablestack = 0;
};

// Everything a decision reads.
struct TDokoKiTable {
  TDokoState s;
  std::array<cardtable::THand, KISEATS + 1> hands, piles;
  std::array<int32_t, KISEATS + 1> levels{0, 3, 2, 2, 2}; // configured per seat
  int32_t mover = 1;
  int32_t phase = 4;  // the controller's phase
  int32_t games = 0;  // games on the score sheet
  int32_t tablecount = 0; // cards on the prompt's table stack
  bool tutorial = false;
  TDokoKiPrompt prompt;
};
TDokoKiTable dokoKiTableNow();

// The answer: kind (akChoice, akHandCard, akTableCard) with its values; kind < 0: none.
struct TDokoKiMove {
  int32_t kind = -1;
  int32_t res_i = 0, res_ii = 0;
  std::string trace, reason;
};

// ---- Level and knowledge ----

int32_t dokoAiLevel(const TDokoKiTable& t);
bool dokoAiCan(int32_t n, int32_t level);
int32_t dokoAiLevelClass(int32_t n, int32_t level);
// The card rules of the game kind in force.
TKiCards dokoKiCards(const TDokoState& s);
// kifrei: the inferred void of seat p in class c as view v concludes; the signal flag.
bool dokoKiFrei(const TDokoState& s, int32_t v, int32_t p, int32_t c);
void dokoSetKiFrei(TDokoState& s, int32_t v, int32_t p, int32_t c, bool on);
bool dokoKiSignal(const TDokoState& s, int32_t v);
void dokoSetKiSignal(TDokoState& s, int32_t v);

// The view of seat a as the seat to move may use it.
TKiView dokoBuildView(const TDokoKiTable& t, int32_t a);
bool dokoOtherParty(const TDokoKiTable& t, const TKiView& v, int32_t a, int32_t b, int32_t view);
bool dokoSameParty(const TDokoKiTable& t, const TKiView& v, int32_t a, int32_t b, int32_t view);
TKiProbRules dokoProbRules();
bool dokoReUnshown(const TDokoKiTable& t);

// ---- Observation ----

// A card at place slot of the mover's hand is about to be played: voids, inferred voids, evidence.
void dokoObserveCard(TDokoKiTable& t, int32_t slot);
void doppelkopfki_observe(int32_t kind, int32_t res_i, int32_t res_ii);

// ---- Evaluation of the dealt hand ----

// The trumps of the game kind in force that the pack holds (no nines in a deal without them).
cardtable::THand dokoTrumpList(const TDokoState& s);
int32_t dokoRoundFactor(int32_t value, long double factor); // the product rounded, halves to even
int32_t dokoRateTrumps(const cardtable::THand& h, const TKiCards& r, const cardtable::THand& trumplist,
                       bool schweinebonus, bool trumprating);
void dokoEvaluateDeal(TDokoKiTable& t, int32_t seat);
void dokoEvaluateDeals(TDokoKiTable& t);
// The rules' call after the deal: every seat's hand evaluated into s.
void dokoKiPrepareDeal(TDokoState& s);
// The rating 0..4 of a solo kind against the thresholds.
int32_t dokoSoloRatingOf(int32_t kind, int32_t trumpR, int32_t suitR, int32_t tSuit, int32_t tTrump, int32_t tSum);

// ---- Card choice ----

struct TDokoCardEval {
  float winprob = 0;
  std::string note;
  float trickAugen = 0;
  int32_t signal = 0, fuchsScore = 0, augenScore = 0, bonus = 0;
  float cost = 0, lowerAugen = 0;
  bool cheap = false;
};
std::vector<TDokoCardEval> dokoEvaluateCards(const TDokoKiTable& t, const TKiView& v, std::string& remark);
int32_t dokoScoreCards(const TDokoKiTable& t, const TKiView& v, const std::vector<TDokoCardEval>& e);
cardtable::TCard dokoChooseLead(const TDokoKiTable& t, const TKiView& v, std::string& remark);
cardtable::TCard dokoChooseCard(TDokoKiTable& t, const TKiView& v, std::string& text);

// ---- The step ----

TDokoKiMove dokoKiDecide(TDokoKiTable& t);
void doppelkopfki_step();

} // namespace games
