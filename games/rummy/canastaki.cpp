/*
 * Plays the computer seats of Canasta and keeps the card memory they judge by. canastaki_step
 * answers the current phase step with a draw, a lay, the end of melding or a discard, and hands it
 * to the table through cg->input. canastaki_observe follows the moves of the seats and keeps three
 * lists for each in cg->gs.kimemory, which the discard choice reads for the next player. A move of
 * several lays is kept as a plan in TCanastaState and played one entry per meld step. That state
 * is worked on as a copy, so it has to be saved before an input goes out.
 */
#include "games/rummy/canastaki.h"

#include <algorithm>
#include <cmath>

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "framework/achtung.h"
#include "framework/host.h"
#include "games/rummy/canastaend.h"
#include "games/rummy/canastaflow.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;
using controller::akSelection;
using controller::akTableCard;

namespace {

constexpr int32_t BEGINNER = 1, NORMAL = 2, PRO = 3;
constexpr int32_t TAKEBACKNOTICE = 5; // the take-back notice of a card returning from the melds

// Seat 1 plays as PRO whatever its setting says. Other settings are clamped, so a 0 plays as
// BEGINNER.
int32_t strengthof(int32_t seat) {
  if (seat == 1) return PRO;
  return std::clamp(cg->gs.seatsettings[seat][TTableRec::STRENGTH], BEGINNER, PRO);
}

bool chance(double p) { return rnd() < p; }

// Red threes pass as natural here, because only wild cards and black threes are turned away.
bool natural(const TCard& c) { return !caIsWild(c) && !caIsBlack3(c); }

int32_t countrank(const THand& h, int32_t rank) { return handcountt(h, rank); }

// With the default rounding mode a half goes to the even neighbour: 4.5 becomes 4 and 7.5 becomes
// 8.
int32_t roundeven(double v) { return int32_t(std::nearbyint(v)); }

// Bonus A and bonus B by the pile's size.
int32_t pilebonus(int32_t pile, bool b) {
  // The steps add up: each threshold the pile has reached contributes its value. A pile of 6 gives
  // 350 by A and 300 by B, since B adds nothing at 6.
  static constexpr int32_t AT[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15};
  static constexpr int32_t A[] = {100, 50, 50, 50, 50, 50, 50, 50, 50, 100, 100};
  static constexpr int32_t B[] = {100, 50, 50, 50, 50, 0, 50, 0, 0, 50, 50};
  int32_t v = 0;
  for (size_t i = 0; i < std::size(AT); ++i)
    if (pile >= AT[i]) v += b ? B[i] : A[i];
  return v;
}

// Rates how far the pile would carry this meld towards a canasta. Both steps can count together:
// seven naturals without a wild card give 800 + 1000 + 400 + 600 = 2800, while six give only the
// second step, 400 + 600 = 1000. The pure bonus looks for wild cards in the meld alone, not in the
// pile.
int32_t threat(const THand& meld, const THand& pile, int32_t rank) {
  const int32_t e = countrank(pile, rank) + countrank(meld, rank);
  const int32_t w = caWildCount(pile) + caWildCount(meld);
  const bool pure = caWildCount(meld) == 0;
  int32_t v = 0;
  if (e + w >= 7 && e >= 4) v += 800 + (e >= 7 && pure ? 1000 : 0);
  if (e + w >= 6 && e >= 3) v += 400 + (e >= 6 && pure ? 600 : 0);
  return v;
}

// Compares the hands of the two sides; the more cards the own side holds, the lower the result and
// the sooner a wild card is thrown. The +-50 is fixed before r is adjusted for short hands and a
// frozen pile. With 15 cards against 10, one seat each and an open pile, r is 1.5 and the result
// is -50 - 150 = -200. The 2.0 stands in for a division by zero when the other side is out of
// cards.
int32_t handsizeterm(const TCaDiscardView& v) {
  int32_t t = 0;
  double r = v.otherhand > 0 ? double(v.ownhand) / double(v.otherhand) : 2.0;
  t += r > 1.0 ? -50 : 50;
  if (double(v.otherhand) / std::max(1, v.otherseats) <= 3.0) r += 1.0;
  if (double(v.ownhand) / std::max(1, v.ownseats) <= 3.0) r -= 1.0;
  if (v.frozen) r -= 0.5;
  // Both tables fall from high to low and the first hit returns, so their order matters. This one
  // includes its limits, the next one excludes them.
  static constexpr double AT[] = {2.5, 2.3, 2.1, 1.9};
  static constexpr int32_t AV[] = {-450, -400, -350, -300};
  for (size_t i = 0; i < std::size(AT); ++i)
    if (r >= AT[i]) return t + AV[i];
  static constexpr double GT[] = {1.7, 1.55, 1.4, 1.25, 1.1};
  static constexpr int32_t GV[] = {-250, -200, -150, -100, -50};
  for (size_t i = 0; i < std::size(GT); ++i)
    if (r > GT[i]) return t + GV[i];
  return t;
}

// Adds up the PRO reasons for keeping card c; the lowest sum in the hand is thrown. The view is
// not const because the entries of nextdrawn that match the card are removed on the way.
int32_t proterms(TCaDiscardView& v, const TCard& c, const TCaOptions& o) {
  int32_t k = 0;
  const int32_t pile = v.pile.anz;
  // A black three gets cheaper to throw as the pile grows, up to seven cards, and as more of them
  // are held: a pile of 9 and two black threes give -350 - 50 = -400 before the general terms.
  if (caIsBlack3(c)) {
    k -= 50 * std::min(pile, 7);
    const int32_t b = [&] {
      int32_t n = 0;
      for (int32_t i = 1; i <= v.hand.anz; ++i) n += caIsBlack3(v.hand.k[i]) ? 1 : 0;
      return n;
    }();
    k -= b == 2 ? 50 : b == 3 ? 100 : b >= 4 ? 150 : 0;
  }
  // A card that fits a meld of the next side is dear while the pile is open. In a frozen pile the
  // sign turns, since caJudgePile then asks for a natural pair and a meld on the table is not
  // enough.
  if (natural(c))
    for (const THand& m : v.nextmelds)
      if (caMeldRank(m, o) == c.t) k += v.frozen ? -200 : 200 + pilebonus(pile, false) + threat(m, v.pile, c.t);
  const int32_t known = countrank(v.nextknown, c.t);
  if (known == 1) k += 100 + (v.frozen ? 100 : 0) + pilebonus(pile, true);
  if (known >= 2) k += 200 + (v.frozen ? 200 : 0) + pilebonus(pile, false);
  if (natural(c)) {
    // In nextdrawn the field pos holds the round of the draw, not a hand place. A draw of this
    // rank within the last six rounds makes the card easier to throw. The loop runs downwards so
    // that handdeli does not shift entries still to be visited.
    bool recent = false;
    for (int32_t i = v.nextdrawn.anz; i >= 1; --i)
      if (v.nextdrawn.k[i].t == c.t) {
        recent = recent || v.nextdrawn.k[i].pos >= v.round - 6;
        handdeli(v.nextdrawn, i);
      }
    if (recent) k -= 200;
    if (countrank(v.hand, c.t) >= 2) k += 400;
  }
  k += caCardValue(c, o);
  // The 10 taken off lets a two go before a joker when the other terms are equal.
  if (caIsWild(c)) k += 250 - (c.t == caTwo ? 10 : 0) + handsizeterm(v);
  const int32_t same = countrank(v.hand, c.t);
  // These steps add up too: three of a rank give 110, four 220 and five 420, on top of the 400 a
  // natural pair already earned.
  k += same >= 3 ? 110 : 0;
  k += same >= 4 ? 110 : 0;
  k += same >= 5 ? 200 : 0;
  // A rank the next player has thrown is less likely to serve that player, so it costs less to
  // throw.
  const int32_t thrown = countrank(v.nextthrown, c.t);
  k -= thrown == 1 ? 100 : thrown >= 2 ? 150 : 0;
  return k;
}

} // namespace

