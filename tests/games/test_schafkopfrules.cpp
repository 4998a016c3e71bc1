// Schafkopf's rules as plain functions: the trump order of every game kind, the bidding ranks, the
// called Ace's rules, legal cards and trick winners, the party table, the settlement of worked games,
// and the computer player's hand evaluation with its thresholds.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/partnership/schafkopf.h"
#include "games/partnership/schafkopfki.h"
#include "games/partnership/sknet.h"
#include "games/partnership/skrules.h"

using namespace games;
using cardtable::TCard;
using cardtable::THand;

namespace {

// "EO" the Ober of Eichel, "H10" the ten of hearts, "S7" the seven of Schellen, "GU" the Unter of Gras.
TCard c(const std::string& s) {
  static const std::map<char, uint8_t> suits = {{'E', SKEICHEL}, {'G', SKGRAS}, {'H', SKHERZ}, {'S', SKSCHELLEN}};
  static const std::map<std::string, uint8_t> ranks = {{"7", SKSEVEN}, {"8", SKEIGHT}, {"9", SKNINE}, {"U", SKUNTER},
                                                       {"O", SKOBER},  {"K", SKKING},  {"10", SKTEN}, {"A", SKACE}};
  TCard k;
  k.f = suits.at(s[0]);
  k.t = ranks.at(s.substr(1));
  return k;
}

THand hand(const std::vector<std::string>& cards) {
  THand h;
  for (const std::string& s : cards) h.k[++h.anz] = c(s);
  return h;
}

std::string name(const TCard& k) {
  static const char* const suits = " EGHS";
  static const char* const ranks[] = {"", "7", "8", "9", "U", "O", "K", "10", "A"};
  return std::string(1, suits[k.f]) + ranks[k.t];
}

using V = std::vector<std::string>;

V names(const THand& h) {
  V v;
  for (int32_t i = 1; i <= h.anz; ++i) v.push_back(name(h.k[i]));
  return v;
}

THand trick(int32_t leader, const V& cards) {
  THand t = hand(cards);
  for (int32_t i = 1; i <= t.anz; ++i) t.k[i].pos = int16_t(skSeatPlus(leader, i - 1));
  return t;
}

TSkAnsage game(int32_t kind, int32_t suit = 0, bool tout = false) {
  TSkAnsage a;
  a.kind = uint8_t(kind), a.suit = uint8_t(suit), a.tout = tout;
  return a;
}

std::string suitword(int32_t s) { return s == 1 ? "Eichel" : s == 2 ? "Gras" : s == 3 ? "Herz" : s == 4 ? "Schellen" : "?"; }

} // namespace

TEST(SchafkopfRules, TheDeckHoldsThirtyTwoCardsOfOneHundredTwentyPoints) {
  const THand d = skDeck();
  EXPECT_EQ(d.anz, SKCARDS);
  EXPECT_EQ(skHandPoints(d), 120);
  for (const auto& [card, points] : std::map<std::string, int>{{"EA", 11}, {"G10", 10}, {"HK", 4}, {"SO", 3},
                                                              {"EU", 2}, {"G9", 0}, {"H8", 0}, {"S7", 0}})
    EXPECT_EQ(skCardPoints(c(card)), points) << card;
}

TEST(SchafkopfRules, EveryGameKindHasItsTrumpsHighestFirst) {
  const V sau{"EO", "GO", "HO", "SO", "EU", "GU", "HU", "SU", "HA", "H10", "HK", "H9", "H8", "H7"};
  const std::vector<std::tuple<int, int, V>> cases = {
      {skNone, 0, sau},
      {skSauspiel, 2, sau},
      {skRamsch, 0, sau},
      {skSie, 0, {"EO", "GO", "HO", "SO", "EU", "GU", "HU", "SU"}},
      {skFarbsolo, 4, {"EO", "GO", "HO", "SO", "EU", "GU", "HU", "SU", "SA", "S10", "SK", "S9", "S8", "S7"}},
      {skWenz, 0, {"EU", "GU", "HU", "SU"}},
      {skGeier, 0, {"EO", "GO", "HO", "SO"}},
      {skFarbwenz, 2, {"EU", "GU", "HU", "SU", "GA", "G10", "GK", "GO", "G9", "G8", "G7"}},
      {skFarbgeier, 1, {"EO", "GO", "HO", "SO", "EA", "E10", "EK", "EU", "E9", "E8", "E7"}},
      {skBettel, 0, {}},
  };
  for (const auto& [kind, suit, trumps] : cases) {
    const TSkOrder o = skTrumpOrder(kind, suit);
    EXPECT_EQ(names(o.trumps), trumps) << "kind " << kind;
    // Every card has its own value from 32 down to 1, the trumps on top.
    std::vector<bool> used(33, false);
    for (int32_t i = 1; i <= 32; ++i) used[size_t(o.of(skDeck().k[i]))] = true;
    for (int32_t v = 1; v <= 32; ++v) EXPECT_TRUE(used[size_t(v)]) << "kind " << kind << " value " << v;
    for (int32_t i = 1; i <= o.trumps.anz; ++i) EXPECT_EQ(o.of(o.trumps.k[i]), 33 - i);
  }
}

TEST(SchafkopfRules, PlainCardsRankByTheKindAndTheBettelPutsTheTenBelowTheUnter) {
  const TSkOrder wenz = skTrumpOrder(skFarbwenz, 2);
  EXPECT_FALSE(wenz.istrump(c("EO")));
  EXPECT_TRUE(wenz.of(c("GK")) > wenz.of(c("GO")) && wenz.of(c("GO")) > wenz.of(c("G9")));
  EXPECT_GT(wenz.of(c("EK")), wenz.of(c("EO")));
  const TSkOrder bettel = skTrumpOrder(skBettel, 0);
  EXPECT_TRUE(bettel.of(c("HU")) > bettel.of(c("H10")) && bettel.of(c("H10")) > bettel.of(c("H9")));
  EXPECT_GT(bettel.of(c("HA")), bettel.of(c("HK")));
  // A card of another suit never wins a Bettel trick, however high.
  EXPECT_EQ(skTrickWinner(trick(2, {"S7", "EA", "HO", "S8"}), bettel), 1);
}

