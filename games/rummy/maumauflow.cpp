/*
 * Runs a Mau Mau deal as a state machine. maumauStep loads the state, does one small step chosen
 * by phase, phasestate and subphase, and saves it again. In the play phase ask puts a prompt to
 * the seat to move, action carries out the answer, and afterplay passes on the effect of a played
 * card; the turned-up first card takes the same path. Penalties travel between seats as units in
 * pending, while holdover carries a prompt or a penalty over an interruption. Code that reads or
 * writes the stored state during a step needs a save before it or a reload after it, or the
 * closing save overwrites its changes.
 */
#include "games/rummy/maumauflow.h"

#include <algorithm>

#include "cardtable/amove.h"
#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/ingamecontrols.h"
#include "controller/savegame.h"
#include "games/rummy/maumau.h"
#include "games/rummy/maumauend.h"
#include "games/rummy/maumaurules.h"
#include "games/rummy/rommeflow.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;
using controller::akTableCard;

namespace {

constexpr int32_t TALON = 11, PILE = 12, HOLD = 13;
constexpr int32_t HANDSLOTS = 49; // the hand slots whose focus buttons the hand shows
constexpr uint8_t PHSTART = 0, PHDEAL = 1, PHTURN = 3, PHPLAY = 4;
// The play phase's sub-states.
enum : uint8_t { spDrawn = 0, spPlayed = 1, spAsked = 3, spAsk = 4, spPenaltyDrawn = 5 };
// stepcount of the play phase: choose the prompt, asked, keep the prompt built.
constexpr int32_t SCCHOOSE = 0, SCASKED = 1, SCBUILT = 2;
constexpr int32_t SPEAKBUBBLE = 0, SPEAKFILE = 1, SPEAKSUIT = 10;
// The talon made anew: the top card aside, the rest onto the talon, the shuffle's flight, the shuffle.
enum : uint8_t { rfNone = 0, rfShuffle = 1, rfFlight = 2, rfTransfer = 3 };

controller::TControllerHost& host() { return controller::host(); }
int32_t seats() { return anzspieler; }

THand handof(int32_t seat) {
  TSpieler& h = spieler[seat];
  hand_fromdisplay(h);
  return h.hand;
}

TCard topcard() { return gettopcard().code; }

int32_t specialof(const TMauMauState& s, const TCard& c) { return maumauSpecialOf(c, s.specialrank); }

void say(int32_t seat, const std::string& text, int32_t code) {
  if (::soundcontainer) ::soundcontainer->speak(text, seat, code, false);
}

int32_t nextseat(const TMauMauState& s, int32_t k) {
  // Play follows the current direction, which a reversing card flips.
  return maumauSeatFrom(cg->gs.akspieler, k, s.direction, cg->playercount, true);
}

void tonext(cardtable::TTableRec& gs, const TMauMauState& s) { gs.akspieler = nextseat(s, 1); }

// ---- The deal ----

void builddeck(const TMauMauState& s) {
  TSpieler& talon = spieler[TALON];
  talon.hand.anz = 0;
  for (const TCard& c : maumauDeckCards(s.decks)) talon.hand.k[++talon.hand.anz] = c;
  hand_todisplay(talon);
  shufflestack(talon);
  // The shadow counts are cleared along with the real ones, so no card of the last deal remains on
  // the pile or the side stacks.
  for (int32_t st : {PILE, HOLD, 14}) spieler[st].anz = shadowstack[st].anz = 0;
}

void dealstep(cardtable::TTableRec& gs, const TMauMauState& s) {
  const int32_t n = cg->playercount;
  const bool reversed = gs.dealdirection == 2;
  // Style 1 deals every hand in a single step. Each seat starts later and further into the talon:
  // with five cards a hand, the third seat passes 0.5 and 10. Setting phasestate to n tells
  // maumauStep that dealing is done.
  if (gs.dealstyle == 1) {
    for (int32_t i = 1; i <= n; ++i)
      gethand(reversed ? n + 1 - i : i, s.handsize, 0, float(i - 1) * 0.25f, TALON, (i - 1) * s.handsize);
    gs.phasestate = n;
    gs.akspieler = gs.startspieler;
    return;
  }
  // Otherwise one seat is served per step, beginning after the dealer, so after n steps akspieler
  // is the dealer again.
  gs.akspieler = maumauSeatFrom(gs.akspieler, 1, DIRUP, n, !reversed);
  ++gs.phasestate;
  gethand(gs.akspieler, s.handsize, 0, 0, TALON, 0);
}

// Every hand is dealt: the talon's top card turns onto the discard pile.
void turnup(cardtable::TTableRec& gs, TMauMauState& s) {
  gs.phase = PHPLAY;
  gs.phasestate = SCCHOOSE;
  // The turned-up card is treated as if the dealer had played it: afterplay reads its effect and
  // moves on to the next seat, or keeps the dealer for a suit wish.
  gs.subphase = spPlayed;
  TSpieler& talon = spieler[TALON];
  movecardsetlast(TALON, talon.anz, PILE, spieler[PILE].anz + 1, true, fmFromStock, mkOntoPile, 0.1f, 0);
  s.wishsuit = 0;
  // Flipped before afterplay picks the next seat, so a reversing first card already decides who
  // begins.
  if (specialof(s, talon.k[talon.anz].code) == msReverse) s.direction = s.direction == DIRUP ? DIRDOWN : DIRUP;
}

// ---- The talon made anew from the discard pile ----

// False while the talon is being made anew for a take of n cards; then the take goes on with what
// there is.
bool refill(TMauMauState& s, int32_t n) {
  TSpieler& talon = spieler[TALON];
  TSpieler& pile = spieler[PILE];
  // The stages count down 3, 2, 1, 0, one per call, and each returns false so that its card
  // movement can play out. The caller must leave its own state alone on false: the step is then
  // repeated with the same answer until the talon is ready.
  switch (s.refillstage) {
  case rfNone:
    if (!maumauRefillNeeded(talon.anz, pile.anz, n, s.reshuffle != 0)) return true;
    // The top card waits on HOLD, because the whole remaining pile goes to the talon and this card
    // must not be shuffled in.
    movecard(PILE, pile.anz, HOLD, spieler[HOLD].anz + 1, true, fmNormal, mkNoArc, 0, 0, 0);
    s.refillstage = rfTransfer;
    return false;
  case rfTransfer:
    if (pile.anz > 0) amove(PILE, pile.anz, TALON, talon.anz + pile.anz, pile.anz, amtTransfer);
    s.refillstage = rfFlight;
    return false;
  case rfFlight:
    for (int32_t i = 1; i <= talon.anz; ++i) movecard(TALON, i, TALON, i, false, fmShuffle, mkTake, 0, 0, 0);
    s.refillstage = rfShuffle;
    return false;
  default:
    shufflestack(talon);
    // The top card goes back on the pile: it is still the card to follow.
    if (spieler[HOLD].anz > 0) movecard(HOLD, spieler[HOLD].anz, PILE, pile.anz + 1, true, fmNormal, mkNoArc, 0, 0, 0);
    s.refillstage = rfNone;
    return false;
  }
}

// ---- The ask ----

int32_t clear(TMauMauState& s, int32_t code) {
  // Clearing the rank uses up the card's effect, so the same card doesn't trigger its prompt again
  // for a later seat.
  s.effectcard.t = 0;
  return code;
}

// The prompt for the seat to move, the first that applies; askedagain: after "Mau".
int32_t chooseprompt(TMauMauState& s, bool& askedagain) {
  const int32_t effect = specialof(s, s.effectcard);
  askedagain = false;
  // A negative holdover is the code of a prompt that was interrupted, for instance by saying "Mau"
  // or by an illegal card. It comes back unchanged, and askedagain tells addunit that this isn't a
  // new penalty.
  if (s.holdover < 0) {
    const int32_t code = -s.holdover;
    s.holdover = 0;
    askedagain = true;
    return code;
  }
  if (effect == msChooseSuit) return clear(s, mpSuit);
  // A forgotten "Mau" uses the same draw prompt as a draw-two card.
  if (effect == msDrawTwo || maumauMauMissed(s)) return clear(s, mpDraw);
  // upcardasked is still 0 at the first ask of a deal, so a play-again card turned up from the
  // talon leads to an ordinary turn: nobody has played it.
  if (effect == msPlayAgain && s.upcardasked) return clear(s, mpAgain);
  if (effect == msSkip || (s.pending > 0 && s.pendingkind == msSkip)) {
    if (effect != msSkip) --s.pending; // the further players sit out while units remain
    return clear(s, mpSkip);
  }
  return mpTurn;
}

// A penalty prompt adds its unit before its button names the count.
void addunit(TMauMauState& s, int32_t code, bool askedagain) {
  if (code != mpDraw && code != mpSkip) return;
  const bool stacks = code == mpDraw ? s.stackdraw != 0 : s.stackskip != 0;
  if (maumauAddsUnit(s.pending, stacks, askedagain)) ++s.pending;
  s.pendingkind = code;
}

// ---- The computer seats' comments after an ask ----

struct TMood {
  int32_t from = 0, to = 0, chance = 0;
};

// True as soon as one playable card has no effect or merely lets its player go again.
bool plainof(const TMauMauState& s, const THand& p) {
  for (int32_t i = 1; i <= p.anz; ++i) {
    const int32_t k = specialof(s, p.k[i]);
    if (k == msNone || k == msPlayAgain) return true;
  }
  return false;
}

// The wished suit's Ace with two or more cards of that suit, or two or more Aces.
bool strongafterwish(const TMauMauState& s, const THand& h) {
  constexpr int32_t ACE = 8;
  int32_t aces = 0, suited = 0;
  bool wishedace = false;
  for (int32_t i = 1; i <= h.anz; ++i) {
    aces += h.k[i].t == ACE;
    suited += h.k[i].f == s.wishsuit;
    wishedace = wishedace || (h.k[i].t == ACE && h.k[i].f == s.wishsuit);
  }
  // suited includes the Ace itself, so the Ace and one more card of the wished suit are enough.
  return (wishedace && suited >= 2) || aces >= 2;
}

TMood moodof(const TMauMauState& s, int32_t code) {
  // This judges cards against the stored state and the open prompt, so it gives the right cards
  // only after ask has saved the one and built the other.
  const THand p = maumauPlayableCards();
  const int32_t top = specialof(s, topcard());
  const int32_t pend = s.pending;
  if (code == mpSkip && p.anz == 0) return {-2, -1, 80};
  if (code == mpDraw && p.anz == 0) {
    // The mood sinks and the chance of a comment rises with the waiting units: three units and no
    // card to answer them give mood -3 at 95 percent.
    const int32_t m = pend >= 3 ? -3 : pend >= 2 ? -2 : -1;
    return {m, m, pend >= 4 ? 100 : pend >= 3 ? 95 : pend >= 2 ? 90 : 80};
  }
  if (top == msChooseSuit && p.anz == 0) return {-1, -1, 80};
  if (top == msChooseSuit && plainof(s, p)) {
    if (strongafterwish(s, handof(cg->gs.akspieler))) return {3, 3, 100};
    return {1, 2, 90};
  }
  // Here the seat does hold a playable card against the penalty, so the mood is good, and better
  // the more units it could pass on.
  if (code == mpDraw) {
    const int32_t m = pend >= 3 ? 3 : pend >= 2 ? 2 : 1;
    return {m, m, pend >= 3 ? 60 : pend >= 2 ? 50 : 40};
  }
  if (code == mpSkip) return {1, 1, 40};
  if (top == msReverse && p.anz > 0) return {1, 2, 80};
  return {};
}

void maumauComment(int32_t stepbefore) {
  const int32_t seat = cg->gs.akspieler;
  const int32_t code = cg->gs.bl.promptcode;
  // The human's seat makes no comments, and neither does a seat that is asked again after drawing,
  // as it has already had its chance this turn.
  if (seat == 1 || stepbefore >= SCBUILT || code == mpSuit || (code >= mpAgain && code <= mpContinue)) return;
  const TMood m = moodof(maumauState(), code);
  if (m.chance > 0 && ::soundcontainer) ::soundcontainer->comment(seat, 0, m.from, m.to, m.chance);
}

// The talon's focus button stays while the seat to move may draw, or must draw a penalty.
void talonhighlight(const cardtable::TTableRec& gs) {
  host().talonhighlight(gs.akspieler != 1 || gs.bl.tableinput != 0 || gs.bl.promptcode == mpDraw);
}

void ask(cardtable::TTableRec& gs, TMauMauState& s) {
  int32_t code = mpTurn;
  bool askedagain = false;
  const int32_t before = gs.phasestate;
  // After a drawn card phasestate is SCBUILT: the seat gets the plain turn prompt, and no effect
  // or penalty is evaluated a second time.
  if (before < SCBUILT) {
    code = chooseprompt(s, askedagain);
    addunit(s, code, askedagain);
  }
  gs.phasestate = SCASKED;
  s.upcardasked = 1;
  maumauSaveState(s); // the prompt's builder reads the state
  cg->ask(code);
  talonhighlight(gs);
  maumauShowMarkers();
  maumauComment(before);
  // The copy is reloaded so that maumauStep's closing save keeps whatever was stored while the
  // prompt was built.
  s = maumauState();
}

// ---- The actions ----

void endturn(cardtable::TTableRec& gs, const TMauMauState& s) {
  // phasestate remains at SCASKED, which is below SCBUILT, so the next seat's prompt is chosen
  // afresh.
  tonext(gs, s);
  gs.subphase = spAsk;
}

// The penalty of pending units, or of the last card, is drawn: what the talon holds at most.
void takepenalty(cardtable::TTableRec& gs, TMauMauState& s) {
  // Each unit costs two cards: three units mean six, or as many as the talon can give.
  const int32_t n = 2 * s.pending;
  if (!refill(s, n)) return;
  const int32_t seat = gs.akspieler;
  const int32_t m = maumauTakeCount(spieler[TALON].anz, n);
  const std::string count = std::to_string(m);
  if (m == 0) say(seat, host().fragment("f_maumau_zerokarte"), SPEAKBUBBLE);
  else say(seat, host().fragment2(m == 1 ? "f_maumau_ziehtkarte" : "f_maumau_ziehtkarten", count, ""), SPEAKBUBBLE);
  // Read before the cards are taken, since a larger hand no longer counts as a missed "Mau".
  const bool lastcard = maumauMauMissed(s);
  if (m == 0) {
    gs.subphase = spAsk;
    gs.phasestate = SCCHOOSE;
    // Without this the seat would still count as having missed it, and chooseprompt would offer
    // the draw prompt over and over.
    if (lastcard) s.saidmau[seat] = 1; // nothing to draw: the penalty is waived
  } else {
    gethand(seat, m, 0, 0, TALON, 0);
    s.saidmau[seat] = 0;
    gs.subphase = spPenaltyDrawn;
    if (lastcard) {
      // The penalty came between the card and its effect. A suit-choosing card still needs its
      // wish, so the same seat stays and the card becomes effective again; otherwise the turn
      // passes on. After an ordinary penalty the seat stays and may play.
      if (specialof(s, topcard()) == msChooseSuit && s.wishsuit == 0) s.effectcard = topcard();
      else tonext(gs, s);
    }
  }
  s.pending = 0;
  // forgotten parked the penalty meant for the next seat here. One unit is held back because the
  // top card, made effective again, goes through addunit once more: a holdover of 2 returns as 1
  // unit plus the card.
  if (s.holdover > 0) {
    s.pending = s.holdover - 1;
    s.holdover = 0;
    s.effectcard = topcard();
  }
}

void choice(cardtable::TTableRec& gs, TMauMauState& s) {
  const int32_t answer = gs.res_ii;
  const int32_t seat = gs.akspieler;
  // Saying "Mau" doesn't use up the turn: the prompt's code is kept as a negative holdover and the
  // same prompt is put again.
  if (answer == mpMau) {
    s.saidmau[seat] = 1;
    s.holdover = -gs.bl.promptcode;
    gs.phasestate = SCCHOOSE;
    gs.subphase = spAsk;
  } else if (gs.bl.promptcode == mpSuit) {
    // The answer is forced into 1 to 4, as it indexes the suit names just below.
    s.wishsuit = std::clamp<int32_t>(answer, 1, 4);
    say(seat, suitnames[std::clamp(envparam.deckpicture, 1, 3)][s.wishsuit], SPEAKSUIT);
    endturn(gs, s);
  } else if (answer == mpTurn || answer == mpContinue || answer == mpPass) {
    if (answer == mpPass) {
      say(seat, host().fragment("f_ginrummy_passe"), SPEAKBUBBLE);
      // playcard resets this count, so the deal ends as blocked only when passes reach the number
      // of seats with no card played in between.
      ++s.passes;
    }
    endturn(gs, s);
  } else if (answer == mpDraw) {
    takepenalty(gs, s);
  } else if (answer == mpSkip) {
    say(seat, host().fragment("f_maumau_setztaus"), SPEAKFILE);
    // This seat has served one unit; any that remain make the following seats sit out too.
    s.pending = std::max(0, s.pending - 1);
    endturn(gs, s);
  } else {
    gs.subphase = spAsk; // an answer the prompt never offered: asked again
    s.holdover = -gs.bl.promptcode;
  }
}

void drawcard(cardtable::TTableRec& gs, TMauMauState& s) {
  if (!refill(s, 1)) return;
  // Even a remade talon can be empty when the pile has nothing to give; the seat is then asked
  // again with its turn unspent.
  if (spieler[TALON].anz == 0) {
    gs.subphase = spAsk;
    gs.phasestate = SCCHOOSE;
    return;
  }
  gethand(gs.akspieler, 1, 0, 0, TALON, 0);
  // The hand has grown, so an earlier "Mau" no longer holds and must be said again.
  s.saidmau[gs.akspieler] = 0;
  gs.subphase = spDrawn;
}

void playcard(cardtable::TTableRec& gs, TMauMauState& s) {
  const int32_t seat = gs.akspieler;
  const int32_t slot = gs.res_ii;
  const THand h = handof(seat);
  // The slot is checked against the hand before it is used, and the card against the rules,
  // whatever the source of the answer.
  const bool legal =
      slot >= 1 && slot <= h.anz && maumauMayPlay(h.k[slot], topcard(), s, maumauViewOf(gs.bl, true), maumauMauMissed(s));
  if (!legal) {
    s.holdover = -gs.bl.promptcode; // not a card of this prompt: asked again
    gs.subphase = spAsk;
    return;
  }
  // h is the hand before the play: two cards mean that one will be left, one means that the seat
  // goes out.
  if (h.anz == 2 && s.saidmau[seat]) say(seat, host().fragment("f_maumau_mausagen"), SPEAKFILE);
  if (h.anz == 1) say(seat, host().fragment("f_maumau_maumausagen"), SPEAKFILE);
  s.passes = 0;
  const TCard card = h.k[slot];
  playtotrick(seat, slot, PILE, 0);
  gs.subphase = spPlayed;
  // A wish binds only until the next card is played; if this card allows a new one, the suit
  // prompt sets it afterwards.
  s.wishsuit = 0;
  if (specialof(s, card) == msReverse) s.direction = s.direction == DIRUP ? DIRDOWN : DIRUP;
}

void action(cardtable::TTableRec& gs, TMauMauState& s) {
  switch (gs.res_kind) {
  case akChoice: choice(gs, s); break;
  case akTableCard: drawcard(gs, s); break;
  case akHandCard: playcard(gs, s); break;
  default: gs.subphase = spAsk; break;
  }
}

// The card just played: its own player is asked again for the suit or the next card.
void afterplay(cardtable::TTableRec& gs, TMauMauState& s) {
  s.effectcard = topcard();
  const int32_t effect = specialof(s, s.effectcard);
  gs.subphase = spAsk;
  // These two effects belong to the player of the card, so the seat stays. Every other effect
  // falls on the next seat, which finds it in effectcard.
  if (effect == msChooseSuit || effect == msPlayAgain) {
    gs.phasestate = SCASKED;
    return;
  }
  tonext(gs, s);
  gs.phasestate = SCCHOOSE;
}

// ---- The end of the deal ----

void showend(cardtable::TTableRec& gs, const TMauMauState&) {
  // Only marks the deal as over; the scoring follows in a later step, so the open hands and the
  // points in the bubbles can be seen first.
  gs.phasestate = MMDEALOVER;
  rummyOpenHands(seats());
  for (int32_t p = 1; p <= seats(); ++p) {
    const bool winner = p == gs.akspieler && spieler[p].anz == 0;
    say(p, winner ? host().fragment("f_dialog_gewinner")
                  : std::to_string(maumauHandPoints(handof(p))) + host().fragment("f_dialog_punkte"),
        SPEAKBUBBLE);
  }
}

void forgotten(cardtable::TTableRec& gs, TMauMauState& s) {
  say(gs.akspieler, host().fragment("f_maumau_maumauvergessen"), SPEAKBUBBLE);
  gs.subphase = spAsk;
  gs.phasestate = SCCHOOSE;
  // This step replaces afterplay, so the played card's own unit is added here. The sum is parked
  // in holdover and pending emptied, so that the seat draws only for its forgotten "Mau". With one
  // unit waiting, a draw-two card parks 2.
  const int32_t effect = specialof(s, topcard());
  if (effect == msDrawTwo || effect == msSkip) ++s.pending;
  s.holdover = s.pending;
  s.pending = 0;
}

void playstep(cardtable::TTableRec& gs, TMauMauState& s) {
  // Comes before everything else, so a remake of the talon that has begun is finished before play
  // goes on.
  if (!refill(s, 1)) return;
  if (gs.phasestate == MMMAUFORGOTTEN) return forgotten(gs, s);
  if (gs.phasestate == MMDEALOVER) {
    // maumauEndDeal works from the stored state, so the copy has to be saved first.
    maumauSaveState(s);
    if (!host().isnetgame()) cg->setgamemode(2);
    maumauEndDeal();
    s = maumauState(); // a next deal may have started in there
    return;
  }
  // Tested only after a play or a draw, not while a prompt is due or being answered, so the
  // penalty prompt itself doesn't set it off again.
  if (maumauMauMissed(s) && gs.subphase != spAsked && gs.subphase != spAsk) {
    gs.phasestate = MMMAUFORGOTTEN;
    return;
  }
  // Must come before afterplay, which moves to the next seat: the winner is recognised as the seat
  // to move with an empty hand. The last card's effect is therefore dropped.
  if (s.passes >= seats() || spieler[gs.akspieler].anz == 0) return showend(gs, s);
  switch (gs.subphase) {
  case spPenaltyDrawn:
    gs.subphase = spAsk;
    gs.phasestate = SCCHOOSE;
    break;
  case spDrawn:
    gs.subphase = spAsk;
    gs.phasestate = SCBUILT;
    break;
  case spPlayed: afterplay(gs, s); break;
  case spAsk: ask(gs, s); break;
  case spAsked: action(gs, s); break;
  default: gs.subphase = spAsk; break;
  }
}

} // namespace

