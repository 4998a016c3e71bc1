// Doppelkopf's rules as plain functions: trump orders, trick winners, legal cards, parties,
// announcement limits, reservations and the settlement of worked deals.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controller/host.h"
#include "games/partnership/dokoend.h"
#include "games/partnership/doppelkopf.h"
#include "games/partnership/dokorules.h"

using namespace games;
using cardtable::TCard;
using cardtable::THand;

namespace {

// "HQ" heart queen, "D10" diamond ten, "CA" club ace, "S9" spade nine.
TCard c(const std::string& s) {
  // Both lookups use at(), which throws on an unknown letter or rank, so a mistyped card stops the
  // test instead of passing as some other card. The rank is all that follows the first character,
  // which lets "D10" give "10".
  static const std::map<char, uint8_t> suits = {{'C', DKCLUBS}, {'S', DKSPADES}, {'H', DKHEARTS}, {'D', DKDIAMONDS}};
  static const std::map<std::string, uint8_t> ranks = {{"9", DKNINE}, {"J", DKJACK}, {"Q", DKQUEEN},
                                                       {"K", DKKING}, {"10", DKTEN}, {"A", DKACE}};
  TCard k;
  k.f = suits.at(s[0]);
  k.t = ranks.at(s.substr(1));
  return k;
}

// Hands count from 1: anz is raised before the card is stored, so slot 0 stays unused and anz is
// also the index of the last card.
THand hand(const std::vector<std::string>& cards) {
  THand h;
  for (const std::string& s : cards) h.k[++h.anz] = c(s);
  return h;
}

// The reverse of c(), with both tables indexed by the card's own numbers: suits 1 to 4 are clubs,
// spades, hearts, diamonds, and ranks 3 to 8 run nine, jack, queen, king, ten, ace. The ten
// therefore stands above the king.
std::string name(const TCard& k) {
  static const char* const suits = " CSHD";
  static const char* const ranks[] = {"", "", "", "9", "J", "Q", "K", "10", "A"};
  return std::string(1, suits[k.f]) + ranks[k.t];
}

std::vector<std::string> names(const THand& h) {
  std::vector<std::string> v;
  for (int32_t i = 1; i <= h.anz; ++i) v.push_back(name(h.k[i]));
  return v;
}

// A trick led by leader, its cards in play order.
THand trick(int32_t leader, const std::vector<std::string>& cards) {
  THand t = hand(cards);
  // In a trick pos holds the seat that played the card. With leader 3 the cards belong to seats 3,
  // 4, 1 and 2.
  for (int32_t i = 1; i <= t.anz; ++i) t.k[i].pos = int16_t(dokoSeatPlus(leader, i - 1));
  return t;
}

using V = std::vector<std::string>;

} // namespace

// Nines count nothing, so both decks hold 240 points: two cards each of four suits at 11 + 10 + 4
// + 3 + 2 = 30 make 8 * 30. The suit 0 passed to dokoCountCard counts the nines of all suits.
TEST(DokoRules, TheDeckHoldsFortyEightOrFortyCardsOfTwoHundredFortyPoints) {
  for (bool ohne : {false, true}) {
    const THand d = dokoDeck(ohne);
    EXPECT_EQ(d.anz, ohne ? 40 : 48);
    EXPECT_EQ(dokoHandPoints(d), 240);
    EXPECT_EQ(dokoCountCard(d, DKNINE, 0), ohne ? 0 : 8);
  }
}

TEST(DokoRules, EveryGameKindHasItsTrumpOrder) {
  const V normal = {"H10", "CQ", "SQ", "HQ", "DQ", "CJ", "SJ", "HJ", "DJ", "DA", "D10", "DK", "D9"};
  const V queensjacks = {"CQ", "SQ", "HQ", "DQ", "CJ", "SJ", "HJ", "DJ"};
  // Builds the order of a suit solo: the heart ten on top, the eight queens and jacks, then the
  // rest of the trump suit. The heart solo's tail has no H10 because that card already stands
  // first.
  auto with = [&](V tail) {
    V v = {"H10"};
    v.insert(v.end(), queensjacks.begin(), queensjacks.end());
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
  };
  const std::map<int32_t, V> table = {
      {dkNormal, normal},
      {dkDiamonds, normal},
      {dkClubs, with({"CA", "C10", "CK", "C9"})},
      {dkSpades, with({"SA", "S10", "SK", "S9"})},
      {dkHearts, with({"HA", "HK", "H9"})},
      {dkBuben, {"CJ", "SJ", "HJ", "DJ"}},
      {dkDamen, {"CQ", "SQ", "HQ", "DQ"}},
      {dkFleischlos, {}},
      {dkBubenDamen, queensjacks},
  };
  for (const auto& [kind, trumps] : table) EXPECT_EQ(names(dokoTrumpOrder(kind, false).trumps), trumps) << kind;
}

