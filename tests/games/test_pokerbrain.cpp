/*
 * Exercises the poker player's sample store, the building of situations, the points counter of a
 * match series and the debug panel. A sample pairs a situation with an action; lookup answers with
 * the action of the nearest sample after weighting. New samples go through a buffer, and commit
 * moves them to the store or drops them by learning mode and winner, while remember and forget
 * take stored ones out again. Most tests use their own TClusterer, but the panel test works on the
 * global pokerbrain and therefore clears it first and switches learning off at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "games/casino/pokerbrain.h"
#include "games/casino/pokerflow.h"
#include "support/testsupport.h"

using namespace games;

namespace {

// One chance fills all three chance fields, so two samples from the same seat differ in their
// situation by a single number.
TPokerSample sample(uint8_t chance, int16_t action, uint8_t seat = 1) {
  TPokerSample s;
  s.situation.blended = s.situation.chancehand = s.situation.chanceactive = chance;
  s.situation.seat = seat;
  s.action = action;
  return s;
}

int32_t plain(int32_t d) { return d; }
// Stands in for the random source, so that the blur a level puts on the chances is the same on
// each run.
double half() { return 0.5; }

TEST(PokerBrain, SampleBytesAndDistance) {
  TPokerSample s = sample(200, 7, 3);
  // Negative values must survive the trip through bytes, and -150 does not even fit a signed
  // single byte.
  s.situation.pot = 12, s.situation.tocall = -3, s.situation.callvalue = -150;
  const auto bytes = pkSampleBytes(s);
  EXPECT_EQ(bytes[0], 200);
  EXPECT_EQ(bytes[4], 12);
  EXPECT_EQ(bytes[16], 3);
  EXPECT_EQ(bytes[18], 7);
  const TPokerSample back = pkSampleOf(bytes.data());
  EXPECT_EQ(back.situation.tocall, -3);
  EXPECT_EQ(back.situation.callvalue, -150);
  // Distances start at -1000 for equal situations, not at 0, and grow as the situations move
  // apart.
  EXPECT_EQ(pkSituationDistance(s.situation, s.situation), -1000) << "equal situations";
  EXPECT_LT(pkSituationDistance(s.situation, sample(190, 7).situation),
            pkSituationDistance(s.situation, sample(100, 7).situation));
}

TEST(PokerBrain, LookupTakesTheNearestWeightedSample) {
  TClusterer c;
  EXPECT_EQ(c.lookup(sample(100, 0).situation, 2, plain), saNone) << "an empty store";
  c.add(sample(100, 5));
  // There is no limit on the distance: chance 10 is far from 100, yet the only sample still
  // answers.
  EXPECT_EQ(c.lookup(sample(10, 0).situation, 2, plain), 5) << "one sample answers every lookup";
  c.add(sample(100, 9));
  EXPECT_EQ(c.lookup(sample(100, 0).situation, 2, plain), 5) << "the lower index wins a tie";
  // A call counts three times its distance, a fold once: the fold is taken though farther off.
  TClusterer w;
  w.add(sample(120, saCall));
  w.add(sample(140, saFoldCheck));
  // Adding 2000 lifts the distances above zero. On negative values a factor of three would bring
  // the call nearer instead of pushing it away.
  EXPECT_EQ(w.lookup(sample(110, 0).situation, 2, [](int32_t d) { return d + 2000; }), saFoldCheck);
}

TEST(PokerBrain, CommitsByMode) {
  struct TCase {
    TBrainMode mode;
    int32_t winner;
    int32_t taken;
  };
  // Buffered: two of the human's samples and one of seat 3.
  for (const TCase& c : {TCase{bmCompWin, 3, 1}, TCase{bmHumanAll, 3, 2}, TCase{bmHumanWin, 3, 0},
                         TCase{bmHumanWin, 1, 2}, TCase{bmDeleteLosers, 1, 0}}) {
    // With winner 3, bmCompWin takes that seat's one sample and bmHumanWin takes none; with winner
    // 1, bmHumanWin takes both of seat 1's. bmHumanAll takes those two whoever wins, and
    // bmDeleteLosers stores nothing.
    TClusterer k;
    k.learning = true, k.mode = c.mode;
    k.addsample(sample(50, -1, 1)), k.addsample(sample(60, 2, 1)), k.addsample(sample(70, 3, 3));
    k.commit(c.winner, false);
    k.commit(0, true);
    EXPECT_EQ(k.storecount(), c.taken) << c.mode << " " << c.winner;
    // The buffer is empty even when no sample was taken, so nothing carries over into the next
    // commit.
    EXPECT_EQ(k.buffercount(), 0);
  }
  TClusterer full;
  full.learning = true, full.mode = bmHumanAll;
  // add writes straight to the store, addsample only to the buffer. 9950 and 60 make 10010, and
  // the store is not topped up to 9999 with a part of them.
  for (int32_t i = 0; i < 9950; ++i) full.add(sample(1, 1));
  for (int32_t i = 0; i < 60; ++i) full.addsample(sample(2, 1));
  full.commit(0, true);
  EXPECT_EQ(full.storecount(), 9950) << "a commit past 9999 is refused whole";
}

// Forgetting moves the last sample into each freed slot; the indexes remembered follow it.
TEST(PokerBrain, ForgetRemovesExactlyTheRememberedSamples) {
  TClusterer k;
  k.learning = true, k.mode = bmDeleteLosers;
  for (uint8_t i = 0; i < 4; ++i) k.add(sample(uint8_t(10 * i), int16_t(i + 1)));
  // The arguments are slot and seat. If slot 1 is freed first, action 4 moves there from slot 3,
  // so the remembered 3 must become 1; freeing that slot brings action 3 into it. Slot 0 belongs
  // to seat 4 and stays, which leaves actions 1 and 3.
  k.remember(1, 2), k.remember(3, 2), k.remember(0, 4);
  k.remember(4, 2); // no such slot
  k.forget(2);
  ASSERT_EQ(k.storecount(), 2);
  EXPECT_EQ(k.sample(0).action, 1);
  EXPECT_EQ(k.sample(1).action, 3);
}

TEST(PokerBrain, FileRoundTripsAndDamagedFilesAreRefused) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/brain.txt";
  std::vector<std::string> reports;
  const auto report = [&](const std::string& m) { reports.push_back(m); };
  TClusterer k;
  EXPECT_FALSE(k.load(path, report));
  EXPECT_TRUE(reports.empty()) << "no store yet is no fault";
  for (int16_t a = 0; a < 5; ++a) k.add(sample(uint8_t(a), a));
  ASSERT_TRUE(k.save(path));
  // The file has the same size however few samples are held, so a shorter one can be recognised as
  // damaged.
  EXPECT_EQ(std::filesystem::file_size(path), BRAINBYTES);
  TClusterer back;
  ASSERT_TRUE(back.load(path, report));
  ASSERT_EQ(back.storecount(), 5);
  EXPECT_EQ(back.sample(4).action, 4);
  // A count beyond the store, a short file: refused with a message, the store empty.
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // The count follows the block of all sample slots, lowest byte first: 0x10 + 0x27 x 256 =
    // 10000, one more than the store accepts. Opening for both reading and writing keeps the rest
    // of the file.
    f.seekp(std::streamoff(BRAINSLOTS * SAMPLEBYTES));
    const char big[4] = {char(0x10), char(0x27), 0, 0}; // 10000
    f.write(big, 4);
  }
  EXPECT_FALSE(back.load(path, report));
  EXPECT_EQ(back.storecount(), 0);
  std::filesystem::resize_file(path, 100);
  EXPECT_FALSE(back.load(path, report));
  EXPECT_EQ(reports.size(), 2u);
  // A write that fails keeps the old file.
  ASSERT_TRUE(k.save(path));
  // A directory under the temporary name keeps the save from creating its file there, so it fails
  // before the old store is touched.
  std::filesystem::create_directory(path + ".tmp");
  TClusterer other;
  other.add(sample(9, 9));
  EXPECT_FALSE(other.save(path));
  ASSERT_TRUE(back.load(path, report));
  EXPECT_EQ(back.storecount(), 5);
}

TEST(PokerBrain, SituationOfAStrongSeat) {
  TSituationInput in;
  in.seat = 3, in.level = 2, in.chancehand = 80, in.chanceactive = 70, in.seatsinhand = 3, in.players = 6;
  in.potsum = 40, in.setsum = 4, in.tocall = 8, in.money = 200, in.bigblind = 4, in.bettinground = 5;
  // The chances are scaled from 0..100 to 0..255 and rounded to the nearest: 201.45 gives 201,
  // 175.95 gives 176. Pot and call are counted in big blinds, 40 / 4 = 10 and 8 / 4 = 2.
  const TPokerSituation s = pkBuildSituation(in, half); // level 2 at 0.5: off = 14 - 15 = -1
  EXPECT_EQ(s.chancehand, 201);   // 79 x 2.55
  EXPECT_EQ(s.chanceactive, 176); // 69 x 2.55
  EXPECT_EQ(s.pot, 10);
  EXPECT_EQ(s.tocall, 2);
  EXPECT_EQ(s.stage, 14);
  EXPECT_EQ(s.seat, 3);
  EXPECT_GT(s.callvalue, 0);
}

TEST(PokerCounter, SeriesPointsAndWeights) {
  TPokerCounter c;
  c.reset(6);
  EXPECT_EQ(c.matches, 1);
  EXPECT_EQ(c.rounds, 1);
  // Places 1 to 4 are worth 4, 2, 1 and 0 points, booked on the seat given first.
  c.addpoints(3, TPokerCounter::placepoints(1));
  c.addpoints(5, TPokerCounter::placepoints(2));
  c.addpoints(2, TPokerCounter::placepoints(3));
  c.addpoints(4, TPokerCounter::placepoints(4));
  EXPECT_EQ(c.points[3], 4);
  EXPECT_EQ(c.points[5], 2);
  EXPECT_EQ(c.points[2], 1);
  EXPECT_EQ(c.points[4], 0);
  // reset already counts as the first match, so TARGET - 1 further ones complete the series.
  for (int32_t m = 1; m < TPokerCounter::TARGET; ++m) c.nextmatch(6);
  EXPECT_TRUE(c.finished());
  const std::map<std::string, std::string> T = {{"f_poker_selftest_matches", " Matches, "},
                                                {"f_poker_selftest_runden", " Runden"},
                                                {"f_poker_selftest_spieler", "Spieler "},
                                                {"f_poker_selftest_punkte", " Punkte"}};
  const std::string text = c.resulttext([&](const std::string& k) { return T.at(k); });
  // The first 46 characters cover the heading, seat 1's line and the start of seat 2's; each line
  // ends in \n\r, in that order.
  EXPECT_EQ(text.substr(0, 46), "20 Matches, 1 Runden\n\rSpieler 1: 0 Punkte\n\rSpi");
  EXPECT_FLOAT_EQ(TPokerCounter::rankweight(1, 8), 1.38f) << "the Ace on the flop";
  EXPECT_FLOAT_EQ(TPokerCounter::rankweight(3, 9), 0.50f) << "the Two on the river";
  EXPECT_FLOAT_EQ(TPokerCounter::rankweight(2, 7), 1.16f) << "the Ten on the turn";
}

} // namespace

namespace {

// The debug panel's buttons step the learning modes round and its lines follow.
TEST(PokerBrain, TheDebugPanelSwitchesTheStore) {
  using controller::TDebugCommand;
  // The store is shared by the whole program, so the test starts from a known state: learning off
  // and no samples.
  pokerBrainCommand(TDebugCommand::learnoff);
  pokerbrain.clear();
  EXPECT_EQ(pokerBrainPanel()[0], "-");
  // Each learnon moves one mode on; there are four, so the fifth press is back at the first.
  const char* const modes[] = {"learn.comp.win", "learn.mensch.all", "learn.mensch.win", "del.comp.loose", "learn.comp.win"};
  for (const char* m : modes) {
    pokerBrainCommand(TDebugCommand::learnon);
    EXPECT_TRUE(pokerbrain.learning);
    EXPECT_EQ(pokerBrainPanel()[0], m);
  }
  pokerBrainCommand(TDebugCommand::learnsecondon);
  EXPECT_EQ(pokerBrainPanel()[0], "learn.comp.win, playing");
  // The sample goes directly into the store, so the store's line counts 1 while the buffer's line
  // stays at 0.
  pokerbrain.add(sample(100, saCall));
  EXPECT_EQ(pokerBrainPanel()[2], ".brain:1");
  EXPECT_EQ(pokerBrainPanel()[1], ".in:0");
  pokerBrainCommand(TDebugCommand::learnreset);
  EXPECT_EQ(pokerbrain.storecount(), 0);
  pokerBrainCommand(TDebugCommand::learnsecondoff);
  pokerBrainCommand(TDebugCommand::learnoff);
  EXPECT_EQ(pokerbrain.mode, bmOff);
  EXPECT_FALSE(pokerbrain.learning);
  EXPECT_EQ(pokerBrainPanel()[0], "-");
}

} // namespace