void maumauShowMarkers() {
  if (!cg) return;
  const TMauMauState s = maumauState();
  controller::TInfoMarks m;
  const controller::TPanelMark pending = s.pendingkind == msSkip ? controller::pmSitOut : controller::pmDraw;
  // The panel has room for MARKSLOTS marks, so further units aren't shown.
  for (int32_t i = 1; i <= std::min(s.pending, controller::MARKSLOTS); ++i) m.slots[size_t(i)] = pending;
  // The suit to follow shows while no penalty waits.
  const TTableCard& top = gettopcard();
  if (s.pending <= 0 && top.code.f >= 1 && top.code.f <= 4) m.suit = tablerules().topsuit(top);
  m.direction = s.direction == DIRDOWN ? DIRDOWN : DIRUP;
  host().showinfomarks(m);
}

void maumauHandButtons() {
  if (!cg) return;
  const TSpieler& own = spieler[1];
  const bool mine = cg->gs.akspieler == 1;
  const bool missed = maumauMauMissed(maumauState());
  // On other seats' turns every slot is switched on. On the human's own turn only playable cards
  // are, and none at all while a "Mau" is missed, since only drawing is left then.
  for (int32_t i = 1; i <= HANDSLOTS; ++i)
    tablehost.showhandslot(i, !mine || (i <= own.anz && !missed && maumauMayPlayNow(own.k[i].code, false)));
}

