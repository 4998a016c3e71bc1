// The saved-game record: the game state's first stretch, the whole of gs and the chip record, in
// the fixed little-endian layout of the saved-game files (one record of 220,812 bytes). Written
// and read field by field; the in-memory records may differ.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "cardtable/gamerecord.h"

namespace controller {

class TCG;

namespace saverecord {
// Where the stretches lie in the record.
constexpr int SEATS = 4, SEATSIZE = 676, SEATCOUNT = 21;
// The random generator lies in the stretch after the seats, which older saves leave zero
// (held 0: the load keeps the generator as it is).
constexpr int SAVEDRND = SEATS + SEATCOUNT * SEATSIZE, SAVEDRNDSIZE = 1 + 3 + 8;
constexpr int SAVEDASTATUS = 17764, PLAYERCOUNT = 17768, LASTPOINTERKEY = 17780;
constexpr int GS = 17784, GSSIZE = 202772;
constexpr int CHIPS = GS + GSSIZE, CHIPSIZE = 256;
constexpr int RECORDSIZE = CHIPS + CHIPSIZE;
static_assert(SEATS + SEATCOUNT * SEATSIZE + 3564 == SAVEDASTATUS);
static_assert(RECORDSIZE == 220812);

// Landmarks of gs, by record offset.
constexpr int SHEET = 17796, SHEETSIZE = 4 + 4 + 7 * 201 * 4 + 201 * 201 + 3 + 7 * 4 + 7 * 4;
constexpr int TOTALS = SHEET + SHEETSIZE - 2 * 7 * 4, PHASE = SHEET + SHEETSIZE;
static_assert(SHEETSIZE == 46096 && TOTALS + 4 == 63840 && PHASE == 63892);
constexpr int AKSPIELER = 63944, TUTORIALMODE = 64235, INPUTSTATE = 64244, RESI = 64262;
constexpr int BUBBLESHOWN = 64268, BUBBLES = 64280, BUBBLESIZE = 20, PENDINGMOVE = 64504;
constexpr int LASTMOVESTACK = 64518, BL = 64532, BLSIZE = 1564, BLCOPY = BL + BLSIZE;
constexpr int NETNAMES = BLCOPY + BLSIZE + 4, REGIONS = NETNAMES + 6 * 101;
static_assert(BLCOPY == 66096 && NETNAMES == 67664 && REGIONS == 68270);

// The fifteen game regions in record order: offsets and sizes.
constexpr int REGIONCOUNT = 15;
constexpr std::array<int, REGIONCOUNT> REGIONSIZES = {82,   4024,  1644,  840,   1312, 12116, 368, 8820,
                                                      33288, 17068, 16784, 3824, 92,   3476,  10304};
constexpr int regionoffset(int i) {
  int at = REGIONS;
  for (int r = 0; r < i; ++r) at += REGIONSIZES[r];
  return at;
}
constexpr int MELDCOPY = regionoffset(REGIONCOUNT), MELDCOPYSIZE = 60 * 260 + 12 + 4 + 32 + 4 * 794 + 4;
constexpr int SHARED = MELDCOPY + MELDCOPYSIZE, GAMETYPECOPY = SHARED + 12, SEATSETTINGS = GAMETYPECOPY + 4;
constexpr int KIMEMORY = SEATSETTINGS + 7 * 41 * 4, TABLEVALUES = KIMEMORY + 21 * 794;
constexpr int DEALSTYLE = TABLEVALUES + 4 + 2 + 16, OPPONENTS = DEALSTYLE + 6, OPPONENTSIZE = 258;
static_assert(regionoffset(1) == 68352 && regionoffset(7) == 88656 && regionoffset(8) == 97476);
static_assert(regionoffset(11) == 164616 && regionoffset(13) == 168532 && regionoffset(14) == 172008);
static_assert(MELDCOPY == 182312 && MELDCOPYSIZE == 18828 && SHARED == 201140 && SEATSETTINGS == 201156);
static_assert(KIMEMORY == 202304 && TABLEVALUES == 218978 && DEALSTYLE == 219000 && OPPONENTS == 219006);
static_assert(OPPONENTS + 6 * OPPONENTSIZE + 2 == CHIPS);

// The older, shorter layout: the same up to the end of the Dezod region, 280 bytes less before
// meldcopy, everything from meldcopy on that much lower.
constexpr int OLDRECORDSIZE = 220532, OLDSHIFT = RECORDSIZE - OLDRECORDSIZE, OLDREGIONSEND = regionoffset(8);
static_assert(OLDSHIFT == 280 && OLDREGIONSEND == 97476);

// The chip component's part of the record.
using TChipRecord = std::array<uint8_t, CHIPSIZE>;

// The record of cg with the chip record.
std::vector<uint8_t> write(const TCG& cg, const TChipRecord& chips);
// Puts a record back into cg; false (and cg untouched) when the bytes are shorter than a record or
// a text's length byte reaches beyond its field. Bytes beyond the first record are ignored.
bool read(const std::vector<uint8_t>& record, TCG& cg, TChipRecord& chips);

// Copies what a record holds (the first stretch and gs) from one game state into another.
void take(const TCG& from, TCG& to);
// The meld table's copy as the record holds it.
void readmeldcopy(const std::vector<uint8_t>& record, cardtable::TMeldCopy& m);
// A record of the older layout moved into the current one; the regions it lacks stay zero. Empty
// when the bytes are shorter than an older record.
std::vector<uint8_t> fromolder(const std::vector<uint8_t>& older);

} // namespace saverecord
} // namespace controller