TEST(DokoRules, SchweineStandAboveEveryTrumpAndJoinSolosWithoutThem) {
  const TDokoOrder normal = dokoTrumpOrder(dkNormal, true);
  // of() gives a higher number to a higher trump.
  EXPECT_GT(normal.of(c("DA")), normal.of(c("H10")));
  // In a normal game the diamond ace is a trump anyway, so it only moves up and the count stays at
  // thirteen.
  EXPECT_EQ(normal.trumps.anz, 13);
  const TDokoOrder buben = dokoTrumpOrder(dkBuben, true);
  // In a Bubensolo the diamond ace is not a trump by itself, so it joins as a fifth. It is listed
  // last and still beats the club jack: the place in the list is not the rank here.
  EXPECT_EQ(names(buben.trumps), (V{"CJ", "SJ", "HJ", "DJ", "DA"}));
  EXPECT_TRUE(dokoBeats(c("DA"), c("CJ"), buben, false));
}

// The expected winner is a seat, not a place in the trick. In the heart solo seat 2 leads and the
// second card is best, so seat 3 wins. In the Bubensolo seat 1 leads and the diamond jack, third
// and the only trump, wins for seat 3.
TEST(DokoRules, TheTrickGoesToTheBestCardTheFirstOfTwoEqualOnesWins) {
  struct TCase {
    int32_t kind;
    bool zweitedulle;
    int32_t leader;
    V cards;
    int32_t winner;
  };
  const TCase cases[] = {
      {dkNormal, true, 1, {"H10", "CQ", "HJ", "H10"}, 4},   // the second Dulle beats the first
      {dkNormal, false, 1, {"H10", "CQ", "HJ", "H10"}, 1},  // without the option the first stays
      {dkNormal, true, 2, {"CA", "CA", "C10", "CK"}, 2},    // equal plain aces: the first
      {dkNormal, true, 3, {"CQ", "CQ", "DJ", "D9"}, 3},     // equal trumps: the first
      {dkNormal, true, 1, {"SA", "S9", "D9", "SK"}, 3},     // a trump beats the led suit
      {dkNormal, true, 4, {"HA", "C10", "HK", "HA"}, 4},    // another suit never wins
      {dkFleischlos, true, 1, {"H10", "HA", "HQ", "CQ"}, 2}, // no trumps: the heart ace
      {dkBuben, true, 1, {"HQ", "HK", "DJ", "HA"}, 3},
      {dkHearts, true, 2, {"HA", "H10", "HK", "CJ"}, 3},    // the Dulle above the heart ace
  };
  for (const TCase& t : cases)
    EXPECT_EQ(dokoTrickWinner(trick(t.leader, t.cards), dokoTrumpOrder(t.kind, false), t.zweitedulle), t.winner)
        << t.kind << " " << t.cards[0];
}

TEST(DokoRules, ASeatFollowsTheLedSuitOrTrumpElsePlaysAnyCard) {
  // One hand for all the leads, with cards that change sides by game kind: the club queen is a
  // trump in the normal game and a club in a Bubensolo, the heart ten a trump or a heart.
  const THand h = hand({"H10", "CQ", "DA", "CA", "C9", "SK", "HK"});
  struct TCase {
    int32_t kind;
    std::string lead; // empty: the seat leads
    V legal;
  };
  const TCase cases[] = {
      {dkNormal, "", {"H10", "CQ", "DA", "CA", "C9", "SK", "HK"}},
      {dkNormal, "D9", {"H10", "CQ", "DA"}},
      {dkNormal, "C10", {"CA", "C9"}},
      {dkNormal, "HA", {"HK"}},            // the heart ten is a trump, not a heart
      {dkNormal, "SA", {"SK"}},
      {dkFleischlos, "HA", {"H10", "HK"}}, // every heart is a heart
      {dkDamen, "SA", {"SK"}},
      {dkBuben, "CK", {"CQ", "CA", "C9"}}, // the club queen is a club in a Bubensolo
      {dkClubs, "SA", {"SK"}},
      {dkClubs, "HJ", {"H10", "CQ", "CA", "C9"}},
  };
  for (const TCase& t : cases) {
    // A default card stands for no lead, and then the whole hand is legal.
    const TCard lead = t.lead.empty() ? TCard{} : c(t.lead);
    const THand legal = dokoLegalCards(h, lead, dokoTrumpOrder(t.kind, false));
    EXPECT_EQ(names(legal), t.legal) << t.kind << " " << t.lead;
    // In the list of legal cards pos holds the card's index in the hand it came from, so a caller
    // can find the chosen card there again.
    for (int32_t i = 1; i <= legal.anz; ++i) EXPECT_EQ(name(h.k[legal.k[i].pos]), name(legal.k[i]));
  }
  // No club and no trump in this hand, so the led club ten binds it to nothing.
  const THand none = dokoLegalCards(hand({"SA", "SK"}), c("C10"), dokoTrumpOrder(dkNormal, false));
  EXPECT_EQ(none.anz, 2) << "a seat that cannot follow plays any card";
}

