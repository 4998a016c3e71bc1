/*
 * Runs a Hearts deal as a state machine: each heartsStep call loads the state from the region,
 * performs one step chosen by phase and subphase, and stores the state again. A start step leads
 * to the deal and the deal to the play phase, where the passing round comes first and the tricks
 * follow until the hands are empty and the result is shown and booked. The local record s and the
 * region are two copies: some helpers save to the region themselves, so their callers must reload
 * s or take over the returned value, or the closing store undoes the change.
 */
#include "games/tricks/heartsflow.h"

#include <algorithm>

#include "cardtable/amove.h"
#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "games/rummy/rommeflow.h"
#include "games/tricks/heartsend.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;
using controller::akNone;

namespace {

constexpr uint8_t PHSTART = 0, PHDEAL = 1, PHPLAY = 4;
// The play phase's sub-states.
enum : uint8_t { spPass = 0, spAsked = 3, spAsk = 4, spCollect = 5, spWinner = 6, spLast = 7, spNext = 8 };
constexpr int32_t PASSCARDS = HTPASSCOUNT;
constexpr int32_t QUEENSOUND = 32, FIRSTHEARTSOUND = 2;
constexpr float DEALDELAY = 0.25f, PASSDELAY = 0.3f, TRICKDELAY = 0.1f;
constexpr int32_t TRICKBASE = -97; // the trick's cards lie just above the table

// Adding HTSEATS lifts negative remainders: seat 0 gives (-1 + 4) % 4 + 1 = 4, and seat 5 gives 1.
int32_t wrap(int32_t seat) { return ((seat - 1) % HTSEATS + HTSEATS) % HTSEATS + 1; }

void announcemove(TTableRec& gs, int32_t stack, int32_t index) {
  gs.lastmovestack = int16_t(stack);
  gs.lastmoveindex = int16_t(index);
  gs.pendingmove = 3;
}

void nextseat(TTableRec& gs) { gs.akspieler = heartsSeatOn(1); }
void prevseat(TTableRec& gs) { gs.akspieler = heartsSeatBack(1); }

void ask(THeartsState& s, int32_t code) {
  heartsSaveState(s); // the prompt's builder and the computer read the state
  cg->ask(code);
  s = heartsState();
}

// ---- The deal ----

void dealatonce(TTableRec& gs) {
  const bool reversed = gs.dealdirection == 2;
  for (int32_t i = 1; i <= HTSEATS; ++i)
    gethand(reversed ? HTSEATS - i + 1 : i, HTHANDSIZE, (i - 1) * HTHANDSIZE, float(i - 1) * DEALDELAY, HTSTOCK, 0);
  announcemove(gs, HTSTOCK, spieler[HTSTOCK].anz - HTSEATS * HTHANDSIZE + 1);
  gs.phasestate = HTSEATS;
}

void dealone(TTableRec& gs) {
  if (gs.dealdirection == 2) prevseat(gs);
  else nextseat(gs);
  ++gs.phasestate;
  // Read before the cards are taken, so the index below names the lowest of them as the stock
  // stood: with 52 cards that is 40.
  const int32_t before = spieler[HTSTOCK].anz;
  gethand(gs.akspieler, HTHANDSIZE, 0, 0, HTSTOCK, 0);
  announcemove(gs, HTSTOCK, before - HTHANDSIZE + 1);
}

void dealstep(TTableRec& gs, THeartsState& s) {
  if (gs.phasestate >= HTSEATS) {
    gs.phasestate = 0;
    gs.subphase = spPass;
    s.trick.anz = s.played.anz = 0;
    s.place = 1;
    if (const int32_t offset = heartsPassOffset(gs.sheet.sheetrows); offset != 0) s.passoffset = offset;
    gs.phase = PHPLAY;
    gs.phasecalls = 0;
    return;
  }
  if (gs.dealstyle == 1) dealatonce(gs);
  else dealone(gs);
}

// ---- The passing round ----

int32_t holderoftwo() {
  for (int32_t p = 1; p <= HTSEATS; ++p) {
    const THand h = heartsStackCards(p);
    for (int32_t i = 1; i <= h.anz; ++i)
      if (heartsIsTwoOfClubs(h.k[i])) return p;
  }
  return 1;
}

void handon(TTableRec& gs, const THeartsState& s) {
  for (int32_t i = 1; i <= HTSEATS; ++i) {
    const int32_t pile = htPile(i);
    if (spieler[pile].anz == 0) continue;
    // Each pile holds just the cards its seat gave away in passanswer. They go to the target seat
    // together, with a start 0.3 later for each further seat.
    gethand(heartsPassTarget(i, s.passoffset), spieler[pile].anz, 0, PASSDELAY * float(i), pile, 0);
    announcemove(gs, pile, 1);
  }
}

void passround(TTableRec& gs, THeartsState& s) {
  // phasestate counts the seats asked: at 0 to 3 a seat is asked, at 4 the piles are handed on, at
  // 5 the play begins. The increment after the branches turns the 0 set here into 1, the value
  // that next and collect also set before a card is asked for.
  if (gs.phasestate > HTSEATS || heartsNoPass()) {
    gs.akspieler = holderoftwo();
    gs.phasestate = 0;
    gs.subphase = spAsk;
  } else if (gs.phasestate < HTSEATS) {
    // The returned list must go into s, since ask stores s over the one heartsLegalCards has just
    // saved.
    s.legal = heartsLegalCards(gs.akspieler);
    ++gs.phasestate;
    ask(s, HTPASSPROMPT);
    heartsPassSelection(); // the local player's button waits for three cards
    s = heartsState();
    return;
  } else {
    handon(gs, s);
  }
  ++gs.phasestate;
}

// Three different cards of the seat's hand, each named by its place there.
bool soundpass(const THand& sel, const THand& hand) {
  if (sel.anz != PASSCARDS) return false;
  for (int32_t i = 1; i <= sel.anz; ++i) {
    const int32_t pos = sel.k[i].pos;
    if (pos < 1 || pos > hand.anz || hand.k[pos].t != sel.k[i].t || hand.k[pos].f != sel.k[i].f) return false;
    for (int32_t j = 1; j < i; ++j)
      if (sel.k[j].pos == pos) return false;
  }
  return true;
}

void passanswer(TTableRec& gs, THeartsState& s) {
  const int32_t seat = gs.akspieler;
  const bool answered = gs.res_kind == akChoice && gs.res_ii >= 114 && gs.res_ii <= HTPASSANSWER;
  if (!answered || !soundpass(gs.bl.selhand, heartsStackCards(seat))) {
    --gs.phasestate; // asked again
    gs.subphase = spPass;
    return;
  }
  // The cards wait in the seat's own trick pile until all four have chosen, so nobody chooses with
  // received cards in hand.
  amove(seat, 0, htPile(seat), 0, 0, amtMeld);
  s.passrecord.anz = 0;
  gs.bl.selhand.anz = 0;
  nextseat(gs);
  gs.subphase = spPass;
}

// ---- The tricks ----

void playcard(TTableRec& gs, THeartsState& s) {
  const int32_t seat = gs.akspieler;
  const THand h = heartsStackCards(seat);
  const int32_t pos = gs.res_ii;
  if (gs.res_kind != akHandCard || pos < 1 || pos > h.anz || !heartsIsLegal(h.k[pos])) {
    gs.subphase = spAsk; // not a card this trick takes: asked again
    return;
  }
  TCard card = h.k[pos];
  gs.res_ii = int16_t(playtotrick(seat, pos, HTTRICK, 0));
  announcemove(gs, seat, gs.res_ii);
  gs.res_kind = akNone;
  // From here pos holds the seat that played the card, no longer its place in the hand; winner and
  // laytrick read it as the seat.
  card.pos = int16_t(seat);
  s.trick.k[++s.trick.anz] = card;
  s.played.k[++s.played.anz] = card;
  if (::soundcontainer && heartsIsQueenOfSpades(card)) ::soundcontainer->effect(QUEENSOUND, 0, 0);
  // Tested before broken is set below, so the sound comes just with the deal's first heart.
  if (::soundcontainer && card.f == HTHEARTS && !s.broken) ::soundcontainer->effect(FIRSTHEARTSOUND, 0, 0);
  if (card.f == HTHEARTS) s.broken = 1;
  if (seat == 1) hand_fromdisplay(spieler[1]);
  gs.subphase = spNext;
}

void answer(TTableRec& gs, THeartsState& s) {
  if (heartsIsPassPrompt(gs.bl.promptcode)) passanswer(gs, s);
  else playcard(gs, s);
}

void askcard(TTableRec& gs, THeartsState& s) {
  s.legal = heartsLegalCards(gs.akspieler); // puts the hand into hand order first
  s.handcopy = heartsStackCards(gs.akspieler);
  ask(s, HTPLAYPROMPT);
}

void collect(TTableRec& gs, THeartsState& s) {
  const int32_t pile = htPile(s.lastwinner);
  const int32_t n = spieler[HTTRICK].anz, top = spieler[pile].anz;
  // The top card goes first: with 4 cards onto a pile of 8, place 4 flies to 9 and place 1 to 12.
  for (int32_t k = 0; k < n; ++k)
    movecard(HTTRICK, n - k, pile, top + k + 1, true, fmNormal, mkOntoPile, TRICKDELAY * float(k), 0, 0);
  ++s.tricks;
  s.trick.anz = 0;
  announcemove(gs, HTTRICK, 1);
  // Seat 1 stands for all four, as the trick is complete here and the hands shrink evenly.
  if (spieler[1].anz > 0) {
    s.place = 1;
    gs.phasestate = 1;
    gs.subphase = spAsk;
  } else {
    gs.subphase = spLast;
  }
}

void next(TTableRec& gs, THeartsState& s) {
  // Tested first, because place still stands at four after the last trick and would lead into the
  // next branch.
  if (gs.phasestate == HTDEALEND) {
    heartsEndDisplay(s);
    gs.subphase = spWinner;
  } else if (s.place >= HTSEATS) {
    if (::soundcontainer) ::soundcontainer->speak("", gs.akspieler, 0, false);
    gs.subphase = spWinner;
  } else {
    ++s.place;
    gs.phasestate = 1;
    nextseat(gs);
    gs.subphase = spAsk;
  }
}

void winner(TTableRec& gs, THeartsState& s) {
  if (gs.phasestate == HTDEALEND) {
    // heartsGameEnd reads dealpoints from the region, so they must be stored before it runs.
    heartsSaveState(s);
    if (!controller::host().isnetgame()) cg->setgamemode(2);
    heartsGameEnd();
    s = heartsState(); // the next deal may have started in there
    return;
  }
  const int32_t place = heartsTrickWinnerPlace(s.trick);
  s.lastwinner = place > 0 ? s.trick.k[place].pos : gs.akspieler;
  gs.akspieler = s.lastwinner;
  gs.subphase = spCollect;
}

void playphase(TTableRec& gs, THeartsState& s) {
  for (int32_t p = 1; p <= HTSEATS; ++p) hand_fromdisplay(spieler[p]);
  // A card runs through spAsk, spAsked and spNext; after the fourth, spWinner and spCollect follow
  // and lead back to spAsk. Once the hands are empty, spCollect goes to spLast, then spNext and
  // spWinner come again with phasestate at HTDEALEND, now for the display and the booking.
  switch (gs.subphase) {
  case spPass: passround(gs, s); break;
  case spAsked: answer(gs, s); break;
  case spAsk: askcard(gs, s); break;
  case spNext: next(gs, s); break;
  case spWinner: winner(gs, s); break;
  case spCollect: collect(gs, s); break;
  case spLast:
    gs.phasestate = HTDEALEND;
    gs.subphase = spNext;
    break;
  default: gs.subphase = spAsk; break;
  }
}

void sortkeys() { heartsFillSortKeys(prltab, prltab0); }

// The trick's cards at their seats' landing spots again; the layout draws nothing from the game's
// random numbers.
void laytrick(const THeartsState& s) {
  const TRndState keep = rndget();
  TSpieler& t = spieler[HTTRICK];
  for (int32_t i = 1; i <= t.anz && i <= s.trick.anz; ++i) {
    const int32_t seat = s.trick.k[i].pos;
    tricklanding(seat, seat, t.k[i].place);
    // Later cards lie higher: z runs from -96 for the first card to -93 for the fourth.
    t.k[i].place.at.z = float(TRICKBASE + i);
  }
  rndset(keep);
}

} // namespace

