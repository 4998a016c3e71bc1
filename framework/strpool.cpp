/*
 * Keeps texts behind two steps: a slot holds a 16-bit index into the texts, and it gets a text of
 * its own only when first written. Index 0 is the shared empty text.
 */
#include "framework/strpool.h"

#include "platform/sysutils.h"

namespace framework {

const char* const SCON_ERROR = "_tsr-stringcontainer error: invalid conpointer";

// The 20 characters are exactly "_tsr-stringcontainer"; the wording after them is not compared,
// and a shorter text does not match.
bool issconerror(const std::string& text) { return text.compare(0, 20, SCON_ERROR, 20) == 0; }

void TTSRStringContainer::clear() {
  slotcount = 1;
  textcount = 0;
  slotmap.assign(1, 0);
  texts.assign(1, std::string());
}

// On a fresh pool n = 3 raises slotcount from 1 to 5 and answers 4: the block is slots 1 to 4.
int32_t TTSRStringContainer::reserveslots(int32_t n) {
  platform::checkrange(n, 0, 1000000, "TTSRStringContainer.reserveslots");
  slotcount = platform::addchecked(slotcount, n + 1);
  slotmap.resize(static_cast<size_t>(slotcount), 0);
  return slotcount - 1;
}

void TTSRStringContainer::setslot(const std::string& text, int32_t slot) {
  platform::checkrange(slot, 0, static_cast<int64_t>(slotmap.size()) - 1, "TTSRStringContainer.setslot");
  uint16_t& map = slotmap[static_cast<size_t>(slot)];
  if (map == 0) {
    // Slot indices are 16 bits wide: text 65536 cannot be mapped.
    platform::checkrange(static_cast<int64_t>(textcount) + 1, 1, 65535, "TTSRStringContainer.setslot");
    ++textcount;
    texts.resize(static_cast<size_t>(textcount) + 1);
    map = static_cast<uint16_t>(textcount);
  }
  texts[map] = text.substr(0, 255);
}

std::string TTSRStringContainer::getslot(int32_t slot) const {
  if (slot == 0) return {};
  platform::checkrange(slot, 0, static_cast<int64_t>(slotmap.size()) - 1, "TTSRStringContainer.getslot");
  // A slot reserved but not yet written maps to text 0 and reads as empty.
  return texts[slotmap[static_cast<size_t>(slot)]];
}

} // namespace framework
