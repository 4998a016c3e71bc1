/*
 * Encodes and classifies the discovery datagrams. No kind byte travels, so the reader tells query
 * from answer by the length and by comparing the text with the own id.
 */
#include "net/discoverydata.h"

namespace net {

namespace {

constexpr size_t LENGTHMAX = 255;

std::vector<uint8_t> counted(std::string_view text) {
  text = text.substr(0, LENGTHMAX);
  // The fill value writes the length everywhere and the loop overwrites all but byte 0: "abc"
  // becomes 3, 'a', 'b', 'c'.
  std::vector<uint8_t> d(text.size() + 1, uint8_t(text.size()));
  for (size_t i = 0; i < text.size(); ++i) d[i + 1] = uint8_t(text[i]);
  return d;
}

} // namespace

std::vector<uint8_t> queryDatagram(std::string_view gameid) { return counted(gameid.substr(0, GAMEIDLENGTH)); }

std::vector<uint8_t> answerDatagram(std::string_view rules) { return counted(rules); }

TDatagram readDatagram(std::span<const uint8_t> bytes, std::string_view owngameid) {
  if (bytes.empty()) return {};
  const size_t length = bytes[0];
  if (length + 1 > bytes.size() || (length != GAMEIDLENGTH && length < ANSWERMIN)) return {};
  std::string text(bytes.begin() + 1, bytes.begin() + 1 + std::ptrdiff_t(length));
  if (text == owngameid) return {dgQuery, std::move(text)};
  if (length == GAMEIDLENGTH) return {}; // a query of another game
  return {dgAnswer, std::move(text)};
}

} // namespace net
