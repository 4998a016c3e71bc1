#include "controller/k12.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/skat_1.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"

namespace {
void linkmelds(controller::Tk12Container* melds) { cardtable::meldtable = melds; }
} // namespace

controller::TLinkedPtr<controller::Tk12Container> k12(&linkmelds);

namespace controller {

using namespace cardtable;

TMeldRules meldrules;

namespace {

constexpr uint8_t JOKERRANK = 14;
constexpr int32_t CANASTA = 7; // cards of a closed Canasta pile
constexpr float FANSTEP = 0.4f;  // a meld card's step along its meld, in card spacings

TSpieler& meldstack() { return cardtable::spieler[12]; }
int32_t seattomove() { return cg ? cg->gs.akspieler : 1; }
const TMeldTableRules& meldlayout() { return gameunit(rulesgame()).melds; }
bool rankpiles() { return meldlayout().rankpiles; }
bool ginrummy() {
  if (meldrules.ginrummy) return meldrules.ginrummy();
  return currentgame() == gtGinRummy || (cg && cg->isgin());
}
bool isjoker(const TCard& c) { return c.t == JOKERRANK; }
bool validslot(int32_t n) { return n >= 1 && n <= MELDSLOTS; }
bool sideviewrack() { return meldlayout().sideviewrack; }

bool validmeld(const THand& m, int32_t seat, bool musthavelaid) {
  return !meldrules.isvalidmeld || meldrules.isvalidmeld(m, seat, musthavelaid, false);
}
int32_t meldvalue(const THand& m) { return meldrules.meldvalue ? meldrules.meldvalue(m) : 0; }
bool sameteam(int32_t a, int32_t b) { return meldrules.casameteam ? meldrules.casameteam(a, b) : a == b; }
bool teamgame() { return meldrules.caisteamgame && meldrules.caisteamgame(); }
bool wild(const TCard& c) { return meldrules.caiswild ? meldrules.caiswild(c) : isjoker(c); }

THand aslist(const THand64& h) {
  THand l;
  hand64tohand(h, l);
  return l;
}
THand64 asmeld(const THand& h) {
  THand64 m;
  handtohand64(h, m);
  return m;
}

// Of two forms of a lay-off, the one that passes the meld test; both: the higher value, on a tie
// the card appended.
bool choose(const THand& front, const THand& back, int32_t seat, THand& out) {
  const bool f = validmeld(front, seat, true), b = validmeld(back, seat, true);
  if (f && (!b || meldvalue(front) > meldvalue(back))) out = front;
  else if (b) out = back;
  else return false;
  return true;
}

// Lays c (and the held joker when withjoker) onto newh at either end.
bool extend(THand& newh, const TCard& c, const TCard* joker, int32_t seat) {
  THand front = newh, back = newh;
  if (joker) handinsertk(front, *joker, 1);
  handinsertk(front, c, 1);
  if (joker) handaddk(back, *joker);
  handaddk(back, c);
  return choose(front, back, seat, newh);
}

// The joker exchange: the first selected card that fits in place of the meld's joker.
bool exchangejoker(const THand& meld, THand& sel, int32_t seat, THand& newh) {
  for (int32_t i = 1; i <= sel.anz; ++i) {
    if (isjoker(sel.k[i])) continue;
    for (int32_t j = 1; j <= meld.anz; ++j) {
      if (!isjoker(meld.k[j])) continue;
      THand t = meld;
      handdeli(t, j);
      handinsertk(t, sel.k[i], j);
      if (!validmeld(t, seat, true)) continue;
      t.k[j].pos = JOKERSWAPPOS;
      handdeli(sel, i);
      newh = t;
      return true;
    }
  }
  return false;
}

// The extension passes: every selected card at an end where it fits; from the second pass on the
// held joker may bridge the gap to a card.
void extendpasses(THand& newh, THand& sel, const TCard& joker, bool& held, int32_t seat) {
  const int32_t passes = sel.anz + 1;
  for (int32_t pass = 0; pass < passes; ++pass)
    for (int32_t i = 1; i <= sel.anz;) {
      bool laid = extend(newh, sel.k[i], nullptr, seat);
      if (!laid && pass >= 1 && held && extend(newh, sel.k[i], &joker, seat)) laid = true, held = false;
      if (laid) {
        handdeli(sel, i);
        i = 1;
      } else ++i;
    }
}

// A joker left over goes to the end the drop place is nearer, else to the other end.
bool placejoker(THand& newh, const TCard& joker, int32_t oldcount, int32_t dropat, int32_t seat) {
  THand back = newh, front = newh;
  handaddk(back, joker);
  handinsertk(front, joker, 1);
  const bool backfirst = (oldcount + 1) / 2 < dropat;
  const THand* tries[] = {backfirst ? &back : &front, backfirst ? &front : &back};
  for (const THand* t : tries)
    if (validmeld(*t, seat, true)) {
      newh = *t;
      return true;
    }
  return false;
}

bool inflight(const TTableCard& c) {
  const TFlight& f = c.flight;
  if (!f.moving) return false;
  return f.slot < 1 || f.slot > movecount || movelist[f.slot].kind != 1;
}

} // namespace

float hoparc(float t) {
  constexpr float PI = 3.14159f, HOP = 420;
  const float u = t < 0.2f ? 2.5f * t : 0.5f + (t - 0.2f) * 5 / 8;
  const float s = std::sin(PI * u);
  return HOP * s * s;
}

// --- slots --------------------------------------------------------------------------------------

int32_t Tk12Container::area1(int32_t player) const { return player == 1 || (rankpiles() && sameteam(1, player)); }

int32_t Tk12Container::record(int32_t slot, int32_t place) const {
  const TSpieler& s12 = meldstack();
  const auto carries = [&](int32_t r) {
    return r >= 1 && r <= HANDMAX && s12.k[r].code.t != 0 && s12.k[r].meldslot == slot &&
           s12.k[r].meldindex == place;
  };
  if (validslot(slot) && place >= 1 && place <= HAND64MAX && carries(slots[slot].k[place].pos))
    return slots[slot].k[place].pos;
  for (int32_t r = 1; r <= s12.anz; ++r)
    if (carries(r)) return r;
  return 0;
}

void Tk12Container::clear() {
  pending = 0;
  s1count = sothercount = 0;
  for (THand64& s : slots) hand64clear(s);
  for (TTableCard& c : meldstack().k) c.meldslot = c.meldindex = 0;
  closedpile = {};
}

int32_t Tk12Container::newmeld(int32_t player, int32_t count) {
  const int32_t owner = seattomove();
  const bool room1 = s1count < AREA1SLOTS, room2 = sothercount < MELDSLOTS - AREA1SLOTS;
  int32_t slot = 0;
  // A full area lends its meld to the other one, so no card ever lies outside a meld.
  if ((area1(player) && room1) || (!area1(player) && !room2 && room1)) slot = ++s1count;
  else if (room2) slot = AREA1SLOTS + ++sothercount;
  if (slot == 0) return 0;
  hand64clear(slots[slot]);
  slots[slot].anz = int16_t(std::clamp(count, 0, HAND64MAX));
  slots[slot].owner = uint8_t(slot <= AREA1SLOTS ? player : owner);
  return slot;
}

int32_t Tk12Container::lastmeld(int32_t player) const { return area1(player) ? s1count : AREA1SLOTS + sothercount; }

THand64 Tk12Container::getmeld(int32_t slot) const {
  THand64 h;
  if (!validslot(slot)) return h;
  h.anz = std::clamp<int16_t>(slots[slot].anz, 0, HAND64MAX);
  h.owner = slots[slot].owner;
  for (int32_t i = 1; i <= h.anz; ++i) {
    const int32_t r = record(slot, i);
    if (r > 0) h.k[i] = meldstack().k[r].code;
    h.k[i].pos = int16_t(r);
  }
  return h;
}

void Tk12Container::meldsofplayer(int32_t player, THand& l) const {
  handclear(l);
  const auto add = [&](int32_t n) {
    TCard c;
    c.pos = int16_t(n);
    handaddk(l, c);
  };
  const bool side = area1(player);
  for (int32_t n = 1; n <= s1count; ++n)
    if (side || slots[n].owner == player) add(n);
  for (int32_t n = AREA2FIRST; n <= AREA1SLOTS + sothercount; ++n)
    if (slots[n].owner == player) add(n);
}

void Tk12Container::meldsofteam(int32_t player, THand& l) const {
  if (!teamgame() || !meldrules.teamof) return meldsofplayer(player, l);
  handclear(l);
  const int32_t team = meldrules.teamof(player);
  for (int32_t n = 1; n <= s1count; ++n)
    if (team == meldrules.teamof(1)) handaddk(l, TCard{0, 0, int16_t(n)});
  for (int32_t n = AREA2FIRST; n <= AREA1SLOTS + sothercount; ++n)
    if (meldrules.teamof(slots[n].owner) == team) handaddk(l, TCard{0, 0, int16_t(n)});
}

void Tk12Container::meldcards(int32_t player, THand& cards) const {
  handclear(cards);
  THand mine;
  meldsofplayer(player, mine);
  for (int32_t i = 1; i <= mine.anz; ++i) handaddh(cards, aslist(getmeld(mine.k[i].pos)));
  if (ginrummy() && meldrules.layoffcards) handaddh(cards, meldrules.layoffcards());
}

void Tk12Container::closeup(int32_t slot) {
  const bool first = slot <= AREA1SLOTS;
  const int32_t end = first ? s1count : AREA1SLOTS + sothercount;
  for (int32_t n = slot; n < end; ++n) slots[n] = slots[n + 1];
  if (end >= slot) hand64clear(slots[end]);
  if (first) s1count = std::max(s1count - 1, 0);
  else sothercount = std::max(sothercount - 1, 0);
}

void Tk12Container::removecard(int32_t slot, int32_t index) {
  if (!validslot(slot)) return;
  // The references must be right before places move: writeback follows them.
  for (int32_t n = 1; n <= MELDSLOTS; ++n)
    for (int32_t i = 1; i <= slots[n].anz && i <= HAND64MAX; ++i) slots[n].k[i].pos = int16_t(record(n, i));
  THand64& s = slots[slot];
  if (index < 1 || index > s.anz) return;
  hand64deli(s, index);
  if (s.anz == 0) closeup(slot);
}

void Tk12Container::rebuild() {
  const TSpieler& s12 = meldstack();
  for (int32_t i = 1; i <= s12.anz; ++i) {
    const int32_t n = s12.k[i].meldslot, place = s12.k[i].meldindex;
    if (!validslot(n) || place < 1 || place > MELDSLOTS) continue;
    slots[n].k[place].pos = int16_t(i);
    slots[n].anz = std::max<int16_t>(slots[n].anz, int16_t(place));
  }
}

void Tk12Container::writeback() {
  TSpieler& s12 = meldstack();
  const auto back = [&](int32_t n) {
    for (int32_t i = 1; i <= slots[n].anz && i <= HAND64MAX; ++i) {
      const int32_t r = slots[n].k[i].pos;
      if (r < 1 || r > HANDMAX) continue;
      s12.k[r].meldslot = n;
      s12.k[r].meldindex = i;
    }
  };
  for (int32_t n = 1; n <= s1count; ++n) back(n);
  for (int32_t n = AREA2FIRST; n <= AREA1SLOTS + sothercount; ++n) back(n);
}

// --- lay-off ------------------------------------------------------------------------------------

THand64 Tk12Container::legenanhand(const THand64& selection, int32_t slot, int32_t dropat) const {
  THand sel = aslist(selection);
  if (handcountt(sel, JOKERRANK) >= 2 || !validslot(slot)) return THand64{};
  const int32_t seat = seattomove();
  THand meld = aslist(getmeld(slot));
  for (int32_t i = 1; i <= meld.anz; ++i) meld.k[i].pos = 0;
  THand newh = meld;
  exchangejoker(meld, sel, seat, newh);
  TCard joker;
  bool held = false;
  if (handcountt(newh, JOKERRANK) == 0) {
    int32_t j = 0;
    for (int32_t i = sel.anz; i >= 1; --i)
      if (isjoker(sel.k[i])) j = i;
    if (j > 0) {
      joker = sel.k[j];
      handdeli(sel, j);
      held = true;
    }
  }
  extendpasses(newh, sel, joker, held, seat);
  if (sel.anz > 0) return THand64{};
  if (held && !placejoker(newh, joker, meld.anz, dropat, seat)) return THand64{};
  return asmeld(newh);
}

THand64 Tk12Container::calegenanhand(const THand64& sel, int32_t slot) const {
  if (slot <= 0 || !validslot(slot)) return THand64{};
  THand m = aslist(getmeld(slot));
  for (int32_t i = 1; i <= m.anz; ++i) m.k[i].pos = 0;
  for (int32_t i = 1; i <= sel.anz; ++i) {
    if (m.anz >= HAND64MAX) return THand64{};
    if (wild(sel.k[i])) handinsertk(m, sel.k[i], 1);
    else handaddk(m, sel.k[i]);
  }
  if (meldrules.caisvalidmeld && !meldrules.caisvalidmeld(m)) return THand64{};
  return asmeld(m);
}

bool Tk12Container::checkanlegen(const THand64& sel, int32_t slot, const THand& hand, int32_t seat) const {
  if (sel.anz == 0 || !validslot(slot)) return false;
  if (rankpiles()) return calegenanhand(sel, slot).anz > 0 && sameteam(seat, slots[slot].owner);
  if (legenanhand(sel, slot, 0).anz == 0) return false;
  if (!ginrummy()) {
    if (meldrules.checkforbidden && !meldrules.checkforbidden(hand, aslist(sel))) return false;
    THand mine;
    meldsofplayer(seat, mine);
    if (mine.anz == 0) return false; // nobody lays off before laying out
  }
  const bool others = meldrules.maylayoffothers && meldrules.maylayoffothers();
  return others || slots[slot].owner == seat || (slot <= AREA1SLOTS && area1(seat));
}

bool Tk12Container::maylayon(const THand64& sel, int32_t slot) const {
  const int32_t seat = seattomove();
  if (seat < 1 || seat > STACKCOUNT) return false;
  THand hand;
  const TSpieler& s = cardtable::spieler[seat];
  for (int32_t i = 1; i <= s.anz; ++i) {
    TCard c = s.k[i].code;
    c.pos = int16_t(i);
    handaddk(hand, c);
  }
  return checkanlegen(sel, slot, hand, seat);
}

void Tk12Container::prepareanlegen(const THand& sel, const THand64& add, const THand64& newh, int32_t slot,
                                   int32_t player, int32_t firstpos, bool swap, int32_t extra) {
  if (!validslot(slot)) return;
  for (int32_t i = 1; i <= slots[slot].anz; ++i) slots[slot].k[i].pos = int16_t(record(slot, i));
  targetslot = slot;
  addcards = aslist(add);
  oldmeld = aslist(getmeld(slot));
  const int32_t jokerat = handlastt(oldmeld, JOKERRANK);
  jokerref = swap && jokerat > 0 ? oldmeld.k[jokerat].pos : 0;
  handclear(selpos);
  for (int32_t i = 1; i <= add.anz && i <= sel.anz; ++i) handaddk(selpos, TCard{0, 0, sel.k[i].pos});
  // The new place of every old card: its last equal card in the new meld that no laid card takes.
  handsetpos(oldmeld);
  THand rest = aslist(newh);
  handsetpos(rest);
  for (int32_t i = rest.anz; i >= 1; --i)
    for (int32_t k = 1; k <= addcards.anz; ++k)
      if (addcards.k[k].pos == rest.k[i].pos) {
        handdeli(rest, i);
        break;
      }
  for (int32_t i = oldmeld.anz; i >= 1; --i) {
    if (swap && isjoker(oldmeld.k[i])) continue;
    const int32_t m = handlastk(rest, oldmeld.k[i]);
    if (m == 0) continue;
    oldmeld.k[i].pos = rest.k[m].pos;
    rest.k[m].t = 0;
  }
  layplayer = player;
  layfirstpos = firstpos;
  layextra = extra;
  pending = 1;
  progress = 0;
  jokerswap = swap;
  oldmeldcopy = oldmeld;
  jokerpos = 0;
  if (swap)
    for (int32_t i = 1; i <= newh.anz; ++i)
      if (newh.k[i].pos == JOKERSWAPPOS) {
        jokerpos = i;
        jokercard = newh.k[i];
      }
}

void Tk12Container::finishanlegen() {
  if (!pending || !validslot(targetslot)) {
    pending = 0;
    return;
  }
  TSpieler& s12 = meldstack();
  THand64& target = slots[targetslot];
  const auto mark = [&](int32_t r, int32_t place) {
    if (r < 1 || r > HANDMAX) return;
    s12.k[r].meldslot = targetslot;
    s12.k[r].meldindex = place;
  };
  int32_t s = 0;
  if (jokerswap) {
    for (int32_t k = addcards.anz; k >= 1; --k)
      if (addcards.k[k].pos == jokerpos) handdeli(addcards, k);
    mark(jokerref, jokerpos);
    s = 1;
  }
  for (int32_t k = 1; k <= addcards.anz; ++k) mark(s12.anz - addcards.anz + k - s, addcards.k[k].pos);
  for (int32_t i = 1; i <= oldmeld.anz && i <= target.anz; ++i) {
    const int32_t r = target.k[i].pos;
    if (jokerswap && r == jokerref) continue;
    mark(r, oldmeld.k[i].pos);
  }
  target.anz = int16_t(std::min<int32_t>(target.anz + addcards.anz, HAND64MAX));
  if (jokerswap && jokerpos >= 1 && jokerpos <= HAND64MAX) target.k[jokerpos].pos = int16_t(jokerref);
  pending = 0;
}

bool Tk12Container::iscanastagrowing() const {
  return pending && oldmeld.anz >= CANASTA;
}

bool Tk12Container::becomescanasta() const {
  return pending && oldmeld.anz < CANASTA && oldmeld.anz + addcards.anz >= CANASTA;
}

bool Tk12Container::ispendingtarget(int32_t place) const {
  for (int32_t k = 1; k <= addcards.anz; ++k)
    if (addcards.k[k].pos == place) return true;
  return false;
}

// --- layout -------------------------------------------------------------------------------------

namespace {

enum TView { vwNormal, vwTop, vwSide };
TView view() { return isvonoben() ? vwTop : isseitlich() ? vwSide : vwNormal; }
float sizefactor() {
  const int32_t size = envparam.cardsize;
  return size == 1 ? 0.7f : size == 2 ? 0.85f : 1.0f;
}
template <typename T>
T byview(TView v, T normal, T top, T side) {
  return v == vwTop ? top : v == vwSide ? side : normal;
}

// One row of an area: its width (in row units w, or in meld spacings s) and where it starts.
struct TRow {
  float width;
  bool inspacings;
  float z, x;
};
constexpr float UNBOUNDED = 1000;

TRow area1row(int32_t row, bool ca, TView v, float spacing) {
  if (row == 0)
    return ca ? TRow{byview(v, 18.5f, 10.0f, 12.5f), false, -570, -175}
              : TRow{10, false, -550, byview(v, 40.0f, -110.0f, 80.0f)};
  if (row == 1)
    return TRow{ca ? byview(v, 12.0f, 9.4f, 8.2f) : UNBOUNDED, false, ca ? -345.0f : -305.0f, 390 - 20 * spacing};
  return TRow{UNBOUNDED, false, -125, v == vwTop ? -150.0f : 315.0f};
}

// The Dezod rows behind the first start further left and reach further, so that the melds with
// their cards spread to be read still fit the cloth between the opponents' hands.
constexpr float area2farleft = 100, area2farwiden = 0.5f;
// The side view's front row ends before the table's right edge.
constexpr float SIDEFIRSTROW = 10.8f;
// The nearest place of the own melds' rows in the top view: their cards end above the own hand and
// leave room for the own plate between them.
constexpr float OWNROWNEAREST = -340;
constexpr float GINOWNROWTOP = -20; // from above: the own melds' depth offset in Gin Rummy

// From above on a window as narrow as 4:3 the side seats stand further in: the others' rows start
// this much further right and are this much shorter.
constexpr float TOPROWINSET = 40, TOPROWCUT = 170;
// From above the others' rows of middle and small cards stand this far apart in depth; larger
// cards take more by their size beyond the middle cards', so that a row never reaches under the
// one behind it.
constexpr float OTHERSROWPITCH = 250, MIDDLECARDS = 0.85f, PITCHBYSIZE = 150;
float othersrowpitch(float others) {
  return OTHERSROWPITCH + PITCHBYSIZE * std::max(0.0f, sizefactor() * others - MIDDLECARDS);
}
// From above the cloth has room for this many of the others' rows before the far hands. Where
// large cards would need more, the others' melds shrink in steps, never below the middle cards.
constexpr int32_t OTHERSFITROWS = 2;
constexpr float SHRINKSTEP = 0.025f;
TRow area2row(int32_t row, bool ca, TView v) {
  // From above and from the side the far rows already start at the table's left and reach its right.
  const float FARLEFT = v == vwNormal ? area2farleft : 0, FARWIDEN = v == vwNormal ? area2farwiden : 0;
  switch (row) {
  case 0:
    return ca ? TRow{byview(v, 19.8f, 13.0f, 14.8f), true, -800, byview(v, -225.0f, -225.0f, -120.0f)}
              : TRow{byview(v, 12.5f, 11.8f, SIDEFIRSTROW), false, -800, byview(v, -210.0f, -210.0f, -100.0f)};
  case 1:
    return ca ? TRow{byview(v, 15.8f, 14.2f, 16.2f), false, -1020, -100}
              : TRow{byview(v, 13.0f, 12.1f, 12.7f) + FARWIDEN, false, -1050, -100 - FARLEFT};
  case 2:
    return ca ? TRow{byview(v, 14.0f, 14.8f, 15.8f), false, -1240, 50}
              : TRow{11 + 2 * FARWIDEN, false, -1300, 90 - 2 * FARLEFT};
  default:
    return ca ? TRow{UNBOUNDED, false, -1460, v == vwTop ? 100.0f : 250.0f}
              : TRow{UNBOUNDED, false, -1550, 260 - 3 * FARLEFT};
  }
}

} // namespace

float Tk12Container::meldspacing() const { return rankpiles() ? 4.0f : 0.0f; }

float Tk12Container::cardspacing() const {
  return (104 - 3 * meldspacing()) * (view() == vwSide ? 1.04f : 1.0f) * (rankpiles() ? 0.85f : 0.95f * 0.94f) *
         sizefactor() * meldcardscale();
}

float Tk12Container::meldcardscale() const {
  constexpr int32_t CROWDED = 105, MOSTSHRINK = 30;
  const int32_t n = meldstack().anz;
  float m = n > CROWDED ? 1 - 0.0015f * float(std::min(MOSTSHRINK, n - CROWDED)) : 1.0f;
  if (ginrummy()) m *= 1.1f;
  return m;
}

float Tk12Container::areaboundary() const {
  const int32_t d = sothercount - s1count;
  float b = -170;
  if (d > 5) b += std::min(270.0f, float(d - 5) * 12);
  if (view() == vwTop) {
    if (d < -2) b += std::max(-260.0f, float(d + 2) * 12);
    b *= 1.08f;
    if (!rankpiles()) b = std::min(b + 80, 10.0f);
  } else if (d < -3) b += std::max(-260.0f, float(d + 3) * 12);
  if (ginrummy()) b -= 120;
  return b;
}

float Tk12Container::meldrowshift() const {
  const int32_t n = meldstack().anz;
  return n > 30 ? std::max(0.0f, 50 - 0.5f * float(n - 30)) : 50.0f;
}

// Cards that take no width of their own: flying in Gin Rummy, piled in Canasta.
float Tk12Container::countreduction(int32_t slot, int32_t mode, int32_t withpending) const {
  const TSpieler& s12 = meldstack();
  const int32_t anz = slots[slot].anz;
  float a = 0;
  if (ginrummy())
    for (int32_t i = 1; i <= anz; ++i)
      if (const int32_t r = record(slot, i); r > 0 && inflight(s12.k[r])) a += s12.k[r].flight.progress;
  if (!rankpiles()) return a;
  int32_t m = 0;
  float p = 0;
  for (int32_t i = 1; i <= anz; ++i)
    if (const int32_t r = record(slot, i); r > 0 && s12.k[r].flight.moving && s12.k[r].flight.tostack == -seattomove()) {
      ++m;
      p = s12.k[r].flight.progress;
    }
  if (anz < CANASTA) a += float(m) * p;
  else if (anz - m >= CANASTA) closedpile[slot] = 1;
  if (anz >= CANASTA)
    a += anz - m < CANASTA && m > 0 ? float(m) + (1 - p) * float(anz - 1 - m) : float(anz - 1);
  if (!withpending || !pending || jokerswap || slot != targetslot) return a;
  const float fresh = float(oldmeld.anz + addcards.anz - 1);
  if (becomescanasta()) a += mode == 2 ? fresh : fresh * progress;
  else if (iscanastagrowing()) a += float(addcards.anz) * progress;
  else if (anz >= CANASTA) a += mode == 2 ? 1 : progress;
  return a;
}

float Tk12Container::othersscale() const {
  if (view() != vwTop || rankpiles() || ginrummy() || sothercount == 0) return 1;
  const float least = std::min(1.0f, MIDDLECARDS / sizefactor());
  TPlacement P;
  float m = 1;
  while (m > least && placeslot(AREA1SLOTS + sothercount, true, 2, m, P) >= OTHERSFITROWS)
    m = std::max(least, m - SHRINKSTEP);
  return m;
}

float Tk12Container::slotcardscale(int32_t slot) const { return slot >= AREA2FIRST ? othersscale() : 1; }

void Tk12Container::meldplacement(int32_t v, bool withpending, int32_t mode, TPlacement& P) const {
  placeslot(v, withpending, mode, othersscale(), P);
}

int32_t Tk12Container::placeslot(int32_t v, bool withpending, int32_t mode, float others, TPlacement& P) const {
  const bool ca = rankpiles(), gin = ginrummy();
  const TView vw = view();
  float s = (104 - 1.3f * meldspacing()) * byview(vw, 1.0f, 1.25f, 1.3f) * (ca ? 0.85f : 0.95f);
  const float w = s;
  s *= sizefactor() * meldcardscale();
  // Each card takes the room its fan takes, so a long meld never reaches under its neighbour.
  const float step = cardspacing() * FANSTEP;
  P = TPlacement{150, 272, -780, -79, -6, 0};
  if (!validslot(v)) return 0;
  const bool first1 = v <= AREA1SLOTS;
  const float scale = first1 ? 1 : others; // of the cards in v's area
  int32_t first = first1 ? 1 : AREA2FIRST, row = 0;
  float width = 0, off = 0;
  // The cards a slot takes room for in its row, and the room of the slots first..i in one row.
  const auto cards = [&](int32_t i) {
    float n = slots[i].anz;
    if (withpending && mode != 1 && pending && !jokerswap && i == targetslot) n += addcards.anz;
    return n - countreduction(i, mode, withpending && mode != 1);
  };
  const auto room = [&](float c, int32_t from, int32_t i, float k) {
    return (c * step + s * float(i - from + 1) * 1.3f) * k;
  };
  // Dezod's own melds take a second row once the first is full: from above both stay clear of
  // the own hand, however many melds the others have laid, and the others' rows make way.
  const auto ownrows = [&] {
    const float bounded = area1row(0, ca, vw, meldspacing()).width * w;
    float c = 0;
    for (int32_t i = 1; i <= s1count && i <= AREA1SLOTS; ++i)
      if (c += cards(i); room(c, 1, i, 1) >= bounded) return 2;
    return 1;
  };
  // How far both areas move back so that the nearest own row stays clear of the own hand.
  const auto nearershift = [&] {
    const float nearest = areaboundary() + area1row(ownrows() - 1, ca, vw, meldspacing()).z + 180 + meldrowshift() + 190;
    return std::max(0.0f, nearest - OWNROWNEAREST + topnearback());
  };
  const auto rowstart = [&] {
    const TRow r = first1 ? area1row(row, ca, vw, meldspacing()) : area2row(row, ca, vw);
    width = r.width * (r.inspacings ? s : w);
    P.z = r.z;
    P.x = r.x;
    if (first1) {
      if (vw == vwTop) {
        P.z = areaboundary() + P.z + 180 + meldrowshift();
        P.x += 220;
        if (row == 1) P.x -= 470;
      } else if (vw == vwSide) {
        P.z += 70 - (row == 1 ? 70 : 0) - (row == 2 ? 140 : 0) - (ca ? 0 : 30) - (gin ? 220 : 0);
        P.x -= 170;
      }
      // From above Gin's own melds keep a plate's height clear of the hand: the own plate lies there.
      if (gin) P.x += 50 - (vw == vwSide ? 30 : 0), P.z += vw == vwTop ? GINOWNROWTOP : 90;
    } else {
      if (vw == vwTop) {
        P.z = areaboundary() + P.z + 180;
        // As the own melds step back with larger cards, the others' rows stay where they are.
        if (!ca) P.z += topnearback() - float(row) * (othersrowpitch(others) - OTHERSROWPITCH);
        P.x -= 130 + (row >= 1 ? 140 : 0) + (row >= 2 ? 160 : 0);
        // Clear of the side seats' hands on narrower windows.
        const float narrow = float(windownarrowness());
        P.x += TOPROWINSET * narrow;
        width -= TOPROWCUT * narrow;
      } else if (vw == vwSide) {
        P.x -= 340 + (row >= 1 ? 80 : 0) + (row >= 2 ? 120 : 0) + (row >= 3 ? 100 : 0);
        P.z += 70;
      }
      if (gin) P.x += 200 + (vw == vwSide ? 50 : 0), P.z -= vw == vwSide ? 240 : 0;
    }
    P.x += 280;
    P.z += 190;
    if (vw == vwTop && !ca) P.z -= nearershift();
  };
  rowstart();
  float c = 0, extent = 0;
  for (int32_t i = first; i <= v;) {
    c += cards(i);
    off = i == first ? 0 : extent;
    extent = room(c, first, i, scale);
    // A meld that reaches past the row's width starts the next row, the whole meld.
    if (extent >= width && width < UNBOUNDED * w) {
      first = i;
      ++row;
      rowstart();
      c = extent = 0;
      continue;
    }
    ++i;
  }
  P.x += off;
  // The side view stands the melds up in a rack, their feet in the cloth: raised any further they
  // would hang in front of the table's edge.
  if (vw == vwSide) P.a += 90;
  if (tutorialrunning()) P.x += 100, P.z -= 200;
  return row;
}

void Tk12Container::cardplacement(int32_t n, int32_t f, int32_t r, bool nolift, TCardPlace& C) {
  const bool ca = rankpiles(), gin = ginrummy();
  const TView vw = view();
  // A card outside the table's slots lies where slot 1 begins and is entered nowhere.
  const bool known = n >= 1 && n <= AREA1SLOTS + sothercount && f >= 1 && f <= HAND64MAX;
  if (!known) n = 1, f = 1;
  const float g = cardspacing() * slotcardscale(n);
  C.at = TPlacement{g * float(f), 0, 0, 0, 0.5f, 0};
  C.fanparams[0] = C.fanparams[1] = 0;
  TSpieler& s12 = meldstack();
  if (known && r >= 1 && r <= HANDMAX) {
    s12.k[r].meldslot = n;
    s12.k[r].meldindex = f;
    if (!pending) {
      slots[n].k[f].pos = int16_t(r);
      slots[n].anz = std::max<int16_t>(slots[n].anz, int16_t(f));
    }
  }
  const int32_t anz = slots[n].anz;
  float sum = 0, e = 1;
  bool closing = false;
  const bool hops = !(sideviewrack() && vw == vwSide);
  if (ca && anz >= CANASTA && !closedpile[n])
    for (int32_t i = 1; i <= anz; ++i)
      if (const int32_t q = record(n, i); q > 0 && inflight(s12.k[q])) e = s12.k[q].flight.progress, closing = true;
  for (int32_t i = 1; i < f && (ca || gin); ++i) {
    const int32_t q = record(n, i);
    if (q <= 0 || !inflight(s12.k[q]) || (ca && !wild(s12.k[q].code))) continue;
    sum += s12.k[q].flight.progress;
    if (gin || hops) C.at.z = hoparc(s12.k[q].flight.progress);
  }
  const float l = f == 1 ? 0 : (float(f - 1) - sum) * 0.2f;
  C.at.x = g * l * (FANSTEP / 0.2f);
  if (ca) {
    if (pending && targetslot == n && becomescanasta()) {
      C.at.x = g * l * (1 - progress);
      C.at.z = g * l * 0.125f * progress;
    }
    if (anz >= CANASTA) {
      if (closing) C.at.x *= e, C.at.z += g * l * 0.125f * (1 - e);
      else C.at.x = 0, C.at.z += g * l * 0.125f;
    }
  }
  if (pending && jokerswap && targetslot == n && ispendingtarget(f) && !nolift) C.at.z = 40;
  if (!(sideviewrack() && vw == vwSide)) {
    C.at.y += float((n * 37777 % 733) % 9 - 5) * 0.8f;
    C.at.x += float((n * 47777 % 731) % 7 - 3) * 0.8f;
    C.at.c += float((n * 57777 % 917) % 11 - 3) * 0.3f;
  }
}

// --- image --------------------------------------------------------------------------------------

namespace {

struct TImageWriter {
  std::vector<uint8_t> b;
  void u8(uint8_t v) { b.push_back(v); }
  void i16(int16_t v) { u8(uint8_t(v)), u8(uint8_t(uint16_t(v) >> 8)); }
  void i32(int32_t v) {
    for (int i = 0; i < 4; ++i) u8(uint8_t(uint32_t(v) >> (8 * i)));
  }
  void f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    i32(int32_t(u));
  }
  void card(const TCard& c) { u8(c.t), u8(c.f), i16(c.pos); }
  void list(const THand& h) {
    for (const TCard& c : h.k) card(c);
    i16(h.anz);
    b.insert(b.end(), std::begin(h.gamebytes), std::end(h.gamebytes));
    u8(h.owner);
    b.insert(b.end(), std::begin(h.gamebytes2), std::end(h.gamebytes2));
    b.insert(b.end(), std::begin(h.seatbytes), std::end(h.seatbytes));
    b.insert(b.end(), std::begin(h.seatgroups), std::end(h.seatgroups));
  }
};

struct TImageReader {
  const uint8_t* at;
  uint8_t u8() { return *at++; }
  int16_t i16() {
    const uint16_t lo = u8();
    return int16_t(lo | uint16_t(u8()) << 8);
  }
  int32_t i32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(u8()) << (8 * i);
    return int32_t(v);
  }
  float f32() {
    const uint32_t u = uint32_t(i32());
    float v;
    std::memcpy(&v, &u, 4);
    return v;
  }
  TCard card() {
    TCard c;
    c.t = u8();
    c.f = u8();
    c.pos = i16();
    return c;
  }
  template <size_t N>
  void raw(uint8_t (&d)[N]) {
    std::memcpy(d, at, N);
    at += N;
  }
  THand list() {
    THand h;
    for (TCard& c : h.k) c = card();
    h.anz = i16();
    raw(h.gamebytes);
    h.owner = u8();
    raw(h.gamebytes2);
    raw(h.seatbytes);
    raw(h.seatgroups);
    return h;
  }
};

} // namespace