TEST(DokoRules, TwoKnownOfOnePartyMakeTheOthersTheOtherParty) {
  // One known Re seat leaves open which of the other three is its partner. The second one fills
  // the party, so seats 2 and 4 must be Kontra; the second view shows the same from the Kontra
  // side.
  TDokoView v = dokoBuildView(dkNormal, 0, 0);
  v.e[1] = dpRe;
  dokoComplete(v);
  EXPECT_EQ(v.party(2), dpOpen);
  v.e[3] = dpRe;
  dokoComplete(v);
  EXPECT_EQ(v.party(2), dpKontra);
  EXPECT_EQ(v.party(4), dpKontra);
  TDokoView k = dokoBuildView(dkNormal, 0, 0);
  k.e[2] = k.e[4] = dpKontra;
  dokoComplete(k);
  EXPECT_EQ(k.party(1), dpRe);
  // In a solo nothing has to be worked out: the view is built with the soloist as Re and the
  // others as Kontra. In the normal game with seat 2 given twice, that seat is Re and seat 1 stays
  // open.
  TDokoView solo = dokoBuildView(dkDamen, 3, 0);
  EXPECT_EQ(solo.party(3), dpRe);
  EXPECT_EQ(solo.party(1), dpKontra);
  TDokoView h = dokoBuildView(dkNormal, 2, 2);
  EXPECT_EQ(h.party(2), dpRe);
  EXPECT_EQ(h.party(1), dpOpen);
}

TEST(DokoRules, AnnouncementsSkipSwitchedOffLevels) {
  // Indexed by level, so slot 0 is unused and stays false.
  TDokoAnsageOptions all{false, true, true, true, true, true};
  EXPECT_EQ(dokoNextAnsage(0, all), 1);
  EXPECT_EQ(dokoNextAnsage(4, all), 5);
  EXPECT_EQ(dokoNextAnsage(5, all), 0);
  TDokoAnsageOptions no30 = all;
  // With level 4 off, the step from 3 leads to 5. The result 0 means that no further level is
  // left, as after level 5 or with every level off.
  no30[4] = false;
  EXPECT_EQ(dokoNextAnsage(3, no30), 5);
  EXPECT_EQ(dokoNextAnsage(0, TDokoAnsageOptions{}), 0);
}

// The fewest cards in hand with which each level may still be announced.
TEST(DokoRules, EachLevelHasItsLastCardCount) {
  struct TCase {
    bool ohne;
    int32_t hochzeitcards;
    std::array<int32_t, 6> fewest; // by level
  };
  // Each level needs one card fewer than the level before. Without nines the hand starts with ten
  // cards instead of twelve, so each limit is two lower. A clarified Hochzeit lowers it by the
  // cards played until then: 12 - 11 = 1 in the third row and 12 - 9 = 3 in the fourth, so level 1
  // goes from 11 to 10 and to 8.
  const TCase cases[] = {
      {false, 0, {0, 11, 10, 9, 8, 7}},
      {true, 0, {0, 9, 8, 7, 6, 5}},
      {false, 11, {0, 10, 9, 8, 7, 6}}, // clarified in the first trick: one trick later
      {false, 9, {0, 8, 7, 6, 5, 4}},   // clarified in the third trick
  };
  for (const TCase& t : cases)
    for (int32_t level = 1; level <= 5; ++level)
      for (int32_t cards = 1; cards <= 12; ++cards) {
        // Built anew for each level and card count, so the hochzeitopen set at the end of one
        // round does not reach the next.
        TDokoAnsageTime a;
        a.next = level;
        a.cards = cards;
        a.ohneneunen = t.ohne;
        a.hochzeitcards = t.hochzeitcards;
        EXPECT_EQ(dokoAnsageAllowed(a), cards >= t.fewest[size_t(level)])
            << "level " << level << ", " << cards << " cards, ohne " << t.ohne << ", " << t.hochzeitcards;
        // While the Hochzeit is still open no level may be announced, however many cards are in
        // hand.
        a.hochzeitopen = true;
        EXPECT_FALSE(dokoAnsageAllowed(a));
      }
}

