// Card lists for the rummy rule tests, written as a player reads them: "5h X 7h" is the Five of
// Hearts, a Joker and the Seven of Hearts. Ranks 2..9, T, J, Q, K, A; suits c, s, h, d; X is a Joker.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cardtable/typen.h"
#include "games/rummy/rommerules.h"

namespace rummytest {

inline cardtable::TCard card(const std::string& w) {
  using namespace games;
  cardtable::TCard c;
  if (w[0] == 'X') {
    c.t = rkJoker;
    c.f = uint8_t(w.size() > 1 ? w[1] - '0' : 1);
    return c;
  }
  static const std::string ranks = "23456789TJQKA";
  static const uint8_t codes[] = {rkTwo, rkThree, rkFour, rkFive, rkSix, rkSeven, rkEight,
                                  rkNine, rkTen, rkJack, rkQueen, rkKing, rkAce};
  static const std::string suits = "cshd";
  const size_t r = ranks.find(w[0]), s = w.size() > 1 ? suits.find(w[1]) : std::string::npos;
  if (r == std::string::npos || s == std::string::npos) {
    ADD_FAILURE() << "bad card " << w;
    return c;
  }
  c.t = codes[r];
  c.f = uint8_t(s + 1);
  return c;
}

// Positions 1..n in pos, as in a hand.
inline cardtable::THand hand(const std::string& text) {
  cardtable::THand h;
  std::istringstream in(text);
  std::string w;
  while (in >> w) {
    ++h.anz;
    h.k[h.anz] = card(w);
    h.k[h.anz].pos = h.anz;
  }
  return h;
}

inline std::string show(const cardtable::THand& h) {
  using namespace games;
  static const std::string ranks = "23456789TJQKA";
  std::string s;
  for (int i = 1; i <= h.anz; ++i) {
    if (!s.empty()) s += ' ';
    const cardtable::TCard& c = h.k[i];
    if (c.t == rkJoker) {
      s += 'X';
      continue;
    }
    const int n = rommeNaturalPlace(c.t);
    s += n >= 1 ? ranks[size_t(n - 1)] : '?';
    s += c.f >= 1 && c.f <= 4 ? "cshd"[c.f - 1] : '?';
  }
  return s;
}

} // namespace rummytest
