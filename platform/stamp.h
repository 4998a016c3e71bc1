// A fingerprint (64 bits) built from plain values and strings: equal inputs, equal stamps. Every
// step is a bijection of the stamp so far, so a change of any one eight-byte word always shows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace platform {

struct TStamp {
  static constexpr uint64_t PRIME = 1099511628211ull;
  uint64_t h = 1469598103934665603ull;
  // Eight bytes a step; the shift brings the product's high bits down, where the next word meets
  // them, so that changes in the top bits of two words cannot cancel out.
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (; n >= 8; b += 8, n -= 8) {
      uint64_t w;
      std::memcpy(&w, b, sizeof w);
      h = (h ^ w) * PRIME;
      h ^= h >> 32;
    }
    for (; n > 0; ++b, --n) h = (h ^ *b) * PRIME;
  }
  template <typename T> void add(const T& v) { bytes(&v, sizeof v); }
  void add(const std::string& v) {
    add(v.size());
    bytes(v.data(), v.size());
  }
};

} // namespace platform