THeartsState heartsState() { return heartsLoadState(cg->gs.hearts); }
void heartsSaveState(const THeartsState& s) { heartsStoreState(cg->gs.hearts, s); }

THand heartsStackCards(int32_t stack) {
  TSpieler& h = spieler[stack];
  hand_fromdisplay(h);
  return h.hand;
}

// Puts the seat's hand in order, writes that order back to the display and stores the legal list
// in the region. Seat 0 means the mover; the result must lie within 1 to 4. Places in the hand may
// change here, so positions read earlier no longer hold.
THand heartsLegalCards(int32_t seat) {
  if (!cg) return {};
  if (seat == 0) seat = cg->gs.akspieler;
  TSpieler& st = spieler[platform::checkrange(seat, 1, HTSEATS, "heartsLegalCards seat")];
  hand_fromdisplay(st);
  heartsHandOrder(st.hand);
  hand_todisplay(st);
  THeartsState s = heartsState();
  const bool passing = cg->gs.phase == PHPLAY && cg->gs.subphase == spPass;
  s.legal = heartsLegal(st.hand, heartsLeadCard(), passing, s.broken != 0);
  heartsSaveState(s);
  return s.legal;
}

TCard heartsLeadCard() {
  if (!cg) return {};
  const THeartsState s = heartsState();
  return s.trick.anz > 0 ? s.trick.k[1] : TCard{};
}

