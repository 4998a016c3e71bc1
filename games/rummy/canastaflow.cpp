/*
 * Runs a Canasta deal as a state machine. Each call of canastaStep loads the stored state, carries
 * out one step chosen by phase and phasestate, and stores the state again. After start, deal and
 * up card, the play phase loops through turn start, draw, melding, discard and turn end until the
 * hands are opened and the result is shown. Helpers work on a TCanastaState copy, so code that
 * submits input, asks a prompt or moves cards saves the copy first and reloads it afterwards. The
 * caMay predicates judge a proposed move, and the steps use them to refuse one.
 */
#include "games/rummy/canastaflow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cardtable/amove.h"
#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "cardtable/moves.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "controller/savegame.h"
#include "framework/achtung.h"
#include "games/rummy/canastaend.h"
#include "games/rummy/canastaki.h"
#include "games/rummy/rommeflow.h"
#include "games/rummy/rommeplates.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;
using controller::akSelection;
using controller::akTableCard;

static_assert(CAPHPLAY == RPHPLAY, "the plates mark the seat to move in Dezod's play phase");

// Gives a separate copy: a change counts once canastaSave has written it back, and a copy held
// across a call that saves is out of date.
TCanastaState canastaState() { return canastaLoadState(cg->gs.canasta); }
void canastaSave(const TCanastaState& s) { canastaStoreState(cg->gs.canasta, s); }

namespace {

controller::TControllerHost& host() { return controller::host(); }
int32_t seats() { return anzspieler; }
bool validseat(int32_t seat) { return seat >= 1 && seat <= seats(); }

// The team option takes effect with four or six seats; at any other table it is ignored, even when
// set.
bool teamsof(const TCanastaState& s) { return s.o.teams && (seats() == 4 || seats() == 6); }

} // namespace

// Refreshes the hand from the cards on display and numbers them from 1. A card copied out of this
// hand keeps its place in pos, which inhand checks and finish uses as the discard's place.
THand cahand(int32_t seat) {
  TSpieler& h = spieler[seat];
  hand_fromdisplay(h);
  for (int32_t i = 1; i <= h.hand.anz; ++i) h.hand.k[i].pos = int16_t(i);
  return h.hand;
}

int32_t caSide(int32_t seat) {
  if (!cg || cg->gametype != gtCanasta) return seat;
  return caSideOf(seat, seats(), teamsof(canastaState()));
}

bool caIsTeamGame() { return cg && cg->gametype == gtCanasta && teamsof(canastaState()); }
bool caSameTeam(int32_t a, int32_t b) { return caIsTeamGame() ? caSide(a) == caSide(b) : a == b; }
// A negative seat stands for the seat to move. The order wraps: with four seats, 4 is followed by
// 1, and caPrevPlayer leads from 1 back to 4.
int32_t caNextPlayer(int32_t seat) {
  const int32_t s = seat < 0 ? cg->gs.akspieler : seat;
  return s >= seats() ? 1 : s + 1;
}
int32_t caPrevPlayer(int32_t seat) {
  const int32_t s = seat < 0 ? cg->gs.akspieler : seat;
  return s <= 1 ? seats() : s - 1;
}

// Collects the non-empty melds of the seat's side. melds and slots grow together, so the same
// index in both names one meld and its slot. One canasta among them is enough to set hascanasta.
// Without a meld table the lists stay empty, but laidout is still read from the state.
TCaSide caSideView(int32_t seat, const TCanastaState& s) {
  TCaSide side;
  if (::k12) {
    THand slots;
    ::k12->meldsofteam(seat, slots);
    for (int32_t i = 1; i <= slots.anz; ++i) {
      THand m;
      hand64tohand(::k12->getmeld(slots.k[i].pos), m);
      if (m.anz == 0) continue;
      side.melds.push_back(m);
      side.slots.push_back(slots.k[i].pos);
      side.hascanasta = side.hascanasta || caIsCanasta(m, s.o);
    }
  }
  const int32_t sd = caSideOf(seat, seats(), teamsof(s));
  side.laidout = s.laidout[std::clamp(sd, 1, CASEATS)] != 0;
  return side;
}

// Gathers what the move search needs to know for a seat. Seat 1 is searched at strength 3 whatever
// its setting, while the other seats use theirs, held within 1 to 3. minmeld and turnpoints come
// from the state, so they must be up to date before the call.
TCaSearch caSearchFor(int32_t seat, const TCanastaState& s) {
  TCaSearch ctx;
  ctx.o = s.o;
  ctx.side = caSideView(seat, s);
  ctx.minmeld = s.minmeld;
  ctx.pilesize = spieler[CAPILE].anz;
  ctx.turnpoints = s.turnpoints;
  ctx.drewtalon = s.drawsource != CAPILE;
  ctx.strength = seat == 1 ? 3 : std::clamp(cg->gs.seatsettings[seat][TTableRec::STRENGTH], 1, 3);
  ctx.newslot = ::k12 ? ::k12->lastmeld(seat) + 1 : 1;
  ctx.achtung = [](const std::string& t) { framework::achtung(t); };
  return ctx;
}

// Integer division rounds towards zero, so with four seats the counts 0 to 6 give round 1 and 7 to
// 10 give round 2: (7 - 3) / 4 + 1 = 2.
int32_t caTurnRound(const TCanastaState& s) { return (s.turnsplayed - 3) / std::max(1, seats()) + 1; }

// An empty pile yields a card with rank 0, the same mark the forced-card fields use for no card.
TCard caTopDiscard() {
  const TSpieler& p = spieler[CAPILE];
  return p.anz > 0 ? p.k[p.anz].code : TCard{};
}

