/*
 * Plays a Doppelkopf deal as a state machine. dokoStart prepares the deal; each dokoStep then
 * loads the state, does one step chosen by gs.phase and gs.phasestate, stores the state and
 * refreshes the panel. The way leads from dealing through the reservations and their resolution,
 * with an Armut exchange or a choice of solo, to announcements and tricks. A question is put in
 * one step and its answer read in a later one. The state in hand is a copy, so code that calls
 * something using the stored state saves before and loads again after.
 */
#include "games/partnership/dokoflow.h"

#include <algorithm>

#include "cardtable/amove.h"
#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "framework/achtung.h"
#include "platform/ticks.h"
#include "games/partnership/doppelkopf.h"
#include "games/partnership/dokoend.h"
#include "games/partnership/dokoki.h"
#include "games/partnership/dokopanel.h"
#include "games/partnership/trickpiles.h"
#include "games/partnership/trickplay.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;
using controller::akTableCard;

namespace {

constexpr int32_t N = DKSEATS;
constexpr int32_t SPEAKFILE = 1, SPEAKGESUND = 13, SPEAKSCHMEISSE = 10, SPEAKPASSE = 26, SPEAKSOLO = 100;
// The Armut exchange's states.
enum : int32_t { axAsk = 0, axPick = 1, axOffer = 3, axOffered = 4, axHome = 5, axBack = 7, axReturn = 8,
                 axConfirm = 11, axConfirmed = 12 };
constexpr int32_t ARMUTCARDS = 3;

controller::TControllerHost& host() { return controller::host(); }
std::string frag(const char* key) { return host().fragment(key); }

void say(int32_t seat, const std::string& text, int32_t code) {
  if (::soundcontainer) ::soundcontainer->speak(text, seat, code, false);
}

// A reference into the table record, so nextseat and prevseat move the seat on turn by assigning
// to it.
int32_t& active() { return cg->gs.akspieler; }
void nextseat() { active() = dokoSeatPlus(active(), 1); }
void prevseat() { active() = dokoSeatPlus(active(), -1); }

TCard mk(uint8_t t, uint8_t f) {
  TCard c;
  c.t = t;
  c.f = f;
  return c;
}
const TCard CLUBQUEEN = mk(DKQUEEN, DKCLUBS), DIAMONDACE = mk(DKACE, DKDIAMONDS);

// ---- Trump order and the hands' sort ----

} // namespace

namespace {
// Not part of the stored state. It has to be renewed through dokoApplyOrder whenever the kind of
// game or the Schweine change, and after a saved game is loaded.
TDokoOrder currentorder = dokoTrumpOrder(dkNormal, false);
} // namespace

const TDokoOrder& dokoCurrentOrder() { return currentorder; }

// Writes the order to currentorder and to prltab, so the two agree. Call it before a hand is
// sorted under a new order, as solochosen does.
void dokoApplyOrder(const TDokoState& s) {
  currentorder = dokoOrderOf(s);
  const TDokoOrder& o = currentorder;
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = DKNINE; t <= DKACE; ++t) prltab[f][t] = o.value[size_t(f)][size_t(t)];
}