TMauMauPromptView maumauViewOf(const TPrompt& bl, bool live) {
  TMauMauPromptView v;
  v.hasoptions = bl.optionsshown != 0;
  v.code = bl.promptcode;
  v.handinput = bl.handinput != 0;
  v.live = live;
  return v;
}

TMauMauState maumauState() { return maumauLoadState(cg->gs.maumau); }
void maumauSaveState(const TMauMauState& s) { maumauStoreState(cg->gs.maumau, s); }

int32_t maumauNextSeat(int32_t k) { return nextseat(maumauState(), k); }
int32_t maumauPrevSeat(int32_t k) {
  return maumauSeatFrom(cg->gs.akspieler, k, maumauState().direction, cg->playercount, false);
}

// Holds for the seat to move with exactly one card and the rule switched on. The flow uses it both
// to impose the penalty and to restrict what may be played, so a change here affects both.
bool maumauMauMissed(const TMauMauState& s) {
  const int32_t seat = cg->gs.akspieler;
  return s.maurule && seat >= 1 && seat <= MAUMAUSEATS && spieler[seat].anz == 1 && s.saidmau[seat] == 0;
}

bool maumauMayPlayNow(const TCard& card, bool saved) {
  if (!cg) return true;
  const TMauMauState s = maumauState();
  const TMauMauPromptView v = maumauViewOf(saved ? cg->gs.blcopy : cg->gs.bl, !saved);
  return maumauMayPlay(card, topcard(), s, v, maumauMauMissed(s));
}

