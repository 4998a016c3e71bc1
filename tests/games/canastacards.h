// Canasta cards written short for the tests: "7h", "Tc" (ten), "Ad", "2s", "3h", "Xc" (Joker).
#pragma once
#include <sstream>
#include <string>

#include "cardtable/typen.h"

namespace canastatest {

inline const std::string RANKS = "789JQKTA23456X", SUITS = "cshd";

inline cardtable::TCard card(const std::string& s) {
  return {uint8_t(RANKS.find(s[0]) + 1), uint8_t(SUITS.find(s[1]) + 1), 0};
}

// The cards in order, each with its place in the list.
inline cardtable::THand hand(const std::string& cards) {
  cardtable::THand h;
  std::istringstream in(cards);
  std::string c;
  while (in >> c) {
    cardtable::TCard k = card(c);
    k.pos = int16_t(h.anz + 1);
    h.k[++h.anz] = k;
  }
  return h;
}

inline std::string text(const cardtable::THand& h) {
  std::string s;
  for (int32_t i = 1; i <= h.anz; ++i)
    s += (s.empty() ? "" : " ") + std::string(1, RANKS[size_t(h.k[i].t - 1)]) + SUITS[size_t(h.k[i].f - 1)];
  return s;
}

} // namespace canastatest
