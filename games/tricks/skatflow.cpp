/*
 * Runs a Skat game in small steps: skatStart lays out the deck, and each call of skatStep loads
 * the state from the table record, moves the current phase on and stores it again. The path leads
 * from the deal to the bidding or the Ramsch round, then to the declaration and the tricks, with
 * Kontra before the first trick or after it. A question is put with ask and its answer taken in a
 * later step, so whatever a phase needs afterwards must be in the stored state or the table
 * record. The contract is mirrored in skatgame.contract, which each step sets on entry and exit. A
 * finished game goes to skatEndGame.
 */
#include "games/tricks/skatflow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/plates.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "games/tricks/skat.h"
#include "games/tricks/skatend.h"
#include "games/tricks/skateval.h"
#include "games/tricks/skatnet.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;
using controller::akTableCard;

TSkatOptions (*skatpage)() = nullptr;

namespace {

constexpr uint8_t SUBPLAYED = 1, SUBASKED = 3, SUBASK = 4, SUBTRICK = 6;
constexpr uint8_t ACTIONUSED = 7;
// NOBID lies below OPENINGBID, so a current bid under 18 means that nobody has named a value yet.
constexpr int32_t NOBID = 1, OPENINGBID = 18;
// Steps of the declaration.
enum : int32_t {
  dsSkatAsked = 0, dsDiscard = 1, dsContract = 2, dsAnnounce = 3, dsEnd = 4, dsRum = 5, dsSpitze = 10,
  dsStartPlay = 11
};
// The step calls the skat shown at "Rum" lies in the middle before the declarer takes it.
constexpr int32_t RUMSHOWN = 4;
constexpr float RUMDELAY = 0.3f; // the second shown card follows the first
constexpr int32_t SKATSIZE = 2;
// Steps of the bidding.
enum : int32_t { bsFirstPair = 0, bsSecondPair = 1, bsOpening = 2 };
// The packets of the deal: 3, 4, 3 cards to each seat, the skat left.
constexpr std::array<int32_t, 9> PACKETS{3, 3, 3, 4, 4, 4, 3, 3, 3};

controller::TControllerHost& host() { return controller::host(); }
std::string frag(const char* key) { return host().fragment(key); }

void say(int32_t seat, const std::string& text, int32_t kind) {
  if (::soundcontainer) ::soundcontainer->speak(text, seat, kind, false);
}

// The state of the running step: the prompt's builder reads it, so it is stored before every ask.
const TSkatState* stepping = nullptr;

// Changes to the state must be finished before this call, since what is stored here is what the
// prompt is built from. SUBASKED is set first, so that a later step recognises through answered
// that a reply is due.
void ask(cardtable::TTableRec& gs, int32_t seat, int32_t code) {
  gs.akspieler = seat;
  gs.subphase = SUBASKED;
  if (stepping) skatSaveState(*stepping);
  cg->ask(code);
}

bool answered(const cardtable::TTableRec& gs) { return gs.subphase == SUBASKED && gs.inputstate == isFree; }

// The answer is taken: the prompt is no longer open.
void useaction(cardtable::TTableRec& gs) {
  // Only res_kind and subphase are overwritten. Handlers may still read res_ii and the prompt code
  // afterwards, but must fetch res_kind before this call.
  gs.res_kind = ACTIONUSED;
  gs.subphase = 0;
}

// ---- The start ----

void builddeck() {
  TSpieler& deck = spieler[SKATDECK];
  deck.hand.anz = 0;
  for (int32_t t = 1; t <= SKATTOPRANK; ++t)
    for (int32_t f = 1; f <= SKATSUITS; ++f) deck.hand.k[++deck.hand.anz] = TCard{uint8_t(t), uint8_t(f), 0};
  hand_todisplay(deck);
  shufflestack(deck);
  skatLaySkat(deck);
}

void setsortkeys() {
  // Jacks get 1004 down to 1001 for suits 1 to 4 and so sort above every plain card; the plain
  // suits follow in blocks, 400 + t for suit 1 down to 100 + t for suit 4.
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= SKATTOPRANK; ++t) prltab[f][t] = t == rkJack ? 1005 - f : 500 - 100 * f + t;
}

void newgamefields(TSkatState& s) {
  s.keptcontract = s.contract;
  s.contract = 0;
  s.playcontract = 0;
  s.bidword = {};
  s.gamebid = s.level = s.value = 0;
  s.announce = s.hand = s.won = s.rum = 0;
  s.spitze = s.spitzefailed = 0;
  s.ramsch = s.schieberamsch = s.bock = 0;
  s.pushes = s.failedjungfrau = s.kontralevel = s.loops = 0;
  s.declarerpoints = s.defenderpoints = 0;
  s.earlyend = 0;
  for (int32_t p = 1; p <= SKATSEATS; ++p) {
    s.virgin[p] = 1, s.jungfrau[p] = 0;
    s.seattricks[p].anz = 0;
  }
  for (THand* h : {&s.skatcopy, &s.dealtskat, &s.declarertricks, &s.defendertricks, &s.played, &s.trickorder,
                   &s.lasttrick})
    h->anz = 0;
  // The trick has one slot per seat, so its length stays 3 even while empty; trickorder tells how
  // many cards have really been played.
  s.trick = THand{};
  s.trick.anz = 3;
}