namespace {

void applyorder(const TDokoState& s) { dokoApplyOrder(s); }

void resorthand(int32_t seat) { resortbyvalue(seat); }

// ---- The party table's events ----

bool holds(int32_t seat, const TCard& c) { return dokoCountCard(dokoHandOf(seat), c.t, c.f) > 0; }

// Every seat starts from the public view and adds what its own hand tells. If seat 2 holds a queen
// of clubs, entries 2 and 6 of its own view become Re, while the others still see it open. Without
// the queen it is Kontra, except in an open Hochzeit, where it cannot know yet. The cards must
// have been dealt.
void partiesfromdeal(TDokoState& s) {
  TDokoParties p = dokoPartiesOf(s);
  p[0] = dokoBuildView(s.spielart, s.soloist, s.seat[0].hochzeitseat);
  dokoComplete(p[0]);
  for (int32_t v = 1; v <= N; ++v) {
    TDokoView& view = p[size_t(v)];
    view = p[0];
    if (view.e[size_t(v)] == dpOpen) {
      int32_t own = holds(v, CLUBQUEEN) ? dpRe : (dokoHochzeitOpen(s) ? dpOpen : dpKontra);
      view.e[size_t(v)] = view.e[size_t(v + N)] = own;
    }
    dokoComplete(view);
  }
  dokoSetParties(s, p);
}

// Used before the deal, when no hand can tell anything, so all views equal the public one.
void resetparties(TDokoState& s) {
  TDokoParties p;
  p[0] = dokoBuildView(s.spielart, s.soloist, s.seat[0].hochzeitseat);
  dokoComplete(p[0]);
  for (int32_t v = 1; v <= N; ++v) p[size_t(v)] = p[0];
  dokoSetParties(s, p);
}

void setparty(TDokoState& s, int32_t seat, int32_t party) { dokoSetPartyAll(s, seat, party); }
void completeall(TDokoState& s) { dokoCompleteAll(s); }

// ---- The deal ----

void builddeck(const TDokoState& s) {
  TSpieler& talon = spieler[TALON];
  talon.hand = dokoDeck(s.opt.ohneneunen != 0);
  hand_todisplay(talon);
  shufflestack(talon);
}

void clearseat(TDokoSeat& e, bool newmatch) {
  e.gotdoppelkopf = e.gotkarlchen = e.gotfuchsletzter = e.gotkarlchengefangen = e.gotdullegefangen = 0;
  e.gotfuchs = {};
  e.fuchsfrom = {};
  e.doppelkopfcount = e.clubqueens = 0;
  e.hochzeitknown = 0;
  e.hochzeitseat = e.hochzeitpartner = e.hochzeitcards = 0;
  e.ansagekontra = e.ansagere = 0;
  e.reshochzeit = e.reslust = e.resarmut = e.resschmeissen = 0;
  e.dullefrom = 0;
  // pflichtdone has to outlast a single deal, so an ordinary deal leaves it; dokoStart clears it
  // when a new cycle begins.
  if (newmatch) e.pflichtdone = e.respflicht = 0;
}

// A new match draws the opener at random for a dealer option up to 1; higher values name the seat
// plus one, so 3 gives seat 2. Later deals move on by one seat unless keepopener is set, which
// holds the opener for one deal.
void chooseopener(TDokoState& s, bool newmatch) {
  if (newmatch) {
    s.keepopener = 0;
    s.opener = s.opt.dealer <= 1 ? 1 + rndint(N) : std::clamp(s.opt.dealer - 1, 1, N);
  } else if (s.keepopener) {
    s.keepopener = 0;
  } else {
    s.opener = dokoSeatPlus(s.opener, 1);
  }
  cg->gs.startspieler = s.opener;
  active() = s.opener;
}

// phasestate counts the packets. Dealing style 1 gives every seat a quarter of the talon in one
// step, 12 of 48 cards, and jumps to the end; a network game does not use it. Otherwise four
// rounds of packets follow, one packet a step. Both ways leave the opener as active seat, from
// which the questions start.
void dealstep(cardtable::TTableRec& gs, const TDokoState& s) {
  const bool reversed = gs.dealdirection == 2;
  int32_t& k = gs.phasestate;
  if (gs.dealstyle == 1 && !host().isnetgame()) {
    const int32_t quarter = spieler[TALON].anz / N;
    for (int32_t i = 1; i <= N; ++i)
      gethand(reversed ? N + 1 - i : i, quarter, 0, float(i - 1) * 0.25f, TALON, (i - 1) * quarter);
    k = 4 * N;
    return;
  }
  const bool ohne = s.opt.ohneneunen != 0;
  if (reversed) prevseat();
  else nextseat();
  ++k;
  // Without nines the rounds are 3, 4, none and 3 cards, making 10 instead of 12. The third round
  // is skipped by setting k from 9 to 12, and the seat is moved back so that the fourth round
  // starts at the right one.
  if (ohne && k > 2 * N && k <= 3 * N) {
    k = 3 * N;
    if (reversed) nextseat();
    else prevseat();
    return;
  }
  gethand(active(), ohne && k > N && k <= 2 * N ? 4 : 3, 0, 0, TALON, 0);
}

// ---- Reservations ----

void ask(TDokoState& s, int32_t code) {
  dokoSaveState(s); // the prompt's builder reads the state
  cg->ask(code);
  // Loaded again because the call may have changed the stored state, which the save at the end of
  // the step would otherwise overwrite with the older copy.
  s = dokoState();
}

int32_t answer() { return cg->gs.res_ii; }

void firstask(cardtable::TTableRec& gs, TDokoState& s) {
  int32_t& k = gs.phasestate;
  if (const int32_t due = dokoPflichtsoloDueNow(s, 0); due > 0) {
    // Skips the first round of questions. The caller's ++k makes this 9 with four seats, an odd
    // state of the second round, so the next step reads the answer as a choice of reservation.
    k = 2 * N;
    active() = due;
    s.vorgefuehrt = 1;
    for (int32_t p = 1; p <= N; ++p) s.seat[p].saidvorbehalt = p == due;
    s.seat[0].askowes = 1;
    s.seat[0].askbothqueens = dokoCountCard(dokoHandOf(due), DKQUEEN, DKCLUBS) == 2;
    ask(s, dpKind);
    return;
  }
  nextseat();
  s.seat[active()].saidvorbehalt = 0;
  // Read by the prompt, and later by secondanswer, which accepts a Hochzeit only with both queens.
  s.seat[0].askbothqueens = dokoCountCard(dokoHandOf(active()), DKQUEEN, DKCLUBS) == 2;
  ask(s, dpReserve);
}

void schweinannounce(TDokoState& s) {
  say(active(), frag("f_doko_schwein"), SPEAKFILE);
  s.schweine = 1;
  s.schweinseat = active();
  applyorder(s);
}

void firstanswer(cardtable::TTableRec& gs, TDokoState& s) {
  if (answer() == daSchwein && dokoSchweinAllowedFor(s, active())) {
    schweinannounce(s);
    // Lets the same seat be asked again after the Schwein: k 3 becomes 1, the caller's ++k makes
    // it 2, and firstask's nextseat undoes the step back.
    gs.phasestate -= 2;
    prevseat();
    return;
  }
  // Any answer other than daGesund is taken as a Vorbehalt.
  const bool vorbehalt = answer() != daGesund;
  say(active(), frag(vorbehalt ? "f_skat_vorbehalt" : "f_skat_gesund"), vorbehalt ? SPEAKFILE : SPEAKGESUND);
  s.seat[active()].saidvorbehalt = vorbehalt;
}

void endquestions(cardtable::TTableRec& gs) {
  gs.phasestate = -1; // the pass's step makes it 0: the resolution
  gs.phase = dphResolve;
}

// The next seat with a "Vorbehalt" to ask for it; seats owing their Pflichtsolo first.
bool searchsecond(cardtable::TTableRec& gs, const TDokoState& s) {
  int32_t& k = gs.phasestate;
  const auto vb = [&] { return s.seat[active()].saidvorbehalt != 0; };
  const auto owes = [&] { return s.seat[active()].pflichtdone == 0; };
  if (!s.opt.pflichtsolo) {
    while (k < 4 * N) {
      nextseat();
      k += 2;
      if (vb()) return true;
    }
    return false;
  }
  while (k < 4 * N) {
    nextseat();
    k += 2;
    if (vb() && owes()) return true;
  }
  if (k == 4 * N) active() = s.opener;
  while (k < 6 * N) {
    nextseat();
    k += 2;
    if (vb() && !owes()) return true;
  }
  return false;
}

void secondask(cardtable::TTableRec& gs, TDokoState& s) {
  if (!searchsecond(gs, s)) {
    endquestions(gs);
    return;
  }
  if (!s.vorgefuehrt) {
    s.seat[0].askbothqueens = dokoCountCard(dokoHandOf(active()), DKQUEEN, DKCLUBS) == 2;
    s.seat[0].askowes = s.seat[active()].pflichtdone == 0;
  }
  s.seat[0].hochzeitseat = s.seat[0].hochzeitpartner = 0;
  ask(s, dpKind);
}

// Without the Pflichtsolo option the first solo decides and ends the questions. With it, a
// Lustsolo is noted at level 4 but the questions go on, because a Pflichtsolo at level 5 outranks
// it and ends them.
void soloanswer(cardtable::TTableRec& gs, TDokoState& s, int32_t a) {
  if (!s.opt.pflichtsolo) {
    if (s.reslevel < 4) say(active(), frag("f_doko_solo"), SPEAKFILE);
    s.reslevel = 4;
    endquestions(gs);
  } else if (a == daLust) {
    if (s.reslevel < 4) say(active(), frag("f_doko_lustsolo"), SPEAKFILE);
    s.reslevel = std::max(s.reslevel, 4);
  } else {
    s.reslevel = 5;
    say(active(), frag(s.vorgefuehrt ? "f_doko_wirdvorgefuehrt" : "f_doko_pflichtsolo"), SPEAKFILE);
    endquestions(gs);
  }
}

// Checks the answer against the rules before noting it; one that is not allowed leaves the seat's
// flags at zero. reslevel holds the highest reservation so far: 1 Hochzeit, 2 Armut, 3 throw-in, 4
// Lustsolo, 5 Pflichtsolo.
void secondanswer(cardtable::TTableRec& gs, TDokoState& s) {
  TDokoSeat& me = s.seat[active()];
  const int32_t a = answer();
  const bool solo = (a == daLust || a == daPflicht) && !dokoNoSoloAllowed(s.opt);
  me.reshochzeit = a == daHochzeit && s.seat[0].askbothqueens;
  me.reslust = solo && a == daLust;
  me.respflicht = solo && a == daPflicht;
  me.resarmut = a == daArmut && dokoArmutAllowedFor(s, active());
  me.resschmeissen = a == daSchmeissen && dokoSchmeissenAllowedFor(s, active());
  if (a == daPass) {
    say(active(), frag("f_ginrummy_passe"), SPEAKPASSE);
    me.saidvorbehalt = 0;
    return;
  }
  if (me.reshochzeit) s.reslevel = std::max(s.reslevel, 1);
  if (me.resarmut) s.reslevel = std::max(s.reslevel, 2);
  if (me.resschmeissen) s.reslevel = std::max(s.reslevel, 3);
  if (solo) soloanswer(gs, s, a);
}

// Even states ask and odd ones read the answer; the first 2 * N states belong to the first round.
void questions(cardtable::TTableRec& gs, TDokoState& s) {
  int32_t& k = gs.phasestate;
  if (k == 0) {
    // The first moment with complete hands, so the views are built here, before the computer
    // players prepare with them.
    partiesfromdeal(s);
    dokoKiPrepareDeal(s);
  }
  const bool odd = (k & 1) != 0;
  if (k < 2 * N) odd ? firstanswer(gs, s) : firstask(gs, s);
  else odd ? secondanswer(gs, s) : secondask(gs, s);
  ++k;
}

// ---- Resolution and the start of play ----

std::array<TDokoReserve, 5> reservations(const TDokoState& s) {
  std::array<TDokoReserve, 5> r{};
  for (int32_t p = 1; p <= N; ++p) {
    const TDokoSeat& e = s.seat[p];
    // Filled by position: Pflichtsolo, Lustsolo, throw-in, Armut, Hochzeit. The order must match
    // the fields of TDokoReserve.
    r[size_t(p)] = {e.respflicht != 0, e.reslust != 0, e.resschmeissen != 0, e.resarmut != 0, e.reshochzeit != 0};
  }
  return r;
}

// Goes to the play phase without playing: cardsleft sees schmeisserseat and reports no cards, so
// the deal is settled at once. Another seat's hand is laid open first; seat 1's stays as it is.
void throwin(cardtable::TTableRec& gs, TDokoState& s, int32_t seat) {
  say(seat, frag("f_doko_schmeisse"), SPEAKSCHMEISSE);
  s.schmeisserseat = seat;
  s.spielart = dkNormal;
  if (seat != 1) {
    TPlacement open;
    openhandpos(spieler[seat].base, seat, open);
    slidestack(open, seat, 200);
  }
  gs.phasestate = 1;
  gs.phase = dphPlay;
}

void resolve(cardtable::TTableRec& gs, TDokoState& s) {
  const TDokoResolved r = dokoResolve(reservations(s), s.opener);
  int32_t& k = gs.phasestate;
  // Set before the switch as the usual way on, to startplay. A solo changes it to 2 for the choice
  // of kind, an Armut to -1 for the exchange, and a throw-in to 1 in the play phase.
  k = 3;
  switch (r.kind) {
  case drPflicht:
  case drLust:
    s.soloist = r.seat;
    s.spielart = r.kind == drPflicht ? dkChoosePflicht : dkChooseLust;
    s.seat[0].reslust = r.kind == drLust;
    s.seat[0].respflicht = r.kind == drPflicht;
    active() = s.soloist;
    k = 2;
    ask(s, dpSoloKind);
    break;
  case drSchmeissen: throwin(gs, s, r.seat); break;
  case drArmut:
    say(r.seat, frag("f_doko_armut"), SPEAKFILE);
    s.armutseat = r.seat;
    // Stays at -1 until somebody takes the cards; zero or less means no partner.
    s.armutpartner = -1;
    s.spielart = dkNormal;
    s.substep = axAsk;
    active() = r.seat;
    cg->gs.doppelkopf.setstockaside(r.seat);
    k = -1;
    break;
  case drHochzeit:
    s.soloist = s.seat[0].hochzeitseat = r.seat;
    s.spielart = dkNormal;
    active() = r.seat;
    // Only the announcing seat becomes Re. The partner stays 0, which keeps the Hochzeit open
    // until a trick settles it.
    setparty(s, r.seat, dpRe);
    say(r.seat, frag("f_doko_hochzeitansage"), SPEAKFILE);
    break;
  default: break;
  }
}

void solochosen(cardtable::TTableRec& gs, TDokoState& s) {
  const int32_t kind = answer();
  if (!dokoSoloKindAllowed(s.opt, kind)) {
    ask(s, dpSoloKind); // not a solo the prompt offered: asked again
    return;
  }
  s.spielart = kind;
  // The order has to be applied before the hand is sorted, and the kind set before the views are
  // built, since both depend on it.
  applyorder(s);
  resorthand(1);
  partiesfromdeal(s);
  say(active(), dokoSoloName(kind), SPEAKSOLO);
  // The soloist leads in this variant, so the next deal keeps its opener; chooseopener uses up the
  // flag. A forced Pflichtsolo does not set it.
  if (s.opt.ziehtan == 1 && !s.vorgefuehrt) s.keepopener = 1;
  // A Fleischlos game drops announced Schweine, so the trump order is applied a second time
  // without them.
  if (kind == dkFleischlos && s.schweine) {
    s.schweine = 0;
    s.schweinseat = 0;
    applyorder(s);
  }
  gs.phasestate = 3;
}

// The seat after the opener leads. In a solo the soloist leads if it is a Pflichtsolo or ziehtan
// is 1, and the seat behind the soloist if ziehtan is 3: with soloist 2 that is seat 3. Any solo
// marks the seat's pflichtdone.
void startplay(cardtable::TTableRec& gs, TDokoState& s) {
  int32_t leader = dokoSeatPlus(s.opener, 1);
  if (dokoIsSolo(s.spielart)) {
    if (s.seat[0].respflicht || s.opt.ziehtan == 1) leader = s.soloist;
    else if (s.opt.ziehtan == 3) leader = dokoSeatPlus(s.soloist, 1);
    s.seat[s.soloist].pflichtdone = 1;
  }
  active() = leader;
  s.trickpos = 1;
  s.trick = THand{};
  s.trickbyseat = THand{};
  s.tricksdone = 0;
  if (tablegame) tablegame->tricklist = THand{};
  applyorder(s);
  gs.phasestate = 1;
  gs.phase = dphPlay;
  // Asked after the trick fields are reset. If the leader may not announce, the announcement phase
  // is passed over.
  if (dokoAnsageAllowedFor(s, leader)) {
    gs.phasestate = 0;
    gs.phase = dphAnnounce;
  }
}

// ---- The Armut exchange ----

void takeback(TDokoState& s) {
  // Takes one card back from the talon to the active seat; with an empty talon the seat is just
  // asked again.
  if (spieler[TALON].anz > 0) gethand(active(), 1, 0, 0, TALON, 0);
  s.substep = axAsk;
}

void laycard(cardtable::TTableRec& gs, TDokoState& s) {
  dokoUpdateLegal(s);
  const THand h = dokoHandOf(active());
  const int32_t slot = answer();
  bool legal = false;
  // pos holds the card's slot in the sorted hand, as dokoUpdateLegal filled it, and the answer is
  // such a slot too.
  for (int32_t i = 1; i <= s.legalcards.anz; ++i) legal = legal || s.legalcards.k[i].pos == slot;
  if (gs.res_kind != akHandCard || slot < 1 || slot > h.anz || !legal) {
    s.substep = axAsk; // not a card the exchange takes: asked again
    return;
  }
  // Counted before the move and including the new card. With two cards on the talon laid is 3: it
  // finds the new card's place, picks its fan value and leads on to the confirmation.
  const int32_t laid = spieler[TALON].anz + 1;
  playtotrick(active(), slot, TALON, 0);
  constexpr float FANS[] = {0, 0, 30.0f, 10.0f};
  if (laid >= 2 && laid <= 3) spieler[TALON].k[laid].place.fanparams[0] = FANS[laid];
  s.armutlaid = 1;
  gs.subphase = 1;
  gs.res_kind = 7;
  s.substep = laid >= ARMUTCARDS ? axConfirm : axAsk;
}

void offer(cardtable::TTableRec& gs, TDokoState& s) {
  // armutpartner is still below zero here, so cardsleft reports no cards and the play phase
  // settles the deal as an Armut nobody took.
  if (active() == s.armutseat) { // round the table and back: nobody takes it
    s.spielart = dkNormal;
    gs.phasestate = 1;
    gs.phase = dphPlay;
    return;
  }
  if (s.substep == axOffer) {
    s.substep = axOffered;
    ask(s, dpTake);
    return;
  }
  if (answer() == daTake && gs.res_kind == akChoice) {
    s.armutpartner = active();
    say(active(), frag("f_doko_ichnehmemit"), SPEAKFILE);
    // Taking the cards settles the parties for everyone: the poor seat and its partner become Re
    // in all views, the other two Kontra.
    TDokoParties p = dokoPartiesOf(s);
    for (TDokoView& v : p)
      for (int32_t q = 1; q <= N; ++q)
        v.e[size_t(q)] = v.e[size_t(q + N)] = (q == s.armutseat || q == s.armutpartner) ? dpRe : dpKontra;
    dokoSetParties(s, p);
    completeall(s);
    gethand(active(), spieler[TALON].anz, 0, 0, TALON, 0);
    s.substep = axAsk;
  } else {
    say(active(), frag("f_doko_ichnicht"), SPEAKFILE);
    s.substep = axOffer;
    nextseat();
  }
}

void returncards(TDokoState& s) {
  // The cards must be read while they still lie on the talon, as the partner says whether trumps
  // are among them before they go back to the poor seat.
  hand_fromdisplay(spieler[TALON]);
  const bool trumps = dokoCountSuit(spieler[TALON].hand, DKTRUMPS, dokoOrderOf(s)) > 0;
  say(active(), frag(trumps ? "f_doko_mittrumpf" : "f_doko_ohnetrumpf"), SPEAKFILE);
  active() = s.armutseat;
  gethand(active(), spieler[TALON].anz, 0, 0, TALON, 0);
  s.substep = axHome;
}

// The poor seat goes through axAsk and axPick until three cards lie, then axConfirm and
// axConfirmed. axOffer and axOffered go round the table until a seat takes them. The partner lays
// three cards by the same states, and since armutpartner is now set, axOffer leads on to axBack,
// axReturn and axHome.
void exchange(cardtable::TTableRec& gs, TDokoState& s) {
  const bool talonclick = gs.res_kind == akTableCard && gs.res_i == TALON;
  switch (s.substep) {
  case axAsk:
    // The legal cards have to be current before the question, since the answer is checked against
    // them.
    dokoUpdateLegal(s);
    s.substep = axPick;
    ask(s, dpLay);
    break;
  case axPick: talonclick ? takeback(s) : laycard(gs, s); break;
  case axConfirm:
    dokoUpdateLegal(s);
    s.substep = axConfirmed;
    ask(s, dpLay);
    break;
  case axConfirmed:
    if (talonclick || gs.res_kind == akTableCard) takeback(s);
    else if (spieler[TALON].anz < ARMUTCARDS) s.substep = axAsk; // a card went back meanwhile
    else {
      s.substep = axOffer;
      nextseat();
    }
    break;
  case axOffer:
  case axOffered:
    if (s.armutpartner > 0) {
      // axConfirmed has already moved on by one seat, so the turn is given back to the partner.
      active() = s.armutpartner;
      dokoUpdateLegal(s);
      s.substep = axBack;
    } else {
      offer(gs, s);
    }
    break;
  case axBack:
    // Goes on by the answer actually given: a loaded game may hold another kind than the confirm.
    if (gs.res_kind == akChoice && spieler[TALON].anz >= ARMUTCARDS) s.substep = axReturn;
    else if (talonclick) takeback(s);
    else ask(s, dpLay);
    break;
  case axReturn: returncards(s); break;
  case axHome:
    s.spielart = dkNormal;
    gs.phasestate = 3;
    break;
  default: s.substep = axAsk; break;
  }
}

void resolution(cardtable::TTableRec& gs, TDokoState& s) {
  switch (gs.phasestate) {
  case 0: resolve(gs, s); break;
  case 2: solochosen(gs, s); break;
  case 3: startplay(gs, s); break;
  case -1:
    if (s.armutseat > 0) exchange(gs, s);
    else gs.phasestate = 3;
    break;
  default: gs.phasestate = 3; break;
  }
}

// ---- Announcements ----

void announce(TDokoState& s, int32_t seat) {
  // Announcing shows the party to everyone. The level reached is kept in seat 0 per party, so both
  // partners build on the same one. Nothing happens when no further level is left.
  const bool kontra = dokoIsKontra(s, seat);
  const int32_t next = dokoNextAnsageOf(s, seat);
  if (next == 0) return;
  setparty(s, seat, kontra ? dpKontra : dpRe);
  (kontra ? s.seat[0].ansagekontra : s.seat[0].ansagere) = next;
  TDokoTexts t = dokoTexts();
  say(seat, dokoAnsageText(kontra, next, t), SPEAKFILE);
}

void beforelead(cardtable::TTableRec& gs, TDokoState& s) {
  int32_t& k = gs.phasestate;
  if ((k & 1) == 0) {
    ++k;
    if (k > 2 * N || !dokoAnsageAllowedFor(s, active())) {
      gs.phase = dphPlay;
      k = 1;
      return;
    }
    ask(s, dpAnnounce);
    return;
  }
  if (answer() == daAnsage && gs.res_kind == akChoice && dokoAnsageAllowedFor(s, active())) {
    announce(s, active());
    dokoSoloAnnounceComment(s, active());
    // Brings the same seat back for the next level: k 1 becomes -1, and the ++k below makes it 0,
    // an asking state.
    k -= 2;
  } else {
    nextseat();
  }
  ++k;
}

// ---- Play ----

bool cardsleft(const TDokoState& s) {
  // A thrown-in deal or an Armut without a partner counts as played out although the hands are
  // full; this is how such deals reach the settlement.
  if (s.schmeisserseat > 0 || (s.armutseat > 0 && s.armutpartner <= 0)) return false;
  for (int32_t p = 1; p <= N; ++p)
    if (spieler[p].anz > 0) return true;
  return false;
}

int32_t diamondace(int32_t seat) {
  const THand h = dokoHandOf(seat);
  for (int32_t i = 1; i <= h.anz; ++i)
    if (h.k[i].t == DKACE && h.k[i].f == DKDIAMONDS) return i;
  return 0;
}

// Kept in substep after a Schwein is announced during play, so that the next answer step plays a
// diamond ace without asking for a card.
constexpr int32_t SCHWEINPLAY = 77;

void playcard(cardtable::TTableRec& gs, TDokoState& s, int32_t slot) {
  dokoUpdateLegal(s);
  if (!trickSlotIsLegal(s.legalcards, slot)) {
    gs.phasestate = 1; // not a card the seat may play: asked again
    return;
  }
  playtotrick(active(), slot, TRICK, 0);
  gs.phasestate = 3;
}

void playanswer(cardtable::TTableRec& gs, TDokoState& s) {
  if (s.substep == SCHWEINPLAY) {
    s.substep = 0;
    if (const int32_t ace = diamondace(active()); ace > 0) return playcard(gs, s, ace);
  }
  if (gs.res_kind == akChoice && answer() == daSchwein && dokoSchweinAllowedFor(s, active())) {
    schweinannounce(s);
    s.substep = SCHWEINPLAY;
    return;
  }
  if (gs.res_kind == akHandCard) return playcard(gs, s, answer());
  if (gs.res_kind == akChoice && dokoAnsageAllowedFor(s, active())) announce(s, active());
  gs.phasestate = 1; // the same seat is asked for its card again
}

void cardarrived(cardtable::TTableRec& gs, TDokoState& s) {
  const int32_t seat = active();
  // Has to come before dokoCardPlayed, which reads the card from trickbyseat.
  trickRecordCard(TRICK, seat, N, s.trick, s.trickbyseat);
  dokoCardPlayed(s, seat);
  if (s.trickpos <= N) nextseat();
  ++s.trickpos;
  // With four seats the third card raises trickpos to 4 and the next seat is asked; the fourth
  // raises it to 5 and state 555 handles the full trick.
  gs.phasestate = s.trickpos < N + 1 ? 1 : 555;
}

// The last trick's four cards, each card's place naming the seat that played it: the saved game
// holds real cards on every stack, so the seats ride with the cards, not as cards of rank 0.

void collect(TDokoState& s, int32_t winner) { trickCollect(TRICK, winner, s.trick, s.trickbyseat, s.trickpos); }

void trickfull(cardtable::TTableRec& gs, TDokoState& s) {
  filllasttrick(TRICK, LASTTRICK, N);
  const int32_t winner = dokoTrickWinner(s.trick, dokoOrderOf(s), s.opt.zweitedulle != 0);
  active() = winner;
  // Remembered before the evaluation, so that a change shows that this very trick settled the
  // Hochzeit; the winner then speaks the message.
  const int32_t partner = s.seat[0].hochzeitpartner;
  const std::string messages = dokoTrickSpecials(s, winner);
  if (!messages.empty()) {
    const bool own = s.seat[0].hochzeitpartner != partner || (winner == 1 && isvonoben());
    say(own ? winner : dokoSeatPlus(winner, -1), own ? messages : "7" + messages, SPEAKFILE);
  }
  // The input handler works on the stored state, so it is saved before the call and loaded after.
  dokoSaveState(s);
  cg->input(controller::akTrickTaken, winner, 0);
  s = dokoState();
  dokoTrickComments(s, winner, dokoHandPoints(s.trick), !messages.empty());
  completeall(s);
  // Comes after the comments and the point count, which still need the trick's cards.
  collect(s, winner);
  gs.phasestate = 5;
}

void play(cardtable::TTableRec& gs, TDokoState& s) {
  TTrickPlaySteps steps;
  steps.over = [&] {
    if (cardsleft(s)) return false;
    // dokoSettlement loads, changes and saves the state by itself. Without the save it would
    // settle an older state, and without loading again the end of the step would undo its
    // corrections.
    dokoSaveState(s);
    if (!host().isnetgame()) cg->setgamemode(2);
    dokoSettlement();
    s = dokoState();
    return true;
  };
  steps.legal = [&] { dokoUpdateLegal(s); };
  steps.ask = [&] { ask(s, dpPlay); };
  steps.answer = [&] { playanswer(gs, s); };
  steps.arrived = [&] { cardarrived(gs, s); };
  steps.full = [&] { trickfull(gs, s); };
  steps.next = [&] {
    gs.phasestate = 1;
    // Raised after the full trick has been evaluated, which is why hochzeitclear adds 1 to get the
    // trick's number.
    ++s.tricksdone;
  };
  trickPlayStep(gs.phasestate, active(), steps);
}

void init(cardtable::TTableRec& gs, TDokoState& s) {
  gs.phase = dphDeal;
  gs.subphase = 8;
  gs.phasestate = 0;
  s.substep = 0;
  s.spielart = dkNormal;
  s.soloist = 0;
  s.armutlaid = 0;
  s.reslevel = 0;
  gs.doppelkopf.setpausetick(int32_t(platform::gettickcount()));
  // In a network game the start seat may have come from the deal's synchronisation after
  // dokoStart, so the opener is taken from it again before dealing.
  dokoNetOpener(gs, s);
}

} // namespace