TEST(SchafkopfRules, BiddingRanksAndNames) {
  const std::vector<std::tuple<int, int, int>> ranks = {{skSie, 13, 13},     {skFarbsolo, 7, 12}, {skWenz, 6, 11},
                                                        {skGeier, 5, 10},    {skFarbwenz, 4, 9},  {skFarbgeier, 3, 8},
                                                        {skBettel, 2, 2},    {skSauspiel, 1, 1},  {skRamsch, 0, 0},
                                                        {skNone, 0, 0}};
  for (const auto& [kind, plain, tout] : ranks) {
    EXPECT_EQ(skRank(kind, false), plain) << kind;
    EXPECT_EQ(skRank(kind, true), tout) << kind;
  }
  EXPECT_GT(skRank(skWenz, true), skRank(skFarbsolo, false));
  EXPECT_LT(skRank(skWenz, true), skRank(skFarbsolo, true));
  const std::vector<std::pair<TSkAnsage, std::string>> names = {
      {game(skSauspiel, 3), "Sauspiel-Herz"}, {game(skWenz, 0, true), "Wenz-Tout"}, {game(skFarbsolo, 3), "Herz-Solo"},
      {game(skFarbwenz, 1), "Eichel-Wenz"},   {game(skFarbgeier, 2, true), "Gras-Geier-Tout"},
      {game(skSie), "Sie"},                   {game(skBettel), "Bettel"}, {game(skRamsch), "Ramsch"},
      {game(skNone, 4), "Schellen-Fehler"}};
  for (const auto& [a, text] : names) EXPECT_EQ(skSpielName(a, suitword), text);
}

TEST(SchafkopfRules, TheBiddingEndsWhenNoAllowedGameOutranksTheBid) {
  TSkAllowed all{true, true, true, true, true, true};
  EXPECT_TRUE(skBidIsTop(13, all));
  EXPECT_FALSE(skBidIsTop(12, all));
  TSkAllowed nosie = all;
  nosie.anysie = false;
  EXPECT_TRUE(skBidIsTop(12, nosie)); // a Farbsolo-Tout is the highest then
  TSkAllowed notout = nosie;
  notout.tout = false;
  EXPECT_TRUE(skBidIsTop(7, notout));
  EXPECT_FALSE(skBidIsTop(6, notout));
}

// The called Ace: its holder leads its suit with the Ace only while he holds three or fewer of it,
// must play it when the suit is led, and may discard it when he cannot follow another suit.
TEST(SchafkopfRules, TheCalledAceBindsItsHolder) {
  const TSkOrder o = skTrumpOrder(skSauspiel, SKGRAS);
  struct TCase {
    V hand, trick;
    V legal;
  };
  const std::vector<TCase> cases = {
      {{"GA", "G9", "G7", "EO", "HA", "S7", "S8", "E7"}, {}, {"GA", "EO", "HA", "S7", "S8", "E7"}},
      {{"GA", "G9", "G8", "G7", "EO", "HA", "S7", "E7"}, {}, {"GA", "G9", "G8", "G7", "EO", "HA", "S7", "E7"}},
      {{"GA", "G9", "G7", "EO", "HA", "S7", "S8", "E7"}, {"G10"}, {"GA"}},
      {{"GA", "G9", "EO", "HA"}, {"E10"}, {"GA", "G9", "EO", "HA"}},
      {{"GA", "G9", "EO", "HA"}, {"HK"}, {"EO", "HA"}},
      {{"G9", "G7", "EO"}, {"GK"}, {"G9", "G7"}},
  };
  for (const TCase& t : cases) {
    const THand tr = trick(2, t.trick);
    const TCard lead = tr.anz > 0 ? tr.k[1] : TCard{};
    EXPECT_EQ(names(skLegalCards(hand(t.hand), lead, o, SKGRAS)), t.legal) << t.hand[0] << " " << t.hand.size();
  }
}

TEST(SchafkopfRules, FollowingAndTheTrickWinnerInEveryKind) {
  struct TCase {
    int kind, suit;
    V trick; // led by seat 3: seats 3, 4, 1, 2
    int winner;
  };
  const std::vector<TCase> cases = {
      {skSauspiel, 1, {"H7", "EU", "HA", "SO"}, 2},  {skSauspiel, 1, {"E10", "EA", "H7", "E9"}, 1},
      {skSauspiel, 1, {"E10", "EK", "E9", "GA"}, 3}, {skFarbsolo, 2, {"G7", "EA", "GA", "HU"}, 2},
      {skWenz, 0, {"EO", "EK", "E10", "SU"}, 2},     {skWenz, 0, {"H10", "HA", "HO", "H9"}, 4},
      {skGeier, 0, {"SU", "SK", "GO", "S10"}, 1},    {skFarbwenz, 3, {"H7", "HO", "GU", "HA"}, 1},
      {skFarbgeier, 4, {"SU", "SA", "EO", "S7"}, 1}, {skSie, 0, {"EA", "SU", "GU", "E10"}, 1},
      {skRamsch, 0, {"G9", "GA", "G10", "GK"}, 4},   {skBettel, 0, {"H9", "HU", "H10", "HA"}, 2},
  };
  for (const TCase& t : cases) {
    const TSkOrder o = skTrumpOrder(t.kind, t.suit);
    const THand tr = trick(3, t.trick);
    EXPECT_EQ(skTrickWinner(tr, o), t.winner) << "kind " << t.kind << " " << t.trick[0];
    EXPECT_EQ(name(skBestCard(tr, o)), t.trick[size_t((t.winner - 3 + 4) % 4)]);
  }
  // With nothing led every card follows; a trump lead asks for trumps, a plain lead for the suit.
  const TSkOrder sau = skTrumpOrder(skSauspiel, 1);
  EXPECT_TRUE(skFollows(c("E7"), TCard{}, sau));
  EXPECT_TRUE(skFollows(c("GU"), c("H7"), sau));
  EXPECT_FALSE(skFollows(c("EO"), c("E7"), sau));
  EXPECT_FALSE(skFollows(c("HA"), c("G7"), sau));
  const TSkOrder geier = skTrumpOrder(skGeier, 0);
  EXPECT_TRUE(skFollows(c("EU"), c("E7"), geier)); // an Unter is a plain card of its suit in a Geier
}

