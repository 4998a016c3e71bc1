/*
 * Runs an Old Maid game as a state machine that oldmaidStep advances a little per call: phase
 * picks deal or play, subphase the part of a turn, phasestate the stage of the pair handling. Each
 * call works on a local copy of the state and stores it at the end, so helpers that read
 * oldmaidState() see the stored values, not the copy. A seat lays its pairs by way of the middle,
 * draws from another hand and looks again, until oldmaidLoser names the seat to move and
 * oldmaidRoundEnd reports the result.
 */
#include "games/casino/oldmaidflow.h"

#include <algorithm>

#include "cardtable/amove.h"
#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/highscores.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "controller/scoresheet.h"
#include "framework/host.h"
#include "games/casino/gofishend.h"
#include "games/casino/gofishrules.h"
#include "games/casino/oldmaid.h"
#include "games/casino/oldmaidrules.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;

TOldMaidPage (*oldmaidpage)() = nullptr;

namespace {

constexpr uint8_t PHSTART = 0, PHDEAL = 1, PHPLAY = 4;
// The play phase's sub-states.
enum : uint8_t { osFirstPairs = 1, osTurn = 2, osAnswered = 3, osPairs = 4, osEnd = 6, osDrawn = 8 };
// The step counter's states of the pair handling.
enum : int32_t { ocLook = 0, ocSay = 1, ocToMiddle = 2, ocToPile = 3, ocAsked = 11 };
constexpr int32_t SPEAKFILE = 1, LOWER = 1, PILESTACKS = 20;
constexpr float OPENHANDSPEED = 200;

int32_t seats() { return std::clamp(cg->playercount, 1, OMMAXSEATS); }
// Kept in the game record, and raised only by a failed look, so a seat goes on laying pairs until
// it has none left.
int32_t& checks(TTableRec& gs) { return gs.stepvalues[1]; } // seats whose pairs were looked for

int32_t seatfrom(int32_t seat, int32_t a, bool forward) {
  return gofishSeatFrom(seat, a, forward, oldmaidState().seatorder, seats());
}

bool othersempty(int32_t seat) {
  for (int32_t p = 1; p <= seats(); ++p)
    if (p != seat && spieler[p].anz > 0) return false;
  return true;
}

void say(int32_t seat, const std::string& text, int32_t code) {
  if (::soundcontainer) ::soundcontainer->speak(text, seat, code, false);
}

// Seat 1's pair cards go down.
void unliftpair(int32_t seat, const THand& pair) {
  if (seat != 1) return;
  for (int32_t i = 1; i <= pair.anz; ++i) {
    const int32_t at = pair.k[i].pos;
    if (at >= 1 && at <= spieler[1].anz) liftcard(spieler[1].k[at].flight, LOWER, 1, at);
  }
}

// ---- The deal ----

void dealstep(TTableRec& gs, TOldMaidState& s) {
  const int32_t n = seats();
  const bool reversed = gs.dealdirection == 2;
  if (gs.phasestate >= n) {
    gs.phase = PHPLAY;
    gs.phasestate = 0;
    s.pair.anz = 0;
    gs.subphase = osFirstPairs;
    checks(gs) = 0;
    return;
  }
  if (gs.dealstyle == 1) {
    int32_t dealt = 0;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t d = reversed ? n - i : i + 1;
      const int32_t share = oldmaidShare(s.decksize, n, d);
      gethand(d, share, dealt, float(i) * 0.25f, OMSTOCK, 0);
      dealt += share;
    }
    gs.phasestate = n;
    return;
  }
  // The seat moves on before it is dealt to: from start seat 2 of 4 the cards go to 3, 4, 1, 2, so
  // after n steps the start seat is current again and opens the play.
  gs.akspieler = gofishSeatFrom(gs.akspieler, 1, !reversed, s.seatorder, n);
  ++gs.phasestate;
  gethand(gs.akspieler, oldmaidShare(s.decksize, n, gs.akspieler), 0, 0, OMSTOCK, 0);
}

// ---- Pairs ----

