/*
 * Runs a Schafkopf game as a state machine, one small step per call. A step loads a copy of the
 * stored state, acts on the current phase and stores the copy again. The phases lead from the deal
 * to the bidding, back and forth between bidding and declaring, and through an optional Kontra
 * round into play. The phase state counts the position within a phase, the substep that within a
 * declaration. Code that hands control to the controller saves its copy first and reloads it
 * afterwards. A new game must have been set up before the first step.
 */
#include "games/partnership/skflow.h"

#include <algorithm>

#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "platform/ticks.h"
#include "games/partnership/schafkopfki.h"
#include "games/partnership/skend.h"
#include "games/partnership/trickpiles.h"
#include "games/partnership/trickplay.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;

namespace {

constexpr int32_t N = SKSEATS;
constexpr int32_t SPEAKTEXT = 0, SPEAKFILE = 1, SPEAKICH = 24, SPEAKAUCH = 25, SPEAKPASSE = 26, SPEAKGAME = 101;
constexpr int32_t PACKET = 4;
constexpr int32_t SIDEVIEWS = N; // views 1..4 besides the public one

controller::TControllerHost& host() { return controller::host(); }
std::string frag(const char* key) { return host().fragment(key); }

void say(int32_t seat, const std::string& text, int32_t code) {
  if (::soundcontainer && seat >= 1 && seat <= N) ::soundcontainer->speak(text, seat, code, false);
}

int32_t& active() { return cg->gs.akspieler; }
void nextseat() { active() = skSeatPlus(active(), 1); }
int32_t answer() { return cg->gs.res_ii; }

TSkOrder currentorder = skTrumpOrder(skNone, 0);

void resorthand(int32_t seat) { resortbyvalue(seat); }

void ask(TSkState& s, int32_t code) {
  skSaveState(s); // the prompt's builder reads the state
  cg->ask(code);
  // The controller may have changed the stored state meanwhile; without the reload, the save at
  // the end of the step would overwrite that.
  s = skState();
}

// ---- The party table ----

// Seat a's party in every view; in a one-against-three game every other seat is an opponent.
void setparty(TSkState& s, TSkParties& p, int32_t a, int32_t value) {
  const bool solo = skIsSoloGame(s);
  for (TSkView& v : p) {
    v.set(a, value);
    if (solo)
      for (int32_t q = 1; q <= N; ++q)
        if (q != s.soloist) v.set(q, spOpp);
    skPartyResolve(v);
  }
}

// Leaves out setparty's solo rule. Ramsch needs this: skIsSoloGame is true for it while the
// soloist is 0, so setparty would turn every seat into an opponent.
void setraw(TSkParties& p, int32_t a, int32_t value) {
  for (TSkView& v : p) v.set(a, value);
}

void fresh(TSkState& s, TSkParties& p, bool completeeach) {
  p[0] = skPartyInit(s.spiel.kind, s.soloist);
  skPartyResolve(p[0]);
  for (int32_t v = 1; v <= SIDEVIEWS; ++v) {
    p[size_t(v)] = p[0];
    if (completeeach) skPartyResolve(p[size_t(v)]);
  }
}

// Only the called ace tells anything. Another seat playing it is the partner; if the declarer
// plays it himself, he stands alone and the others become opponents. The card is read from
// trickbyseat, so it must be recorded first, and stilles must be set before setparty asks for it.
void cardplayed(TSkState& s, TSkParties& p, int32_t a) {
  if (s.spiel.kind != skSauspiel || a < 1 || a > N) return;
  const TCard& c = s.trickbyseat.k[a];
  if (c.t != SKACE || c.f != s.spiel.suit) return;
  if (a != s.declarer) return setparty(s, p, a, spDecl);
  s.stilles = 1;
  s.soloist = s.declarer;
  for (int32_t q = 1; q <= N; ++q)
    if (q != a) setparty(s, p, q, spOpp);
}

// The other views keep this seat open, while its own view knows from the called ace which side it
// is on. That needs the hand as dealt, before any card is played.
void notdeclarer(TSkState& s, TSkParties& p, int32_t a) {
  setraw(p, a, spOpen);
  TSkView& own = p[size_t(a)];
  own.set(a, skHolds(skHandOf(a), SKACE, s.spiel.suit) ? spDecl : spOpp);
  skPartyResolve(own);
}

// ---- The game fixed ----

void countlaufende(TSkState& s, int32_t partner) {
  const TSkOrder o = skOrderOf(s);
  for (int32_t i = 1; i <= N; ++i) {
    THand own = skHandOf(i), opp;
    if (i == s.declarer && partner > 0 && partner != i) {
      const THand more = skHandOf(partner);
      for (int32_t j = 1; j <= more.anz; ++j) own.k[++own.anz] = more.k[j];
    }
    for (int32_t q = 1; q <= N; ++q) {
      if (q == i || q == partner) continue;
      const THand h = skHandOf(q);
      for (int32_t j = 1; j <= h.anz; ++j) opp.k[++opp.anz] = h.k[j];
    }
    s.seat[i].laufende = skLaufende(own, opp, o);
  }
}

// The game must be in the state before the trump order is built, and the laufende are counted
// while the hands are still full. Ramsch comes in with bidder 0 and so has no declarer or soloist.
void fixgame(TSkState& s, const TSkStoredAnsage& a) {
  s.spiel = a;
  s.soloist = s.declarer = s.bidder;
  int32_t partner = 0;
  if (a.kind == skSauspiel)
    for (int32_t p = 1; p <= N; ++p)
      if (skHolds(skHandOf(p), SKACE, a.suit)) partner = p;
  skApplyOrder(s);
  countlaufende(s, partner);
  resorthand(1);
}

void publish(TSkState& s) {
  for (int32_t p = 1; p <= N; ++p) {
    if (s.spiel.kind == skRamsch) skPartyEvent(s, 10, p);
    else if (p == s.declarer) skPartyEvent(s, 5, p);
    else skPartyEvent(s, s.spiel.kind == skSauspiel ? 9 : 4, p);
  }
}

// ---- The deal ----

void dealstep(cardtable::TTableRec& gs) {
  const bool reversed = gs.dealdirection == 2;
  int32_t& k = gs.phasestate;
  if (gs.dealstyle == 1 && !host().isnetgame()) {
    const int32_t each = spieler[SKTALON].anz / N;
    for (int32_t i = 1; i <= N; ++i)
      gethand(reversed ? N + 1 - i : i, each, 0, float(i - 1) * 0.25f, SKTALON, (i - 1) * each);
    k = 2 * N;
    return;
  }
  active() = skSeatPlus(active(), reversed ? -1 : 1);
  ++k;
  gethand(active(), PACKET, 0, 0, SKTALON, 0);
}

// ---- The bidding ----

void speakgame(int32_t seat, const TSkStoredAnsage& a) { say(seat, skGameName(skAnsageOf(a)), SPEAKGAME); }

// Weighs a finished declaration. With willing at 1 or 2 the first bidder's game becomes the bid;
// later a second bidder takes over only with a higher rank. A top bid ends the round by moving the
// phase state to 2 * N.
void evaluate(cardtable::TTableRec& gs, TSkState& s) {
  s.substep = 0;
  if (s.willing == 1 || s.willing == 2) {
    s.gebot = s.seat[s.firstbidder].ansage;
    s.bidder = s.firstbidder;
    speakgame(s.bidder, s.gebot);
    // Serves as the waiting second bidder's answer when the bidding resumes at an odd count: he
    // has agreed to play but not yet named a game.
    gs.res_ii = saDeclare;
  } else if (s.secondbidder > 0 && skRank(skAnsageOf(s.seat[s.secondbidder].ansage)) > skRank(skAnsageOf(s.gebot))) {
    s.gebot = s.seat[s.secondbidder].ansage;
    s.bidder = s.secondbidder;
    speakgame(s.bidder, s.gebot);
  }
  ++s.declcount;
  if (skBidIsTop(skRank(skAnsageOf(s.gebot)), skAllowedOf(s))) {
    for (int32_t p = 1; p <= N; ++p) s.seat[p].asked = 1;
    gs.phasestate = 2 * N;
  }
}

void startplay(cardtable::TTableRec& gs, TSkState& s) {
  gs.phasestate = 1;
  gs.phase = sphPlay;
  active() = skSeatPlus(s.opener, -1);
  s.trickpos = 1;
  s.trick = s.trickbyseat = THand{};
  if (tablegame) tablegame->tricklist = THand{};
  fixgame(s, s.gebot);
  publish(s);
  s.substep = 1;
  if (s.opt.kontra && s.spiel.kind != skNone && s.spiel.kind != skRamsch) {
    active() = skSeatPlus(s.bidder, 1);
    gs.phasestate = 0;
    gs.phase = sphKontra;
    s.substep = 0;
  }
}

// Can be reached more than once per game. With nobody willing it sets up Ramsch or goes straight
// to the settlement. Willing 1 sends the lone bidder to declare and becomes 2, so that play starts
// when he returns; Ramsch uses 3 to get there on the next step.
void roundover(cardtable::TTableRec& gs, TSkState& s) {
  if (s.willing == 0 && s.opt.ramsch) {
    say(s.opener, frag("f_schafkopf_ramsch"), SPEAKTEXT);
    TSkStoredAnsage r;
    r.kind = skRamsch;
    s.gebot = r;
    s.bidder = 0;
    fixgame(s, s.gebot);
    s.willing = 3;
  } else if (s.willing == 0) {
    say(1, frag("f_schafkopf_keinspiel"), SPEAKTEXT);
    gs.phase = sphPlay;
    gs.phasestate = SKENDGAME;
  } else if (s.willing == 1) {
    s.willing = 2;
    gs.phase = sphDeclare;
    s.substep = 0;
    active() = s.firstbidder;
  } else {
    startplay(gs, s);
  }
}

void bidanswer(cardtable::TTableRec& gs, TSkState& s) {
  int32_t& k = gs.phasestate;
  const int32_t seat = active();
  s.seat[seat].asked = 1;
  const bool plays = gs.res_kind == akChoice && (answer() == saPlay || answer() == saDeclare);
  if (plays && s.willing == 0) {
    say(seat, frag("f_schafkopf_ichspiele"), SPEAKICH);
    s.firstbidder = seat;
    s.willing = 1;
  } else if (plays) {
    if (answer() == saPlay) say(seat, frag("f_schafkopf_ichspieleauch"), SPEAKAUCH);
    s.secondbidder = seat;
    ++s.willing;
    if (s.willing == 2) {
      active() = s.firstbidder;
      // Cancels the increment at the end: the count stays odd, and the second bidder's turn is
      // still open once the first has answered.
      --k;
      ask(s, spKeep);
    }
    gs.phase = sphDeclare;
    s.substep = 0;
  } else {
    say(seat, frag("f_dialog_weiter"), SPEAKFILE);
  }
  ++k;
}

// Each seat uses two counts: at an even one it is asked, at an odd one its answer is read, so four
// seats end at 8. A positive substep means that a declaration has just returned and must be
// evaluated first.
void bidding(cardtable::TTableRec& gs, TSkState& s) {
  int32_t& k = gs.phasestate;
  if (k == 0 && s.substep == 0) skPartyEvent(s, 1, 0);
  if (s.substep > 0) return evaluate(gs, s);
  if (k >= 2 * N) return roundover(gs, s);
  if ((k & 1) == 0) {
    nextseat();
    ++k;
    ask(s, spBid);
    return;
  }
  bidanswer(gs, s);
}

// ---- The declaration ----

std::string optiontext(int32_t code) {
  const TPrompt& bl = cg->gs.bl;
  for (int32_t i = 1; i <= std::min(bl.optioncount, 8); ++i)
    if (bl.optioncodes[i] == code) {
      std::string t = bl.optiontexts[i].str();
      if (!t.empty() && t[0] == '!') t.erase(0, 1);
      return t;
    }
  return "";
}

// After a declaration the seat that waits to bid (or the declarer himself) acts.
// What the human's pointer previewed is no game yet: the bidding goes on without it.
void endpreview(TSkState& s) {
  if (s.spiel.kind == skNone && s.spiel.suit == 0) return;
  s.spiel = TSkStoredAnsage{};
  skApplyOrder(s);
  resorthand(1);
}

void backtobidding(cardtable::TTableRec& gs, TSkState& s) {
  endpreview(s);
  if (s.secondbidder > 0) active() = s.secondbidder;
  gs.phase = sphBid;
}

// If the first bidder gives way, the second takes his place, willing falls by one and the count
// moves on to the next seat. If he stays, clearing the prompt code makes the next step ask for his
// game instead of reading this answer again.
void keepanswer(cardtable::TTableRec& gs, TSkState& s) {
  if (answer() == saPass) {
    s.firstbidder = s.secondbidder;
    s.secondbidder = 0;
    s.bidder = s.firstbidder;
    say(active(), frag("f_skat_passe"), SPEAKPASSE);
    --s.willing;
    gs.phase = sphBid;
    active() = s.firstbidder;
    gs.res_ii = 0;
    gs.bl.promptcode = 0;
    ++gs.phasestate;
    return;
  }
  gs.bl.promptcode = 0;
}

void gamechosen(TSkState& s) {
  TSkSeat& me = s.seat[active()];
  const int32_t kind = answer();
  if (kind < skSie || kind > skSauspiel || skOffersKind(s, active(), kind) == 0) {
    ask(s, spGame); // not a game the prompt offered: asked again
    return;
  }
  TSkAnsage a;
  a.kind = uint8_t(kind);
  a.text = optiontext(kind);
  me.ansage = skStoredOf(a);
  if (skNeedsSuit(kind)) s.substep = 2;
  else {
    // With no suit to ask for, the suit step still runs on a cleared answer and stores suit 0.
    cg->gs.res_ii = 0;
    s.substep = 3;
  }
}

void suitchosen(TSkState& s) {
  TSkSeat& me = s.seat[active()];
  const int32_t suit = answer();
  const bool needed = skNeedsSuit(me.ansage.kind);
  const bool sau = me.ansage.kind == skSauspiel;
  if (needed && (suit < 1 || suit > 4 || (sau && !skMayCall(s, skHandOf(active()), suit)))) {
    ask(s, spSuit); // not a suit the prompt offered: asked again
    return;
  }
  me.ansage.suit = needed ? uint8_t(suit) : 0;
  if (skMayTout(me.ansage.kind)) s.substep = 4;
  else {
    cg->gs.res_ii = saNormal;
    s.substep = 5;
  }
}

void toutquestion(TSkState& s) {
  const TSkAnsage a = skAnsageOf(s.seat[active()].ansage);
  s.substep = 5;
  // An option whose text ends in "out" is taken as a Tout already, so the question is skipped and
  // its answer filled in.
  if (a.text.size() >= 3 && a.text.ends_with("out")) cg->gs.res_ii = saTout;
  else if (s.opt.tout) ask(s, spTout);
  else cg->gs.res_ii = 0;
}

// Substep 1 takes the game, 2 asks for the suit, 3 takes it, 4 deals with Tout, 5 stores that
// answer and 6 returns to the bidding. A refused answer leaves the substep unchanged, so the next
// one meets the same check.
void declaring(cardtable::TTableRec& gs, TSkState& s) {
  switch (s.substep) {
  case 0:
    if (gs.bl.promptcode == spKeep) return keepanswer(gs, s);
    s.substep = 1;
    ask(s, spGame);
    break;
  case 1:
    if (answer() == saPass) {
      say(active(), frag("f_skat_passe"), SPEAKPASSE);
      s.seat[active()].ansage.kind = 0;
      backtobidding(gs, s);
      return;
    }
    gamechosen(s);
    break;
  case 2:
    s.substep = 3;
    ask(s, spSuit);
    break;
  case 3: suitchosen(s); break;
  case 4: toutquestion(s); break;
  case 5:
    s.seat[active()].ansage.tout = answer() == saTout;
    s.substep = 6;
    break;
  default: backtobidding(gs, s); break;
  }
}

// ---- Kontra and Re ----

std::string kontratext(const TSkState& s) {
  return s.kontra == 1 ? frag("f_doko_kontra") : s.kontra == 2 ? frag("f_doko_re") : "";
}

void kontraanswer(TSkState& s) {
  const int32_t seat = active();
  if (answer() > 0 && cg->gs.res_kind == akChoice) {
    cg->gs.res_ii = 0;
    if (s.kontra == 0) {
      s.kontra = 1;
      skPartyEvent(s, 4, seat);
    } else {
      s.kontra = 2;
      skPartyEvent(s, 5, seat);
    }
    if (skIsSoloGame(s)) skComment(seat == s.soloist ? 6 : 5, seat, seat == s.soloist ? 2 : 1);
    say(seat, kontratext(s), SPEAKFILE);
  }
  nextseat();
}

// Odd counts read an answer, even ones look for the next question. A seat that may not speak is
// passed over by two counts, so Kontra uses 1, 3, 5 and 7, Re uses 9, 11, 13 and 15, and at 17
// play begins.
void kontrarounds(cardtable::TTableRec& gs, TSkState& s) {
  int32_t& k = gs.phasestate;
  if ((k & 1) != 0) {
    kontraanswer(s);
    ++k;
    return;
  }
  ++k;
  if (k <= 4 * N && skKontraAllowed(s, active(), k)) return ask(s, s.kontra == 0 ? spKontra : spRe);
  if (k <= 4 * N) {
    ++k;
    nextseat();
    return;
  }
  active() = skSeatPlus(s.opener, -1);
  gs.phase = sphPlay;
  k = 1;
}

// ---- The play ----

void showslots(const TSkState& s, bool all) {
  const TSpieler& own = spieler[1];
  constexpr int32_t HANDSLOTS = 49;
  for (int32_t i = 1; i <= HANDSLOTS; ++i) {
    bool legal = false;
    for (int32_t j = 1; !all && i <= own.anz && j <= s.legalcards.anz; ++j)
      legal = legal || s.legalcards.k[j].pos == i;
    tablehost.showhandslot(i, all || legal);
  }
}
void skShowAllSlots() { showslots(TSkState{}, true); }

int32_t cardsinhands() {
  int32_t n = 0;
  for (int32_t p = 1; p <= N; ++p) n += spieler[p].anz;
  return n;
}

void playanswer(cardtable::TTableRec& gs, TSkState& s) {
  if (gs.res_kind != akHandCard) return ask(s, spPlay);
  skUpdateLegal(s);
  const int32_t slot = answer();
  if (!trickSlotIsLegal(s.legalcards, slot) || slot < 1 || slot > spieler[active()].anz) {
    gs.phasestate = 1; // not a card the seat may play: asked again
    return;
  }
  const TCard c = spieler[active()].k[slot].code;
  if (s.spiel.kind == skSauspiel && c.t == SKACE && c.f == s.spiel.suit) s.sauplayed = 1;
  playtotrick(active(), slot, SKTRICK, 0);
  if (active() == 1) skShowAllSlots();
  gs.phasestate = 3;
}

// The card is recorded first because both the void test and the party event read the trick.
void cardarrived(cardtable::TTableRec& gs, TSkState& s) {
  const int32_t seat = active();
  const TCard c = trickRecordCard(SKTRICK, seat, N, s.trick, s.trickbyseat);
  const TSkOrder o = skOrderOf(s);
  // Classes come from the trump order: a trump put on a plain suit marks the seat as out of that
  // suit.
  if (s.trick.anz > 1 && o.suitclass(c) != o.suitclass(s.trick.k[1])) s.voids[seat][o.suitclass(s.trick.k[1])] = 1;
  skPartyEvent(s, 2, seat);
  skGuessIntention(s, seat);
  nextseat();
  ++s.trickpos;
  gs.phasestate = s.trickpos <= N ? 1 : 555;
}


// About half the time the winner speaks, otherwise the nearest seat publicly known to be of the
// other party, neighbours before the seat opposite. If no such party is known yet, nobody does.
void trickcomments(const TSkState& s, int32_t winner) {
  if (s.spiel.kind == skBettel || s.spiel.kind == skRamsch) return;
  const int32_t v = skHandPoints(s.trick);
  if (rnd() < 0.5) return skComment(1, winner, v);
  const int32_t own = s.parteitab[0][winner - 1];
  for (int32_t d = 1; d <= 2; ++d)
    for (int32_t seat : {skSeatPlus(winner, d), skSeatPlus(winner, -d)}) {
      const int32_t other = s.parteitab[0][seat - 1];
      if (own != spOpen && other != spOpen && other != own) return skComment(2, seat, v);
    }
}

void collect(TSkState& s, int32_t winner) { trickCollect(SKTRICK, winner, s.trick, s.trickbyseat, s.trickpos); }

// The last trick, the winner and the comments are worked out while the trick still holds its
// cards; collecting comes last. The state is saved and reloaded around the controller's input
// call, which may change it.
void trickfull(cardtable::TTableRec& gs, TSkState& s) {
  filllasttrick(SKTRICK, SKLASTTRICK, N);
  const int32_t winner = skTrickWinner(s.trick, skOrderOf(s));
  active() = winner;
  trickcomments(s, winner);
  skSaveState(s);
  cg->input(controller::akTrickTaken, winner, 0);
  s = skState();
  skPartyEvent(s, 8, 0);
  collect(s, winner);
  gs.phasestate = 5;
}

// A Bettel ends with the declarer's first trick, a Tout with the opponents' first.
bool endsearly(const TSkState& s) {
  if (s.spiel.kind == skBettel && s.declarer >= 1 && spieler[s.declarer + 6].anz > 0) return true;
  if (!s.spiel.tout) return false;
  for (int32_t p = 1; p <= N; ++p)
    if (p != s.declarer && spieler[p + 6].anz > 0) return true;
  return false;
}

// The settlement loads and saves the state itself, hence the save before and the reload after;
// otherwise skStep would write an outdated copy back.
void endgame(TSkState& s) {
  skSaveState(s);
  if (!host().isnetgame()) cg->setgamemode(2);
  skSettlement();
  s = skState();
}

void play(cardtable::TTableRec& gs, TSkState& s) {
  if (gs.phasestate == SKENDGAME) {
    // Advanced before the settlement runs, so that later steps stop at the next test and the game
    // is not settled twice.
    gs.phasestate = SKSETTLED;
    return endgame(s);
  }
  if (gs.phasestate == SKSETTLED) return;
  TTrickPlaySteps steps;
  steps.over = [&] {
    if (cardsinhands() > 0) return false;
    gs.phasestate = SKENDGAME;
    return true;
  };
  steps.legal = [&] { skUpdateLegal(s); };
  steps.ask = [&] { ask(s, spPlay); };
  steps.answer = [&] { playanswer(gs, s); };
  steps.arrived = [&] { cardarrived(gs, s); };
  steps.full = [&] { trickfull(gs, s); };
  steps.next = [&] {
    gs.phasestate = endsearly(s) ? SKENDGAME : 1;
    ++s.substep;
  };
  trickPlayStep(gs.phasestate, active(), steps);
}

void init(cardtable::TTableRec& gs, TSkState& s) {
  gs.phase = sphDeal;
  gs.subphase = 8;
  gs.phasestate = 0;
  s.substep = 0;
  s.spiel = TSkStoredAnsage{};
  s.soloist = 0;
  gs.schafkopf.setpausetick(int32_t(platform::gettickcount()));
}

} // namespace

