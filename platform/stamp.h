// A fingerprint (FNV-1a, 64 bits) built from plain values and strings: equal inputs, equal stamps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct TStamp {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T> void add(const T& v) { bytes(&v, sizeof v); }
  void add(const std::string& v) {
    add(v.size());
    bytes(v.data(), v.size());
  }
};

} // namespace platform