// Only the levels below PRO call draw, so a PRO result depends on the view alone. Since proterms
// uses up nextdrawn, a second call with the same view can give other values.
std::vector<int32_t> caKeepValues(TCaDiscardView& v, const TCaOptions& o, double (*draw)()) {
  std::vector<int32_t> keep(size_t(v.hand.anz + 1), 0);
  for (int32_t i = 1; i <= v.hand.anz; ++i) {
    const TCard c = v.hand.k[i];
    int32_t k = 0;
    if (v.strength >= PRO) k = proterms(v, c, o);
    else {
      if (caIsBlack3(c)) k -= 100;
      if (v.strength == NORMAL && natural(c))
        for (const THand& m : v.nextmelds)
          if (caMeldRank(m, o) == c.t) k += 200 + threat(m, v.pile, c.t);
      if (natural(c) && countrank(v.hand, c.t) >= 2) k += 400;
      k += caCardValue(c, o);
      // The noise spans about +-50 for NORMAL and +-150 for BEGINNER: a draw of 0.9 adds 40 or
      // 120.
      k += roundeven((draw() - 0.5) * (v.strength == NORMAL ? 100 : 300));
    }
    keep[size_t(i)] = std::clamp(k, -32768, 32767);
  }
  return keep;
}

// Gives the hand place with the lowest keep value; on a tie the first place stays. An empty hand
// gives 1, so the caller has to cope with a place that holds no card.
int32_t canastakiDiscard() {
  const int32_t s = cg->gs.akspieler;
  const TCanastaState st = canastaState();
  TCaDiscardView v;
  v.hand = cahand(s);
  if (v.hand.anz == 0) return 1;
  v.strength = strengthof(s);
  const int32_t next = caNextPlayer(s);
  for (const THand& m : caSideView(next, st).melds) v.nextmelds.push_back(m);
  TSpieler& pile = spieler[CAPILE];
  hand_fromdisplay(pile);
  v.pile = pile.hand;
  v.frozen = st.pilefrozen;
  // One array holds three lists per seat: known cards at seat, thrown ones at seat + 7, drawn ones
  // at seat + 14. The offsets keep them apart for up to seven seats.
  v.nextknown = cg->gs.kimemory[next];
  v.nextthrown = cg->gs.kimemory[next + 7];
  v.nextdrawn = cg->gs.kimemory[next + 14];
  v.round = caTurnRound(st);
  // The view starts with one seat on either side, so the counts must be cleared before the loop
  // counts every seat, the mover included.
  v.ownseats = v.otherseats = 0;
  for (int32_t t = 1; t <= anzspieler; ++t) {
    const bool own = caSameTeam(s, t);
    (own ? v.ownhand : v.otherhand) += spieler[t].anz;
    ++(own ? v.ownseats : v.otherseats);
  }
  const std::vector<int32_t> keep = caKeepValues(v, st.o, rnd);
  if (v.strength >= PRO) cg->gs.kimemory[next + 14] = v.nextdrawn; // the drawn cards looked at are used up
  int32_t best = 1;
  for (int32_t i = 2; i <= v.hand.anz; ++i)
    if (keep[size_t(i)] < keep[size_t(best)]) best = i;
  return best;
}

