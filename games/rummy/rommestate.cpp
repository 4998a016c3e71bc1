/*
 * Converts the rummy state to a fixed-size byte block and back, with one shared field visitor
 * keeping both directions in the same order.
 */
#include "games/rummy/rommestate.h"

namespace games {

using namespace cardtable;

std::vector<uint8_t> rommestatewrite(const TRommeState& s) {
  std::vector<uint8_t> bytes(static_cast<size_t>(ROMMESTATEBYTES), 0);
  rommestatefields(s, TStateWriter(bytes.data(), bytes.size()));
  return bytes;
}

bool rommestateread(const uint8_t* block, size_t size, TRommeState& s) {
  if (!block || size < size_t(ROMMESTATEBYTES)) return false;
  // Filled apart from s, so a block refused by the count checks below leaves the caller's state
  // intact.
  TRommeState r;
  rommestatefields(r, TStateReader(block, size));
  // A stored count beyond the list would index past it later.
  for (const THand* h : {&r.selmeld, &r.deadwoodhand, &r.layoffcards})
    if (h->anz < 0 || h->anz > HANDMAX) return false;
  if (r.cachecount < 0 || r.cachecount > HANDMAX) return false;
  s = r;
  return true;
}

} // namespace games
