// The game units' regions of the game state as bytes: each field little-endian at its place, in the
// order the unit's field list visits them. One writer and one reader serve every game's region; a
// field that would run past the block's end raises a range error.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "cardtable/typen.h"
#include "platform/sysutils.h"

namespace games {

// Stored widths in bytes.
constexpr int32_t storedwidth(const uint8_t&) { return 1; }
constexpr int32_t storedwidth(const int16_t&) { return 2; }
constexpr int32_t storedwidth(const int32_t&) { return 4; }
constexpr int32_t storedwidth(const cardtable::TCard&) { return 4; }
constexpr int32_t CARDLISTBYTES = sizeof(cardtable::THand);
constexpr int32_t storedwidth(const cardtable::THand&) { return CARDLISTBYTES; }
template <typename T, int Lo, int Hi>
constexpr int32_t storedwidth(const platform::TRangeArray<T, Lo, Hi>& a) {
  return a.count * storedwidth(a.items[0]);
}

// A block of size bytes and the place of the next field in it.
class TStateCursor {
public:
  explicit TStateCursor(size_t size) : size(size) {}
  // The next field lies at offset.
  void seek(int32_t offset);

protected:
  // The place of the next n bytes, which must lie inside the block.
  size_t take(size_t n);

private:
  size_t size, at = 0;
};

class TStateWriter : public TStateCursor {
public:
  TStateWriter(uint8_t* block, size_t size) : TStateCursor(size), block(block) {}
  void operator()(const uint8_t& v) { block[take(1)] = v; }
  void operator()(const int16_t& v) { put(uint16_t(v), 2); }
  void operator()(const int32_t& v) { put(uint32_t(v), 4); }
  void operator()(const cardtable::TCard& c);
  void operator()(const cardtable::THand& h);
  template <typename T, int Lo, int Hi>
  void operator()(const platform::TRangeArray<T, Lo, Hi>& a) {
    for (const T& x : a) (*this)(x);
  }

private:
  void put(uint32_t v, int n);
  template <size_t N>
  void raw(const uint8_t (&b)[N]) {
    const size_t p = take(N);
    for (size_t i = 0; i < N; ++i) block[p + i] = b[i];
  }
  uint8_t* block;
};

class TStateReader : public TStateCursor {
public:
  TStateReader(const uint8_t* block, size_t size) : TStateCursor(size), block(block) {}
  void operator()(uint8_t& v) { v = block[take(1)]; }
  void operator()(int16_t& v) { v = int16_t(get(2)); }
  void operator()(int32_t& v) { v = int32_t(get(4)); }
  void operator()(cardtable::TCard& c);
  void operator()(cardtable::THand& h);
  template <typename T, int Lo, int Hi>
  void operator()(platform::TRangeArray<T, Lo, Hi>& a) {
    for (T& x : a) (*this)(x);
  }

private:
  uint32_t get(int n);
  template <size_t N>
  void raw(uint8_t (&b)[N]) {
    const size_t p = take(N);
    for (size_t i = 0; i < N; ++i) b[i] = block[p + i];
  }
  const uint8_t* block;
};

// Visits a field at its offset in the block: c.seek(offset), then the field.
template <typename Cursor>
struct TFieldAt {
  Cursor& c;
  template <typename T>
  void operator()(int32_t offset, T& field) const {
    c.seek(offset);
    c(field);
  }
};

// A game's region read into a new state record and written from one, through the game's field list
// (fields(state, visitor) visits each field at its offset); Visit is the field visitor, TFieldAt
// unless the game stores fields of its own kind.
template <typename TState, template <typename> class Visit = TFieldAt, typename TRegion, typename Fields>
TState readregion(const TRegion& region, Fields fields) {
  TState s;
  TStateReader r(region.bytes.data(), region.bytes.size());
  fields(s, Visit<TStateReader>{r});
  return s;
}

template <template <typename> class Visit = TFieldAt, typename TRegion, typename TState, typename Fields>
void writeregion(TRegion& region, const TState& s, Fields fields) {
  TStateWriter w(region.bytes.data(), region.bytes.size());
  TState copy = s;
  fields(copy, Visit<TStateWriter>{w});
}

// The number a caption of a settings selector starts with ("750 Punkte": 750), at most six digits;
// none when it starts with no digit ("Keine Grenze").
int32_t captionnumber(const std::string& text, int32_t none);

} // namespace games
