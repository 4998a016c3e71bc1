/*
 * Runs a game as a state machine: each schnapsenStep loads the state, does one small step chosen
 * by phase, subphase and phasestate, and stores the state again. The deal leads to the play, which
 * goes round through asking, acting on the answer, playing, showing, collecting and drawing until
 * phasestate is SNGAMEOVER. The cards live in the stacks, the marks and points in the state. Code
 * that hands control to the prompt or to the game end stores its copy first and reloads it
 * afterwards.
 */
#include "games/tricks/schnapsenflow.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "controller/statunit.h"
#include "games/tricks/schnapsenend.h"
#include "games/tricks/schnapsenki.h"
#include "games/tricks/schnapsenrules.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;
using controller::akNone;

namespace {

constexpr uint8_t PHSTART = 0, PHDEAL = 1, PHPLAY = 4;
// The play phase's sub-states.
enum : uint8_t { spDraw = 0, spPlay = 2, spAsked = 3, spAsk = 4, spCollect = 6, spShowTrick = 7 };
// The deal's step counter: the packets are dealt, the talon is laid aside.
constexpr int32_t DEALT = 77, LAIDASIDE = 78;
constexpr int32_t SUBSTEP = 3; // the play's sub-step counter in the step values
constexpr int32_t SPEAKVOICE = 1;
constexpr int32_t SNCLOSESOUND = 32;

int32_t& substep(TTableRec& gs) { return gs.stepvalues[SUBSTEP]; }

// The step waits until the card from (stack, index) has landed.
void announcemove(TTableRec& gs, int32_t stack, int32_t index) {
  gs.lastmovestack = int16_t(stack);
  gs.lastmoveindex = int16_t(index);
  gs.pendingmove = 3;
}

void say(int32_t seat, const std::string& text, int32_t code) {
  if (::soundcontainer) ::soundcontainer->speak(text, seat, code, false);
}

// ---- The deal ----

void builddeck(const TSchnapsenState& s) {
  constexpr int32_t STACKSUSED = 16;
  for (int32_t st = 1; st <= STACKSUSED; ++st) {
    spieler[st].anz = shadowstack[st].anz = 0;
    spieler[st].hand.anz = 0;
  }
  TSpieler& talon = spieler[SNTALON];
  talon.hand.anz = 0;
  // The deck is built in the talon's hand list and has to reach the displayed stack before that
  // stack is shuffled.
  for (const TCard& c : schnapsenDeck(s.is66 != 0)) talon.hand.k[++talon.hand.anz] = c;
  hand_todisplay(talon);
  shufflestack(talon);
}

void sortkeys() {
  // Suit 1 gets 400 plus the rank, suit 4 gets 100 plus the rank, so suits stay in separate blocks
  // with the higher rank ahead in value.
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= snAce; ++t) prltab[f][t] = 500 - 100 * f + t;
}

void turntrump() {
  movecardsetlast(SNTALON, spieler[SNTALON].anz, SNTRUMPCARD, 1, true, fmFromStock, mkOntoPile, 0, 0);
}

void dealatonce(TTableRec& gs, const TSchnapsenState& s) {
  const int32_t n = schnapsenHandSize(s.is66 != 0);
  // Takes two calls: the first deals both whole hands and sets phasestate to 4, the second turns
  // the trump and sets it to 6, which ends the dealing in dealstep.
  if (gs.phasestate >= 2 * SNSEATS) {
    turntrump();
    gs.phasestate = 3 * SNSEATS;
    return;
  }
  const bool reversed = gs.dealdirection == 2;
  for (int32_t i = 1; i <= SNSEATS; ++i)
    gethand(reversed ? SNSEATS - i + 1 : i, n, (i - 1) * n, float(i - 1) * 0.25f, SNTALON, 0);
  gs.phasestate = 2 * SNSEATS;
}

