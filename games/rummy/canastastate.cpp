/*
 * Moves Canasta's state between the struct and its byte region; reader and writer run through one
 * field walk, so both keep the same order.
 */
#include "games/rummy/canastastate.h"

namespace games {

TCanastaState canastaLoadState(const cardtable::TRegion<33288>& region) {
  TCanastaState s;
  canastastatefields(s, TStateReader(region.bytes.data(), region.bytes.size()));
  return s;
}

void canastaStoreState(cardtable::TRegion<33288>& region, const TCanastaState& s) {
  canastastatefields(s, TStateWriter(region.bytes.data(), region.bytes.size()));
}

} // namespace games