// Table moves name a meld by one of its cards. This gives the table index of the meld's last card,
// and layoff turns such an index back into the slot through meldslot. 0 means there is no card to
// aim at.
int32_t caMeldCardIndex(int32_t slot) {
  if (!::k12 || slot < 1) return 0;
  const THand64 m = ::k12->getmeld(slot);
  return m.anz > 0 ? m.k[m.anz].pos : 0;
}

namespace {

THand pilecards() {
  TSpieler& p = spieler[CAPILE];
  hand_fromdisplay(p);
  return p.hand;
}

// The selection names distinct cards of the hand at their places.
bool inhand(const THand& sel, const THand& hand) {
  // Places count from 1, hence the extra element. Marking used places stops one card from being
  // counted twice, and comparing rank and suit rejects a selection whose places no longer match
  // the hand.
  std::vector<bool> used(size_t(hand.anz + 1), false);
  for (int32_t i = 1; i <= sel.anz; ++i) {
    const int32_t p = sel.k[i].pos;
    if (p < 1 || p > hand.anz || used[size_t(p)] || hand.k[p].t != sel.k[i].t || hand.k[p].f != sel.k[i].f) return false;
    used[size_t(p)] = true;
  }
  return sel.anz > 0;
}

bool allred3(const THand& sel) {
  for (int32_t i = 1; i <= sel.anz; ++i)
    if (!red3(sel.k[i])) return false;
  return sel.anz > 0;
}

// Compares rank and suit, so with several packs an identical card counts as a match too. A wanted
// card of rank 0 matches nothing, which lets clearforced run when no card is pending.
bool holdscard(const THand& sel, const TCard& c) {
  for (int32_t i = 1; i <= sel.anz; ++i)
    if (c.t != 0 && sel.k[i].t == c.t && sel.k[i].f == c.f) return true;
  return false;
}

// Searches from the last listed meld backwards and returns the first one that passes the test and
// has the rank; rank 0 accepts any rank. Callers read the result 0 as the need to open a new pile.
int32_t sideslot(int32_t seat, const TCanastaState& s, bool (*test)(const THand&, const TCaOptions&), int32_t rank) {
  const TCaSide side = caSideView(seat, s);
  for (int32_t i = int32_t(side.melds.size()) - 1; i >= 0; --i)
    if (test(side.melds[size_t(i)], s.o) && (rank == 0 || caMeldRank(side.melds[size_t(i)], s.o) == rank))
      return side.slots[size_t(i)];
  return 0;
}

// The first card decides: a pile starting with a red three is the red-three pile, and anymeld
// rejects it so that ordinary cards are not aimed there.
bool isred3pile(const THand& m, const TCaOptions&) { return m.anz > 0 && red3(m.k[1]); }
bool anymeld(const THand& m, const TCaOptions& o) { return m.anz > 0 && !red3(m.k[1]) && caIsValidMeld(m, o); }

// The cards of the pile still to come into the hand this turn.
int32_t incoming(const TCanastaState& s) { return s.piletaken ? std::max(0, spieler[CAPILE].anz) : 0; }

} // namespace

bool caMayLayOut(const TCanastaState& s, const THand& sel) {
  const int32_t seat = cg->gs.akspieler;
  const THand hand = cahand(seat);
  if (!inhand(sel, hand)) return false;
  // Red threes are laid out by the automatic steps, which set autolegen beforehand; without that
  // flag a selection of red threes is refused.
  if (allred3(sel)) return s.autolegen != 0;
  return caCanLayOut(sel, hand.anz, incoming(s), seat == 1 && cg->seatkind(1) != skComputer, caSideView(seat, s), s.o);
}

bool caMayLayOff(const TCanastaState& s, const THand& sel, int32_t index) {
  const int32_t seat = cg->gs.akspieler;
  const THand hand = cahand(seat);
  if (!::k12 || index < 1 || index > spieler[CAMELDS].anz || !inhand(sel, hand)) return false;
  const int32_t slot = spieler[CAMELDS].k[index].meldslot;
  THand64 sel64;
  handtohand64(sel, sel64);
  if (slot < 1 || !::k12->checkanlegen(sel64, slot, hand, seat)) return false;
  if (allred3(sel)) return true;
  THand after;
  hand64tohand(::k12->calegenanhand(sel64, slot), after);
  const bool human = seat == 1 && cg->seatkind(1) != skComputer;
  // Cards of the taken pile that are still to come count as held. A computer seat must keep two
  // cards unless its side has a canasta or this lay-off makes one: laying 3 of 4 cards leaves 1
  // and is refused, but with one more card to come it leaves 2 and passes.
  const int32_t left = hand.anz - sel.anz + incoming(s);
  return human || left >= 2 || caSideView(seat, s).hascanasta || caIsCanasta(after, s.o);
}

// Tells whether melding may end. With at most one card left the discard would empty the hand, so
// the side needs a canasta. A card that must still be melded blocks the end, as does a first meld
// below the minimum, for example 40 points against 50. Points of 0 pass, and so does going out
// after a draw from the talon.
bool caMayFinish(const TCanastaState& s) {
  const int32_t seat = cg->gs.akspieler;
  const int32_t h = spieler[seat].anz;
  const TCaSide side = caSideView(seat, s);
  if (h <= 1 && !side.hascanasta) return false;
  if (s.forcedcard.t != 0 || s.spielmit2zwang.t != 0) return false;
  if (!side.laidout && s.turnpoints > 0 && s.turnpoints < s.minmeld && !(h <= 1 && s.drawsource != CAPILE)) return false;
  return true;
}

THand caGetSelHand() {
  return rummyLiftedCards();
}

