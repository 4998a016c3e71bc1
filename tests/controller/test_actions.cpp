/*
 * Feeds TCG::input and movedone directly and looks at the game state, at what the unit's observe
 * received, at what was forwarded through sendinput and at what the host's hooks were told. SetUp
 * leaves a Skat game waiting for seat 1. An accepted answer sets inputstate to isFree, which is
 * why some loops open it again for each case. A refusal is proved by comparing the whole written
 * state before and after.
 */
#include "controllerfixture.h"
#include "controller/saverecord.h"

using namespace controller;
using controllertest::calls;

namespace {

// Writes the state as save bytes, so that comparing two images covers all fields the record holds
// at once.
std::vector<uint8_t> image(const TCG& g) { return saverecord::write(g, {}); }

struct Sent {
  uint8_t kind;
  int32_t i, ii;
};

} // namespace

class Actions : public controllertest::ControllerTest {
protected:
  void SetUp() override {
    // The base goes first: it creates the TCG behind cg and resets the host, which would wipe a
    // sendinput set before it.
    ControllerTest::SetUp();
    cg->gametype = gtSkat;
    cg->gs.inputstate = isAwaiting;
    cg->gs.akspieler = 1;
    // Marks for the last action: the acceptance cases send neither 11 nor 22, so a result left
    // unwritten shows.
    cg->gs.res_i = 11;
    cg->gs.res_ii = 22;
    cg->gs.res_kind = 5;
    host().sendinput = [this](uint8_t k, int32_t i, int32_t ii, const cardtable::THand&) { sent.push_back({k, i, ii}); };
  }
  void netgame(bool chef = true) {
    host().isnetgame = [] { return true; };
    // chef is captured by value, since the hook runs after this function has returned.
    host().ischef = [chef] { return chef; };
  }
  std::vector<Sent> sent;
};