void layopen(int32_t seat) {
  if (seat == 1) return;
  TPlacement open;
  openhandpos(spieler[seat].base, seat, open);
  slidestack(open, seat, int32_t(OPENHANDSPEED));
}

// No pair (left): the turn passes to the next seat holding cards, unless it keeps the turn.
void nopair(TTableRec& gs, TOldMaidState& s) {
  ++checks(gs);
  if (!s.keepturn)
    for (int32_t k = 0; k < seats(); ++k) {
      gs.akspieler = seatfrom(gs.akspieler, 1, true);
      if (spieler[gs.akspieler].anz > 0) break;
    }
  s.keepturn = 0;
  // Checked after the turn has moved on, because layopen and the message of oldmaidRoundEnd both
  // go by the current seat.
  if (oldmaidLoser() == gs.akspieler) {
    gs.phasestate = OMOVER;
    gs.subphase = osEnd;
    layopen(gs.akspieler);
    return;
  }
  // phasestate is still ocLook here, so in the first round osPairs goes straight to the next look.
  gs.subphase = s.initial ? osPairs : osTurn;
}

// The first round needs seats() failed looks before the drawing begins. After a draw checks starts
// at seats() - 1, and the first failed look already leaves for osTurn through nopair.
void lookforpair(TTableRec& gs, TOldMaidState& s) {
  if (checks(gs) >= seats()) {
    s.initial = 0;
    gs.subphase = osTurn;
    return;
  }
  s.pair.anz = 0;
  TSpieler& h = spieler[gs.akspieler];
  hand_fromdisplay(h);
  s.pairrank = oldmaidFindPair(h.hand, s.colours != 0, s.pair);
  if (s.pairrank == 0) {
    nopair(gs, s);
    return;
  }
  unliftpair(gs.akspieler, s.pair);
  // pairstep has no case for ocAsked, so nothing moves until answered() turns the choice into
  // ocSay.
  gs.phasestate = ocAsked;
  oldmaidSaveState(s); // the prompt names the pair's rank
  cg->ask(opPair);
}

void topile(TTableRec& gs, TOldMaidState& s) {
  const int32_t seat = gs.akspieler, pile = oldmaidPile(seat);
  for (int32_t i = 0; i < 2 && spieler[OMMIDDLE].anz >= 2 - i; ++i)
    movecardsetlast(OMMIDDLE, 2 - i, pile, spieler[pile].anz + 1 + i, true, fmNormal, mkOntoPile, 0.3f * float(i), 0);
  // A pair laid after a draw earns another draw if cards remain; nopair uses this up once the seat
  // has no further pair.
  if (!s.initial && spieler[seat].anz > 0) s.keepturn = 1;
  gs.phasestate = ocLook;
}

void pairstep(TTableRec& gs, TOldMaidState& s) {
  switch (gs.phasestate) {
  case ocSay:
    say(gs.akspieler, s.pairrank >= 1 && s.pairrank <= 14 ? ranknames[4][s.pairrank] : "", SPEAKFILE);
    gs.phasestate = ocToMiddle;
    break;
  case ocToMiddle:
    gs.bl.selhand = s.pair;
    amove(gs.akspieler, 0, OMMIDDLE, 0, s.pair.anz, amtMeld);
    gs.phasestate = ocToPile;
    break;
  case ocToPile: topile(gs, s); break;
  case ocLook: lookforpair(gs, s); break;
  default: break;
  }
}

// ---- The draw ----

int32_t drawfrom(int32_t seat) {
  for (int32_t a = 1; a < seats(); ++a) {
    // With four seats in seat order 1, seat 3 tries 2, 1, then 4, and never its own hand.
    const int32_t from = seatfrom(seat, a, false);
    if (spieler[from].anz > 0) return from;
  }
  return 0;
}

void turnstart(TTableRec& gs) {
  // Nothing is left to draw, so the seat gets a last look; without a pair nopair comes round to
  // the same seat and asks whether it is the loser.
  if (othersempty(gs.akspieler)) {
    gs.subphase = osPairs;
    gs.phasestate = ocLook;
    checks(gs) = seats() - 1;
    return;
  }
  cg->ask(opDraw);
}

