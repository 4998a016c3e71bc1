// The string pool: one growing array of 255-character texts addressed through 16-bit slots.
// Elements own blocks of consecutive slots for their long texts and list strings.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace framework {

// What a failed read of an element string yields; callers test its first 20 characters.
extern const char* const SCON_ERROR;
bool issconerror(const std::string& text);

class TTSRStringContainer {
public:
  TTSRStringContainer() { clear(); }
  void clear();
  // Reserves n + 1 new slots and answers the last one.
  int32_t reserveslots(int32_t n);
  // Stores the text (cut to 255 characters) in the slot; a slot outside the map is a range error.
  void setslot(const std::string& text, int32_t slot);
  std::string getslot(int32_t slot) const;

  int32_t slotcount = 1; // slot 0 is never part of a block
  int32_t textcount = 0;
  std::vector<uint16_t> slotmap;
  std::vector<std::string> texts; // entry 0 stays empty
};

} // namespace framework