TEST(SchafkopfRules, LaufendeCountTheTopTrumpsAgainstTheOpponents) {
  const TSkOrder o = skTrumpOrder(skSauspiel, 1);
  EXPECT_EQ(skLaufende(hand({"EO", "GO", "HO", "H7"}), hand({"SO", "EU", "E7"}), o), 3);
  EXPECT_EQ(skLaufende(hand({"GO", "HO"}), hand({"EO"}), o), 0);
  EXPECT_EQ(skCountAbove(c("EO"), hand({"GO", "HA", "E7"}), false, o), 0);
  EXPECT_EQ(skCountAbove(c("E7"), THand{}, false, o), 0);
  EXPECT_EQ(skCountBelow(c("EA"), hand({"E7", "E10", "HO", "G9"}), true, o), 2);
  EXPECT_EQ(skParseLimit("12 Spiele"), 12);
  EXPECT_EQ(skParseLimit("Keine Grenze"), 99999);
}

TEST(SchafkopfRules, OneBidderTwoSidesAndTheCompletionOfAView) {
  TSkView v = skPartyInit(skNone, 0);
  for (int32_t p = 1; p <= 4; ++p) EXPECT_EQ(v.recorded(p), spOpen);
  v.set(2, spDecl);
  v.set(4, spDecl);
  skPartyResolve(v);
  EXPECT_EQ(v.recorded(1), spOpp);
  EXPECT_EQ(v.recorded(3), spOpp);
  TSkView kontra = skPartyInit(skNone, 0);
  kontra.set(1, spOpp);
  kontra.set(3, spOpp);
  skPartyResolve(kontra);
  EXPECT_EQ(kontra.recorded(2), spDecl);
  const TSkView solo = skPartyInit(skWenz, 3);
  EXPECT_EQ(solo.recorded(3), spDecl);
  EXPECT_EQ(solo.recorded(1), spOpp);
  EXPECT_EQ(skParteiEvt(solo, 1), spOpp);
}

namespace {

TSkTexts texts() {
  TSkTexts t;
  t.fragment = [](const std::string& k) {
    static const std::map<std::string, std::string> words = {
        {"f_schafkopf_gewonnen", "(gewonnen)"}, {"f_schafkopf_verloren", "(verloren)"},
        {"f_schafkopf_schneider", "Schneider"}, {"f_schafkopf_schwarz", "Schwarz"},
        {"f_schafkopf_laufende", "Laufende"},   {"f_schafkopf_niemand", "Niemand will spielen."},
        {"f_schafkopf_keinspiel", "Kein Spiel"}};
    return words.count(k) ? words.at(k) : k;
  };
  t.fragment2 = [](const std::string& k, const std::string& a, const std::string& b) { return k + "|" + a + "|" + b; };
  t.name = [](int32_t seat) { return "P" + std::to_string(seat); };
  t.spielname = [](const TSkAnsage& a) { return skSpielName(a, suitword); };
  return t;
}

// Piles worth the points wanted: aces, tens and kings from the deck as far as needed, the rest
// in small cards; the counts need not be real for the points.
THand pile(int32_t points, int32_t cards) {
  THand h;
  const THand d = skDeck();
  int32_t left = points;
  for (int32_t i = d.anz; i >= 1 && left > 0; --i)
    if (skCardPoints(d.k[i]) <= left && skCardPoints(d.k[i]) > 0) {
      h.k[++h.anz] = d.k[i];
      left -= skCardPoints(d.k[i]);
    }
  while (h.anz < cards) h.k[++h.anz] = c("E7");
  return h;
}

struct TWorked {
  std::string what;
  TSkAnsage spiel;
  std::array<int32_t, 5> party;  // view 0
  std::array<int32_t, 5> points; // card points per seat's pile
  std::array<int32_t, 5> cards;  // cards per pile
  int32_t kontra, laufende;
  bool stilles;
  std::string scoreline;
  std::array<int32_t, 5> scores;
};

} // namespace

