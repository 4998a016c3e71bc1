/*
 * Walks a byte block field by field for both directions of a game's state: seek sets the place,
 * and each field then takes its width from there and moves the place on. Access goes through take,
 * so a field past the end raises before a byte of it is touched. Cards and hands break down into
 * the same sequence in writer and reader, and the two must stay equal.
 */
#include "games/rummy/statebytes.h"

#include <cctype>

namespace games {

using cardtable::TCard;
using cardtable::THand;

void TStateCursor::seek(int32_t offset) {
  if (offset < 0 || size_t(offset) > size) throw platform::ERangeError("game region: place out of range");
  at = size_t(offset);
}

size_t TStateCursor::take(size_t n) {
  // The place never exceeds size, so this subtraction cannot wrap, while at + n could for a huge
  // n.
  if (n > size - at) throw platform::ERangeError("game region: field past the end");
  const size_t p = at;
  at += n;
  return p;
}

void TStateWriter::operator()(const TCard& c) { (*this)(c.t), (*this)(c.f), (*this)(c.pos); }

void TStateWriter::operator()(const THand& h) {
  for (const TCard& c : h.k) (*this)(c);
  (*this)(h.anz);
  raw(h.gamebytes), (*this)(h.owner), raw(h.gamebytes2), raw(h.seatbytes), raw(h.seatgroups);
}

void TStateWriter::put(uint32_t v, int n) {
  const size_t p = take(size_t(n));
  for (int i = 0; i < n; ++i) block[p + size_t(i)] = uint8_t(v >> (8 * i));
}

void TStateReader::operator()(TCard& c) { (*this)(c.t), (*this)(c.f), (*this)(c.pos); }

void TStateReader::operator()(THand& h) {
  for (TCard& c : h.k) (*this)(c);
  (*this)(h.anz);
  raw(h.gamebytes), (*this)(h.owner), raw(h.gamebytes2), raw(h.seatbytes), raw(h.seatgroups);
}

uint32_t TStateReader::get(int n) {
  const size_t p = take(size_t(n));
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= uint32_t(block[p + size_t(i)]) << (8 * i);
  return v;
}

int32_t captionnumber(const std::string& text, int32_t none) {
  constexpr size_t MOSTDIGITS = 6;
  size_t n = 0;
  int32_t v = 0;
  // Six digits at most keep v within int32_t: "1234567" gives 123456.
  while (n < text.size() && n < MOSTDIGITS && std::isdigit(static_cast<unsigned char>(text[n])))
    v = v * 10 + (text[n++] - '0');
  return n == 0 ? none : v;
}

} // namespace games
