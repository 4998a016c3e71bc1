/*
 * Supplies random numbers, fills and shuffles card stacks, compares and sorts cards by priority,
 * and builds card names. The random functions share one 64-bit state, which is seeded from the
 * clock on the first draw if nothing has set it before. A stack holds its cards twice: as table
 * cards in k and as a compact list in hand. Shuffles copy the codes into the list, reorder them
 * there and copy them back. Comparisons and sorts read prltab or prltab0, so these must hold the
 * running game's priorities first; names likewise need fillnametables to have run.
 */
#include "cardtable/gtool.h"

#include <chrono>

#include "cardtable/skat_1.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "framework/achtung.h"
#include "platform/forms.h"
#include "platform/ticks.h"

namespace cardtable {


// ---- random generator ----
// SplitMix64: integer arithmetic only, so a seed gives the same sequence everywhere.
namespace {
uint64_t rndstate = 0;
// False means rndstate holds no usable seed yet; nextbits then asks rndclock for one before
// drawing.
bool rndready = false;
bool seededrun = false;

// The tick count goes into the upper 32 bits, so both clocks influence the whole width of the
// seed.
uint64_t clockvalue() {
  return uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
         (uint64_t(platform::gettickcount()) << 32);
}

uint64_t nextbits() {
  if (!rndready) rndclock();
  // The state advances by a fixed odd step and the mixing works on a copy. Saving rndstate alone
  // is therefore enough to continue the sequence.
  uint64_t z = (rndstate += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
} // namespace

// The shift leaves 53 bits, as many as a double holds exactly, and the factor is 1 / 2^53. The
// largest result is 1 - 2^-53, so 1.0 cannot occur.
double rnd() { return double(nextbits() >> 11) * (1.0 / 9007199254740992.0); }

int32_t rndint(int32_t n) {
  // Returns without drawing, so an empty range does not advance the sequence.
  if (n < 1) return 0;
  return int32_t(nextbits() % uint64_t(n));
}

void rndseed(uint32_t seed) {
  rndstate = seed;
  rndready = true;
}

void rndseededrun(bool on) { seededrun = on; }

void rndclock() {
  // Both conditions count: a seeded run keeps a state it already holds, but with none held the
  // clock must supply one. Such a run therefore calls rndseed or rndset before its first draw.
  if (seededrun && rndready) return;
  rndstate = clockvalue();
  rndready = true;
}

TRndState rndget() { return {uint8_t(rndready ? 1 : 0), rndstate}; }

// Restoring a state with held 0 makes the next draw seed from the clock, whatever bits contains.
void rndset(const TRndState& s) {
  rndstate = s.bits;
  rndready = s.held != 0;
}

// ---- tables ----
TPrlTab prltab, prltab0;
platform::TRangeArray<platform::TRangeArray<std::string, 0, 20>, 1, 5> ranknames;
platform::TRangeArray<platform::TRangeArray<std::string, 0, 30>, 1, 3> suitnames;

void fillnametables(const std::function<std::string(const std::string& key)>& text) {
  static const char* const digits[14] = {"7", "8", "9", nullptr, nullptr, nullptr, "10", nullptr,
                                         "2", "3", "4", "5", "6", nullptr};
  // Fills exactly the gaps of digits: at every rank one of the two arrays has an entry and the
  // other is null. Rank 4 in row 2 thus asks for the key "f_de_bube", while rank 7 is "10" in rows
  // 1 to 3 without a lookup.
  static const char* const faces[14] = {nullptr, nullptr, nullptr, "bube", "dame", "könig", nullptr, "as",
                                        nullptr, nullptr, nullptr, nullptr, nullptr, "joker"};
  static const char* const literal[14] = {"7", "8", "9", "Jack", "Queen", "King", "10", "Ace",
                                          "2", "3", "4", "5", "6", "Joker"};
  static const char* const deckprefix[3] = {"f_franz_", "f_de_", "f_en_"};
  for (int row = 1; row <= 5; ++row)
    for (int c = 0; c <= 20; ++c) ranknames[row][c].clear();
  for (int t = 1; t <= 14; ++t) {
    for (int row = 1; row <= 3; ++row)
      ranknames[row][t] = digits[t - 1] ? digits[t - 1] : text(std::string(deckprefix[row - 1]) + faces[t - 1]);
    ranknames[4][t] = text(std::string("f_plural_") + (digits[t - 1] ? digits[t - 1] : faces[t - 1]));
    ranknames[5][t] = literal[t - 1];
  }
  static const char* const suits[4] = {"kreuz", "pik", "herz", "karo"};
  // The columns avoid 1..4, which belong to the suits. These names are the same in all three rows
  // and do not pass through text.
  static const std::pair<int, const char*> contracts[] = {
      {0, "Überreizt"}, {10, "Null"},     {11, "Grand"},    {12, "Ramsch"},          {14, "Kein Spiel"},
      {15, "Obenabe"},  {16, "Undenufe"}, {17, "Slalom"},   {18, "Slalom Obenabe"}, {19, "Slalom Undenufe"}};
  for (int row = 1; row <= 3; ++row) {
    for (int c = 0; c <= 30; ++c) suitnames[row][c].clear();
    for (int f = 1; f <= 4; ++f)
      suitnames[row][f] = text(std::string(deckprefix[row - 1]) + "farbname_" + suits[f - 1]);
    for (const auto& [col, name] : contracts) suitnames[row][col] = name;
  }
}

// ---- decks and shuffles ----
namespace {
// Slots run by pack, then rank, then suit. With 8 ranks and two packs, rank 3 of suit 2 in the
// second pack lands in slot 32 + 8 + 2 = 42. Without a table game there are no packs, so nothing
// is written and the answer is 0.
int32_t makedeck(int32_t ranks) {
  const int32_t packs = tablegame ? tablegame->packcount : 0;
  TSpieler& stock = spieler[11];
  int32_t slot = 0;
  for (int p = 1; p <= packs; ++p)
    for (int t = 1; t <= ranks; ++t)
      for (int f = 1; f <= 4; ++f) {
        ++slot;
        stock.k[slot].code.t = uint8_t(t);
        stock.k[slot].code.f = uint8_t(f);
      }
  return slot;
}
} // namespace

int32_t makedeck52() { return makedeck(13); }
int32_t makedeck32() { return makedeck(8); }

void shufflestack(TSpieler& stack) {
  hand_fromdisplay(stack);
  handshuffle(stack.hand);
  hand_todisplay(stack);
}

void shufflestock() { shufflestack(spieler[11]); }

// A fixed seed takes precedence over the name. For the name "x" (byte value 120) after 2 rounds
// the seed is 171926 + 22 + 120 = 172068.
uint32_t shuffleseed(int32_t rounds, bool fixedseed, const std::string& debugname) {
  if (fixedseed) return 171926;
  if (!debugname.empty() && debugname[0] == 'x') {
    uint32_t sum = 0;
    // Unsigned bytes make characters above 127 add the same amount on platforms where char is
    // signed.
    for (unsigned char ch : debugname) sum += ch;
    return uint32_t(171926 + 11 * rounds) + sum;
  }
  return 0;
}

// n must be above 0 because of the remainders. For i = 1, rounds = 0, n = 32, a is 1028 % 32 + 1 =
// 5 and b is 171005 % 32 + 1 = 30. Equal positions become the first and last card; with n = 1 both
// stay 1 and the exchange changes nothing.
void seededpair(int32_t i, int32_t rounds, int32_t n, int32_t& a, int32_t& b) {
  a = (7 * rounds + 1027 + i) % n + 1;
  b = (171002 + 3 * i + 11 * rounds) % n + 1;
  if (a == b) {
    a = 1;
    b = n;
  }
}

void shuffleseeded(TSpieler& stack, bool fixedseed) {
  hand_fromdisplay(stack);
  THand& h = stack.hand;
  const int32_t n = h.anz;
  const int32_t rounds = tablegame ? tablegame->gs.sheet.sheetrows : 0;
  if (n > 0) // an empty stock has nothing to exchange
    for (int32_t i = 1; i <= 250; ++i) {
      int32_t a, b;
      seededpair(i, rounds, n, a, b);
      swapk(h.k[a], h.k[b]);
    }
  // Needed before shufflestack, which rebuilds the list from the table cards and would otherwise
  // discard the 250 exchanges.
  hand_todisplay(stack);
  // Until the game state names its seats, no debug name takes part in the seed.
  const uint32_t seed = shuffleseed(rounds, fixedseed, "");
  if (fixedseed || seed != 0) rndseed(seed);
  else rndclock();
  shufflestack(stack);
}

// ---- card values ----
int32_t prlwert(const TCard& c) {
  if (c.f < 1 || c.f > 4 || c.t < 1 || c.t > 14) {
    framework::achtung(
        platform::format("ACHTUNG! gtool.prlwert: Bereichsfehler beim Lesen des Prioritätswerts von f,t: %d,%d", c.f, c.t));
    return 0;
  }
  return prltab[c.f][c.t];
}

namespace {
// On a failed check the comparisons answer false, as for a card that is not higher. A falling sort
// then leaves the pair alone, a rising one exchanges it.
bool comparable(const TCard& a, const TCard& b, const char* name) {
  if (a.t < 1 || a.f < 1 || b.t < 1 || b.f < 1) {
    framework::achtung(std::string("ATTENTION! ") + name + ": range error while comparing card values");
    return false;
  }
  return true;
}
} // namespace

bool mehrwert(const TTableCard& a, const TTableCard& b) {
  if (!comparable(a.code, b.code, "gtool.mehrwert")) return false;
  return prltab[a.code.f][a.code.t] > prltab[b.code.f][b.code.t];
}

bool mehrwertn(const TCard& a, const TCard& b) {
  if (!comparable(a, b, "gtool.mehrwertn")) return false;
  return prltab[a.f][a.t] > prltab[b.f][b.t];
}

bool mehrwertn0(const TCard& a, const TCard& b) {
  if (!comparable(a, b, "gtool.mehrwertn0")) return false;
  return prltab0[a.f][a.t] > prltab0[b.f][b.t];
}

// Rank 15 would pass a 1..15 test yet has no column in the priority tables.
bool isvalidcard(const TCard& c) { return c.f >= 1 && c.f <= 4 && c.t >= 1 && c.t <= 14; }

TCard shorttocard(const TCard2& c) { return makecard(c.t, c.f); }

// ---- sorts ----
namespace {
// Copies rank, suit and identity number; the slot's other fields stay, so a card moves without
// taking its old slot's placement along.
void settriple(TTableCard& to, const TTableCard& from) {
  to.code.t = from.code.t;
  to.code.f = from.code.f;
  to.id = from.id;
}

void swaptriple(TTableCard& a, TTableCard& b) {
  TTableCard x = a;
  settriple(a, b);
  settriple(b, x);
}

// Exchanges neighbours in a fixed number of passes. There is no early end on a pass without
// exchanges, since a rising sort exchanges equal cards every time.
template <typename Greater>
void sortstack(TSpieler& s, int32_t start, int32_t n, bool ascending, Greater greater) {
  if (n == 0) {
    start = 1;
    n = s.anz;
  }
  for (int32_t pass = 1; pass <= n - 1; ++pass)
    for (int32_t i = start; i <= start + n - 2; ++i) {
      if (i < 1 || i + 1 > HANDMAX) continue;
      const bool r = greater(s.k[i + 1], s.k[i]);
      if (r != ascending) swaptriple(s.k[i], s.k[i + 1]);
    }
}

template <typename List, typename Greater>
void sortlist(List& h, int32_t start, int32_t n, bool ascending, Greater greater) {
  if (n == 0) {
    start = 1;
    n = h.anz;
  }
  // One pass more than sortstack, which shows in rising sorts: two cards of equal priority are
  // exchanged twice here and end as they began, but once there and end reversed.
  for (int32_t pass = 1; pass <= n; ++pass)
    for (int32_t i = start; i <= start + n - 2; ++i) {
      const bool r = greater(h.k[i + 1], h.k[i]);
      if (r != ascending) swapk(h.k[i], h.k[i + 1]);
    }
}
} // namespace

void stacksort(TSpieler& stack, int32_t start, int32_t n, bool ascending) {
  sortstack(stack, start, n, ascending, [](const TTableCard& a, const TTableCard& b) { return mehrwert(a, b); });
}

void stacksort0(TSpieler& stack, int32_t start, int32_t n, bool ascending) {
  sortstack(stack, start, n, ascending,
            [](const TTableCard& a, const TTableCard& b) { return mehrwertn0(a.code, b.code); });
}

void handsort(THand& h, int32_t start, int32_t n, bool ascending) { sortlist(h, start, n, ascending, mehrwertn); }
void handsort0(THand& h, int32_t start, int32_t n, bool ascending) { sortlist(h, start, n, ascending, mehrwertn0); }
void hand64sort(THand64& h, int32_t start, int32_t n, bool ascending) { sortlist(h, start, n, ascending, mehrwertn); }

// The comparison is strict, so a new card goes behind its equals: priority 7 into 9, 7, 7, 3 gives
// position 4. The stack must be sorted by prltab, not prltab0.
int32_t stackinsertpos(const TSpieler& stack, const TCard& code) {
  for (int32_t i = 1; i <= stack.anz; ++i)
    if (mehrwertn(code, stack.k[i].code)) return i;
  return stack.anz + 1;
}

// Slot anz + 1 gets written either way, so the stack must have room for it. When adding at the
// front, card must not refer to slot 2 or higher of the same stack, as the shift overwrites those
// before card is read.
void stackaddcard(TSpieler& stack, const TTableCard& card, bool atfront) {
  if (atfront) {
    // Runs from the last card down, so each card is copied before its slot is overwritten.
    for (int32_t i = stack.anz; i >= 1; --i) settriple(stack.k[i + 1], stack.k[i]);
    ++stack.anz;
    settriple(stack.k[1], card);
  } else {
    settriple(stack.k[stack.anz + 1], card);
    ++stack.anz;
  }
}

// The identity number separates cards of equal rank and suit, which occur with several packs.
// Callers must test for 0 before using the result as a slot.
int32_t stackfindcard(const TTableCard& card, const TSpieler& stack) {
  for (int32_t i = 1; i <= stack.anz; ++i) {
    const TTableCard& c = stack.k[i];
    if (samecard(c.code, card.code) && c.id == card.id) return i;
  }
  // Answering anz here would let the caller overwrite the top card.
  framework::achtung(platform::format("ACHTUNG! gtool.stackfindcard: Karte %d,%d (id %d) nicht im Stapel %d", card.code.f,
                                      card.code.t, card.id, stack.nr));
  return 0;
}

TTableCard gettopcard() { return spieler[14].k[1]; }

void acelowstraight(THand64& h) {
  if (!tablehost.rules(currentgame()).hands.acelowstraights || h.anz <= 0) return;
  // Rank 8 is the Ace and 9 to 12 are Two to Five. The Aces must already stand first: ranks 8, 6,
  // 12, 11, 10, 9 become 6, 12, 11, 10, 9, 8.
  for (int32_t moved = 0; moved < h.anz && h.k[1].t == 8; ++moved) {
    if (!(hand64hast(h, 9) && hand64hast(h, 10) && hand64hast(h, 11) && hand64hast(h, 12))) return;
    const TCard ace = h.k[1];
    for (int32_t i = 1; i < h.anz; ++i) h.k[i] = h.k[i + 1];
    h.k[h.anz] = ace;
  }
}

// ---- names ----
std::string rankname(const TCard& c) { return ranknames[envparam.deckpicture][c.t]; }

std::string cardname(const TCard& c) {
  const int32_t deck = envparam.deckpicture;
  return suitnames[deck][c.f] + " " + ranknames[deck][c.t];
}

std::string shortcardname(const TCard& c) {
  const int32_t deck = envparam.deckpicture;
  // Suits 1..4 give the character codes 156..159 for deck picture 2 and 152..155 for the others.
  const char symbol = char((deck == 2 ? 155 : 151) + c.f);
  const std::string& name = ranknames[deck][c.t];
  // Rank 7 is the Ten, the one name that needs two characters.
  return std::string(1, symbol) + " " + name.substr(0, c.t == 7 ? 2 : 1);
}

// Puts the rank before the symbol, without a space, and always from row 1. One character is kept
// even for the Ten, which shows as "1".
std::string shortcardname2(const TCard2& c) { return ranknames[1][c.t].substr(0, 1) + char(151 + c.f); }

std::string shortcardname2(const TCard& c) { return shortcardname2(TCard2{c.t, c.f}); }

void hand_fromdisplay(TSpieler& stack) {
  // The count is checked before it is narrowed to 16 bits and used as the loop's limit.
  platform::checkrange(stack.anz, 0, HANDMAX, "hand_fromdisplay");
  stack.hand.anz = int16_t(stack.anz);
  for (int32_t i = 1; i <= stack.anz; ++i) stack.hand.k[i] = stack.k[i].code;
}

// Writes the codes alone, so identity numbers stay with their slots while the codes change. Slots
// behind the new count keep their old contents.
void hand_todisplay(TSpieler& stack) {
  stack.anz = stack.hand.anz;
  for (int32_t i = 1; i <= stack.hand.anz; ++i) stack.k[i].code = stack.hand.k[i];
}

} // namespace cardtable