// Worked games of every kind: what the declarer's side makes, the value and each seat's score.
TEST(SchafkopfRules, TheSettlementOfWorkedGames) {
  constexpr int D = spDecl, O = spOpp;
  const std::vector<TWorked> cases = {
      {"Sauspiel won with 61", game(skSauspiel, 1), {0, D, O, D, O}, {0, 40, 30, 21, 29}, {0, 8, 8, 8, 8}, 0, 0, false,
       "Sauspiel-Eichel (gewonnen) 1", {0, 1, -1, 1, -1}},
      {"Sauspiel lost with 60", game(skSauspiel, 1), {0, D, O, D, O}, {0, 41, 32, 19, 28}, {0, 8, 8, 8, 8}, 0, 0, false,
       "Sauspiel-Eichel (verloren) 1", {0, -1, 1, -1, 1}},
      {"Sauspiel with four Laufende and Kontra", game(skSauspiel, 1), {0, D, O, D, O}, {0, 50, 20, 21, 29},
       {0, 8, 8, 8, 8}, 1, 4, false, "Sauspiel-Eichel (gewonnen) 1 - Laufende 5 - Kontra 10", {0, 10, -10, 10, -10}},
      {"Farbsolo lost with 29: Schneider", game(skFarbsolo, 3), {0, O, O, D, O}, {0, 30, 32, 29, 29}, {0, 8, 8, 8, 8},
       0, 0, false, "Herz-Solo (verloren) 2 - Schneider 3", {0, 3, 3, -9, 3}},
      {"Farbsolo lost with 30: no Schneider", game(skFarbsolo, 3), {0, O, O, D, O}, {0, 30, 30, 30, 30},
       {0, 8, 8, 8, 8}, 0, 0, false, "Herz-Solo (verloren) 2", {0, 2, 2, -6, 2}},
      {"Wenz Schwarz with two Laufende (too few)", game(skWenz), {0, D, O, O, O}, {0, 120, 0, 0, 0}, {0, 32, 0, 0, 0},
       0, 2, false, "Wenz (gewonnen) 2 - Schwarz 4", {0, 12, -4, -4, -4}},
      {"Wenz-Tout lost, no Laufende", game(skWenz, 0, true), {0, D, O, O, O}, {0, 100, 20, 0, 0}, {0, 28, 4, 0, 0},
       0, 0, false, "Wenz-Tout (verloren) 2 - Tout 4", {0, -12, 4, 4, 4}},
      {"Farbgeier-Tout won", game(skFarbgeier, 2, true), {0, O, D, O, O}, {0, 0, 120, 0, 0}, {0, 0, 32, 0, 0}, 0, 0,
       false, "Gras-Geier-Tout (gewonnen) 2 - Tout 4", {0, -4, 12, -4, -4}},
      {"Sie with three Laufende", game(skSie), {0, O, O, O, D}, {0, 0, 0, 0, 120}, {0, 0, 0, 0, 32}, 0, 3, false,
       "Sie (gewonnen) 2 - Schwarz 4 - Laufende 7 - Sie (x4) 28", {0, -28, -28, -28, 84}},
      {"Geier won with Re", game(skGeier), {0, D, O, O, O}, {0, 70, 20, 20, 10}, {0, 12, 8, 8, 4}, 2, 0, false,
       "Geier (gewonnen) 2 - Kontra 4 - Re 8", {0, 24, -8, -8, -8}},
      {"Farbwenz lost", game(skFarbwenz, 4), {0, O, D, O, O}, {0, 40, 50, 20, 10}, {0, 8, 12, 8, 4}, 0, 0, false,
       "Schellen-Wenz (verloren) 2", {0, 2, -6, 2, 2}},
      {"Bettel won", game(skBettel), {0, O, O, D, O}, {0, 40, 50, 0, 30}, {0, 12, 12, 0, 8}, 0, 0, false, "Bettel 3",
       {0, -3, -3, 9, -3}},
      {"Bettel lost with Kontra", game(skBettel), {0, O, O, D, O}, {0, 40, 50, 10, 20}, {0, 8, 8, 4, 4}, 1, 0, false,
       "Bettel 3 - Kontra 6", {0, 6, 6, -18, 6}},
      {"Stilles Solo won", game(skSauspiel, 2), {0, D, O, O, O}, {0, 70, 20, 20, 10}, {0, 12, 8, 8, 4}, 0, 0, true,
       "Sauspiel-Gras (gewonnen) 1", {0, 3, -1, -1, -1}},
  };
  for (const TWorked& w : cases) {
    SCOPED_TRACE(w.what);
    TSkGame g;
    g.spiel = w.spiel;
    g.stilles = w.stilles;
    g.kontra = w.kontra;
    g.laufende = w.laufende;
    for (int32_t p = 1; p <= 4; ++p) {
      g.party[size_t(p)] = w.party[size_t(p)];
      g.piles[size_t(p)] = pile(w.points[size_t(p)], w.cards[size_t(p)]);
      if (w.party[size_t(p)] == spDecl && g.declarer == 0) g.declarer = p;
    }
    g.soloist = g.declarer;
    const TSkSettled r = skSettle(g, skTrumpOrder(w.spiel.kind, w.spiel.suit), texts());
    EXPECT_EQ(r.scoreline, w.scoreline);
    int32_t sum = 0;
    for (int32_t p = 1; p <= 4; ++p) {
      EXPECT_EQ(r.points[size_t(p)], w.scores[size_t(p)]) << "seat " << p;
      sum += r.points[size_t(p)];
    }
    EXPECT_EQ(sum, 0);
  }
}

TEST(SchafkopfRules, TheSentencesOfTheSettlement) {
  TSkGame g;
  g.spiel = game(skSauspiel, 1);
  g.declarer = g.soloist = 1;
  g.party = {0, spDecl, spOpp, spDecl, spOpp};
  g.piles = {THand{}, pile(40, 8), pile(30, 8), pile(21, 8), pile(29, 8)};
  EXPECT_EQ(skSettle(g, skTrumpOrder(skSauspiel, 1), texts()).sentence,
            "f_schafkopf_gewinnen|f_schafkopf_und|P1|P3|61");
  g.spiel = game(skWenz);
  g.party = {0, spDecl, spOpp, spOpp, spOpp};
  EXPECT_EQ(skSettle(g, skTrumpOrder(skWenz, 0), texts()).sentence, "f_schafkopf_verliert|P1|40");
  g.piles = {THand{}, pile(70, 8), pile(30, 8), pile(20, 8), pile(0, 8)};
  EXPECT_EQ(skSettle(g, skTrumpOrder(skWenz, 0), texts()).sentence, "f_schafkopf_gewinnt|P1|70");
  g.spiel = game(skBettel);
  EXPECT_EQ(skSettle(g, skTrumpOrder(skBettel, 0), texts()).sentence, "f_schafkopf_bettelverloren|P1|");
  g.nogame = true;
  const TSkSettled none = skSettle(g, skTrumpOrder(skBettel, 0), texts());
  EXPECT_EQ(none.sentence, "Niemand will spielen.");
  EXPECT_EQ(none.scoreline, "Kein Spiel");
  for (int32_t p = 1; p <= 4; ++p) EXPECT_EQ(none.points[size_t(p)], 0);
}

TEST(SchafkopfRules, TheRamschLoserTakesMostAndATieGoesToTheLaterSeat) {
  TSkGame g;
  g.spiel = game(skRamsch);
  const TSkOrder o = skTrumpOrder(skRamsch, 0);
  g.piles = {THand{}, hand({"EA", "E10", "GA", "GK"}), hand({"HA", "H10", "SA", "SK"}), hand({"E7", "E8", "E9", "G7"}),
             THand{}};
  // Seats 1 and 2 both hold 36 points in four cards; seat 2 holds two trumps (HA, H10), seat 1 none.
  TSkSettled r = skSettle(g, o, texts());
  EXPECT_EQ(r.loser, 2);
  EXPECT_EQ(r.sentence, "f_schafkopf_ramschverliert|P2|36");
  EXPECT_EQ(r.scoreline, "f_schafkopf_ramschzeile|36|");
  EXPECT_EQ(r.points, (std::array<int32_t, 5>{0, 2, -6, 2, 2}));
  g.piles[1] = g.piles[2] = hand({"EA", "E10", "GK", "G9"}); // the same weight
  EXPECT_EQ(skSettle(g, o, texts()).loser, 2) << "the later of two equal seats";
}

