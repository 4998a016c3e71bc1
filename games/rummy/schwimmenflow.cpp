/*
 * Plays a deal as a state machine over gs.phase and gs.phasestate, where one call of schwimmenStep
 * does one move or one prompt and sets what comes next. Answers arrive in gs.res_kind and
 * gs.res_ii and are read by the step after the prompt. The options and counters travel as a
 * TSchwimmenState that is loaded at the start of a step, changed by reference and stored at its
 * end. Each turn starts in beginturn, which also decides whether the deal ends or new middle cards
 * come.
 */
#include "games/rummy/schwimmenflow.h"

#include <algorithm>

#include "cardtable/amove.h"
#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/ingamecontrols.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/rummy/rommeflow.h"
#include "games/rummy/schwimmen.h"
#include "games/rummy/schwimmenend.h"
#include "games/rummy/schwimmenrules.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;
using controller::akTableCard;

namespace {

// Seats use the stacks from 1 up. The computer player addresses the talon and the middle by the
// plain numbers 11 and 12, so a change here must be made there too.
constexpr int32_t TALON = 11, MIDDLE = 12, USED = 15, ASIDE = 16;
constexpr uint8_t PHSTART = 0, PHDEAL = 1, PHCHOICE = 3, PHPLAY = 4;
// stepcount of the play phase.
enum : int32_t {
  // These share gs.phasestate with SWKNACK, SWSHOW and SWRESULT and must not collide with them.
  // The numbers do not give the order: scAllOut leads to scAllBack, and scNewMiddle runs through
  // scRestOut and scRestBack to scTurn.
  scTurn = 0, scAction = 1, scPickAsk = 2, scPick = 3, scAllBack = 4, scAllOut = 5, scNewMiddle = 11,
  scRestOut = 12, scRestBack = 13
};
constexpr int32_t SPEAKBUBBLE = 0, SPEAKFILE = 1, SPEAKKNOCK = 11, SPEAKPASS = 12;

controller::TControllerHost& host() { return controller::host(); }
int32_t seats() { return cg->playercount; }

// A composite move. The step waits for its flights themselves and closes up the stacks the cards
// left before it looks at them again (closeup), so no announced last card is waited for.
void cardmove(int32_t from, int32_t fromindex, int32_t to, int32_t toindex, int32_t n, uint8_t kind) {
  amove(from, fromindex, to, toindex, n, kind);
  cg->gs.pendingmove = 0;
}

// Closes the gaps in the seats' stacks and the four table stacks, so that the counts and places
// used by the next step are right again.
void closeup() {
  for (int32_t p = 1; p <= seats(); ++p) compactstack(p);
  for (int32_t st : {TALON, MIDDLE, USED, ASIDE}) compactstack(st);
}

void say(int32_t seat, const std::string& text, int32_t code) {
  if (::soundcontainer) ::soundcontainer->speak(text, seat, code, false);
}

void tonext(cardtable::TTableRec& gs) { gs.akspieler = schwimmenNextSeat(gs.akspieler, seats()); }

// Fills the talon's hand first and carries it to the displayed stack, which is then shuffled. The
// other table stacks are emptied in both spieler and shadowstack, or cards of the last deal would
// remain beside the new 32.
void builddeck() {
  TSpieler& talon = spieler[TALON];
  talon.hand.anz = 0;
  for (const TCard& c : schwimmenDeckCards()) talon.hand.k[++talon.hand.anz] = c;
  hand_todisplay(talon);
  shufflestack(talon);
  for (int32_t st : {MIDDLE, USED, ASIDE}) spieler[st].anz = shadowstack[st].anz = 0;
}

// The talon's top three cards, sorted, face up in the middle.
void talontomiddle() {
  TSpieler& talon = spieler[TALON];
  // With fewer than three cards nothing moves, and the caller goes on with the middle as it is.
  if (talon.anz < 3) return;
  stacksort(talon, talon.anz - 2, 3, false);
  cardmove(TALON, talon.anz, MIDDLE, spieler[MIDDLE].anz + 1, 3, amtTransfer);
}

// ---- The deal and the dealer's choice ----

void dealstep(cardtable::TTableRec& gs) {
  const int32_t n = seats();
  const bool reversed = gs.dealdirection == 2;
  if (gs.phasestate < n && gs.dealstyle == 1) {
    // All hands are requested in one step, so each place passes its own offset into the talon: 0,
    // 3, 6 and so on.
    for (int32_t i = 1; i <= n; ++i)
      gethand(reversed ? n + 1 - i : i, 3, 0, float(i - 1) * 0.25f, TALON, (i - 1) * 3);
    gs.phasestate = n;
    return;
  }
  if (gs.phasestate < n) {
    gs.akspieler = reversed ? schwimmenPrevSeat(gs.akspieler, n) : schwimmenNextSeat(gs.akspieler, n);
    ++gs.phasestate;
    gethand(gs.akspieler, 3, 0, 0, TALON, 0);
    return;
  }
  gs.akspieler = gs.startspieler;
  // dealerchoice uses phasestate afresh, so the count of seats must be cleared before the phase
  // changes.
  gs.phasestate = 0;
  gs.phase = PHCHOICE;
  cg->ask(spDealerChoice);
}

// Taking new cards needs two steps: the old hand goes to the middle, then three cards come from
// the talon. An answer other than saNewCards counts as keeping the hand, and the middle is filled
// from the talon instead. Either way the seat after the dealer has the first turn.
void dealerchoice(cardtable::TTableRec& gs) {
  const int32_t dealer = gs.akspieler;
  if (gs.phasestate == 0 && gs.res_kind == akChoice && gs.res_ii == saNewCards) {
    cardmove(dealer, 1, MIDDLE, 1, 3, amtTransfer); // his three cards open in the middle
    gs.phasestate = 1;
    return;
  }
  if (gs.phasestate == 1) gethand(dealer, 3, 0, 0, TALON, 0);
  else talontomiddle();
  tonext(gs);
  gs.phasestate = scTurn;
  gs.phase = PHPLAY;
}

// ---- The turn ----

int32_t knackseat() {
  int32_t seat = 0;
  for (int32_t p = 1; p <= seats(); ++p)
    if (schwimmenHandValue(p) == SWTHIRTYONE) seat = p;
  return seat;
}

// The order of the checks matters: a 31 ends the deal even before the turns after a knock are used
// up, and the prompt comes only when neither an ending nor new middle cards are due. As this runs
// ahead of each turn, a 31 held straight from the deal is found too.
void beginturn(cardtable::TTableRec& gs, TSchwimmenState& s) {
  if (const int32_t knack = knackseat(); knack != 0) {
    gs.akspieler = knack;
    gs.phasestate = SWKNACK;
    return;
  }
  // nachklopf counts the turns begun since the knock. With four seats the hands are shown once it
  // has reached 3, after each of the other seats had one turn.
  if (s.geklopft && s.nachklopf >= seats() - 1) {
    gs.phasestate = SWSHOW;
    return;
  }
  if (s.schiebanz >= seats()) {
    // Everybody passed: the middle goes to the used cards and three new cards come.
    cardmove(MIDDLE, spieler[MIDDLE].anz, USED, spieler[USED].anz + spieler[MIDDLE].anz, spieler[MIDDLE].anz, amtTransfer);
    s.schiebanz = 0;
    ++s.stillrounds;
    gs.phasestate = scNewMiddle;
    return;
  }
  if (s.turns < INT16_MAX) ++s.turns;
  if (s.geklopft) {
    ++s.nachklopf;
    // Passes after a knock must not add up, or a full round of them would bring new middle cards
    // during the last turns.
    s.schiebanz = 0;
  }
  // Stored before asking because the computer player loads the state anew when it answers.
  schwimmenSaveState(s);
  cg->ask(s.swapall ? spTurnAll : spTurn);
  if (s.geklopft) host().enablepromptoption(saKnock, false);
  // Drops the old answer, so turnaction keeps waiting until a new one arrives.
  gs.res_kind = controller::akNone;
  gs.phasestate = scAction;
}

// First half of a swap: the card goes to the middle, which holds one card more until pick takes
// one out. A swap also ends the run of passes and the count of rounds without a swap.
void swapone(cardtable::TTableRec& gs, TSchwimmenState& s) {
  const int32_t slot = gs.res_ii;
  if (slot < 1 || slot > spieler[gs.akspieler].anz) {
    gs.phasestate = scTurn; // no card of the hand: the turn is asked again
    return;
  }
  s.schiebanz = 0;
  s.stillrounds = 0;
  cardmove(gs.akspieler, slot, MIDDLE, 0, 1, amtMiddle);
  s.abgelegt = cg->gs.schwimmen.insertpos(); // where the table laid the card
  gs.phasestate = scPickAsk;
}

// A hand card starts a single swap; the other moves come as choices. For an answer of another kind
// phasestate stays as it is, so the same step runs again.
void turnaction(cardtable::TTableRec& gs, TSchwimmenState& s) {
  const int32_t seat = gs.akspieler;
  if (gs.res_kind == akHandCard) return swapone(gs, s);
  if (gs.res_kind != akChoice) return;
  switch (gs.res_ii) {
  case saPass:
    ++s.schiebanz;
    say(seat, host().fragment("f_schwimmen_schiebt"), SPEAKPASS);
    s.abgelegt = 0;
    tonext(gs);
    gs.phasestate = scTurn;
    break;
  case saKnock:
    if (s.geklopft) { // knocked once only: asked again
      gs.phasestate = scTurn;
      break;
    }
    s.geklopft = 1;
    say(seat, host().fragment("f_schwimmen_klopft"), SPEAKKNOCK);
    s.abgelegt = 0;
    schwimmenComment(2, seat, 0);
    tonext(gs);
    s.schiebanz = 0;
    gs.phasestate = scTurn;
    break;
  case saSwapAll:
    if (!s.swapall) {
      gs.phasestate = scTurn;
      break;
    }
    say(seat, host().fragment("f_schwimmen_alle"), SPEAKBUBBLE);
    // The middle waits in ASIDE so that the hand can take its place. scAllOut and scAllBack finish
    // the exchange in separate steps, as the stacks must be closed up in between.
    for (int32_t i = spieler[MIDDLE].anz; i >= 1; --i) movecard(MIDDLE, i, ASIDE, i, true, fmNormal, mkTransfer, 0, 0, 0);
    s.schiebanz = 0;
    s.stillrounds = 0;
    gs.phasestate = scAllOut;
    break;
  default: break; // not an answer of this prompt: keep waiting
  }
}

void pickask(cardtable::TTableRec& gs, const TSchwimmenState& s) {
  // The computer player finds its chosen card through the stored state, so this must precede the
  // prompt.
  schwimmenSaveState(s);
  cg->ask(spTakeMiddle);
  gs.res_kind = controller::akNone;
  gs.phasestate = scPick;
}

void pick(cardtable::TTableRec& gs, TSchwimmenState& s) {
  const int32_t p = gs.res_ii;
  if (gs.res_kind != akTableCard || p < 1 || p > spieler[MIDDLE].anz) {
    gs.phasestate = scPickAsk; // not a middle card: asked again
    return;
  }
  // Keeps abgelegt on the laid card after the places above the taken one move down: laid at 3 and
  // place 1 taken gives 2. Taking back the laid card itself leaves 0, meaning none.
  if (p < s.abgelegt) --s.abgelegt;
  else if (p == s.abgelegt) s.abgelegt = 0;
  cardmove(MIDDLE, p, gs.akspieler, 0, 1, amtTransfer);
  tonext(gs);
  gs.phasestate = scTurn;
}

void showhands(cardtable::TTableRec& gs) {
  // Must be set before the hands are opened, because schwimmenIsOpenHand decides by this value.
  gs.phasestate = SWRESULT; // the hands lie open from here
  rummyOpenHands(seats());
  for (int32_t p = 1; p <= seats(); ++p)
    say(p, schwimmenValueText(schwimmenHandValue(p)) + host().fragment("f_dialog_punkte"), SPEAKBUBBLE);
}

void playstep(cardtable::TTableRec& gs, TSchwimmenState& s) {
  switch (gs.phasestate) {
  case scTurn: beginturn(gs, s); break;
  case scAction: turnaction(gs, s); break;
  case scPickAsk: pickask(gs, s); break;
  case scPick: pick(gs, s); break;
  case scAllOut:
    cardmove(gs.akspieler, 1, MIDDLE, 1, spieler[gs.akspieler].anz, amtTransfer);
    gs.phasestate = scAllBack;
    break;
  case scAllBack:
    cardmove(ASIDE, spieler[ASIDE].anz, gs.akspieler, spieler[ASIDE].anz, spieler[ASIDE].anz, amtTransfer);
    tonext(gs);
    gs.phasestate = scTurn;
    break;
  case scNewMiddle:
    talontomiddle();
    gs.phasestate = scRestOut;
    break;
  case scRestOut:
    // The rest of the talon joins the used cards, and the next step brings the whole stack back.
    // After that the talon again holds the cards that are neither in a hand nor in the middle.
    if (const int32_t n = spieler[TALON].anz; n > 0) cardmove(TALON, n, USED, spieler[USED].anz + n, n, amtTransfer);
    gs.phasestate = scRestBack;
    break;
  case scRestBack:
    if (const int32_t n = spieler[USED].anz; n > 0) cardmove(USED, n, TALON, n, n, amtTransfer);
    gs.phasestate = scTurn;
    break;
  case SWKNACK:
    say(gs.akspieler, host().fragment("f_schwimmen_knack"), SPEAKFILE);
    gs.phasestate = SWSHOW;
    break;
  case SWSHOW: showhands(gs); break;
  case SWRESULT:
    // schwimmenDealEnd loads the state itself, so the current one has to be stored first.
    schwimmenSaveState(s);
    cg->setgamemode(2);
    schwimmenDealEnd();
    // Without this reload the save at the end of schwimmenStep would write the finished deal's
    // counters over the new deal's.
    s = schwimmenState(); // a next deal may have started in there
    break;
  default: gs.phasestate = scTurn; break;
  }
}

} // namespace