// ---- Helpers of the flow ----

THand readhand(int32_t stack) {
  TSpieler& h = spieler[stack];
  hand_fromdisplay(h);
  return h.hand;
}

void setcontract(TSkatState& s, int32_t contract) {
  s.contract = s.playcontract = contract;
  skatgame.contract = contract;
}

void advancebid(TSkatState& s) {
  // Moves on to the first value above the current bid but stops at the last entry, which may then
  // be no higher than the bid. bidanswer tests for that.
  if (s.bidindex < 1) s.bidindex = 1;
  while (s.bidindex < s.bidcount && s.bidtable[s.bidindex] <= s.currentbid) ++s.bidindex;
}

// ---- The deal ----

void dealover(cardtable::TTableRec& gs, TSkatState& s) {
  // The hands are recorded before anything is played or discarded, because skatEvaluateHands works
  // on these copies and not on the table.
  for (int32_t p = 1; p <= SKATSEATS; ++p) s.dealt[p] = readhand(p);
  s.dealtskat = readhand(SKATDECK);
  s.skatcopy = s.dealtskat;
  skatEvaluateHands(s);
  s.dealercopy = s.dealer;
  s.listener = skatVorhand(s.dealer);
  s.bidder = skatMittelhand(s.dealer);
  gs.phasestate = 0;
  if (s.marker == 'R') {
    s.ramsch = s.schieberamsch = 1;
    setcontract(s, stRamsch);
    gs.phase = skRamsch;
    gs.akspieler = s.dealer;
    s.loops = 0;
    return;
  }
  gs.phase = skBid;
  s.currentbid = NOBID;
  s.bidderspeaks = 1;
  s.bidindex = 1;
  advancebid(s);
  ask(gs, s.bidder, spBid);
}

void dealstep(cardtable::TTableRec& gs, TSkatState& s) {
  if (gs.phasestate >= int32_t(PACKETS.size())) {
    dealover(gs, s);
    // Called after dealover, because skatLaySkat turns the second card only once the phase is no
    // longer the deal.
    skatLaySkat(spieler[SKATDECK]);
    return;
  }
  const bool reversed = gs.dealdirection == 2;
  // The turn moves before the packet is dealt, so with the dealer as starting seat the first
  // packet goes to the neighbour in the dealing direction.
  gs.akspieler = reversed ? skatPrevSeat(gs.akspieler) : skatNextSeat(gs.akspieler);
  gethand(gs.akspieler, PACKETS[size_t(gs.phasestate)], 0, 0, SKATDECK, 0);
  ++gs.phasestate;
}

// ---- The bidding ----

void declarerfound(cardtable::TTableRec& gs, TSkatState& s, int32_t seat) {
  s.declarer = s.playdeclarer = seat;
  s.spitze = s.spitzefailed = 0;
  s.earlyend = 0;
  setcontract(s, s.eval[seat].planspiel);
  gs.phase = skDeclare;
  gs.phasestate = dsSkatAsked;
  ask(gs, seat, s.o.rum ? spRumSkat : spSkat);
}

void allpassed(cardtable::TTableRec& gs, TSkatState& s) {
  // This Ramsch enters at state 7, so it is played at once without the Grand Hand offer or the
  // pushing round.
  if (s.o.bockramsch && s.o.ramschnobid) {
    s.ramsch = 1, s.schieberamsch = 0;
    setcontract(s, stRamsch);
    gs.phase = skRamsch;
    gs.phasestate = 7;
    return;
  }
  setcontract(s, stPassed);
  gs.phase = skDeclare;
  gs.phasestate = dsEnd;
}

void passed(cardtable::TTableRec& gs, TSkatState& s, int32_t seat) {
  say(seat, frag("f_skat_passe"), 16);
  switch (gs.phasestate) {
  case bsFirstPair:
    gs.phasestate = bsSecondPair;
    // The seat that did not pass becomes the listener and the dealer bids against it. If the
    // listener gives up at 20, the bidder takes that place and the dealer must start above 20.
    s.listener = seat == s.bidder ? s.listener : s.bidder;
    s.bidder = s.dealer;
    advancebid(s);
    return ask(gs, s.bidder, spBid);
  case bsSecondPair:
    // Under 18 no one has bid, so the remaining listener is asked whether to open; passing there
    // too leads to allpassed.
    if (s.currentbid < OPENINGBID) {
      gs.phasestate = bsOpening;
      s.bidder = s.listener;
      advancebid(s);
      return ask(gs, s.bidder, spBid);
    }
    return declarerfound(gs, s, seat == s.bidder ? s.listener : s.bidder);
  default: return allpassed(gs, s);
  }
}

