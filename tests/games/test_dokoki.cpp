// The Doppelkopf computer player on fixed positions: the card-location probabilities against the
// draw without replacement, the hand evaluation's thresholds and their rounding, the records of a
// card evaluation, the lead, and the answers of the step to the reservation prompts.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "cardtable/gtool.h"
#include "controller/central.h"
#include "games/partnership/dokoflow.h"
#include "games/partnership/dokoki.h"
#include "games/partnership/dokoviews.h"

using namespace games;
using cardtable::TCard;
using cardtable::THand;

namespace {

TCard card(uint8_t t, uint8_t f, int16_t pos = 0) {
  TCard c;
  c.t = t;
  c.f = f;
  c.pos = pos;
  return c;
}

THand hand(std::initializer_list<TCard> cards) {
  THand h;
  for (const TCard& c : cards) h.k[++h.anz] = c;
  return h;
}

// Plain cards only: nothing is a trump, the rank code is the value.
TKiCards plaincards() {
  TKiCards r;
  r.istrump = [](const TCard&) { return false; };
  r.value = [](const TCard& c) { return int32_t(c.t); };
  r.points = [](const TCard& c) { return dokoCardPoints(c); };
  return r;
}

// Seat p has n open places, the two others o between them; c hearts and some spades are unassigned.
TKiView drawview(int32_t n, int32_t o, int32_t c) {
  TKiView v;
  v.seat = 1;
  v.handcount = {0, 12, n, o - o / 2, o / 2};
  for (int32_t i = 0; i < n + o; ++i) {
    const TCard k = i < c ? card(uint8_t(DKNINE + i % 6), DKHEARTS) : card(uint8_t(DKNINE + i % 6), DKSPADES);
    v.unassigned.k[++v.unassigned.anz] = k;
  }
  v.unseen = v.unassigned;
  for (int32_t p = 2; p <= 4; ++p) v.seats[size_t(p)].possiblerest = v.unassigned;
  return v;
}

double exactvoid(int32_t n, int32_t o, int32_t c) {
  double r = 1;
  for (int32_t i = 0; i < c; ++i) r *= double(o - i) / double(n + o - i);
  return r;
}

} // namespace

TEST(DokoKiProb, NothingKnownIsTheDrawWithoutReplacement) {
  const TKiCards r = plaincards();
  struct TRow {
    int32_t n, o, c;
  };
  const std::vector<TRow> rows = {{12, 24, 4}, {12, 24, 0}, {12, 24, 12}, {1, 1, 1},  {11, 22, 8},
                                  {3, 0, 2},   {5, 7, 12},  {2, 30, 6},   {10, 20, 1}, {9, 18, 9}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.n) + "," + std::to_string(row.o) + "," + std::to_string(row.c));
    const TKiView v = drawview(row.n, row.o, row.c);
    const TKiProb pr(v, r);
    TProbQuery q;
    q.cls = DKHEARTS;
    const float none = pr.prob(2, q, 0), some = pr.prob(2, q, 1);
    const double exact = row.c == 0 ? 1.0 : exactvoid(row.n, row.o, row.c);
    EXPECT_NEAR(none, exact, 1e-7 + 4 * row.c * FLT_EPSILON * exact);
    EXPECT_EQ(some, row.c == 0 ? 0.0f : 1.0f - none);
  }
  // The worked example: 4 hearts among 36 open places, 12 of them the next seat's.
  const TKiView v = drawview(12, 24, 4);
  EXPECT_NEAR(TKiProb(v, r).holds(2, DKHEARTS), 0.820f, 0.001f);
}