void caUpdateSelection() {
  // Acts for the local player at seat 1 while a meld is awaited. The selection is saved before the
  // prompt options are set and the input is sent, so the caller has to reload its own copy.
  if (!cg || cg->gs.akspieler != 1 || cg->seatkind(1) != skLocal || cg->gs.phasestate != csMeldWait) return;
  TCanastaState s = canastaState();
  s.selhand = caGetSelHand();
  canastaSave(s);
  host().enablepromptoption(CALAYOUT, caMayLayOut(s, s.selhand));
  host().enablepromptoption(CATAKEBACK, s.hcount > 0);
  cg->input(akSelection, 0, 0, &s.selhand);
}

namespace {

// Submits an automatic action of the rules step, which every machine runs itself.
void autoinput(TCanastaState& s, uint8_t kind, int32_t res_i, int32_t res_ii) {
  // The selection goes in ahead of the choice or table card because layout and layoff take their
  // cards from gs.bl.selhand. Saving first and reloading last keeps the caller's copy in step with
  // whatever the input changes.
  canastaSave(s);
  if (kind == akChoice || kind == akTableCard) cg->input(akSelection, 0, 0, &s.selhand, true);
  cg->input(kind, res_i, res_ii, nullptr, true);
  s = canastaState();
}

void ask(TCanastaState& s, int32_t code) {
  canastaSave(s);
  cg->ask(code);
  s = canastaState();
}

// ---- The deal ----

void builddeck(const TCanastaState& s) {
  TSpieler& talon = spieler[CATALON];
  talon.hand.anz = 0;
  for (const TCard& c : caDeckCards(s.o.packs)) talon.hand.k[++talon.hand.anz] = c;
  hand_todisplay(talon);
  shufflestack(talon);
  // Empties the melds and the discard pile along with their shadow counts, and clears the meld
  // marks so that no card still points to a slot of the previous deal.
  for (int32_t stack : {CAMELDS, CAPILE}) {
    spieler[stack].anz = shadowstack[stack].anz = 0;
    for (TTableCard& c : spieler[stack].k) c.meldslot = c.meldindex = 0;
  }
  if (::k12) ::k12->clear();
}

void fillsortkeys() {
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = 1; t <= caJoker; ++t) prltab[f][t] = prltab0[f][t] = caSortValue(makecard(t, f));
}

int32_t randomseat() { return seats() <= 1 ? 1 : 2 + rndint(seats() - 1); }

// The seat with the most (most = true) or fewest points in the last row of the list.
int32_t lastrowseat(bool most) {
  const TScoreSheet& sheet = cg->gs.sheet;
  // Adding SHEETROWS before the remainder keeps the index from going negative when sheetrows is 0;
  // the row is then the last one, SHEETROWS - 1. On equal points the lower seat stays chosen,
  // since the comparison is strict.
  const int32_t row = (sheet.sheetrows - 1 + SHEETROWS) % SHEETROWS;
  int32_t best = 1;
  for (int32_t p = 2; p <= seats(); ++p) {
    const int32_t v = sheet.sheetpoints[p][row], b = sheet.sheetpoints[best][row];
    if (most ? v > b : v < b) best = p;
  }
  return best;
}

// The dealer entries count from 1. A first dealer of 1 means a random seat and a higher entry
// names the seat one below it, so 3 is seat 2, held within the seats in play. Next dealer 7
// applies the first-dealer rule again for each deal.
int32_t choosedealer(bool newmatch, TCanastaState& s) {
  const int32_t previous = validseat(cg->gs.startspieler) ? cg->gs.startspieler : 1;
  if (newmatch || s.o.nextdealer == 7) {
    s.lastplayer = 1;
    return s.o.firstdealer <= 1 ? randomseat() : std::clamp(s.o.firstdealer - 1, 1, seats());
  }
  switch (s.o.nextdealer) {
  case 2: return validseat(cg->gs.akspieler) ? cg->gs.akspieler : previous;
  case 3: return lastrowseat(true);
  case 4: return lastrowseat(false);
  case 5: return caNextPlayer(previous);
  case 6: return caPrevPlayer(previous);
  default: return randomseat();
  }
}

// Resets the whole state except the options, noticecount and lastplayer; a new field that has to
// outlive a deal must be carried over here as well. In a team game partner receives each seat's
// side number.
void cleardeal(TCanastaState& s) {
  const TCaOptions o = s.o;
  const int32_t notice = s.noticecount, last = s.lastplayer;
  s = TCanastaState{};
  s.o = o;
  s.noticecount = notice;
  s.lastplayer = last;
  if (teamsof(s))
    for (int32_t p = 1; p <= seats(); ++p) s.partner[p] = caSideOf(p, seats(), true);
}

} // namespace

void canastaStart(bool newmatch) {
  TCanastaState s = canastaState();
  if (newmatch) {
    s.noticecount = 0;
    if (!host().isnetgame()) canastaReadOptions(s);
  }
  // The hand size depends on the options, so it is worked out after a new match has read them, and
  // it is saved before the table is set up.
  s.o.handsize = caHandSize(s.o.startcards, cg->gs.tutorialmode != 0, seats(), s.o.packs);
  canastaSave(s);
  cg->initgame();
  host().setksize();
  cg->gs.meldsactive = 1;
  fillsortkeys();
  builddeck(s);
  if (host().isnetgame()) host().syncdeal(newmatch);
  // Reloads the state after the deal has been synchronised. The dealer is then chosen before
  // startspieler and akspieler are overwritten, because the choice may depend on both.
  s = canastaState();
  const int32_t dealer = choosedealer(newmatch, s);
  cleardeal(s);
  cg->gs.startspieler = cg->gs.akspieler = dealer;
  cg->gs.phase = CAPHSTART;
  cg->gs.phasestate = 0;
  canastaSave(s);
}