// ---- The observer ----

namespace {

// A full list drops the card silently.
void remember(THand& list, const TCard& c) {
  if (list.anz < HANDMAX) handaddk(list, c);
}

// place refers to the hand as it still is, so this must run before the card leaves it. A place
// outside the hand changes nothing.
void forget(int32_t seat, int32_t place) {
  const THand hand = cahand(seat);
  if (place >= 1 && place <= hand.anz) handdelk(cg->gs.kimemory[seat], hand.k[place]);
}

// Notes a thrown card as a sign that the seat does not collect its rank; wild cards and threes say
// nothing of the kind. Ranks the seat is known to hold or its side has melded are then taken off
// the list, since proterms lowers the keep value for a thrown rank. The observer calls this before
// forget, so both still find the card at its place.
void notediscard(int32_t seat, int32_t place, const TCanastaState& s) {
  const THand hand = cahand(seat);
  THand& thrown = cg->gs.kimemory[seat + 7];
  if (place >= 1 && place <= hand.anz) {
    const TCard c = hand.k[place];
    if (c.t != caTwo && c.t != caThree && c.t != caJoker) remember(thrown, c);
  }
  const THand known = cg->gs.kimemory[seat];
  for (int32_t i = 1; i <= known.anz; ++i) handdelt(thrown, known.k[i].t);
  for (const THand& m : caSideView(seat, s).melds) handdelt(thrown, caMeldRank(m, s.o));
}

void comments(int32_t kind, int32_t res_i, int32_t res_ii, const TCanastaState& s) {
  const int32_t seat = cg->gs.akspieler;
  const int32_t sel = cg->gs.bl.selhand.anz;
  const bool layoff = kind == akTableCard && res_i == CAMELDS;
  if (kind == akTableCard && res_i == CAPILE) {
    if (spieler[CAPILE].anz >= 3) caComment(4, seat, spieler[CAPILE].anz);
    return;
  }
  // This test comes before the canasta remarks, so a lay that leaves a single card gets only this
  // one.
  if ((layoff || (kind == akChoice && res_ii == CALAYOUT)) && sel != 1 && spieler[seat].anz - sel == 1) {
    caComment(1, seat, 0);
    return;
  }
  if (kind == akChoice && res_ii == CALAYOUT && cg->gs.phasestate == csMeldWait) {
    if (sel >= CACANASTA) caComment(10, seat, 0);
    return;
  }
  if (layoff && cg->gs.phasestate == csMeldWait && res_ii >= 1 && res_ii <= spieler[CAMELDS].anz && ::k12) {
    // c is the size before the lay, hence c + sel for the size after it. A meld that is already a
    // canasta gets no further remark.
    const int32_t c = ::k12->getmeld(spieler[CAMELDS].k[res_ii].meldslot).anz;
    if (c < CACANASTA && (c + sel >= CACANASTA || c >= 6)) caComment(10, seat, 0);
  }
  (void)s;
}

} // namespace

