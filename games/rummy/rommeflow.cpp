#include "games/rummy/rommeflow.h"

#include <algorithm>
#include <vector>

#include "cardtable/amove.h"
#include "cardtable/animation.h"
#include "cardtable/gtool.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/moves.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "framework/achtung.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeend.h"
#include "games/rummy/rommerules.h"
#include "games/rummy/rommesearch.h"

namespace games {

using namespace cardtable;
using controller::akChoice;
using controller::akHandCard;
using controller::akTableCard;

namespace {

constexpr int32_t OPENJOKER = 253;      // a selected card whose place in the meld is still open
constexpr int32_t HANDCONTROLS = 8;    // the first elements of "#ipanel", hidden while a rummy game runs
constexpr int32_t HANDDEAL = 13;        // cards at the start of a turn that make a "Hand"
constexpr int16_t DISCARDPROMPT = 'P', MELDPROMPT = 'O', GINMELDPROMPT = '}';
constexpr int32_t SPEAKBUBBLE = 0, SPEAKFILE = 1, SPEAKROMME = 20, SPEAKKNOCK = 11;
constexpr int32_t UNKNOWN = -1;         // an entry of the Gin discard cache not worked out
constexpr int32_t HANDSLOTBUTTONS = 49;   // the hand slots whose buttons the hand shows

int32_t seats() { return anzspieler; }
bool validseat(int32_t seat) { return seat >= 1 && seat <= seats(); }
controller::TControllerHost& host() { return controller::host(); }

TRommeOptions options(const TRommeState& s) { return rommeOptionsOf(s); }

THand handof(int32_t seat) {
  TSpieler& h = spieler[seat];
  hand_fromdisplay(h);
  return h.hand;
}

void say(int32_t seat, const std::string& text, int32_t code) {
  if (::soundcontainer) ::soundcontainer->speak(text, seat, code, false);
}

void tonext(cardtable::TTableRec& gs) { gs.akspieler = rommeNextSeat(gs.akspieler, seats()); }

bool haslaid(int32_t seat) {
  if (!::k12) return false;
  THand slots;
  ::k12->meldsofplayer(seat, slots);
  return slots.anz > 0;
}

TSearchContext contextfor(const TRommeState& s, int32_t seat) {
  TSearchContext ctx;
  ctx.opts = options(s);
  ctx.seat = seat;
  ctx.cfdiscardx = s.cfdiscardx;
  return ctx;
}

// Every card of the seat's hand with a place in to (1-based, 0: the card stays) flies there through
// the shadow, which is laid out for count cards.
void rearrange(int32_t seat, const std::vector<int32_t>& to, int32_t count) {
  TSpieler& live = spieler[seat];
  TSpieler& sh = shadowstack[seat];
  sh.nr = seat;
  sh.anz = count;
  placehand(sh, isopenhand(seat), float(count));
  for (int32_t j = 1; j <= live.anz && j < int32_t(to.size()); ++j) {
    if (to[size_t(j)] == 0) continue;
    sh.k[to[size_t(j)]].code = live.k[j].code;
    movecard(seat, j, -seat, to[size_t(j)], false, fmNormal, mkResort, 0, 0, 0);
  }
}

// The deal is over: the hands open and, with the negative scoring, each seat names what it keeps.
void enddeal(cardtable::TTableRec& gs, const TRommeState& s) {
  gs.phasestate = rsDealOver;
  rummyOpenHands(seats());
  if (s.posscore) return;
  // Everybody names his points when nobody could go out.
  const bool wentout = validseat(s.lastplayer) && spieler[s.lastplayer].anz == 0;
  for (int32_t p = 1; p <= seats(); ++p)
    if (p != s.lastplayer || !wentout)
      say(p, std::to_string(rommeMeldValue(handof(p), true, false, options(s))) + host().fragment("f_dialog_punkte"),
          SPEAKBUBBLE);
}

// ---- The card taken from the discard pile, followed through every change of the hand ----

// Cards at the places in gone left the hand; a Joker exchanged from a meld came in at place 1.
void followleaving(TRommeState& s, const THand& gone, bool jokerin) {
  if (s.cfdiscardx.t == 0) return;
  int32_t below = 0;
  for (int32_t i = 1; i <= gone.anz; ++i) {
    if (gone.k[i].pos == s.cfdiscardx.pos) {
      s.cfdiscardx = {}; // the card itself was laid
      return;
    }
    if (gone.k[i].pos < s.cfdiscardx.pos) ++below;
  }
  s.cfdiscardx.pos = int16_t(s.cfdiscardx.pos - below + (jokerin ? 1 : 0));
}

// ---- The draw ----

void takecard(cardtable::TTableRec& gs, TRommeState& s, int32_t stack) {
  if (spieler[stack].anz == 0) stack = stack == RPILE ? RTALON : RPILE;
  if (spieler[stack].anz == 0) { // nothing left to draw anywhere: the deal ends as it lies
    enddeal(gs, s);
    return;
  }
  const int32_t seat = gs.akspieler;
  const THand before = handof(seat);
  const TCard top = spieler[stack].k[spieler[stack].anz].code;
  // The place gethand gives the card: the human's by the sort option, the others' in front.
  const int32_t place = seat == 1 ? tablerules().insertpos(before, top) : 1;
  gethand(seat, 1, 0, 0, stack, 0);
  s.cfdiscardx = {};
  if (stack == RPILE && !s.ginrummy) {
    s.cfdiscardx = top;
    s.cfdiscardx.pos = int16_t(place);
    if (cg) cg->trace("set cfdiscardx=" + std::to_string(place), " t:" + std::to_string(top.t) + " f:" + std::to_string(top.f));
  }
  s.turnstart = before.anz;
  ++s.turnsplayed;
  s.substep = 0;
  gs.phasestate = rsAfterAction;
}

void draw(cardtable::TTableRec& gs, TRommeState& s) {
  const uint8_t kind = gs.res_kind;
  const int32_t code = gs.res_ii;
  if (s.ginrummy && s.passcount < 2) {
    if ((kind == akChoice && (code == CHUPCARD || code == CHUPCARD2)) || kind == akTableCard) {
      takecard(gs, s, RPILE);
    } else if (kind == akChoice && code == CHPASS) {
      ++s.passcount;
      say(gs.akspieler, host().fragment("f_ginrummy_passe"), SPEAKBUBBLE);
      tonext(gs);
      gs.phasestate = rsTurnStart;
    } else cg->ask(PRDRAW);
    return;
  }
  const auto knockcode = [](int32_t v) { return v == CHKNOCK || v == CHNOKNOCK; };
  if (kind == akChoice && (knockcode(gs.res_i) || knockcode(code))) {
    framework::achtung("error, wrong KI input");
    cg->ask(PRDRAW);
    return;
  }
  takecard(gs, s, gs.res_i == RPILE ? RPILE : RTALON);
}

// ---- Melds ----

// The selection names cards of the seat's hand at their places, each place once.
bool inhand(const THand& sel, const THand& hand) {
  std::vector<bool> used(size_t(hand.anz + 1), false);
  for (int32_t i = 1; i <= sel.anz; ++i) {
    const int32_t p = sel.k[i].pos;
    if (p < 1 || p > hand.anz || used[size_t(p)] || !samecard(hand.k[p], sel.k[i])) return false;
    used[size_t(p)] = true;
  }
  return sel.anz > 0;
}

bool maylayout(const TRommeState& s, int32_t seat, const THand& sel) {
  const THand hand = handof(seat);
  return inhand(sel, hand) && rommeIsValidMeldFor(sel, options(s), haslaid(seat), false, false) &&
         rommeCheckForbidden(hand, sel, contextfor(s, seat));
}

void layout(cardtable::TTableRec& gs, TRommeState& s) {
  const int32_t seat = gs.akspieler;
  const THand sel = gs.bl.selhand;
  if (maylayout(s, seat, sel)) {
    amove(seat, 0, RMELDS, 0, 0, amtMeld);
    followleaving(s, sel, false);
  }
  gs.phasestate = rsAfterMeld;
}

void layoff(cardtable::TTableRec& gs, TRommeState& s) {
  const int32_t seat = gs.akspieler, target = gs.res_ii;
  gs.phasestate = rsAfterMeld;
  if (!::k12 || gs.res_i != RMELDS || target < 1 || target > spieler[RMELDS].anz) return;
  const int32_t slot = spieler[RMELDS].k[target].meldslot;
  const THand hand = handof(seat);
  THand sel = gs.bl.selhand;
  if (sel.anz == 1 && sel.k[1].pos == OPENJOKER) sel.k[1].pos = int16_t(handlastk(hand, sel.k[1]));
  gs.bl.selhand = sel;
  THand64 sel64;
  handtohand64(sel, sel64);
  if (!inhand(sel, hand) || !::k12->checkanlegen(sel64, slot, hand, seat)) return;
  if (s.ginrummy && ::k12->getmeld(slot).owner != seat)
    for (int32_t i = 1; i <= sel.anz; ++i) handaddk(s.layoffcards, TCard{sel.k[i].t, sel.k[i].f, int16_t(slot)});
  amove(seat, 0, RMELDS, target, 0, amtAnlegen);
  followleaving(s, sel, ::k12->jokerswap != 0);
}

// Every card of the seat's melds (Gin Rummy: and those laid off on the knocker's) goes back to its
// place in the sorted hand.
void takeback(cardtable::TTableRec& gs, TRommeState& s) {
  const int32_t seat = gs.akspieler;
  if (!::k12) return;
  THand meld;
  ::k12->meldcards(seat, meld);
  // Each meld card with its index in the meld area.
  struct TBack {
    TCard card;
    int32_t index;
  };
  std::vector<TBack> back;
  std::vector<bool> taken(size_t(spieler[RMELDS].anz + 1), false);
  for (int32_t i = 1; i <= meld.anz; ++i)
    for (int32_t j = 1; j <= spieler[RMELDS].anz; ++j) {
      const TTableCard& c = spieler[RMELDS].k[j];
      const bool ours = i <= meld.anz - s.layoffcards.anz ? c.meldslot != 0 && ::k12->getmeld(c.meldslot).owner == seat
                                                         : c.meldslot == meld.k[i].pos;
      if (!taken[size_t(j)] && ours && samecard(c.code, meld.k[i])) {
        taken[size_t(j)] = true;
        back.push_back({c.code, j});
        break;
      }
    }
  s.layoffcards.anz = 0;
  if (back.empty()) return;
  std::vector<std::pair<TCard, int32_t>> cards;
  for (const TBack& b : back) cards.emplace_back(b.card, b.index);
  rummyReturnToHand(seat, cards, [&](const TCard& c) { return rommeHandKey(c, s.ginrummy, s.sortbyrank); });
  s.cfdiscardx = {};
}

// ---- Moving the selection within the hand ----

void shift(cardtable::TTableRec& gs, TRommeState& s, bool right) {
  const int32_t seat = gs.akspieler;
  const int32_t n = spieler[seat].anz;
  if (!rommeCanShift(s.selmeld, n, right)) return;
  int32_t lo = n, hi = 1;
  for (int32_t i = 1; i <= s.selmeld.anz; ++i)
    lo = std::min<int32_t>(lo, s.selmeld.k[i].pos), hi = std::max<int32_t>(hi, s.selmeld.k[i].pos);
  const int32_t passed = right ? hi + 1 : lo - 1, step = right ? 1 : -1;
  std::vector<int32_t> to(size_t(n + 1), 0);
  for (int32_t j = lo; j <= hi; ++j) to[size_t(j)] = j + step;
  to[size_t(passed)] = right ? lo : hi;
  rearrange(seat, to, n);
  gs.lastmovestack = int16_t(seat);
  gs.lastmoveindex = int16_t(passed);
  gs.pendingmove = 1;
  if (s.cfdiscardx.t != 0 && s.cfdiscardx.pos >= 1 && s.cfdiscardx.pos <= n && to[size_t(s.cfdiscardx.pos)] != 0)
    s.cfdiscardx.pos = int16_t(to[size_t(s.cfdiscardx.pos)]);
  for (int32_t i = 1; i <= s.selmeld.anz; ++i) s.selmeld.k[i].pos = int16_t(s.selmeld.k[i].pos + step);
}

// ---- The human's selection ----

std::string frag(const char* key) { return host().fragment(key); }

// What the prompt shows for the human's selection: its info line and which options it enables.
struct TSelectionView {
  std::string info;
  bool infoenabled = true;
  std::vector<std::pair<int32_t, bool>> options; // choice code, enabled
};

void ginview(const TRommeState& s, int32_t sub, bool ok, TSelectionView& v) {
  const int32_t seat = cg->gs.akspieler;
  const TRommeOptions o = options(s);
  if (s.passcount < 2) {
    v.options = {{CHUPCARD, true}, {CHPASS, true}};
    return;
  }
  if (sub == rsKnockDiscard) {
    v.info = "!" + frag("f_ginrummy_kartelegen");
    return;
  }
  if (s.knocked && s.knockdiscarded) {
    const int32_t rest = rommeMeldValue(handof(seat), true, false, o);
    v.info = "!" + frag("f_ginrummy_punkte") + ": " + std::to_string(rommeLaidPoints(seat, o)) + ",  " +
             frag("f_ginrummy_restpunkte") + ": " + std::to_string(rest);
    v.options = {{CHTAKEBACK, haslaid(seat)}, {CHLAYOUT, ok}, {CHDONE, !ok && (rest <= s.knocklimit || s.layoffstage)}};
    return;
  }
  const int32_t least = rommeKnockDeadwood(s);
  v.info = "!" + std::to_string(least) + " " + frag("f_ginrummy_restpunktemöglich") + " " +
           host().fragment2("f_ginrummy_needed", std::to_string(s.knocklimit), "");
  v.options = {{CHKNOCK, least <= s.knocklimit}};
}

void dezodview(const TRommeState& s, bool legal, bool ok, TSelectionView& v) {
  const int32_t seat = cg->gs.akspieler;
  const int32_t n = spieler[seat].anz;
  v.options = {{CHLEFT, rommeCanShift(s.selmeld, n, false)}, {CHRIGHT, rommeCanShift(s.selmeld, n, true)},
               {CHLAYOUT, ok}, {CHDONE, true}};
  if (haslaid(seat) || s.firstmeldmin < 1) return;
  // A selection that is no valid meld counts 0 and greys the line: "0 of 40 points for the first meld".
  const bool valid = legal && rommeIsValidMeldFor(s.selmeld, options(s), false, false, true);
  const int32_t value = valid ? rommeMeldValue(s.selmeld, false, false, options(s)) : 0;
  v.info = "!" + std::to_string(value) + frag("f_dialog_von") + std::to_string(s.firstmeldmin) +
           frag("f_romme_mindestpunktzahl");
  v.infoenabled = valid;
}

TSelectionView selectionview(const TRommeState& s, int32_t sub) {
  const int32_t seat = cg->gs.akspieler;
  const bool legal = rommeCheckForbidden(handof(seat), s.selmeld, contextfor(s, seat));
  const bool ok = legal && rommeIsValidMeldFor(s.selmeld, options(s), haslaid(seat), false, false);
  TSelectionView v;
  if (s.ginrummy) ginview(s, sub, ok, v);
  else dezodview(s, legal, ok, v);
  return v;
}

// ---- The discard ----

void discard(cardtable::TTableRec& gs, TRommeState& s, int32_t place) {
  const int32_t seat = gs.akspieler;
  if (s.ginrummy && s.passcount < 2) s.passcount += 2; // the upcard offer is over
  amove(seat, place, RPILE, 0, 1, amtTransfer);
}

bool maydiscardplace(int32_t seat, int32_t place) {
  const THand hand = handof(seat);
  return place >= 1 && place <= hand.anz && rommeMayDiscard(hand.k[place]);
}

void discardstep(cardtable::TTableRec& gs, TRommeState& s) {
  if (!maydiscardplace(gs.akspieler, gs.res_ii)) {
    cg->ask(PRDISCARD);
    return;
  }
  discard(gs, s, gs.res_ii);
  gs.phasestate = rsDiscarded;
  if (s.ginrummy && rommeStockOut(gs, s)) {
    s.stockout = 1;
    gs.phasestate = rsWait;
  }
}

void knockdiscard(cardtable::TTableRec& gs, TRommeState& s) {
  if (!maydiscardplace(gs.akspieler, gs.res_ii)) {
    cg->ask(PRDISCARD);
    return;
  }
  s.knockdiscarded = 1;
  discard(gs, s, gs.res_ii);
  gs.phasestate = rsAfterAction;
}

// ---- Waiting for the mover's action ----

int32_t handpoints(const TRommeState& s, int32_t seat) { return rommeMeldValue(handof(seat), true, false, options(s)); }

// "Fertig": one selected card other than the one just taken goes at once; otherwise the prompt
// again when cards are selected, else the discard prompt.
void finish(cardtable::TTableRec& gs, TRommeState& s) {
  const int32_t seat = gs.akspieler;
  gs.phasestate = rsBeforeDiscard;
  if (cg->seatkind(seat) == skComputer || (host().isnetgame() && host().isdisconnected(seat, true))) return;
  const THand sel = seat == 1 ? rommeGetSelMeld() : gs.bl.selhand;
  if (sel.anz == 0) return;
  const TCard& first = sel.k[1];
  if (sel.anz == 1 && !samecardpos(first, s.cfdiscardx)) {
    gs.res_ii = first.pos;
    gs.phasestate = rsDiscard;
  } else if (!samecardpos(first, s.cfdiscardx)) gs.phasestate = rsAfterAction;
}

void choice(cardtable::TTableRec& gs, TRommeState& s, int32_t code) {
  const int32_t seat = gs.akspieler;
  const bool gin = s.ginrummy;
  gs.phasestate = rsAfterAction;
  if (code == CHKNOCK && gin && !s.knocked) {
    // Only with a closing discard that keeps the limit.
    if (s.passcount >= 2 && rommeKnockDeadwood(s) <= s.knocklimit) {
      s.knocked = 1;
      s.knocker = seat;
      say(seat, host().fragment("f_ginrummy_klopft"), SPEAKKNOCK);
    }
    return;
  }
  if (code == CHTAKEBACK && gin && s.knocked) {
    takeback(gs, s);
    gs.phasestate = rsAfterTakeBack;
    return;
  }
  if (code == CHLAYOUT && (!gin || s.knocked)) {
    layout(gs, s);
    return;
  }
  if (gin && s.knocked && s.layoffstage) {
    enddeal(gs, s);
    return;
  }
  if (gin && s.knocked) {
    // The knocker finishes laying out with at most the knock limit left in his hand.
    if (handpoints(s, seat) > s.knocklimit) return;
    if (spieler[seat].anz == 0) say(seat, host().fragment("f_ginrummy_saygin"), SPEAKFILE);
    tonext(gs);
    s.layoffstage = 1;
    return;
  }
  finish(gs, s);
}

void wait(cardtable::TTableRec& gs, TRommeState& s) {
  ++s.turncount;
  const uint8_t kind = gs.res_kind;
  const int32_t code = gs.res_ii;
  if (kind == akChoice && (code == CHLEFT || code == CHRIGHT)) {
    if (!gs.tutorialmode) shift(gs, s, code == CHRIGHT);
    gs.phasestate = rsAfterShift;
  } else if (s.ginrummy && s.stockout) enddeal(gs, s);
  else if (kind == akChoice) choice(gs, s, code);
  else if (kind == akTableCard) layoff(gs, s);
  // A hand card is discarded in Gin Rummy before the knock; else the prompt comes again.
  else if (kind == akHandCard && s.ginrummy && !s.knocked) gs.phasestate = rsDiscard;
  else gs.phasestate = rsAfterAction;
}

void prompt(cardtable::TTableRec& gs, TRommeState& s) {
  s.turncount = 0;
  if (s.ginrummy && s.knocked && !s.knockdiscarded) {
    rommeStoreState(gs.romme, s); // the prompt's builder and the selection read the state
    cg->ask(PRDISCARD);
    gs.phasestate = rsKnockDiscard;
  } else {
    rommeStoreState(gs.romme, s);
    cg->ask(!s.ginrummy ? PRMELD : s.knocked ? PRGINMELD : PRGINTURN);
    gs.phasestate = rsWait;
  }
  rommeUpdateSelection();
  s = rommeLoadState(gs.romme);
  ++s.substep;
}

// The talon ran empty: the discard pile becomes the talon, to be shuffled and turned up anew.
void reshuffle(cardtable::TTableRec& gs, TRommeState& s) {
  const int32_t n = spieler[RPILE].anz;
  amove(RPILE, n, RTALON, n, n, amtTransfer);
  s.reshuffle = 2;
  gs.phase = RPHUPCARD;
  gs.phasestate = 0;
}

bool nomorelays(const TRommeState& s) {
  std::vector<THand> hands, melds;
  for (int32_t p = 1; p <= seats(); ++p) hands.push_back(handof(p));
  THand loose = handof(RTALON);
  handaddh(loose, handof(RPILE));
  if (::k12)
    for (int32_t slot = 1; slot <= controller::MELDSLOTS; ++slot) {
      THand m;
      hand64tohand(::k12->getmeld(slot), m);
      if (m.anz > 0) melds.push_back(m);
    }
  return rommeNoMoreLays(hands, loose, melds, options(s));
}

// The seat that discarded last has no card left: he went out.
bool wentout(cardtable::TTableRec& gs, TRommeState& s) {
  if (!validseat(s.lastplayer) || spieler[s.lastplayer].anz != 0) return false;
  const bool hand = s.turnstart >= HANDDEAL;
  say(s.lastplayer, host().fragment(hand ? "f_romme_rommehand" : "f_romme_romme"), hand ? SPEAKFILE : SPEAKROMME);
  enddeal(gs, s);
  return true;
}

} // namespace

void rummyOpenHands(int32_t seats) {
  for (int32_t p = 2; p <= seats; ++p) {
    std::vector<int32_t> to(size_t(spieler[p].anz + 1));
    for (int32_t j = 1; j <= spieler[p].anz; ++j) to[size_t(j)] = j;
    rearrange(p, to, spieler[p].anz);
    TPlacement open;
    openhandpos(spieler[p].base, p, open);
    slidestack(open, p, 0);
  }
}

void rummyReturnToHand(int32_t seat, const std::vector<std::pair<TCard, int32_t>>& back,
                       const std::function<int32_t(const TCard&)>& key) {
  // The new hand, highest key first; each card remembers where it comes from (negative: the melds).
  THand hand = handof(seat);
  struct TPlace {
    TCard card;
    int32_t from;
  };
  std::vector<TPlace> all;
  for (int32_t j = 1; j <= hand.anz; ++j) all.push_back({hand.k[j], j});
  for (const auto& [card, index] : back) all.push_back({card, -index});
  std::stable_sort(all.begin(), all.end(), [&](const TPlace& a, const TPlace& b) { return key(a.card) > key(b.card); });
  std::vector<int32_t> to(size_t(hand.anz + 1), 0);
  for (size_t k = 0; k < all.size(); ++k)
    if (all[k].from > 0) to[size_t(all[k].from)] = int32_t(k + 1);
  const int32_t count = int32_t(all.size());
  rearrange(seat, to, count);
  for (size_t k = 0; k < all.size(); ++k) {
    if (all[k].from > 0) continue;
    shadowstack[seat].k[int32_t(k + 1)].code = all[k].card;
    movecardsetlast(RMELDS, -all[k].from, -seat, int32_t(k + 1), true, fmNormal, mkToHand, 0, 0);
  }
}

bool rommeStockOut(const cardtable::TTableRec& gs, const TRommeState& s) {
  return (spieler[RTALON].anz <= 2 && gs.phasestate == rsDiscarded) || s.stockout != 0;
}

int32_t rommeKnockDeadwood(const TRommeState& s) {
  if (!cg) return 0;
  return ginBestDiscardDeadwood(handof(cg->gs.akspieler), options(s));
}

void rommePlayStep(cardtable::TTableRec& gs, TRommeState& s) {
  if (gs.phasestate == rsTurnStart) {
    if (spieler[RTALON].anz == 0 && spieler[RPILE].anz > 0) {
      // A deal nobody can go out of would run through the talon for ever: it ends as it lies.
      if (!s.ginrummy && nomorelays(s)) enddeal(gs, s);
      else reshuffle(gs, s);
      return;
    }
    if (wentout(gs, s)) return;
  }
  switch (gs.phasestate) {
  case rsTurnStart:
    rommeStoreState(gs.romme, s);
    cg->ask(PRDRAW);
    gs.phasestate = rsDraw;
    break;
  case rsDraw: draw(gs, s); break;
  case rsAfterShift:
  case rsAfterAction: prompt(gs, s); break;
  case rsWait: wait(gs, s); break;
  case rsAfterTakeBack:
  case rsAfterMeld:
    if (::k12) ::k12->rebuild();
    gs.phasestate = rsAfterAction;
    break;
  case rsBeforeDiscard:
    rommeHandButtons(s);
    rommeStoreState(gs.romme, s);
    cg->ask(PRDISCARD);
    gs.phasestate = rsDiscard;
    break;
  case rsDiscard: discardstep(gs, s); break;
  case rsKnockDiscard: knockdiscard(gs, s); break;
  case rsDiscarded:
    s.lastplayer = gs.akspieler;
    s.cfdiscardx = {};
    tonext(gs);
    gs.phasestate = rsTurnStart;
    break;
  case rsDealOver:
    if (!host().isnetgame()) cg->setgamemode(2);
    rommeDealEnd(gs, s);
    break;
  default: gs.phasestate = rsTurnStart; break;
  }
}

bool rommeReshuffleStep(cardtable::TTableRec& gs, TRommeState& s) {
  if (s.reshuffle < 1) return false;
  TSpieler& talon = spieler[RTALON];
  if (s.reshuffle == 2 && talon.anz > 0) {
    for (int32_t i = 1; i <= talon.anz; ++i) movecard(RTALON, i, RTALON, i, false, fmShuffle, mkTake, 0, 0, 0);
    gs.lastmovestack = RTALON;
    gs.lastmoveindex = int16_t(talon.anz);
    gs.pendingmove = 1;
  }
  if (--s.reshuffle == 0) {
    if (host().isnetgame()) shuffleseeded(talon, true);
    else shufflestack(talon);
  }
  return true;
}

bool rommeMayDiscard(const TCard& card) {
  if (!cg) return true;
  TRommeState s = rommeLoadState(cg->gs.romme);
  if (s.ginrummy) {
    const bool may = rommeGinMayDiscard(card, s);
    rommeStoreState(cg->gs.romme, s);
    return may;
  }
  const int16_t code = int16_t(cg->gs.bl.promptcode);
  if (code == MELDPROMPT || code == GINMELDPROMPT) return true;
  if (!samecard(card, s.cfdiscardx)) return true;
  const THand hand = handof(cg->gs.akspieler);
  // A second copy may go; and a hand of nothing but the taken card must still discard it.
  if (handcountk(hand, card) >= 2 && card.pos != s.cfdiscardx.pos) return true;
  return hand.anz <= 1;
}

bool rommeGinMayDiscard(const TCard& card, TRommeState& s) {
  if (!s.knocked || s.knockdiscarded || !cg) return true;
  const THand hand = handof(cg->gs.akspieler);
  const int32_t d = card.pos;
  if (d < 1 || d > hand.anz) return false;
  if (s.cachecount != hand.anz) {
    for (int32_t i = 1; i <= HANDMAX; ++i) s.discardcache[i] = UNKNOWN;
    s.cachecount = int16_t(hand.anz);
  }
  if (s.discardcache[d] < 0) s.discardcache[d] = ginDeadwoodAfterDiscard(hand, d, options(s));
  return s.discardcache[d] <= s.knocklimit;
}

THand rummyLiftedCards() {
  THand sel;
  const TSpieler& own = spieler[1];
  for (int32_t i = 1; i <= own.anz; ++i) {
    const TFlight& f = own.k[i].flight;
    if (f.moving && f.mode == fmLift && (f.liftstate == 0 || f.liftstate == 2))
      handaddk(sel, TCard{own.k[i].code.t, own.k[i].code.f, int16_t(i)});
  }
  return sel;
}

THand rommeGetSelMeld() {
  const THand sel = rummyLiftedCards();
  if (!cg) return sel;
  return rommeArrangeSelection(sel, options(rommeLoadState(cg->gs.romme)));
}

void rommeUpdateSelection() {
  if (!cg || cg->gs.akspieler != 1 || cg->seatkind(1) != skLocal) return;
  TRommeState s = rommeLoadState(cg->gs.romme);
  s.selmeld = rommeGetSelMeld();
  rommeStoreState(cg->gs.romme, s);
  const TSelectionView v = selectionview(s, cg->gs.phasestate);
  for (const auto& [code, enabled] : v.options) host().enablepromptoption(code, enabled);
  cg->input(controller::akSelection, 0, 0, &s.selmeld);
  cg->gs.bl.optiontexts[0] = v.info;
  host().promptinfo(v.info, v.infoenabled);
}

namespace {

// The prompts asked after every completed action, whose buttons and info line follow the selection.
bool followsselection(int32_t sub) { return sub == rsWait || sub == rsKnockDiscard; }

// The cards of a saved selection that lie at their places in the own hand go up again.
void raiseselection(const THand& sel) {
  constexpr int32_t RAISE = 0;
  TSpieler& own = spieler[1];
  for (int32_t i = 1; i <= sel.anz; ++i) {
    const int32_t slot = sel.k[i].pos;
    if (slot < 1 || slot > own.anz || !samecard(own.k[slot].code, sel.k[i])) continue;
    TFlight& f = own.k[slot].flight;
    if (!f.moving || f.mode != fmLift) liftcard(f, RAISE, 1, slot);
  }
}

} // namespace

void rommeRestoreSelection() {
  if (!cg || cg->gs.akspieler != 1 || cg->seatkind(1) != skLocal || !followsselection(cg->gs.phasestate)) return;
  if (cg->gs.bl.selectmode) raiseselection(rommeLoadState(cg->gs.romme).selmeld);
  rommeUpdateSelection();
}

void rommeSetSortMode(bool byrank) {
  if (!cg || cg->gametype != gtRomme) return;
  TRommeState s = rommeLoadState(cg->gs.romme);
  if (s.sortbyrank == (byrank ? 1 : 0)) return;
  s.sortbyrank = byrank ? 1 : 0;
  rommeSetSortKeys(s.ginrummy, byrank);
  TSpieler& own = spieler[1];
  hand_fromdisplay(own);
  handsort(own.hand, 1, own.hand.anz, false);
  // The taken card goes with the sort: the cards keep their old places in pos.
  if (s.cfdiscardx.t != 0 && cg->gs.akspieler == 1)
    for (int32_t i = 1; i <= own.hand.anz; ++i)
      if (own.hand.k[i].pos == s.cfdiscardx.pos) {
        s.cfdiscardx.pos = int16_t(i);
        break;
      }
  hand_todisplay(own);
  for (int32_t i = 1; i <= own.anz; ++i) own.k[i].code.pos = int16_t(i);
  if (cg->gs.phasestate == rsKnockDiscard) rommeResetHandUI(s);
  rommeStoreState(cg->gs.romme, s);
  rommeHandButtons(s);
}

void rommeResetHandUI(TRommeState& s) {
  for (int32_t p = 1; p <= seats(); ++p) {
    TSpieler& h = spieler[p];
    for (int32_t i = 1; i <= h.anz; ++i) h.k[i].code.pos = int16_t(i);
    hand_fromdisplay(h);
  }
  for (int32_t i = 1; i <= HANDMAX; ++i) s.discardcache[i] = UNKNOWN;
  s.cachecount = 0;
  controller::host().panelelements(1, HANDCONTROLS, false);
}

void rommeHandButtons(const TRommeState& s) {
  if (!cg) return;
  const TSpieler& own = spieler[1];
  const int32_t sub = cg->gs.phasestate;
  const bool mustdiscard =
      cg->gs.akspieler == 1 && (s.ginrummy ? s.knocked && (sub == rsDiscard || sub == rsKnockDiscard) : sub == rsDiscard);
  // A card that may not be discarded has no button: the keyboard passes over it.
  for (int32_t i = 1; i <= HANDSLOTBUTTONS; ++i)
    tablehost.showhandslot(i, !mustdiscard || i > own.anz || tablerules().canplaycard(own.k[i]));
}

} // namespace games