void canastaRestore() {
  fillsortkeys(); // the loaded hands lie in the game's card order
  controller::restoretable(*cg);
  cg->gs.meldsactive = 1;
  // The melds must be rebuilt before the selection is refreshed, since that check reads them.
  if (::k12) ::k12->rebuild();
  caUpdateSelection();
  rommeShowPlates(cg->gs);
}

namespace {

// Lays the seat's red threes: onto its side's pile of them, or as a new pile.
bool layred3s(TCanastaState& s, int32_t seat, bool all) {
  const THand hand = cahand(seat);
  THand reds;
  for (int32_t i = 1; i <= hand.anz; ++i)
    if (red3(hand.k[i]) && (all || reds.anz == 0)) handaddk(reds, hand.k[i]);
  if (reds.anz == 0) return false;
  s.selhand = reds;
  s.autolegen = 1;
  const int32_t slot = sideslot(seat, s, isred3pile, 0);
  canastaSave(s);
  cg->input(akSelection, 0, 0, &s.selhand, true);
  if (slot > 0) amove(seat, 0, CAMELDS, caMeldCardIndex(slot), 0, amtAnlegen);
  else amove(seat, 0, CAMELDS, 0, 0, amtMeld);
  s = canastaState();
  // Set after the reload, which would otherwise discard it. dealstep draws this many replacement
  // cards.
  s.red3count = reds.anz;
  return true;
}

constexpr int16_t DEALALLATONCE = 1, COUNTERCLOCKWISE = 2;
constexpr float PACKETDELAY = 0.25f;

// "Alle auf einmal": every packet leaves the talon in the same step, a quarter apart, seat 1 first
// (the last seat first when the seat order runs backwards).
void dealallpackets(cardtable::TTableRec& gs, const TCanastaState& s) {
  // Each packet starts one hand size lower in the talon. With 108 cards and hands of 11, the seats
  // served first, second and third take theirs from places 108, 97 and 86. Setting phasestate to
  // the seat count tells dealstep that dealing is complete.
  const int32_t n = seats(), top = spieler[CATALON].anz;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t seat = gs.dealdirection == COUNTERCLOCKWISE ? n + 1 - i : i;
    gethand(seat, s.o.handsize, 0, float(i - 1) * PACKETDELAY, CATALON, top - (i - 1) * s.o.handsize);
  }
  gs.phasestate = n;
}

// One packet a frame, round the table from the dealer the way the seat order runs.
void dealpacket(cardtable::TTableRec& gs, const TCanastaState& s) {
  if (gs.phasestate == 0 && gs.dealstyle == DEALALLATONCE && !host().isnetgame()) {
    dealallpackets(gs, s);
    return;
  }
  // The seat advances before it receives cards, so the dealer is served last and is the current
  // seat again when the round is complete.
  gs.akspieler = gs.dealdirection == COUNTERCLOCKWISE ? caPrevPlayer(gs.akspieler) : caNextPlayer(gs.akspieler);
  ++gs.phasestate;
  gethand(gs.akspieler, s.o.handsize, 0, 0, CATALON, 0);
}

// In a team game the human hears once a match who sits opposite as the partner.
void partnernotice(TCanastaState& s) {
  // This is reached on each step after the packets are out. The count survives cleardeal and is
  // zeroed for a new match, so later steps and deals return here. A game without a partner is
  // marked as done too.
  if (s.noticecount >= 1) return;
  int32_t partner = 0;
  if (caIsTeamGame())
    for (int32_t p : {3, 4})
      if (p <= seats() && caSameTeam(1, p)) partner = p;
  if (partner == 0) {
    s.noticecount = 1;
    return;
  }
  canastaSave(s);
  host().rulesmessage(CAPARTNERMESSAGE, host().playername(partner));
  s = canastaState();
  ++s.noticecount;
}

void dealstep(cardtable::TTableRec& gs, TCanastaState& s) {
  const int32_t n = seats();
  // phasestate counts through two rounds. With four seats, 0 to 3 deal the packets, 4 to 7 let a
  // seat lay its red threes, and 8 moves on to the up card with the seat after the dealer.
  if (gs.phasestate < n) {
    dealpacket(gs, s);
    return;
  }
  partnernotice(s);
  // autoablauf means the previous step laid red threes. The current seat draws as many cards as it
  // laid, limited by the talon, before the next seat is looked at. A red three among these
  // replacements waits in the hand until meldstart finds it.
  if (s.autoablauf) {
    s.autoablauf = 0;
    const int32_t k = std::min(s.red3count, spieler[CATALON].anz);
    if (k > 0) gethand(gs.akspieler, k, 0, 0, CATALON, 0);
    return;
  }
  if (gs.phasestate < 2 * n) {
    gs.akspieler = caNextPlayer(gs.akspieler);
    ++gs.phasestate;
    if (layred3s(s, gs.akspieler, true)) s.autoablauf = 1;
    return;
  }
  gs.akspieler = caNextPlayer(gs.startspieler);
  gs.phasestate = 0;
  gs.phase = CAPHUPCARD;
}

// A wild card lies across the discard pile, any other along it; the slot keeps its own small tilt.
void ontopile(const TCard& card) {
  // Must run before the card moves, as it prepares the place above the present top. A tilt of 45
  // or more counts as lying across. A slot at 3 degrees becomes 93 for a wild card and returns to
  // 3 for an ordinary one, so its small tilt is kept.
  constexpr float ACROSS = 90, HALFWAY = 45;
  TSpieler& pile = spieler[CAPILE];
  TCardPlace& p = pile.k[std::min(pile.anz + 1, int32_t(HANDMAX))].place;
  const bool across = p.at.c >= HALFWAY;
  if (caIsWild(card) != across) p.at.c += across ? -ACROSS : ACROSS;
}