// ---- The computer player's hand evaluation ----

TEST(SchafkopfBidding, TheRatingThresholdsAreTheseIntegers) {
  // base, then levels 4, 3, 2, 1 for kinds 1 to 6 and for the Sauspiel
  const std::vector<std::array<int32_t, 9>> table = {
      {54, 56, 51, 44, 33, 68, 62, 53, 40},         {55, 57, 52, 44, 34, 70, 63, 54, 41},
      {56, 59, 53, 45, 35, 71, 64, 55, 42},         {126, 132, 120, 102, 78, 159, 145, 123, 94},
      {127, 133, 121, 103, 78, 161, 146, 124, 95},  {128, 134, 122, 103, 79, 162, 147, 125, 96},
      {130, 136, 123, 105, 80, 164, 149, 127, 97},
  };
  for (const auto& row : table)
    for (int32_t level = 4; level >= 1; --level) {
      EXPECT_EQ(skRatingThreshold(row[0], skFarbsolo, level), row[size_t(5 - level)]) << row[0] << " level " << level;
      EXPECT_EQ(skRatingThreshold(row[0], skSauspiel, level), row[size_t(9 - level)]) << row[0] << " level " << level;
    }
  const std::vector<std::tuple<bool, bool, bool, int, int, int, int, int>> places = {
      {false, false, false, 56, 56, 130, 0, 2}, {false, true, false, 56, 56, 130, 2, 2},
      {false, false, true, 56, 56, 130, 1, 2},  {true, true, false, 54, 54, 126, 11, 7},
      {true, false, true, 55, 55, 127, 8, 6},   {true, false, false, 56, 56, 128, 4, 4}};
  for (const auto& [ramsch, last, third, suit, trump, sum, a, e] : places) {
    const TSkThresholds t = skThresholds(ramsch, last, third);
    EXPECT_EQ(std::make_tuple(t.suit, t.trump, t.sum), std::make_tuple(suit, trump, sum));
    const TSkSauBonus b = skSauBonus(ramsch, last, third);
    EXPECT_EQ(std::make_pair(b.a, b.e), std::make_pair(a, e));
  }
}

TEST(SchafkopfBidding, TheRatingsOfTrumpsSuitsAndTheBettel) {
  const TSkOrder wenz = skTrumpOrder(skWenz, 0);
  EXPECT_EQ(skRateTrumps(hand({"EU", "GU", "HU", "SU"}), wenz), 100);
  EXPECT_EQ(skRateTrumps(hand({"E7"}), wenz), 0);
  const TSkOrder sau = skTrumpOrder(skSauspiel, 1);
  const THand five = hand({"EO", "GO", "HO", "SO", "EU", "E7", "G7", "S7"});
  const int32_t r = skRateTrumps(five, sau);
  EXPECT_EQ(skTrumpLength(r, five, sau), skRound(1.6 * r));
  const THand eight = hand({"EO", "GO", "HO", "SO", "EU", "GU", "HU", "SU"});
  EXPECT_GT(skTrumpLength(skRateTrumps(eight, sau), eight, sau), 100) << "a long holding rates above 100";
  // Wenz: four suits rated; an Ace with the Ten 1.0, a lone Ace 1.0, Ace and small 0.6, nothing 1.0.
  EXPECT_EQ(skRateSuits(hand({"EA", "E10", "GA", "HA", "H7", "EU"}), 0, 0, wenz), skRound(100.0 * double(3.6f / 4)));
  // The called suit: a single small card 0.95, and 0 in the second pass.
  const THand called = hand({"E7", "GA", "G10", "SA", "EO"});
  EXPECT_EQ(skRateSuits(called, 1, 0, sau), skRound(100.0 * double((0.95f + 1.0f + 1.0f) / 3)));
  EXPECT_EQ(skRateSuits(called, 1, 1, sau), skRound(100.0 * double((0.0f + 1.0f + 1.0f) / 3)));
  // A Bettel of the lowest cards is sure; a high card is punished.
  const THand low = hand({"E7", "E8", "G7", "G8", "H7", "H8", "S7", "S8"});
  THand rest;
  const THand d = skDeck();
  for (int32_t i = 1; i <= d.anz; ++i)
    if (!skHolds(low, d.k[i].t, d.k[i].f)) rest.k[++rest.anz] = d.k[i];
  EXPECT_EQ(skRateBettel(low, rest), 100);
  THand high = low;
  high.k[8] = c("SA");
  THand rest2;
  for (int32_t i = 1; i <= d.anz; ++i)
    if (!skHolds(high, d.k[i].t, d.k[i].f)) rest2.k[++rest2.anz] = d.k[i];
  EXPECT_LT(skRateBettel(high, rest2), 98);
}

TEST(SchafkopfBidding, ToutNeedsTheTopCardsAndTheOption) {
  const TSkOrder wenz = skTrumpOrder(skWenz, 0);
  const THand h = hand({"EU", "GU", "HU", "SU", "EA", "E10", "EK", "GA"});
  THand rest;
  const THand d = skDeck();
  for (int32_t i = 1; i <= d.anz; ++i)
    if (!skHolds(h, d.k[i].t, d.k[i].f)) rest.k[++rest.anz] = d.k[i];
  EXPECT_TRUE(skCanTout(h, rest, skWenz, wenz, true));
  EXPECT_FALSE(skCanTout(h, rest, skWenz, wenz, false));
  EXPECT_FALSE(skCanTout(h, rest, skSauspiel, wenz, true));
  EXPECT_FALSE(skCanTout(h, rest, skBettel, wenz, true));
  THand weak = h;
  weak.k[1] = c("E7"); // the Eichel Unter with the others: the trumps are no longer on top
  THand others;
  for (int32_t i = 1; i <= d.anz; ++i)
    if (!skHolds(weak, d.k[i].t, d.k[i].f)) others.k[++others.anz] = d.k[i];
  EXPECT_FALSE(skCanTout(weak, others, skWenz, wenz, true));
}

