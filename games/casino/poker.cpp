#include "games/casino/poker.h"

#include "cardtable/plates.h"
#include "controller/central.h"
#include "games/casino/chipanim.h"
#include "games/casino/chipplaces.h"
#include "games/casino/pokerchips.h"
#include "games/casino/pokerflow.h"
#include "games/casino/pokerki.h"
#include "games/drawrows.h"
#include "games/flightrows.h"
#include "games/layoutrows.h"
#include "games/pagerows.h"
#include "games/viewrows.h"

namespace games {

// Asked of the running game's row: 17 und 4 runs on Blackjack's rules but without chips.
bool pkIsChipGame() { return controller::gameunit(controller::currentgame()).table.chipgame; }

namespace {
constexpr uint8_t PHHAND = 4;
constexpr int32_t STSHOWDOWN = 8;
} // namespace

bool pkShowdownSeat(int32_t seat) {
  if (!cg || cg->gametype != cardtable::gtPoker || seat == 1 || seat < 1 || seat > PKSEATS) return false;
  return cg->gs.phase == PHHAND && cg->gs.phasestate > STSHOWDOWN && pokerState().seats[seat].inmatch == pkPlaying;
}

bool pkIsOpenHand(int32_t player) {
  return pkShowdownSeat(player) && pkPlayersInHand(pokerState(), cg->playercount) >= 2;
}

// The human is out of the hand: the rest of it may run faster, at the speed the page sets.
bool pkFastForward() {
  return cg && cg->gametype == cardtable::gtPoker && pokerState().seats[1].inmatch != pkPlaying;
}

float pkSpeedFactor() {
  if (!cg || cg->gametype != cardtable::gtPoker) return 1;
  const int32_t speed = pokerState().speed;
  return speed == 2 ? 1.7f : speed == 3 ? 2.8f : 1.0f;
}

namespace {
int32_t seatatmouse = 0; // found by the last pointer test
constexpr int32_t BOARDSTACK = 12;
} // namespace

int32_t pkSeatAtMouse(int32_t x, int32_t y) {
  seatatmouse = 0;
  if (!cg || cg->gametype != cardtable::gtPoker) return 0;
  const int32_t seat = cardtable::plateatpoint(x, y);
  if (seat >= 1 && seat <= PKSEATS && pkInHand(pokerState(), seat)) seatatmouse = seat;
  return seatatmouse;
}

int32_t pkSeatAtMouse() { return seatatmouse; }

float pkCardHighlight(int32_t stack, int32_t index) {
  const int32_t h = seatatmouse;
  if (h < 1 || !cg || cg->gametype != cardtable::gtPoker || !(h == 1 || pkIsOpenHand(h))) return 0;
  const TPokerState& s = pokerState();
  if (!pkInHand(s, h) || pkPlayersInHand(s, cg->playercount) < 2) return 0;
  // The seven flags of the best hand: the two hole cards, then the five of the board.
  size_t flag = PKUSEDCARDS;
  if (stack == h && index >= 1 && index <= 2) flag = size_t(index - 1);
  else if (stack == BOARDSTACK && index >= 1 && index <= 5) flag = size_t(index + 1);
  if (flag >= PKUSEDCARDS || !s.seats[h].used[flag]) return 0;
  return cardtable::seattaghost.markerfade(h);
}

namespace {
// The human's two cards stand higher than a long hand would, clear of the betting buttons.
constexpr float HANDRAISE = 140;
void pokerPlaceHand(cardtable::TSpieler& stack, bool, float) {
  if (stack.nr == 1) stack.base.y -= HANDRAISE;
}
} // namespace

controller::TGameUnit pokerunit() {
  controller::TGameUnit u;
  u.table.layout = pokerlayout();
  u.table.flights = pokerflights();
  u.table.draws = pokerdraws();
  u.views = pokerviews();
  u.optionpage = pokeroptions();
  u.start = pokerStart;
  u.restore = pokerRestore;
  u.step = pokerStep;
  u.aistep = pokerki_step;
  u.debugcommand = [](controller::TDebugCommand c) {
    if (c == controller::TDebugCommand::timingtest) pkTimingTest();
    else pokerBrainCommand(c);
  };
  u.listover = pokerListOver;
  u.listhead = pokerListHead;
  u.listrow = pokerListRow;
  u.highscore = pokerHighscore;
  u.prompts.value = pokerPromptFact;
  u.prompts.text = pokerPromptText;
  u.prompts.arrow = pokerRaiseArrow;
  u.saves.regionfault = pokerRegionFaultOf;
  u.results.finals = controller::fnTotals;
  u.table.hands.trumpsinsuit64 = u.table.hands.acelowstraights = true;
  u.table.isopenhand = pkIsOpenHand;
  u.table.speedfactor = [] { return pkFastForward() ? pkSpeedFactor() : 1.0f; };
  u.table.placehand = pokerPlaceHand;
  u.table.chipgame = true;
  u.table.chipframe = pkChipFrame;
  u.table.drawchips = pkDrawChips;
  u.table.chipsmoving = [] { return chipanimation.busy() || chipanimation.lifting(); };
  u.table.chiphover = [](int32_t name) { chipanimation.sethover(name); };
  u.table.chipclick = [] { chipanimation.clickchip(); };
  u.table.seatatpointer = [](int32_t x, int32_t y) { return pkSeatAtMouse(x, y); };
  u.table.draws.cardrise = pkCardHighlight;
  u.table.chipstamp = pkChipStamp;
  // The raise prompt moves the dialog; its arrows change the raise, which travels with the choice.
  u.dialog.ownplace = true;
  u.dialog.arrows = controller::daRaise;
  u.dialog.choicevalue = controller::cvRaise;
  u.look.listshift = 200;
  // A left seat folds or checks with the first option; the test situation is taken before each turn.
  u.steps.absentanswersfirst = u.steps.recordssituation = true;
  // The sheet's totals are the seats' money: they start at the start money.
  u.starts.starttotal = [](const cardtable::TTableRec& gs) { return pokerLoadState(gs.poker).startmoney; };
  u.panels.suitbuttons = {{{80, 20}, {110, 110}, {110, 230}, {80, 390}}};
  u.panels.germansuitbuttons = {{{80, 20}, {140, 110}, {130, 260}, {100, 438}}};
  // The focus buttons stand for the seats still at the table.
  u.panels.seatbutton = [](const cardtable::TTableRec& gs, int32_t seat) { return gs.poker.inmatch(seat) != 0; };
  return u;
}

} // namespace games
