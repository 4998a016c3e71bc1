/*
 * Rates the dealt hands from all the cards on the table and turns each rating into a planned
 * contract, a bid limit and wishes. Three weight tables are read from the user folder, with the
 * installed copies to fall back on, and matched against a hand to give sums. These sums, the card
 * points and the comparison with the two other hands score the suits and Grand, and the chosen
 * plan settles the wishes, the game value and the strength. A low strength leads to a Null test
 * that may replace plan and limit. Hands are indexed from 1.
 */
#include "games/tricks/skateval.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "controller/savegame.h"
#include "framework/host.h"
#include "platform/sysutils.h"

namespace games {

using cardtable::TCard;
using cardtable::THand;

namespace {

// Strength bands: below 103 the limit is 0, from 103 to 117 it is 19, from 118 on it follows the
// game value. The Null test runs below 110, and announcements are kept only above 140.
constexpr int32_t NOBIDSTRENGTH = 103, PLAINSTRENGTH = 118, NULLSTRENGTH = 110, SCHNEIDERSTRENGTH = 140;
constexpr int32_t LIMITOFFSET = 115, SAFEBID = 19;
constexpr int32_t MSGUSERCOPY = 52, MSGINSTALLED = 53;
constexpr int32_t NOSCORE = -1000;

int32_t round(double x) { return int32_t(std::nearbyint(x)); } // half to even, the default rounding mode

// ---- The weight files ----

bool number(const std::string& text, int32_t lo, int32_t hi, int32_t& out) {
  size_t a = 0, b = text.size();
  while (a < b && std::isspace(uint8_t(text[a]))) ++a;
  while (b > a && std::isspace(uint8_t(text[b - 1]))) --b;
  if (a == b) return false;
  size_t i = a;
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i == b) return false;
  int64_t v = 0;
  for (; i < b; ++i) {
    if (!std::isdigit(uint8_t(text[i]))) return false;
    v = v * 10 + (text[i] - '0');
    // Stopping here keeps a long row of digits from overflowing v; it also limits every caller to
    // 100000, whatever range it passes.
    if (v > 100000) return false;
  }
  if (text[a] == '-') v = -v;
  if (v < lo || v > hi) return false;
  out = int32_t(v);
  return true;
}

// The text from at up to the delimiter, at moved behind it; false when it is missing.
bool field(const std::string& text, size_t& at, char delimiter, std::string& out) {
  const size_t end = text.find(delimiter, at);
  if (end == std::string::npos) return false;
  out = text.substr(at, end - at);
  at = end + 1;
  return true;
}

std::string readfile(const std::filesystem::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  ok = bool(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string>& reported() {
  static std::set<std::string> files;
  return files;
}

void reportonce(int32_t id, const std::string& file) {
  if (!reported().insert(std::to_string(id) + file).second) return;
  controller::savehost().message(id, file);
}

bool loadfile(const std::filesystem::path& p, TSkatWeights& w) {
  bool ok = false;
  const std::string text = readfile(p, ok);
  std::string fault;
  return ok && skatParseWeights(text, w, fault);
}

TSkatWeights loadtable(const char* name) {
  namespace fs = std::filesystem;
  const fs::path installed = fs::path(framework::host.installdir()) / "data" / "oldsk" / name;
  const fs::path user = fs::path(framework::host.appdatadir()) / name;
  std::error_code ec;
  // With ec these calls report a failure instead of throwing. If the copy fails and no user file
  // exists, the installed table is used without the message about a damaged copy.
  if (!fs::exists(user, ec) && fs::exists(installed, ec)) fs::copy_file(installed, user, ec);
  TSkatWeights w;
  if (fs::exists(user, ec) && loadfile(user, w)) return w;
  if (fs::exists(user, ec)) reportonce(MSGUSERCOPY, user.string());
  w = TSkatWeights{};
  if (loadfile(installed, w)) return w;
  reportonce(MSGINSTALLED, installed.string());
  return TSkatWeights{};
}

// ---- Counting ----

int32_t count(const THand& h, int32_t t, int32_t f) {
  int32_t n = 0;
  for (int32_t i = 1; i <= h.anz; ++i) n += (t == 0 || h.k[i].t == t) && (f == 0 || h.k[i].f == f);
  return n;
}

bool holds(const THand& h, int32_t t, int32_t f) { return count(h, t, f) > 0; }

// The cards of h that beat some card of the other: the trump duel's figure.
int32_t beaters(const THand& h, const THand& of, int32_t contract, bool trumpsonly) {
  int32_t n = 0;
  for (int32_t i = 1; i <= of.anz; ++i)
    if (!trumpsonly || skatIsTrump(of.k[i], contract)) n += winhand(h, of.k[i], contract).anz;
  return n;
}

// Do the others beat the own trumps more often than the own cards beat theirs?
bool duellost(const THand& own, const THand& a, const THand& b, int32_t contract) {
  THand owntrumps = skatSuitCards(own, SKATALLTRUMPS, contract);
  const int32_t ta = beaters(a, owntrumps, contract, false), tb = beaters(b, owntrumps, contract, false);
  const int32_t m = beaters(own, a, contract, true) + beaters(own, b, contract, true);
  return m < ta || m < tb;
}

int32_t lengthpenalty(int32_t h, int32_t i, int32_t j) {
  // The steps add up. With 4 own cards of the suit, a longest other holding of 3 costs 3, one of 4
  // costs 8 and one of 5 costs 18.
  int32_t p = 0;
  if (i >= h - 1 || j >= h - 1) p += 3;
  if (i >= h || j >= h) p += 5;
  if (i > h || j > h) p += 10;
  return p;
}

int32_t jackpenalty(int32_t jacks) { return (jacks <= 1 ? 3 : 0) + (jacks == 0 ? 5 : 0); }

int32_t suitscore(const THand& own, const THand& a, const THand& b, const TSkatWeightSet& w, int32_t c) {
  const int32_t h = count(own, 0, c);
  int32_t score = skatWeightSum(w[wfKartenf], own, c) + 3 * h - 6;
  score -= lengthpenalty(h, count(a, 0, c), count(b, 0, c));
  score -= jackpenalty(count(own, rkJack, 0));
  if (duellost(own, a, b, c)) score -= 12;
  return score;
}

int32_t grandscore(const THand& own, const THand& withskat, const THand& a, const THand& b, int32_t buben,
                   int32_t karten) {
  int32_t score = round(buben * 0.6 * 1.1 + karten * 0.2 * 1.1);
  const int32_t aces = count(withskat, rkAce, 0);
  if (aces > 2) score += 6;
  if (aces + count(own, rk10, 0) > 4) score += 10;
  const int32_t h = count(own, rkJack, 0), i = count(a, rkJack, 0), j = count(b, rkJack, 0);
  if (i >= h || j >= h) score -= 3;
  if (i > h || j > h) score -= 4;
  if (i > h + 1 || j > h + 1) score -= 5;
  score -= jackpenalty(h);
  if (duellost(own, a, b, stGrand)) score -= 7;
  return score;
}

// The Hand wish: more than two Jacks, Aces and 10s enough for the suits held.
bool handwish(const THand& own, const THand& withskat) {
  if (count(withskat, rkJack, 0) <= 2) return false;
  int32_t suits = 0, longsuits = 0;
  for (int32_t f = 1; f <= SKATSUITS; ++f) {
    const int32_t n = count(own, 0, f) - count(own, rkJack, f);
    suits += n > 0;
    longsuits += n >= 2;
  }
  return count(own, rkAce, 0) >= suits - 2 && count(own, rk10, 0) >= longsuits - 2;
}

// Tricks the declarer may lose: the side suits' top cards missing and the high Jacks missing.
int32_t losers(const THand& own, const THand& withskat, const THand& a, const THand& b, int32_t plan) {
  int32_t l = 0;
  const bool alljacks = count(withskat, rkJack, 0) == 4;
  for (int32_t f = 1; f <= SKATSUITS; ++f) {
    THand mine = skatSuitCards(own, f, plan);
    const int32_t n = std::min<int32_t>(mine.anz, std::max(skatSuitCards(a, f, plan).anz, skatSuitCards(b, f, plan).anz));
    if (alljacks && f == plan) continue;
    static const std::array<std::pair<uint8_t, int32_t>, 3> tops{{{rkAce, 2}, {rk10, 2}, {rkKing, 1}}};
    for (int32_t r = 0; r < n && r < 3; ++r) {
      // Compares the strongest card left with Ace, 10 and King in turn. A match is taken out so
      // that the next round sees the card below it; a miss costs 2, 2 or 1 and leaves the card in
      // place. A lone King facing the suit thus costs 2 for the Ace.
      const TCard best = skatStrongestCard(mine, stGrand);
      if (mine.anz > 0 && best.t == tops[size_t(r)].first) {
        for (int32_t i = 1; i <= mine.anz; ++i)
          if (samecard(mine.k[i], best)) {
            for (int32_t k = i; k < mine.anz; ++k) mine.k[k] = mine.k[k + 1];
            --mine.anz;
            break;
          }
      } else {
        l += tops[size_t(r)].second;
      }
    }
  }
  l += !holds(withskat, rkJack, 1);
  l += !holds(withskat, rkJack, 2);
  const int32_t jacks = count(own, rkJack, 0);
  l += jacks < 4;
  l += jacks < 3;
  return l;
}

// Counts the top cards held in k's suit. Among trumps the Jack of suit 1 is required, and further
// Jacks add to it even with a gap between them, up to 4. In a plain suit the first gap ends the
// run: Ace, 10 and Queen give 2.
int32_t guard(const THand& own, const TCard& k, int32_t plan) {
  if (skatIsTrump(k, plan)) {
    if (!holds(own, rkJack, 1)) return 0;
    int32_t g = 1 + holds(own, rkJack, 2) + holds(own, rkJack, 3);
    if (g > 1 && (holds(own, rkJack, 4) || holds(own, rkAce, k.f))) ++g;
    return g;
  }
  int32_t g = 0;
  for (const uint8_t t : {rkAce, rk10, rkKing, rkQueen}) {
    if (!holds(own, t, k.f)) break;
    ++g;
  }
  return g;
}

// How many of the own cards the others' plain cards could still beat.
int32_t schwarzrisk(const THand& own, const THand& a, const THand& b, int32_t plan) {
  const THand x = skatWithoutSuit(handJoin(a, b), SKATALLTRUMPS, plan);
  int32_t m = 0;
  for (int32_t i = 1; i <= own.anz; ++i) {
    // An own card costs the number of cards beating it beyond its guard, plus 5 with no guard or 3
    // with a guard of 1. Two beating cards cost 7 unguarded and 4 with one guard.
    const int32_t g = guard(own, own.k[i], plan);
    const int32_t w = winhand(x, own.k[i], plan).anz;
    if (w - g <= 0 || g >= 3) continue;
    m += w - g;
    if (g == 0) m += 5;
    if (g == 1) m += 3;
  }
  return m;
}

void wishes(TSkatEval& e, const THand& own, const THand& withskat, const THand& a, const THand& b) {
  e.wish = {};
  e.wish[wiHand] = handwish(own, withskat);
  if (!e.wish[wiHand]) return;
  // losers and schwarzrisk judge under e.planspiel, so the plan must be set before this call. A
  // missing Jack of suit 2 has already cost one loser, which is taken back before Schwarz and
  // Ouvert are judged: 2 then passes as 1.
  int32_t l = losers(own, withskat, a, b, e.planspiel);
  if (l <= 3) e.wish[wiSchneider] = 1;
  if (!holds(withskat, rkJack, 2)) --l;
  if (l <= 1) e.wish[wiSchwarz] = e.wish[wiOuvert] = 1;
  const int32_t m = schwarzrisk(own, a, b, e.planspiel);
  if (m <= 3) e.wish[wiSchwarz] = 1;
  if (m < 1) e.wish[wiOuvert] = 1;
  if (!e.wish[wiSchneider]) e.wish[wiSchwarz] = e.wish[wiOuvert] = 0;
}

void nulltest(TSkatEval& e, const THand& own, const THand& withskat, const THand& a, const THand& b,
              const THand& skat) {
  e.dangercount = 10;
  bool possible = false, hand = false, ouvert = false;
  const TSkatNullDanger d = skatNullDanger(withskat, a, b);
  if (d.count < 3) {
    possible = true;
    e.dangercount = int16_t(d.count), e.danger1 = d.first, e.danger2 = d.second;
    ouvert = d.count < 2;
  }
  // In a Hand game the skat stays unseen, so its cards are given to the second opponent. One
  // dangerous card still allows Hand if the hand with the skat has fewer than two; none allows
  // Ouvert as well.
  const TSkatNullDanger h = skatNullDanger(own, a, handJoin(b, skat));
  if (h.count == 1 && e.dangercount < 2) {
    possible = hand = true, ouvert = false;
    e.dangercount = 1, e.danger1 = h.first, e.danger2 = h.second;
  } else if (h.count == 0) {
    possible = hand = ouvert = true;
    e.dangercount = 0;
  }
  if (hand || ouvert)
    for (int32_t f = 1; f <= SKATSUITS; ++f) {
      const THand cards = skatSuitCards(own, f, stNull);
      if (cards.anz > 0 && skatLowestRankCode(cards).t > rk9) hand = ouvert = false;
    }
  e.nullart = 0;
  if (!possible) return;
  // Only a possible Null overwrites the earlier limit and plan: 23 plain, 35 Hand, 46 Ouvert, 59
  // Hand with Ouvert. nullart is 2 for both Ouvert kinds.
  e.reizgrenze = 23;
  if (hand && !ouvert) e.nullart = 1, e.reizgrenze = 35;
  if (ouvert) e.nullart = 2, e.reizgrenze = int16_t(hand ? 59 : 46);
  e.planspiel = stNull;
}

} // namespace

bool skatParseWeights(const std::string& text, TSkatWeights& out, std::string& fault) {
  // A record reads #flag(rank,suit)weight#: "#1(3,5)-4#" stores rank 3, suit 5, weight -4. The
  // search for the next one goes on behind the closing mark. After a fault out keeps the records
  // read so far, so the caller must drop it.
  out = TSkatWeights{};
  const size_t start = text.find("|data|");
  if (start == std::string::npos) {
    fault = "no |data| mark";
    return false;
  }
  size_t at = start + 6;
  while ((at = text.find('#', at)) != std::string::npos) {
    ++at;
    std::string flag, a, b, w;
    if (!field(text, at, '(', flag)) break; // text after the last record
    int32_t f = 0;
    if (!number(flag, INT32_MIN / 2, INT32_MAX / 2, f)) return fault = "flag \"" + flag + "\"", false;
    if (!field(text, at, ',', a) || !field(text, at, ')', b) || !field(text, at, '#', w))
      return fault = "a record without its end", false;
    if (f != 1) continue;
    int32_t rank = 0, suit = 0, weight = 0;
    if (!number(a, 1, SKATTOPRANK, rank) || !number(b, 0, 5, suit) || !number(w, -128, 127, weight))
      return fault = "record (" + a + "," + b + ")" + w, false;
    if (out.count >= SKATWEIGHTMAX) return fault = "more than 20 records", false;
    out.rank[size_t(out.count)] = int8_t(rank);
    out.suit[size_t(out.count)] = int8_t(suit);
    out.weight[size_t(out.count)] = int8_t(weight);
    ++out.count;
  }
  return true;
}

int32_t skatWeightSum(const TSkatWeights& w, const THand& h, int32_t suit) {
  int32_t sum = 0;
  // An entry counts once however many cards match it: rank Jack with suit 0 adds its weight once
  // for three Jacks. When suit is 0, entries with suit 5 add nothing.
  for (int32_t i = 0; i < w.count; ++i) {
    int32_t f = w.suit[size_t(i)];
    if (f == 5 && suit != 0) f = suit;
    if (holds(h, w.rank[size_t(i)], f) && (f != 5)) sum += w.weight[size_t(i)];
  }
  return sum;
}

TSkatWeightSet skatLoadWeights() {
  TSkatWeightSet set;
  for (size_t i = 0; i < set.size(); ++i) set[i] = loadtable(SKATWEIGHTFILES[i]);
  return set;
}

void skatForgetWeightFaults() { reported().clear(); }

TSkatNullDanger skatNullDanger(const THand& own, const THand& a, const THand& b) {
  TSkatNullDanger d;
  for (int32_t f = 1; f <= SKATSUITS; ++f) {
    THand mine = skatSuitCards(own, f, stNull);
    skatSortHand(mine, stNull);
    const THand sa = skatSuitCards(a, f, stNull), sb = skatSuitCards(b, f, stNull);
    int32_t safe = 0;
    // Walks from the end of the sorted suit to its front, with safe counting the cards already
    // found harmless. An opponent with at most safe + 1 cards of the suit is no threat: after two
    // harmless cards it takes at least four.
    for (int32_t i = mine.anz; i >= 1; --i) {
      const TCard& k = mine.k[i];
      const auto unsafe = [&](const THand& other) {
        return other.anz > safe + 1 && !winsu(k, skatLowestRankCode(other), stNull);
      };
      if (!unsafe(sa) && !unsafe(sb)) {
        ++safe;
        continue;
      }
      if (d.count == 0) d.first = k;
      else if (d.count == 1) d.second = k;
      ++d.count;
    }
  }
  return d;
}

int32_t skatBidLimit(int32_t strength, int32_t gamevalue) {
  // The value caps every band: a game of 18 at strength 110 gives 18, not 19, and one of 48 at
  // strength 120 gives 53, cut to 48. skatEvaluateHand applies the same bands itself, so a change
  // belongs in both places.
  int32_t limit = 0;
  if (strength >= NOBIDSTRENGTH && strength < PLAINSTRENGTH) limit = SAFEBID;
  else if (strength >= PLAINSTRENGTH) limit = gamevalue - LIMITOFFSET + strength;
  return std::min(limit, gamevalue);
}

TSkatEval skatEvaluateHand(const THand& own, const THand& skat, const THand& a, const THand& b,
                           const TSkatWeightSet& w, int32_t grandbase) {
  TSkatEval e;
  const THand withskat = handJoin(own, skat);
  const int32_t augen = skatPoints(withskat);
  const int32_t buben = round(skatWeightSum(w[wfBuben], withskat, 0) / 2.0);
  const int32_t karten = skatWeightSum(w[wfKarten], withskat, 0);
  const int32_t grund = 6 * buben + 2 * karten + augen;
  std::array<int32_t, 5> farb{};
  int32_t best = NOSCORE;
  for (int32_t c = 1; c <= SKATSUITS; ++c) {
    farb[size_t(c)] = suitscore(own, a, b, w, c);
    if (farb[size_t(c)] > best && farb[size_t(c)] > NOSCORE) best = farb[size_t(c)], e.planspiel = int16_t(c);
  }
  const int32_t grand = grandscore(own, withskat, a, b, buben, karten);
  // Grand replaces the best suit when it scores more, and from 14 on even when it scores less.
  if (best < grand || grand > 13) e.planspiel = stGrand;
  wishes(e, own, withskat, a, b);
  int32_t level = 0;
  // With the Hand wish the multiplier comes from the own hand without the skat, and the wishes add
  // 1, 2, 2 and 1, at most 6; otherwise the skat is counted in.
  if (e.wish[wiHand]) {
    level = skatMultiplier(own, e.planspiel, false, alNone) + 1 + 2 * e.wish[wiSchneider] + 2 * e.wish[wiSchwarz] +
            e.wish[wiOuvert];
  } else {
    level = skatMultiplier(withskat, e.planspiel, false, alNone);
  }
  const int32_t value = level * skatBaseValue(e.planspiel, grandbase);
  const int32_t planned = e.planspiel == stGrand ? grand : farb[size_t(e.planspiel)];
  // With grund 150 and a planned score of 12 this is 90 + 28.8, rounded to 119, just inside the
  // top band.
  e.spielstaerke = int16_t(round(grund * 0.6 + planned * 2.4));
  int32_t limit = 0;
  if (e.spielstaerke >= NOBIDSTRENGTH && e.spielstaerke < PLAINSTRENGTH) limit = SAFEBID;
  else if (e.spielstaerke >= PLAINSTRENGTH) limit = value - LIMITOFFSET + e.spielstaerke;
  if (e.spielstaerke <= SCHNEIDERSTRENGTH) e.wish[wiSchneider] = e.wish[wiSchwarz] = e.wish[wiOuvert] = 0;
  e.reizgrenze = int16_t(std::min(limit, value));
  // Comes last because nulltest overwrites plan and limit when a Null is possible.
  if (e.spielstaerke < NULLSTRENGTH) nulltest(e, own, withskat, a, b, skat);
  return e;
}

void skatEvaluateHands(TSkatState& s, const TSkatWeightSet& w) {
  for (int32_t p = 1; p <= SKATSEATS; ++p) {
    // The order of a and b matters, since nulltest adds the skat to b alone.
    const int32_t a = skatNextSeat(p), b = skatNextSeat(a);
    s.eval[p] = skatEvaluateHand(s.dealt[p], s.dealtskat, s.dealt[a], s.dealt[b], w, s.o.grandbase());
  }
}

void skatEvaluateHands(TSkatState& s) { skatEvaluateHands(s, skatLoadWeights()); }

} // namespace games