void upcardstep(cardtable::TTableRec& gs, TCanastaState& s) {
  if (gs.phasestate == 0) {
    const TSpieler& talon = spieler[CATALON];
    if (talon.anz == 0) {
      gs.phasestate = 1;
      return;
    }
    const TCard up = talon.k[talon.anz].code;
    ontopile(up);
    movecardsetlast(CATALON, talon.anz, CAPILE, spieler[CAPILE].anz + 1, true, fmFromStock, mkOntoPile, 0, 0);
    // A red three or wild card leaves phasestate at 0, so the next step turns up another card on
    // top of it. This repeats until an ordinary card lies there or the talon is empty.
    if (!red3(up) && !caIsWild(up)) gs.phasestate = 1;
    return;
  }
  gs.phasestate = csTurnStart;
  gs.phase = CAPHPLAY;
  s.turnsplayed = 0;
}

// ---- The turn ----

int32_t runningtotal(int32_t seat) { return cg->gs.sheet.totals[seat]; }

// Relies on this turn's minmeld, maxzugpoints and maxzugpilepts, so turnstart calls it after the
// search. The top card is remembered in pilecard because drawing takes it off the pile before the
// forced-card fields are set.
void judgepile(TCanastaState& s, int32_t seat) {
  const TCaPileJudge j =
      caJudgePile(pilecards(), cahand(seat), caSideView(seat, s), s.minmeld, s.maxzugpoints, s.maxzugpilepts, s.o);
  s.pilefrozen = j.frozen;
  s.takemode = j.takemode;
  s.piletaken = 0;
  s.pilecard = j.maytake ? caTopDiscard() : TCard{};
}

// Runs at the start of the next turn, when lastplayer names the seat that has just played. The
// empty talon is tested first, and in that case outplayer is 0.
bool enddeal(cardtable::TTableRec& gs, TCanastaState& s) {
  if (spieler[CATALON].anz == 0) {
    s.outplayer = 0;
    s.concealedout = 0;
    if (::soundcontainer) ::soundcontainer->speak(host().fragment("f_canasta_spielende"), std::max(1, s.lastplayer), 20, false);
    gs.phasestate = csOpenHands;
    return true;
  }
  if (validseat(s.lastplayer) && spieler[s.lastplayer].anz == 0) {
    s.outplayer = s.lastplayer;
    // haslaid covers earlier turns: turnstart sets it after this test, so melds laid in the
    // finishing turn itself still count as going out concealed.
    s.concealedout = s.haslaid[s.lastplayer] ? 0 : 1;
    const char* key = s.concealedout ? "f_canasta_handausgemacht" : "f_canasta_fertiggemacht";
    if (::soundcontainer) ::soundcontainer->speak(host().fragment(key), s.lastplayer, s.concealedout ? 21 : 22, false);
    gs.phasestate = csOpenHands;
    return true;
  }
  return false;
}

void turnstart(cardtable::TTableRec& gs, TCanastaState& s) {
  if (enddeal(gs, s)) return;
  const int32_t seat = gs.akspieler;
  if (validseat(s.lastplayer) && s.turnlaid) s.haslaid[s.lastplayer] = 1;
  const TCaSide side = caSideView(seat, s);
  // Once the side has laid out there is no minimum; before that it follows from the seat's running
  // total.
  s.minmeld = side.laidout ? 0 : caFirstMeldMinimum(runningtotal(seat));
  s.aimoveready = 0, s.hcount = 0, s.turnpoints = 0, s.autoablauf = 0, s.turnlaid = 0, s.faultshown = 0, s.refused = 0;
  s.forcedcard = s.forcedcard2 = s.spielmit2zwang = TCard{};
  s.maxzugpilepts = -1;
  s.drawsource = CATALON;
  const THand hand = cahand(seat);
  const TCard top = caTopDiscard();
  s.holdspair = caHoldsPair(hand, top);
  const TCaSearch ctx = caSearchFor(seat, s);
  s.maxzug = maxpunktezug(ctx, hand, top, true);
  s.maxzugpoints = s.maxzug.count > 0 ? s.maxzug.total : 0;
  // maxzugpilepts stays at -1 without a matching pair. It also stays there with two cards in hand
  // and a single card on the pile, where melding all three would leave nothing: 2 + 1 - 3 = 0.
  if (s.holdspair && (hand.anz > 2 || spieler[CAPILE].anz > 1)) s.maxzugpilepts = s.maxzugpoints;
  judgepile(s, seat);
  ask(s, CAPROMPTDRAW);
  gs.phasestate = csDraw;
}

