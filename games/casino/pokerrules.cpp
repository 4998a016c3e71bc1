/*
 * Applies the rules of a poker hand to a TPokerState: who may act, what an answer does to the
 * bets, who wins the pot and who leaves the match. Seats count from 1. The seats' money is passed
 * in and stays unchanged, so what goes into the pot comes back in the outcome for the caller to
 * deduct. A bet raises potsum and the seat's setsum alike, and pkPotSplit() later divides the
 * setsums. The two remark functions read the won amounts it leaves behind, so they have to come
 * after it.
 */
#include "games/casino/pokerrules.h"

#include <algorithm>
#include <cmath>

namespace games {

// ---- Seats ----

bool pkInHand(const TPokerState& s, int32_t seat) {
  // The range test comes first, so a number outside the table is never used as an index.
  return seat >= 1 && seat <= PKSEATS && s.seats[seat].inmatch == pkPlaying;
}

// Gives the lowest seat still in the hand at steps 10 and 11. The result is 0 at other steps, with
// an end comment, or with fewer than two seats in the hand.
int32_t pkSplitPauseSeat(const TPokerState& s, int32_t step, int32_t players) {
  constexpr int32_t FIRSTPAUSE = 10, LASTPAUSE = 11;
  if (step < FIRSTPAUSE || step > LASTPAUSE || s.endcomment || pkPlayersInHand(s, players) < 2) return 0;
  for (int32_t p = 1; p <= std::min(players, PKSEATS); ++p)
    if (pkInHand(s, p)) return p;
  return 0;
}

// A folded seat is out of the hand but still in the match.
bool pkInMatch(const TPokerState& s, int32_t seat, int32_t players) {
  return seat >= 1 && seat <= std::min(players, PKSEATS) && s.seats[seat].inmatch != pkOut;
}

namespace {

template <typename Pred>
int32_t countseats(int32_t players, Pred pred) {
  int32_t n = 0;
  for (int32_t p = 1; p <= std::min(players, PKSEATS); ++p) n += pred(p) ? 1 : 0;
  return n;
}

// Adding twice the seat count keeps the remainder from going negative: with four players seat 0
// becomes 4 and seat 5 becomes 1.
int32_t wrapseat(int32_t seat, int32_t players) { return (seat - 1 + 2 * players) % players + 1; }

// Outside play a walk that is not strict accepts each seat, even one that is out. With allinrule
// an all-in seat is passed over, unless all seats in the hand are all-in and there would be nobody
// to stop at.
bool acceptable(const TPokerState& s, const TSeatWalk& w, int32_t seat, bool inhand, bool strict, bool allinrule) {
  if (!strict && !w.inplay) return true;
  if (!pkInMatch(s, seat, w.players)) return false;
  if (!inhand) return true;
  if (!pkInHand(s, seat)) return false;
  return !allinrule || !s.seats[seat].allin || pkOthersAllIn(s, w.players, 0);
}

int32_t walk(const TPokerState& s, const TSeatWalk& w, int32_t from, int32_t n, bool inhand, bool strict,
             int32_t step, bool allinrule) {
  const int32_t players = std::clamp(w.players, 1, PKSEATS);
  int32_t seat = wrapseat(std::clamp(from, 1, players), players);
  for (int32_t k = 0; k < n; ++k) {
    int32_t tried = 0;
    do {
      seat = wrapseat(seat + step, players);
      // After a full circle the starting seat itself has been tried too, so no seat fits and the
      // walk gives up instead of looping for ever.
      if (++tried > players) return PKNOSEAT;
    } while (!acceptable(s, w, seat, inhand, strict, allinrule));
  }
  return seat;
}

} // namespace

int32_t pkPlayersInHand(const TPokerState& s, int32_t players) {
  return countseats(players, [&](int32_t p) { return pkInHand(s, p); });
}

int32_t pkPlayersInMatch(const TPokerState& s, int32_t players) {
  return countseats(players, [&](int32_t p) { return pkInMatch(s, p, players); });
}

int32_t pkAllInCount(const TPokerState& s, int32_t players) {
  return countseats(players, [&](int32_t p) { return pkInHand(s, p) && s.seats[p].allin; });
}

bool pkOthersAllIn(const TPokerState& s, int32_t players, int32_t except) {
  return countseats(players, [&](int32_t p) { return p != except && pkInHand(s, p) && !s.seats[p].allin; }) == 0;
}

int32_t pkRaisersCount(const TPokerState& s, int32_t players, int32_t seat) {
  return countseats(players, [&](int32_t p) { return p != seat && pkInHand(s, p) && s.seats[p].ownraises > 0; });
}

// Direction 1 walks up the seat numbers, another value down. All-in seats are skipped here but not
// by pkPrevSeat().
int32_t pkNextSeat(const TPokerState& s, const TSeatWalk& w, int32_t from, int32_t n, bool inhand, bool strict) {
  return walk(s, w, from, n, inhand, strict, w.direction == 1 ? 1 : -1, true);
}

int32_t pkPrevSeat(const TPokerState& s, const TSeatWalk& w, int32_t from, int32_t n, bool inhand, bool strict) {
  return walk(s, w, from, n, inhand, strict, w.direction == 1 ? -1 : 1, false);
}

// One seat that can still bet has nobody to bet against. Whether it still owes a call is not
// looked at here; pkRoundOver() does that.
bool pkNoBettingNeeded(const TPokerState& s, int32_t players) {
  return countseats(players, [&](int32_t p) { return pkInHand(s, p) && !s.seats[p].allin; }) < 2;
}

bool pkRoundOver(const TPokerState& s, int32_t players) {
  if (s.bettingopen != 1) return true;
  return countseats(players, [&](int32_t p) {
           if (!pkInHand(s, p) || s.seats[p].allin) return false;
           const TPokerSeat& t = s.seats[p];
           // A seat that only posted its blind has not spoken yet, so it keeps the round open even
           // if its setsum matches the bet.
           return t.state == psBlind || t.state == psWaiting || t.setsum < s.poteinsatz;
         }) == 0;
}

// ---- Buttons and blinds ----

TButtons pkMoveButtons(const TPokerState& s, int32_t players) {
  // The walk is not marked as in play, so the calls below have to be strict to pass over seats
  // that are out.
  const TSeatWalk w{players, false, s.direction};
  TButtons b;
  if (pkPlayersInMatch(s, players) < 2) return b;
  // Before the first small blind the walk starts in front of seat 1.
  const int32_t from = s.smallblindseat >= 1 ? s.smallblindseat : players;
  // With four seats, direction 1 and the last small blind on seat 2 this gives small blind 3,
  // dealer 2, big blind 4 and first actor 1.
  b.smallblind = pkNextSeat(s, w, from, 1, false, true);
  b.dealer = pkPrevSeat(s, w, b.smallblind, 1, false, true);
  b.bigblind = pkNextSeat(s, w, b.smallblind, 1, false, true);
  b.firstactor = pkNextSeat(s, w, b.bigblind, 1, false, true);
  return b;
}

int32_t pkNextBigBlind(int32_t bigblind, int32_t startmoney, int32_t roundsplayed, int32_t interval,
                       int32_t richestinhand) {
  if (interval <= 0 || roundsplayed % interval != 0 || richestinhand < 2 * bigblind) return bigblind;
  // Doubles up to half the start money and grows by that half afterwards: with a start of 1000,
  // 200 becomes 400 and 600 becomes 1100.
  return bigblind < startmoney / 2 ? 2 * bigblind : bigblind + startmoney / 2;
}

// ---- Betting ----

int32_t pkMaximumBet(TPokerLimit limit, int32_t fixedbet, int32_t potsum) {
  switch (limit) {
  case plSplitLimit: return fixedbet;
  case plPotLimit: return potsum;
  default: return PKNOLIMITMAX;
  }
}

TBetOffer pkBetOffer(const TPokerState& s, int32_t seat, int32_t money) {
  const TPokerSeat& t = s.seats[seat];
  TBetOffer o;
  o.total = money + t.setsum;
  o.maycall = o.total >= s.poteinsatz || t.setsum == s.poteinsatz;
  // With a bet of 40, a minimum of 20, 10 already set and 50 left, total is 60 and the raise is
  // just allowed.
  o.mayraise = s.poteinsatz + s.rminimum <= o.total;
  // The limit applies to what goes beyond the call, so the missing part of the bet is added to it.
  o.mayallin = !t.allin && money <= s.maximumbet + s.poteinsatz - t.setsum;
  // Split Limit: three raises pre-flop, four in the later rounds.
  const int32_t cap = s.bettinground == 1 ? 2 : 3;
  if (s.limit() == plSplitLimit && s.raisesinround > cap) {
    o.mayraise = false;
    if (money > s.maximumbet) o.mayallin = false;
  }
  return o;
}

namespace {

void goallin(TPokerState& s, TPokerSeat& t, TBetOutcome& r) {
  t.state = psAllIn;
  t.allin = 1;
  s.allinhappened = 1;
  r.speech = "f_poker_allin";
  r.learned = 100;
}

void raise(TPokerState& s, TPokerSeat& t, int32_t money, int32_t amount, int32_t tocall, TBetOutcome& r) {
  t.state = s.betmade ? psRaised : psBet;
  s.betmade = 1;
  s.raiseamount = amount;
  // A raise below the minimum is reported but still carried out.
  if (amount < s.rminimum)
    r.messages.push_back("ACHTUNG! Regelverstoss Raise(" + std::to_string(amount) + ") unter Minimum(" +
                         std::to_string(s.rminimum) + ")");
  s.rminimum = amount;
  const int32_t d = tocall + amount;
  // With a bet of 40, 10 already set and a raise of 20, the seat pays 30 + 20 = 50, and both its
  // setsum and the bet reach 60. Paying exactly all its money counts as all-in.
  if (d < money) {
    s.poteinsatz += amount;
    r.topot = d;
    r.speech = "f_poker_raise";
    ++s.raisesinhand, ++s.raisesinround, ++t.ownraises;
    r.learned = s.bigblind > 0 ? d / s.bigblind : 0;
    return;
  }
  // A raise of everything (or more than the seat holds) is its all-in.
  r.topot = money;
  // A short all-in must not lower the bet the others have to match.
  s.poteinsatz = std::max(s.poteinsatz, t.setsum + money);
  goallin(s, t, r);
}

} // namespace

// Fold and check return at once, without touching the bets. A code that is not a fold, check,
// raise or all-in is taken as a call. learned becomes -2 for a fold or check, -1 for a call, the
// payment in big blinds for a raise and 100 for an all-in.
TBetOutcome pkApplyAnswer(TPokerState& s, int32_t seat, int32_t money, int32_t code, int32_t amount, int32_t players) {
  TPokerSeat& t = s.seats[seat];
  TBetOutcome r;
  money = std::max(0, money);
  if (code == paFold) {
    t.state = psFolded;
    t.inmatch = pkFolded;
    r.speech = "f_poker_fold";
    r.learned = -2;
    return r;
  }
  if (code == paCheck) {
    t.state = psChecked;
    r.speech = "f_poker_check";
    r.learned = -2;
    return r;
  }
  t.lastraise = amount;
  const int32_t tocall = std::max(0, s.poteinsatz - t.setsum);
  if (code == paRaise) {
    raise(s, t, money, amount, tocall, r);
  } else if (code == paAllIn) {
    r.topot = money;
    s.raiseamount = money;
    s.poteinsatz = std::max(s.poteinsatz, t.setsum + money);
    goallin(s, t, r);
  } else {
    r.topot = std::min(tocall, money);
    // A call that takes the last of the money is an all-in, also when it falls short of the bet.
    if (r.topot == money) {
      goallin(s, t, r);
    } else {
      t.state = psCalled;
      r.speech = "f_poker_call";
      r.learned = -1;
    }
  }
  s.potsum += r.topot;
  t.setsum += r.topot;
  s.rminimum = std::max(s.rminimum, t.setsum - s.poteinsatz);
  r.learned = std::min(r.learned, 100);
  const std::vector<std::string> m = pkCheckConsistency(s, players, seat);
  r.messages.insert(r.messages.end(), m.begin(), m.end());
  return r;
}

std::vector<std::string> pkCheckConsistency(const TPokerState& s, int32_t players, int32_t akspieler) {
  constexpr int32_t MAXGAP = 10000;
  std::vector<std::string> m;
  for (int32_t p = 1; p <= std::min(players, PKSEATS); ++p) {
    if (!pkInMatch(s, p, players)) continue;
    const int32_t gap = s.poteinsatz - s.seats[p].setsum;
    if (gap < 0 || gap > MAXGAP)
      m.push_back("ACHTUNG! Inkonsistenz Spieler" + std::to_string(p) + ": poteinsatz-setsum = " + std::to_string(gap));
  }
  if (s.rminimum <= 0)
    m.push_back("ACHTUNG! Inkonsistenz Spieler" + std::to_string(akspieler) + ":  rminimum = " +
                std::to_string(s.rminimum));
  return m;
}

// ---- The showdown ----

void pkMarkBestHands(TPokerState& s, const TPokerHands& hands, const std::array<bool, PKSEATS + 1>& eligible,
                     int32_t players) {
  TPokerHand best;
  // Clears won as well, so pkPotSplit() must write the amounts after its last call of this
  // function.
  for (int32_t p = 1; p <= PKSEATS; ++p) s.seats[p].winner = 0, s.seats[p].won = 0;
  for (int32_t p = 1; p <= std::min(players, PKSEATS); ++p) {
    if (!eligible[size_t(p)] || !pkInHand(s, p)) continue;
    const int32_t c = pkCompareHands(hands[p], best);
    // 1 means better than the best so far, which drops the earlier winners; 2 means worse; another
    // result is a tie and joins them.
    if (c == 1) {
      best = hands[p];
      for (int32_t q = 1; q <= PKSEATS; ++q) s.seats[q].winner = 0;
    }
    if (c != 2) s.seats[p].winner = 1;
  }
}

namespace {

// Shares are kept in sixtieths of a chip: any one to six winners divide a pot exactly.
constexpr int64_t SHARE = 60;

struct TSplitWork {
  std::array<int64_t, PKSEATS + 1> set{}, won{};
  // A folded seat is a contributor but not eligible: it pays into the pots and cannot win them.
  std::array<bool, PKSEATS + 1> eligible{}, contributor{}, paid{};
  std::array<int32_t, PKSEATS + 1> potnumber{};
};

std::vector<int32_t> winners(const TPokerState& s, int32_t players) {
  std::vector<int32_t> w;
  for (int32_t p = 1; p <= std::min(players, PKSEATS); ++p)
    if (s.seats[p].winner) w.push_back(p);
  return w;
}

void payshare(TSplitWork& k, const std::vector<int32_t>& w, int64_t amount, int32_t potno) {
  for (int32_t p : w) {
    // 100 chips for three winners are 6000 / 3 = 2000 sixtieths each. An empty list pays nobody,
    // so there is no division by zero.
    k.won[size_t(p)] += amount * SHARE / int64_t(w.size());
    k.paid[size_t(p)] = true;
    if (k.potnumber[size_t(p)] == 0) k.potnumber[size_t(p)] = potno;
  }
}

// One pot: every contributor pays up to the smallest stake among the winners.
int64_t playpot(TSplitWork& k, const std::vector<int32_t>& w, int32_t potno) {
  int64_t m = INT64_MAX;
  // w must not be empty. With 50 from the winner and 100 from each of two others, m is 50, the pot
  // is 150 and 100 remain for the next round.
  for (int32_t p : w) m = std::min(m, k.set[size_t(p)]);
  int64_t pot = 0;
  for (size_t p = 1; p <= PKSEATS; ++p) {
    if (!k.contributor[p]) continue;
    const int64_t x = std::min(m, k.set[p]);
    k.set[p] -= x;
    pot += x;
  }
  payshare(k, w, pot, potno);
  int64_t rest = 0;
  for (size_t p = 1; p <= PKSEATS; ++p) {
    // At least the winner with the smallest stake drops out here, so each pot has fewer eligible
    // seats than the last and the loop in pkPotSplit() ends.
    if (k.set[p] <= 0) k.contributor[p] = k.eligible[p] = false;
    rest += std::max<int64_t>(0, k.set[p]);
  }
  return rest;
}

// What nobody in the hand can win any more (only folded seats set it) goes to the best hand.
void payleftover(TPokerState& s, const TPokerHands& hands, TSplitWork& k, int32_t players, int32_t potno) {
  std::array<bool, PKSEATS + 1> all{};
  all.fill(true);
  pkMarkBestHands(s, hands, all, players);
  int64_t rest = 0;
  for (size_t p = 1; p <= PKSEATS; ++p) rest += std::max<int64_t>(0, k.set[p]), k.set[p] = 0;
  payshare(k, winners(s, players), rest, potno);
}

} // namespace

std::vector<std::string> pkPotSplit(TPokerState& s, const TPokerHands& hands, int32_t players) {
  TSplitWork k;
  int64_t total = 0;
  for (int32_t p = 1; p <= PKSEATS; ++p) {
    const TPokerSeat& t = s.seats[p];
    const bool seated = p <= players;
    k.set[size_t(p)] = seated ? std::max(0, t.setsum) : 0;
    k.eligible[size_t(p)] = seated && t.inmatch == pkPlaying;
    k.contributor[size_t(p)] = seated && (t.inmatch == pkPlaying || t.inmatch == pkFolded) && k.set[size_t(p)] > 0;
    total += k.set[size_t(p)];
  }
  int64_t rest = total;
  for (int32_t round = 1; rest > 0 && round <= PKSEATS + 1; ++round) {
    pkMarkBestHands(s, hands, k.eligible, players);
    const std::vector<int32_t> w = winners(s, players);
    if (w.empty()) {
      payleftover(s, hands, k, players, round);
      break;
    }
    rest = playpot(k, w, round);
  }
  // Whole chips; the odd chips go to the highest-numbered seat paid.
  int64_t paidsum = 0;
  int32_t last = 0;
  for (int32_t p = 1; p <= PKSEATS; ++p) {
    TPokerSeat& t = s.seats[p];
    // The winner marks belong to the last pot alone by now, so they are replaced by a mark for
    // each seat that was paid in one of the pots.
    t.winner = k.paid[size_t(p)];
    t.potnumber = k.potnumber[size_t(p)];
    // Rounds down: 100 chips for three give 33 each, and the line after the loop hands out the one
    // left over.
    t.won = int32_t(k.won[size_t(p)] / SHARE);
    paidsum += t.won;
    if (t.winner) last = p;
  }
  if (last != 0) s.seats[last].won += int32_t(total - paidsum);
  std::vector<std::string> m;
  if (total != s.potsum)
    m.push_back("ACHTUNG! Fehler: Potaufteilung Inkonsistenz, Potsum:" + std::to_string(s.potsum) +
                ", allsetsum:" + std::to_string(total) + ", allwinsum:" + std::to_string(total) + ", dl:1");
  return m;
}

// ---- Elimination, match end and score ----

void pkEliminate(TPokerState& s, const TPokerMoney& money, int32_t players, int32_t roundsplayed, bool keep) {
  const auto broke = [&](int32_t p) { return pkInMatch(s, p, players) && money[p] < s.bigblind; };
  // Seats that go broke together share a place: two of four give 4 + 1 - 2 = 3. This has to be
  // worked out before the loop, which takes seats out of the match.
  const int32_t place = pkPlayersInMatch(s, players) + 1 - countseats(players, broke);
  for (int32_t p = 1; p <= std::min(players, PKSEATS); ++p) {
    if (!broke(p)) continue;
    s.seats[p].place = place;
    if (keep) continue;
    s.seats[p].outinround = roundsplayed;
    s.seats[p].inmatch = pkOut;
  }
}

// Seat 1 counts as left even when it is broke.
int32_t pkPlayersLeft(const TPokerState& s, const TPokerMoney& money, int32_t players) {
  return pkPlayersInMatch(s, players) -
         countseats(players, [&](int32_t p) { return p != 1 && pkInMatch(s, p, players) && money[p] < s.bigblind; });
}

int32_t pkAggroValue(const TPokerState& s, int32_t players) {
  constexpr int32_t TAKES = 100;
  const bool alone = pkPlayersInHand(s, players) == 1 && pkInHand(s, 1);
  if (alone && (s.potsum >= 5 * s.bigblind || s.potsum >= s.startmoney)) return TAKES;
  return s.seats[1].allin ? TAKES : 0;
}

void pkUpdateAggro(TPokerState& s, int32_t value, int32_t roundsplayed, int32_t players) {
  std::array<int32_t, PKAGGROHISTORY>& h = s.aggrohistory;
  // Copies from the back because the ranges overlap; the oldest value falls out and the front
  // becomes free.
  std::copy_backward(h.begin(), h.end() - 1, h.end());
  h[0] = value;
  // Counts the newest entries to read, this round's included, so the history needs room for 30.
  int32_t c = std::min(30, roundsplayed + 1);
  const double f = c >= 24 ? 1.8 : c >= 18 ? 1.6 : c >= 12 ? 1.4 : c >= 7 ? 1.2 : 1.0;
  const int32_t n = players;
  double sum = 0;
  for (int32_t i = 0; i < c; ++i) {
    const double v = h[size_t(i)];
    // Newer values weigh more, and the first seven get the factor f on top. Two values of 100 with
    // four players give 2 + 2 = 4, which becomes 4 / 2 * 4 * 100 = 800 below.
    if (i <= 3) sum += f * v / 50;
    else if (i <= 6) sum += f * v / 75;
    else if (i <= n + 5) sum += v / 100;
    else if (i <= 2 * n + 10) sum += v / 150;
    else sum += v / 300;
  }
  c = std::min(c, 20);
  constexpr int32_t FRESH = 180;
  s.aggro = c < 2 ? FRESH : int32_t(std::nearbyint(float(sum / c * n * 100)));
}

namespace {
constexpr int32_t PLACEUNIT = 1000000, LEVELUNIT = 100000, HANDSBASE = 50000;
} // namespace

// Packs the three numbers into decimal places so that a higher score is better: place 1, level 2
// and 40 hands give 6000000 + 200000 + 49960. The winner gains from few hands, the others from
// many. PKHANDSCAP has to stay below 50000, or the hands would spill into the level.
int32_t pkMatchScore(int32_t place, int32_t minlevel, int32_t hands) {
  place = std::clamp(place, 1, PKSEATS);
  hands = std::clamp(hands, 0, PKHANDSCAP);
  const int32_t handpart = place == 1 ? HANDSBASE - hands : HANDSBASE + hands;
  return (7 - place) * PLACEUNIT + std::clamp(minlevel, 1, 3) * LEVELUNIT + handpart;
}

TScoreParts pkDecodeScore(int32_t score) {
  TScoreParts r;
  // Zero or less is no score and gives the default parts. The lines below undo pkMatchScore():
  // 6249960 gives place 7 - 6, level 2 and 50000 - 49960 = 40 hands.
  if (score <= 0) return r;
  r.place = 7 - score / PLACEUNIT;
  r.level = score % PLACEUNIT / LEVELUNIT;
  const int32_t handpart = score % LEVELUNIT;
  r.hands = r.place == 1 ? HANDSBASE - handpart : handpart - HANDSBASE;
  return r;
}

// ---- The remarks at the end of a hand ----

TPkRemark pkWinnerRemark(const TPokerState& s, const TPokerMoney& money, int32_t players, double (*random)()) {
  int32_t best = 0, winners = 0;
  for (int32_t p = 1; p <= std::clamp(players, 1, PKSEATS); ++p) {
    const TPokerSeat& t = s.seats[p];
    // Only the first pot counts, so a side pot alone brings no remark, and a shared first pot is
    // turned down below.
    if (!pkInHand(s, p) || t.won < 1 || t.potnumber != 1) continue;
    ++winners;
    if (best == 0 || t.won >= s.seats[best].won) best = p;
  }
  const int32_t bb = std::max(1, s.bigblind), inhand = pkPlayersInHand(s, players);
  if (winners != 1) return {};
  const int32_t b = s.seats[best].won;
  if (b < 3 * bb || !(inhand > 1 || random() > 0.5)) return {};
  // Turns 255 into 100 percent. The lower the chance was, the more the win adds to the remark's
  // last value.
  const double c = s.seats[best].chance / 2.55;
  int32_t m = c <= 40 ? 10 : c <= 50 ? 5 : c <= 62 ? 0 : c <= 75 ? -3 : -6;
  if (inhand == 1) m = -20;
  const int32_t o = money[best] + s.seats[best].setsum, start = s.startmoney;
  if (b >= 3 * o || b >= 2 * start || b >= 30 * bb) return {3, best, std::min(100, m + 92)};
  if (b >= 2 * o || b >= start) return {2, best, std::min(100, m + 88)};
  if (b < o && 2 * b < start && b < 10 * bb) return {};
  return {1, best, std::min(100, m + 85)};
}

TPkRemark pkLoserRemark(const TPokerState& s, const TPokerMoney& money, int32_t players) {
  int32_t worst = 0;
  for (int32_t p = 1; p <= std::clamp(players, 1, PKSEATS); ++p) {
    const TPokerSeat& t = s.seats[p];
    if (!pkInHand(s, p) || t.won != 0) continue;
    // The seat that put in the most without winning is taken, the higher seat number on a tie.
    if (worst == 0 || t.setsum >= s.seats[worst].setsum) worst = p;
  }
  if (worst == 0) return {};
  const TPokerSeat& t = s.seats[worst];
  const int32_t bb = std::max(1, s.bigblind), a = t.setsum;
  if (a < 2 * bb || t.expected < 2 * bb) return {};
  const double c = t.chance / 2.55;
  const int32_t r = c >= 75 ? 10 : c >= 60 ? 5 : c >= 45 ? 0 : c >= 30 ? -4 : -8;
  const int32_t v = money[worst] + a, start = s.startmoney;
  // v is the money left plus the loss, so a reaches v when the seat has nothing left. One of the
  // three tests is enough.
  if (a >= v || a >= start || a >= 20 * bb) return {13, worst, std::min(100, r + 95)};
  if (2 * a >= v || 2 * a >= start || a >= 12 * bb) return {12, worst, std::min(100, r + 92)};
  if (4 * a < v && 4 * a < start && a < 6 * bb) return {};
  return {11, worst, std::min(100, r + 88)};
}

} // namespace games