TSkState skState() { return skLoadState(cg->gs.schafkopf); }
void skSaveState(const TSkState& s) { skStoreState(cg->gs.schafkopf, s); }

// Sorts seat 1's hand as the option pointed at would have it. The game is in the state only for
// this, and endpreview removes it. Passing previews the Sauspiel order with hearts, and the choice
// of a suit to call leaves that preview alone.
void skPreviewOption(int32_t promptcode, int32_t code) {
  if (!cg || cg->gametype != cardtable::gtSchafkopf || cg->gs.phase != sphDeclare || active() != 1) return;
  TSkState s = skState();
  if (promptcode == spGame) {
    const int32_t kind = code == saPass ? int32_t(skSauspiel) : code;
    if (kind < skSie || kind > skSauspiel) return;
    s.spiel.kind = uint8_t(kind);
    s.spiel.suit = kind == skSauspiel ? SKHERZ : 0;
  } else if (promptcode == spSuit) {
    if (code < 1 || code > 4) return;
    if (s.spiel.kind != skSauspiel) s.spiel.suit = uint8_t(code);
  } else {
    return;
  }
  skApplyOrder(s);
  resorthand(1);
  skSaveState(s);
}

TSkOrder skOrderOf(const TSkState& s) { return skTrumpOrder(s.spiel.kind, s.spiel.suit); }

