#include "controllerfixture.h"

using namespace controller;
using controllertest::calls;

namespace {

struct StepCase {
  const char* name;
  uint8_t inputstate;
  int32_t akspieler;
  uint8_t seat2kind;
  int32_t steptime;    // against an aipause of 500
  int32_t flying;      // cards in the move list
  bool voice;          // a voice plays
  bool bubble;         // a bubble is open and timed
  uint8_t pending;     // an announced move has not arrived
  uint8_t gamemode;
  uint8_t tutorial;
  uint8_t game;
  int rules, computer; // expected calls
};

const StepCase stepcases[] = {
    {"idle table", isFree, 2, skComputer, 0, 0, false, false, 0, 1, 0, gtSkat, 1, 0},
    {"computer asked after the delay", isAwaiting, 2, skComputer, 600, 0, false, false, 0, 1, 0, gtSkat, 0, 1},
    {"computer asked within the delay", isAwaiting, 2, skComputer, 100, 0, false, false, 0, 1, 0, gtSkat, 0, 0},
    {"local human asked", isAwaiting, 1, skComputer, 600, 0, false, false, 0, 1, 0, gtSkat, 0, 0},
    {"remote human asked", isAwaiting, 2, skRemote, 600, 0, false, false, 0, 1, 0, gtSkat, 0, 0},
    {"a card flies", isFree, 2, skComputer, 0, 1, false, false, 0, 1, 0, gtSkat, 0, 0},
    {"a voice plays", isFree, 2, skComputer, 0, 0, true, false, 0, 1, 0, gtSkat, 0, 0},
    {"a bubble is open", isFree, 2, skComputer, 0, 0, false, true, 0, 1, 0, gtSkat, 0, 0},
    {"an announced move is under way", isFree, 2, skComputer, 0, 0, false, false, 1, 1, 0, gtSkat, 0, 0},
    {"the result is on screen", isFree, 2, skComputer, 0, 0, false, false, 0, 2, 0, gtSkat, 0, 0},
    {"the tutorial asks", isAwaiting, 2, skComputer, 600, 0, false, false, 0, 1, 1, gtSkat, 0, 0},
    {"a start code never steps", isFree, 2, skComputer, 0, 0, false, false, 0, 1, 0, gtGinRummy, 0, 0},
    {"no game", isFree, 2, skComputer, 0, 0, false, false, 0, 1, 0, gtNone, 0, 0},
    {"hearts has no computer step", isAwaiting, 2, skComputer, 600, 0, false, false, 0, 1, 0, gtHearts, 0, 0},
};

// Gives the recording unit of game the step row its game unit fills.
void steprow(TGameType game, void (*fill)(TStepRules&)) {
  TGameUnit u = gameunit(game);
  fill(u.steps);
  registergameunit(game, u);
}

} // namespace

class GameStep : public controllertest::ControllerTest {};

// The rules step only when nothing is awaited, flies, speaks or waits; the computer step only on a
// computer seat after the delay; neither while the local human is asked.
TEST_F(GameStep, DispatchByState) {
  stepsettings().aipause = 500;
  for (const StepCase& c : stepcases) {
    SCOPED_TRACE(c.name);
    calls = {};
    TGs& g = cg->gs;
    g = TGs{};
    cg->gametype = TGameType(c.game);
    g.inputstate = c.inputstate;
    g.akspieler = c.akspieler;
    cg->seats[2].seatkind = c.seat2kind;
    cg->seats[1].seatkind = skLocal;
    g.steptime = c.steptime;
    g.laststeptick = int32_t(platform::gettickcount()) - c.steptime;
    cardtable::movecount = c.flying;
    host().pollvoices = [v = c.voice](int32_t) { return v; };
    if (c.bubble) {
      g.bubblestate[3] = 3;
      g.bubbles[3] = {int32_t(platform::gettickcount()), 5000, 0, 0};
    }
    g.pendingmove = c.pending;
    framework::gamemode = c.gamemode;
    g.tutorialmode = c.tutorial;
    if (c.game == gtHearts) registergameunit(gtHearts, {});
    cg->step();
    EXPECT_EQ(calls.steps, c.rules);
    EXPECT_EQ(calls.aisteps, c.computer);
  }
  cardtable::movecount = 0;
}