bool heartsIsLegal(const TCard& card) {
  if (!cg) return false;
  // pos is left out of the comparison, so a card matches wherever it lies.
  const THand legal = heartsState().legal;
  for (int32_t i = 1; i <= legal.anz; ++i)
    if (legal.k[i].t == card.t && legal.k[i].f == card.f) return true;
  return false;
}

int32_t heartsSeatOn(int32_t n) {
  if (!cg) return 1;
  // seatorder 2 turns the direction: from seat 1, one seat on is then 4. A negative n goes back.
  return wrap(cg->gs.akspieler + (heartsState().seatorder == 2 ? -n : n));
}

int32_t heartsSeatBack(int32_t n) { return heartsSeatOn(-n); }

bool heartsPassLeft() { return cg && cg->gs.sheet.sheetrows % 4 == 0; }
bool heartsPassRight() { return cg && cg->gs.sheet.sheetrows % 4 == 1; }
bool heartsNoPass() { return cg && cg->gs.sheet.sheetrows % 4 == 3; }

bool heartsIsPassPrompt(int32_t code) { return code == 'r' || code == 's' || code == HTPASSPROMPT; }

void heartsPassSelection() {
  // Just the local player's own waiting pass prompt gets past these tests, so heartsRestore can
  // call this without knowing what the saved game was asking.
  if (!cg || cg->gs.akspieler != 1 || cg->seatkind(1) != skLocal || controller::stepsettings().autoplay ||
      cg->gs.inputstate != isAwaiting || !heartsIsPassPrompt(cg->gs.bl.promptcode))
    return;
  THeartsState s = heartsState();
  s.passrecord = rummyLiftedCards();
  heartsSaveState(s);
  const bool three = s.passrecord.anz == PASSCARDS;
  controller::host().enablepromptoption(HTPASSANSWER, three);
  // The line stands centred over the button ("!").
  const std::string text = three ? "" : "!" + controller::host().fragment("f_hearts_3waehlen").substr(0, 80);
  controller::host().promptinfo(text, !text.empty());
  cg->input(controller::akSelection, 0, 0, &s.passrecord);
}