TEST(DokoRules, ReservationsArePlayedByTheirPriority) {
  struct TCase {
    std::array<TDokoReserve, 5> seats;
    int32_t opener;
    TDokoResolved want;
  };
  // Each of these carries one flag, so a row of the table shows at a glance which seat holds which
  // reservation. Slot 0 of the seats stays empty.
  TDokoReserve h, a, s, l, p;
  h.hochzeit = a.armut = s.schmeissen = l.lust = p.pflicht = true;
  // From strongest to weakest the rows give Pflichtsolo, Lustsolo, Schmeißen, Armut, Hochzeit. The
  // first two rows swap the seats of Hochzeit and Armut to show that kind goes before seat.
  // Between equal kinds the search begins after the opener, so with seat 1 opening seat 3's
  // Lustsolo comes before seat 1's own.
  const TCase cases[] = {
      {{{{}, h, a, {}, {}}}, 4, {drArmut, 2}},
      {{{{}, a, h, {}, {}}}, 4, {drArmut, 1}},
      {{{{}, h, a, s, {}}}, 4, {drSchmeissen, 3}},
      {{{{}, h, a, s, l}}, 4, {drLust, 4}},
      {{{{}, l, {}, p, {}}}, 4, {drPflicht, 3}}, // a Pflichtsolo beats an earlier Lustsolo
      {{{{}, l, {}, l, {}}}, 1, {drLust, 3}},    // the first after the opener
      {{{{}, {}, {}, {}, {}}}, 1, {drNone, 0}},
  };
  for (const TCase& t : cases) {
    const TDokoResolved r = dokoResolve(t.seats, t.opener);
    EXPECT_EQ(r.kind, t.want.kind);
    EXPECT_EQ(r.seat, t.want.seat);
  }
}

TEST(DokoRules, ArmutAndSchmeissenNeedTheirHands) {
  const TDokoOrder o = dokoTrumpOrder(dkNormal, false);
  // Three trumps are the most an Armut may hold: club queen, diamond jack and diamond nine. The
  // next hand has the diamond king in place of a club ace, which makes four.
  const THand three = hand({"CQ", "DJ", "D9", "CA", "CA", "C10", "SA", "SA", "S10", "HA", "HA", "HK"});
  const THand four = hand({"CQ", "DJ", "D9", "DK", "CA", "C10", "SA", "SA", "S10", "HA", "HA", "HK"});
  EXPECT_TRUE(dokoArmutAllowed(three, o, true, false));
  EXPECT_FALSE(dokoArmutAllowed(four, o, true, false));
  EXPECT_FALSE(dokoArmutAllowed(three, o, true, true)) << "never to the seat due for its Pflichtsolo";
  // This hand may be thrown for having no trump at all, since it holds only four kings and no
  // nine. The next one has trumps but five nines.
  const THand notrump = hand({"CA", "CA", "C10", "SA", "SA", "S10", "HA", "HA", "HK", "CK", "SK", "HK"});
  const THand nines = hand({"C9", "C9", "S9", "S9", "H9", "CQ", "DA", "SA", "S10", "HA", "HA", "HK"});
  EXPECT_TRUE(dokoSchmeissenAllowed(notrump, o, true, false, false));
  EXPECT_TRUE(dokoSchmeissenAllowed(nines, o, true, false, false));
  // The fourth argument says that the deck has no nines. Then the five nines do not help, and this
  // hand has just one king.
  EXPECT_FALSE(dokoSchmeissenAllowed(nines, o, true, true, false)) << "without nines five kings count";
  EXPECT_FALSE(dokoSchmeissenAllowed(notrump, o, false, false, false));
}

TEST(DokoRules, ThePflichtsoloCycleForcesTheLastSolosAndLastsFourGamesAtLeast) {
  TDokoCycle c;
  c.on = true;
  c.games = 8;
  c.opener = 2;
  EXPECT_EQ(dokoPflichtsoloDue(c, 0), 0) << "eight games left for four solos";
  c.played = 4;
  EXPECT_EQ(dokoPflichtsoloDue(c, 0), 3) << "four games left, four owing: the seat after the opener";
  c.done[3] = true;
  // Three games are left and seats 4, 1 and 2 still owe a solo, so the next must be forced again.
  // The search goes round from the opener past seat 3, which has done its own.
  c.played = 5;
  EXPECT_EQ(dokoPflichtsoloDue(c, 0), 4);
  // An empty or unreadable field and any number below four give four, one game for each seat's
  // solo; a larger number is kept.
  for (const auto& [field, games] : std::map<std::string, int32_t>{{"", 4}, {"0", 4}, {"2", 4}, {"x", 4}, {"12", 12}})
    EXPECT_EQ(dokoCycleLength(field), games) << field;
  EXPECT_EQ(dokoParseLimit("10 Spiele"), 10);
  EXPECT_EQ(dokoParseLimit("1000 Spiele"), 1000);
  // 99999 is the value that stands for no limit.
  EXPECT_EQ(dokoParseLimit("Keine Grenze"), 99999);
}