void dokoNetDeal(bool newmatch) {
  if (!host().isnetgame()) return;
  // The chef's deck and opener (the start seat) replace this machine's.
  host().syncdeal(newmatch);
}

void dokoNetOpener(const cardtable::TTableRec& gs, TDokoState& s) {
  if (host().isnetgame() && gs.startspieler >= 1 && gs.startspieler <= N) s.opener = gs.startspieler;
}

// Changes the given state only; the caller saves it. The same holds for dokoCompleteAll.
void dokoSetPartyAll(TDokoState& s, int32_t seat, int32_t party) {
  TDokoParties p = dokoPartiesOf(s);
  dokoSetParty(p, seat, party, s.spielart, s.soloist);
  dokoSetParties(s, p);
}

void dokoCompleteAll(TDokoState& s) {
  TDokoParties p = dokoPartiesOf(s);
  for (TDokoView& v : p) dokoComplete(v);
  dokoSetParties(s, p);
}

// Returns a copy and needs cg to exist. Changes take effect with dokoSaveState, and a copy held
// across a call that saves is out of date.
TDokoState dokoState() { return dokoLoadState(cg->gs.doppelkopf); }
void dokoSaveState(const TDokoState& s) { dokoStoreState(cg->gs.doppelkopf, s); }

TDokoOrder dokoOrderOf(const TDokoState& s) {
  return dokoTrumpOrder(dokoIsSolo(s.spielart) ? s.spielart : dkNormal, s.schweine != 0);
}

