/*
 * Checks what startgame leaves behind in cg and how TOpponentDraw gives out names and voices. The
 * fixture tests first set hooks in host() or register a changed TGameUnit, because startgame calls
 * them while it runs, and then read cg and the shared calls counters. Its second argument is false
 * for a new match and true for the next game of a running one. The OpponentDraw tests need no
 * game: they hand forseat a pick function and the seats filled so far.
 */
#include <set>

#include "cardtable/gtool.h"
#include "controller/opponents.h"
#include "controllerfixture.h"

using namespace controller;
using controllertest::calls;

class GameStart : public controllertest::ControllerTest {};

// Start codes run as their base game with the variant flag; base types run as themselves.
TEST_F(GameStart, StartCodesAndBaseTypes) {
  struct Case {
    uint8_t code, runs;
    bool gin, is66, is17und4;
  };
  const Case cases[] = {
      {gtSechsundsechzig, gtSchnapsen, false, true, false}, {gt17und4, gtBlackjack, false, false, true},
      {gtGinRummy, gtRomme, true, false, false},            {gtRomme, gtRomme, false, false, false},
      {gtSchnapsen, gtSchnapsen, false, false, false},      {gtOldMaid, gtOldMaid, false, false, false},
      {gtMaumau, gtMaumau, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    // Each row gets a new TCG, so a variant flag set by one start code cannot reach the next row.
    // cg must follow at once, since the assignment destroys the previous object.
    state = std::make_unique<TCG>();
    cg = state.get();
    std::vector<std::pair<int, int>> copied;
    host().copyvariantnames = [&](uint8_t v, uint8_t b) { copied.push_back({v, b}); };
    calls = {};
    cg->startgame(c.code, false);
    EXPECT_EQ(cg->gametype, c.runs);
    EXPECT_EQ(cg->gs.gametypecopy, c.runs);
    EXPECT_EQ(cg->isgin(), c.gin);
    EXPECT_EQ(cg->is66(), c.is66);
    EXPECT_EQ(cg->is17und4(), c.is17und4);
    EXPECT_EQ(copied.size(), c.code == c.runs ? 0u : 1u);
    EXPECT_EQ(calls.starts, 1);
    EXPECT_EQ(calls.newmatches, 1);
    EXPECT_EQ(cg->seats[1].seatkind, skLocal);
    for (int s = 2; s <= 8; ++s) EXPECT_EQ(cg->seats[s].seatkind, skComputer);
    EXPECT_EQ(cg->playercount, 4);
  }
}

// A new match clears the sheet, totals and finals; the next game keeps them and the opponents.
TEST_F(GameStart, NewMatchResetsTheSheetNextGameKeepsIt) {
  cg->startgame(gtSkat, false);
  const std::string opponent = cg->seatnames[3].str();
  TScoreSheet& sheet = cg->gs.sheet;
  sheet.sheetrows = 4;
  for (int p = 1; p <= 6; ++p) sheet.totals[p] = sheet.finals[p] = 10 * p;
  cg->gs.inputstate = isAwaiting;
  // Two bubbles are set to show the difference: the next game leaves entry 0 at 3 and clears entry
  // 4.
  cg->gs.bubblestate[0] = cg->gs.bubblestate[4] = 3;
  cg->gs.phase = 5;
  cg->startgame(gtSkat, true);
  EXPECT_EQ(sheet.sheetrows, 4);
  EXPECT_EQ(sheet.finals[2], 20);
  EXPECT_EQ(cg->seatnames[3].str(), opponent);
  EXPECT_EQ(cg->gs.inputstate, isFree);
  EXPECT_EQ(cg->gs.bubblestate[0], 3);
  EXPECT_EQ(cg->gs.bubblestate[4], 0);
  EXPECT_EQ(cg->gs.phase, 0);
  EXPECT_EQ(calls.newmatches, 1);
  TGameUnit poker = gameunit(gtPoker);
  // The new match starts from this value instead of 0, but just for the four players: totals[5]
  // held 50 and has to end at 0.
  poker.starts.starttotal = [](const TGs&) { return 150; };
  registergameunit(gtPoker, poker);
  cg->startgame(gtPoker, false);
  EXPECT_EQ(sheet.sheetrows, 0);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(sheet.totals[p], 150);
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(sheet.finals[p], 0) << p;
  EXPECT_EQ(sheet.totals[5], 0);
}

// In a network game the session's seats, player count and names stay; only 14 becomes 3.
TEST_F(GameStart, NetworkGameKeepsTheSessionsSeats) {
  host().isnetgame = [] { return true; };
  cg->gametype = gtGinRummy;
  cg->playercount = 3;
  cg->seats[2].seatkind = skRemote;
  cg->seatnames[2] = "Gast";
  cg->startgame(gtGinRummy, false);
  EXPECT_EQ(cg->gametype, gtRomme);
  EXPECT_TRUE(cg->isgin());
  EXPECT_EQ(cg->playercount, 3);
  EXPECT_EQ(cg->seats[2].seatkind, skRemote);
  EXPECT_EQ(cg->seatnames[2].str(), "Gast");
}

// Seats get the opponents' names and voices; a voice out of range becomes 4.
TEST_F(GameStart, SeatNamesAndVoicesComeFromTheOpponents) {
  int n = 0;
  host().pickopponent = [&](int32_t) {
    TOpponentRecord r;
    // The first name has 7 + 150 = 157 characters, so the size of 100 below shows that the stored
    // name is cut.
    r.name = "Gegner" + std::to_string(++n) + std::string(150, 'x');
    r.gender = uint8_t(n % 2);
    r.voice = uint8_t(n % 2 ? 1 : 4);
    return r;
  };
  cg->gs.opponents[1].voice = 9;
  cg->startgame(gtSkat, false);
  EXPECT_EQ(cg->voices[1], 4);
  for (int s = 2; s <= 4; ++s) {
    EXPECT_EQ(cg->seatnames[s].str().size(), 100u);
    // Compared with the stored opponent and not with the picked record, since the draw may change
    // the voice.
    EXPECT_EQ(cg->voices[s], cg->gs.opponents[s].voice);
  }
}

// The voice search never gives two seats one voice while the genders leave a free one, and ends
// with a duplicate when they do not.
TEST(OpponentDraw, VoicesDifferWhenTheRuleCanAvoidIt) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    cardtable::rndseed(seed);
    int n = 0;
    TOpponentDraw draw;
    draw.pick = [&](int32_t) {
      TOpponentRecord r;
      r.name = "Name" + std::to_string(++n);
      r.gender = uint8_t(cardtable::rndint(2));
      r.voice = uint8_t(1 + cardtable::rndint(6));
      return r;
    };
    platform::TRangeArray<TOpponentRecord, 1, MAXSEATS> seats;
    // Seat 1 is not drawn but takes part in the rule; its voice moves through 1 to 6 with the
    // seed, so seed 6 gives 1 and seed 7 gives 2.
    seats[1].voice = uint8_t(1 + seed % 6);
    std::set<int> voices{seats[1].voice};
    for (int s = 2; s <= MAXSEATS; ++s) {
      // Each result is stored before the next call, because forseat judges by the seats it is
      // handed.
      seats[s] = draw.forseat(s, seats);
      EXPECT_TRUE(voices.insert(seats[s].voice).second) << "seed " << seed << " seat " << s;
    }
  }
}