namespace {

// Stands in for the program's texts, so that the settlement's lines can be compared word for word
// without loading any.
TDokoTexts texts() {
  TDokoTexts t;
  const std::map<std::string, std::string> words = {
      {"f_doko_re", "Re"}, {"f_doko_kontra", "Kontra"}, {"f_doko_keine90", "Keine 90"}, {"f_doko_keine60", "Keine 60"},
      {"f_doko_keine30", "Keine 30"}, {"f_doko_schwarz", "Schwarz"}, {"f_doko_gewonnen", "gewonnen"},
      {"f_doko_verloren", "verloren"}, {"f_doko_minus", " (-)"}, {"f_doko_pfuchs", " - Fuchs"},
      {"f_doko_pdoppelkopf", " - Doppelkopf"}, {"f_doko_pkarlchen", " - Karlchen"}, {"f_doko_vorgefuehrt", " (vorgeführt)"}};
  const std::map<std::string, std::string> forms = {
      {"f_doko_sgewonnen", "Gewonnen %"}, {"f_doko_gegendiealten", " - Gegen die Alten %"},
      {"f_doko_gespielt", " - % gespielt %"}, {"f_doko_gesagt", " - % gesagt %"}, {"f_doko_unentschieden", "Unentschieden %"},
      {"f_doko_geschmissen", "Geschmissen %"}, {"f_doko_nichtmitgenommen", "Nicht mitgenommen %"},
      {"f_doko_pdoppelkopfn", " - Doppelkopf %x"}, {"f_doko_gewinnt", "% gewinnt mit % Augen."},
      {"f_doko_gewinnen", "% gewinnen mit % Augen."}, {"f_doko_und", "% und %"},
      {"f_doko_hatgeschmissen", "% hat geschmissen. Es wird neu gegeben."},
      {"f_doko_keinermit", "Keiner hat % mitgenommen. Es wird neu gegeben."}};
  // The maps are captured by copy because the locals are gone when the functions are called. An
  // unknown key comes back as itself and so shows up in the compared line.
  t.fragment = [words](const std::string& k) { return words.count(k) ? words.at(k) : k; };
  t.fragment2 = [forms](const std::string& k, const std::string& a, const std::string& b) {
    std::string s = forms.count(k) ? forms.at(k) : k;
    // Each argument replaces the first % still left, so a goes into the first and b into the
    // second. A form with a single % leaves b out: " - Doppelkopf %x" with "2" becomes " -
    // Doppelkopf 2x".
    for (const std::string& arg : {a, b})
      if (const size_t at = s.find('%'); at != std::string::npos) s.replace(at, 1, arg);
    return s;
  };
  t.name = [](int32_t seat) { return "S" + std::to_string(seat); };
  // The same name for every kind, so a solo in the worked deals has to be a Damensolo for its line
  // to make sense.
  t.soloname = [](int32_t) { return std::string("Damensolo"); };
  return t;
}

// Seats 1 and 3 Re, 2 and 4 Kontra, with these card points.
TDokoDeal normaldeal(int32_t re1, int32_t re3, int32_t k2, int32_t k4) {
  TDokoDeal d;
  d.party = {0, dpRe, dpKontra, dpRe, dpKontra};
  // The parameters come by party but are stored by seat: re1, k2, re3, k4. Slot 0 is unused in
  // both arrays.
  d.points = {0, re1, k2, re3, k4};
  return d;
}

int32_t sum(const TDokoSettled& r) { return r.points[1] + r.points[2] + r.points[3] + r.points[4]; }

} // namespace

