/*
 * Answers the rule questions of Canasta from its arguments alone, without touching the table or
 * keeping state. caIsValidMeld is the base: the rank of a meld, the canasta test, laying out and
 * using the pile's top card all go through it. caJudgePile builds on these to decide whether the
 * pile may be taken, and caScoreSide adds up a side at the end. Hands count from 1 to anz, and
 * TCaOptions carries the variants.
 */
#include "games/rummy/canastarules.h"

#include <cctype>

#include "cardtable/skat_1.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

bool caIsWild(const TCard& c) { return c.t == caTwo || c.t == caJoker; }
bool red3(const TCard& c) { return c.t == caThree && (c.f == 3 || c.f == 4); }
bool caIsBlack3(const TCard& c) { return c.t == caThree && (c.f == 1 || c.f == 2); }
bool caBlocksPile(const TCard& c) { return caIsWild(c) || caIsBlack3(c); }

int32_t caCardValue(const TCard& c, const TCaOptions& o) {
  switch (c.t) {
  case caJoker: return o.jokervalue;
  case caAce:
  case caTwo: return 20;
  case caEight:
  case caNine:
  case caTen:
  case caJack:
  case caQueen:
  case caKing: return 10;
  case caSeven:
  case caThree:
  case caFour:
  case caFive:
  case caSix: return 5;
  default: return 0;
  }
}

int32_t caCardPoints(const THand& h, const TCaOptions& o) {
  // Red threes lie alone, so the first card tells the whole pile. Their worth comes from
  // caMeldValue as a bonus, not as card points.
  if (h.anz > 0 && red3(h.k[1])) return 0;
  int32_t sum = 0;
  for (int32_t i = 1; i <= h.anz; ++i) sum += caCardValue(h.k[i], o);
  return sum;
}

int32_t caWildCount(const THand& h) {
  int32_t w = 0;
  for (int32_t i = 1; i <= h.anz; ++i) w += caIsWild(h.k[i]) ? 1 : 0;
  return w;
}

int32_t caMeldValue(const THand& h, int32_t mode, const TCaOptions& o) {
  if (h.anz == 0) return 0;
  int32_t v = 0;
  if (red3(h.k[1])) {
    if (mode == cvAll || mode == cvRed3) {
      int32_t reds = 0;
      for (int32_t i = 1; i <= h.anz; ++i) reds += red3(h.k[i]) ? 1 : 0;
      // The bonus for four replaces the single ones and does not come on top.
      v += h.anz < 4 ? reds * o.bonusred3 : o.bonus4red3;
    }
    return v;
  }
  if (mode == cvAll || mode == cvCards) v += caCardPoints(h, o);
  if ((mode == cvAll || mode == cvCanasta) && caIsCanasta(h, o)) {
    const int32_t w = caWildCount(h);
    // The all-wild case must be asked first, because it also meets w > 0.
    v += w == h.anz ? o.bonuswild : w > 0 ? o.bonusmixed : o.bonusnatural;
  }
  return v;
}

namespace {

int32_t firstnatural(const THand& h) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (!caIsWild(h.k[i])) return i;
  return 0;
}

bool all(const THand& h, bool (*test)(const TCard&)) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (!test(h.k[i])) return false;
  return true;
}

} // namespace

int32_t caNaturalRank(const THand& h) {
  const int32_t p = firstnatural(h);
  return p == 0 ? 0 : h.k[p].t;
}

bool caSameRank(const THand& h, const TCaOptions& o) {
  const int32_t w = caWildCount(h);
  // With wild canastas in play, a list at least half wild passes only if it is wild throughout:
  // two kings with two twos fail here. An empty list passes either way.
  if (o.wildcanasta && 2 * w >= h.anz) return w == h.anz;
  const int32_t r = caNaturalRank(h);
  for (int32_t i = 1; i <= h.anz; ++i)
    if (!caIsWild(h.k[i]) && h.k[i].t != r) return false;
  return true;
}

bool caIsValidMeld(const THand& h, const TCaOptions& o) {
  const int32_t n = h.anz, w = caWildCount(h);
  if (o.wildcanasta && n >= 3 && w == n) return true;
  const int32_t r = caNaturalRank(h);
  // Two aces with three twos pass this line, as 5 - 3 = 2 naturals; whether they make a meld is
  // then up to caSameRank, which refuses them when wild canastas are on.
  if (n >= 3 && w <= 3 && r != 0 && r != caThree && (2 * w < n || n - w >= 2)) return caSameRank(h, o);
  // Threes lie alone: a pile of red threes, or black threes only when going out; every card is looked at.
  if (w == 0 && n >= 1 && red3(h.k[1])) return all(h, red3);
  if (w == 0 && n >= 3 && caIsBlack3(h.k[1])) return all(h, caIsBlack3);
  return false;
}

