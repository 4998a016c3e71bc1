/*
 * Moves chips between the seats, the pot and the bank, and keeps their stacks tidy. addmove queues
 * a transfer, update takes queued transfers off the stack and starts flights, and animate advances
 * them until land puts each chip into its new store. A chip that has left stays in its old slot as
 * departed until removedeparted closes the gap, so pkChipFrame runs both steps in that order.
 * Slots, flights and the counters incoming and left refer to one another by index, and any edit of
 * a store must keep them in step. The rest handles the stack under the pointer and the exchange of
 * chips with the bank.
 */
#include "games/casino/chipanim.h"

#include <algorithm>
#include <cmath>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "framework/achtung.h"
#include "games/casino/poker.h"
#include "platform/ticks.h"

namespace games {

// Holds the hooks of the running game; facts, texts and inmatch may be unset and are checked
// before they are called.
TChipGame chipgame;
TAnimationHandler chipanimation(chipplaces);

namespace {

constexpr int32_t POTLIMIT = 84, SEATLIMIT = 28; // free chips of a type before a stack is changed
constexpr int32_t FEWCHIPS = 5, REFILL = 10, SPREADEACH = 15;
constexpr float MAXDT = 300, TIMEUNIT = 6000; // ms
constexpr float MARKERSPEED = 0.7f, LIFTSPEED = 50;
constexpr int32_t FXLEAVE = 21, FXLAND = 20, FXLANDCENT = 30;

int32_t value(int32_t t) { return pkChipValue(t); }
// Chips of type t that one chip of the next type is worth.
int32_t ratio(int32_t t) { return value(t + 1) / value(t); }

void effect(int32_t number, int32_t place) {
  if (::soundcontainer) ::soundcontainer->effect(number, place, 0);
}

// Sounds of a batch: not for the quiet crossings to and from the bank.
bool sounds(int32_t from, int32_t to, const TChipFacts& f) {
  if (f.bankmovesfly) return true;
  // Chips going to the bank are silent, and chips coming from it are heard only when moves may
  // start during flight.
  return to != CPBANK && (from != CPBANK || f.startswhileflying);
}

// Slow at the start and the end of a flight or a lift.
float pace(float p) { return std::min(std::sin(float(M_PI) * p) + 0.04f + 0.1f * (1 - p), 0.78f); }

} // namespace

void TAnimationHandler::reset() {
  // Chips still flying come to rest where they started.
  for (int32_t k = 0; k < running; ++k) {
    const TChipMove& m = moves[size_t(k)];
    TChip& c = places[m.from].stores[m.type].slots[size_t(m.fromslot)];
    c.state = csResting, c.move = -1;
    places[m.to].stores[m.type].incoming = 0;
  }
  // Queued moves can simply be dropped, because they have not touched a chip yet.
  running = pending = 0;
  clicked = false;
  hover = 0;
  lifts = {};
}

void TAnimationHandler::push(const TPendingMove& m) {
  if (pending >= PENDINGMAX) {
    framework::achtung("ACHTUNG! Fehler: zu viele Chipbewegungen " + std::to_string(m.from) + "->" + std::to_string(m.to));
    return;
  }
  stack[size_t(pending++)] = m;
}

// Amounts of 0 or less are refused except the marker's. Amount and code are kept as int16_t, so
// callers must stay within that range. Returns false when nothing was queued.
bool TAnimationHandler::addmove(int32_t from, int32_t to, int32_t amount, bool single, int32_t mode, int32_t code) {
  if (amount <= 0 && amount != MARKERAMOUNT) return false;
  if (from < 1 || from > CHIPPLACES || to < 1 || to > CHIPPLACES || from == to || pending >= PENDINGMAX) return false;
  const TChipFacts f = pkChipFacts();
  if (!single && sounds(from, to, f)) effect(FXLEAVE, from);
  // A shortage is only reported; the move is queued all the same.
  if (from != CPBANK && amount > 0 && pkSeatMoney(places, from) < amount)
    framework::achtung("ACHTUNG! Fehler: ChipMove Inkonsistenz at " + std::to_string(from) + ":" +
                       std::to_string(pkSeatMoney(places, from)) + "<" + std::to_string(amount));
  push({int16_t(from), int16_t(to), int16_t(amount), int16_t(code), uint8_t(mode), uint8_t(single ? 1 : 0)});
  return true;
}

// These chips still rest in their slots although they are already promised, so freechips subtracts
// them.
int32_t TAnimationHandler::queuedsingles(int32_t place, int32_t type) const {
  int32_t n = 0;
  for (int32_t i = 0; i < pending; ++i) {
    const TPendingMove& m = stack[size_t(i)];
    n += m.single && m.from == place && pkValueType(m.amount) == type ? 1 : 0;
  }
  return n;
}

// With 6 resting chips and 2 queued singles, 4 are free. The result can fall below 0 when more
// singles are queued than chips rest there, so callers compare with 0 instead of testing for
// equality. For ctNone it is the money value of the free chips.
int32_t TAnimationHandler::freechips(int32_t place, int32_t type) const {
  if (type == ctNone) {
    int32_t money = 0;
    for (int32_t t = ctOne; t <= ctTwoHundred; ++t) money += value(t) * freechips(place, t);
    return money;
  }
  const TChipStore& st = places[place].stores[size_t(type)];
  int32_t n = 0;
  for (int32_t i = 0; i < st.count; ++i) n += st.slots[size_t(i)].state == csResting ? 1 : 0;
  return n - queuedsingles(place, type);
}

bool TAnimationHandler::hashigherchips(int32_t place, int32_t type) const {
  for (int32_t t = type + 1; t <= ctTwoHundred; ++t)
    if (freechips(place, t) > 0) return true;
  return false;
}

int32_t TAnimationHandler::destination(const TChip& c) const {
  return c.state == csFlying && c.move >= 0 && c.move < running ? moves[size_t(c.move)].to : 0;
}

// Departed chips waiting for removal count as busy too.
bool TAnimationHandler::busy() const {
  if (running > 0 || pending > 0) return true;
  for (const TChipPlace& p : places)
    if (p.left > 0) return true;
  return false;
}

// ---- Store edits at once ----

void TAnimationHandler::removeslot(int32_t place, int32_t type, int32_t slot) {
  // Later chips move down one slot, and the flights that start from them or land behind the gap
  // follow: after slot 3 goes, a landing at 8 becomes 7. The caller has to correct the place's
  // counter left for a departed chip.
  TChipStore& st = places[place].stores[size_t(type)];
  for (int32_t i = slot; i + 1 < st.count; ++i) {
    TChip& c = st.slots[size_t(i)] = st.slots[size_t(i + 1)];
    c.slot = i;
    if (c.state == csFlying && c.move >= 0 && c.move < running) moves[size_t(c.move)].fromslot = int16_t(i);
  }
  --st.count;
  for (int32_t k = 0; k < running; ++k) {
    TChipMove& m = moves[size_t(k)];
    if (m.to == place && m.type == type && m.toslot > slot) --m.toslot;
  }
}

bool TAnimationHandler::appendchips(int32_t place, int32_t type, int32_t n) {
  if (!pkStoreHasRoom(places, place, type, n)) return false;
  TChipStore& st = places[place].stores[size_t(type)];
  // Landing slots past the end make way for the new chips. With 10 chips and flights to 10 and 11,
  // adding 2 sends them to 12 and 13. This must happen while st.count is still the old end.
  for (int32_t k = 0; k < running; ++k) {
    TChipMove& m = moves[size_t(k)];
    if (m.to == place && m.type == type && m.toslot >= st.count) m.toslot = int16_t(m.toslot + n);
  }
  return pkAddChips(places, place, type, n, -1, 0);
}

int32_t TAnimationHandler::removeresting(int32_t place, int32_t type, int32_t n) {
  TChipStore& st = places[place].stores[size_t(type)];
  int32_t removed = 0;
  // Counting down keeps the indexes still to be visited valid, since removeslot shifts only the
  // slots above. Flying and departed chips stay, so fewer than n may go.
  for (int32_t i = st.count - 1; i >= 0 && removed < n; --i)
    if (st.slots[size_t(i)].state == csResting) removeslot(place, type, i), ++removed;
  return removed;
}

// A store about to overflow changes its chips into the next larger ones.
bool TAnimationHandler::makeroom(int32_t place, int32_t type, int32_t n) {
  while (!pkStoreHasRoom(places, place, type, n)) {
    if (type >= ctTwoHundred || freechips(place, type) < ratio(type)) return false;
    // Room for the larger chip is made first, if need be up through several types, so that the
    // smaller chips are not removed before their replacement has a slot.
    if (!pkStoreHasRoom(places, place, type + 1, 1) && !makeroom(place, type + 1, 1)) return false;
    removeresting(place, type, ratio(type));
    appendchips(place, type + 1, 1);
  }
  return true;
}

// The bank holds a free chip of the type: it changes a larger one of its own when it has none.
bool TAnimationHandler::bankchip(int32_t type) {
  if (freechips(CPBANK, type) > 0) return true;
  int32_t up = type + 1;
  while (up <= ctTwoHundred && freechips(CPBANK, up) <= 0) ++up;
  if (up > ctTwoHundred) return appendchips(CPBANK, type, 1); // a bank without money makes its chip
  // The larger chip is changed down one type at a time, each round leaving at least one chip for
  // the next. Where the smaller chips do not fit, the bank gets a single new chip instead.
  for (; up > type; --up) {
    if (!pkStoreHasRoom(places, CPBANK, up - 1, ratio(up - 1))) return appendchips(CPBANK, type, 1);
    removeresting(CPBANK, up, 1);
    appendchips(CPBANK, up - 1, ratio(up - 1));
  }
  return true;
}

// A payer whose chips do not make the rest: its smallest chip above the rest is changed at the bank.
bool TAnimationHandler::breakchip(int32_t place, int32_t below) {
  // On success the place's money is unchanged: it gives one chip of type t at once, without a
  // flight, and gets the same value back in smaller ones. False means that no chip was large
  // enough, a store had no room or the change did not come out even.
  int32_t t = ctOne;
  while (t <= ctTwoHundred && (value(t) <= below || freechips(place, t) <= 0)) ++t;
  if (t > ctTwoHundred || !makeroom(CPBANK, t, 1)) return false;
  removeresting(place, t, 1);
  appendchips(CPBANK, t, 1);
  int32_t change = value(t);
  for (int32_t d = t - 1; d >= ctOne && change > 0; --d) {
    while (change >= value(d)) {
      if (!bankchip(d) || !makeroom(place, d, 1)) return false;
      removeresting(CPBANK, d, 1);
      appendchips(place, d, 1);
      change -= value(d);
    }
  }
  return change == 0;
}

// ---- Starting moves ----

void TAnimationHandler::startmove(uint8_t style, int32_t from, int32_t fromslot, int32_t to, int32_t toslot,
                                  int32_t type, const TChipFacts& f) {
  // The new flight takes the index running, which the chip stores as its link back. The chip keeps
  // its slot in the old store while it flies.
  TChipMove& m = moves[size_t(running)];
  m = {uint8_t(from), uint8_t(to), int16_t(fromslot), int16_t(toslot), uint8_t(type), style, 1.5f * f.speed, 0};
  if (type == ctMarker) m.speed *= MARKERSPEED;
  TChip& c = places[from].stores[size_t(type)].slots[size_t(fromslot)];
  c.move = running++;
  c.state = csFlying;
}

void TAnimationHandler::startsingle(const TPendingMove& m, const TChipFacts& f) {
  const int32_t t = pkValueType(m.amount);
  if (t == ctNone) return;
  // The bank must hold a free chip of the type before the search below, or the move would be
  // dropped.
  if (m.from == CPBANK && t != ctMarker) bankchip(t);
  const TChipStore& src = places[m.from].stores[size_t(t)];
  int32_t i = src.count - 1;
  for (; i >= 0; --i) {
    const TChip& c = src.slots[size_t(i)];
    // The topmost resting chip goes; a marker must also carry the wanted code unless that code is
    // negative.
    if (c.state == csResting && (t != ctMarker || m.code < 0 || c.value == m.code)) break;
  }
  if (i < 0) {
    framework::achtung("ATTENTION! Error: Stack:ChipType:Idx-Downcount invalid Index at " + std::to_string(m.from) +
                       ":" + std::to_string(pkChipCode(t)) + ":" + std::to_string(i));
    return;
  }
  // A full store changes its chips up first, so that no landing chip is lost.
  if (!makeroom(m.to, t, 1)) {
    framework::achtung("ACHTUNG! Fehler: kein Platz fuer Chips bei " + std::to_string(m.to));
    return;
  }
  TChipStore& dst = places[m.to].stores[size_t(t)];
  // Chips already on their way have claimed the slots after the end: with 10 chips and 2 incoming,
  // this one starts at 12. makeroom has to run before, as it can change the count.
  int32_t slot = dst.count + dst.incoming;
  ++dst.incoming;
  // Chips leave from the top, so the first to leave should end highest. If two earlier flights of
  // this route aim at 11 and 10 and the new slot is 12, they move to 12 and 11 and the new chip
  // gets 10.
  for (int32_t k = 0; k < running; ++k) {
    TChipMove& r = moves[size_t(k)];
    if (r.from != m.from || r.to != m.to || r.type != t || r.toslot >= slot) continue;
    const int32_t lower = r.toslot; // the later chip takes the lower slot
    r.toslot = int16_t(slot);
    slot = lower;
  }
  const bool bank = (m.from == CPBANK || m.to == CPBANK) && !f.startswhileflying && !f.bankmovesfly;
  startmove(t == ctMarker ? msMarker : bank ? msBank : msMove, m.from, i, m.to, slot, t, f);
}

void TAnimationHandler::split(const TPendingMove& m) {
  const auto single = [&](int32_t t) { push({m.from, m.to, int16_t(value(t)), -1, mmSingle, 1}); };
  int32_t rest = m.amount;
  // Small chips come first, up to 15 of a type, then one of each fitting type per round until the
  // amount is used up.
  if (m.mode == mmSpread) {
    for (int32_t t = ctOne; t <= ctTwoHundred; ++t)
      for (int32_t k = 0; k < SPREADEACH && rest >= value(t); ++k) single(t), rest -= value(t);
    for (bool more = true; rest > 0 && more;) {
      more = false;
      for (int32_t t = ctOne; t <= ctTwoHundred; ++t)
        if (rest >= value(t)) single(t), rest -= value(t), more = true;
    }
    return;
  }
  for (int32_t t = ctTwoHundred; rest > 0;) {
    // Below the smallest type the rest cannot be paid with the chips at hand. A chip is then
    // broken at the bank, and the search restarts at the top because the change may contain
    // several types.
    if (t == ctNone) {
      if (m.from != CPBANK && breakchip(m.from, rest)) {
        t = ctTwoHundred;
        continue;
      }
      framework::achtung("ACHTUNG! Fehler bei Multi-Movesum typ:selMAX " + std::to_string(m.from) + "->" +
                         std::to_string(m.to) + ", sum:" + std::to_string(m.amount));
      return;
    }
    // Each queued single lowers freechips at once, so the loop cannot promise the same chip twice.
    if (value(t) <= rest && (m.from == CPBANK || freechips(m.from, t) > 0)) single(t), rest -= value(t);
    else t = pkLowerType(t);
  }
}

void TAnimationHandler::startbatch(const TChipFacts& f) {
  int32_t lastto = 0;
  do {
    // The entry is copied because split pushes its singles from this very position on. The stack
    // must not be empty here, which update checks.
    const TPendingMove m = stack[size_t(--pending)];
    if (m.single) startsingle(m, f);
    else split(m);
    lastto = m.to;
  } while (pending > 0 && stack[size_t(pending - 1)].single && running < STARTMAX &&
           (running < BATCHMAX || stack[size_t(pending - 1)].to == lastto));
}

// Returns true when the game may go on. A click counts for a single call: it lets that call report
// idle during a flight, provided that no departed chip is waiting and no text is busy, and it
// holds back new moves.
bool TAnimationHandler::update(const TChipFacts& f) {
  bool idle = running == 0 || !f.chipgame || clicked;
  if (!f.chipgame) {
    clicked = false;
    return idle;
  }
  if (idle) {
    for (int32_t p = 1; p <= CHIPPLACES; ++p)
      if (places[p].left > 0) {
        clicked = false;
        return false;
      }
  }
  if (!clicked && pending > 0 && running < BATCHMAX && (idle || f.startswhileflying)) {
    idle = false;
    startbatch(f);
  }
  if (f.textsbusy) idle = false;
  clicked = false;
  return idle;
}

// ---- Flights ----

void TAnimationHandler::removemove(int32_t k) {
  // Later flights move down one index, and each chip still linked to the old index is given the
  // new one.
  for (int32_t j = k; j + 1 < running; ++j) {
    TChipMove& m = moves[size_t(j)] = moves[size_t(j + 1)];
    TChip& c = places[m.from].stores[m.type].slots[size_t(m.fromslot)];
    if (c.move == j + 1) c.move = j;
  }
  --running;
}

void TAnimationHandler::land(int32_t k, const TChipFacts& f) {
  // A copy is needed, because the flight's entry is overwritten when it is removed, while its data
  // serve to the end.
  const TChipMove m = moves[size_t(k)];
  TChip& src = places[m.from].stores[m.type].slots[size_t(m.fromslot)];
  const int32_t face = src.face;
  const int16_t code = src.value;
  src.state = csDeparted;
  src.move = -1;
  ++places[m.from].left;
  TChipStore& dst = places[m.to].stores[m.type];
  int32_t slot = m.toslot;
  // A slot within the store that is not reserved already holds a chip, so this one goes to the
  // end.
  if (slot < dst.count && dst.slots[size_t(slot)].state != csReserved) slot = -1;
  if (!pkAddChips(places, m.to, m.type, 1, slot, face)) {
    framework::achtung("ACHTUNG! Fehler: Chip ohne Platz bei " + std::to_string(m.to));
    src.state = csResting; // it stays where it was: no money is lost
    --places[m.from].left;
  } else if (m.type == ctMarker) {
    dst.slots[size_t(slot < 0 ? dst.count - 1 : slot)].value = code;
  }
  dst.incoming = std::max(0, dst.incoming - 1);
  // The landing is heard once, when no further chip of this type is on its way to the place.
  if (dst.incoming == 0 && m.style != msBank && sounds(m.from, m.to, f))
    effect(f.centchips && m.type != ctMarker ? FXLANDCENT : FXLAND, m.to);
  removemove(k);
}

void TAnimationHandler::animate(uint32_t now, const TChipFacts& f) {
  // A second step in one frame (fast play) moves by a frame's time.
  const float ms = now == lasttick ? 1000 / cardtable::animfps() : std::min(MAXDT, float(now - lasttick));
  // At f.speed 1 a bank move gains 1.5 * 0.5 = 0.75 per unit of 6000 ms and so takes 8 seconds. A
  // long pause counts as 300 ms at most.
  const float dt = ms / TIMEUNIT;
  lasttick = now;
  angle += 150 * dt;
  if (angle > 360) angle = 0;
  if (chipgame.texts) chipgame.texts(dt);
  for (int32_t k = 0; k < running; ++k) {
    TChipMove& m = moves[size_t(k)];
    const float p = m.progress;
    // Other moves follow pace, which is 0.14 at the start and still about 0.04 at the end, so a
    // flight never stalls.
    if (m.style == msBank) m.progress += 0.5f * m.speed * dt;
    else m.progress += pace(p) * m.speed * dt;
  }
  animatelifts(dt);
  // land closes the gap in the list, so the next flight has index k and k must not advance.
  for (int32_t k = 0; k < running;) {
    if (moves[size_t(k)].progress >= 1) land(k, f);
    else ++k;
  }
}

void TAnimationHandler::removedeparted() {
  for (int32_t p = 1; p <= CHIPPLACES; ++p) {
    if (places[p].left <= 0) continue;
    for (int32_t t = 0; t < CHIPTYPES; ++t) {
      TChipStore& st = places[p].stores[size_t(t)];
      // After a removal the next chip lies at the same i, so i grows only past chips that stay.
      for (int32_t i = 0; i < st.count;) {
        if (st.slots[size_t(i)].state != csDeparted) {
          ++i;
          continue;
        }
        removeslot(p, t, i);
        places[p].left = std::max(0, places[p].left - 1);
      }
    }
  }
}

// ---- The stack under the pointer ----

bool pkHoverStack(int32_t id, int32_t& place, int32_t& type) {
  // The id is the area times HOVERAREA plus the chip code; area 1 is place 1, area 2 the bank.
  const int32_t code = id % HOVERAREA, area = id / HOVERAREA;
  if (code < 1 || code > CHIPVALUETYPES || (area != 1 && area != 2)) return false;
  place = area == 1 ? 1 : CPBANK;
  type = pkCodeType(code);
  return true;
}

int32_t pkHoverId(int32_t place, int32_t type) {
  if (type < ctOne || type > ctTwoHundred || (place != 1 && place != CPBANK)) return 0;
  return (place == 1 ? HOVERAREA : 2 * HOVERAREA) + pkChipCode(type);
}

// A stack starts rising or sinking; a turn mid-way goes on from where the chip is.
void TAnimationHandler::liftchip(int32_t id, bool rising) {
  for (TChipLift& l : lifts)
    if (l.id == id) {
      // Progress runs from 0 to 1 in both directions. A chip at 0.3 of its rise turns with 0.7,
      // and lift then gives 1 - 0.7 = 0.3, so it does not jump.
      if (l.rising != rising) l.progress = 1 - l.progress, l.rising = rising;
      return;
    }
  if (!rising) return;
  for (TChipLift& l : lifts)
    if (l.id == 0) {
      l = {id, 0, true};
      return;
    }
}

void TAnimationHandler::sethover(int32_t id) {
  int32_t place, type;
  if (!pkHoverStack(id, place, type)) id = 0;
  if (id == hover) return;
  if (hover != 0) liftchip(hover, false);
  if (id != 0) liftchip(id, true);
  hover = id;
}

void TAnimationHandler::clickchip() {
  int32_t place, type;
  if (!cg || !pkHoverStack(hover, place, type)) return;
  // The chip code goes out as input, and the click flag lets the next update report idle while
  // chips still fly.
  cg->input(controller::akChip, place, pkChipCode(type));
  clicked = true;
}

float TAnimationHandler::lift(int32_t place, int32_t type) const {
  const int32_t id = pkHoverId(place, type);
  if (id == 0) return 0;
  for (const TChipLift& l : lifts)
    if (l.id == id) return l.rising ? l.progress : 1 - l.progress;
  return 0;
}

bool TAnimationHandler::lifting() const {
  return std::any_of(lifts.begin(), lifts.end(), [](const TChipLift& l) { return l.id != 0 && !(l.rising && l.progress >= 1); });
}

void TAnimationHandler::animatelifts(float dt) {
  for (TChipLift& l : lifts) {
    // A fully raised chip keeps its entry until it sinks again; a sunk one frees it.
    if (l.id == 0 || (l.rising && l.progress >= 1)) continue;
    l.progress = std::min(1.0f, l.progress + pace(l.progress) * LIFTSPEED * dt);
    if (!l.rising && l.progress >= 1) l = {};
  }
}

// ---- Tidy stacks ----

bool TAnimationHandler::needsexchange(int32_t players) const {
  for (int32_t p = 1; p <= CPPOT; ++p) {
    const bool pot = p == CPPOT;
    if (p == CPBANK || (!pot && (p > players || !chipgame.inmatch || !chipgame.inmatch(p)))) continue;
    for (int32_t t = ctOne; t <= ctTwoHundred; ++t) {
      const int32_t free = freechips(p, t);
      const bool many = free > (pot ? POTLIMIT : SEATLIMIT);
      // Few chips matter only if the place has larger ones to change, and never in the pot.
      const bool few = !pot && free < FEWCHIPS && hashigherchips(p, t);
      // Too many chips of the largest type are no reason to exchange, as there is nothing larger
      // to change them into.
      if (many && t < ctTwoHundred) return true;
      if (few) return true;
      if (many) break;
    }
  }
  return false;
}

// What the place gives (negative) and takes (positive) is evened out with the bank, largest first.
void TAnimationHandler::even(int32_t place, std::array<int32_t, CHIPVALUETYPES>& give,
                             std::array<int32_t, CHIPVALUETYPES>& take) {
  // In net, a positive number comes from the bank and a negative one goes to it; d is the money
  // the place would gain and has to become 0.
  std::array<int32_t, CHIPVALUETYPES> net{};
  int32_t d = 0;
  for (int32_t t = ctOne; t <= ctTwoHundred; ++t) net[size_t(t)] = take[size_t(t)] - give[size_t(t)], d += net[size_t(t)] * value(t);
  // With d at -20 the place would lose 20, so chips worth 20 are added to what it gets. With d
  // above 0 it gives more, but only chips it still has free.
  for (int32_t t = ctTwoHundred; t >= ctOne; --t) {
    while (d < 0 && value(t) <= -d) ++net[size_t(t)], d += value(t);
    while (d > 0 && value(t) <= d && freechips(place, t) + net[size_t(t)] > 0) --net[size_t(t)], d -= value(t);
  }
  // If the balance cannot be reached, nothing is exchanged, so no money appears or vanishes.
  if (d != 0) {
    framework::achtung("Fehler in LowTerminateNew Snr:" + std::to_string(place) + ", Saldo:" + std::to_string(d));
    net = {};
  }
  for (int32_t t = ctOne; t <= ctTwoHundred; ++t) {
    take[size_t(t)] = std::max(0, net[size_t(t)]);
    give[size_t(t)] = std::max(0, -net[size_t(t)]);
  }
}

void TAnimationHandler::lowterminatenew(int32_t players) {
  for (int32_t p = 1; p <= CPPOT; ++p) {
    const bool pot = p == CPPOT;
    if (p == CPBANK || (!pot && (p > players || !chipgame.inmatch || !chipgame.inmatch(p)))) continue;
    std::array<int32_t, CHIPVALUETYPES> give{}, take{};
    for (int32_t t = ctOne; t <= ctTwoHundred; ++t) {
      const int32_t free = freechips(p, t), limit = pot ? POTLIMIT : SEATLIMIT;
      // A seat with 30 chips of a type gives 30 - 28 + 5 = 7 and keeps 23; one with 2 takes 8 to
      // reach 10. These are first wishes that even may still change.
      if (free > limit) give[size_t(t)] = free - limit + FEWCHIPS;
      else if (!pot && free < FEWCHIPS && hashigherchips(p, t)) take[size_t(t)] = REFILL - free;
    }
    even(p, give, take);
    bool any = false;
    for (int32_t t = ctOne; t <= ctTwoHundred; ++t) {
      for (int32_t k = 0; k < take[size_t(t)]; ++k) any = addmove(CPBANK, p, value(t), true, mmSingle) || any;
      for (int32_t k = 0; k < give[size_t(t)]; ++k) any = addmove(p, CPBANK, value(t), true, mmSingle) || any;
    }
    if (any) return; // the other places wait for a later call
  }
}

void TAnimationHandler::changepotchip() {
  int32_t big = ctTwoHundred;
  while (big > ctOne && freechips(CPPOT, big) <= 0) --big;
  if (big <= ctOne) return;
  for (int32_t rest = value(big); rest > 0;) {
    bool any = false;
    for (int32_t t = big - 1; t >= ctOne; --t)
      if (value(t) <= rest) addmove(CPBANK, CPPOT, value(t), true, mmSingle), rest -= value(t), any = true;
    if (!any) break;
  }
  // Queued last, the large chip is the first to be taken off the stack.
  addmove(CPPOT, CPBANK, value(big), true, mmSingle);
}

// ---- The controller's and the table's hooks ----

TChipFacts pkChipFacts() {
  if (!pkIsChipGame() || !chipgame.facts) return {};
  return chipgame.facts();
}

bool pkChipsIdle() { return chipanimation.update(pkChipFacts()); }

void pkResetChips() { chipanimation.reset(); }

void pkChipFrame() {
  const TChipFacts f = pkChipFacts();
  if (!f.chipgame) return;
  // Landing marks chips as departed, and removing them in the same frame lets update find no
  // leftovers.
  chipanimation.animate(platform::gettickcount(), f);
  chipanimation.removedeparted();
}

} // namespace games
