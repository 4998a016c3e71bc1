/*
 * Works out on card lists what Hearts allows and what it costs: the playable cards, the trick's
 * winner, the score and the way of the pass. Hand order and trick winner rest on one number per
 * card, joined from a rank and a suit weight, and the table's sort keys are filled from the same
 * numbers. heartsScore() turns a finished deal's counts into the points that heartsResultWords()
 * puts into text. No function keeps state.
 */
#include "games/tricks/heartsrules.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

// The suit step exceeds the largest rank weight (22), so suits do not overlap, and ORDERTOP less a
// weight stays positive.
constexpr int32_t SUITSTEP = 30, ORDERTOP = 25, NOWIN = 10000;
constexpr uint8_t JOKER = 14;

bool same(const TCard& a, uint8_t rank, uint8_t suit) { return a.t == rank && a.f == suit; }

bool holdssuit(const THand& h, uint8_t suit) {
  for (int32_t i = 1; i <= h.anz; ++i)
    if (h.k[i].f == suit) return true;
  return false;
}

// The cards of h for which keep holds, in h's order.
template <typename Keep>
THand filtered(const THand& h, Keep keep) {
  THand out;
  for (int32_t i = 1; i <= h.anz; ++i)
    if (keep(h.k[i])) out.k[++out.anz] = h.k[i];
  return out;
}

} // namespace

bool heartsIsTwoOfClubs(const TCard& c) { return same(c, HTTWO, HTCLUBS); }
bool heartsIsQueenOfSpades(const TCard& c) { return same(c, HTQUEEN, HTSPADES); }
bool heartsIsPenaltyCard(const TCard& c) { return c.f == HTHEARTS || heartsIsQueenOfSpades(c); }

int32_t heartsRankWeight(uint8_t rank) {
  // Rank codes 1..14: 7 8 9 J Q K 10 A 2 3 4 5 6 Joker.
  static constexpr int32_t weight[] = {0, 14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13, 22};
  return rank <= JOKER ? weight[rank] : 0;
}

int32_t heartsSuitWeight(uint8_t suit) {
  static constexpr int32_t weight[] = {0, 4, 2, 1, 3};
  return suit <= HTDIAMONDS ? weight[suit] : 0;
}

int32_t heartsTrickValue(const TCard& c) { return heartsRankWeight(c.t) + SUITSTEP * heartsSuitWeight(c.f); }
// The rank is subtracted so that a descending sort puts low cards first: the 2 of Clubs has 25 - 9
// + 120 = 136, the Ace 124.
int32_t heartsOrderValue(const TCard& c) { return ORDERTOP - heartsRankWeight(c.t) + SUITSTEP * heartsSuitWeight(c.f); }

void heartsFillSortKeys(cardtable::TPrlTab& prl, cardtable::TPrlTab& prl0) {
  for (uint8_t f = 1; f <= 4; ++f)
    for (uint8_t t = 1; t <= JOKER; ++t) {
      prl[f][t] = heartsTrickValue(TCard{t, f, 0});
      prl0[f][t] = heartsOrderValue(TCard{t, f, 0});
    }
}

void heartsHandOrder(THand& h) {
  // Descending by the hand-order value, as the table sorts a hand.
  for (int32_t pass = 1; pass <= h.anz; ++pass)
    for (int32_t i = 1; i < h.anz; ++i)
      if (heartsOrderValue(h.k[i + 1]) > heartsOrderValue(h.k[i])) std::swap(h.k[i], h.k[i + 1]);
  for (int32_t i = 1; i <= h.anz; ++i) h.k[i].pos = int16_t(i);
}

int32_t heartsCardPoints(const TCard& c) {
  if (heartsIsQueenOfSpades(c)) return HTQUEENPOINTS;
  return c.f == HTHEARTS ? 1 : 0;
}

int32_t heartsPoints(const THand& h) {
  int32_t sum = 0;
  for (int32_t i = 1; i <= h.anz; ++i) sum += heartsCardPoints(h.k[i]);
  return sum;
}

bool heartsMayFollowIn(const TCard& a, const TCard& b, const THand& hand) {
  return b.t == 0 || a.f == b.f || !holdssuit(hand, b.f);
}