void draw(cardtable::TTableRec& gs, TCanastaState& s) {
  const int32_t seat = gs.akspieler;
  const bool pile = gs.res_kind == akTableCard && gs.res_i == CAPILE;
  if (pile && (s.takemode == 0 || spieler[CAPILE].anz == 0)) {
    ask(s, CAPROMPTDRAW); // the pile may not be taken: the draw is asked again
    return;
  }
  if (pile) {
    s.drawsource = CAPILE;
    // Just the top card comes into the hand at first; piletaken tells meldstart to fetch the rest.
    // In take mode 1 the card must be melded with two of its rank before the rest follows. In the
    // other modes the rest follows at once, and the card is merely owed before the turn may
    // finish.
    gethand(seat, 1, 0, 0, CAPILE, 0);
    s.piletaken = 1;
    if (s.takemode == 1) s.spielmit2zwang = s.pilecard;
    else s.forcedcard = s.forcedcard2 = s.pilecard;
    canastaCommentPileTaken(seat, spieler[CAPILE].anz);
  } else {
    if (!s.autoablauf) s.drawsource = CATALON;
    const int32_t talon = spieler[CATALON].anz;
    // A replacement for a red three is a single card even when the rules draw two. It also leaves
    // drawsource alone and does not count as a turn, since it belongs to the draw already made.
    const int32_t n = s.o.drawcount == 1 || talon == 1 || s.autoablauf ? 1 : 2;
    if (talon > 0) gethand(seat, std::min(n, talon), 0, 0, CATALON, 0);
  }
  if (!s.autoablauf) ++s.turnsplayed;
  s.autoablauf = 0;
  s.meldstepcount = 0;
  gs.phasestate = csMeldStart;
}

int32_t firstred3(const THand& hand) {
  for (int32_t i = 1; i <= hand.anz; ++i)
    if (red3(hand.k[i])) return i;
  return 0;
}

// faultshown is cleared in turnstart, so at most one such message appears in a turn.
void once(TCanastaState& s, const std::string& text) {
  if (s.faultshown) return;
  s.faultshown = 1;
  framework::achtung(text);
}

// The taken top card of a frozen pile with two naturals of its rank from the hand.
void forcedmeld(TCanastaState& s, int32_t seat) {
  const THand hand = cahand(seat);
  const TCard top = s.spielmit2zwang;
  THand sel;
  int32_t own = 0;
  // Searches from the end of the hand for the taken card by rank and suit, then adds the first two
  // others of that rank. Three further nines in the hand thus still give a meld of three. If three
  // cannot be found, the demand is dropped so that the turn can go on.
  for (int32_t i = hand.anz; i >= 1 && own == 0; --i)
    if (hand.k[i].t == top.t && hand.k[i].f == top.f) own = i;
  if (own > 0) handaddk(sel, hand.k[own]);
  for (int32_t i = 1; i <= hand.anz && sel.anz < 3; ++i)
    if (i != own && hand.k[i].t == top.t) handaddk(sel, hand.k[i]);
  if (sel.anz < 3) {
    once(s, "Fehler: Inkonsistenz beim 3 Karten legen Zwang: Keine 3 vorhanden!");
    s.spielmit2zwang = TCard{};
    return;
  }
  s.selhand = sel;
  s.autolegen = 1;
  const int32_t slot = sideslot(seat, s, anymeld, top.t);
  if (slot > 0) autoinput(s, akTableCard, CAMELDS, caMeldCardIndex(slot));
  else autoinput(s, akChoice, 0, CALAYOUT);
}

void meldstart(cardtable::TTableRec& gs, TCanastaState& s) {
  const int32_t seat = gs.akspieler;
  const THand hand = cahand(seat);
  const int32_t r3 = firstred3(hand);
  if (r3 > 0) canastaCommentRed3(seat);
  // Melding is opened when no pile cards are outstanding, or when a red three or the forced meld
  // has to be dealt with first. Otherwise the rest of the taken pile is fetched below.
  if (!s.piletaken || r3 > 0 || s.spielmit2zwang.t != 0) {
    if (r3 == 0) host().sortactivehand();
    s.autolegen = 0;
    ask(s, CAPROMPTMELD);
    // Set before caUpdateSelection, which returns at once in any other state. The prompt also has
    // to be open before the automatic inputs further down answer it.
    gs.phasestate = csMeldWait;
    ++s.meldstepcount;
    canastaSave(s);
    caUpdateSelection();
    s = canastaState();
    if (r3 > 0) {
      // Tells afterlay to draw a replacement for the red three from the talon.
      s.autoablauf = 1;
      s.selhand = THand{};
      handaddk(s.selhand, hand.k[r3]);
      s.autolegen = 1;
      const int32_t slot = sideslot(seat, s, isred3pile, 0);
      if (slot > 0) autoinput(s, akTableCard, CAMELDS, caMeldCardIndex(slot));
      else autoinput(s, akChoice, 0, CALAYOUT);
    } else if (s.spielmit2zwang.t != 0) forcedmeld(s, seat);
    return;
  }
  // Clearing piletaken while phasestate stays at csMeldStart brings the next step back here with
  // the full hand, so red threes from the pile are found and the prompt is then opened.
  s.piletaken = 0;
  const int32_t rest = spieler[CAPILE].anz;
  if (rest > 0) gethand(seat, rest, 0, 0, CAPILE, 0);
}

// Records a laid card as a pair: the third card has its slot at 5 and its place in the meld at 6.
// Beyond CAHISTORY nothing is stored, and a card without a record is not taken back.
void addhistory(TCanastaState& s, int32_t slot, int32_t place) {
  if (s.hcount >= CAHISTORY) return;
  ++s.hcount;
  s.history[2 * s.hcount - 1] = uint8_t(std::clamp(slot, 0, 255));
  s.history[2 * s.hcount] = uint8_t(std::clamp(place, 0, 255));
}

void clearforced(TCanastaState& s) {
  if (holdscard(s.selhand, s.forcedcard)) s.forcedcard = TCard{};
  if (holdscard(s.selhand, s.spielmit2zwang)) s.spielmit2zwang = TCard{};
}

