/*
 * Converts the poker state between its byte region and a TPokerState, and judges whether a
 * region's values lie in range. Loading and storing go through small byte views and one shared
 * table of offsets, so the two directions must stay in step: a new field needs an offset, a load
 * and a store. Loading only cuts text lengths and passes other values on as they are.
 * pokerRegionFault loads the region the same way and then tests the values, returning the first
 * fault it finds, so a caller needs it before relying on a region from elsewhere.
 */
#include "games/casino/pokerstate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace games {

using cardtable::TPokerRegion;

namespace {

// Offsets in the region; it starts where the seat records are counted from.
constexpr int SEATSIZE = 520;
// Slot 0 belongs to no seat, as seats count from 1. Seat 1 starts at 520, seat 6 at 3120, and the
// seventh slot ends at 3640, where foFixedBet follows.
static_assert(SEATSIZE * (PKSEATS + 1) == 3640);
enum TSeatOffset : int {
  soInMatch = 0, soState = 1, soSetsum = 4, soLastRaise = 8, soSmallBlind = 12, soBigBlind = 13, soSpeech = 14,
  soStatus = 165, soPrevStatus = 316, soFade = 468, soTotal = 472, soMayRaise = 476, soMayCall = 477,
  soMayAllIn = 478, soOwnRaises = 480, soAllIn = 484, soWinner = 485, soPotNumber = 488, soWon = 492, soPlace = 496,
  soUsed = 500, soExpected = 508, soChance = 512, soOutInRound = 516
};
// Each text takes a length byte and 150 characters, 151 bytes in all: speech covers 14..164, so
// status must start at 165. A longer PKTEXTLEN stops the build here instead of letting texts
// overlap.
static_assert(soStatus == soSpeech + 1 + PKTEXTLEN && soPrevStatus == soStatus + 1 + PKTEXTLEN);
static_assert(soPrevStatus + 1 + PKTEXTLEN <= soFade && soUsed + PKUSEDCARDS <= soExpected);
static_assert(soOutInRound + 4 == SEATSIZE);
// Offsets from the start of the region. Those from 452 to 516 lie in the tail of the unused slot
// 0, the others after the last seat record.
enum TFieldOffset : int {
  foDirection = 452, foHandCleared = 456, foChipSet = 460, foFirstSeat = 464, foStartMoney = 468,
  foInitialBlind = 472, foInterval = 476, foPotLimit = 480, foSplitLimit = 481, foSpeed = 488,
  foAbbreviations = 492, foOptionsRead = 496, foGerman = 497, foBettingRound = 500, foBettingOpen = 501,
  foBetMade = 502, foFirstActor = 504, foSmallBlindSeat = 508, foBigBlindSeat = 512, foDealer = 516,
  foFixedBet = 3640, foMaximumBet = 3644, foSmallBet = 3648, foBigBet = 3652, foRMinimum = 3656,
  foRaiseAmount = 3660, foPotSum = 3664, foPotEinsatz = 3668, foBigBlind = 3672, foRaisesInHand = 3676,
  foRaisesInRound = 3680, foAllInHappened = 3684, foShowdownLift = 3688, foCommentGiven = 3692,
  foEndComment = 3693, foAggro = 3696, foAggroHistory = 3700
};
// The dealer field must end at 520, just before seat 1's record, and the history's last entry must
// end exactly at the region's end: 3700 + 4 * 31 = 3824.
static_assert(foDealer + 4 == SEATSIZE && foAggroHistory + 4 * PKAGGROHISTORY == TPokerRegion::size);

// Little-endian fields at fixed offsets.
class TBytes {
public:
  // The view borrows the bytes and checks no bounds: the region must outlive it, and the offsets
  // must be right. Copying a view copies only the pointer, so passing it by value still writes to
  // the same region.
  explicit TBytes(uint8_t* b) : b(b) {}
  void put8(int at, uint8_t v) { b[at] = v; }
  void put32(int at, uint32_t v) {
    // Shifting makes the layout independent of the machine's byte order and needs no alignment:
    // 520 is stored as 8, 2, 0, 0.
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  }
  void puti(int at, int32_t v) { put32(at, uint32_t(v)); }
  void putf(int at, float v) {
    uint32_t u;
    // The float's bit pattern is copied, not its value converted, so fractions and even NaN come
    // back from getf unchanged.
    std::memcpy(&u, &v, 4);
    put32(at, u);
  }
  void puttext(int at, const std::string& s) {
    // Longer text is cut to 150 bytes, which also keeps the length within its single byte.
    const size_t n = std::min(s.size(), size_t(PKTEXTLEN));
    b[at] = uint8_t(n);
    // Clearing the whole field first removes the tail of a longer earlier text, so equal texts
    // give equal bytes.
    std::memset(b + at + 1, 0, PKTEXTLEN);
    std::memcpy(b + at + 1, s.data(), n);
  }

private:
  uint8_t* b;
};

class TConstBytes {
public:
  explicit TConstBytes(const uint8_t* b) : b(b) {}
  uint8_t get8(int at) const { return b[at]; }
  uint32_t get32(int at) const {
    uint32_t v = 0;
    // The byte is widened to unsigned before the shift; as a plain int, a top byte of 128 or more
    // would be shifted into the sign bit.
    for (int i = 0; i < 4; ++i) v |= uint32_t(b[at + i]) << (8 * i);
    return v;
  }
  // Reverses puti for negative values too: a direction of -1 is stored as four bytes of 255 and
  // comes back as -1.
  int32_t geti(int at) const { return int32_t(get32(at)); }
  float getf(int at) const {
    const uint32_t u = get32(at);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
  }
  // The length byte is cut to the field's size.
  std::string gettext(int at) const {
    return std::string(reinterpret_cast<const char*>(b + at + 1), std::min<size_t>(b[at], PKTEXTLEN));
  }

private:
  const uint8_t* b;
};

// The base is the start of the seat's record, 520 times its number. Every field written here has
// its counterpart in loadseat.
void storeseat(TBytes w, int base, const TPokerSeat& t) {
  w.put8(base + soInMatch, t.inmatch), w.put8(base + soState, t.state);
  w.puti(base + soSetsum, t.setsum), w.puti(base + soLastRaise, t.lastraise);
  w.put8(base + soSmallBlind, t.issmallblind), w.put8(base + soBigBlind, t.isbigblind);
  w.puttext(base + soSpeech, t.speech), w.puttext(base + soStatus, t.status);
  w.puttext(base + soPrevStatus, t.prevstatus);
  w.putf(base + soFade, t.fade), w.puti(base + soTotal, t.total);
  w.put8(base + soMayRaise, t.mayraise), w.put8(base + soMayCall, t.maycall), w.put8(base + soMayAllIn, t.mayallin);
  w.puti(base + soOwnRaises, t.ownraises);
  w.put8(base + soAllIn, t.allin), w.put8(base + soWinner, t.winner);
  w.puti(base + soPotNumber, t.potnumber), w.puti(base + soWon, t.won), w.puti(base + soPlace, t.place);
  for (int j = 0; j < PKUSEDCARDS; ++j) w.put8(base + soUsed + j, t.used[size_t(j)]);
  w.putf(base + soExpected, t.expected), w.putf(base + soChance, t.chance);
  w.puti(base + soOutInRound, t.outinround);
}

// Flags and states are taken as raw bytes, so a flag may come back as 7; checkseat is what refuses
// it.
TPokerSeat loadseat(TConstBytes r, int base) {
  TPokerSeat t;
  t.inmatch = r.get8(base + soInMatch), t.state = r.get8(base + soState);
  t.setsum = r.geti(base + soSetsum), t.lastraise = r.geti(base + soLastRaise);
  t.issmallblind = r.get8(base + soSmallBlind), t.isbigblind = r.get8(base + soBigBlind);
  t.speech = r.gettext(base + soSpeech), t.status = r.gettext(base + soStatus);
  t.prevstatus = r.gettext(base + soPrevStatus);
  t.fade = r.getf(base + soFade), t.total = r.geti(base + soTotal);
  t.mayraise = r.get8(base + soMayRaise), t.maycall = r.get8(base + soMayCall), t.mayallin = r.get8(base + soMayAllIn);
  t.ownraises = r.geti(base + soOwnRaises);
  t.allin = r.get8(base + soAllIn), t.winner = r.get8(base + soWinner);
  t.potnumber = r.geti(base + soPotNumber), t.won = r.geti(base + soWon), t.place = r.geti(base + soPlace);
  for (int j = 0; j < PKUSEDCARDS; ++j) t.used[size_t(j)] = r.get8(base + soUsed + j);
  t.expected = r.getf(base + soExpected), t.chance = r.getf(base + soChance);
  t.outinround = r.geti(base + soOutInRound);
  return t;
}

} // namespace