TEST(SchafkopfBidding, TheBidRatingLevels) {
  const TSkThresholds t = skThresholds(false, false, false);
  EXPECT_EQ(skBidRating(skFarbsolo, 59, 80, t), 4);
  EXPECT_EQ(skBidRating(skFarbsolo, 53, 70, t), 3);
  EXPECT_EQ(skBidRating(skFarbsolo, 53, 53, t), 2) << "the sum 106 misses 123 and reaches 105";
  EXPECT_EQ(skBidRating(skFarbsolo, 53, 69, t), 2) << "a level-3 Farbsolo needs a sum of 123";
  EXPECT_EQ(skBidRating(skFarbsolo, 53, 70, t), 3);
  EXPECT_EQ(skBidRating(skBettel, 100, 100, t), 0);
  EXPECT_EQ(skBidRating(skSauspiel, 71, 93, t), 4);
}

TEST(SchafkopfBidding, AStrongHandDeclaresAndTheSauspielCallsOnlyAnAllowedAce) {
  TSkBidInput in;
  in.level = 3;
  in.hand = hand({"EO", "GO", "HO", "SO", "EU", "GU", "HA", "H10"});
  const THand d = skDeck();
  for (int32_t i = 1; i <= d.anz; ++i)
    if (!skHolds(in.hand, d.k[i].t, d.k[i].f)) in.others.k[++in.others.anz] = d.k[i];
  const auto none = [](int32_t) { return 0; };
  const TSkBidResult r = skEvaluateHand(in, none);
  EXPECT_EQ(r.best.kind, skFarbsolo);
  EXPECT_EQ(r.best.suit, SKHERZ);
  EXPECT_TRUE(r.best.tout);
  EXPECT_GE(r.decllevel[size_t(skLevelIndex(skFarbsolo, SKHERZ))], 1);
  EXPECT_EQ(r.deflevel[size_t(skLevelIndex(skBettel, 0))], 0);
  // Eight cards with a Gras Ace and the Eichel and Schellen suits void: no Ace to call.
  for (uint32_t seed = 0; seed < 3; ++seed) {
    TSkBidInput w;
    w.level = 1;
    w.hand = hand({"EO", "HO", "EU", "GA", "G7", "H9", "H8", "H7"});
    for (int32_t i = 1; i <= d.anz; ++i)
      if (!skHolds(w.hand, d.k[i].t, d.k[i].f)) w.others.k[++w.others.anz] = d.k[i];
    uint32_t x = seed;
    const auto random = [&](int32_t n) { return int32_t((x = x * 1103515245u + 12345u) >> 16) % n; };
    EXPECT_NE(skEvaluateHand(w, random).best.kind, skSauspiel);
  }
}

TEST(SchafkopfPlay, TheChanceOfHoldingACardFollowsTheUnseenCardsAndTheVoids) {
  TSkKnowledge k;
  k.seat = 1;
  k.order = skTrumpOrder(skSauspiel, 1);
  k.unseen = hand({"EA", "E7", "G7", "G8"});
  k.handcount = {0, 0, 2, 1, 1};
  const auto ace = [](const TCard& x) { return x.t == SKACE; };
  EXPECT_DOUBLE_EQ(skProbHolds(k, 2, ace), 0.5);
  k.voids[3][SKEICHEL] = true;
  EXPECT_DOUBLE_EQ(skProbHolds(k, 3, ace), 0.0);
  EXPECT_DOUBLE_EQ(skProbHolds(k, 1, ace), 0.0) << "the viewer himself";
}

namespace {

// A table as one seat sees it: the hands of seats 1 to 4, the trick led by leader.
struct TTable {
  int kind = skSauspiel, suit = SKGRAS, seat = 1, declarer = 1;
  std::array<V, 5> hands;
  int leader = 1;
  V trick;
  int level = 3;
};

TSkKnowledge knowledge(const TTable& x) {
  TSkKnowledge k;
  k.seat = x.seat;
  k.spiel = game(x.kind, x.suit);
  k.order = skTrumpOrder(x.kind, x.suit);
  k.level = x.level;
  k.declarer = x.declarer;
  k.solo = x.kind != skSauspiel && x.kind != skRamsch;
  k.soloist = k.solo ? x.declarer : 0;
  k.trick = trick(x.leader, x.trick);
  k.hand = hand(x.hands[size_t(x.seat)]);
  const TCard lead = k.trick.anz > 0 ? k.trick.k[1] : TCard{};
  k.legal = skLegalCards(k.hand, lead, k.order, x.kind == skSauspiel ? x.suit : 0);
  TKiTable t;
  t.seat = x.seat;
  t.trick = k.trick;
  t.legal = k.legal;
  for (int p = 1; p <= 4; ++p) {
    t.hands[size_t(p)] = hand(x.hands[size_t(p)]);
    k.handcount[size_t(p)] = t.hands[size_t(p)].anz;
    if (p != x.seat)
      for (int i = 1; i <= t.hands[size_t(p)].anz; ++i) k.unseen.k[++k.unseen.anz] = t.hands[size_t(p)].k[i];
  }
  k.cards = skKiCards(k.order);
  kiBuildKnowledge(k.view, t, k.cards);
  k.view.solo = k.solo;
  k.view.soloist = k.soloist;
  return k;
}

// A source that counts up: the random terms differ from call to call.
TSkRandom counting() {
  auto n = std::make_shared<int32_t>(0);
  return [n](int32_t m) { return m > 0 ? (++*n * 7919) % m : 0; };
}

std::string chosen(const TSkKnowledge& k, const TSkRandom& r) { return name(k.legal.k[skChooseCard(k, r)]); }

} // namespace