// One packet a step: the non-dealer first; Schnapsen 3 + 3, the trump, 2 + 2; Sechsundsechzig
// 3 + 3 + 3 + 3 and the trump.
void dealpacket(TTableRec& gs, const TSchnapsenState& s) {
  gs.akspieler = schnapsenOther(gs.akspieler);
  ++gs.phasestate;
  // Schnapsen: counts 1 and 2 give u = 0 and three cards each, count 3 gives u = 1 and the trump,
  // which moves the count on to 4, and counts 5 and 6 give u = 2 and two cards each.
  // Sechsundsechzig deals threes at counts 1 to 4 and turns the trump at 5. Both end at 6.
  const int32_t u = (gs.phasestate - 1) / SNSEATS;
  const int32_t turnat = s.is66 ? 2 : 1;
  if (u == turnat) {
    turntrump();
    // The trump step takes no seat's turn, so the change of seat made above is undone and the next
    // packet again starts with the non-dealer.
    gs.akspieler = schnapsenOther(gs.akspieler);
    ++gs.phasestate;
    return;
  }
  gethand(gs.akspieler, u == 2 ? 2 : 3, 0, 0, SNTALON, 0);
}

void dealstep(TTableRec& gs, TSchnapsenState& s) {
  if (gs.phasestate == DEALT) {
    gs.phasestate = LAIDASIDE;
    return;
  }
  // Reached two steps after the last packet, by way of DEALT and LAIDASIDE. The trump suit is read
  // from the turned card here, and is 0 if none lies there.
  if (gs.phasestate >= 3 * SNSEATS && gs.phasestate == LAIDASIDE) {
    gs.phase = PHPLAY;
    s.trump = spieler[SNTRUMPCARD].anz > 0 ? spieler[SNTRUMPCARD].k[1].code.f : 0;
    gs.phasestate = 0;
    gs.subphase = spAsk;
    gs.akspieler = schnapsenOther(gs.startspieler); // the non-dealer leads
    return;
  }
  if (gs.phasestate >= 3 * SNSEATS) {
    gs.phasestate = DEALT;
    return;
  }
  if (gs.dealstyle == 1) dealatonce(gs, s);
  else dealpacket(gs, s);
}

// ---- The lead's buttons ----

void exchange(TTableRec& gs) {
  const int32_t seat = gs.akspieler;
  const int32_t pos = schnapsenSwapCard(seat);
  if (pos == 0 || spieler[SNTRUMPCARD].anz == 0) return;
  TSpieler& hand = spieler[seat];
  std::swap(hand.k[pos].code, spieler[SNTRUMPCARD].k[1].code);
  // The swapped code brought the trump card's own pos along, so it is set to the hand slot again.
  // Both hand lists are then refreshed, since only the displayed cards were changed.
  hand.k[pos].code.pos = int16_t(pos);
  hand_fromdisplay(hand);
  hand_fromdisplay(spieler[SNTRUMPCARD]);
  if (::soundcontainer) ::soundcontainer->effect(SNCLOSESOUND, seat, 0);
  gs.phasestate = SNEXCHANGED;
}

void closetalon(TTableRec& gs, TSchnapsenState& s) {
  const int32_t seat = gs.akspieler;
  s.strict = s.closed = 1;
  s.closer = seat;
  // The points are counted before they are copied: augenatclose must hold the standing at the
  // moment of closing, which the decision at the game's end uses.
  schnapsenCountAugen(s);
  s.augenatclose = s.augen;
  controller::statadd(seat, controller::srClosed, 1);
  if (::soundcontainer) ::soundcontainer->effect(SNCLOSESOUND, seat, 0);
  if (spieler[SNTRUMPCARD].anz > 0)
    movecardsetlast(SNTRUMPCARD, 1, SNTALON, spieler[SNTALON].anz + 1, true, fmNormal, mkOntoPile, 0.18f, 0);
}

void action(TTableRec& gs, TSchnapsenState& s) {
  // The right to exchange or close is tested again when the answer arrives; a choice that is not
  // allowed changes nothing and leads back to asking.
  if (gs.res_kind == akChoice && gs.res_ii == SNEXCHANGE && schnapsenMayExchange(gs.akspieler)) exchange(gs);
  else if (gs.res_kind == akChoice && gs.res_ii == SNCLOSE && schnapsenMayClose()) closetalon(gs, s);
  else if (gs.res_kind == akHandCard) {
    substep(gs) = 0;
    gs.subphase = spPlay;
    // Returns early because the last line would otherwise send the chosen card back to asking.
    return;
  }
  gs.subphase = spAsk;
}

