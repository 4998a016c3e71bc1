// Card utilities shared by every game: the program's random generator, decks and shuffles, card
// values by the game's priority tables, sorts, and the names of cards.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "cardtable/typen.h"
#include "platform/sysutils.h"

namespace cardtable {

// The one program-wide random generator: uniform in [0, 1), the same sequence for the same seed on
// every machine (network deals depend on it).
double rnd();
// Uniform integer 0..n-1 (0 when n < 1).
int32_t rndint(int32_t n);
void rndseed(uint32_t seed);
// Seeds from the clock, so that each deal of a normal game is new; in a seeded run it keeps the
// sequence going instead.
void rndclock();
// A seeded run (a test's, from its seed) never takes the clock: from the same seed it deals and
// plays the same every time.
void rndseededrun(bool on);
// The generator's whole state, so that a saved game goes on with the numbers it would have drawn.
struct TRndState {
  uint8_t held = 0; // 0: never seeded, the next number seeds from the clock
  uint64_t bits = 0;
  bool operator==(const TRndState&) const = default;
};
TRndState rndget();
void rndset(const TRndState& s);

// Card priorities [suit 1..4][rank 1..14], filled by each game at its start; higher is worth more.
using TPrlTab = platform::TRangeArray<platform::TRangeArray<int32_t, 1, 14>, 1, 4>;
extern TPrlTab prltab, prltab0;

// Card names by deck picture: ranknames[row 1..5][rank 0..20] (rows French, German, English,
// plurals, literal English), suitnames[row 1..3][column 0..30] (suits 1..4, contracts elsewhere).
extern platform::TRangeArray<platform::TRangeArray<std::string, 0, 20>, 1, 5> ranknames;
extern platform::TRangeArray<platform::TRangeArray<std::string, 0, 30>, 1, 3> suitnames;
// Fills both tables; text gives the current language's text of a text key.
void fillnametables(const std::function<std::string(const std::string& key)>& text);

// Decks: the packs of the game state written into the stock from slot 1 (rank and suit only);
// answers the number of cards written, the caller sets the stock's count.
int32_t makedeck52();
int32_t makedeck32();

// Shuffles: only the codes move, every slot keeps its placement.
// The stack's compact list from its table cards, and back.
void hand_fromdisplay(TSpieler& stack);
void hand_todisplay(TSpieler& stack);

void shufflestack(TSpieler& stack);
void shufflestock();
// Reproducible from the score sheet's round count; with fixedseed every machine deals alike.
void shuffleseeded(TSpieler& stack, bool fixedseed);
// Exchange i (1..250) of shuffleseeded for a stack of n > 0 cards.
void seededpair(int32_t i, int32_t rounds, int32_t n, int32_t& a, int32_t& b);
// The seed shuffleseeded takes; 0 when the clock seeds instead. debugname: seat 1's display name
// when the main form's debug mode is on, else empty.
uint32_t shuffleseed(int32_t rounds, bool fixedseed, const std::string& debugname);

// Card values.
int32_t prlwert(const TCard& c);
bool mehrwert(const TTableCard& a, const TTableCard& b);
bool mehrwertn(const TCard& a, const TCard& b);
bool mehrwertn0(const TCard& a, const TCard& b);
bool isvalidcard(const TCard& c);
TCard shorttocard(const TCard2& c);

// Sorts of k[start..start+n-1] (n = 0: the whole list); equal cards keep their order when
// falling, ascending exchanges them at every pass.
void stacksort(TSpieler& stack, int32_t start, int32_t n, bool ascending);
void stacksort0(TSpieler& stack, int32_t start, int32_t n, bool ascending);
void handsort(THand& h, int32_t start, int32_t n, bool ascending);
void handsort0(THand& h, int32_t start, int32_t n, bool ascending);
void hand64sort(THand64& h, int32_t start, int32_t n, bool ascending);

// First index whose card the code beats (anz + 1 when none): keeps a falling stack sorted.
int32_t stackinsertpos(const TSpieler& stack, const TCard& code);
// Adds rank, suit and identity number at the front or behind the last card.
void stackaddcard(TSpieler& stack, const TTableCard& card, bool atfront);
// Index of the card with the same rank, suit and identity number; 0 (with a report) when absent.
int32_t stackfindcard(const TTableCard& card, const TSpieler& stack);
// A copy of the card last sent to the trick or discard pile.
TTableCard gettopcard();
// Poker: leading Aces go behind a Two-to-Five.
void acelowstraight(THand64& h);

// Names in the deck picture's language.
std::string rankname(const TCard& c);
std::string cardname(const TCard& c);
std::string shortcardname(const TCard& c);
std::string shortcardname2(const TCard2& c);
std::string shortcardname2(const TCard& c);

} // namespace cardtable