// Refreshes the stack's hand from its displayed cards before copying it, so callers get the
// present order of slots. The seat is range-checked first.
THand dokoHandOf(int32_t seat) {
  TSpieler& h = spieler[platform::checkrange(seat, 1, STACKCOUNT, "doppelkopf hand")];
  hand_fromdisplay(h);
  return h.hand;
}

bool dokoHochzeitOpen(const TDokoState& s) { return s.seat[0].hochzeitseat > 0 && s.seat[0].hochzeitpartner == 0; }

// In a solo everyone but the soloist is Kontra; in an Armut the public view decides. Otherwise a
// queen of clubs still in hand or a public Re makes the seat Re. A queen already played is covered
// by the latter, because dokoCardPlayed made the party public.
bool dokoIsKontra(const TDokoState& s, int32_t a) {
  const int32_t pub = s.parteitab[0][a];
  if (dokoIsSolo(s.spielart)) return a != s.soloist;
  if (s.armutseat > 0) return pub != dpRe;
  return !(holds(a, CLUBQUEEN) || pub == dpRe);
}

// Starts from the level the seat's party has reached, whichever partner announced it, and passes
// on which of the levels 1 to 5 the options allow.
int32_t dokoNextAnsageOf(const TDokoState& s, int32_t a) {
  const bool kontra = dokoIsKontra(s, a);
  TDokoAnsageOptions allowed{};
  for (int32_t l = 1; l <= 5; ++l) allowed[size_t(l)] = s.opt.ansage[l] != 0;
  return dokoNextAnsage(kontra ? s.seat[0].ansagekontra : s.seat[0].ansagere, allowed);
}

