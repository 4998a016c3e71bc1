/*
 * Turns the settings page into match options, builds the unshuffled deck, picks the dealer and
 * moves the state in and out of the region's bytes. rommeReadPage repairs a Dezod page first,
 * reads the fields of the variant, then the limits both variants share. The page repairs also
 * serve rommeRefreshPage while the user edits. Nothing is kept between calls: chance comes in as
 * coin or randomseat, so the same arguments and draws give the same result.
 */
#include "games/rummy/rommedeal.h"

#include <cctype>
#include <cstring>

#include "games/rummy/rommerules.h"

namespace games {

namespace {

constexpr int32_t DEALERRANDOM = 1, DEALERLAST = 2, DEALERWINNER = 3, DEALERLOSER = 4, DEALERCLOCKWISE = 5,
                  DEALERCOUNTER = 6, DEALERASFIRST = 7;
constexpr int32_t DEZODHAND = 13, GINHAND = 10;
constexpr int32_t DEZODSORTBYRANK = 3, GINSORTBYRANK = 2;
constexpr int32_t MAXPACKS = 3;

// The number of a "20 Punkte" caption; 0 for "Keine Grenze".
int32_t captionpoints(const std::string& caption) {
  const int32_t n = rommeLeadingNumber(caption);
  // A number capped at NOROUNDSLIMIT also comes back as 0, no limit.
  return n == NOROUNDSLIMIT ? 0 : n;
}

// "No limit" is 0 for points but NOROUNDSLIMIT for rounds. With "10 Runden" and "500 Punkte" a
// ticked rounds row gives 10 and 0; otherwise the result is NOROUNDSLIMIT and 500.
void readlimits(const TRommePage& page, TRommeState& s) {
  s.roundslimit = rommeLeadingNumber(page.roundscaption);
  s.pointslimit = captionpoints(page.pointscaption);
  // One limit counts: the rounds when their row is ticked, else the points.
  if (page.roundschosen) s.pointslimit = 0;
  else s.roundslimit = NOROUNDSLIMIT;
}

void readdezod(const TRommePage& page, TRommeState& s, int32_t& players) {
  // Entry 1 means two players, so entry 3 seats four.
  players = platform::checkrange(page.playersentry, 1, ROMMESEATS - 1, "Dezod players") + 1;
  s.firstdealer = page.firstdealerentry;
  s.nextdealer = page.nextdealerentry;
  s.aroundcorner = page.aroundcorner, s.dupsuits = page.dupsuits, s.layoffothers = page.layoffothers;
  s.posscore = page.scoringentry == 1;
  s.jokervalue = captionpoints(page.jokercaption);
  s.firstmeldmin = captionpoints(page.firstmeldcaption);
  s.packs = platform::checkrange(page.packsentry, 1, MAXPACKS, "Dezod packs");
  s.sortbyrank = page.sortentry == DEZODSORTBYRANK;
  s.handsize = DEZODHAND;
  s.oklahoma = s.layoffknock = s.layoffgin = 0;
}

void readgin(const TRommePage& page, int32_t coin, TRommeState& s, int32_t& players) {
  players = 2;
  // Only the lowest bit of coin counts. 0 gives entry 1, where firstdealerseat draws from seats 2
  // to 2 and so gets seat 2; 1 gives entry 2, which is seat 1.
  s.firstdealer = 1 + (coin & 1);
  // With two seats, going round makes the deal alternate.
  s.nextdealer = DEALERCLOCKWISE;
  s.aroundcorner = 0, s.dupsuits = 0, s.layoffothers = 1, s.posscore = 0;
  s.jokervalue = 0, s.firstmeldmin = 0, s.packs = 1;
  s.sortbyrank = page.sortentry == GINSORTBYRANK;
  s.handsize = GINHAND;
  s.oklahoma = page.oklahoma, s.layoffknock = page.layoffknock, s.layoffgin = page.layoffgin;
}

// The first seat in seat order whose points beat every earlier one's.
int32_t bestseat(const std::vector<int32_t>& row, int32_t seats, bool highest) {
  // 0 means no seat yet and is also the answer when row has no entry for a seat. The comparisons
  // are strict, so a tie stays with the lower seat: points 40, 70, 70 for seats 1 to 3 give seat 2
  // as highest.
  int32_t best = 0;
  for (int32_t p = 1; p <= seats && p < int32_t(row.size()); ++p)
    if (best == 0 || (highest ? row[size_t(p)] > row[size_t(best)] : row[size_t(p)] < row[size_t(best)])) best = p;
  return best;
}

int32_t firstdealerseat(const TDealerCase& c, int32_t (*randomseat)(int32_t, int32_t)) {
  // The draw starts at 2, so seat 1 deals first only when its entry names it. Entries above 1 lie
  // one past their seat: 3 is seat 2.
  if (c.firstdealer <= DEALERRANDOM) return randomseat(2, c.seats);
  return platform::checkrange(c.firstdealer - 1, 1, c.seats, "first dealer");
}

} // namespace

int32_t rommeLeadingNumber(const std::string& caption) {
  // The cast is needed because isdigit is undefined for a negative char, which a letter outside
  // ASCII can be.
  if (caption.empty() || !std::isdigit(static_cast<unsigned char>(caption[0]))) return NOROUNDSLIMIT;
  int32_t n = 0;
  // Stopping once n reaches NOROUNDSLIMIT keeps a long row of digits from overflowing; the return
  // then caps the value. "10 Runden" goes 1, 10 and ends at the space.
  for (size_t i = 0; i < caption.size() && std::isdigit(static_cast<unsigned char>(caption[i])) && n < NOROUNDSLIMIT; ++i)
    n = n * 10 + (caption[i] - '0');
  return n < NOROUNDSLIMIT ? n : NOROUNDSLIMIT;
}

void rommeReadPage(const TRommePage& page, bool ginrummy, int32_t coin, TRommeState& s, int32_t& players) {
  s.ginrummy = ginrummy;
  if (ginrummy) readgin(page, coin, s, players);
  else readdezod(rommeSoundPage(page), s, players); // a state file may hold what the page never allows
  // The page as given will do here, since rommeSoundPage changes just the first dealer and the
  // packs.
  readlimits(page, s);
}

// Suit 4 is left out for the joker, so each Dezod pack brings three jokers and three packs bring
// nine.
std::vector<cardtable::TCard> rommeDeckCards(int32_t packs, bool ginrummy) {
  std::vector<cardtable::TCard> deck;
  const int32_t toprank = ginrummy ? rkSix : rkJoker;
  for (int32_t pack = 1; pack <= packs; ++pack)
    for (int32_t t = rkSeven; t <= toprank; ++t)
      for (int32_t f = 1; f <= 4; ++f)
        if (t != rkJoker || f != 4) deck.push_back({uint8_t(t), uint8_t(f), 0});
  return deck;
}

namespace {

constexpr int32_t LASTSEATENTRY = 6, MANYSEATS = 4;

// The highest first-dealer entry that names a seated player.
int32_t lastdealerentry(const TRommePage& p) { return p.playersentry + 2; }

// A first dealer beyond the seated players steps on, the way the change went, until it names one
// or wraps to "Zufall".
void keepdealerseated(TRommePage& p, bool direction) {
  // With two players the last valid entry is 3. Entry 6 stepping down goes 5, 4, 3 and names seat
  // 2; stepping up it reaches 7 and wraps to 1. Entry 1 ends the loop for whatever player count.
  while (p.firstdealerentry > 1 && p.firstdealerentry > lastdealerentry(p)) {
    p.firstdealerentry += direction ? -1 : 1;
    if (p.firstdealerentry < 1 || p.firstdealerentry > LASTSEATENTRY) p.firstdealerentry = 1;
  }
}

// Four or more players play with two packs at least.
void enoughpacks(TRommePage& p) {
  // The last dealer entry is one more than the player count, so above 4 means four players or
  // more: three players give 4 and may keep a single pack.
  if (lastdealerentry(p) > MANYSEATS && p.packsentry == 1) p.packsentry = 2;
}

} // namespace

TRommePage rommeRefreshPage(const TRommePage& page, int32_t element, bool direction) {
  TRommePage p = page;
  // Element 0 means no change, and testing for it keeps it from matching a row number that is
  // itself 0.
  const bool players = element != 0 && element == p.playersrow;
  if (players || (element != 0 && element == p.firstdealerrow)) keepdealerseated(p, direction);
  if (players || (element != 0 && element == p.packsrow)) enoughpacks(p);
  return p;
}

TRommePage rommeSoundPage(const TRommePage& page) {
  TRommePage p = page;
  // No direction of change is known here, so false is passed: an unseated dealer then always ends
  // at the random entry.
  keepdealerseated(p, false);
  enoughpacks(p);
  return p;
}

int32_t rommeNextSeat(int32_t seat, int32_t seats) { return seat >= seats ? 1 : seat + 1; }
int32_t rommePrevSeat(int32_t seat, int32_t seats) { return seat <= 1 ? seats : seat - 1; }

int32_t rommeChooseDealer(const TDealerCase& c, int32_t (*randomseat)(int32_t, int32_t)) {
  // As-first runs the first deal's choice again, so a random first dealer is drawn anew for each
  // deal.
  if (c.firstdeal || c.nextdealer == DEALERASFIRST) return firstdealerseat(c, randomseat);
  switch (c.nextdealer) {
  case DEALERRANDOM: return randomseat(2, c.seats);
  // The seat that went out; before anyone did, the turn goes round as usual.
  case DEALERLAST: return c.wentout >= 1 && c.wentout <= c.seats ? c.wentout : rommeNextSeat(c.dealer, c.seats);
  case DEALERWINNER:
  case DEALERLOSER: {
    // The winner is simply the highest number in the last row, the loser the lowest; without a row
    // the deal goes round.
    const int32_t p = bestseat(c.lastrow, c.seats, c.nextdealer == DEALERWINNER);
    return p ? p : rommeNextSeat(c.dealer, c.seats);
  }
  case DEALERCOUNTER: return rommePrevSeat(c.dealer, c.seats);
  default: return rommeNextSeat(c.dealer, c.seats);
  }
}

TRommeOptions rommeOptionsOf(const TRommeState& s) {
  TRommeOptions o;
  o.ginrummy = s.ginrummy, o.aroundcorner = s.aroundcorner, o.dupsuits = s.dupsuits;
  o.layoffothers = s.layoffothers, o.posscore = s.posscore;
  o.jokervalue = s.jokervalue, o.firstmeldmin = s.firstmeldmin;
  o.oklahoma = s.oklahoma, o.layoffknock = s.layoffknock, o.layoffgin = s.layoffgin;
  return o;
}

TRommeState rommeLoadState(const cardtable::TRommeRegion& region) {
  TRommeState s;
  rommestateread(region.bytes.data() + ROMMESTATEOFFSET, size_t(ROMMESTATEBYTES), s);
  // The variant and cfdiscardx have their own places in the region, and those values replace what
  // the block held. rommeStoreState must therefore write both places.
  s.ginrummy = region.isgin();
  s.cfdiscardx = region.cfdiscardx().code;
  return s;
}

// Replaces the whole block, so a caller must not hold a loaded copy across another store, or that
// store's changes are lost.
void rommeStoreState(cardtable::TRommeRegion& region, const TRommeState& s) {
  const std::vector<uint8_t> block = rommestatewrite(s);
  std::memcpy(region.bytes.data() + ROMMESTATEOFFSET, block.data(), block.size());
  region.setisgin(s.ginrummy);
  region.setcfdiscardx({s.cfdiscardx, s.cfdiscardx.pos});
}

} // namespace games
