// Poker's learning store: betting situations with the action taken, collected during a hand and
// kept for the winners or the human, looked up by the nearest stored situation, and the file
// brain.txt that holds them (one record of 200,024 bytes). Also the self-test counter of a series
// of computer-only matches.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace games {

struct TPokerSituation {
  uint8_t blended = 0, chancehand = 0, chanceactive = 0, spare = 0; // chances x 2.55
  int16_t pot = 0, stake = 0, tocall = 0; // in big blinds, at most 200
  uint8_t stage = 0, freedom = 0;
  int16_t callvalue = 0, sharevalue = 0;  // expected values in chips
  uint8_t seat = 0, spare2 = 0;
};
// Actions: fold or check, call, 0..99 big blinds raised, all-in.
enum : int16_t { saFoldCheck = -2, saCall = -1, saAllIn = 100, saNone = -10 };
struct TPokerSample {
  TPokerSituation situation;
  int16_t action = saFoldCheck;
};
constexpr size_t SITUATIONBYTES = 18, SAMPLEBYTES = 20;
constexpr int32_t BRAINSLOTS = 10001, BRAINMAX = 9999, BUFFERMAX = 100, REMEMBERMAX = 51;
constexpr size_t BRAINBYTES = BRAINSLOTS * SAMPLEBYTES + 4;

std::array<uint8_t, SAMPLEBYTES> pkSampleBytes(const TPokerSample& s);
TPokerSample pkSampleOf(const uint8_t* bytes);

// What a situation is built from.
struct TSituationInput {
  int32_t seat = 1, level = 2;
  double chancehand = 0, chanceactive = 0; // 0..100
  int32_t seatsinhand = 2, players = 2;
  int32_t potsum = 0, setsum = 0, tocall = 0, money = 0, bigblind = 2;
  int32_t raisers = 0, otherraises = 0; // seats that raised in the hand, the others' raises
  int32_t openedcounter = 1, stepcounter = 0, bettinground = 1;
  int32_t aggrooffset = 0;
};
TPokerSituation pkBuildSituation(const TSituationInput& in, double (*random)());
// The weighted distance of two situations before the level's noise.
int32_t pkSituationDistance(const TPokerSituation& a, const TPokerSituation& b);
// The level's misjudgement of a distance: a beginner adds to it, a Profi scales it.
int32_t pkDistanceNoise(int32_t level, int32_t d, double (*random)());

enum TBrainMode : int32_t { bmOff = 0, bmCompWin = 1, bmHumanAll = 2, bmHumanWin = 3, bmDeleteLosers = 4 };

class TClusterer {
public:
  bool learning = false, playing = false;
  TBrainMode mode = bmOff;

  // The store of a file; a damaged file is reported and leaves the store empty.
  bool load(const std::string& path, const std::function<void(const std::string&)>& report);
  // Writes the store through a temporary file: a failed write keeps the old file.
  bool save(const std::string& path) const;
  void reset(); // a new hand
  void clear() { store.clear(); }
  void addsample(const TPokerSample& s);
  void commit(int32_t seat, bool clearbuffer);
  void remember(int32_t index, int32_t seat);
  void forget(int32_t seat);
  // The action of the nearest stored sample (remembered for seat), or saNone with an empty store;
  // noise adds the level's misjudgement to each distance.
  int16_t lookup(const TPokerSituation& s, int32_t seat, const std::function<int32_t(int32_t)>& noise);

  int32_t storecount() const { return int32_t(store.size()); }
  int32_t buffercount() const { return int32_t(buffer.size()); }
  const TPokerSample& sample(int32_t i) const { return store.at(size_t(i)); }
  void add(const TPokerSample& s) { if (storecount() < BRAINMAX) store.push_back(s); }

private:
  std::vector<TPokerSample> buffer, store;
  std::vector<std::pair<int32_t, int32_t>> remembered; // store index, seat
};

// The self-test counter: matches and hands of a series of computer-only matches and the points of
// each seat by its places.
class TPokerCounter {
public:
  static constexpr int32_t TARGET = 20;
  void reset(int32_t players);
  bool finished() const { return matches >= TARGET; }
  void nextround() { ++rounds; }
  void nextmatch(int32_t players) { seats = players, ++matches; }
  void addpoints(int32_t seat, int32_t n);
  // Points for a final place: 4 the winner, 2 the second, 1 the third.
  static int32_t placepoints(int32_t place);
  std::string resulttext(const std::function<std::string(const std::string&)>& fragment) const;
  int32_t rounds = 0, matches = 0, seats = 0;
  std::array<int32_t, 7> points{};
  // The weight of a rank code (1..13) on the flop, turn and river (streets 1..3).
  static float rankweight(int32_t street, int32_t rankcode);
};

} // namespace games