bool dokoAnsageAllowedFor(const TDokoState& s, int32_t a) {
  if (a < 1 || a > N) return false;
  TDokoAnsageTime t;
  t.next = dokoNextAnsageOf(s, a);
  t.cards = spieler[a].anz;
  t.ohneneunen = s.opt.ohneneunen != 0;
  t.hochzeitopen = dokoHochzeitOpen(s);
  t.hochzeitcards = s.seat[0].hochzeitknown ? s.seat[0].hochzeitcards : 0;
  return dokoAnsageAllowed(t);
}

int32_t dokoPflichtsoloDueNow(const TDokoState& s, int32_t ahead) {
  TDokoCycle c;
  c.on = s.opt.pflichtsolo != 0;
  c.games = s.opt.pflichtsologames;
  c.played = cg ? cg->gs.sheet.sheetrows : 0;
  c.opener = s.opener;
  for (int32_t p = 1; p <= N; ++p) c.done[size_t(p)] = s.seat[p].pflichtdone != 0;
  return dokoPflichtsoloDue(c, ahead);
}

bool dokoArmutAllowedFor(const TDokoState& s, int32_t a) {
  return dokoArmutAllowed(dokoHandOf(a), dokoOrderOf(s), s.opt.armut != 0, dokoPflichtsoloDueNow(s, 0) == a);
}