// The card-AI object of a game plays in place of the unit's computer step.
TEST_F(GameStep, CardAIObjectPlaysBeforeTheUnit) {
  struct Counting : TAbstractCardAIImpl {
    int* played;
    explicit Counting(int* p) : TAbstractCardAIImpl("Hearts KI", gtHearts), played(p) {}
    void cleanup() override {}
    void play() override { ++*played; }
  };
  int played = 0;
  addCardAI(std::make_unique<Counting>(&played));
  cg->gametype = gtHearts;
  cg->gs.inputstate = isAwaiting;
  cg->gs.akspieler = 3;
  cg->seats[3].seatkind = skComputer;
  cg->step();
  EXPECT_EQ(played, 1);
  EXPECT_EQ(calls.aisteps, 0);
}

// Bubbles close after their time, not while their seat speaks, and at once in fast play.
TEST_F(GameStep, BubblesCloseAfterTheirTimeOrAtOnceInFastPlay) {
  cg->gametype = gtSkat;
  const int32_t now = int32_t(platform::gettickcount());
  cg->gs.bubblestate[2] = 3;
  cg->gs.bubbles[2] = {now, 1000, 4, 9};
  cg->gs.bubblestate[5] = 3;
  cg->gs.bubbles[5] = {now - 5000, 1000, 4, 10};
  std::vector<std::pair<int32_t, int32_t>> hidden;
  host().hideelement = [&](int32_t d, int32_t e) { hidden.push_back({d, e}); };
  bool seat5speaks = true;
  host().pollvoices = [&](int32_t seat) { return seat == 5 && seat5speaks; };
  cg->step();
  EXPECT_EQ(cg->gs.bubbleshown, 3);
  EXPECT_TRUE(hidden.empty());
  seat5speaks = false;
  cg->step();
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0], std::make_pair(4, 10));
  EXPECT_EQ(cg->gs.bubblestate[2], 3);
  stepsettings().fastplay = true;
  cg->step();
  EXPECT_EQ(cg->gs.bubbleshown, 0);
  EXPECT_EQ(hidden.size(), 2u);
}

// A network client that does not decide for the table replays the chef's move for a computer
// seat, without sending it back.
TEST_F(GameStep, NetworkClientReplaysComputerMoves) {
  cg->gametype = gtSkat;
  cg->gs.inputstate = isAwaiting;
  cg->gs.akspieler = 3;
  cg->seats[3].seatkind = skComputer;
  cg->gs.bl.handinput = 1;
  host().isnetgame = [] { return true; };
  host().ischef = [] { return false; };
  bool queued = true;
  host().popinput = [&](TNetMove& m) {
    if (!queued) return false;
    m = {1, 3, 7, ""}; // subkind 1: a hand card
    queued = false;
    return true;
  };
  int sent = 0;
  host().sendinput = [&](uint8_t, int32_t, int32_t, const cardtable::THand&) { ++sent; };
  cg->step();
  EXPECT_EQ(calls.aisteps, 0);
  EXPECT_EQ(cg->gs.inputstate, isFree);
  EXPECT_EQ(cg->gs.res_kind, akHandCard);
  EXPECT_EQ(cg->gs.res_ii, 7);
  EXPECT_EQ(sent, 0);
}

// The local seat in automatic play waits twice the show time after its prompt.
TEST_F(GameStep, AutoplayedLocalSeatWaitsAfterItsPrompt) {
  cg->gametype = gtSkat;
  cg->gs.inputstate = isAwaiting;
  cg->gs.akspieler = 1;
  stepsettings().autoplay = true;
  stepsettings().showtime = 200;
  stepsettings().prompttick = platform::gettickcount();
  cg->step();
  EXPECT_EQ(calls.aisteps, 0);
  platform::advanceclock(401);
  cg->step();
  EXPECT_EQ(calls.aisteps, 1);
}

// Dezod sends the card itself: the replay finds it in the mover's hand, and refuses a card the
// seat does not hold.
TEST_F(GameStep, DezodReplayFindsTheCardInTheHand) {
  steprow(gtRomme, [](TStepRules& r) { r.sendscardnotplace = true; });
  cg->gametype = gtRomme;
  cg->gs.inputstate = isAwaiting;
  cg->gs.akspieler = 2;
  cg->gs.bl.handinput = 1;
  cg->seats[2].seatkind = skRemote;
  cardtable::TSpieler& hand = cardtable::spieler[2];
  hand.anz = 3;
  hand.k[1].code = {4, 1, 0};
  hand.k[2].code = {8, 3, 0};
  hand.k[3].code = {2, 2, 0};
  host().isnetgame = [] { return true; };
  std::vector<TNetMove> queue = {{1, 5, 4, ""}, {1, 8, 3, ""}}; // the Queen of Diamonds is not there
  host().popinput = [&](TNetMove& m) {
    if (queue.empty()) return false;
    m = queue.front();
    queue.erase(queue.begin());
    return true;
  };
  cg->step();
  EXPECT_EQ(cg->gs.inputstate, isAwaiting);
  ASSERT_EQ(framework::achtungmessages().size(), 1u);
  cg->step();
  EXPECT_EQ(cg->gs.inputstate, isFree);
  EXPECT_EQ(cg->gs.res_i, 0);
  EXPECT_EQ(cg->gs.res_ii, 2);
}

