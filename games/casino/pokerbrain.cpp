/*
 * Picks betting actions by looking up the nearest stored situation. pkBuildSituation condenses a
 * seat's view of the hand into a small record, and lookup weighs it against each stored sample.
 * New samples wait in the buffer until commit copies those the mode wants into the store. In
 * bmDeleteLosers, lookup also notes which samples it used, so that forget can remove a seat's. The
 * notes are store indices, so whatever reorders the store must keep them in step. TPokerCounter
 * stands apart and only tallies a series of matches.
 */
#include "games/casino/pokerbrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace games {

// ---- The sample record ----

namespace {

// Low byte first, whatever the machine's own order. The unsigned cast keeps negative actions
// intact: -2 becomes fe ff and get16 turns it back.
void put16(uint8_t* b, int16_t v) {
  b[0] = uint8_t(uint16_t(v) & 0xff);
  b[1] = uint8_t(uint16_t(v) >> 8);
}
int16_t get16(const uint8_t* b) { return int16_t(uint16_t(b[0] | b[1] << 8)); }

// In the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
int32_t roundeven(double v) { return int32_t(std::nearbyint(v)); }
int32_t clamp100(double v) { return std::clamp(roundeven(v), 0, 100); }

} // namespace

// These offsets are the file format and pkSampleOf reads the same ones, so both must change
// together. The spare bytes are carried along too.
std::array<uint8_t, SAMPLEBYTES> pkSampleBytes(const TPokerSample& s) {
  std::array<uint8_t, SAMPLEBYTES> b{};
  const TPokerSituation& t = s.situation;
  b[0] = t.blended, b[1] = t.chancehand, b[2] = t.chanceactive, b[3] = t.spare;
  put16(&b[4], t.pot), put16(&b[6], t.stake), put16(&b[8], t.tocall);
  b[10] = t.stage, b[11] = t.freedom;
  put16(&b[12], t.callvalue), put16(&b[14], t.sharevalue);
  b[16] = t.seat, b[17] = t.spare2;
  put16(&b[18], s.action);
  return b;
}

TPokerSample pkSampleOf(const uint8_t* b) {
  TPokerSample s;
  TPokerSituation& t = s.situation;
  t.blended = b[0], t.chancehand = b[1], t.chanceactive = b[2], t.spare = b[3];
  t.pot = get16(&b[4]), t.stake = get16(&b[6]), t.tocall = get16(&b[8]);
  t.stage = b[10], t.freedom = b[11];
  t.callvalue = get16(&b[12]), t.sharevalue = get16(&b[14]);
  t.seat = b[16], t.spare2 = b[17];
  s.action = get16(&b[18]);
  return s;
}

// ---- Building a situation ----

namespace {

constexpr int32_t SUMMAX = 200;

// The level's misjudgement of the two chances.
void correct(const TSituationInput& in, double& a, double& b, double (*random)()) {
  const auto randint = [&](int32_t n) { return int32_t(random() * n); };
  // Level 3 draws no random number. With stepcounter 4, three seats and no aggrooffset, k is 6 and
  // off is -7 + 2 = -5, so a chance of 60 becomes 55. From 95 up both chances stay as they are.
  if (in.level == 3) {
    int32_t off = -7 + in.aggrooffset;
    const int32_t k = in.stepcounter / 2 + 1 + in.seatsinhand;
    off += k >= 8 ? -2 : k == 7 ? 0 : k == 6 ? 2 : 4;
    if (a < 95) {
      a = clamp100(a + off);
      // The second chance is capped by the first, already shifted one.
      b = std::max(0.0, std::min(a, double(roundeven(b + off))));
    }
    return;
  }
  int32_t off = randint(28) - 15;
  if (in.level == 1) {
    // Replaces the offset drawn above. Before the random part, a chance of 75 loses 16 + 5 + 10
    // and becomes 44, while 15 gains 11 - 10 and becomes 16.
    off = random() < 0.6 ? randint(62) - 35 : 0;
    if (a < 21) off += 11;
    if (a > 69) off -= 16;
    if (a > 50) off -= 5;
    off -= 10;
  }
  a = clamp100(a + off);
  b = clamp100(b + off);
}

// How freely the seat may act: less with raisers, a big pot and a big call.
double pressure(const TSituationInput& in, int32_t tocall, int32_t acted) {
  const int32_t bb = std::max(1, in.bigblind);
  // The caps add up to 100, so the result never falls below 0. The 0.01 keeps the division defined
  // for a seat without money, where a call of even 1 costs the full 20.
  return 100.0 - std::min(30, 5 * in.raisers + 3 * in.otherraises) - std::min(20, in.potsum / bb) -
         std::min(20, std::max(0, 2 * (tocall - in.setsum)) + 2 * (tocall / bb)) -
         std::min(20, roundeven(double(tocall) / (in.money + 0.01) * 20)) - std::min(10, roundeven(10 - acted / 10.0));
}

} // namespace

