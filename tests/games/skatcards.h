// Skat cards written as the tests write them: "Jc", "Ts" (ten), "7d"; rank codes 1..8 are
// 7 8 9 J Q K T A, suits c s h d are 1..4.
#pragma once
#include <sstream>
#include <string>

#include "cardtable/typen.h"

namespace skattest {

inline cardtable::TCard card(const std::string& s) {
  static const std::string ranks = "789JQKTA", suits = "cshd";
  return {uint8_t(ranks.find(s[0]) + 1), uint8_t(suits.find(s[1]) + 1), 0};
}

inline cardtable::THand hand(const std::string& cards) {
  cardtable::THand h;
  std::istringstream in(cards);
  std::string c;
  while (in >> c) h.k[++h.anz] = card(c);
  return h;
}

inline std::string text(const cardtable::THand& h) {
  static const std::string ranks = "789JQKTA", suits = "cshd";
  std::string s;
  for (int i = 1; i <= h.anz; ++i) {
    if (!s.empty()) s += ' ';
    s += ranks[size_t(h.k[i].t - 1)];
    s += suits[size_t(h.k[i].f - 1)];
  }
  return s;
}

} // namespace skattest
