#include "games/rummy/rommestate.h"

#include <algorithm>

namespace games {

using namespace cardtable;

namespace {

class TWriter {
public:
  std::vector<uint8_t> bytes;
  void operator()(const uint8_t& v) { bytes.push_back(v); }
  void operator()(const int16_t& v) { put(uint16_t(v), 2); }
  void operator()(const int32_t& v) { put(uint32_t(v), 4); }
  void operator()(const TCard& c) {
    (*this)(c.t), (*this)(c.f), (*this)(c.pos);
  }
  void operator()(const THand& h) {
    for (const TCard& c : h.k) (*this)(c);
    (*this)(h.anz);
    raw(h.gamebytes), (*this)(h.owner), raw(h.gamebytes2), raw(h.seatbytes), raw(h.seatgroups);
  }
  template <typename T, int Lo, int Hi>
  void operator()(const platform::TRangeArray<T, Lo, Hi>& a) {
    for (const T& x : a) (*this)(x);
  }

private:
  void put(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  }
  template <size_t N>
  void raw(const uint8_t (&b)[N]) {
    bytes.insert(bytes.end(), b, b + N);
  }
};

class TReader {
public:
  explicit TReader(const uint8_t* b) : at(b) {}
  void operator()(uint8_t& v) { v = *at++; }
  void operator()(int16_t& v) { v = int16_t(get(2)); }
  void operator()(int32_t& v) { v = int32_t(get(4)); }
  void operator()(TCard& c) { (*this)(c.t), (*this)(c.f), (*this)(c.pos); }
  void operator()(THand& h) {
    for (TCard& c : h.k) (*this)(c);
    (*this)(h.anz);
    raw(h.gamebytes), (*this)(h.owner), raw(h.gamebytes2), raw(h.seatbytes), raw(h.seatgroups);
  }
  template <typename T, int Lo, int Hi>
  void operator()(platform::TRangeArray<T, Lo, Hi>& a) {
    for (T& x : a) (*this)(x);
  }

private:
  uint32_t get(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= uint32_t(*at++) << (8 * i);
    return v;
  }
  template <size_t N>
  void raw(uint8_t (&b)[N]) {
    std::copy(at, at + N, b);
    at += N;
  }
  const uint8_t* at;
};

} // namespace

std::vector<uint8_t> rommestatewrite(const TRommeState& s) {
  TWriter w;
  w.bytes.reserve(ROMMESTATEBYTES);
  rommestatefields(s, w);
  return std::move(w.bytes);
}

bool rommestateread(const uint8_t* block, size_t size, TRommeState& s) {
  if (!block || size < size_t(ROMMESTATEBYTES)) return false;
  TRommeState r;
  rommestatefields(r, TReader(block));
  // A stored count beyond the list would index past it later.
  for (const THand* h : {&r.selmeld, &r.deadwoodhand, &r.layoffcards})
    if (h->anz < 0 || h->anz > HANDMAX) return false;
  if (r.cachecount < 0 || r.cachecount > HANDMAX) return false;
  s = r;
  return true;
}

} // namespace games