// Accepts any region contents, which lets pokerRegionFault load a damaged one and then examine it.
TPokerState pokerLoadState(const TPokerRegion& region) {
  const TConstBytes r(region.bytes.data());
  TPokerState s;
  for (int p = 1; p <= PKSEATS; ++p) s.seats[p] = loadseat(r, SEATSIZE * p);
  s.direction = r.geti(foDirection), s.handcleared = r.geti(foHandCleared), s.chipset = r.geti(foChipSet);
  s.firstseatchoice = r.geti(foFirstSeat), s.startmoney = r.geti(foStartMoney);
  s.initialbigblind = r.geti(foInitialBlind), s.blindinterval = r.geti(foInterval);
  s.potlimit = r.get8(foPotLimit), s.splitlimit = r.get8(foSplitLimit);
  s.speed = r.geti(foSpeed), s.abbreviations = r.geti(foAbbreviations);
  s.optionsread = r.get8(foOptionsRead), s.germanterms = r.get8(foGerman);
  s.bettinground = r.get8(foBettingRound), s.bettingopen = r.get8(foBettingOpen), s.betmade = r.get8(foBetMade);
  s.firstactor = r.geti(foFirstActor), s.smallblindseat = r.geti(foSmallBlindSeat);
  s.bigblindseat = r.geti(foBigBlindSeat), s.dealerseat = r.geti(foDealer);
  s.fixedbet = r.geti(foFixedBet), s.maximumbet = r.geti(foMaximumBet);
  s.smallbet = r.geti(foSmallBet), s.bigbet = r.geti(foBigBet);
  s.rminimum = r.geti(foRMinimum), s.raiseamount = r.geti(foRaiseAmount);
  s.potsum = r.geti(foPotSum), s.poteinsatz = r.geti(foPotEinsatz), s.bigblind = r.geti(foBigBlind);
  s.raisesinhand = r.geti(foRaisesInHand), s.raisesinround = r.geti(foRaisesInRound);
  s.allinhappened = r.get8(foAllInHappened), s.showdownlift = r.getf(foShowdownLift);
  s.commentgiven = r.get8(foCommentGiven), s.endcomment = r.get8(foEndComment);
  s.aggro = r.geti(foAggro);
  // Entry 0, the newest, lies at 3700 and entry 30 at 3820.
  for (int i = 0; i < PKAGGROHISTORY; ++i) s.aggrohistory[size_t(i)] = r.geti(foAggroHistory + 4 * i);
  return s;
}