// 0 stands for no valid meld. Red and black threes both give caThree.
int32_t caMeldRank(const THand& h, const TCaOptions& o) {
  if (!caIsValidMeld(h, o)) return 0;
  const int32_t r = caNaturalRank(h);
  return r != 0 ? r : o.wildcanasta ? CAWILDRANK : 0;
}

bool caIsCanasta(const THand& h, const TCaOptions& o) { return h.anz >= CACANASTA && caIsValidMeld(h, o); }

// The limits belong to the higher step: 1499 asks for 50, 1500 for 90.
int32_t caFirstMeldMinimum(int32_t total) {
  if (total < 0) return 15;
  if (total < 1500) return 50;
  if (total < 3000) return 90;
  return 120;
}

int32_t caParseNumber(const std::string& text) {
  // Text that does not start with a digit means no limit. Otherwise the digits before the last
  // blank count, so "5000 x" gives 5000. The check inside the loop stops long numbers before they
  // overflow.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return CANOLIMIT;
  const size_t blank = text.rfind(' ');
  const std::string part = blank == std::string::npos ? text : text.substr(0, blank);
  int64_t v = 0;
  for (char ch : part) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) break;
    v = v * 10 + (ch - '0');
    if (v > CANOLIMIT) return CANOLIMIT;
  }
  return int32_t(v);
}

int32_t caHandSize(int32_t startcards, bool tutorial, int32_t players, int32_t packs) {
  // A set number of cards goes before the tutorial, and the tutorial before the number of players.
  if (startcards != 0) return startcards;
  if (tutorial) return 13;
  if (players == 2) return 15;
  if (players == 3) return 13;
  return packs == 2 ? 11 : 13;
}

std::vector<TCard> caDeckCards(int32_t packs) {
  std::vector<TCard> deck;
  // Each pack has four of every rank but only two jokers, which makes 54 cards.
  for (int32_t p = 1; p <= packs; ++p)
    for (int32_t t = 1; t <= caJoker; ++t)
      for (int32_t f = 1; f <= 4; ++f)
        if (t != caJoker || f <= 2) deck.push_back(cardtable::makecard(t, f));
  return deck;
}

int32_t caSortValue(const TCard& c) {
  // The factor 5 leaves room for the four suits inside a rank: order 14 ends at 74 and order 15
  // starts at 76.
  static constexpr int32_t ORDER[15] = {0, 14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13, 22};
  return c.t <= caJoker ? 5 * ORDER[c.t] + c.f : 0;
}

int32_t caSideOf(int32_t seat, int32_t players, bool teams) {
  if (!teams || (players != 4 && players != 6)) return seat;
  // Partners sit opposite: with four players seats 1 and 3 form side 1, with six seats 1 and 4 do.
  // In other games each seat is its own side.
  return (seat - 1) % (players / 2) + 1;
}

bool caSideHasMeld(const TCaSide& side, int32_t rank, const TCaOptions& o) { return caSideMeldIndex(side, rank, o) >= 0; }

int32_t caSideMeldIndex(const TCaSide& side, int32_t rank, const TCaOptions& o) {
  // Threes are never reported as a meld to add to, and rank 0 would otherwise match an invalid
  // meld.
  if (rank == caThree || rank == 0) return -1;
  for (int32_t i = int32_t(side.melds.size()) - 1; i >= 0; --i)
    if (caMeldRank(side.melds[size_t(i)], o) == rank) return i;
  return -1;
}

int32_t caNaturalsOf(const THand& h, int32_t rank) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += h.k[i].t == rank && !caIsWild(h.k[i]) ? 1 : 0;
  return n;
}

bool caHoldsPair(const THand& hand, const TCard& c) { return c.t != 0 && !caIsWild(c) && caNaturalsOf(hand, c.t) >= 2; }

bool caCanLayOut(const THand& list, int32_t handcount, int32_t incoming, bool human, const TCaSide& side,
                 const TCaOptions& o) {
  if (!caIsValidMeld(list, o)) return false;
  // left is what the hand holds after the lay, with the pile cards still to come. Black threes may
  // go down only if it is at most 1. A computer seat may not get that low without a canasta, while
  // for a human this function lets it pass.
  const int32_t left = handcount - list.anz + incoming;
  if (caIsBlack3(list.k[1]) && left > 1) return false;
  const bool canasta = side.hascanasta || caIsCanasta(list, o);
  if (!human && left <= 1 && !canasta) return false;
  return !caSideHasMeld(side, caMeldRank(list, o), o);
}