// Needed after each change of the game and after a restore, because currentorder and prltab are
// shared data outside the stored state.
void skApplyOrder(TSkState& s) {
  currentorder = skOrderOf(s);
  for (int32_t f = 1; f <= 4; ++f)
    for (int32_t t = SKSEVEN; t <= SKACE; ++t) prltab[f][t] = currentorder.value[size_t(f)][size_t(t)];
  s.trumplist = currentorder.trumps;
}

const TSkOrder& skCurrentOrder() { return currentorder; }

THand skHandOf(int32_t seat) {
  TSpieler& h = spieler[platform::checkrange(seat, 1, STACKCOUNT, "schafkopf hand")];
  hand_fromdisplay(h);
  return h.hand;
}

void skUpdateLegal(TSkState& s) {
  const int32_t seat = active();
  if (seat < 1 || seat > N) return;
  // Sorting comes first, since legal cards are matched by their slot in the hand.
  resorthand(seat);
  const TCard lead = s.trickpos == 1 || s.trick.anz == 0 ? TCard{} : s.trick.k[1];
  const int32_t called = s.spiel.kind == skSauspiel ? s.spiel.suit : 0;
  s.legalcards = skLegalCards(skHandOf(seat), lead, skOrderOf(s), called);
  if (seat == 1) showslots(s, false);
}