// Overwrites the fields in place and leaves bytes outside them, such as those before 452, as they
// were. Storing a loaded state therefore keeps them, while a text over 150 characters comes back
// shortened.
void pokerStoreState(TPokerRegion& region, const TPokerState& s) {
  TBytes w(region.bytes.data());
  for (int p = 1; p <= PKSEATS; ++p) storeseat(w, SEATSIZE * p, s.seats[p]);
  w.puti(foDirection, s.direction), w.puti(foHandCleared, s.handcleared), w.puti(foChipSet, s.chipset);
  w.puti(foFirstSeat, s.firstseatchoice), w.puti(foStartMoney, s.startmoney);
  w.puti(foInitialBlind, s.initialbigblind), w.puti(foInterval, s.blindinterval);
  w.put8(foPotLimit, s.potlimit), w.put8(foSplitLimit, s.splitlimit);
  w.puti(foSpeed, s.speed), w.puti(foAbbreviations, s.abbreviations);
  w.put8(foOptionsRead, s.optionsread), w.put8(foGerman, s.germanterms);
  w.put8(foBettingRound, s.bettinground), w.put8(foBettingOpen, s.bettingopen), w.put8(foBetMade, s.betmade);
  w.puti(foFirstActor, s.firstactor), w.puti(foSmallBlindSeat, s.smallblindseat);
  w.puti(foBigBlindSeat, s.bigblindseat), w.puti(foDealer, s.dealerseat);
  w.puti(foFixedBet, s.fixedbet), w.puti(foMaximumBet, s.maximumbet);
  w.puti(foSmallBet, s.smallbet), w.puti(foBigBet, s.bigbet);
  w.puti(foRMinimum, s.rminimum), w.puti(foRaiseAmount, s.raiseamount);
  w.puti(foPotSum, s.potsum), w.puti(foPotEinsatz, s.poteinsatz), w.puti(foBigBlind, s.bigblind);
  w.puti(foRaisesInHand, s.raisesinhand), w.puti(foRaisesInRound, s.raisesinround);
  w.put8(foAllInHappened, s.allinhappened), w.putf(foShowdownLift, s.showdownlift);
  w.put8(foCommentGiven, s.commentgiven), w.put8(foEndComment, s.endcomment);
  w.puti(foAggro, s.aggro);
  for (int i = 0; i < PKAGGROHISTORY; ++i) w.puti(foAggroHistory + 4 * i, s.aggrohistory[size_t(i)]);
}