TEST(OpponentDraw, OneGenderRunsOutOfVoicesAndNamesStayApart) {
  int n = 0;
  TOpponentDraw draw;
  draw.pick = [&](int32_t) {
    TOpponentRecord r;
    // The first draw has n = 0 and gives Berta Lang; the second gives Anna Berg, whose first word
    // seat 1 already holds.
    r.name = n++ % 2 ? "Anna Berg" : "Berta Lang"; // every other draw repeats a first word
    r.gender = 1;
    r.voice = 1;
    return r;
  };
  platform::TRangeArray<TOpponentRecord, 1, MAXSEATS> seats;
  seats[1].name = "Anna";
  seats[1].voice = 4;
  for (int s = 2; s <= MAXSEATS; ++s) seats[s] = draw.forseat(s, seats);
  std::set<int> voices;
  for (int s = 2; s <= MAXSEATS; ++s) voices.insert(seats[s].voice);
  // Each pick offers voice 1, yet 1, 2 and 3 come out. A set drops repeats, so it tells which
  // voices were used and not how often.
  EXPECT_EQ(voices, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(seats[2].name.str(), "Berta Lang");
}

TEST(OpponentDraw, BlackjackDealerTakesTheDealersName) {
  TOpponentDraw draw;
  draw.pick = [](int32_t) {
    TOpponentRecord r;
    r.name = "Carl";
    r.voice = 5;
    return r;
  };
  draw.dealerseat = 3;
  draw.dealername = "Croupier";
  platform::TRangeArray<TOpponentRecord, 1, MAXSEATS> seats;
  EXPECT_EQ(draw.forseat(3, seats).name.str(), "Croupier");
}

// A game with a house dealer gives its seat the dealer's name; the others draw opponents.
TEST_F(GameStart, TheDealersSeatTakesTheHousesName) {
  host().pickopponent = [](int32_t) {
    TOpponentRecord r;
    r.name = "Gegner";
    return r;
  };
  // The unit holds a text key and not the name itself; a start that skipped this lookup would show
  // the key on the seat.
  host().fragment = [](const std::string& key) { return key == "f_blackjack_dealer" ? "Croupier" : key; };
  TGameUnit unit = gameunit(gtBlackjack);
  unit.starts.dealerseat = [](const TGs&) { return 3; };
  unit.starts.dealername = "f_blackjack_dealer";
  registergameunit(gtBlackjack, unit);
  cg->startgame(gtBlackjack, false);
  EXPECT_EQ(cg->seatnames[3].str(), "Croupier");
  EXPECT_EQ(cg->seatnames[2].str(), "Gegner");
}

// The deal's common reset: players, strengths, memories; one card-AI object per match.
TEST_F(GameStart, InitgameResetsTheDealAndKeepsOneCardAIPerMatch) {
  struct Counted : TAbstractCardAIImpl {
    Counted() : TAbstractCardAIImpl("Old Maid KI", gtOldMaid) {}
    void cleanup() override {}
  };
  TGameUnit unit;
  // This unit replaces the recording one, so its start has to call initgame for startgame to reach
  // the reset.
  unit.start = [](bool) { cg->initgame(); };
  unit.createcardai = []() -> std::unique_ptr<TAbstractCardAIImpl> {
    // The count is 3 before startgame and 3 again after it, but 6 while the object is built: it is
    // raised for the creation and then put back.
    EXPECT_EQ(cardtable::anzspieler, 6);
    return std::make_unique<Counted>();
  };
  registergameunit(gtOldMaid, unit);
  host().seatstrength = [](int32_t seat) { return seat == 2 ? 1 : 2; };
  cg->gs.kimemory[3].anz = 5;
  cg->gs.kimemory[17].anz = 2;
  cg->gs.bl.tableinput = 1;
  cardtable::anzspieler = 3;
  cg->startgame(gtOldMaid, false);
  EXPECT_EQ(cardtable::anzspieler, 3);
  EXPECT_EQ(cg->gs.kimemory[3].anz, 0);
  EXPECT_EQ(cg->gs.kimemory[17].anz, 0);
  EXPECT_EQ(cg->gs.bl.tableinput, 0);
  // The hook answers 2 for seat 1, yet 3 is stored, so the local seat does not follow the hook.
  // Seats 2 and 3 take its 1 and 2.
  EXPECT_EQ(cg->gs.seatsettings[1][TGs::STRENGTH], 3);
  EXPECT_EQ(cg->gs.seatsettings[2][TGs::STRENGTH], 1);
  EXPECT_EQ(cg->gs.seatsettings[3][TGs::STRENGTH], 2);
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(cardtable::spieler[s].nr, s);
  TAbstractCardAIImpl* first = getCardAIByType(gtOldMaid);
  ASSERT_NE(first, nullptr);
  // Five more deals of the same match run initgame again; count and address must stay the same.
  for (int deal = 0; deal < 5; ++deal) cg->startgame(gtOldMaid, true);
  EXPECT_EQ(cardaicount(), 1);
  EXPECT_EQ(getCardAIByType(gtOldMaid), first);
  // After a new match just the count is checked, since the object may have been replaced and first
  // may no longer be valid.
  cg->startgame(gtOldMaid, false);
  EXPECT_EQ(cardaicount(), 1);
}

// The 52 cards from Two to Ace, suit after suit; the stock gets them all, shuffled.
TEST_F(GameStart, FiftyTwoCardDeck) {
  cardtable::THand64 list;
  TCG::make52list(list);
  ASSERT_EQ(list.anz, 52);
  EXPECT_EQ(list.k[1].t, 9);
  EXPECT_EQ(list.k[13].t, 8);
  EXPECT_EQ(list.k[14].f, 2);
  EXPECT_EQ(list.k[52].f, 4);
  cardtable::rndseed(3);
  cg->build52deck();
  const cardtable::TSpieler& stock = cardtable::spieler[11];
  ASSERT_EQ(stock.anz, 52);
  std::set<int> seen;
  // Packs both codes into one number, such as 9 and 2 into 92. Pairs stay distinct while f is
  // below 10, so 52 entries mean that no card is doubled.
  for (int i = 1; i <= 52; ++i) seen.insert(stock.k[i].code.t * 10 + stock.k[i].code.f);
  EXPECT_EQ(seen.size(), 52u);
}