TSchwimmenState schwimmenState() { return schwimmenLoadState(cg->gs.schwimmen); }
void schwimmenSaveState(const TSchwimmenState& s) { schwimmenStoreState(cg->gs.schwimmen, s); }

bool schwimmenPasch() { return cg && schwimmenState().pasch != 0; }

int32_t schwimmenHandValue(int32_t stack) {
  TSpieler& h = spieler[stack];
  // The moves work on the displayed stack, so the hand is refreshed from it before it is counted.
  hand_fromdisplay(h);
  return schwimmenHandValueOf(h.hand, schwimmenPasch());
}

// Values are in tenths: for kind 1, 285 falls into the band from 280. For kind 2 a hand above 210,
// that is 21 points, stays silent, and at most one seat speaks. The value argument matters only
// for kind 1.
void schwimmenComment(int32_t kind, int32_t seat, int32_t value) {
  if (!::soundcontainer) return;
  if (kind == 1) {
    const int32_t speaker = cg->gs.akspieler;
    if (value >= 300) ::soundcontainer->comment(speaker, 0, 3, 3, 90);
    else if (value >= 280) ::soundcontainer->comment(speaker, 0, 2, 3, 80);
    else if (value >= 250) ::soundcontainer->comment(speaker, 0, 1, 3, 50);
    else ::soundcontainer->comment(speaker, 0, 1, 3, 60);
    return;
  }
  // After a knock: the first seat other than the knocker and the seat after him with a poor hand.
  const int32_t n = seats();
  const int32_t after = schwimmenNextSeat(seat, n);
  for (int32_t p = 1; p <= n; ++p) {
    if (p == seat || p == after) continue;
    const int32_t v = schwimmenHandValue(p);
    if (v > 210) continue;
    if (v <= 120) ::soundcontainer->comment(p, 0, -3, -1, 90);
    else if (v <= 200) ::soundcontainer->comment(p, 0, -2, -1, 80);
    else ::soundcontainer->comment(p, 0, -1, -1, 60);
    return;
  }
}