THand heartsLegal(const THand& hand, const TCard& lead, bool passing, bool broken) {
  if (passing) return hand;
  if (lead.t == 0) {
    for (int32_t i = 1; i <= hand.anz; ++i)
      if (heartsIsTwoOfClubs(hand.k[i])) return filtered(hand, heartsIsTwoOfClubs);
    if (broken) return hand;
    // The Queen of Spades stays in this list: before hearts are broken only hearts are barred from
    // the lead.
    const THand noheart = filtered(hand, [](const TCard& c) { return c.f != HTHEARTS; });
    return noheart.anz > 0 ? noheart : hand;
  }
  THand follow = filtered(hand, [&](const TCard& c) { return heartsMayFollowIn(c, lead, hand); });
  if (follow.anz == 0) follow = hand;
  // With 13 cards the seat has not played in this deal yet. The penalty ban works on what the
  // follow rule left, so it lapses for a hand of hearts and the Queen alone.
  if (hand.anz < HTHANDSIZE) return follow;
  const THand clean = filtered(follow, [](const TCard& c) { return !heartsIsPenaltyCard(c); });
  return clean.anz > 0 ? clean : follow;
}

int32_t heartsTrickWinnerPlace(const THand& trick) {
  if (trick.anz == 0) return 0;
  int32_t best = 1;
  for (int32_t i = 2; i <= trick.anz; ++i)
    if (trick.k[i].f == trick.k[1].f && heartsTrickValue(trick.k[i]) > heartsTrickValue(trick.k[best])) best = i;
  return best;
}

THtScore heartsScore(const THtDealCards& deal, bool sonneoption) {
  THtScore s;
  for (int32_t p = 1; p <= HTSEATS && sonneoption; ++p)
    if (deal.cards[size_t(p)] == HTDECKCARDS && s.sonne == 0) s.sonne = p;
  // All 52 cards also bring all 26 points, so the Sonne is looked for first and shuts this out.
  // With the option off, the same deal is a Durchmarsch and costs the others 26, not 52.
  for (int32_t p = 1; p <= HTSEATS && s.sonne == 0; ++p)
    if (deal.points[size_t(p)] == HTDECKPOINTS && s.shooter == 0) s.shooter = p;
  for (int32_t p = 1; p <= HTSEATS; ++p) {
    int32_t& v = s.points[size_t(p)];
    if (p == s.sonne || p == s.shooter) v = 0;
    else if (s.sonne != 0) v = HTSONNEPOINTS;
    else if (s.shooter != 0) v = HTDECKPOINTS;
    else v = deal.points[size_t(p)];
  }
  return s;
}

std::string heartsResultWords(const THtScore& score, int32_t seat,
                              const std::function<std::string(const std::string&)>& fragment) {
  if (seat == score.shooter) return fragment("f_hearts_durchmarsch");
  if (seat == score.sonne) return fragment("f_hearts_sonne");
  if (seat < 1 || seat > HTSEATS) return "";
  // The number stands directly before the fragment, so a space between them must come from the
  // fragment's text.
  return std::to_string(score.points[size_t(seat)]) + fragment("f_dialog_punkte");
}

int32_t heartsDealWinner(const std::array<int32_t, HTSEATS + 1>& points) {
  int32_t winner = 1;
  for (int32_t p = 2; p <= HTSEATS; ++p)
    if (points[size_t(p)] < points[size_t(winner)] && points[size_t(p)] < NOWIN) winner = p;
  return winner;
}

int32_t heartsPassOffset(int32_t deals) {
  static constexpr int32_t offsets[] = {-1, 1, 2, 0};
  // A negative counter has a negative remainder, and adding 4 brings it back into 0..3: -1 gives
  // index 3, no pass.
  return offsets[((deals % 4) + 4) % 4];
}

int32_t heartsPassTarget(int32_t seat, int32_t offset) {
  // For seat 1, offset -1 gives (0 + 1) % 4 + 1 = 2, offset 1 wraps round to 4, and offset 2 gives
  // 3.
  return ((seat - 1 - offset) % HTSEATS + HTSEATS) % HTSEATS + 1;
}

} // namespace games