TEST(SchafkopfPlay, RamschAndBettelWeighTheTrickWithoutNoise) {
  // Ramsch, the viewer plays last: the Ace takes the trick, the nine does not, at every level.
  TTable ramsch;
  ramsch.kind = skRamsch, ramsch.suit = 0, ramsch.declarer = 0, ramsch.leader = 2;
  ramsch.hands = {V{}, {"EA", "E9", "GA"}, {"G7", "G8"}, {"H7", "H8"}, {"S7", "S8"}};
  ramsch.trick = {"E10", "E7", "EK"};
  for (int level : {1, 3}) {
    ramsch.level = level;
    const TSkKnowledge k = knowledge(ramsch);
    const std::vector<TSkCardEval> e = skEvaluateCards(k, counting());
    ASSERT_EQ(names(k.legal), (V{"EA", "E9"}));
    EXPECT_EQ(e[0].winprob, 1.0);
    EXPECT_EQ(e[1].winprob, 0.0);
    EXPECT_EQ(e[0].trickpoints, 25.0) << "the trick's own points, nothing to come";
    EXPECT_EQ(chosen(k, counting()), "E9");
  }
  // A Ramsch trump with nothing above it costs the most.
  TTable top = ramsch;
  top.seat = 3, top.leader = 2, top.trick = {"HU"};
  top.hands = {V{}, {"G7"}, {"H9"}, {"EO", "S9"}, {"S7"}};
  const TSkKnowledge k = knowledge(top);
  EXPECT_EQ(skEvaluateCards(k, counting())[0].cost, 120.0);

  // Bettel: an opponent plays third after the Bettel player and his partner's card already lies
  // above the Bettel player's: every card leaves the trick with the Bettel player's side out.
  TTable bettel;
  bettel.kind = skBettel, bettel.suit = 0, bettel.declarer = 2, bettel.seat = 3, bettel.leader = 1;
  bettel.hands = {V{}, {"G7"}, {"E8", "G8"}, {"H7", "HA", "E9"}, {"S7", "H8"}};
  bettel.trick = {"HK", "H9"};
  for (int level : {1, 3}) {
    bettel.level = level;
    for (const TSkCardEval& e : skEvaluateCards(knowledge(bettel), counting())) EXPECT_EQ(e.winprob, 1.0);
  }
  // An opponent leads the card the Bettel player cannot keep under.
  TTable lead = bettel;
  lead.seat = 1, lead.trick = {};
  lead.hands = {V{}, {"EA", "E7", "GK"}, {"E8", "E9", "GA"}, {"H7", "G9"}, {"S7", "G10"}};
  EXPECT_EQ(chosen(knowledge(lead), counting()), "E7");
}

TEST(SchafkopfPlay, TheCostOfATrumpFollowsTheTrumpsStillOut) {
  const std::vector<std::pair<int, double>> ladder = {{0, 120}, {1, 80},  {2, 60}, {3, 40}, {4, 20}, {5, 20},
                                                      {6, 10},  {8, 10},  {9, 5},  {11, 5}, {12, 0}, {20, 0}};
  for (const auto& [above, cost] : ladder) EXPECT_EQ(skTrumpLadder(above), cost) << above;
  // Sauspiel at "Profi", the viewer plays last and his known partner holds the trick: every card
  // leaves it with him; a trump costs only its order value once no trump is out, thrice that when
  // the party table shows the holder on the viewer's side.
  TTable sau;
  sau.seat = 1, sau.declarer = 1, sau.leader = 2;
  sau.hands = {V{}, {"GU", "GK", "S7"}, {"G9"}, {"GA"}, {"S9"}};
  sau.trick = {"E7", "EO", "E9"};
  TSkKnowledge k = knowledge(sau);
  k.view.partner = k.view.partnerguess = 3;
  k.party = {0, spDecl, spOpp, spDecl, spOpp};
  std::vector<TSkCardEval> e = skEvaluateCards(k, counting());
  ASSERT_EQ(names(k.legal), (V{"GU", "GK", "S7"}));
  for (const TSkCardEval& x : e) EXPECT_EQ(x.winprob, 1.0);
  const double unter = 0.01 * k.order.of(c("GU"));
  EXPECT_DOUBLE_EQ(e[0].cost, 3 * unter);
  EXPECT_EQ(e[2].cost, 0.0);
  k.party[3] = spOpp;
  EXPECT_DOUBLE_EQ(skEvaluateCards(k, counting())[0].cost, unter);
  // No random term at "Profi": one situation, one card.
  k.party[3] = spDecl;
  const std::string first = chosen(k, counting());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(chosen(k, counting()), first);
}

TEST(SchafkopfPlay, TheLeadsOfTheDeclarerAndOfThePlayerAlone) {
  // The declarer leading the called suit with its Ace out counts that suit's cards still out.
  TTable sau;
  sau.hands = {V{}, {"G7", "EO", "H8"}, {"GA", "G10", "E7"}, {"GK", "G9", "HO"}, {"S7", "S8", "HU"}};
  const TSkKnowledge four = knowledge(sau);
  EXPECT_EQ(skProbWins(four, c("G7")), 1.0);
  sau.hands[4] = {"S7", "S8", "HU"};
  sau.hands[3] = {"GK", "E8", "HO"};
  EXPECT_FLOAT_EQ(float(skProbWins(knowledge(sau), c("G7"))), 0.8f);
  // The player alone pulls trumps with four trumps against eight out, with three he leads cheaply.
  TTable solo;
  solo.kind = skFarbsolo, solo.suit = SKHERZ, solo.declarer = 1, solo.level = 1;
  solo.hands = {V{}, {"EO", "GO", "HU", "E7", "GA", "SK"}, {"SO", "EU", "E8"}, {"GU", "SU", "HA", "E9"},
                {"H10", "HK", "H9", "S8"}};
  EXPECT_EQ(chosen(knowledge(solo), counting()), "E7");
  solo.hands[1] = {"EO", "GO", "HO", "HU", "E7", "GA"};
  EXPECT_TRUE(skTrumpOrder(skFarbsolo, SKHERZ).istrump(c(chosen(knowledge(solo), counting()))));
  // An opponent of the player alone takes him to hold the first trump still out.
  solo.seat = 2;
  solo.hands = {V{}, {"HO", "E7", "GA"}, {"SO", "EU", "E8"}, {"G9", "S9"}, {"HK", "H9", "S8"}};
  TSkKnowledge k = knowledge(solo);
  skGuessSoloTrump(k);
  ASSERT_EQ(k.view.seats[1].known.anz, 1);
  EXPECT_TRUE(k.order.istrump(k.view.seats[1].known.k[1]));
}