// Prepares a deal up to the point where schwimmenStep can begin with it. For a new match the
// options must be read first, since they set the player count used to choose the dealer; a further
// deal keeps its options and moves the dealer on by one seat.
void schwimmenStart(bool newmatch) {
  TSchwimmenState s = schwimmenState();
  if (newmatch) {
    const TSchwimmenState fresh;
    const auto ki = s.ki; // the seats' histories carry over within the program's run
    s = fresh;
    s.ki = ki;
    schwimmenReadOptions(s);
  }
  cg->initgame();
  controller::host().setksize();
  schwimmenSetSortKeys();
  builddeck();
  s.nachklopf = s.schiebanz = 0;
  s.geklopft = 0;
  s.abgelegt = 0;
  s.stillrounds = s.turns = 0;
  const int32_t n = cg->playercount;
  if (newmatch) {
    // A setting up to 1 draws the dealer by chance, starting from seat 2. A higher one names the
    // seat one below it, capped at the player count: 4 gives seat 3.
    cg->gs.startspieler = s.firstdealer <= 1 ? 2 + rndint(std::max(1, n - 1)) : std::min(s.firstdealer - 1, n);
  } else {
    cg->gs.startspieler = schwimmenNextSeat(cg->gs.startspieler, n);
  }
  cg->gs.akspieler = cg->gs.startspieler;
  schwimmenSaveState(s);
}

