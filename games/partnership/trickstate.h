// The state frame Doppelkopf and Schafkopf share: the game's fields read from and written to its
// region behind the first field, and the party table copied between the state and the rules.
#pragma once
#include <cstdint>

#include "games/rummy/statebytes.h"

namespace games {

template <typename State, typename Region, typename Fields>
State trickLoadState(const Region& region, int32_t at, Fields&& fields) {
  State s;
  TStateReader r(region.bytes.data(), region.bytes.size());
  r.seek(at);
  fields(s, r);
  return s;
}

template <typename State, typename Region, typename Fields>
void trickStoreState(Region& region, int32_t at, const State& s, Fields&& fields) {
  TStateWriter w(region.bytes.data(), region.bytes.size());
  w.seek(at);
  fields(s, w);
}

// Entries first..last of the views 0..seats.
template <typename Parties, typename Table>
Parties trickPartiesOf(const Table& t, int32_t first, int32_t last, int32_t seats) {
  Parties p;
  for (int32_t v = 0; v <= seats; ++v)
    for (int32_t e = first; e <= last; ++e) p[size_t(v)].e[size_t(e)] = t[v][e];
  return p;
}

template <typename Parties, typename Table>
void trickSetParties(Table& t, const Parties& p, int32_t first, int32_t last, int32_t seats) {
  for (int32_t v = 0; v <= seats; ++v)
    for (int32_t e = first; e <= last; ++e) t[v][e] = p[size_t(v)].e[size_t(e)];
}

} // namespace games