TEST(DokoKiProb, CertaintiesAndTheSoloShading) {
  const TKiCards r = plaincards();
  TKiView v = drawview(12, 24, 4);
  v.seats[2].voids[DKHEARTS] = 1; // a void seat has no open place for the class, and no heart is possible
  v.seats[2].possiblerest = THand{};
  EXPECT_EQ(TKiProb(v, r).holds(2, DKHEARTS), 0.0f);
  EXPECT_EQ(TKiProb(v, r).probvoid(2, DKHEARTS), 1.0f);
  v = drawview(12, 24, 4);
  v.seats[3].known = hand({card(DKACE, DKHEARTS)});
  v.handcount[3] = 12;
  EXPECT_EQ(TKiProb(v, r).holds(3, DKHEARTS), 1.0f);
  EXPECT_EQ(TKiProb(v, r).probvoid(3, DKHEARTS), 0.0f);
  // Every matching card lies with the others: nothing is left for seat 2.
  v = drawview(12, 24, 0);
  v.seats[2].possiblerest = THand{};
  EXPECT_EQ(TKiProb(v, r).holds(2, DKHEARTS), 0.0f);

  // Trump questions in a solo lean towards the soloist: 0.5 reads 0.6 for him, 0.4 for a defender.
  TKiCards t = r;
  t.istrump = [](const TCard& c) { return c.f == DKDIAMONDS; };
  TKiView s;
  s.seat = 1;
  s.solo = true;
  s.soloist = 2;
  s.handcount = {0, 12, 1, 1, 0};
  s.unassigned = hand({card(DKNINE, DKDIAMONDS)});
  for (int32_t p = 2; p <= 3; ++p) s.seats[size_t(p)].possiblerest = s.unassigned;
  TKiProbRules shade;
  shade.soloshade = true;
  EXPECT_NEAR(TKiProb(s, t, shade).holds(2, KITRUMPCLASS), 0.6f, 1e-6f);
  EXPECT_NEAR(TKiProb(s, t, shade).holds(3, KITRUMPCLASS), 0.4f, 1e-6f);
}

TEST(DokoKiProb, TheSecondDulleCountsAsHigher) {
  TDokoState s;
  s.opt.zweitedulle = 1;
  const TCard dulle = card(DKTEN, DKHEARTS);
  TProbQuery q;
  q.cls = KITRUMPCLASS;
  q.above = 0;
  q.ref = dulle;
  EXPECT_TRUE(kiQueryMatch(dulle, q, dokoKiCards(s)));
  s.opt.zweitedulle = 0;
  EXPECT_FALSE(kiQueryMatch(dulle, q, dokoKiCards(s)));
}

TEST(DokoKiProb, TheViewKnowsWhatTheVoidsLeaveToOneSeat) {
  TDokoState s;
  const TKiCards r = dokoKiCards(s);
  TKiTable t;
  t.seat = 1;
  t.hands[1] = hand({card(DKNINE, DKCLUBS)});
  t.hands[2] = hand({card(DKKING, DKHEARTS), card(DKNINE, DKSPADES)});
  t.hands[3] = hand({card(DKACE, DKSPADES)});
  t.hands[4] = hand({card(DKACE, DKHEARTS), card(DKTEN, DKSPADES)});
  t.voids[2][DKHEARTS] = t.voids[3][DKHEARTS] = 1;
  TKiView v;
  kiBuildKnowledge(v, t, r);
  // Seats 2 and 3 are out of hearts: both unseen hearts are seat 4's, and no longer unassigned.
  EXPECT_EQ(kiCountClass(v.seats[4].known, DKHEARTS, r), 2);
  EXPECT_EQ(kiCountClass(v.unassigned, DKHEARTS, r), 0);
  EXPECT_EQ(kiCountClass(v.seats[2].possible, DKHEARTS, r), 0);
  EXPECT_EQ(v.seats[1].voids[DKSPADES], 1);
  EXPECT_EQ(v.lastseat, 4);
  EXPECT_EQ(TKiProb(v, r, dokoProbRules()).holds(4, DKHEARTS), 1.0f);
}

TEST(DokoKiEval, FactorsRoundAsTheirStoredValues) {
  EXPECT_EQ(dokoRoundFactor(15, 1.1L), 17);
  EXPECT_EQ(dokoRoundFactor(10, 0.85L), 9);
  EXPECT_EQ(dokoRoundFactor(30, 0.65L), 19);
  EXPECT_EQ(dokoRoundFactor(5, 0.5L), 2);  // an exact half goes to the even neighbour
  EXPECT_EQ(dokoRoundFactor(7, 1.5L), 10); // 10.5
  EXPECT_EQ(dokoRoundFactor(27, 0.5L), 14);
  EXPECT_EQ(dokoRoundFactor(-15, 1.1L), -17);
}