namespace {

// Generous bounds on amounts: six seats of the largest start money, blinds grown by doubling.
constexpr int32_t MAXMONEY = 10000000;

// Collects the outcome of many checks without stopping at a failure. Only the first failed check
// is kept, so the order of the calls decides which fault is reported, and an empty text means that
// none failed.
struct TFaults {
  std::string first;
  void check(bool sound, const std::string& what) {
    if (!sound && first.empty()) first = what;
  }
  // Both bounds are included. The 64-bit parameters take bytes and 32-bit fields alike without
  // loss.
  void range(int64_t v, int64_t lo, int64_t hi, const std::string& what) { check(v >= lo && v <= hi, what); }
};

// Runs for all six seats, even those beyond the table's seat count, so an unused record must hold
// values in range as well.
void checkseat(TFaults& f, const TPokerSeat& t, int32_t p) {
  const std::string n = " of seat " + std::to_string(p);
  f.range(t.inmatch, pkOut, pkFolded, "in-match byte" + n);
  f.range(t.state, psBlind, PSLAST, "betting state" + n);
  f.range(t.setsum, 0, MAXMONEY, "stake" + n);
  f.range(t.lastraise, 0, MAXMONEY, "last raise" + n);
  // The total is money plus stake, so it gets twice the bound of a single amount.
  f.range(t.total, 0, 2 * MAXMONEY, "total" + n);
  f.range(t.ownraises, 0, MAXMONEY, "raises" + n);
  // One above the seat count is still allowed, so 0 to 7 pass.
  f.range(t.potnumber, 0, PKSEATS + 1, "pot number" + n);
  f.range(t.won, 0, MAXMONEY, "share" + n);
  f.range(t.place, 0, PKSEATS + 1, "place" + n);
  f.range(t.outinround, 0, MAXMONEY, "round left" + n);
  // Comparisons with NaN are false, so a NaN fade fails here without a separate test.
  f.check(t.fade >= 0 && t.fade <= 1, "speech fade" + n);
  f.check(std::isfinite(t.expected) && std::isfinite(t.chance), "learning values" + n);
  for (uint8_t u : t.used) f.range(u, 0, 1, "used cards" + n);
  for (uint8_t b : {t.issmallblind, t.isbigblind, t.mayraise, t.maycall, t.mayallin, t.allin, t.winner})
    f.range(b, 0, 1, "flag" + n);
}

// Seat 0 passes as "no seat". The upper bound is this table's seat count, not six: with four
// players, seat 5 is refused.
void checkseatfield(TFaults& f, int32_t seat, int32_t players, const char* what) {
  f.range(seat, 0, players, what);
}

} // namespace

std::string pokerRegionFault(const TPokerRegion& region, int32_t players) {
  const TPokerState s = pokerLoadState(region);
  TFaults f;
  f.range(players, 2, PKSEATS, "seat count");
  // A count outside 2..6 is already recorded as the fault by now; the clamp merely gives the seat
  // checks below a usable bound.
  players = std::clamp(players, 2, PKSEATS);
  for (int32_t p = 1; p <= PKSEATS; ++p) checkseat(f, s.seats[p], p);
  f.check(s.direction == 1 || s.direction == -1, "direction");
  f.range(s.chipset, 1, 3, "chip set");
  f.range(s.firstseatchoice, 1, PKSEATS + 1, "first seat");
  f.range(s.startmoney, 1, MAXMONEY, "start money");
  f.range(s.initialbigblind, 2, MAXMONEY, "initial big blind");
  f.range(s.blindinterval, 1, 100000, "blind interval");
  // At most one of the two limit bytes may be set. With neither set the game has no limit; with
  // both, limit() would silently pick the split limit.
  f.check(!(s.potlimit && s.splitlimit), "limit");
  f.range(s.speed, 1, 3, "speed");
  f.range(s.abbreviations, 2, 3, "abbreviations");
  f.range(s.germanterms, 0, 1, "terms");
  f.range(s.bettinground, 0, 7, "betting round");
  f.range(s.bettingopen, 0, 2, "betting open");
  f.range(s.betmade, 0, 1, "bet made");
  checkseatfield(f, s.firstactor, players, "first actor");
  checkseatfield(f, s.smallblindseat, players, "small blind seat");
  checkseatfield(f, s.bigblindseat, players, "big blind seat");
  checkseatfield(f, s.dealerseat, players, "dealer seat");
  // These nine share one message, so the text alone does not tell which value was out of range.
  // Zero is allowed for each, unlike the minimum raise and the big blind below.
  for (int32_t v : {s.fixedbet, s.maximumbet, s.smallbet, s.bigbet, s.raiseamount, s.potsum, s.poteinsatz,
                    s.raisesinhand, s.raisesinround})
    f.range(v, 0, MAXMONEY, "betting amount");
  f.range(s.rminimum, 1, MAXMONEY, "minimum raise");
  f.range(s.bigblind, 2, MAXMONEY, "big blind");
  f.range(s.aggro, 0, MAXMONEY, "aggression");
  for (int32_t h : s.aggrohistory) f.range(h, 0, 100, "aggression history");
  return f.first;
}

} // namespace games