void bidanswer(cardtable::TTableRec& gs, TSkatState& s) {
  const int32_t seat = gs.akspieler;
  const int32_t answer = gs.res_ii;
  const int32_t code = gs.bl.promptcode;
  useaction(gs);
  if (answer == 43) return passed(gs, s, seat);
  if (code == spBid) {
    s.currentbid = s.bidtable[std::clamp(s.bidindex, 1, std::max(1, s.bidcount))];
    s.bidword[seat] = s.currentbid;
    say(seat, std::to_string(s.currentbid), 14);
    if (gs.phasestate == bsOpening) return declarerfound(gs, s, seat);
    return ask(gs, s.listener, spHold);
  }
  s.bidword[seat] = s.currentbid;
  say(seat, std::to_string(s.currentbid), 15);
  // If even the last value is not above the bid, the bidder cannot go higher, and the seat that
  // has just held it becomes declarer.
  advancebid(s);
  if (s.bidtable[s.bidindex] <= s.currentbid) return declarerfound(gs, s, seat); // nothing left to bid
  ask(gs, s.bidder, spBid);
}

// ---- The Ramsch set-up ----

void startramschplay(cardtable::TTableRec& gs, TSkatState& s) {
  s.hand = 0, s.announce = 0;
  // Seat 1 is entered as declarer although Ramsch has none; trickdone, showplates and
  // skatMarkPicture test for stRamsch before they give the declarer special treatment.
  s.declarer = s.playdeclarer = 1;
  setcontract(s, stRamsch);
  s.skatcopy = readhand(SKATDECK);
  gs.phase = skDeclare;
  gs.phasestate = dsStartPlay;
}

void ramschstep(cardtable::TTableRec& gs, TSkatState& s) {
  if (gs.phasestate == 7) return startramschplay(gs, s);
  const int32_t seat = gs.akspieler;
  switch (gs.phasestate) {
  case 0:
    // loops counts the seats asked. After three refusals of Grand Hand the turn is back at the
    // first seat and loops starts again from 0 for the pushing round. There each seat runs from
    // state 2 to 6, and the third one leads on to 7.
    if (s.o.grandhand && s.loops < SKATSEATS) {
      ++s.loops;
      gs.phasestate = 1;
      return ask(gs, seat, spGrandHand);
    }
    s.loops = 0;
    gs.phasestate = 2;
    return;
  case 1:
    if (!answered(gs)) return;
    useaction(gs);
    if (gs.res_ii != 66) {
      s.ramsch = s.schieberamsch = 0;
      s.eval[seat].planspiel = stGrand;
      setcontract(s, stGrand);
      s.hand = 1;
      s.declarer = s.playdeclarer = seat;
      s.bidword[seat] = s.gamebid = 72;
      s.currentbid = 0;
      s.skatcopy = readhand(SKATDECK);
      gs.phase = skDeclare;
      gs.phasestate = dsAnnounce;
      return;
    }
    say(seat, frag("f_skat_gesund"), 13);
    gs.akspieler = skatNextSeat(seat);
    gs.phasestate = 0;
    if (s.loops >= SKATSEATS) s.loops = 0, gs.phasestate = 2;
    return;
  case 2:
    ++s.loops;
    gs.phasestate = 3;
    return ask(gs, seat, spPush);
  case 3:
    if (!answered(gs)) return;
    useaction(gs);
    if (gs.res_ii == 51) {
      say(seat, frag("f_skat_nimmtskatauf"), 0);
      gethand(seat, 2, 0, 0, SKATDECK, 0);
      gs.phasestate = 4;
      gs.subphase = SUBPLAYED;
      return;
    }
    ++s.pushes;
    say(seat, frag("f_skat_schiebt"), 12);
    gs.phasestate = 5;
    return;
  case 4: return; // putting two cards away: handled with the declarer's discard
  case 5:
    // The prompt code shows whether this seat has had the question: the first pass asks, the next
    // takes the answer. That is why discardstep clears the code before it enters this state.
    if (s.o.jungfrau && gs.bl.promptcode != spJungfrau) return ask(gs, seat, spJungfrau);
    if (answered(gs) && gs.bl.promptcode == spJungfrau) {
      useaction(gs);
      if (gs.res_ii == 68) {
        say(seat, frag("f_skat_jungfrau"), 1);
        s.jungfrau[seat] = 1;
      }
    }
    gs.phasestate = 6;
    return;
  default:
    gs.akspieler = skatNextSeat(seat);
    gs.bl.promptcode = 0;
    gs.phasestate = s.loops >= SKATSEATS ? 7 : 2;
    return;
  }
}

// ---- The skat and the declaration ----