TPokerSituation pkBuildSituation(const TSituationInput& in, double (*random)()) {
  const int32_t acted = roundeven(double(in.openedcounter - 1) * 100 / std::max(1, in.players));
  const int32_t tocall = std::max(0, in.tocall);
  const int32_t bb = std::max(1, in.bigblind);
  double a = in.chancehand, b = in.chanceactive;
  correct(in, a, b, random);
  const double m = pressure(in, tocall, acted);
  double g = a;
  // The tighter the pressure, the more the second chance counts. At m = 50 each has half the
  // weight, so 60 and 40 give 50; from 80 up only the first counts.
  if (m < 11) g = b - 0.05;
  else if (m < 21) g = b;
  else if (m < 80) g = a * ((m - 20) / 60) + b * (1 - (m - 20) / 60);
  TPokerSituation s;
  s.blended = uint8_t(std::clamp(roundeven(g * 255 / 100), 0, 255));
  s.chancehand = uint8_t(std::clamp(roundeven(a * 255 / 100), 0, 255));
  s.chanceactive = uint8_t(std::clamp(roundeven(b * 255 / 100), 0, 255));
  s.pot = int16_t(std::min(SUMMAX, in.potsum / bb));
  s.stake = int16_t(std::min(SUMMAX, std::max(0, in.setsum) / bb));
  s.tocall = int16_t(std::min(SUMMAX, tocall / bb));
  const int32_t r = in.bettinground;
  // Gives 10, 13, 14 or 16. The gaps matter to pkSituationDistance: 10 against 16 gives a factor
  // of 1.64.
  s.stage = uint8_t((r == 7 ? 6 : r == 5 ? 4 : r == 3 ? 3 : 0) + 10);
  s.freedom = uint8_t(std::clamp(roundeven(m / 100 * 255), 0, 255));
  const double p = g / 100;
  // A chance of 40 with 100 in the pot and 20 to call gives 40 - 12 = 28. The clamp comes before
  // the cast so that large pots cannot wrap.
  s.callvalue = int16_t(std::clamp(roundeven(p * in.potsum - (1 - p) * tocall), -32768, 32767));
  s.sharevalue = int16_t(std::clamp(roundeven(bb * ((in.seatsinhand - 1) * (p * 0.5) - (1 - p))), -32768, 32767));
  s.seat = uint8_t(in.seat);
  return s;
}

int32_t pkSituationDistance(const TPokerSituation& a, const TPokerSituation& b) {
  // 1 for equal values and 5 for a difference of the whole scale. Never being 0, it can serve as a
  // factor below without wiping out the other differences.
  const auto f = [](double scale, double x, double y) { return std::pow((y - x) / scale * 2, 2) + 1; };
  const auto sum = [](int16_t v) { return v < 1 ? 0 : std::min<int32_t>(v, SUMMAX); };
  const auto value = [](int16_t v) { return std::clamp<int32_t>(v, -SUMMAX, SUMMAX); };
  const double c = 3 * f(255, a.blended, b.blended) + f(255, a.chancehand, b.chancehand) +
                   f(255, a.chanceactive, b.chanceactive);
  const double s = f(200, sum(a.pot), sum(b.pot)) + f(200, sum(a.stake), sum(b.stake)) + f(500, sum(a.tocall), sum(b.tocall));
  const double t = f(15, a.stage, b.stage), r = f(255, a.freedom, b.freedom);
  const double e = f(100, value(a.sharevalue), value(b.sharevalue)) / 2 + f(100, value(a.callvalue), value(b.callvalue));
  // The first term multiplies its groups, so differences in several of them reinforce each other.
  // For equal situations the terms are 0, -1000 and 0, which makes -1000 the smallest distance.
  return roundeven(c * 1000 * s * t * r - 15000) + roundeven(e * 2000 - 4000) + roundeven(t * 2000 - 2000);
}