THand maumauPlayableCards() {
  THand out;
  const THand h = handof(cg->gs.akspieler);
  for (int32_t i = 1; i <= h.anz; ++i)
    if (maumauMayPlayNow(h.k[i], false)) {
      TCard c = h.k[i];
      // pos keeps the slot in the hand, because the index in the returned list no longer matches
      // it.
      c.pos = int16_t(i);
      out.k[++out.anz] = c;
    }
  return out;
}

// Fills the table's global sort keys, which aren't part of the stored state and so must be set
// again on each start and restore.
void maumauSetSortKeys(bool byrank) {
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= MMTOPRANK; ++t) prltab[f][t] = maumauSortKey(t, f, byrank);
}

void maumauSetSortMode(bool byrank) {
  if (!cg || cg->gametype != cardtable::gtMaumau) return;
  TMauMauState s = maumauState();
  if (s.sortbyrank == (byrank ? 1 : 0)) return;
  s.sortbyrank = byrank ? 1 : 0;
  maumauSaveState(s);
  maumauSetSortKeys(byrank);
  TSpieler& own = spieler[1];
  hand_fromdisplay(own);
  handsort(own.hand, 1, own.hand.anz, false);
  hand_todisplay(own);
  // Positions are renumbered after sorting so that each card's pos again names the slot it lies
  // in.
  for (int32_t i = 1; i <= own.anz; ++i) own.k[i].code.pos = int16_t(i);
  maumauHandButtons();
}