void answered(TTableRec& gs, const TOldMaidState& s) {
  if (gs.res_kind == akChoice) {
    gs.phasestate = ocSay;
    gs.subphase = osPairs;
    return;
  }
  if (gs.res_kind != akHandCard) return;
  const int32_t seat = gs.akspieler;
  const int32_t from = s.anyseat ? gs.res_i : drawfrom(seat);
  // A pick out of no hand, out of the own hand or past its end is asked again.
  if (from < 1 || from > seats() || from == seat || gs.res_ii < 1 || gs.res_ii > spieler[from].anz) {
    cg->ask(opDraw);
    return;
  }
  gethand(seat, 1, 0, 0, from, gs.res_ii);
  gs.phasestate = ocToMiddle;
  gs.subphase = osDrawn;
}

void playphase(TTableRec& gs, TOldMaidState& s) {
  for (int32_t st = 1; st <= seats(); ++st) hand_fromdisplay(spieler[st]);
  hand_fromdisplay(spieler[OMSTOCK]);
  hand_fromdisplay(spieler[OMMIDDLE]);
  switch (gs.subphase) {
  case osFirstPairs:
  case osPairs: pairstep(gs, s); break;
  case osTurn: turnstart(gs); break;
  case osAnswered: answered(gs, s); break;
  case osDrawn:
    gs.subphase = osPairs;
    gs.phasestate = ocLook;
    checks(gs) = seats() - 1;
    break;
  case osEnd:
    // s is stored before the round end and read again after it; otherwise the closing save of
    // oldmaidStep would write the old values over any change made there.
    oldmaidSaveState(s);
    oldmaidRoundEnd();
    s = oldmaidState();
    break;
  default: break;
  }
}

} // namespace

// Needs a running game: cg is not tested here, so oldmaidListOver and others test it first. The
// result is a copy; changes count only after oldmaidSaveState.
TOldMaidState oldmaidState() { return oldmaidLoadState(cg->gs.oldmaid); }
void oldmaidSaveState(const TOldMaidState& s) { oldmaidStoreState(cg->gs.oldmaid, s); }

void oldmaidReadOptions(TOldMaidState& s) {
  TOldMaidPage page;
  if (oldmaidpage) page = oldmaidpage();
  else if (cg) page.playersentry = std::max(1, cg->playercount - 1);
  int32_t players = 0;
  oldmaidReadPage(page, s, players);
  // The two counts must stay equal: the rules go by playercount, the table layout by anzspieler.
  cg->playercount = anzspieler = players;
}

int32_t oldmaidNextSeat(int32_t a) { return seatfrom(cg->gs.akspieler, a, true); }
int32_t oldmaidPrevSeat(int32_t a) { return seatfrom(cg->gs.akspieler, a, false); }
int32_t oldmaidDrawFrom() { return cg ? drawfrom(cg->gs.akspieler) : 0; }
int32_t oldmaidPoints(int32_t seat) { return seat >= 1 && seat <= OMMAXSEATS ? -spieler[seat].anz : 0; }

int32_t oldmaidLoser() {
  TOldMaidCounts c{};
  for (int32_t p = 1; p <= seats(); ++p) c[size_t(p)] = spieler[p].anz;
  return oldmaidLoserOf(c, seats());
}