int32_t pkDistanceNoise(int32_t level, int32_t d, double (*random)()) {
  if (level == 3) return roundeven(d * (0.6 * random() + 0.8));
  if (level != 1) return d;
  // Each addition is drawn on its own, so several can fall together, up to 1395 in all.
  for (const auto& [add, p] : {std::pair{15, 0.25}, {40, 0.25}, {100, 0.21}, {140, 0.21}, {300, 0.16}, {800, 0.16}})
    if (random() < p) d += add;
  return d;
}

// ---- The store ----

bool TClusterer::load(const std::string& path, const std::function<void(const std::string&)>& report) {
  // Cleared before anything can fail, so every false return leaves the store empty.
  store.clear();
  std::ifstream f(path, std::ios::binary);
  if (!f) return false; // no store yet
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The exact size is checked before the count and the samples are read at fixed offsets.
  if (bytes.size() != BRAINBYTES) {
    report(path + ": " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(BRAINBYTES));
    return false;
  }
  const uint8_t* c = bytes.data() + BRAINSLOTS * SAMPLEBYTES;
  const int32_t count = int32_t(uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | uint32_t(c[3]) << 24);
  // The count bounds the loop below, so a bad one must stop here.
  if (count < 0 || count > BRAINMAX) {
    report(path + ": " + std::to_string(count) + " samples, at most " + std::to_string(BRAINMAX));
    return false;
  }
  for (int32_t i = 0; i < count; ++i) store.push_back(pkSampleOf(bytes.data() + size_t(i) * SAMPLEBYTES));
  return true;
}