void canastaki_observe(int32_t kind, int32_t res_i, int32_t res_ii) {
  if (!cg || cg->gametype != gtCanasta || cg->gs.phase != CAPHPLAY) return;
  const TCanastaState s = canastaState();
  const int32_t seat = cg->gs.akspieler;
  if (seat < 1 || seat > anzspieler) return;
  if (kind != TAKEBACKNOTICE) comments(kind, res_i, res_ii, s);
  const THand& sel = cg->gs.bl.selhand;
  if (kind == akTableCard && res_i == CATALON && spieler[CATALON].anz > 0) {
    TCard top = spieler[CATALON].k[spieler[CATALON].anz].code;
    if (!caIsWild(top) && !caIsBlack3(top)) {
      // pos is overwritten with the round, which is what proterms compares later.
      top.pos = int16_t(caTurnRound(s));
      remember(cg->gs.kimemory[seat + 14], top);
    }
  }
  if (kind == akTableCard && res_i == CAPILE) {
    TSpieler& pile = spieler[CAPILE];
    hand_fromdisplay(pile);
    // The pile lies open, so each of its cards becomes a known card of the seat that takes it.
    for (int32_t i = 1; i <= pile.hand.anz; ++i) remember(cg->gs.kimemory[seat], pile.hand.k[i]);
  }
  if (kind == akHandCard) {
    notediscard(seat, res_ii, s);
    forget(seat, res_ii);
  }
  if (kind == akChoice && res_ii == CALAYOUT)
    for (int32_t i = 1; i <= sel.anz; ++i) forget(seat, sel.k[i].pos);
  // A net seat reported as disconnected does not count as a person. For a person, a choice other
  // than laying or taking back with exactly one raised card is noted as that card's discard.
  const bool person = cg->seatkind(seat) != skComputer && !(controller::host().isnetgame() && controller::host().isdisconnected(seat, true));
  if (kind == akChoice && res_ii != CALAYOUT && res_ii != CATAKEBACK && sel.anz == 1 && person) {
    notediscard(seat, sel.k[1].pos, s);
    forget(seat, sel.k[1].pos);
  }
  if (kind == akTableCard && res_i == CAMELDS)
    for (int32_t i = 1; i <= sel.anz; ++i) forget(seat, sel.k[i].pos);
}