// ---- Playing a card ----

void announce(TTableRec& gs, TSchnapsenState& s) {
  const int32_t seat = gs.akspieler;
  // A marriage can be announced only with the lead, while the trick is empty.
  if (spieler[SNTRICK].anz != 0) return;
  const THand h = schnapsenStackCards(seat);
  const int32_t pos = gs.res_ii;
  const int32_t partner = schnapsenMarriagePartnerOf(h, pos, 0);
  if (partner == 0) return;
  s.partnerpos = partner;
  // Only seat 2's marriage is marked as shown, so only its announcements go through the extra
  // waiting steps in playstep.
  if (seat == 2) s.shown[1] = pos, s.shown[2] = partner;
  const int32_t value = schnapsenMarriageValue(h.k[pos].f, s.trump);
  s.announced[seat] += value;
  say(seat, std::to_string(value), SPEAKVOICE);
}

bool marriageshown(const TSchnapsenState& s) { return s.shown[1] != 0; }

void play(TTableRec& gs, TSchnapsenState& s) {
  const int32_t seat = gs.akspieler;
  const THand h = schnapsenStackCards(seat);
  const int32_t pos = gs.res_ii;
  const bool lead = spieler[SNTRICK].anz == 0;
  if (pos < 1 || pos > h.anz || (!lead && !schnapsenMayPlayNow(h.k[pos], spieler[SNTRICK].k[1].code))) {
    gs.subphase = spAsk; // not a card this trick takes: asked again
    return;
  }
  // playtotrick returns the index that the wait in announcemove needs, so it replaces the hand
  // position in res_ii.
  gs.res_ii = int16_t(playtotrick(seat, pos, SNTRICK, 0));
  announcemove(gs, seat, gs.res_ii);
  gs.res_kind = akNone;
  substep(gs) = 0;
  // The shown positions refer to the hand as it was before this card left it, so they are cleared.
  s.shown = {};
  // phasestate counts the cards of the trick: at 1 the other seat is asked, at 2 the full trick is
  // shown.
  ++gs.phasestate;
  if (gs.phasestate == 1) {
    gs.akspieler = schnapsenOther(seat);
    gs.subphase = spAsk;
  } else {
    gs.subphase = spShowTrick;
  }
}

void playstep(TTableRec& gs, TSchnapsenState& s) {
  int32_t& c = substep(gs);
  // Sub-step 0 announces. With a marriage on show, sub-steps 1 and 2 each use up a call and the
  // card is played at 3; without one, the call at sub-step 1 goes straight to counting and
  // playing.
  if (c == 0) {
    c = 1;
    announce(gs, s);
    return;
  }
  if (c == 1 && marriageshown(s)) {
    c = 2;
    return;
  }
  if (c == 2 && marriageshown(s)) {
    if (::soundcontainer) ::soundcontainer->closebubbles(0);
    c = 3;
    return;
  }
  if (schnapsenCountAugen(s)) {
    gs.phasestate = SNGAMEOVER; // the announcement reached 66: the card stays in the hand
    return;
  }
  play(gs, s);
}

// ---- The trick and the draw ----

void collect(TTableRec& gs, TSchnapsenState& s) {
  const TCard led = spieler[SNTRICK].k[1].code, second = spieler[SNTRICK].k[2].code;
  // The seat to move is still the one that played second, since play changes seats only after the
  // first card; the leader is therefore the other one.
  const int32_t leader = schnapsenOther(gs.akspieler);
  const int32_t winner = schnapsenSecondWins(led, second, s.trump) ? gs.akspieler : leader;
  gs.akspieler = winner;
  // Both seats have played a card by now, so one empty hand is enough to tell the last trick.
  if (spieler[1].anz == 0) s.lasttrick = winner;
  const int32_t pile = snPile(winner);
  // Slot 2 leaves before slot 1, so the remaining card's index does not shift between the two
  // moves.
  movecard(SNTRICK, 2, pile, spieler[pile].anz + 1, true, fmNormal, mkOntoPile, 0, 0, 0);
  movecardsetlast(SNTRICK, 1, pile, spieler[pile].anz + 2, true, fmNormal, mkOntoPile, 0.1f, 0);
  gs.phasestate = 0;
  // Under strict play nothing is drawn: the winner leads at once, or the game is over when the
  // hand is empty.
  if (!s.strict) {
    gs.subphase = spDraw;
    return;
  }
  if (spieler[winner].anz == 0) gs.phasestate = SNGAMEOVER;
  else gs.subphase = spAsk;
}