TEST(SchafkopfPlay, AFatCardGivenToAnotherSeatsTrickIsEvidenceOfPartnership) {
  // Seat 1 plays last into a trick the top trump holds; it gives the Schellen Ace while it holds
  // cheaper cards, as seat 3 sees it: the trick surely goes to seat 2, the evidence is full.
  TTable t;
  t.kind = skSauspiel, t.suit = SKGRAS, t.declarer = 2, t.leader = 2, t.seat = 3;
  t.hands = {V{}, {"SA", "S7", "S8"}, {"G7", "G8"}, {"E7", "E8"}, {"S9", "SK"}};
  t.trick = {"EO", "H7", "HU"};
  const auto withcard = [](THand f, const std::string& r, int32_t seat) {
    f.k[++f.anz] = c(r);
    f.k[f.anz].pos = int16_t(seat);
    return f;
  };
  TTable mover = t;
  mover.seat = 1;
  const TSkKnowledge before = knowledge(mover), seen = knowledge(t);
  const THand ace = withcard(before.trick, "SA", 1);
  std::array<double, 5> w{};
  EXPECT_EQ(skProbableWinner(before, ace, w), 2);
  EXPECT_DOUBLE_EQ(w[2], 1.0);
  EXPECT_EQ(skSchmierWeight(seen, 1, ace, w[2]), 120);
  // A seven says nothing, nor a fat card given to a trick that is still open to a certain degree.
  EXPECT_EQ(skSchmierWeight(seen, 1, withcard(before.trick, "S7", 1), 1.0), 0);
  EXPECT_EQ(skSchmierWeight(seen, 1, ace, 0.5), 0);
  // No card out is cheaper than the Ace: he could not have given less.
  TTable poor = t;
  poor.hands[1] = {"SA"};
  poor.hands[2] = {"GA"}, poor.hands[3] = {"E7"}, poor.hands[4] = {"EA"};
  EXPECT_EQ(skSchmierWeight(knowledge(poor), 1, ace, 1.0), 0);
  // The third card of a trick that the top trump holds: the last seat cannot take it.
  TTable third = mover;
  third.leader = 3;
  third.trick = {"EO", "H7"};
  third.hands[2] = {"G7", "G8", "G9"};
  std::array<double, 5> w3{};
  EXPECT_EQ(skProbableWinner(knowledge(third), withcard(knowledge(third).trick, "SA", 1), w3), 3);
  EXPECT_DOUBLE_EQ(w3[3], 1.0);
}

TEST(SchafkopfNet, TheAgreedOptionsBecomeTheMatchOptions) {
  struct TCase {
    std::array<int32_t, 10> option; // [4] Kontra/Re, [5] Tout, [6] Farbgeier/-wenz, [7] Bettel/Sie,
                                    // [8] Stilles Solo, [9] nobody plays
    int32_t games;
    uint8_t kontra, re, tout, farbgeier, farbwenz, bettel, sie, stilles, ramsch;
  };
  const std::vector<TCase> cases = {
      {{0, 1, 0, 1, 1, 1, 1, 1, 1, 1}, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0},
      {{0, 1, 0, 3, 2, 2, 2, 2, 2, 2}, 3, 1, 0, 1, 1, 0, 1, 0, 0, 1},
      {{0, 1, 0, 6, 3, 2, 3, 3, 1, 2}, 6, 1, 1, 1, 0, 1, 0, 1, 1, 1},
      {{0, 1, 0, 12, 3, 1, 4, 4, 2, 1}, 12, 1, 1, 0, 1, 1, 1, 1, 0, 0},
  };
  for (const TCase& t : cases) {
    controller::TNetAgreed a;
    for (size_t n = 1; n < 10; ++n) a.option[n] = t.option[n];
    a.option[3] = 1;
    a.optionnumber3 = t.games;
    const TSkOptions o = skNetOptions(a);
    SCOPED_TRACE(t.games);
    EXPECT_EQ(o.games, t.games);
    EXPECT_EQ(o.points, 0);
    EXPECT_EQ(std::vector<int>({o.kontra, o.re, o.tout, o.farbgeier, o.farbwenz, o.bettel, o.sie, o.stillessolo, o.ramsch}),
              std::vector<int>({t.kontra, t.re, t.tout, t.farbgeier, t.farbwenz, t.bettel, t.sie, t.stilles, t.ramsch}));
    EXPECT_EQ(o.laufende, 0);
  }
}

TEST(SchafkopfPlates, TheDeclarersPlateShowsTheSuitAndTout) {
  cardtable::TIconPictures p;
  p.tout = 50;
  p.suits = {0, 41, 42, 43, 44};
  struct TCase {
    int kind, suit;
    bool tout;
    int seat;
    std::vector<std::array<int, 2>> icons; // picture, drawn over the status picture
  };
  const std::vector<TCase> cases = {
      {skSauspiel, SKGRAS, false, 2, {}},
      {skFarbsolo, SKEICHEL, false, 2, {{41, 1}}},
      {skFarbsolo, SKSCHELLEN, true, 1, {{44, 1}, {50, 0}}},
      {skFarbwenz, SKHERZ, true, 2, {{43, 0}, {50, 0}}},
      {skFarbgeier, SKGRAS, false, 1, {{42, 0}, {0, 0}}},
      {skWenz, 0, true, 3, {{50, 0}}},
      {skBettel, 0, false, 2, {}},
  };
  for (const TCase& t : cases) {
    TSkState s;
    s.spiel.kind = uint8_t(t.kind), s.spiel.suit = uint8_t(t.suit), s.spiel.tout = t.tout;
    s.declarer = s.bidder = t.seat;
    cardtable::TPlateIcons out{};
    const int32_t n = skPlateIconsOf(s, 4, t.seat, p, out);
    std::vector<std::array<int, 2>> got;
    for (int32_t i = 0; i < n; ++i) got.push_back({out[size_t(i)].picture, out[size_t(i)].onstatus ? 1 : 0});
    EXPECT_EQ(got, t.icons) << "kind " << t.kind << " seat " << t.seat;
    EXPECT_EQ(skPlateIconsOf(s, 4, skSeatPlus(t.seat, 1), p, out), 0) << "another seat's plate";
  }
  // While the bidding runs the highest bid stands on its bidder's plate.
  TSkState s;
  s.gebot.kind = skFarbwenz, s.gebot.suit = SKHERZ;
  s.bidder = 3;
  cardtable::TPlateIcons out{};
  ASSERT_EQ(skPlateIconsOf(s, 3, 3, p, out), 1);
  EXPECT_EQ(out[0].picture, 43);
}