bool dokoSchmeissenAllowedFor(const TDokoState& s, int32_t a) {
  return dokoSchmeissenAllowed(dokoHandOf(a), dokoOrderOf(s), s.opt.schmeissen != 0, s.opt.ohneneunen != 0,
                               dokoPflichtsoloDueNow(s, 0) == a);
}

// Option 2 allows it during the reservations with both diamond aces in hand. Option 3 allows it
// during play, outside a solo or Armut, when both are among the legal cards; legalcards must then
// have been updated for this seat.
bool dokoSchweinAllowedFor(const TDokoState& s, int32_t a) {
  if (s.schweine || a < 1 || a > N) return false;
  if (s.opt.schweine == 2) return cg->gs.phase == dphAsk && dokoCountCard(dokoHandOf(a), DKACE, DKDIAMONDS) == 2;
  if (s.opt.schweine != 3 || cg->gs.phase != dphPlay || dokoIsSolo(s.spielart) || s.armutseat > 0) return false;
  return dokoCountCard(s.legalcards, DKACE, DKDIAMONDS) == 2;
}

bool dokoSoloKindAllowed(const TDokoOptions& o, int32_t kind) {
  switch (kind) {
  case dkClubs:
  case dkSpades:
  case dkHearts:
  case dkDiamonds: return o.farbsolo != 0;
  case dkBuben: return o.bubensolo != 0;
  case dkDamen: return o.damensolo != 0;
  case dkFleischlos: return o.fleischlos != 0;
  case dkBubenDamen: return o.bubendamen != 0;
  default: return false;
  }
}

