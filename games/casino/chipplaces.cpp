/*
 * Keeps no balance of its own: money is found by walking a store's used slots and adding up the
 * chips whose state counts. Stores are filled through pkAddChips, both when a bank is laid for a
 * new match and when a saved record is read back, so its limit also decides what a bank can hold.
 * The record functions turn the same stores into fixed byte entries and back, and check the bytes
 * before touching a place.
 */
#include "games/casino/chipplaces.h"

#include <algorithm>
#include <cmath>

#include "cardtable/gtool.h"

namespace games {

TChipPlaces chipplaces;

namespace {
// Indexed by chip type, so the order must follow the ct constants. Each value divides the next
// one, which suits paying an amount largest chip first.
constexpr std::array<int32_t, CHIPVALUETYPES> VALUES = {1, 4, 20, 40, 200};
} // namespace

int32_t pkChipValue(int32_t type) { return type >= ctOne && type <= ctTwoHundred ? VALUES[size_t(type)] : 0; }

int32_t pkChipCode(int32_t type) {
  constexpr int32_t MARKERCODE = 10;
  if (type >= ctOne && type <= ctTwoHundred) return type + 1;
  return type == ctMarker ? MARKERCODE : 0;
}

int32_t pkCodeType(int32_t code) {
  constexpr int32_t MARKERCODE = 10;
  if (code >= 1 && code <= 5) return code - 1;
  return code == MARKERCODE ? ctMarker : ctNone;
}

int32_t pkValueType(int32_t value) {
  if (value == MARKERAMOUNT) return ctMarker;
  const auto at = std::find(VALUES.begin(), VALUES.end(), value);
  return at == VALUES.end() ? ctNone : int32_t(at - VALUES.begin());
}

int32_t pkLowerType(int32_t type) { return type >= ctFour && type <= ctTwoHundred ? type - 1 : ctNone; }

// ---- The bank ----

std::array<int32_t, CHIPVALUETYPES> pkBankChips(const TBankFill& fill) {
  // The divisions drop the remainder, and in terms such as n * h / 3 the product is formed first.
  // With startmoney 200 and 6 players h is 6, giving 112, 105, 87, 17 and 6 chips.
  const int32_t n = fill.players, s = fill.startmoney;
  if (fill.blackjack) return {14 * n + 67, 7 * n + 47, 6 * n + 65, 6 * n + 44, 5 * n + 33};
  int32_t h = 0;
  switch (s) {
  case 100: h = s / 20; return {(3 * n + 4) * h + 7, (3 * n + 4) * h + 6, n * h / 2 + 14, n * h / 3 + 10, h / 2 + 3};
  case 200: h = s / 30; return {(2 * n + 6) * h + 4, (2 * n + 5) * h + 3, 2 * h * n + 15, n * h / 3 + 5, h / 2 + 3};
  case 400: h = s / 30; return {(4 * n + 6) * h + 8, (4 * n + 5) * h + 6, 4 * h * n + 30, 2 * n * h + 10, h + 6};
  case 800: h = s / 30; return {(7 * n + 6) * h + 16, (7 * n + 5) * h + 12, 7 * h * n + 60, 2 * n * h + 20, h + 12};
  default: break;
  }
  h = s / 50;
  const int32_t spread = int32_t(std::nearbyint(1.4 * n));
  return {2 * n * (h + 2) + 3, (h + 3) * spread + 14, (h + 3) * n + 32, n * h + 14, h / 2 + 3};
}

int32_t pkBankMoney(const TBankFill& fill) {
  const std::array<int32_t, CHIPVALUETYPES> n = pkBankChips(fill);
  int32_t money = 0;
  // Leaves out a number that pkAddChips would refuse for an empty store. With startmoney 800 and 6
  // players h is 26 and only the 38 chips of 200 fit, so the money is 7600.
  for (int32_t t = ctOne; t <= ctTwoHundred; ++t) money += n[size_t(t)] <= CHIPSTOREMAX ? n[size_t(t)] * pkChipValue(t) : 0;
  return money;
}

int32_t pkAllMoney(const TChipPlaces& places) {
  int32_t money = 0;
  for (int32_t p = 1; p <= CHIPPLACES; ++p) money += pkSeatMoney(places, p);
  return money;
}

void pkInitChipPlace(TChipPlaces& places, int32_t place, bool keep, const TBankFill& fill, bool poker) {
  TChipPlace& p = places[place];
  for (TChipStore& st : p.stores) {
    for (TChip& c : st.slots) c.state = csFlying, c.move = -1;
    st.count = st.incoming = 0;
  }
  p.kind = place == CPBANK ? pkBank : place == CPPOT ? pkPotPlace : pkSeatPlace;
  p.left = 0;
  if (keep || place != CPBANK) return;
  if (poker) {
    pkAddChips(places, CPBANK, ctMarker, MARKERS, -1, -1);
    const std::array<int16_t, MARKERS> codes = {mkDealer, mkSmallBlind, mkBigBlind};
    // pkAddChips leaves a marker's value alone, so the codes have to be written after the markers
    // are laid.
    for (int32_t i = 0; i < MARKERS; ++i) p.stores[ctMarker].slots[size_t(i)].value = codes[size_t(i)];
  }
  const std::array<int32_t, CHIPVALUETYPES> n = pkBankChips(fill);
  for (int32_t t = ctOne; t <= ctTwoHundred; ++t) pkAddChips(places, CPBANK, t, n[size_t(t)], -1, -1);
  for (TChipStore& st : p.stores)
    for (int32_t i = 0; i < st.count; ++i) st.slots[size_t(i)].face = cardtable::rnd() > 0.5 ? 1 : 0;
}

bool pkStoreHasRoom(const TChipPlaces& places, int32_t place, int32_t type, int32_t n) {
  const TChipStore& st = places[place].stores[size_t(platform::checkrange(type, 0, CHIPTYPES - 1, "chip type"))];
  return n >= 0 && st.count + st.incoming + n <= CHIPSTOREMAX;
}

bool pkAddChips(TChipPlaces& places, int32_t place, int32_t type, int32_t n, int32_t slot, int32_t face) {
  TChipStore& st = places[place].stores[size_t(platform::checkrange(type, 0, CHIPTYPES - 1, "chip type"))];
  if (n <= 0) return n == 0;
  // With a slot given, the chips end at that slot and may overwrite what lies there; otherwise
  // they go on top. A refused call changes nothing. Incoming chips are not looked at here, only in
  // pkStoreHasRoom.
  const int32_t newcount = slot >= 0 ? std::max({st.count, slot + 1, n}) : st.count + n;
  if (newcount > CHIPSTOREMAX) return false;
  int32_t last = st.count + n - 1;
  if (slot >= 0) {
    last = std::max(slot, n - 1);
    // Slots skipped below the new chips become reserved and hold no money. With 3 in use and one
    // chip for slot 6, slots 3 to 5 are reserved and the count becomes 7.
    for (int32_t i = st.count; i <= last - n; ++i) st.slots[size_t(i)].state = csReserved, st.slots[size_t(i)].slot = i;
    st.count = std::max(st.count, last + 1);
  } else {
    st.count += n;
  }
  for (int32_t i = last - n + 1; i <= last; ++i) {
    TChip& c = st.slots[size_t(i)];
    c.shade = type == ctMarker ? 1.0f : float(0.8 + 0.2 * cardtable::rnd());
    c.slot = i;
    c.type = uint8_t(type);
    if (type != ctMarker) c.value = int16_t(pkChipValue(type));
    c.place = place;
    c.state = csResting;
    c.move = -1;
    c.face = face;
  }
  return true;
}

namespace {
// A flying chip still counts where it started. A departed one has landed elsewhere and would be
// counted twice; a reserved slot holds no chip.
bool counts(const TChip& c) { return c.state == csResting || c.state == csFlying; }
} // namespace

int32_t pkChipCount(const TChipPlaces& places, int32_t place, int32_t type) {
  const TChipStore& st = places[place].stores[size_t(platform::checkrange(type, 0, CHIPTYPES - 1, "chip type"))];
  int32_t n = 0;
  for (int32_t i = 0; i < st.count; ++i) n += counts(st.slots[size_t(i)]) ? 1 : 0;
  return n;
}

int32_t pkSeatMoney(const TChipPlaces& places, int32_t place) {
  int32_t money = 0;
  for (int32_t t = ctOne; t <= ctTwoHundred; ++t) money += pkChipValue(t) * pkChipCount(places, place, t);
  return money;
}

bool pkPotPayable(const TChipPlaces& places, const TShares& shares) {
  // One stock for all the shares: a chip given to an earlier share is gone for the later ones. A
  // pot of a single 40 cannot pay 20 and 20, though the money is enough.
  std::array<int32_t, CHIPVALUETYPES> left{};
  for (int32_t t = ctOne; t <= ctTwoHundred; ++t) left[size_t(t)] = pkChipCount(places, CPPOT, t);
  for (int32_t share : shares) {
    // Stays on a type while it fits and chips are left, then steps down. Below ctOne comes ctNone,
    // which is numbered above ctTwoHundred, so the upper bound is what ends the loop.
    for (int32_t t = ctTwoHundred; t >= ctOne && t <= ctTwoHundred;) {
      if (pkChipValue(t) <= share && left[size_t(t)] > 0) {
        share -= pkChipValue(t);
        --left[size_t(t)];
      } else {
        t = pkLowerType(t);
      }
    }
    if (share != 0) return false;
  }
  return true;
}

// ---- The saved record ----

namespace {

// Seven counts of two bytes fill bytes 0 to 13 of an entry; the codes of up to two markers take
// bytes 14 and 15.
constexpr size_t ENTRY = 16, MARKERCODES = 14;
constexpr uint8_t NOMARKER = 0;

void put16(TChipBytes& r, size_t at, int32_t v) {
  r[at] = uint8_t(v & 0xff);
  r[at + 1] = uint8_t((v >> 8) & 0xff);
}
int32_t get16(const TChipBytes& r, size_t at) { return int16_t(uint16_t(r[at] | r[at + 1] << 8)); }

} // namespace

TChipBytes pkChipsToSave(const TChipPlaces& places, const std::function<int32_t(const TChip&)>& destination) {
  TChipBytes r{};
  std::array<std::array<int32_t, CHIPTYPES>, CHIPPLACES + 1> n{};
  for (int32_t p = 1; p <= CHIPPLACES; ++p)
    for (int32_t t = 0; t < CHIPTYPES; ++t) {
      const TChipStore& st = places[p].stores[size_t(t)];
      for (int32_t i = 0; i < st.count; ++i) {
        const TChip& c = st.slots[size_t(i)];
        if (!counts(c)) continue;
        const int32_t to = destination ? destination(c) : 0;
        ++n[size_t(to >= 1 && to <= CHIPPLACES ? to : p)][size_t(t)];
      }
    }
  for (int32_t p = 1; p <= CHIPPLACES; ++p) {
    const size_t base = ENTRY * size_t(p - 1);
    for (int32_t t = 0; t < CHIPTYPES; ++t) put16(r, base + 2 * size_t(t), n[size_t(p)][size_t(t)]);
    const TChipStore& m = places[p].stores[ctMarker];
    for (int32_t k = 0; k < 2; ++k)
      r[base + MARKERCODES + size_t(k)] = k < m.count ? uint8_t(m.slots[size_t(k)].value) : NOMARKER;
  }
  return r;
}

std::string pkChipRecordFault(const TChipBytes& r) {
  int32_t markers = 0;
  for (int32_t p = 1; p <= CHIPPLACES; ++p) {
    const size_t base = ENTRY * size_t(p - 1);
    const std::string at = " at chip place " + std::to_string(p);
    for (int32_t t = 0; t < CHIPTYPES; ++t) {
      const int32_t n = get16(r, base + 2 * size_t(t));
      if (n < 0 || n > CHIPSTOREMAX) return "chip count " + std::to_string(n) + at;
      if (t == ctNone && n != 0) return "chips of no type" + at;
    }
    const int32_t m = get16(r, base + 2 * ctMarker);
    markers += m;
    // Only codes in use are checked. completemarkers later uses them as indexes into an array of
    // three, so a code above 2 must not pass.
    for (int32_t k = 0; k < std::min(m, 2); ++k)
      if (r[base + MARKERCODES + size_t(k)] > mkSmallBlind) return "marker code" + at;
  }
  return markers <= MARKERS ? "" : "more than three markers";
}

namespace {

// A third marker at one place has no code in the record: it takes the code no other carries.
void completemarkers(TChipPlaces& places) {
  std::array<bool, MARKERS> seen{};
  // The first pass gathers the codes known from the record at all places, so that the second hands
  // out none of them. With 0 and 2 seen, the third marker gets 1.
  for (TChipPlace& p : places)
    for (int32_t k = 0; k < std::min(p.stores[ctMarker].count, 2); ++k) seen[size_t(p.stores[ctMarker].slots[size_t(k)].value)] = true;
  for (TChipPlace& p : places)
    for (int32_t k = 2; k < p.stores[ctMarker].count; ++k) {
      const auto free = std::find(seen.begin(), seen.end(), false);
      const size_t code = free == seen.end() ? 0 : size_t(free - seen.begin());
      p.stores[ctMarker].slots[size_t(k)].value = int16_t(code);
      if (code < seen.size()) seen[code] = true;
    }
}

} // namespace

bool pkChipsFromSave(TChipPlaces& places, const TChipBytes& r) {
  // Checking up front is what leaves the places untouched on failure. After it each count fits its
  // emptied store, so the results of pkAddChips need no test.
  if (!pkChipRecordFault(r).empty()) return false;
  for (int32_t p = 1; p <= CHIPPLACES; ++p) {
    const size_t base = ENTRY * size_t(p - 1);
    pkInitChipPlace(places, p, true, {}, false);
    for (int32_t t = 0; t < CHIPTYPES; ++t) pkAddChips(places, p, t, get16(r, base + 2 * size_t(t)), -1, -1);
    TChipStore& m = places[p].stores[ctMarker];
    for (int32_t k = 0; k < std::min(m.count, 2); ++k) m.slots[size_t(k)].value = r[base + MARKERCODES + size_t(k)];
  }
  completemarkers(places);
  return true;
}

// ---- Money texts ----

std::string pkMoneyText(int32_t amount, bool plus, int32_t chipset) {
  // Widened first, so neither the lowest int32_t nor the factor 25 can overflow.
  const int64_t a = std::abs(int64_t(amount));
  const std::string sign = plus && a > 0 ? "+" : "";
  std::string t;
  if (chipset == csetDollar) {
    t = "$" + sign + std::to_string(25 * a);
  } else if (chipset == csetCent) {
    // One unit is 2 cents here, against 25 euros or dollars in the other sets: 7 gives "14 ct" and
    // 52 gives "1,04 €".
    const int64_t c = 2 * a, e = c / 100, r = c % 100;
    if (e > 0) t = sign + std::to_string(e) + "," + (r < 10 ? "0" : "") + std::to_string(r) + " €";
    else t = sign + std::to_string(r) + " ct";
  } else {
    t = sign + std::to_string(25 * a) + " €";
  }
  return amount < 0 ? "- " + t : t;
}

} // namespace games
