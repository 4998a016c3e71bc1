// The two datagrams of the LAN discovery, both a length byte and that many characters: the query
// carries the searcher's five-character game id, the answer the host's rules text.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace net {

constexpr size_t GAMEIDLENGTH = 5;
constexpr size_t ANSWERMIN = 21; // shorter texts than this are no answer
constexpr size_t DATAGRAMMAX = 256;

std::vector<uint8_t> queryDatagram(std::string_view gameid);
// The rules text cut to 255 characters.
std::vector<uint8_t> answerDatagram(std::string_view rules);

enum TDatagramKind : uint8_t { dgIgnored, dgQuery, dgAnswer };
struct TDatagram {
  TDatagramKind kind = dgIgnored;
  std::string text;
};
// What a received datagram is to a machine whose game id is owngameid: a query for the own game,
// an answer (21 characters or more), or nothing: a length beyond the bytes received, a length of
// 1..4 or 6..20, or another game's query.
TDatagram readDatagram(std::span<const uint8_t> bytes, std::string_view owngameid);

} // namespace net