bool dokoNoSoloAllowed(const TDokoOptions& o) {
  return !o.fleischlos && !o.bubensolo && !o.damensolo && !o.bubendamen && !o.farbsolo;
}

// The deck number is clamped because it indexes the name tables. With the names Bube and Dame,
// deck 1 would give "Buben-Damen", or "Bu.-Damen" in the short form. A kind without a word gives
// an empty text.
std::string dokoSoloWord(int32_t kind, bool shortform) {
  const int32_t deck = std::clamp(envparam.deckpicture, 1, 3);
  const std::string jack = ranknames[deck][DKJACK], queen = ranknames[deck][DKQUEEN];
  const std::string plural = deck == 1 ? "n" : "";
  if (kind >= dkClubs && kind <= dkDiamonds) return suitnames[deck][kind];
  if (kind == dkBuben) return jack + plural;
  if (kind == dkDamen) return queen + plural;
  if (kind == dkBubenDamen) {
    if (shortform) return jack.substr(0, 2) + ".-" + queen + plural;
    return jack + (deck == 1 ? "n-" : "-") + queen + plural;
  }
  return "";
}

std::string dokoSoloName(int32_t kind) {
  if (kind == dkFleischlos) return frag("f_doko_fleischlosessolo");
  if (!dokoIsSolo(kind)) return "";
  return dokoSoloWord(kind, false) + "solo";
}