void layout(cardtable::TTableRec& gs, TCanastaState& s) {
  const int32_t seat = gs.akspieler;
  s.selhand = gs.bl.selhand;
  if (!caMayLayOut(s, s.selhand)) {
    s.refused = 1;
    gs.phasestate = csMeldStart;
    return;
  }
  const bool reds = red3(s.selhand.k[1]);
  const bool forced = s.spielmit2zwang.t != 0;
  canastaSave(s);
  amove(seat, 0, CAMELDS, 0, 0, amtMeld);
  s = canastaState();
  gs.phasestate = csAfterLay;
  // Red threes add no points and do not count as melding this turn. A forced meld scores but is
  // not recorded, so it stays on the table when the other cards are taken back.
  if (!reds) {
    const int32_t slot = ::k12 ? ::k12->lastmeld(seat) : 0;
    if (!forced)
      for (int32_t i = 1; i <= s.selhand.anz; ++i) addhistory(s, slot, i);
    s.turnpoints += caCardPoints(s.selhand, s.o);
    s.turnlaid = 1;
  }
  clearforced(s);
}

void layoff(cardtable::TTableRec& gs, TCanastaState& s) {
  const int32_t seat = gs.akspieler, index = gs.res_ii;
  s.selhand = gs.bl.selhand;
  if (gs.res_i != CAMELDS || !caMayLayOff(s, s.selhand, index)) {
    s.refused = 1;
    gs.phasestate = csMeldStart;
    return;
  }
  const int32_t slot = spieler[CAMELDS].k[index].meldslot;
  const int32_t before = ::k12->getmeld(slot).anz;
  // Read before clearforced, which may reset the demand. The cards of a forced lay-off count for
  // points but are left out of the history.
  const bool forced = s.spielmit2zwang.t != 0;
  clearforced(s);
  canastaSave(s);
  amove(seat, 0, CAMELDS, index, 0, amtAnlegen);
  s = canastaState();
  gs.phasestate = csAfterLay;
  int32_t wilds = 0;
  for (int32_t i = 1; i <= s.selhand.anz; ++i) {
    const TCard c = s.selhand.k[i];
    if (red3(c)) continue;
    s.turnlaid = 1;
    if (forced) continue;
    if (caIsWild(c)) {
      // Wild cards go in front of the meld: the cards recorded there move up.
      for (int32_t h = 1; h <= s.hcount; ++h)
        if (s.history[2 * h - 1] == slot && s.history[2 * h] > 0) ++s.history[2 * h];
      addhistory(s, slot, 1 + wilds++);
    } else addhistory(s, slot, before + s.selhand.anz);
    s.turnpoints += caCardValue(c, s.o);
  }
}

} // namespace

// Every card laid this turn goes back into the hand, sorted in.
void caresethistory(TCanastaState& s) {
  const int32_t seat = cg->gs.akspieler;
  if (!::k12 || s.hcount == 0) return;
  // The stored places are turned into table indexes through the meld table, so it must match the
  // table first. Records whose place or index has no card are skipped.
  if (::k12) ::k12->rebuild();
  struct TBack {
    TCard card;
    int32_t index;
  };
  std::vector<TBack> back;
  for (int32_t h = s.hcount; h >= 1; --h) {
    const THand64 m = ::k12->getmeld(s.history[2 * h - 1]);
    const int32_t place = s.history[2 * h];
    if (place < 1 || place > m.anz) continue;
    const int32_t index = m.k[place].pos;
    if (index < 1 || index > spieler[CAMELDS].anz) continue;
    back.push_back({spieler[CAMELDS].k[index].code, index});
  }
  // Sorting by index puts equal entries side by side, which unique needs in order to remove them;
  // no table card is returned twice.
  std::sort(back.begin(), back.end(), [](const TBack& a, const TBack& b) { return a.index > b.index; });
  back.erase(std::unique(back.begin(), back.end(), [](const TBack& a, const TBack& b) { return a.index == b.index; }),
             back.end());
  std::vector<std::pair<TCard, int32_t>> cards;
  for (const TBack& b : back) {
    handaddk(cg->gs.kimemory[seat], b.card);
    s.turnpoints -= caCardValue(b.card, s.o);
    cards.emplace_back(b.card, b.index);
  }
  rummyReturnToHand(seat, cards, caSortValue);
  for (int32_t slot = 1; slot <= controller::MELDSLOTS; ++slot) ::k12->closedpile[slot] = 0;
  s.hcount = 0;
  s.turnpoints = std::max(0, s.turnpoints);
  // The card owed from the pile may be among those returned, so the duty to meld it is restored
  // from its copy, which clearforced leaves untouched.
  s.forcedcard = s.forcedcard2;
}