// ---- The turn ----

namespace {

// What the lay decisions need to know of the hand: the wild cards, the fullest rank the side has
// not melded yet, and danger, a score for how soon the deal may end.
struct TAnalysis {
  THand hand;
  int32_t twos = 0, jokers = 0, wild = 0, bestrank = 0, bestcount = 0, danger = 0;
};

TAnalysis analyse(int32_t seat, const TCanastaState& s) {
  TAnalysis a;
  a.hand = cahand(seat);
  a.twos = countrank(a.hand, caTwo), a.jokers = countrank(a.hand, caJoker), a.wild = a.twos + a.jokers;
  const TCaSide side = caSideView(seat, s);
  for (int32_t i = 1; i <= a.hand.anz; ++i) {
    const TCard c = a.hand.k[i];
    if (caIsWild(c) || caSideHasMeld(side, c.t, s.o)) continue;
    const int32_t n = countrank(a.hand, c.t);
    // With >= a later rank wins a tie.
    if (n >= a.bestcount) a.bestrank = c.t, a.bestcount = n;
  }
  const int32_t level = strengthof(seat);
  for (int32_t b = 1; b <= anzspieler; ++b) {
    // Going out needs a canasta, so a seat whose side has none adds no danger. A seat with three
    // cards adds 10 + 5 = 15 for NORMAL; PRO counts that twice and adds 5, giving 35.
    if (b == seat || !caSideView(b, s).hascanasta) continue;
    const int32_t h = spieler[b].anz;
    const int32_t rounds = level == PRO ? 2 : 1;
    for (int32_t r = 0; r < rounds; ++r) a.danger += (h <= 3 ? 10 : 0) + (h <= 1 ? 10 : 0) + (h <= 5 ? 5 : 0);
    if (level == PRO && h <= 8) a.danger += 5;
  }
  const int32_t talon = spieler[CATALON].anz;
  // With less than one talon card per seat the end is near whatever the hands hold. PRO already
  // sees it below one and a half per seat: with four players from 5 cards down.
  if (talon < anzspieler) a.danger = 100;
  if (level == PRO && talon < roundeven(1.5 * anzspieler)) a.danger = 100;
  // Weaker levels misjudge at random. The second draw comes last, so a false 0 overrides a false
  // 100.
  if (level == NORMAL) {
    if (chance(0.05)) a.danger = 100;
    if (chance(0.2)) a.danger = 0;
  } else if (level == BEGINNER) {
    if (chance(0.1)) a.danger = 100;
    if (chance(0.4)) a.danger = 0;
  }
  return a;
}

void logmove(const std::string& text) {
  if (cg) cg->trace("canasta", "sp" + std::to_string(cg->gs.akspieler) + "_" + text);
}

// Takes the pile only if takemode allows it and it is worth the trouble. When two cards are drawn
// from the talon, a PRO side without a meld wants at least four pile cards; when one is drawn, two
// are enough. BEGINNER passes up a possible pile one time in five.
void drawdecision(int32_t seat, const TCanastaState& s) {
  const int32_t level = strengthof(seat), pile = spieler[CAPILE].anz;
  const bool first = !caSideView(seat, s).laidout;
  bool take = true;
  if (level == PRO && first && pile <= 1) take = false;
  if (s.o.drawcount == 2 && (pile <= 1 || (level == NORMAL && first && pile <= 2) || (level == PRO && first && pile <= 3)))
    take = false;
  if (level == BEGINNER && chance(0.2)) take = false;
  if (s.takemode > 0 && take) {
    logmove("Zieht von Ablage");
    cg->input(akTableCard, CAPILE, pile);
  } else {
    logmove("Zieht von Talon");
    cg->input(akTableCard, CATALON, spieler[CATALON].anz);
  }
}

// The cards of the list at free places of the hand; false when one is not there.
bool placeinhand(const THand& cards, const THand& hand, THand& out) {
  // Several packs hold equal cards, so a place once given is marked and the next equal card gets
  // another. out receives the hand's own cards with their pos, which the observer needs to forget
  // them. After a false return it may be half filled.
  std::vector<bool> used(size_t(hand.anz + 1), false);
  out = THand{};
  for (int32_t i = 1; i <= cards.anz; ++i) {
    int32_t at = 0;
    for (int32_t j = 1; j <= hand.anz && at == 0; ++j)
      if (!used[size_t(j)] && hand.k[j].t == cards.k[i].t && hand.k[j].f == cards.k[i].f) at = j;
    if (at == 0) return false;
    used[size_t(at)] = true;
    handaddk(out, hand.k[at]);
  }
  return true;
}

// The order counts: s is a copy, so the plan's progress must be saved before the first input, and
// the selection must be in place before the choice that lays it out.
void layout(TCanastaState& s, const THand& sel) {
  s.selhand = sel;
  canastaSave(s);
  cg->input(akSelection, 0, 0, &s.selhand);
  cg->input(akChoice, 0, CALAYOUT);
}

// index is a place in the meld stack, as caMeldCardIndex gives it, not a meld number.
void layoff(TCanastaState& s, const THand& sel, int32_t index) {
  s.selhand = sel;
  canastaSave(s);
  cg->input(akSelection, 0, 0, &s.selhand);
  cg->input(akTableCard, CAMELDS, index);
}

// The selection is emptied first, so that ending the meld step carries no raised cards along.
void finish(TCanastaState& s) {
  s.selhand = THand{};
  canastaSave(s);
  cg->input(akSelection, 0, 0, &s.selhand);
  cg->input(akChoice, 0, CAFINISH);
}

// Puts a move up for playplan. kind tells where it came from: 1 for the Fertigzug move, 2 for the
// minimum, 3 for the points move or the fallback. An empty move also counts as ready until
// playplan drops it.
void plan(TCanastaState& s, const TCaMove& m, int32_t kind) {
  if (s.refused) return; // a refused lay is not tried again in this turn
  s.aimove = m;
  s.aimoveready = 1;
  s.aimoveidx = 0;
  s.aimovekind = kind;
}

// True when the move would leave at most one card while the side still has no canasta, as with 7
// of 8 cards laid and none among them.
bool leavesnocanasta(const TCaMove& m, int32_t handcount, const TCaSearch& ctx) {
  return !ctx.side.hascanasta && !caMoveHasCanasta(m, ctx) && handcount - caMoveCards(m) <= 1;
}

// Plays the plan's next entry; false when the plan has none left (an empty plan ends at once).
bool playplan(TCanastaState& s, int32_t seat) {
  if (!s.aimoveready) return false;
  if (s.aimoveidx >= s.aimove.count) {
    s.aimoveready = 0;
    return false;
  }
  // Entries count from 1. The hand is read anew for each one, because every lay shifts the places.
  const int32_t i = ++s.aimoveidx;
  const THand hand = cahand(seat);
  // Cleared before the lay, since layoff and layout save the state and send their input at once.
  if (i == s.aimove.count) s.aimoveready = 0;
  THand sel;
  if (!placeinhand(caEntryCards(s.aimove, i), hand, sel)) {
    framework::achtung("ACHTUNG! Logikfehler: Mehr Karten in Multizug als auf Hand");
    s.aimoveready = 0;
    return false;
  }
  const int32_t target = s.aimove.entries[i].target;
  if (target != 0) {
    logmove("(2) Multizugabschnitt ANLEGEN");
    layoff(s, sel, caMeldCardIndex(target));
  } else {
    logmove("(1) Multizugabschnitt AUSLEGEN");
    layout(s, sel);
  }
  return true;
}

// The card taken with the pile must go down now.
bool forcedlay(TCanastaState& s, int32_t seat) {
  // Tries the meld of the card's own rank first, then a new meld of three, then any meld that
  // accepts the card. False means the card could not be laid and the caller must go on.
  const THand hand = cahand(seat);
  THand one;
  if (!placeinhand([&] { THand h; handaddk(h, s.forcedcard); return h; }(), hand, one)) return false;
  const TCaSide side = caSideView(seat, s);
  const int32_t k = caSideMeldIndex(side, s.forcedcard.t, s.o);
  if (k >= 0 && caMayLayOff(s, one, caMeldCardIndex(side.slots[size_t(k)]))) {
    logmove("(5) Kartenzwang: Karte anlegen");
    layoff(s, one, caMeldCardIndex(side.slots[size_t(k)]));
    return true;
  }
  const THand meld = caBuildMeld3(hand, s.forcedcard.t, s.forcedcard.f);
  if (caMayLayOut(s, meld)) {
    logmove("(6) Unter Zwang: Meldung auslegen mit Karte");
    layout(s, meld);
    return true;
  }
  // Onto any meld of the side that takes it.
  for (size_t m = 0; m < side.melds.size(); ++m)
    if (caMayLayOff(s, one, caMeldCardIndex(side.slots[m]))) {
      layoff(s, one, caMeldCardIndex(side.slots[m]));
      return true;
    }
  if (!s.faultshown) {
    s.faultshown = 1;
    framework::achtung("ACHTUNG! Logikfehler: es existiert keine gültige Meldung, weil der Spieler kein Canasta hat!");
  }
  return false;
}

// Lays a whole canasta from the hand at once, filled up with wild cards, or made of wild cards
// alone where the options allow that.
bool laycanasta(TCanastaState& s, const TAnalysis& a) {
  if (a.hand.anz <= 1) return false;
  int32_t rank = a.bestrank, count = a.bestcount, fillers = a.wild;
  for (int32_t i = 1; i <= a.hand.anz; ++i) {
    const TCard c = a.hand.k[i];
    if (caIsWild(c) && !s.o.wildcanasta) continue;
    int32_t n = countrank(a.hand, c.t);
    if (caIsWild(c)) n = a.wild, rank = CAWILDRANK, count = a.wild, fillers = 0;
    if (n < 4 || fillers + count < CACANASTA) continue;
    THand sel = rank == CAWILDRANK ? THand{} : caBuildCanasta(a.hand, rank);
    if (rank == CAWILDRANK)
      for (int32_t j = 1; j <= a.hand.anz; ++j)
        if (caIsWild(a.hand.k[j])) handaddk(sel, a.hand.k[j]);
    // Points already laid in this turn count towards the minimum: with 90 required and 40 laid,
    // the canasta must bring 50.
    if (caMayLayOut(s, sel) && (s.minmeld == 0 || caCardPoints(sel, s.o) + s.turnpoints >= s.minmeld)) {
      layout(s, sel);
      return true;
    }
  }
  return false;
}

bool towardscanasta(TCanastaState& s, int32_t seat, const TAnalysis& a) {
  if (a.hand.anz <= 1) return false;
  const TCaSide side = caSideView(seat, s);
  for (size_t m = 0; m < side.melds.size(); ++m) {
    const int32_t at = caCanastaCard(side.melds[m], a.hand, s.o);
    if (at == 0) continue;
    // From two cards the lay leaves one, which is allowed only if the sixth card of the meld
    // becomes the seventh.
    if (!(a.hand.anz > 2 || (a.hand.anz == 2 && side.melds[m].anz == 6))) continue;
    THand one;
    handaddk(one, a.hand.k[at]);
    const int32_t index = caMeldCardIndex(side.slots[m]);
    if (!caMayLayOff(s, one, index)) continue;
    logmove("(8) Zum Canasta anlegen");
    layoff(s, one, index);
    return true;
  }
  return false;
}

// Makes one decision per call. The plans are tried by rank: the Fertigzug move, the minimum after
// taking the pile, then the most points when danger is near. Each looks at aimoveready, so a plan
// under way is never replaced by these three.
void meldstep(int32_t seat, TCanastaState& s) {
  const int32_t level = strengthof(seat);
  const THand hand = cahand(seat);
  const TCaSearch ctx = caSearchFor(seat, s);
  const TCaMove f = Fertigzug(ctx, hand, s.forcedcard, !ctx.side.laidout);
  if (f.count > 0 && level >= NORMAL && !s.aimoveready) plan(s, f, 1);
  // A minimum has to be met by plan only after the pile was taken; after a draw from the talon the
  // seat may simply lay nothing.
  const bool below = s.minmeld > s.turnpoints && s.drawsource != CATALON;
  if (below && !s.aimoveready) plan(s, Minzug2(ctx, hand, s.forcedcard, s.maxzug), 2);
  TAnalysis a = analyse(seat, s);
  if (!below && s.forcedcard.t == 0 && !s.aimoveready && a.danger >= 10) {
    const TCaMove m = maxpunktezug(ctx, hand, TCard{}, false);
    if (m.count > 0 && !leavesnocanasta(m, hand.anz, ctx)) plan(s, m, 3);
  }
  if (playplan(s, seat)) return;
  if (s.forcedcard.t != 0) {
    if (forcedlay(s, seat)) return;
    // Nothing lays the card: the turn's best move with it, or the meld step ends.
    if (s.maxzug.count > 0 && s.aimovekind != 3) {
      plan(s, s.maxzug, 3);
      if (playplan(s, seat)) return;
    }
    finish(s);
    return;
  }
  a = analyse(seat, s);
  if (laycanasta(s, a) || towardscanasta(s, seat, a)) return;
  finish(s);
}

// BEGINNER throws a random card one time in five. The bound of at least 1 keeps rndint from
// getting a 0.
void discardstep(int32_t seat) {
  int32_t g = canastakiDiscard();
  if (strengthof(seat) == BEGINNER && chance(0.2)) g = 1 + rndint(std::max(1, spieler[seat].anz));
  cg->input(akHandCard, seat, g);
}

} // namespace

// Only plans and saves; meldstep later finds the plan ready and plays it. Nothing happens after a
// talon draw, with the minimum already reached or with a plan waiting.
void caPrepareMinzug() {
  if (!cg) return;
  TCanastaState s = canastaState();
  const int32_t seat = cg->gs.akspieler;
  if (s.drawsource == CATALON || s.turnpoints >= s.minmeld || s.aimoveready) return;
  plan(s, Minzug2(caSearchFor(seat, s), cahand(seat), s.forcedcard, s.maxzug), 2);
  canastaSave(s);
}

// Acts on the three steps that wait for a decision; in any other step the call does nothing.
void canastaki_step() {
  if (!cg || cg->gs.phase != CAPHPLAY) return;
  TCanastaState s = canastaState();
  const int32_t seat = cg->gs.akspieler;
  switch (cg->gs.phasestate) {
  case csDraw: drawdecision(seat, s); return;
  case csMeldWait:
    meldstep(seat, s);
    return;
  case csDiscard: discardstep(seat); return;
  default: return;
  }
}

} // namespace games