void draw(TTableRec& gs, TSchnapsenState& s) {
  const int32_t winner = gs.akspieler;
  // Counted before any card leaves, because both draws depend on it. From 9 cards the talon goes
  // to 7, 5, 3 and 1; at 1 the winner takes the last card and the other seat gets the turned
  // trump.
  const int32_t left = spieler[SNTALON].anz;
  if (left < 2) s.strict = 1; // the talon is exhausted
  if (left > 0) {
    gethand(winner, 1, 0, 0, SNTALON, 0);
    if (left >= 2) gethand(schnapsenOther(winner), 1, 1, 1.0f, SNTALON, 0);
    else if (spieler[SNTRUMPCARD].anz > 0) gethand(schnapsenOther(winner), 1, 0, 0.5f, SNTRUMPCARD, 0);
  }
  if (spieler[winner].anz == 0 && left == 0) gs.phasestate = SNGAMEOVER;
  else gs.subphase = spAsk;
}

void ask(TTableRec& gs, TSchnapsenState& s) {
  // Without this reset the next card would be counted on from SNEXCHANGED and not as the first of
  // the trick.
  if (gs.phasestate == SNEXCHANGED) gs.phasestate = 0;
  s.shown = {};
  if (gs.akspieler == 1) {
    schnapsenSearchReset();
    s.precalcseat = s.precalcpos = 0; // the computer thinks ahead for the card pointed at next
  }
  schnapsenSaveState(s); // the prompt's builder reads the state
  cg->ask(SNPROMPT);
  // The record may have changed during the prompt, and schnapsenStep stores this copy at the end,
  // so it is loaded again.
  s = schnapsenState();
  gs.subphase = spAsked;
}

void playphase(TTableRec& gs, TSchnapsenState& s) {
  // The points are also counted before each prompt, so a trick that brings a seat to the winning
  // score ends the game before another card is asked for.
  if (gs.phasestate == SNGAMEOVER || (gs.subphase == spAsk && schnapsenCountAugen(s))) {
    schnapsenSaveState(s);
    if (!controller::host().isnetgame()) cg->setgamemode(2);
    schnapsenGameEnd();
    s = schnapsenState(); // the next game may have started in there
    return;
  }
  switch (gs.subphase) {
  case spAsk: ask(gs, s); break;
  case spAsked: action(gs, s); break;
  case 1:
  case spPlay: playstep(gs, s); break;
  case spShowTrick: gs.subphase = spCollect; break;
  case spCollect: collect(gs, s); break;
  case spDraw: draw(gs, s); break;
  // An unknown sub-state goes back to asking, so the play cannot stall on it.
  default: gs.subphase = spAsk; break;
  }
}

} // namespace

// Needs a live cg and returns a copy; changes to it are lost unless schnapsenSaveState follows.
TSchnapsenState schnapsenState() { return schnapsenLoadState(cg->gs.schnapsen); }
void schnapsenSaveState(const TSchnapsenState& s) { schnapsenStoreState(cg->gs.schnapsen, s); }

int32_t schnapsenOther(int32_t seat) { return seat == 1 ? 2 : 1; }

THand schnapsenStackCards(int32_t stack) {
  TSpieler& h = spieler[stack];
  // The hand list is brought up to date from the displayed cards first, so the copy matches the
  // table.
  hand_fromdisplay(h);
  return h.hand;
}