TEST(DokoRules, WorkedDealsSettleToTheirValuesAndSumToZero) {
  // The points are by seat from 1. The numbers in the score line are running totals: "Gewonnen 1 -
  // Re gesagt 3" means one point for the win and two for the announcement.
  struct TCase {
    std::string what;
    TDokoDeal deal;
    std::array<int32_t, 5> points;
    std::string scoreline;
  };
  std::vector<TCase> cases;
  cases.push_back({"plain win", normaldeal(70, 60, 60, 50), {0, 1, -1, 1, -1}, "Gewonnen 1"});
  // At 120 each Re has missed the 121 it needs, so Kontra wins and gets one more point for beating
  // the old ones.
  cases.push_back({"120 each: against the old ones", normaldeal(60, 60, 60, 60), {0, -2, 2, -2, 2},
                   "Gewonnen 1 - Gegen die Alten 2"});
  TDokoDeal re = normaldeal(61, 60, 60, 59);
  re.ansagere = 1;
  cases.push_back({"Re said, 121", re, {0, 3, -3, 3, -3}, "Gewonnen 1 - Re gesagt 3"});
  // Re has 150, but Kontra's 90 is not below 90, so the announced level is missed and Kontra wins:
  // 1, one against the old ones, two for Re and one for Keine 90 make 5.
  TDokoDeal k90 = normaldeal(80, 70, 50, 40);
  k90.ansagere = 2;
  cases.push_back({"Keine 90 missed: Kontra wins with 90", k90, {0, -5, 5, -5, 5},
                   "Gewonnen 1 - Gegen die Alten 2 - Re gesagt 4 - Keine 90 gesagt 5"});
  // The same deal with new card points, still with Re and Keine 90 announced. Re has 180 and
  // Kontra 60, which is below 90 but not below 60, so one level was played: 1 + 1 + 2 + 1, and two
  // for Kontra's own announcement make 7.
  k90.points = {0, 100, 40, 80, 20};
  k90.ansagekontra = 1;
  cases.push_back({"both said, a bonus played", k90, {0, 7, -7, 7, -7},
                   "Gewonnen 1 - Keine 90 gespielt 2 - Re gesagt 4 - Keine 90 gesagt 5 - Kontra gesagt 7"});
  // Kontra without a point passes all four levels, 90, 60, 30 and schwarz, so 1 + 4 = 5, shown in
  // one entry.
  TDokoDeal black = normaldeal(120, 120, 0, 0);
  cases.push_back({"schwarz", black, {0, 5, -5, 5, -5}, "Gewonnen 1 - Schwarz gespielt 5"});
  TDokoDeal fox = normaldeal(70, 60, 60, 50);
  // Special points count for whoever earned them. Re's win is worth 1, its two Doppelkopf raise it
  // to 3, and the Fuchs of the losing seat 2 takes one off again.
  fox.specials[2].fuchs[0] = true;
  fox.specials[1].doppelkopf = 2;
  cases.push_back({"a loser's Fuchs, two Doppelkopf", fox, {0, 2, -2, 2, -2},
                   "Gewonnen 1 - Doppelkopf 2x 3 - Fuchs (-) 2"});
  // The deal is worth 1 + 2 = 3. Each opponent pays that and the soloist gets it three times, 9,
  // which keeps the sum at zero.
  TDokoDeal solo;
  solo.kind = dkDamen;
  solo.soloist = 2;
  solo.party = {0, dpKontra, dpRe, dpKontra, dpKontra};
  solo.points = {0, 30, 150, 30, 30};
  solo.ansagere = 1;
  cases.push_back({"a solo counts three times", solo, {0, -3, 9, -3, -3}, "Damensolo gewonnen - Re gesagt 3"});
  // Both sides announced and both have 120, so neither wins and the deal itself is worth 0. Only
  // the Karlchen of seat 2 counts, and it goes to Kontra.
  TDokoDeal draw = normaldeal(60, 60, 60, 60);
  draw.ansagere = draw.ansagekontra = 1;
  draw.specials[2].karlchen = true;
  cases.push_back({"nobody wins: the special points' side", draw, {0, -1, 1, -1, 1}, "Unentschieden 0 - Karlchen 1"});
  // A deal that was not played books zeros for all, whoever threw it.
  TDokoDeal thrown;
  thrown.end = deschmeissen;
  thrown.seat = 3;
  cases.push_back({"Schmeißen", thrown, {0, 0, 0, 0, 0}, "Geschmissen 0"});
  TDokoDeal poor;
  poor.end = dearmut;
  poor.seat = 2;
  cases.push_back({"an Armut nobody took", poor, {0, 0, 0, 0, 0}, "Nicht mitgenommen 0"});
  for (const TCase& t : cases) {
    const TDokoSettled r = dokoSettle(t.deal, texts());
    EXPECT_EQ(r.points, t.points) << t.what;
    EXPECT_EQ(r.scoreline, t.scoreline) << t.what;
    EXPECT_EQ(sum(r), 0) << t.what;
  }
}