// Putting two cards away: the hand card or skat card clicked, or "fertig".
void discardstep(cardtable::TTableRec& gs, TSkatState& s, bool ramsch) {
  const int32_t seat = gs.akspieler;
  if (gs.subphase == SUBASKED && !answered(gs)) return;
  if (gs.subphase == SUBASKED) {
    // Each click moves one card: a table card goes back to the hand, a hand card goes to the skat
    // while that holds fewer than two. SUBPLAYED then lets the next step read the hand afresh and
    // ask again, with spDone offered only at two cards.
    const uint8_t kind = gs.res_kind;
    const int32_t index = gs.res_ii;
    useaction(gs);
    if (kind == akChoice && gs.bl.promptcode == spDone) {
      s.skatcopy = readhand(SKATDECK);
      if (ramsch) {
        gs.phasestate = 5;
        gs.bl.promptcode = 0;
        return;
      }
      gs.phasestate = dsContract;
      return ask(gs, seat, spContract);
    }
    if (kind == akTableCard && spieler[SKATDECK].anz > 0) {
      gethand(seat, 1, 0, 0, SKATDECK, 0);
    } else if (kind == akHandCard && index >= 1 && index <= spieler[seat].anz && spieler[SKATDECK].anz < 2) {
      const TCard c = readhand(seat).k[index];
      // Where Jacks may not be pushed, the card stays in the hand and the same prompt is repeated.
      if (ramsch && c.t == rkJack && !s.o.pushjacks) return ask(gs, seat, gs.bl.promptcode);
      playtotrick(seat, index, SKATDECK, 0);
      skatLaySkat(spieler[SKATDECK]); // the second card put away lies across the first
    }
    gs.subphase = SUBPLAYED;
    return;
  }
  readhand(seat);
  ask(gs, seat, spieler[SKATDECK].anz == 2 ? spDone : spDiscard);
}

void showrum(cardtable::TTableRec& gs, TSkatState& s);

void skatanswer(cardtable::TTableRec& gs, TSkatState& s) {
  const int32_t seat = gs.akspieler;
  const int32_t answer = gs.res_ii;
  useaction(gs);
  s.gamebid = s.currentbid;
  if (answer == 45) {
    s.hand = 1;
    s.skatcopy = readhand(SKATDECK);
    gs.phasestate = dsContract;
    return ask(gs, seat, spContract);
  }
  s.hand = 0;
  s.rum = answer == 46;
  if (s.rum) return showrum(gs, s);
  say(seat, frag("f_skat_nimmtskatauf"), 0);
  gethand(seat, 2, 0, 0, SKATDECK, 0);
  gs.phasestate = dsDiscard;
  gs.subphase = SUBPLAYED;
}

// "Rum": the skat lies face up in the middle, its cards apart, for everyone to see.
void showrum(cardtable::TTableRec& gs, TSkatState& s) {
  s.loops = 0;
  const int32_t n = std::min(spieler[SKATDECK].anz, SKATSIZE);
  for (int32_t i = 1; i <= n; ++i) {
    skatRumSpot(spieler[SKATMIDDLE].k[i].place, i);
    const float delay = RUMDELAY * float(i - 1);
    if (i < n) movecard(SKATDECK, i, SKATMIDDLE, i, true, fmNormal, mkTransfer, delay, i, 0);
    else movecardsetlast(SKATDECK, i, SKATMIDDLE, i, true, fmNormal, mkTransfer, delay, i);
  }
  gs.phasestate = dsRum;
  gs.subphase = SUBPLAYED;
}

// The shown skat stays a few steps in the middle; then the declarer takes it.
void rumstep(cardtable::TTableRec& gs, TSkatState& s) {
  // Steps are counted only once the cards have landed. The first brings the spoken line, and the
  // fourth moves the skat into the declarer's hand, from where the normal discard follows.
  if (movecount != 0) return; // the skat is still on its way
  ++s.loops;
  if (s.loops == 1) say(gs.akspieler, frag("f_skat_rumsag"), 1);
  if (s.loops < RUMSHOWN) return;
  gethand(gs.akspieler, spieler[SKATMIDDLE].anz, 0, 0, SKATMIDDLE, 0);
  gs.phasestate = dsDiscard;
  gs.subphase = SUBPLAYED;
}

void contractanswer(cardtable::TTableRec& gs, TSkatState& s) {
  const int32_t answer = gs.res_ii;
  useaction(gs);
  // Any answer other than a suit game, Null or Grand gives the game up as overbid, and it is
  // settled without play.
  if (answer == stNoGame || !(skatIsSuitGame(answer) || answer == stNull || answer == stGrand)) {
    s.eval[s.declarer].planspiel = 0;
    setcontract(s, stOverbid);
    gs.phasestate = dsEnd;
    return;
  }
  setcontract(s, answer);
  // A declarer who took the skat has nothing to announce in a suit game or Grand. Null always
  // passes through the question, because its kind is chosen there.
  gs.phasestate = s.hand || answer == stNull ? dsAnnounce : dsSpitze;
}

void announceanswer(cardtable::TTableRec& gs, TSkatState& s) {
  const int32_t answer = gs.res_ii;
  useaction(gs);
  const bool null = s.contract == stNull;
  if (answer == 2 && !null) s.announce = alSchneiderAnnounced;
  else if (answer == 3 && !null) s.announce = alSchwarzAnnounced;
  else if (answer == 4) s.announce = alOuvert;
  else s.announce = alNone;
  gs.phasestate = dsSpitze;
}