TEST(DokoKiEval, SoloRatingThresholds) {
  struct TRow {
    int32_t kind, trump, suit, tsuit, ttrump, tsum, rating;
  };
  const std::vector<TRow> rows = {
      // the sum against 15: 1.1 x 15 needs 17
      {dkClubs, 8, 8, 0, 0, 15, 3},   {dkClubs, 9, 8, 0, 0, 15, 4},
      // the suit against 10: 0.85 x 10 needs 9, 0.65 x 10 needs 6, 1.1 x 10 needs 11
      {dkDamen, 0, 5, 10, 0, 0, 0},   {dkDamen, 0, 6, 10, 0, 0, 1},   {dkDamen, 0, 8, 10, 0, 0, 1},
      {dkDamen, 0, 9, 10, 0, 0, 2},   {dkDamen, 0, 10, 10, 0, 0, 3},  {dkDamen, 0, 11, 10, 0, 0, 4},
      // the trumps against 30: 0.65 x 30 needs 19, 0.85 x 30 needs 26
      {dkBuben, 18, 0, 0, 30, 0, 0},  {dkBuben, 19, 0, 0, 30, 0, 1},  {dkBuben, 25, 0, 0, 30, 0, 1},
      {dkBuben, 26, 0, 0, 30, 0, 2},  {dkBuben, 30, 0, 0, 30, 0, 3},  {dkBuben, 33, 0, 0, 30, 0, 4},
      // Fleischlos by its plain suits alone
      {dkFleischlos, 0, 39, 59, 79, 154, 0}, {dkFleischlos, 0, 40, 59, 79, 154, 1},
      {dkFleischlos, 0, 55, 59, 79, 154, 2}, {dkFleischlos, 0, 60, 59, 79, 154, 3},
  };
  for (const TRow& r : rows)
    EXPECT_EQ(dokoSoloRatingOf(r.kind, r.trump, r.suit, r.tsuit, r.ttrump, r.tsum), r.rating)
        << r.kind << ": " << r.trump << "/" << r.suit;
}

TEST(DokoKiEval, TrumpRatingWeighsEachTrumpByItsRank) {
  for (const bool ohne : {false, true}) {
    TDokoState s;
    s.opt.ohneneunen = ohne;
    const TKiCards r = dokoKiCards(s);
    const THand list = dokoTrumpList(s);
    EXPECT_EQ(list.anz, ohne ? 12 : 13);
    EXPECT_EQ(dokoRateTrumps(list, r, list, false, false), 100);
    EXPECT_EQ(dokoRateTrumps(list, r, list, false, true), 97);
    EXPECT_EQ(dokoRateTrumps(list, r, list, true, true), 100);
    // The two highest trumps weigh more in the shorter list of a deal without nines.
    const THand top = hand({list.k[1], list.k[2]});
    EXPECT_EQ(dokoRateTrumps(top, r, list, false, false), ohne ? 22 : 20);
  }
}

namespace {

// A deal's table with every view's parties as the deal leaves them: own party from the queens.
TDokoKiTable table(const std::array<THand, 5>& hands) {
  TDokoKiTable t;
  t.hands = hands;
  t.phase = dphAsk;
  t.s.opener = 3;
  for (int32_t v = 0; v <= DKSEATS; ++v)
    for (int32_t p = 1; p <= DKSEATS; ++p) t.s.parteitab[v][p] = t.s.parteitab[v][p + DKSEATS] = dpOpen;
  for (int32_t v = 1; v <= DKSEATS; ++v) {
    const int32_t own = dokoCountCard(hands[size_t(v)], DKQUEEN, DKCLUBS) > 0 ? dpRe : dpKontra;
    t.s.parteitab[v][v] = t.s.parteitab[v][v + DKSEATS] = own;
  }
  return t;
}

void nosolos(TDokoState& s) { s.opt.farbsolo = s.opt.bubensolo = s.opt.damensolo = s.opt.bubendamen = s.opt.fleischlos = 0; }

// The rest of the pack dealt round the other seats, n cards each.
std::array<THand, 5> dealwith(const THand& two, int32_t n = 12) {
  std::array<THand, 5> h;
  h[2] = two;
  const THand rest = kiWithout(dokoDeck(false), two);
  int32_t i = 1;
  for (int32_t round = 0; round < n; ++round)
    for (int32_t p : {1, 3, 4})
      if (i <= rest.anz) h[size_t(p)].k[++h[size_t(p)].anz] = rest.k[i++];
  return h;
}

} // namespace