bool TClusterer::save(const std::string& path) const {
  // Always the full size with unused slots zero, because load rejects any other length.
  std::vector<uint8_t> bytes(BRAINBYTES, 0);
  for (size_t i = 0; i < store.size(); ++i) {
    const auto b = pkSampleBytes(store[i]);
    std::copy(b.begin(), b.end(), bytes.begin() + std::ptrdiff_t(i * SAMPLEBYTES));
  }
  const uint32_t count = uint32_t(store.size());
  for (int k = 0; k < 4; ++k) bytes[BRAINSLOTS * SAMPLEBYTES + size_t(k)] = uint8_t(count >> (8 * k));
  const std::string temp = path + ".tmp";
  {
    // The inner block closes the stream before the file is renamed.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())) || !f.flush()) {
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

void TClusterer::reset() {
  buffer.clear();
  remembered.clear();
}

void TClusterer::addsample(const TPokerSample& s) {
  // Other seats are buffered only in bmCompWin, as commit takes nothing but seat 1's samples in
  // the other modes. Samples beyond BUFFERMAX are dropped.
  if (learning && (s.situation.seat == 1 || mode == bmCompWin) && buffercount() < BUFFERMAX) buffer.push_back(s);
}

void TClusterer::commit(int32_t seat, bool clearbuffer) {
  if (!learning) return;
  // Counts the whole buffer, not just the samples wanted: 9950 stored and 60 buffered make 10010,
  // so none is taken. This return also leaves the buffer as it is.
  if (storecount() + buffercount() > BRAINMAX) return;
  for (const TPokerSample& s : buffer) {
    const int32_t own = s.situation.seat;
    // In bmHumanAll only a call with seat 0 takes the human's samples; in the two winner modes
    // seat names whose samples are kept.
    const bool take = (mode == bmCompWin && own == seat) || (mode == bmHumanAll && own == 1 && seat == 0) ||
                      (mode == bmHumanWin && own == 1 && seat == 1);
    if (take) store.push_back(s);
  }
  if (clearbuffer) buffer.clear();
}

void TClusterer::remember(int32_t index, int32_t seat) {
  // Folds and checks are not noted, so forget never removes them.
  if (mode != bmDeleteLosers || index < 0 || index >= storecount() || store[size_t(index)].action == saFoldCheck) return;
  if (int32_t(remembered.size()) < REMEMBERMAX) remembered.emplace_back(index, seat);
}

void TClusterer::forget(int32_t seat) {
  if (!learning || mode != bmDeleteLosers) return;
  for (size_t k = 0; k < remembered.size(); ++k) {
    // A copy, since the loop below rewrites this very entry.
    const auto [index, owner] = remembered[k];
    if (owner != seat || index < 0 || index >= storecount() || store[size_t(index)].action == saFoldCheck) continue;
    const int32_t last = storecount() - 1;
    // Who named the removed sample is done with it; who named the last one follows it.
    for (auto& r : remembered) {
      if (r.first == index) r.first = -1;
      else if (r.first == last) r.first = index;
    }
    // Filling the gap with the last sample moves only one index. Removing 3 of 10 puts sample 9 at
    // 3: notes of 9 now say 3, notes of 3 say -1 and are skipped.
    store[size_t(index)] = store[size_t(last)];
    store.pop_back();
  }
}

int16_t TClusterer::lookup(const TPokerSituation& s, int32_t seat, const std::function<int32_t(int32_t)>& noise) {
  if (store.empty()) return saNone;
  int64_t best = 0;
  int32_t at = -1;
  for (int32_t i = 0; i < storecount(); ++i) {
    const int16_t action = store[size_t(i)].action;
    // At positive distances a fold or check is preferred: one at 2900 beats a call at 1000, which
    // counts as 3000.
    const int64_t weight = action == saFoldCheck ? 1 : action == saCall ? 3 : 2;
    const int64_t d = int64_t(noise(pkSituationDistance(s, store[size_t(i)].situation))) * weight;
    // On a tie the earlier sample stays.
    if (at < 0 || d < best) best = d, at = i;
  }
  remember(at, seat);
  return store[size_t(at)].action;
}

// ---- The self-test counter ----

void TPokerCounter::reset(int32_t players) {
  rounds = matches = 0;
  points.fill(0);
  // Both calls count up from 0, so a series begins in match 1 and round 1.
  nextmatch(players);
  nextround();
}

void TPokerCounter::addpoints(int32_t seat, int32_t n) {
  if (seat >= 1 && seat <= 6) points[size_t(seat)] += n;
}

int32_t TPokerCounter::placepoints(int32_t place) { return place <= 1 ? 4 : place == 2 ? 2 : place == 3 ? 1 : 0; }

std::string TPokerCounter::resulttext(const std::function<std::string(const std::string&)>& fragment) const {
  std::string t = std::to_string(matches) + fragment("f_poker_selftest_matches") + std::to_string(rounds) +
                  fragment("f_poker_selftest_runden");
  for (int32_t p = 1; p <= std::min(seats, 6); ++p)
    t += "\n\r" + fragment("f_poker_selftest_spieler") + std::to_string(p) + ": " + std::to_string(points[size_t(p)]) +
         fragment("f_poker_selftest_punkte");
  return t;
}

float TPokerCounter::rankweight(int32_t street, int32_t rankcode) {
  // By rank Two .. Ace on the flop, turn and river.
  static constexpr float WEIGHTS[3][13] = {
      {0.62f, 0.72f, 0.77f, 0.82f, 0.87f, 0.92f, 1.03f, 1.08f, 1.13f, 1.18f, 1.23f, 1.28f, 1.38f},
      {0.58f, 0.66f, 0.73f, 0.76f, 0.89f, 0.93f, 0.99f, 1.08f, 1.16f, 1.23f, 1.26f, 1.32f, 1.41f},
      {0.50f, 0.61f, 0.72f, 0.77f, 0.85f, 0.89f, 0.99f, 1.11f, 1.21f, 1.25f, 1.29f, 1.36f, 1.49f}};
  // The column of each rank code 1..13 (7, 8, 9, J, Q, K, 10, A, 2, 3, 4, 5, 6).
  static constexpr int32_t COLUMN[14] = {0, 5, 6, 7, 9, 10, 11, 8, 12, 0, 1, 2, 3, 4};
  // Guards both table indices. Code 7, the Ten, maps to column 8 and weighs 1.13 on the flop.
  if (street < 1 || street > 3 || rankcode < 1 || rankcode > 13) return 0;
  return WEIGHTS[street - 1][COLUMN[rankcode]];
}

} // namespace games