void startplay(cardtable::TTableRec& gs, TSkatState& s) {
  s.skatcopy = readhand(SKATDECK);
  setcontract(s, s.contract);
  TSpieler& own = spieler[1];
  hand_fromdisplay(own);
  // The hand is sorted only now that the contract is known, since the order depends on it; the
  // position codes are then renumbered to match the new places.
  skatSortHand(own.hand, s.contract);
  hand_todisplay(own);
  for (int32_t i = 1; i <= own.anz; ++i) own.k[i].code.pos = int16_t(i);
  if (s.contract != stRamsch) say(s.declarer, skatGameText(s), 4);
  gs.phase = skPlay;
  gs.subphase = SUBASK;
  gs.phasestate = 0;
  s.trick = THand{};
  s.trick.anz = 3;
  s.trickorder.anz = s.declarertricks.anz = s.defendertricks.anz = s.played.anz = 0;
  for (int32_t p = 1; p <= SKATSEATS; ++p) s.seattricks[p].anz = 0;
  s.tocome = 2;
  gs.akspieler = s.leader = s.trickleader = skatVorhand(s.dealer);
  // Everything for the first trick is already prepared above, so the Kontra round only has to hand
  // over to skPlay when it is done.
  if (s.contract != stRamsch && s.o.kontra && s.o.kontraafterdeclaration) {
    gs.phase = skKontra;
    gs.phasestate = 0;
  }
}

// The game ends: settled and booked; the next game may have started in there.
void endgame(TSkatState& s) {
  skatEndGame(s);
  // s is loaded again because skatStep stores it at the end of the step; the old copy would
  // overwrite a game that skatEndGame has just started.
  s = skatState();
}

void declarestep(cardtable::TTableRec& gs, TSkatState& s) {
  if (gs.phasestate == dsEnd) return endgame(s);
  if (gs.phasestate == dsStartPlay) return startplay(gs, s);
  if (gs.phasestate == dsDiscard) return discardstep(gs, s, false);
  if (gs.phasestate == dsRum) return rumstep(gs, s);
  // States that wait for no simple answer have been handled above. Here an answer is sorted by its
  // prompt code and sets the next state; the lines below then put that state's question in a
  // following step.
  if (gs.subphase == SUBASKED) {
    if (!answered(gs)) return;
    switch (gs.bl.promptcode) {
    case spSkat:
    case spRumSkat: return skatanswer(gs, s);
    case spContract: return contractanswer(gs, s);
    case spAnnounce:
    case spNullKind: return announceanswer(gs, s);
    case spSpitze:
      useaction(gs);
      s.spitze = gs.res_ii == 61;
      gs.phasestate = dsStartPlay;
      return;
    default: useaction(gs); return;
    }
  }
  if (gs.phasestate == dsAnnounce) return ask(gs, s.declarer, s.contract == stNull ? spNullKind : spAnnounce);
  if (gs.phasestate == dsSpitze) {
    if (s.o.spitze && skatIsSuitGame(s.contract)) return ask(gs, s.declarer, spSpitze);
    s.spitze = 0;
    gs.phasestate = dsStartPlay;
  }
}

// ---- Kontra ----

int32_t nextoffer(const TSkatState& s) {
  // Returns the prompt for the next level, or 0 when the options allow no more: Re needs kontrare
  // or kontraall, Sup and Hirsch need kontraall.
  const bool upto2 = s.o.kontrare || s.o.kontraall;
  switch (s.kontralevel) {
  case 0: return spKontra;
  case 1: return upto2 ? spRe : 0;
  case 2: return s.o.kontraall ? spSup : 0;
  case 3: return s.o.kontraall ? spHirsch : 0;
  default: return 0;
  }
}

void kontradone(cardtable::TTableRec& gs, TSkatState& s) {
  gs.phase = skPlay;
  gs.subphase = SUBASK;
  gs.phasestate = 0;
  gs.akspieler = s.o.kontraafterdeclaration ? skatVorhand(s.dealer) : s.trickleader;
}

void kontrastep(cardtable::TTableRec& gs, TSkatState& s) {
  if (gs.phasestate == 0) {
    s.secondoffered = 0;
    s.kontraseat = skatNextSeat(s.declarer);
    gs.phasestate = 2;
  }
  if (gs.phasestate == 1) {
    if (!answered(gs)) return;
    const int32_t answer = gs.res_ii;
    useaction(gs);
    if (answer < 0) {
      // At levels 0 and 2 the defenders are asked, so a refusal passes the offer to the other one:
      // with declarer 2 first seat 3, then seat 1. secondoffered holds for the whole round, so a
      // second refusal ends it. At levels 1 and 3 the declarer's refusal ends it at once.
      if ((s.kontralevel == 0 || s.kontralevel == 2) && !s.secondoffered) {
        s.secondoffered = 1;
        s.kontraseat = skatNextSeat(gs.akspieler) == s.declarer ? skatNextSeat(s.declarer) : skatNextSeat(gs.akspieler);
        gs.phasestate = 2;
      } else {
        return kontradone(gs, s);
      }
    } else {
      s.kontralevel = std::clamp(answer, 0, 4);
      if (s.kontralevel > 0) {
        static const char* names[] = {"", "f_skat_kontra", "f_skat_re", "f_skat_sup", "f_skat_hirsch"};
        skatVoiceComment(vcKontra, gs.akspieler, s.kontralevel, s.contract);
        say(gs.akspieler, frag(names[s.kontralevel]), 1);
      }
      gs.phasestate = 2;
    }
  }
  const int32_t code = nextoffer(s);
  if (code == 0) return kontradone(gs, s);
  gs.phasestate = 1;
  // The prompt goes to the side that did not raise last: the declarer at odd levels, a defender at
  // even ones.
  ask(gs, s.kontralevel % 2 == 1 ? s.declarer : s.kontraseat, code);
}