namespace {

void finish(cardtable::TTableRec& gs, TCanastaState& s) {
  const int32_t seat = gs.akspieler;
  const int32_t side = caSideOf(seat, seats(), teamsof(s));
  // In a net game a disconnected seat is treated like a computer, so it is asked for a discard
  // without regard to lifted cards.
  const bool computer = cg->seatkind(seat) == skComputer || (host().isnetgame() && host().isdisconnected(seat, true));
  // A first meld below its minimum goes back into the hand rather than stand.
  const bool goingout = spieler[seat].anz <= 1 && s.drawsource != CAPILE;
  // A first meld below the minimum is taken back and the turn goes on to the discard. The
  // exception matches caMayFinish: with at most one card left after a talon draw, the meld stands.
  if (!s.laidout[side] && s.turnpoints > 0 && s.turnpoints < s.minmeld && s.hcount > 0 && !goingout) {
    caresethistory(s);
    gs.phasestate = csAskDiscard;
    return;
  }
  if (s.turnpoints > 0) s.laidout[side] = 1;
  const THand sel = seat == 1 && !computer ? caGetSelHand() : gs.bl.selhand;
  // One lifted card is taken as the discard, so the discard prompt is skipped. With none lifted
  // the prompt follows, and with several the turn returns to melding.
  if (!computer && sel.anz == 1) {
    gs.res_ii = sel.k[1].pos;
    gs.phasestate = csDiscard;
    return;
  }
  gs.phasestate = computer || sel.anz == 0 ? csAskDiscard : csMeldStart;
}

void meldwait(cardtable::TTableRec& gs, TCanastaState& s) {
  if (gs.res_kind == akChoice && gs.res_ii == CALAYOUT) layout(gs, s);
  else if (gs.res_kind == akChoice && gs.res_ii == CATAKEBACK) {
    caresethistory(s);
    gs.phasestate = csMeldStart;
  } else if (gs.res_kind == akChoice) finish(gs, s);
  else if (gs.res_kind == akTableCard) layoff(gs, s);
  else gs.phasestate = csMeldStart;
}

void afterlay(cardtable::TTableRec& gs, TCanastaState& s) {
  if (::k12) ::k12->rebuild();
  s.autolegen = 0;
  if (s.autoablauf) {
    // Imitates a choice of the talon, so draw hands out the replacement without waiting for input.
    // The return also leaves spielmit2zwang in place: laying a red three does not settle the
    // forced meld.
    gs.res_kind = akTableCard;
    gs.res_i = CATALON;
    gs.phasestate = spieler[CATALON].anz > 0 ? csDraw : csMeldStart;
    if (spieler[CATALON].anz == 0) s.autoablauf = 0;
    return;
  }
  gs.phasestate = csMeldStart;
  s.spielmit2zwang = TCard{};
}

void discard(cardtable::TTableRec& gs, TCanastaState& s) {
  const int32_t seat = gs.akspieler, place = gs.res_ii;
  // A choice is accepted besides a hand card because finish comes straight here with the place of
  // the lifted card in res_ii.
  if (gs.res_kind != akHandCard && gs.res_kind != akChoice) {
    ask(s, CAPROMPTDISCARD);
    return;
  }
  if (place < 1 || place > spieler[seat].anz) {
    ask(s, CAPROMPTDISCARD); // a place outside the hand: the discard is asked again
    return;
  }
  // The place on the pile has to be turned while the card is still in the hand, as ontopile works
  // on the slot above the current top.
  ontopile(spieler[seat].k[place].code);
  amove(seat, place, CAPILE, 0, 1, amtTransfer);
  gs.phasestate = csTurnEnd;
}

// Only reports. After a pile was taken, the side's melds are added up and compared with the
// minimum; neither the state nor the table is changed.
void checkfirstmeld(const TCanastaState& s, int32_t seat) {
  const TCaSide side = caSideView(seat, s);
  int32_t sum = 0;
  for (const THand& m : side.melds) sum += caCardPoints(m, s.o);
  if (sum > 0 && sum < s.minmeld && s.drawsource == CAPILE)
    framework::achtung("ATTENTION! First melds Spi" + std::to_string(seat) + "incon.: " + std::to_string(sum) + " < " +
                       std::to_string(s.minmeld) + " (" + std::to_string(s.aimove.total) + "," +
                       std::to_string(s.aimovekind) + ") max:" + std::to_string(s.maxzug.total));
}

void playstep(cardtable::TTableRec& gs, TCanastaState& s) {
  // Refreshed on each play step, so the flag holds for the seat to move alone and goes out as soon
  // as its points return to 0.
  for (int32_t p = 1; p <= seats(); ++p) s.laidturn[p] = p == gs.akspieler && s.turnpoints > 0;
  switch (gs.phasestate) {
  case csTurnStart: turnstart(gs, s); break;
  case csDraw: draw(gs, s); break;
  case csMeldStart: meldstart(gs, s); break;
  case csMeldWait: meldwait(gs, s); break;
  case csAfterLay: afterlay(gs, s); break;
  case csAskDiscard:
    // An empty hand has nothing to discard and goes straight to the turn end, where the next turn
    // start recognises it as going out.
    if (spieler[gs.akspieler].anz > 0) {
      ask(s, CAPROMPTDISCARD);
      gs.phasestate = csDiscard;
    } else gs.phasestate = csTurnEnd;
    break;
  case csDiscard: discard(gs, s); break;
  case csTurnEnd:
    checkfirstmeld(s, gs.akspieler);
    // Recorded before the seat advances: the next turn start judges the end of the deal and
    // updates haslaid by this seat.
    s.lastplayer = gs.akspieler;
    gs.akspieler = caNextPlayer(gs.akspieler);
    gs.phasestate = csTurnStart;
    break;
  case csOpenHands:
    rummyOpenHands(seats());
    gs.phasestate = csResult;
    break;
  default: break;
  }
}

} // namespace

void canastaStep(cardtable::TTableRec& gs) {
  if (::k12) ::k12->rebuild();
  rommeShowPlates(gs); // the same plates as Dezod's: name and total, the turn picture while play runs
  TCanastaState s = canastaState();
  switch (gs.phase) {
  case CAPHSTART:
    gs.phase = CAPHDEAL;
    gs.phasestate = 0;
    s.autoablauf = 0;
    break;
  case CAPHDEAL: dealstep(gs, s); break;
  case CAPHUPCARD: upcardstep(gs, s); break;
  case CAPHPLAY:
    if (gs.phasestate == csResult) {
      if (!host().isnetgame()) cg->setgamemode(2);
      gs.phase = CAPHOVER;
      // Saved here because the return skips the save at the end, which would write this old copy
      // over the state of a deal started inside canastaResult.
      canastaSave(s);
      canastaResult(); // the next deal may start in there
      return;
    }
    playstep(gs, s);
    break;
  default: break;
  }
  canastaSave(s);
}

} // namespace games