void schwimmenPanel(const TSchwimmenState& s) {
  controller::TInfoMarks m;
  // A knock replaces the pass marks, and passes beyond the number of slots are not shown.
  if (s.geklopft) m.slots[1] = controller::pmKnock;
  else
    for (int32_t i = 1; i <= std::min(s.schiebanz, controller::MARKSLOTS); ++i) m.slots[size_t(i)] = controller::pmPass;
  host().showinfomarks(m);
}

void schwimmenRestore() {
  controller::restoretable(*cg);
  // The table's own seat count and the sort keys are globals, so they are set again after the
  // table is restored.
  anzspieler = cg->playercount;
  schwimmenSetSortKeys();
  schwimmenPanel(schwimmenState());
}

void schwimmenStep(cardtable::TTableRec& gs) {
  TSchwimmenState s = schwimmenState();
  // Must run before the phase is handled, because the cards moved in the last step have left gaps
  // that would spoil counts and places.
  closeup();
  switch (gs.phase) {
  case PHSTART:
    gs.phase = PHDEAL;
    gs.phasestate = 0;
    break;
  case PHDEAL: dealstep(gs); break;
  case PHCHOICE: dealerchoice(gs); break;
  case PHPLAY: playstep(gs, s); break;
  default: break;
  }
  schwimmenSaveState(s);
  if (framework::gamemode != 0) schwimmenPanel(schwimmenState());
}

} // namespace games