std::vector<uint8_t> Tk12Container::image() const {
  TImageWriter w;
  w.b.reserve(IMAGEBYTES);
  for (const THand64& s : slots) {
    for (const TCard& c : s.k) w.card(c);
    w.i16(s.anz), w.u8(s.owner), w.u8(0);
  }
  w.i32(0), w.i32(s1count), w.i32(sothercount);
  w.u8(pending), w.u8(jokerswap), w.u8(0), w.u8(0);
  w.i32(jokerpos), w.i32(jokerref), w.f32(progress), w.card(jokercard);
  w.i32(targetslot), w.i32(layplayer), w.i32(layfirstpos), w.i32(layextra);
  for (const THand* h : {&oldmeldcopy, &selpos, &oldmeld, &addcards}) w.list(*h);
  return std::move(w.b);
}

bool Tk12Container::restore(const uint8_t* block, size_t size) {
  if (!block || size < size_t(IMAGEBYTES)) return false;
  Tk12Container t;
  TImageReader r{block};
  for (THand64& s : t.slots) {
    for (TCard& c : s.k) c = r.card();
    s.anz = r.i16(), s.owner = r.u8(), r.u8();
  }
  r.i32();
  t.s1count = r.i32(), t.sothercount = r.i32();
  t.pending = r.u8(), t.jokerswap = r.u8(), r.u8(), r.u8();
  t.jokerpos = r.i32(), t.jokerref = r.i32(), t.progress = r.f32(), t.jokercard = r.card();
  t.targetslot = r.i32(), t.layplayer = r.i32(), t.layfirstpos = r.i32(), t.layextra = r.i32();
  for (THand* h : {&t.oldmeldcopy, &t.selpos, &t.oldmeld, &t.addcards}) *h = r.list();
  // Counts beyond the table would index past it.
  const bool counts = t.s1count >= 0 && t.s1count <= AREA1SLOTS && t.sothercount >= 0 &&
                      t.sothercount <= MELDSLOTS - AREA1SLOTS && (t.targetslot == 0 || validslot(t.targetslot));
  const bool slotsok = std::all_of(t.slots.begin(), t.slots.end(),
                                   [](const THand64& s) { return s.anz >= 0 && s.anz <= HAND64MAX; });
  const THand* lists[] = {&t.oldmeldcopy, &t.selpos, &t.oldmeld, &t.addcards};
  const bool listsok = std::all_of(std::begin(lists), std::end(lists),
                                   [](const THand* h) { return h->anz >= 0 && h->anz <= HAND64MAX; });
  if (!counts || !slotsok || !listsok) return false;
  t.closedpile = closedpile;
  *this = t;
  writeback();
  return true;
}

bool Tk12Container::sameside(int32_t a, int32_t b) const {
  return a == b || (meldrules.casameteam && meldrules.casameteam(a, b));
}

} // namespace controller
