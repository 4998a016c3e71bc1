// Cards of the Go Fish and Old Maid tests by short names: "7h", "Tc" (ten), "Ad", "2s", "Xc" (the
// Joker); rank codes 1..8 = 7, 8, 9, J, Q, K, T, A; 9..13 = 2..6; 14 the Joker.
#pragma once
#include <sstream>
#include <string>

#include "cardtable/typen.h"

namespace fishcards {

inline const std::string RANKS = "789JQKTA23456X", SUITS = "cshd";

inline cardtable::TCard card(const std::string& s) {
  return {uint8_t(RANKS.find(s[0]) + 1), uint8_t(SUITS.find(s[1]) + 1), 0};
}

inline cardtable::THand hand(const std::string& cards) {
  cardtable::THand h;
  std::istringstream in(cards);
  std::string c;
  while (in >> c) h.k[++h.anz] = card(c);
  return h;
}

// The cards by name, each with "@" and its hand index where the list keeps one.
inline std::string text(const cardtable::THand& h) {
  std::string out;
  for (int32_t i = 1; i <= h.anz; ++i) {
    if (!out.empty()) out += " ";
    out += std::string(1, RANKS[size_t(h.k[i].t - 1)]) + SUITS[size_t(h.k[i].f - 1)];
    if (h.k[i].pos > 0) out += "@" + std::to_string(h.k[i].pos);
  }
  return out;
}

} // namespace fishcards