// Sorts the active seat's hand first, because the positions in legalcards are slots of the sorted
// hand. Sorting again under another order would make them invalid.
void dokoUpdateLegal(TDokoState& s) {
  const int32_t seat = active();
  if (seat < 1 || seat > N) return;
  resorthand(seat);
  const THand h = dokoHandOf(seat);
  const TDokoOrder o = dokoOrderOf(s);
  const bool exchanging = cg->gs.phase == dphResolve && cg->gs.phasestate == -1 && s.armutseat > 0;
  // The poor seat has to give its trumps, so while it holds any, nothing else is legal. Once they
  // are gone, and for the partner, the choice is free.
  if (exchanging && s.armutpartner <= 0 && dokoCountSuit(h, DKTRUMPS, o) > 0) {
    THand trumps;
    for (int32_t i = 1; i <= h.anz; ++i)
      if (o.istrump(h.k[i])) {
        TCard c = h.k[i];
        c.pos = int16_t(i);
        trumps.k[++trumps.anz] = c;
      }
    s.legalcards = trumps;
  } else {
    // An empty card stands for no lead: in the exchange, and for the first card of a trick.
    const TCard lead = exchanging || s.trickpos == 1 || s.trick.anz == 0 ? TCard{} : s.trick.k[1];
    s.legalcards = dokoLegalCards(h, lead, o);
  }
  if (seat == 1) dokoHandMarkers(s);
}

int32_t dokoParteiEvt(const TDokoState& s, int32_t seat, int32_t view) {
  if (seat < 1 || seat > N || view < 0 || view > N) {
    framework::achtung("ACHTUNG! doppelkopf.parteievt: Bereichsfehler spinr,viewnr: " + std::to_string(seat) + "," +
                       std::to_string(view));
    return 0;
  }
  // Falls back to the second half of the view when the first is open: for view 2 and seat 3, entry
  // 3 is read and then entry 7. View 0 is the public one.
  const int32_t recorded = s.parteitab[view][seat];
  return recorded == dpOpen ? s.parteitab[view][seat + N] : recorded;
}

void dokoStart(bool newmatch) {
  TDokoState s = dokoState();
  if (newmatch) {
    const TDokoOptions agreed = s.opt;
    s = TDokoState{};
    // A network table plays the options its start wrote; the page is this machine's alone.
    if (host().isnetgame()) s.opt = agreed;
    else dokoReadOptions(s.opt);
  }
  cg->playercount = anzspieler = N;
  cg->initgame();
  host().setksize();
  for (int32_t st = 1; st <= 10; ++st) spieler[st].anz = shadowstack[st].anz = 0;
  s.spielart = dkNormal;
  applyorder(s);
  builddeck(s);
  for (int32_t st : {TRICK, 16, LASTTRICK}) spieler[st].anz = shadowstack[st].anz = 0;
  s.armutseat = s.schmeisserseat = 0;
  s.armutpartner = -1;
  cg->gs.doppelkopf.setstockaside(0);
  // Seat 0 is included because it holds the values of the whole table, such as the Hochzeit and
  // the announcements.
  for (int32_t p = 0; p <= N; ++p) clearseat(s.seat[p], newmatch);
  s.schweine = 0;
  s.schweinseat = s.soloist = 0;
  s.vorgefuehrt = 0;
  s.trickpos = 1;
  s.trick = s.trickbyseat = s.legalcards = THand{};
  s.tricksdone = 0;
  if (tablegame) tablegame->tricklist = THand{};
  resetparties(s);
  chooseopener(s, newmatch);
  const int32_t played = cg->gs.sheet.sheetrows;
  // A new Pflichtsolo cycle begins whenever the games played are a multiple of its length: for 6
  // at 0, 6, 12 and so on.
  if (s.opt.pflichtsolo && s.opt.pflichtsologames > 0 && played % s.opt.pflichtsologames == 0)
    for (int32_t p = 1; p <= N; ++p) s.seat[p].pflichtdone = 0;
  for (int32_t p = 1; p <= N; ++p) s.seat[p].respflicht = 0;
  s.ai = {};
  s.kivoids = {};
  cg->gs.bl.tableinput = 0;
  dokoSaveState(s);
  // Comes after the save, so that this machine's copy does not overwrite what the synchronisation
  // brings.
  dokoNetDeal(newmatch);
}

void dokoRestore() {
  controller::restoretable(*cg);
  anzspieler = cg->playercount = N;
  const TDokoState s = dokoState();
  // The trump order is not saved with the game and has to be worked out again from the kind and
  // the Schweine.
  applyorder(s);
  if (tablegame) tablegame->tricklist = s.trick;
  for (int32_t p = 1; p <= N; ++p) hand_fromdisplay(spieler[p]);
  dokoIpanel();
}

void dokoStep(cardtable::TTableRec& gs) {
  TDokoState s = dokoState();
  switch (gs.phase) {
  case dphInit: init(gs, s); break;
  case dphDeal:
    // With four seats the deal is complete at 16; the step after the last packet starts the
    // questions at state 0.
    if (gs.phasestate < 4 * N) dealstep(gs, s);
    else {
      gs.phasestate = 0;
      gs.phase = dphAsk;
      gs.subphase = 8;
      s.seat[0].askowes = 0;
    }
    break;
  case dphAsk: questions(gs, s); break;
  case dphResolve: resolution(gs, s); break;
  case dphAnnounce: beforelead(gs, s); break;
  case dphPlay: play(gs, s); break;
  default: break;
  }
  dokoSaveState(s);
  dokoIpanel();
}

} // namespace games