void heartsStart(bool newmatch) {
  THeartsState s = heartsState();
  // A further deal keeps the match options found in the region; a new match starts from a fresh
  // record and reads the page into it.
  if (newmatch) {
    s = THeartsState{};
    s.seatorder = 1;
    heartsReadOptions(s);
  }
  sortkeys();
  cg->playercount = anzspieler = HTSEATS;
  cg->initgame();
  for (int32_t st = 1; st <= 13; ++st) spieler[st].anz = shadowstack[st].anz = 0;
  cg->build52deck();
  TTableRec& gs = cg->gs;
  gs.phasestate = 0;
  s.tricks = s.sonneseat = s.shooterseat = s.lastwinner = 0;
  s.broken = 0;
  s.place = 1;
  s.trick.anz = s.played.anz = s.passrecord.anz = s.legal.anz = s.handcopy.anz = 0;
  s.dealpoints = {};
  gs.akspieler = 1;
  heartsSaveState(s);
}

void heartsRestore() {
  // The table must be restored first, as the raised cards, the waiting prompt and the trick are
  // read from it below.
  controller::restoretable(*cg);
  anzspieler = cg->playercount = HTSEATS;
  sortkeys();
  heartsPassSelection();
  laytrick(heartsState());
  heartsInfoPanel();
}

void heartsStep(TTableRec& gs) {
  THeartsState s = heartsState();
  gs.countstepcall();
  switch (gs.phase) {
  case PHSTART:
    gs.phasestate = 0;
    gs.phasecalls = 0;
    gs.phase = PHDEAL;
    break;
  case PHDEAL: dealstep(gs, s); break;
  case PHPLAY: playphase(gs, s); break;
  default: break;
  }
  heartsSaveState(s);
  heartsInfoPanel();
}

void heartsInfoPanel() {
  if (cg) controller::host().showinfomarks(controller::TInfoMarks{});
}

} // namespace games