// A new match resets the state and reads the options; a further game keeps them and moves the
// start seat on by one. The work is done on s, which is stored last, so the seat order is taken
// from s and not through seatfrom.
void oldmaidStart(bool newmatch) {
  TOldMaidState s = oldmaidState();
  if (newmatch) {
    s = TOldMaidState{};
    oldmaidReadOptions(s);
    s.seatorder = 1;
    oldmaidFillSortKeys(prltab);
  }
  cg->initgame();
  controller::host().setksize();
  for (int32_t st = 1; st <= PILESTACKS; ++st) {
    spieler[st].anz = shadowstack[st].anz = 0;
    hand_fromdisplay(spieler[st]);
  }
  TTableRec& gs = cg->gs;
  checks(gs) = 0;
  s.pairrank = 0;
  s.pair.anz = 0;
  s.keepturn = 0;
  cg->build52deck();
  gs.phasestate = 0;
  s.initial = 1;
  TSpieler& stock = spieler[OMSTOCK];
  hand_fromdisplay(stock);
  // The deck is changed in the hand list, so the list is taken from the display first and written
  // back before the shuffle. decksize has to match it, since the deal works out the shares from
  // it.
  stock.hand = oldmaidDeck(stock.hand, s.oldmaid == omJoker);
  s.decksize = s.oldmaid == omJoker ? OMJOKERDECK : OMQUEENDECK;
  hand_todisplay(stock);
  shufflestack(stock);
  gs.bl.tableinput = 0;
  const int32_t n = seats();
  gs.startspieler = newmatch ? 1 + rndint(n) : gofishSeatFrom(gs.startspieler, 1, true, s.seatorder, n);
  gs.akspieler = gs.startspieler;
  oldmaidSaveState(s);
}

void oldmaidRestore() {
  controller::restoretable(*cg);
  anzspieler = cg->playercount;
  // oldmaidStart fills the keys only for a new match, which a loaded game does not pass through.
  oldmaidFillSortKeys(prltab);
}

void oldmaidStep(TTableRec& gs) {
  TOldMaidState s = oldmaidState();
  switch (gs.phase) {
  case PHSTART:
    gs.phase = PHDEAL;
    gs.phasestate = 0;
    break;
  case PHDEAL: dealstep(gs, s); break;
  case PHPLAY: playphase(gs, s); break;
  default: break;
  }
  oldmaidSaveState(s);
}

// ---- The end of a game ----

namespace {

// The seats' penalty points: their totals negated.
TFishPoints penalties() {
  TFishPoints t{};
  for (int32_t p = 1; p <= seats(); ++p) t[size_t(p)] = -cg->gs.sheet.totals[p];
  return t;
}

int32_t mostpenalty() {
  const TFishPoints t = penalties();
  return std::max(0, *std::max_element(t.begin() + 1, t.begin() + 1 + seats()));
}

} // namespace

void oldmaidRoundEnd() {
  controller::TGameResult result = gofishResultOf(seats(), oldmaidPoints);
  int32_t lowest = 10000;
  // Points are 0 or negative, so the lowest marks the seat left with cards: 0, 0, -1 puts seat 3
  // into winner, the seat the row text is about. On a tie the first seat stays.
  for (int32_t p = 1; p <= seats(); ++p)
    if (result.points[size_t(p)] < lowest) lowest = result.points[size_t(p)], result.winner = p;
  const auto& f = controller::host().fragment;
  const auto& name = controller::host().playername;
  result.rowtext = name(result.winner) + f("f_dialog_verliertspiel");
  const int32_t seat = std::clamp(cg->gs.akspieler, 1, seats());
  const int32_t points = result.points[size_t(seat)];
  controller::TPointsStyle style;
  style.signs = controller::psSigned;
  result.message = result.rowtext + "\r" + name(seat) + ": " + controller::pointstext(style, points, true, true) +
                   f(points == 1 ? "f_dialog_punkt" : "f_dialog_punkte");
  cg->gameend(result, false);
}

bool oldmaidListOver() {
  if (!cg) return false;
  const TOldMaidState s = oldmaidState();
  // The totals are at most 0, so the shared match test gets them negated: -5 goes in as 5.
  return gofishMatchOver(cg->gs.sheet.sheetrows, s.roundslimit, s.pointslimit, penalties(), seats());
}

std::string oldmaidListHead() {
  if (!cg) return "";
  const TOldMaidState s = oldmaidState();
  return gofishHeading(s.roundslimit, s.pointslimit, mostpenalty());
}

// Old Maid's totals never rise above 0, so no result enters the list; the rule stands as it is.
std::string oldmaidHighscore() { return cg ? gofishEnterHighscore(gtOldMaid, cg->gs.sheet.finals[1]) : ""; }

} // namespace games