// ---- The play ----

bool earlyend(TSkatState& s, int32_t seat) {
  const int32_t winner = s.trickleader;
  // With Spitze the trump 7 may fall only in the last trick, and the declarer has to win it. Seat
  // 1's empty hand serves as the sign of the last trick, since all hands are equally long between
  // tricks.
  if (s.spitze && skatIsSuitGame(s.contract)) {
    for (int32_t i = 1; i <= 3; ++i)
      if (s.lasttrick.k[i].t == rk7 && s.lasttrick.k[i].f == s.contract &&
          (spieler[1].anz > 0 || winner != s.declarer))
        s.spitzefailed = 1;
  }
  s.virgin[winner] = 0;
  if (s.jungfrau[winner]) s.failedjungfrau = winner;
  // Later tests override earlier ones. A Null declarer who takes the very last trick therefore
  // ends with reason 3 and earlyend set, although the hands are empty; reason 1 alone counts as a
  // game played out.
  int32_t reason = 0;
  if (spieler[seat].anz == 0) reason = 1;
  if (winner != s.declarer && (s.announce == alSchwarzAnnounced || s.announce == alOuvert) && s.contract != stNull)
    reason = 2;
  if (winner == s.declarer && s.contract == stNull) reason = 3;
  if (s.jungfrau[winner] && s.contract == stRamsch) reason = 4;
  if (s.spitzefailed) reason = 5;
  if (reason == 0) return false;
  s.earlyend = reason > 1;
  return true;
}

void playcard(cardtable::TTableRec& gs, TSkatState& s) {
  const int32_t seat = gs.akspieler;
  const int32_t index = gs.res_ii;
  const uint8_t kind = gs.res_kind;
  useaction(gs);
  const THand h = readhand(seat);
  const THand legal = skatPlayable(h, skatLedCard(s), s.contract);
  bool ok = kind == akHandCard && index >= 1 && index <= h.anz;
  if (ok) {
    ok = false;
    for (int32_t i = 1; i <= legal.anz; ++i) ok = ok || samecard(legal.k[i], h.k[index]);
  }
  if (!ok) {
    gs.subphase = SUBASK; // not a card of this trick: asked again
    return;
  }
  const TCard c = h.k[index];
  playtotrick(seat, index, SKATMIDDLE, 0);
  // tocome is 2 only between tricks, and playstep relies on that to look for an early end.
  --s.tocome;
  if (s.trickorder.anz == 0) s.leader = seat;
  // The trick is kept twice: trickorder in playing order, whose first card is the one to follow,
  // and trick by seat, as skatTrickWinner is given it.
  s.trickorder.k[++s.trickorder.anz] = c;
  s.trick.k[seat] = c;
  gs.subphase = s.trickorder.anz >= 3 ? SUBTRICK : SUBASK;
  if (s.trickorder.anz < 3) gs.akspieler = skatNextSeat(seat);
}

// A trick of many points: its winner, or one who lost it, may say what they think of it.
void trickcomment(const TSkatState& s, int32_t winner, int32_t points) {
  if (rnd() < 0.5) return skatVoiceComment(vcTrickWon, winner, points, s.contract);
  if (s.declarer != winner) return skatVoiceComment(vcTrickLost, s.declarer, points, s.contract);
  skatVoiceComment(vcTrickLost, rnd() < 0.5 ? skatNextSeat(winner) : skatPrevSeat(winner), points, s.contract);
}

void trickdone(cardtable::TTableRec& gs, TSkatState& s) {
  TSkatTrick t{};
  for (int32_t p = 1; p <= 3; ++p) t[size_t(p)] = s.trick.k[p];
  const int32_t winner = skatTrickWinner(t, s.leader, s.contract);
  gs.akspieler = s.leader = s.trickleader = winner;
  // In Ramsch all tricks go to defendertricks, whoever wins them; the cards each seat took are
  // found in seattricks.
  THand& side = winner == s.declarer && s.contract != stRamsch ? s.declarertricks : s.defendertricks;
  for (int32_t i = 1; i <= 3; ++i) {
    const TCard c = s.trickorder.k[i];
    side.k[++side.anz] = c;
    s.seattricks[winner].k[++s.seattricks[winner].anz] = c;
    s.played.k[++s.played.anz] = c;
  }
  int32_t points = 0;
  for (int32_t p = 1; p <= 3; ++p) points += skatCardPoints(t[size_t(p)]);
  trickcomment(s, winner, points);
  s.tocome = 2;
  s.lasttrick = s.trick;
  s.trick = THand{};
  s.trick.anz = 3;
  s.trickorder.anz = 0;
  const int32_t pile = SKATWONBASE + winner;
  // The pile's size is taken before the moves start, so the three cards land behind the earlier
  // tricks.
  const int32_t base = spieler[pile].anz;
  for (int32_t i = 1; i <= 3; ++i) {
    if (i < 3) movecard(SKATMIDDLE, i, pile, base + i, true, fmNormal, mkNoArc, 0.1f * float(i), i, 0);
    else movecardsetlast(SKATMIDDLE, i, pile, base + i, true, fmNormal, mkNoArc, 0.3f, i);
  }
  gs.subphase = SUBASK;
  // Three cards played means that the first trick has just ended, the one moment for Kontra when
  // it does not follow the declaration.
  if (s.played.anz == 3 && s.contract != stRamsch && s.o.kontra && !s.o.kontraafterdeclaration) {
    gs.phase = skKontra;
    gs.phasestate = 0;
  }
}