bool schnapsenCountAugen(TSchnapsenState& s) {
  bool reached = false;
  for (int32_t p = 1; p <= SNSEATS; ++p) {
    // The loop goes on after one seat has reached the winning score, because the game's end needs
    // the points of both.
    s.augen[p] = schnapsenAugen(schnapsenPoints(schnapsenStackCards(snPile(p))), s.announced[p]);
    reached = reached || s.augen[p] >= SNWINNING;
  }
  return reached;
}

bool schnapsenMayPlayNow(const TCard& a, const TCard& b) {
  if (!cg) return true;
  const TSchnapsenState s = schnapsenState();
  return schnapsenMayPlay(a, b, schnapsenStackCards(cg->gs.akspieler), s.strict != 0, s.trump);
}

int32_t schnapsenSwapCard(int32_t seat) {
  if (!cg || seat < 1 || seat > SNSEATS) return 0;
  const TSchnapsenState s = schnapsenState();
  // The result is a hand position, or 0 when the seat does not hold the card; exchange and
  // schnapsenMayExchange both rely on that 0.
  return schnapsenFind(schnapsenStackCards(seat), schnapsenSwapRank(s.is66 != 0), s.trump);
}

bool schnapsenMayExchange(int32_t seat) {
  const TSchnapsenState s = schnapsenState();
  return s.mayexchange && !s.strict && spieler[SNTRICK].anz == 0 && spieler[SNTRUMPCARD].anz > 0 &&
         schnapsenSwapCard(seat) > 0;
}

bool schnapsenMayClose() {
  const TSchnapsenState s = schnapsenState();
  return s.mayclose && !s.strict && spieler[SNTRICK].anz == 0;
}

void schnapsenStart(bool newmatch) {
  TSchnapsenState s = schnapsenState();
  schnapsenSearchReset();
  if (newmatch) {
    // The variant outlives the reset, as the fresh state would otherwise forget which of the two
    // games is being played.
    const uint8_t is66 = s.is66;
    s = TSchnapsenState{};
    s.is66 = is66;
    schnapsenReadOptions(s);
  }
  // From here the marks of a single game are cleared; within a match the options and Bummerl
  // counts carry over.
  s.trump = 0;
  s.strict = s.closed = s.checking = 0;
  s.partnerpos = s.lasttrick = s.precalcseat = s.precalcpos = s.closer = s.spare = 0;
  s.shown = s.announced = s.augen = s.augenatclose = {};
  cg->gs.bl.tableinput = 0;
  cg->gs.bl.promptcode = 1;
  cg->initgame();
  controller::host().setksize();
  sortkeys();
  builddeck(s);
  s.seatorder = 1;
  TTableRec& gs = cg->gs;
  if (newmatch) {
    gs.startspieler = 1 + rndint(SNSEATS);
    s.bummerl = {};
  } else {
    gs.startspieler = schnapsenOther(gs.startspieler);
  }
  gs.akspieler = gs.startspieler;
  // A total of 0 means that a Bummerl has just been won or the sheet is new, so both seats start
  // again from bummerlpoints.
  if (gs.sheet.totals[1] == 0 || gs.sheet.totals[2] == 0) gs.sheet.totals[1] = gs.sheet.totals[2] = s.bummerlpoints;
  s.checking = 0;
  schnapsenSaveState(s);
}

void schnapsenRestore() {
  controller::restoretable(*cg);
  anzspieler = cg->playercount = SNSEATS;
  // The sort keys and the search's data are set up again here, as schnapsenStart, which otherwise
  // does it, is not run for a restored game.
  sortkeys();
  schnapsenSearchReset();
}

void schnapsenStep(TTableRec& gs) {
  TSchnapsenState s = schnapsenState();
  switch (gs.phase) {
  case PHSTART:
    gs.phase = PHDEAL;
    gs.phasestate = 0;
    break;
  case PHDEAL: dealstep(gs, s); break;
  case PHPLAY: playphase(gs, s); break;
  default: break;
  }
  // This store overwrites the record with the local copy, so any step that lets other code store
  // the state must reload s before it returns.
  schnapsenSaveState(s);
}

} // namespace games