// Accepted by kind and open input; a refused action changes nothing at all, not even the last action.
TEST_F(Actions, AcceptanceByKindAndInputState) {
  struct Case {
    uint8_t kind;
    uint8_t handinput, tableinput;
    bool accepted;
  };
  const Case cases[] = {
      {akHandCard, 1, 0, true},  {akHandCard, 0, 1, false}, {akTableCard, 0, 1, true}, {akTableCard, 1, 0, false},
      {akChoice, 0, 0, true},    {akTrickTaken, 0, 0, true}, {akChip, 0, 0, true},      {5, 1, 1, false},
      {7, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    cg->gs.inputstate = isAwaiting;
    cg->gs.bl.handinput = c.handinput;
    cg->gs.bl.tableinput = c.tableinput;
    calls.observed.clear();
    const std::vector<uint8_t> before = image(*cg);
    // akChip gets values of its own, 7 and 10; not every pair passes, the range test below refuses
    // 2, 1 and 1, 6.
    const int32_t i = c.kind == akChip ? 7 : 2, ii = c.kind == akChip ? 10 : 3;
    cg->input(c.kind, i, ii);
    if (c.accepted) {
      EXPECT_EQ(cg->gs.inputstate, isFree);
      EXPECT_EQ(cg->gs.res_kind, c.kind);
      EXPECT_EQ(cg->gs.res_i, i);
      EXPECT_EQ(cg->gs.res_ii, ii);
      ASSERT_EQ(calls.observed.size(), 1u);
      EXPECT_EQ(calls.observed[0][0], c.kind);
    } else {
      EXPECT_EQ(image(*cg), before);
      EXPECT_TRUE(calls.observed.empty());
    }
    // Puts the marks back: several accepted cases send the same 2 and 3, so a value left from the
    // round before would pass for a new one.
    cg->gs.res_i = 11, cg->gs.res_ii = 22, cg->gs.res_kind = 5;
  }
  // Closed input and the kinds 5 and 7 are turned away silently, unlike the bad values in the
  // range test, which report.
  EXPECT_TRUE(framework::achtungmessages().empty());
}

// The selection is stored and never taken as an answer.
TEST_F(Actions, SelectionIsStoredNotAccepted) {
  cardtable::THand sel;
  sel.anz = 2;
  sel.k[1] = {4, 1, 3};
  sel.k[2] = {8, 2, 5};
  cg->input(akSelection, 0, 0, &sel);
  EXPECT_EQ(cg->gs.bl.selhand.anz, 2);
  EXPECT_EQ(cg->gs.bl.selhand.k[2].pos, 5);
  EXPECT_EQ(cg->gs.inputstate, isAwaiting);
  EXPECT_EQ(cg->gs.res_kind, 5);
}

// Values from outside that do not fit are refused with a report and change nothing.
TEST_F(Actions, OutOfRangeValuesAreRefusedWithAReport) {
  // Both inputs are open, so a closed input cannot be the reason for a refusal.
  cg->gs.bl.handinput = cg->gs.bl.tableinput = 1;
  struct Case {
    uint8_t kind;
    int32_t i, ii;
    int32_t akspieler;
  };
  // Among the limits: 40000 does not fit a signed 16-bit number, index 167 is one above a hand's
  // 166 slots, and the choice 0, 1 is refused because of seat 9.
  const Case cases[] = {
      {akChoice, 40000, 1, 1},  {akChoice, 0, -40000, 1}, {akHandCard, 21, 1, 1}, {akTableCard, 12, 167, 1},
      {akTrickTaken, 7, 0, 1},  {akChip, 2, 1, 1},        {akChip, 1, 6, 1},      {akChoice, 0, 1, 9},
      {akHandCard, -1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + ": " + std::to_string(c.i) + ", " + std::to_string(c.ii));
    framework::clearachtung();
    cg->gs.akspieler = c.akspieler;
    const std::vector<uint8_t> before = image(*cg);
    cg->input(c.kind, c.i, c.ii);
    EXPECT_EQ(image(*cg), before);
    ASSERT_EQ(framework::achtungmessages().size(), 1u);
    EXPECT_EQ(framework::achtungmessages()[0].rfind("ACHTUNG! TCG.input", 0), 0u);
  }
  cardtable::THand toolong;
  toolong.anz = 200;
  framework::clearachtung();
  cg->gs.akspieler = 1;
  cg->input(akSelection, 0, 0, &toolong);
  EXPECT_EQ(cg->gs.bl.selhand.anz, 0);
  EXPECT_EQ(framework::achtungmessages().size(), 1u);
}

// What reaches the peers: accepted actions and the selection, never a refused click, a trick
// notice, a replayed move or Dezod's dialog options.
TEST_F(Actions, ForwardingToThePeers) {
  TGameUnit romme = gameunit(gtRomme);
  romme.dialog.keepsopen = [](int32_t answer) { return answer == 100; };
  registergameunit(gtRomme, romme);
  struct Case {
    const char* name;
    uint8_t game, kind;
    int32_t ii;
    uint8_t handinput;
    int32_t akspieler;
    uint8_t seatkind;
    bool chef, noforward, sent;
  };
  const Case cases[] = {
      {"accepted hand card", gtSkat, akHandCard, 1, 1, 1, skLocal, true, false, true},
      {"refused hand card", gtSkat, akHandCard, 1, 0, 1, skLocal, true, false, false},
      {"refused table card", gtSkat, akTableCard, 1, 0, 1, skLocal, true, false, false},
      {"selection", gtSkat, akSelection, 0, 0, 1, skLocal, true, false, true},
      {"trick taken", gtSkat, akTrickTaken, 0, 0, 1, skLocal, true, false, false},
      {"replayed move", gtSkat, akChoice, 4, 0, 1, skLocal, true, true, false},
      {"Dezod keeps its dialog", gtRomme, akChoice, 100, 0, 1, skLocal, true, false, false},
      {"chef plays a computer seat", gtSkat, akChoice, 4, 0, 3, skComputer, true, false, true},
      {"client's computer seat", gtSkat, akChoice, 4, 0, 3, skComputer, false, false, false},
      {"remote human", gtSkat, akChoice, 4, 0, 3, skRemote, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    netgame(c.chef);
    cg->gametype = TGameType(c.game);
    cg->gs.bl.handinput = c.handinput;
    cg->gs.akspieler = c.akspieler;
    // Who acts decides the forwarding: the chef sends for a computer seat, a client does not, and
    // a remote seat's answer is not sent out again.
    cg->seats[c.akspieler].seatkind = c.seatkind;
    cg->gs.inputstate = isAwaiting;
    const int32_t i = c.kind == akTrickTaken ? 2 : 0;
    cg->input(c.kind, i, c.ii, nullptr, c.noforward);
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
  }
}

// An answer the game's unit names keeps the in-game dialog open (Dezod's selection shifts 100 and
// 101); every other answer closes it.
TEST_F(Actions, InGameDialogClosesUnlessTheGameKeepsIt) {
  TGameUnit romme = gameunit(gtRomme);
  romme.dialog.keepsopen = [](int32_t answer) { return answer == 100 || answer == 101; };
  registergameunit(gtRomme, romme);
  int hidden = 0, kept = 0;
  host().hideingamedialog = [&] { ++hidden; };
  host().keepingamedialog = [&] { ++kept; };
  cg->gametype = gtRomme;
  cg->input(akChoice, 0, 101);
  // Answer 3 is not one the unit names and closes the dialog; 100 closes it too in Skat, whose
  // unit names none, which makes two.
  cg->input(akChoice, 0, 3);
  cg->gametype = gtSkat;
  cg->input(akChoice, 0, 100);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(hidden, 2);
}

// The move time limit stops with an answer, except after a prompt the game's unit keeps it for.
TEST_F(Actions, TimeLimitStopsUnlessThePromptKeepsIt) {
  TGameUnit canasta = gameunit(gtCanasta), romme = gameunit(gtRomme);
  canasta.dialog.keepstimer = [](int32_t code) { return code == 'R'; };
  romme.dialog.keepstimer = [](int32_t code) { return code == 'O' || code == '}'; };
  registergameunit(gtCanasta, canasta);
  registergameunit(gtRomme, romme);
  netgame();
  int stopped = 0;
  host().stoptimelimit = [&] { ++stopped; };
  struct Case {
    uint8_t game;
    int32_t code;
    bool keeptimer;
    int stops;
  };
  // The rule belongs to the game: 'R' keeps the timer in Canasta but stops it in Romme. The last
  // row keeps it in Skat through the keeptimer argument.
  const Case cases[] = {{gtSkat, 'K', false, 1}, {gtCanasta, 'R', false, 0}, {gtRomme, 'O', false, 0},
                        {gtRomme, '}', false, 0}, {gtRomme, 'R', false, 1},  {gtSkat, 'K', true, 0}};
  for (const Case& c : cases) {
    stopped = 0;
    cg->gametype = TGameType(c.game);
    cg->gs.bl.promptcode = c.code;
    cg->input(akChoice, 0, 1, nullptr, false, c.keeptimer);
    EXPECT_EQ(stopped, c.stops) << int(c.game) << " " << char(c.code);
  }
}

// Only the announced move's arrival ends the wait; it compacts every emptied slot its source
// counts, and a stale code above the count (left by the close-up) does not come back.
TEST_F(Actions, MoveDoneCompactsTheAnnouncedSource) {
  cardtable::TSpieler& s = cardtable::spieler[1];
  // Ranks 3, 5, 7 with gaps at slots 2 and 4; the 9 in slot 6 lies above the count of 5 and is the
  // stale code.
  const uint8_t ranks[] = {3, 0, 5, 0, 7, 9};
  for (int i = 1; i <= 6; ++i) s.k[i].code.t = ranks[i - 1], s.k[i].code.f = 1;
  s.anz = 5;
  cg->gs.pendingmove = 1;
  cg->gs.lastmovestack = 1;
  cg->gs.lastmoveindex = 2;
  // Slot 4 is empty as well, but slot 2 was announced, so the wait goes on.
  cg->movedone(1, 4);
  EXPECT_EQ(cg->gs.pendingmove, 1);
  // The right arrival closes both gaps, not just slot 2: slots 1 to 5 shrink to 3, 5, 7, and the
  // count drops to 3.
  cg->movedone(1, 2);
  EXPECT_EQ(cg->gs.pendingmove, 0);
  EXPECT_EQ(cg->gs.lastmovestack, 0);
  ASSERT_EQ(s.anz, 3);
  EXPECT_EQ(s.k[1].code.t, 3);
  EXPECT_EQ(s.k[2].code.t, 5);
  EXPECT_EQ(s.k[3].code.t, 7);
}