TEST(DokoKiEval, NormalGameStrengthAndItsWeaknessScaling) {
  struct TRow {
    THand h;
    int32_t queens, aces, voids, suits, trumps, total, weakness, level;
  };
  const std::vector<TRow> rows = {
      // Twelve trumps without an ace: four voids, no side strength needed.
      {hand({card(DKQUEEN, DKCLUBS), card(DKQUEEN, DKCLUBS), card(DKTEN, DKHEARTS), card(DKTEN, DKHEARTS),
             card(DKQUEEN, DKSPADES), card(DKQUEEN, DKSPADES), card(DKJACK, DKCLUBS), card(DKJACK, DKCLUBS),
             card(DKTEN, DKDIAMONDS), card(DKTEN, DKDIAMONDS), card(DKKING, DKDIAMONDS), card(DKKING, DKDIAMONDS)}),
       18, 0, 20, 0, 13, 51, 0, 4},
      // Nines and a lone queen: nine weakness points scale 10 down to 4.
      {hand({card(DKQUEEN, DKCLUBS), card(DKJACK, DKSPADES), card(DKJACK, DKHEARTS), card(DKNINE, DKDIAMONDS),
             card(DKNINE, DKDIAMONDS), card(DKNINE, DKCLUBS), card(DKNINE, DKCLUBS), card(DKNINE, DKSPADES),
             card(DKNINE, DKSPADES), card(DKNINE, DKHEARTS), card(DKNINE, DKHEARTS), card(DKKING, DKCLUBS)}),
       4, 0, 5, 0, 1, 4, 9, 0},
  };
  for (const TRow& row : rows) {
    TDokoKiTable t = table(dealwith(row.h));
    nosolos(t.s);
    t.levels = {0, 3, 3, 3, 3};
    dokoEvaluateDeal(t, 2);
    const TDokoAiSeat& a = t.s.ai[2];
    EXPECT_EQ(a.queenpts, row.queens);
    EXPECT_EQ(a.acepts, row.aces);
    EXPECT_EQ(a.voidpts, row.voids);
    EXPECT_EQ(a.suitpts, row.suits);
    EXPECT_EQ(a.trumppts, row.trumps);
    EXPECT_EQ(a.total, row.total);
    EXPECT_EQ(a.weakness, row.weakness);
    EXPECT_EQ(a.gamelevel, row.level);
    EXPECT_EQ(a.solochoice, 0);
  }
}

TEST(DokoKiEval, AStrongTrumpHandChoosesASoloAndDropsTheNormalLevel) {
  const THand strong = hand({card(DKQUEEN, DKCLUBS), card(DKQUEEN, DKCLUBS), card(DKQUEEN, DKSPADES),
                             card(DKQUEEN, DKSPADES), card(DKQUEEN, DKHEARTS), card(DKQUEEN, DKHEARTS),
                             card(DKQUEEN, DKDIAMONDS), card(DKQUEEN, DKDIAMONDS), card(DKACE, DKCLUBS),
                             card(DKACE, DKSPADES), card(DKACE, DKHEARTS), card(DKACE, DKCLUBS)});
  TDokoKiTable t = table(dealwith(strong));
  t.levels = {0, 3, 3, 3, 3};
  t.s.opener = 1; // seat 2 leads the first trick
  dokoEvaluateDeal(t, 2);
  const TDokoAiSeat& a = t.s.ai[2];
  EXPECT_EQ(a.solochoice, dkDamen);
  EXPECT_GE(a.sololevel[dkDamen], 1);
  EXPECT_EQ(a.gamelevel, 0);
  EXPECT_EQ(t.s.spielart, dkNormal); // the game kind is left as it was
}

