#include "games/casino/pokerki.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/skat_1.h"
#include "controller/central.h"
#include "framework/achtung.h"
#include "framework/host.h"
#include "games/casino/chipplaces.h"
#include "games/casino/pokerflow.h"

namespace games {

using cardtable::TCard;
using cardtable::THand64;

namespace {

constexpr uint8_t RANKS[] = {9, 10, 11, 12, 13, 1, 2, 3, 7, 4, 5, 6, 8};
constexpr int32_t BOARDSIZE = 5, SEVEN = 7;

std::vector<TCard> unseen(const THand64& hole, const THand64& board) {
  std::vector<TCard> deck;
  for (uint8_t f = 1; f <= 4; ++f)
    for (uint8_t t : RANKS) {
      const TCard c = cardtable::makecard(t, f);
      bool known = false;
      for (int32_t i = 1; i <= hole.anz; ++i) known = known || cardtable::samecard(hole.k[i], c);
      for (int32_t i = 1; i <= board.anz; ++i) known = known || cardtable::samecard(board.k[i], c);
      if (!known) deck.push_back(c);
    }
  return deck;
}

} // namespace

int32_t pkSamplesOf(int32_t level) { return level >= 3 ? 400 : level == 2 ? 200 : 100; }

float pkWinChance(const THand64& hole, const THand64& board, int32_t opponents, int32_t samples, double (*random)()) {
  std::vector<TCard> deck = unseen(hole, board);
  const int32_t missing = BOARDSIZE - std::min<int32_t>(board.anz, BOARDSIZE);
  const int32_t need = missing + 2 * opponents;
  if (opponents < 1 || samples < 1 || need > int32_t(deck.size())) return 1;
  double wins = 0;
  TCard own[SEVEN], other[SEVEN];
  for (int32_t n = 0; n < samples; ++n) {
    for (int32_t i = 0; i < need; ++i) std::swap(deck[size_t(i)], deck[size_t(i + int32_t(random() * double(deck.size() - size_t(i))))]);
    int32_t k = 0;
    own[k++] = hole.k[1], own[k++] = hole.k[2];
    for (int32_t i = 1; i <= std::min<int32_t>(board.anz, BOARDSIZE); ++i) own[k++] = board.k[i];
    for (int32_t i = 0; i < missing; ++i) own[k++] = deck[size_t(i)];
    const TPokerHand mine = pkEvalCards(own, SEVEN);
    bool lost = false;
    int32_t ties = 0;
    for (int32_t o = 0; o < opponents && !lost; ++o) {
      std::copy(own + 2, own + SEVEN, other + 2);
      other[0] = deck[size_t(missing + 2 * o)], other[1] = deck[size_t(missing + 2 * o + 1)];
      const int32_t c = pkCompareHands(mine, pkEvalCards(other, SEVEN));
      lost = c == 2;
      ties += c == 0 ? 1 : 0;
    }
    if (!lost) wins += 1.0 / double(ties + 1);
  }
  return float(wins / samples);
}

namespace {

struct TLevelStyle {
  double noise;     // how far the seat misjudges its chance
  double callslack; // calls this far below the pot odds
  double raiseedge; // raises with this much above its fair share
  double bluff;     // a bet with nothing, when nobody has bet
};
constexpr TLevelStyle STYLES[] = {{0.15, 0.25, 0.45, 0.02}, {0.06, 0.05, 0.3, 0.04}, {0.0, -0.02, 0.2, 0.06}};

int32_t raisesize(const TPokerKiView& v, double chance, double r) {
  const double share = v.level >= 3 ? 0.4 + chance : 0.5 + 0.5 * r;
  const int32_t want = int32_t(double(std::max(v.potsum, 2 * v.bigblind)) * share);
  return std::clamp(want, v.minraise, std::max(v.minraise, v.maxraise));
}

} // namespace

TPokerKiMove pokerkiDecide(const TPokerKiView& v, double (*random)()) {
  const TLevelStyle& st = STYLES[std::clamp(v.level, 1, 3) - 1];
  const double chance = std::clamp(double(v.chance) + st.noise * (2 * random() - 1), 0.0, 1.0);
  const double fair = 1.0 / double(v.opponents + 1);
  const double odds = v.tocall > 0 ? double(v.tocall) / double(v.potsum + v.tocall) : 0;
  const bool strong = chance > std::min(0.9, fair + st.raiseedge);
  const bool bluff = v.tocall == 0 && v.bettinground >= 3 && random() < st.bluff;
  if (strong || bluff) {
    const int32_t raise = raisesize(v, chance, random());
    // A raise the money cannot cover is the all-in, made only with a real chance.
    if (raise + v.tocall >= v.money) {
      if (v.mayallin && chance > 0.5) return {paAllIn, v.money};
    } else if (v.mayraise) {
      return {paRaise, raise};
    }
  }
  if (v.tocall == 0) return {paCheck, 0};
  if (chance + st.callslack >= odds) return {paCall, 0};
  return {paFold, 0};
}

namespace {

const std::optional<TPfpTable>& pfptable() {
  static const std::optional<TPfpTable> table =
      pkLoadPfp(framework::host.installdir() + "/data", [](const std::string& m) { framework::achtung("ACHTUNG! " + m); });
  return table;
}

float chanceof(int32_t seat, int32_t opponents, int32_t level) {
  const THand64 cards = pokerSeatCards(seat);
  THand64 hole, board;
  for (int32_t i = 1; i <= cards.anz; ++i) cardtable::hand64addk(i <= 2 ? hole : board, cards.k[i]);
  if (hole.anz < 2) return 0;
  if (board.anz == 0)
    if (const auto c = pkPreflopChance(pfptable(), hole.k[1], hole.k[2], opponents + 1)) return *c;
  return pkWinChance(hole, board, opponents, pkSamplesOf(level), cardtable::rnd);
}

// The level's misjudgement of a stored situation's distance.
int32_t noisy(int32_t level, int32_t d) {
  if (level == 3) return int32_t(std::nearbyint(d * (0.6 * cardtable::rnd() + 0.8)));
  if (level != 1) return d;
  for (const auto& [add, p] : {std::pair{15, 0.25}, {40, 0.25}, {100, 0.21}, {140, 0.21}, {300, 0.16}, {800, 0.16}})
    if (cardtable::rnd() < p) d += add;
  return d;
}

// After the flop a stored decision of a like situation is taken, where it fits the prompt.
bool fromstore(const TPokerState& s, int32_t seat, const TPokerKiView& v, TPokerKiMove& m) {
  if (v.bettinground < 3 || pokerbrain.storecount() == 0) return false;
  const int16_t a = pokerbrain.lookup(pokerSituation(s, seat, v.chance), seat,
                                      [&](int32_t d) { return noisy(v.level, d); });
  if (a == saNone) return false;
  const int32_t pass = v.tocall == 0 ? paCheck : paCall;
  if (a == saFoldCheck) m = {v.tocall == 0 ? paCheck : paFold, 0};
  else if (a == saCall) m = {pass, 0};
  else if (a >= saAllIn) m = v.mayallin ? TPokerKiMove{paAllIn, v.money} : TPokerKiMove{pass, 0};
  else {
    const int32_t raise = std::clamp(a * v.bigblind, v.minraise, std::max(v.minraise, v.maxraise));
    m = v.mayraise && raise + v.tocall < v.money ? TPokerKiMove{paRaise, raise} : TPokerKiMove{pass, 0};
  }
  return true;
}

// Now and then a seat remarks on its own raise of two big blinds or more, the likelier the larger.
void comment(const TPokerKiView& v, int32_t seat, const TPokerKiMove& m, int32_t inhand) {
  if (cardtable::rnd() >= 0.2 || inhand < 2) return;
  if (!(m.code == paRaise || m.code == paAllIn || (m.code == paCall && cardtable::rnd() < 0.15))) return;
  const int32_t bb = std::max(1, v.bigblind), f = m.code == paCall ? 0 : m.amount;
  if (f < 2 * bb) return;
  const int32_t h = f >= 30 * bb ? 10 : f >= 25 * bb ? 8 : f >= 20 * bb ? 5 : f >= 10 * bb ? 2 : f >= 8 * bb ? 0
                  : f >= 6 * bb ? -5 : f >= 4 * bb ? -10 : 0;
  pokerComment(inhand < 3 ? pcRaiseHeadsUp : pcRaiseAtTable, seat, std::min(100, h + 85));
}

} // namespace

void pokerki_step() {
  if (!cg) return;
  const int32_t seat = cg->gs.akspieler;
  if (seat < 1 || seat > PKSEATS) return;
  TPokerState s = pokerState();
  const int32_t players = cg->playercount;
  const TPokerSeat& t = s.seats[seat];
  TPokerKiView v;
  v.level = cg->gs.seatsettings[seat][cardtable::TTableRec::STRENGTH];
  v.opponents = std::max(1, pkPlayersInHand(s, players) - 1);
  v.money = pkSeatMoney(chipplaces, seat);
  v.tocall = std::max(0, s.poteinsatz - t.setsum);
  v.potsum = s.potsum;
  v.bigblind = s.bigblind;
  v.minraise = s.rminimum;
  v.maxraise = s.limit() == plSplitLimit ? s.fixedbet : std::min(s.maximumbet, v.money - v.tocall);
  v.mayraise = t.mayraise, v.mayallin = t.mayallin;
  v.bettinground = s.bettinground;
  v.chance = chanceof(seat, v.opponents, v.level);
  s.seats[seat].chance = v.chance * 255;
  pokerSaveState(s);
  TPokerKiMove m;
  if (!fromstore(s, seat, v, m)) m = pokerkiDecide(v, cardtable::rnd);
  comment(v, seat, m, pkPlayersInHand(s, players));
  cg->input(controller::akChoice, m.amount, m.code);
}

} // namespace games