TEST(DokoRules, TheFirstLineNamesTheWinners) {
  EXPECT_EQ(dokoSettle(normaldeal(70, 60, 60, 50), texts()).firstline, "S1 und S3 gewinnen mit 130 Augen.");
  TDokoDeal solo;
  solo.kind = dkDamen;
  solo.soloist = 2;
  solo.party = {0, dpKontra, dpRe, dpKontra, dpKontra};
  // The soloist's 100 lose to 60 + 50 + 30 = 140. Three winners are joined by a comma and then
  // "und", while the single winner below needs the singular form.
  solo.points = {0, 60, 100, 50, 30};
  EXPECT_EQ(dokoSettle(solo, texts()).firstline, "S1, S3 und S4 gewinnen mit 140 Augen.");
  solo.points = {0, 10, 200, 20, 10};
  EXPECT_EQ(dokoSettle(solo, texts()).firstline, "S2 gewinnt mit 200 Augen.");
  TDokoDeal thrown;
  thrown.end = deschmeissen;
  thrown.seat = 3;
  EXPECT_EQ(dokoSettle(thrown, texts()).firstline, "S3 hat geschmissen. Es wird neu gegeben.");
}

TEST(DokoRules, PercentTextKeepsItsDecimals) {
  // Part, whole and number of decimals. Trailing zeros are kept, and a whole of zero gives zero
  // percent instead of a division by it.
  EXPECT_EQ(percentText(1, 3, 2), "33.33%");
  EXPECT_EQ(percentText(5, 0, 2), "0.00%");
  EXPECT_EQ(percentText(1, 8, 3), "12.500%");
}

// The options reader keeps the Pflichtsolo cycle at four games or more, whatever the field holds,
// and turns the Pflichtsolo off when no solo kind is allowed.
TEST(DokoRules, TheOptionsReaderKeepsTheCycleAtFourGamesAtLeast) {
  // A number below four, an empty field and a text without a number all end at four, and the
  // Pflichtsolo itself stays on.
  for (const char* field : {"0", "", "x", "3"}) {
    TDokoPage page;
    page.pflichtsolo = true;
    page.pflichtgames = field;
    const TDokoOptions o = dokoReadPage(page);
    EXPECT_TRUE(o.pflichtsolo) << field;
    EXPECT_EQ(o.pflichtsologames, 4) << field;
  }
  TDokoPage none;
  none.pflichtsolo = true;
  none.farbsolo = none.bubensolo = none.damensolo = none.bubendamen = none.fleischlos = false;
  EXPECT_FALSE(dokoReadPage(none).pflichtsolo);
  TDokoPage limits;
  // The points limit is the chosen one here, yet its caption sets no limit, so the 24 games still
  // hold. With "30 Punkte" the points limit is real and the games become unlimited, 99999.
  limits.gameschosen = false;
  limits.gamescaption = "24 Spiele";
  limits.pointscaption = "Keine Grenze";
  EXPECT_EQ(dokoReadPage(limits).games, 24) << "without a points limit the games limit holds";
  limits.pointscaption = "30 Punkte";
  EXPECT_EQ(dokoReadPage(limits).games, 99999);
  EXPECT_EQ(dokoReadPage(limits).points, 30);
}

// The plate icons by what seat 1 knows: a caught Fuchs carries the mark while a party is open.
TEST(DokoRules, PlateIconsShowTheSpecialPointsAndMarkWhatIsNotClearYet) {
  TDokoState s;
  for (int32_t v = 0; v <= DKSEATS; ++v)
    for (int32_t p = 1; p <= DKSEATS; ++p) s.parteitab[v][p] = dpOpen;
  // Seat 2 has caught the Fuchs of seat 3. While the parties are open the icon is 2, the marked
  // one; once odd seats are Re and even seats Kontra the catch is certain and it becomes 1.
  // Without a catch it is 0.
  s.seat[2].gotfuchs[0] = 1;
  s.seat[2].fuchsfrom[0] = 3;
  EXPECT_EQ(dokoIconOf(s, diFuchs, 2), 2);
  for (int32_t v = 0; v <= DKSEATS; ++v)
    for (int32_t p = 1; p <= DKSEATS; ++p) s.parteitab[v][p] = p % 2 ? dpRe : dpKontra;
  EXPECT_EQ(dokoIconOf(s, diFuchs, 2), 1);
  EXPECT_EQ(dokoIconOf(s, diFuchs, 1), 0);
  // For the Dulle a seat left in dullefrom keeps the catch pending, even though the parties are
  // known by now. Clearing it makes the icon a plain 1.
  s.seat[4].gotdullegefangen = 1;
  s.seat[4].dullefrom = 1;
  EXPECT_EQ(dokoIconOf(s, diDulle, 4), 2) << "a pending catch";
  s.seat[4].dullefrom = 0;
  EXPECT_EQ(dokoIconOf(s, diDulle, 4), 1);
  s.schweine = 1;
  s.schweinseat = 3;
  EXPECT_EQ(dokoIconOf(s, diSchwein, 3), 1);
  EXPECT_EQ(dokoIconOf(s, diSchwein, 2), 0);
  s.seat[0].hochzeitseat = 1;
  // The partner who was found carries the Hochzeit icon too, while a seat outside it has none.
  s.seat[0].hochzeitpartner = 4;
  EXPECT_EQ(dokoIconOf(s, diHochzeit, 4), 1);
  EXPECT_EQ(dokoIconOf(s, diHochzeit, 2), 0);
  s.seat[1].gotkarlchen = 1;
  EXPECT_EQ(dokoIconOf(s, diKarlchen, 1), 1);
}