namespace {

// The last trick: seats 1 to 3 have played, seat 4 holds one card.
TDokoKiTable lasttrick(const TCard& mine, bool partiesknown) {
  std::array<THand, 5> h;
  h[4] = hand({card(mine.t, mine.f, 1)});
  TDokoKiTable t = table(h);
  t.phase = dphPlay;
  t.mover = 4;
  t.levels = {0, 3, 3, 3, 3};
  t.s.trick = hand({card(DKTEN, DKCLUBS, 1), card(DKKING, DKCLUBS, 2), card(DKNINE, DKCLUBS, 3)});
  t.s.legalcards = h[4];
  if (partiesknown)
    for (int32_t v = 0; v <= DKSEATS; ++v)
      for (int32_t p = 1; p <= DKSEATS; ++p)
        t.s.parteitab[v][p] = t.s.parteitab[v][p + DKSEATS] = p == 1 || p == 4 ? dpRe : dpKontra;
  return t;
}

} // namespace

TEST(DokoKiPlay, TheLastCardOfTheLastTrick) {
  struct TRow {
    TCard mine;
    bool parties;
    float winprob;
  };
  // Seat 1, who led, plays with seat 4 when the parties are out.
  const std::vector<TRow> rows = {{card(DKACE, DKCLUBS), false, 1.0f}, {card(DKNINE, DKCLUBS), false, 0.0f},
                                  {card(DKNINE, DKCLUBS), true, 1.0f}, {card(DKACE, DKCLUBS), true, 1.0f}};
  for (const TRow& row : rows) {
    TDokoKiTable t = lasttrick(row.mine, row.parties);
    const TKiView v = dokoBuildView(t, 4);
    std::string remark;
    const std::vector<TDokoCardEval> e = dokoEvaluateCards(t, v, remark);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].winprob, row.winprob) << cardtable::shortcardname(row.mine);
    EXPECT_EQ(e[0].trickAugen, float(14 + dokoCardPoints(row.mine)));
    EXPECT_EQ(e[0].lowerAugen, 0.0f);
    EXPECT_EQ(e[0].cost, 0.0f);
  }
}

TEST(DokoKiPlay, ABeginnerLeadsTheDefaultCardAndNeverTheFirstDulle) {
  // Seat 2 leads trick 1 with nothing safe: the first card after an odd number of games, the last
  // after an even one; the Dulle is replaced by the lowest card while the other one is out.
  const THand mine = hand({card(DKTEN, DKHEARTS, 1), card(DKJACK, DKDIAMONDS, 2), card(DKKING, DKCLUBS, 3),
                           card(DKKING, DKSPADES, 4), card(DKNINE, DKSPADES, 5), card(DKNINE, DKHEARTS, 6)});
  std::array<THand, 5> h;
  h[1] = hand({card(DKTEN, DKHEARTS), card(DKACE, DKCLUBS), card(DKACE, DKSPADES), card(DKTEN, DKCLUBS),
               card(DKQUEEN, DKCLUBS), card(DKJACK, DKCLUBS)});
  h[2] = mine;
  h[3] = hand({card(DKACE, DKHEARTS), card(DKTEN, DKSPADES), card(DKQUEEN, DKSPADES), card(DKJACK, DKSPADES),
               card(DKNINE, DKCLUBS), card(DKACE, DKDIAMONDS)});
  h[4] = hand({card(DKKING, DKHEARTS), card(DKTEN, DKDIAMONDS), card(DKQUEEN, DKHEARTS), card(DKJACK, DKHEARTS),
               card(DKNINE, DKDIAMONDS), card(DKKING, DKDIAMONDS)});
  TDokoKiTable t = table(h);
  t.phase = dphPlay;
  t.mover = 2;
  t.levels = {0, 3, 1, 1, 1};
  t.s.legalcards = mine;
  struct TRow {
    int32_t games;
    TCard led;
  };
  for (const TRow& row : {TRow{0, card(DKNINE, DKHEARTS)}, TRow{1, card(DKNINE, DKHEARTS)}}) {
    t.games = row.games;
    const TKiView v = dokoBuildView(t, 2);
    std::string remark;
    const TCard c = dokoChooseLead(t, v, remark);
    EXPECT_TRUE(kiSameCard(c, row.led)) << row.games << ": " << cardtable::shortcardname(c);
  }
  t.s.legalcards = hand({card(DKKING, DKCLUBS, 3), card(DKKING, DKSPADES, 4), card(DKNINE, DKSPADES, 5)});
  for (const TRow& row : {TRow{1, card(DKKING, DKCLUBS)}, TRow{2, card(DKNINE, DKSPADES)}}) {
    t.games = row.games;
    std::string remark;
    EXPECT_TRUE(kiSameCard(dokoChooseLead(t, dokoBuildView(t, 2), remark), row.led)) << row.games;
  }
}