// Changes a copy of the party table and writes it back. Events 0 and 1 start afresh, 2 is a played
// card, 4 marks an opponent, 5 the declarer's side, 8 only resolves, 9 is a non-declarer in a
// Sauspiel, and 10 sets a seat to spEach.
void skPartyEvent(TSkState& s, int32_t event, int32_t a) {
  TSkParties p = skPartiesOf(s);
  switch (event) {
  case 0: fresh(s, p, false); break;
  case 1: fresh(s, p, true); break;
  case 2: cardplayed(s, p, a); break;
  case 4: setparty(s, p, a, spOpp); break;
  case 5: setparty(s, p, a, spDecl); break;
  case 8:
    for (TSkView& v : p) skPartyResolve(v);
    break;
  case 9: notdeclarer(s, p, a); break;
  case 10: setraw(p, a, spEach); break;
  default: break;
  }
  skSetParties(s, p);
}

// More than a query: a Sauspiel becomes a solo once the declarer has played the called ace
// himself, and the soloist is then set here.
bool skIsSoloGame(TSkState& s) {
  if (s.spiel.kind == skNone) return false;
  if (s.spiel.kind != skSauspiel) return true;
  if (s.stilles) s.soloist = s.declarer;
  return s.stilles != 0;
}

TSkAllowed skAllowedOf(const TSkState& s) {
  TSkAllowed a;
  a.tout = s.opt.tout, a.farbgeier = s.opt.farbgeier, a.farbwenz = s.opt.farbwenz;
  a.bettel = s.opt.bettel, a.sie = s.opt.sie;
  for (int32_t p = 1; p <= N; ++p) a.anysie = a.anysie || skHasSie(skHandOf(p));
  return a;
}

