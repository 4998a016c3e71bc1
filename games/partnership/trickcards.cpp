/*
 * Builds decks rank by rank and adds up card points from a table indexed by rank code.
 */
#include "games/partnership/trickcards.h"

#include <array>

namespace games {

namespace {
constexpr uint8_t ACE = 8, SUITS = 4;
constexpr std::array<int32_t, ACE + 1> POINTS = {0, 0, 0, 0, 2, 3, 4, 10, 11}; // by rank code
} // namespace

cardtable::THand trickDeck(uint8_t lowest, int32_t copies) {
  cardtable::THand h;
  for (int32_t copy = 0; copy < copies; ++copy)
    for (uint8_t t = lowest; t <= ACE; ++t)
      for (uint8_t f = 1; f <= SUITS; ++f) {
        cardtable::TCard c;
        c.t = t;
        c.f = f;
        // Hands count from 1, so place 0 stays unused; lowest 1 with one copy gives 8 x 4 = 32
        // cards.
        h.k[++h.anz] = c;
      }
  return h;
}

// A code above 8 would read past the table, so it counts 0.
int32_t trickCardPoints(const cardtable::TCard& c) { return c.t <= ACE ? POINTS[c.t] : 0; }

int32_t trickHandPoints(const cardtable::THand& h) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += trickCardPoints(h.k[i]);
  return n;
}

} // namespace games