void maumauStart(bool newmatch) {
  TMauMauState s = maumauState();
  if (newmatch) {
    // A new match drops everything and reads the options again; a further deal keeps options and
    // sort mode, and only the deal's own fields are reset below.
    s = TMauMauState{};
    maumauReadOptions(s);
  }
  cg->initgame();
  controller::host().setksize();
  maumauSetSortKeys(s.sortbyrank != 0);
  builddeck(s);
  s.direction = DIRUP;
  s.pending = s.holdover = s.wishsuit = 0;
  s.effectcard = {};
  s.saidmau = {};
  s.passes = s.refillstage = s.upcardasked = 0;
  cg->gs.bl.tableinput = 0;
  cg->gs.bl.promptcode = 1;
  if (newmatch) {
    const int32_t n = cg->playercount;
    // A firstdealer of 3 means seat 2, capped at the last seat; 1 or less leaves the choice to
    // chance.
    cg->gs.startspieler = s.firstdealer <= 1 ? 2 + rndint(std::max(1, n - 1)) : std::min(s.firstdealer - 1, n);
    cg->gs.akspieler = cg->gs.startspieler;
  } else {
    cg->gs.startspieler = cg->gs.akspieler; // the seat that moved last deals
  }
  maumauSaveState(s);
}

void maumauRestore() {
  controller::restoretable(*cg);
  // The seat count, the sort keys and the panel marks live outside the stored state and are
  // rebuilt from it.
  anzspieler = cg->playercount;
  maumauSetSortKeys(maumauState().sortbyrank != 0);
  maumauShowMarkers();
}

void maumauStep(cardtable::TTableRec& gs) {
  TMauMauState s = maumauState();
  switch (gs.phase) {
  case PHSTART:
    gs.phase = PHDEAL;
    gs.phasestate = 0;
    break;
  case PHDEAL:
    // phasestate counts the hands dealt; once it reaches the number of players the first card is
    // turned up.
    if (gs.phasestate < cg->playercount) dealstep(gs, s);
    else turnup(gs, s);
    break;
  case PHTURN:
    tonext(gs, s);
    gs.phase = PHPLAY;
    gs.phasestate = SCCHOOSE;
    gs.subphase = spAsk;
    break;
  case PHPLAY: playstep(gs, s); break;
  default: break;
  }
  maumauSaveState(s);
}

} // namespace games