// Up to count 8 an opponent may say Kontra; after that the declarer's side may answer a Kontra
// with Re. The seat's own view decides, so a partner still hidden from the table is judged by what
// he knows himself.
bool skKontraAllowed(const TSkState& s, int32_t seat, int32_t k) {
  if (seat < 1 || seat > N) return false;
  const int32_t own = s.parteitab[seat][seat - 1];
  if (k <= 2 * N) return own == spOpp && s.opt.kontra && s.kontra == 0;
  return own == spDecl && s.opt.re && s.kontra == 1;
}

// Hearts cannot be called. The hand needs a card that counts as the suit under Sauspiel trumps,
// and may hold its ace only with the stillessolo option.
bool skMayCall(const TSkState& s, const THand& hand, int32_t suit) {
  if (suit < 1 || suit > 4 || suit == SKHERZ) return false;
  const TSkOrder o = skTrumpOrder(skSauspiel, suit);
  if (skCountClass(hand, suit, o) == 0) return false;
  return !skHolds(hand, SKACE, uint8_t(suit)) || s.opt.stillessolo;
}

// Returns 0 for not offered, 1 for offered and 2 for offered only as Tout, when the plain game
// does not outrank the current bid but its Tout does. Until two players are willing there is
// nothing to outrank.
int32_t skOffersKind(const TSkState& s, int32_t seat, int32_t kind) {
  if (seat < 1 || seat > N) return 0;
  if (kind == skSauspiel) {
    const THand h = skHandOf(seat);
    bool any = false;
    for (int32_t suit = 1; suit <= 4; ++suit) any = any || skMayCall(s, h, suit);
    if (!any) return 0;
  }
  if (s.willing < 2 || s.gebot.kind == skNone) return 1;
  const int32_t r = skRank(skAnsageOf(s.gebot));
  if (skRank(kind, false) > r) return 1;
  return skMayTout(kind) && s.opt.tout && skRank(kind, true) > r ? 2 : 0;
}