void playstep(cardtable::TTableRec& gs, TSkatState& s) {
  switch (gs.subphase) {
  case SUBASK:
    // Runs before the winner leads again, because trickdone has set trickleader and lasttrick by
    // then. An illegal lead comes back here and repeats the test with the same result.
    if (s.played.anz > 0 && s.tocome == 2 && earlyend(s, gs.akspieler)) return endgame(s);
    if (spieler[gs.akspieler].anz == 0) {
      s.earlyend = 0;
      return endgame(s);
    }
    return ask(gs, gs.akspieler, spPlayCard);
  case SUBASKED:
    if (answered(gs)) playcard(gs, s);
    return;
  case SUBTRICK: return trickdone(gs, s);
  default: gs.subphase = SUBASK; return;
  }
}

// The seat plates: name and total; the last bid while the bidding runs; the declared game once
// the play has begun.
void showplates(const cardtable::TTableRec& gs, const TSkatState& s) {
  controller::TControllerHost& h = host();
  for (int32_t p = 1; p <= SKATSEATS && p <= PLATESEATS; ++p) {
    h.platepicture(p, skatMarkPicture(gs, s, p));
    if (gs.bubblestate[p] != 0) continue;
    std::string text = h.playername(p) + ": " + std::to_string(gs.sheet.totals[p]);
    if (gs.phase == skBid && s.bidword[p] > 0) text = h.playername(p) + ": " + std::to_string(s.bidword[p]);
    const bool declared = gs.phase == skPlay || gs.phase == skKontra;
    if (declared && p == s.declarer && s.contract != stRamsch) text = h.playername(p) + ": " + skatGameText(s);
    h.platetext(p, text);
  }
}

} // namespace

// ---- Entry points ----

int32_t skatPanelContract(const cardtable::TTableRec& gs, const TSkatState& s) {
  // declarerfound already stores the planned game as contract, so the panel stays empty until
  // dsStartPlay; otherwise it would show the plan before the declarer has chosen.
  const bool undeclared = gs.phase == skDeal || gs.phase == skBid || (gs.phase == skDeclare && gs.phasestate != dsStartPlay);
  const int32_t c = undeclared ? 0 : s.contract;
  return skatIsSuitGame(c) || c == stNull || c == stGrand || c == stRamsch ? c : 0;
}

int32_t skatMarkPicture(const cardtable::TTableRec& gs, const TSkatState& s, int32_t seat) {
  if ((gs.phase == skBid || gs.phase == skDeclare) && seat == gs.akspieler) return plateturnpicture;
  if (gs.phase != skPlay || seat != s.declarer || s.contract == stRamsch) return 0;
  return host().contracttexture(s.contract);
}

void skatRefreshPlates() {
  if (cg) showplates(cg->gs, skatState());
}

void skatIpanel() {
  if (!cg) return;
  host().panelcontract(skatPanelContract(cg->gs, skatState()));
}

TSkatState skatState() { return skatLoadState(cg->gs); }
void skatSaveState(const TSkatState& s) { skatStoreState(cg->gs, s); }

// The pointer reaches into s and is valid only as long as s lives and is not changed; null means
// that the seat leads.
const TCard* skatLedCard(const TSkatState& s) { return s.trickorder.anz > 0 ? &s.trickorder.k[1] : nullptr; }

THand skatHandOf(int32_t seat) { return readhand(seat); }

void skatLaySkat(TSpieler& deck) {
  constexpr float SKATAPART = 30; // degrees between the skat's two cards
  constexpr int32_t SECOND = 2;
  const bool dealt = cg && cg->gs.phase != skSetup && cg->gs.phase != skDeal;
  deck.k[SECOND].place.at.c = deck.k[1].place.at.c + (dealt ? SKATAPART : 0);
}

TSkatComment skatCommentFor(TSkatCommentType type, int32_t value, int32_t contract) {
  if (type == vcKontra) {
    static constexpr std::array<int32_t, 5> LEVELS{0, 70, 85, 92, 96}; // Kontra, Re, Sup, Hirsch
    return {KONTRAFAMILY, 0, LEVELS[size_t(std::clamp(value, 0, 4))]};
  }
  // A trick of 25 points gives emotion 2 and level 60 * 0.6 + 34 = 70; for a lost trick the
  // emotion is negated. Below 20 points, and in Null and Ramsch, the comment is empty.
  constexpr int32_t LOUDTRICK = 20;
  if (value < LOUDTRICK || contract == stNull || contract == stRamsch) return {};
  const int32_t emotion = value >= 30 ? 3 : value >= 24 ? 2 : 1;
  const int32_t level = value >= 30 ? 80 : value >= 24 ? 60 : 40;
  return {EMOTIONFAMILY, type == vcTrickWon ? emotion : -emotion, int32_t(std::lround(level * 0.6 + 34))};
}