namespace {

TDokoKiTable asked(int32_t code, std::vector<int32_t> options) {
  std::array<THand, 5> h;
  const THand deck = dokoDeck(false);
  for (int32_t i = 1; i <= deck.anz; ++i) h[size_t(1 + (i - 1) % 4)].k[++h[size_t(1 + (i - 1) % 4)].anz] = deck.k[i];
  TDokoKiTable t = table(h);
  t.mover = 2;
  t.levels = {0, 3, 3, 3, 3};
  t.prompt.code = code;
  t.prompt.options = std::move(options);
  for (int32_t p = 1; p <= DKSEATS; ++p) t.s.ai[p].evaluated = 1;
  return t;
}

} // namespace

TEST(DokoKiStep, ReservationAnswers) {
  // A seat that wants a solo answers the solo button, not the Armut, Schmeißen or Hochzeit before it.
  for (const std::vector<int32_t>& options : {std::vector<int32_t>{daArmut, daLust}, {daHochzeit, daPflicht},
                                             {daSchmeissen, daHochzeit, daLust}}) {
    TDokoKiTable t = asked(dpKind, options);
    t.s.ai[2].solochoice = dkClubs;
    EXPECT_EQ(dokoKiDecide(t).res_ii, options.back());
  }
  TDokoKiTable t = asked(dpKind, {daArmut, daLust});
  EXPECT_EQ(dokoKiDecide(t).res_ii, daArmut);
  // Another seat's Schwein: a solo hand below 42 passes; one at 50 drops to 30 and plays on.
  t = asked(dpKind, {daLust, daPass});
  t.s.schweine = 1;
  t.s.schweinseat = 3;
  t.s.ai[2].solochoice = dkDamen;
  t.s.ai[2].total = 30;
  EXPECT_EQ(dokoKiDecide(t).res_ii, daPass);
  t.s.ai[2].total = 50;
  EXPECT_EQ(dokoKiDecide(t).res_ii, daLust);
  EXPECT_EQ(t.s.ai[2].total, 30);
  // An Armut is taken from 21 on at Profi.
  for (const int32_t total : {20, 21}) {
    t = asked(dpTake, {daTake, daPass});
    t.s.ai[2].total = total;
    EXPECT_EQ(dokoKiDecide(t).res_ii, total >= 21 ? daTake : daPass);
  }
  // Schwein first, whatever else is offered.
  t = asked(dpReserve, {daGesund, daVorbehalt, daSchwein});
  EXPECT_EQ(dokoKiDecide(t).res_ii, daSchwein);
  t = asked(dpReserve, {daGesund, daVorbehalt});
  t.s.ai[2].total = 30;
  EXPECT_EQ(dokoKiDecide(t).res_ii, daGesund);
}

TEST(DokoKiStep, TheSoloistAnnouncesByTheLevelOfTheKindPlayed) {
  TDokoKiTable t = asked(dpAnnounce, {daAnsage});
  t.phase = dphAnnounce;
  t.s.spielart = dkDamen;
  t.s.soloist = 2;
  t.s.ai[2].sololevel[dkDamen] = 0; // a forced solo of another kind than the chosen one
  t.s.ai[2].sololevel[dkClubs] = 3;
  EXPECT_EQ(dokoKiDecide(t).res_ii, 2);
  t.s.ai[2].sololevel[dkDamen] = 1;
  EXPECT_EQ(dokoKiDecide(t).res_ii, daAnsage);
}