std::string skSuitName(int32_t suit) {
  const int32_t deck = std::clamp(envparam.deckpicture, 1, 3);
  return suit >= 1 && suit <= 4 ? suitnames[deck][suit] : "";
}

std::string skGameName(const TSkAnsage& a) { return skSpielName(a, skSuitName); }

// A new match wipes the whole state; a further game keeps the options and the opener and resets
// the rest. The work is done on a copy, so it counts only with the save at the end.
void skStart(bool newmatch) {
  TSkState s = skState();
  if (newmatch) {
    const TSkOptions agreed = s.opt; // a network game's options were written before its start
    s = TSkState{};
    if (host().isnetgame()) s.opt = agreed;
    else skReadOptions(s.opt);
  }
  s.firstbidder = s.secondbidder = s.bidder = 0;
  s.gebot = s.spiel = TSkStoredAnsage{};
  s.willing = 0;
  s.stilles = s.sauplayed = 0;
  s.declcount = 0;
  cg->playercount = anzspieler = N;
  cg->initgame();
  host().setksize();
  for (int32_t st = 1; st <= 10; ++st) spieler[st].anz = shadowstack[st].anz = 0;
  skApplyOrder(s);
  TSpieler& talon = spieler[SKTALON];
  talon.hand = skDeck();
  hand_todisplay(talon);
  shufflestack(talon);
  for (int32_t st : {SKTRICK, 16, SKLASTTRICK}) spieler[st].anz = shadowstack[st].anz = 0;
  s.kontra = 0;
  for (int32_t p = 1; p <= N; ++p) {
    s.seat[p].asked = 0;
    s.seat[p].ansage = TSkStoredAnsage{};
    s.seat[p].laufende = 0;
  }
  s.voids = {};
  s.soloist = s.declarer = 0;
  s.trickpos = 1;
  s.trick = s.trickbyseat = s.legalcards = THand{};
  if (tablegame) tablegame->tricklist = THand{};
  skPartyEvent(s, 0, 0);
  // Dealer values up to 1 draw a random seat, while 2 to 5 mean seats 1 to 4. Further games move
  // the opener on by one seat.
  if (newmatch) s.opener = s.opt.dealer <= 1 ? 1 + rndint(N) : std::clamp(s.opt.dealer - 1, 1, N);
  else s.opener = skSeatPlus(s.opener, 1);
  cg->gs.startspieler = s.opener;
  active() = s.opener;
  cg->gs.bl.tableinput = 0;
  skSaveState(s);
}

// Rebuilds what has to match the restored state: the trump order with its tables, the trick list,
// and each seat's hand from its displayed stack.
void skRestore() {
  controller::restoretable(*cg);
  anzspieler = cg->playercount = N;
  TSkState s = skState();
  skApplyOrder(s);
  if (tablegame) tablegame->tricklist = s.trick;
  for (int32_t p = 1; p <= N; ++p) hand_fromdisplay(spieler[p]);
}

void skStep(cardtable::TTableRec& gs) {
  TSkState s = skState();
  switch (gs.phase) {
  case sphInit: init(gs, s); break;
  case sphDeal:
    if (gs.phasestate < 2 * N) dealstep(gs);
    else {
      s.substep = 0;
      gs.phasestate = 0;
      gs.phase = sphBid;
    }
    break;
  case sphBid: bidding(gs, s); break;
  case sphDeclare: declaring(gs, s); break;
  case sphKontra: kontrarounds(gs, s); break;
  case sphPlay: play(gs, s); break;
  default: break;
  }
  skSaveState(s);
}

} // namespace games
