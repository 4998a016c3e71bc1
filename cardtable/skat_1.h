// The card list library: plain operations on the card lists THand, THand64 and THand25.
// Indexes are 1-based; lists are values. Suit argument 6 means the trumps of the current game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

constexpr uint8_t ALLTRUMPS = 6;

// Building and clearing.
TCard makecard(int32_t t, int32_t f);
void swapk(TCard& a, TCard& b);
void handclear(THand& h);
void handinit(THand& h);
void hand64clear(THand64& h);
void hand64init(THand64& h);
void hand25init(THand25& h);
void handsetk(const TCard& k, THand& h);
void handsetpos(THand& h);

// Appending and inserting (a full list reports and stays as it is).
void handaddk(THand& h, const TCard& k);
void hand64addk(THand64& h, const TCard& k);
void hand25addk(THand25& h, const TCard& k);
void hand25addk2(THand25& h, const TCard2& k);
void handaddh(THand& h, const THand& h2);
void hand64addh(THand64& h, const THand64& h2);
void hand64appendh(THand64& h, const THand64& h2);
void handinsertk(THand& h, const TCard& k, int32_t i);

// Removing.
TCard handdeli(THand& h, int32_t i);
TCard hand64deli(THand64& h, int32_t i);
TCard2 hand25deli(THand25& h, int32_t i);
void handdelk(THand& h, const TCard& k);
void hand64delk(THand64& h, const TCard& k);
void hand25delk(THand25& h, const TCard& k);
void handdelallk(THand& h, const TCard& k);
void handdelh(THand& h, const THand& h2);
void handdelallh(THand& h, const THand& h2);
void handdelt(THand& h, int32_t t);
void handdelf(THand& h, int32_t f);
TCard handrandomk(THand& h);
// The index handrandomk takes for the draw r in [0, 1): weight 1 for 1..anz-1, 0.9 for anz.
int32_t randomindex(double r, int32_t anz);

// Filtering and extracting.
void handkeepf(THand& h, int32_t f);
void hand64keepf(THand64& h, int32_t f);
void handgetf(THand h, int32_t f, THand& out);
void handgett(THand h, int32_t t, THand& out);
void handmovet(THand& h, int32_t t, THand& h2);

// Searching: 0 or false when nothing matches.
int32_t handposk(const THand& h, const TCard& k);
int32_t hand64posk(const THand64& h, const TCard& k);
int32_t handposk2(const THand& h, const TCard& a, const TCard& b);
int32_t handlastk(const THand& h, const TCard& k);
int32_t handlastt(const THand& h, int32_t t);
bool handhask(const THand& h, const TCard& k);
bool hand64hask(const THand64& h, const TCard& k);
bool handhast(const THand& h, int32_t t);
bool hand64hast(const THand64& h, int32_t t);
bool handhaskpos(const THand& h, const TCard& k);

// Counting.
int32_t handcountk(const THand& h, const TCard& k);
int32_t handcountk2(const THand& h, const TCard& k);
int32_t handcountt(const THand& h, int32_t t);
int32_t hand64countt(const THand64& h, int32_t t);
int32_t hand64countt2(const THand64& h, int32_t t);
int32_t handcountf(const THand& h, int32_t f);
int32_t hand64countf(const THand64& h, int32_t f);
int32_t hand64countf2(const THand64& h, int32_t f);

// Converting, source first.
void handtohand64(const THand& h, THand64& h64);
void hand64tohand(const THand64& h64, THand& h);
void handtohand25(const THand& h, THand25& h25);
void hand25tohand(const THand25& h25, THand& h);
void xassignfromto(THand hsrc, THand& hdst);

void handshuffle(THand& h);

} // namespace cardtable