// The plate's icon row: Schwein first and the Dulle last, each icon with its picture, the pending
// ones marked; a seat out of range has none.
TEST(DokoRules, ThePlateIconRowKeepsItsOrderAndMarks) {
  TDokoState s;
  for (int32_t v = 0; v <= DKSEATS; ++v)
    for (int32_t p = 1; p <= DKSEATS; ++p) s.parteitab[v][p] = p % 2 ? dpRe : dpKontra;
  s.schweine = 1, s.schweinseat = 4;
  // Seat 3 is Re and seat 4 Kontra in every view, so this Fuchs is a clear catch and its icon has
  // no mark.
  s.seat[4].gotfuchs[0] = 1, s.seat[4].fuchsfrom[0] = 3;
  s.seat[4].gotdullegefangen = 1, s.seat[4].dullefrom = 1; // the catch is still pending
  cardtable::TIconPictures p;
  p.sau = 11, p.fox = 12, p.dulle = 13;
  cardtable::TPlateIcons icons{};
  // The return value is the number of icons filled in. It is asserted because the lines below read
  // three entries.
  ASSERT_EQ(dokoPlateIconsOf(s, 4, p, icons), 3);
  EXPECT_EQ(std::vector({icons[0].picture, icons[1].picture, icons[2].picture}), std::vector({11, 12, 13}));
  EXPECT_EQ(std::vector({icons[0].marked, icons[1].marked, icons[2].marked}), std::vector({false, false, true}));
  EXPECT_EQ(dokoPlateIconsOf(s, 2, p, icons), 0);
  EXPECT_EQ(dokoPlateIconsOf(s, DKSEATS + 1, p, icons), 0);
}

// The special points of a trick for its winner, by what seat 1 knows of the parties.
TEST(DokoRules, ATrickEarnsItsSpecialPoints) {
  // The host is shared by the whole program, so it is copied here and put back at the end. In
  // between fragment returns its key, and the message can be compared by keys instead of words.
  const controller::TControllerHost saved = controller::host();
  controller::host().fragment = [](const std::string& key) { return key; };
  const auto trickof = [](const std::vector<std::string>& cards) {
    TDokoState s;
    for (int32_t v = 0; v <= DKSEATS; ++v)
      for (int32_t p = 1; p <= DKSEATS; ++p) s.parteitab[v][p] = p % 2 ? dpRe : dpKontra;
    s.trick = trick(1, cards);
    s.trickbyseat.anz = DKSEATS;
    // The same cards are needed in two orders: as they were played, and by seat. pos gives the
    // seat, so it serves as the index.
    for (int32_t i = 1; i <= s.trick.anz; ++i) s.trickbyseat.k[s.trick.k[i].pos] = s.trick.k[i];
    return s;
  };
  // 11 + 10 + 11 + 10 = 42 reaches the 40 of a Doppelkopf. The diamond ace comes from seat 1, a Re
  // seat, and seat 2 is Kontra, so it is a caught Fuchs as well.
  TDokoState s = trickof({"DA", "H10", "SA", "C10"}); // seat 2 takes a Fuchs of Re with 42 card points
  s.tricksdone = 0;
  const std::string m = dokoTrickSpecials(s, 2);
  EXPECT_TRUE(s.seat[2].gotdoppelkopf);
  EXPECT_TRUE(s.seat[2].gotfuchs[0]);
  EXPECT_EQ(s.seat[2].fuchsfrom[0], 1);
  EXPECT_EQ(m, "f_doko_doppelkopf, f_doko_fuchsgefangen");
  // The winner is passed in, not worked out from the cards. Seats 1 and 3 are both Re, so the
  // diamond ace stays within the party and is no catch.
  TDokoState partner = trickof({"DA", "C9", "HK", "C10"}); // seat 3 is seat 1's partner
  dokoTrickSpecials(partner, 3);
  EXPECT_FALSE(partner.seat[3].gotfuchs[0]);
  // The same trick once more as a solo, where no special points are given and the message stays
  // empty.
  partner.spielart = dkDamen;
  EXPECT_EQ(dokoTrickSpecials(partner, 3), "") << "nothing in a solo";
  controller::host() = saved;
}