namespace {

// r is the number of cards left: two or more are fine, one or none needs a canasta, and a negative
// number never passes.
bool restpasses(int32_t r, bool canasta) { return r >= 2 || (r >= 0 && canasta); }

// The meld with the card laid on: wild cards in front, natural ones behind.
THand withcard(const THand& meld, const TCard& c) {
  THand m = meld;
  if (caIsWild(c)) cardtable::handinsertk(m, c, 1);
  else cardtable::handaddk(m, c);
  return m;
}

} // namespace

// below counts the pile cards under the top one, which join the hand. A new meld uses up two hand
// cards: with three in hand and a pile of one, 3 - 2 + 0 = 1 is left, so the side needs a canasta.
bool caCanUseTopCard(const THand& hand, const TCard& card, int32_t below, const TCaSide& side, const TCaOptions& o) {
  if (card.t == 0 || below < 0 || caBlocksPile(card)) return false;
  const int32_t h = hand.anz;
  const bool newmeld = !caSideHasMeld(side, card.t, o) && card.t != caThree;
  if (newmeld && caHoldsPair(hand, card) && restpasses(h - 2 + below, side.hascanasta)) return true;
  if (newmeld && caNaturalsOf(hand, card.t) == 1 && caWildCount(hand) >= 1 &&
      restpasses(h - 2 + below, side.hascanasta))
    return true;
  // Laying the top card onto a meld costs no hand card, so all of h + below remains; a single card
  // left is enough if this lay completes the canasta.
  for (const THand& m : side.melds) {
    if (m.anz == 0 || red3(m.k[1])) continue;
    const THand t = withcard(m, card);
    if (!caIsValidMeld(t, o)) continue;
    if (h + below >= 2) return true;
    if (h + below == 1 && (side.hascanasta || caIsCanasta(t, o))) return true;
  }
  return false;
}

// Decides on taking the pile and by which rule: takemode 1 for a frozen pile, 2 for a side without
// a meld, 3 for one that has laid out, 0 for no. A wild card anywhere in the pile freezes it.
TCaPileJudge caJudgePile(const THand& pile, const THand& hand, const TCaSide& side, int32_t minmeld,
                         int32_t maxzugpoints, int32_t maxzugpilepts, const TCaOptions& o) {
  TCaPileJudge j;
  j.frozen = o.frozenpile != 0 || caWildCount(pile) > 0;
  if (pile.anz == 0) return j;
  const TCard top = pile.k[pile.anz];
  const int32_t below = pile.anz - 1;
  if (caBlocksPile(top) || (pile.anz == 1 && hand.anz == 1)) return j;
  const bool usable = caCanUseTopCard(hand, top, below, side, o);
  if (j.frozen) {
    // Only a natural pair takes a frozen pile, and the three cards must then go down.
    const bool pair = caHoldsPair(hand, top) && restpasses(hand.anz - 2 + below, side.hascanasta);
    // The test against 0 keeps a negative maxzugpilepts out even when no minimum is set.
    j.maytake = maxzugpilepts >= minmeld && maxzugpilepts >= 0 && pair && usable;
    j.takemode = j.maytake ? 1 : 0;
  } else if (!side.laidout) {
    j.maytake = maxzugpoints >= minmeld && usable;
    j.takemode = j.maytake ? 2 : 0;
  } else {
    j.maytake = usable;
    j.takemode = j.maytake ? 3 : 0;
  }
  return j;
}

TCaScore caScoreSide(const std::vector<THand>& melds, int32_t handpoints, bool wentout, bool concealed,
                     const TCaOptions& o) {
  TCaScore s;
  bool canasta = false;
  // Found in a pass of its own, because the sign of the laid points depends on all melds.
  for (const THand& m : melds) canasta = canasta || caIsCanasta(m, o);
  for (const THand& m : melds) {
    s.laid += caMeldValue(m, cvCards, o);
    s.red3 += caMeldValue(m, cvRed3, o);
    s.canastas += caMeldValue(m, cvCanasta, o);
  }
  if (o.negnocanasta && !canasta) s.laid = -s.laid;
  // Red threes bring no card points, so a side with nothing else has laid 0 and they count against
  // it: 200 for them and 45 in hand make -245, unless the option keeps them positive.
  if (s.laid == 0 && !o.red3positive) s.red3 = -s.red3;
  s.hand = handpoints;
  s.bonus = wentout ? (concealed ? o.bonusconcealed : o.bonusout) : 0;
  s.total = s.laid + s.red3 - s.hand + s.canastas + s.bonus;
  return s;
}

} // namespace games