void skatVoiceComment(TSkatCommentType type, int32_t seat, int32_t value, int32_t contract) {
  if (!::soundcontainer || !cg || seat < 1 || seat > SKATSEATS) return;
  if (cg->seatkind(seat) == skRemote) return;
  if (type == vcKontra && cg->gs.akspieler == 1) return;
  const TSkatComment c = skatCommentFor(type, value, contract);
  if (c.level > 0) ::soundcontainer->comment(seat, c.family, c.emotion, c.emotion, c.level);
}

void skatRumSpot(TCardPlace& place, int32_t card) {
  constexpr float RUMAPART = 120; // each shown card this far from the middle
  place.at.x = card == 1 ? -RUMAPART : RUMAPART;
  place.at.y = 0, place.at.a = 0, place.at.b = 0, place.at.c = 0;
}

void skatStart(bool newmatch) {
  TSkatState s = skatState();
  if (newmatch) {
    s = TSkatState{};
    // A network match takes the agreed options, otherwise the options page is asked if there is
    // one. Later games keep them, since newgamefields does not touch options, dealer or queue.
    const bool net = host().isnetgame();
    s.o = net ? skatAgreedOptions() : skatpage ? skatpage() : TSkatOptions{};
    s.o.gameslimit = std::clamp(s.o.gameslimit, 1, 200);
  }
  newgamefields(s);
  s.marker = 0;
  if (!s.queue.empty()) {
    // One mark is used up per game; dealover turns an 'R' into a Ramsch round without bidding.
    s.marker = uint8_t(s.queue[0]);
    s.queue.erase(0, 1);
  }
  cg->playercount = anzspieler = SKATSEATS;
  cg->initgame();
  setsortkeys();
  const TSkatBidTable table = skatBuildBidTable(s.o.grandbase());
  s.bidcount = table.count;
  for (int32_t i = 1; i <= 100; ++i) s.bidtable[i] = table.v[size_t(std::min(i, 100))];
  s.bidindex = 0;
  for (int32_t st = 1; st <= STACKCOUNT; ++st) {
    spieler[st].hand.anz = 0;
    hand_todisplay(spieler[st]);
  }
  builddeck();
  if (newmatch) {
    s.dealer = s.o.firstdealer >= 1 && s.o.firstdealer <= 3 ? s.o.firstdealer : 1 + rndint(3);
  } else {
    s.dealer = skatNextSeat(s.dealer);
  }
  cg->gs.akspieler = s.dealer;
  skatgame.contract = 0;
  skatSaveState(s);
  // The machines of a network game compare their states; the chef's deck and dealer then replace
  // this machine's before the deal.
  if (host().isnetgame()) {
    cg->gs.startspieler = s.dealer;
    host().syncdeal(newmatch);
  }
}

void skatRestore() {
  // Has to come first, since skatState below reads the restored record. The sort keys and
  // skatgame.contract are globals and are therefore set again here.
  controller::restoretable(*cg);
  anzspieler = cg->playercount = SKATSEATS;
  setsortkeys();
  skatgame.contract = skatState().playcontract;
  skatIpanel();
}

void skatStep(cardtable::TTableRec& gs) {
  TSkatState s = skatState();
  // Points at this call's local state, so that ask stores the very object the phases change; it is
  // cleared before s goes out of scope.
  stepping = &s;
  skatgame.contract = s.playcontract;
  switch (gs.phase) {
  case skSetup:
    if (host().isnetgame() && gs.startspieler >= 1 && gs.startspieler <= SKATSEATS) s.dealer = gs.startspieler;
    gs.phase = skDeal;
    gs.phasestate = 0;
    gs.akspieler = s.dealer;
    break;
  case skDeal: dealstep(gs, s); break;
  case skBid:
    if (answered(gs)) bidanswer(gs, s);
    break;
  case skRamsch:
    if (gs.phasestate == 4) discardstep(gs, s, true);
    else ramschstep(gs, s);
    break;
  case skKontra: kontrastep(gs, s); break;
  case skDeclare: declarestep(gs, s); break;
  case skPlay: playstep(gs, s); break;
  default: break;
  }
  // The start of play and the end need no answer, so they are carried out within the same step
  // that led to them, unless a question is open.
  if (gs.phase == skDeclare && (gs.phasestate == dsStartPlay || gs.phasestate == dsEnd) &&
      gs.subphase != SUBASKED)
    declarestep(gs, s);
  skatgame.contract = s.playcontract;
  skatSaveState(s);
  stepping = nullptr;
  showplates(gs, s);
  if (gs.subphase == SUBASK) host().panelcontract(skatPanelContract(gs, s));
}

} // namespace games