// Doppelkopf and Schafkopf pause their step a moment in the first game of a match only.
TEST_F(GameStep, PartnershipGamesPauseInTheFirstGame) {
  steprow(gtDoppelkopf, [](TStepRules& r) { r.pausetick = [](const TGs& gs) { return gs.doppelkopf.pausetick(); }; });
  steprow(gtSchafkopf, [](TStepRules& r) { r.pausetick = [](const TGs& gs) { return gs.schafkopf.pausetick(); }; });
  for (uint8_t game : {gtDoppelkopf, gtSchafkopf}) {
    SCOPED_TRACE(int(game));
    calls = {};
    cg->gametype = TGameType(game);
    const int32_t now = int32_t(platform::gettickcount());
    cg->gs.doppelkopf.setpausetick(now);
    cg->gs.schafkopf.setpausetick(now);
    cg->gs.sheet.sheetrows = 0;
    cg->step();
    EXPECT_EQ(calls.steps, 0);
    platform::advanceclock(501);
    cg->step();
    EXPECT_EQ(calls.steps, 1);
    cg->gs.doppelkopf.setpausetick(int32_t(platform::gettickcount()));
    cg->gs.schafkopf.setpausetick(int32_t(platform::gettickcount()));
    cg->gs.sheet.sheetrows = 1;
    cg->step();
    EXPECT_EQ(calls.steps, 2);
  }
}

// Before Dezod's rules step the resting cards of the meld pile lose their path offset.
TEST_F(GameStep, DezodMeldPileRestsWithoutPathOffset) {
  steprow(gtRomme, [](TStepRules& r) { r.meldsrest = [](const TGs&) { return true; }; });
  cg->gametype = gtRomme;
  cardtable::TSpieler& melds = cardtable::spieler[12];
  melds.anz = 2;
  melds.k[1].flight.shift2 = 40;
  melds.k[2].flight.shift2 = 40;
  melds.k[2].flight.moving = 1;
  cg->step();
  EXPECT_EQ(melds.k[1].flight.shift2, 0);
  EXPECT_EQ(melds.k[2].flight.shift2, 40);
}

// Poker's fast-forward stretches the measured step time; its learning store sees the seat to act.
TEST_F(GameStep, PokerFastForwardAndSituation) {
  steprow(gtPoker, [](TStepRules& r) { r.recordssituation = true; });
  cg->gametype = gtPoker;
  cg->gs.laststeptick = int32_t(platform::gettickcount()) - 100;
  host().fastforward = [] { return 2.5; };
  cg->step();
  EXPECT_EQ(cg->gs.steptime, 250);
  int32_t asked = 0;
  host().pokerwantssituation = [] { return true; };
  host().pokersituation = [&](int32_t seat) { asked = seat; };
  cg->gs.inputstate = isAwaiting;
  cg->gs.akspieler = 4;
  cg->step();
  EXPECT_EQ(asked, 4);
}

// A consistency box opened inside the rules step or the observer runs frames of its own: those
// frames neither step the game again nor observe the action they answer.
TEST_F(GameStep, AFrameInsideTheStepOrTheObserverRunsNeitherAgain) {
  TGameUnit u = gameunit(gtSkat);
  u.step = [](TGs&) {
    ++calls.steps;
    cg->step(); // the box's frame
  };
  u.observe = [](int32_t k, int32_t i, int32_t ii) {
    calls.observed.push_back({k, i, ii});
    cg->input(akChoice, 0, 5); // an answer given while the box is open
  };
  registergameunit(gtSkat, u);
  cg->gametype = gtSkat;
  cg->gs = TGs{};
  cg->gs.inputstate = isFree;
  framework::gamemode = 1;
  cg->step();
  EXPECT_EQ(calls.steps, 1);
  cg->input(akChoice, 0, 4);
  EXPECT_EQ(calls.observed.size(), 1u);
}
