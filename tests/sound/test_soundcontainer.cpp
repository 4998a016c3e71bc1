/*
 * Checks how the sound container turns a request into a playing slot: which file it picks, how
 * loud and how far to the side it plays, and when it refuses. The first test pins the plain
 * functions behind levels and pans, and the slot tests meet their results again in the container.
 * Sound builds that container on a temporary folder; the tests add their files first and then read
 * slot, slotfile and samples after a call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "controller/soundcontainer.h"
#include "sound/soundfixture.h"

using namespace controller;

namespace {

// A container on a test folder, without music, at the loudest levels of the sound page.
struct Sound {
  // The hook keeps its own copy of the steps and is set before applyvolumes, so that the test's
  // levels are the ones applied.
  explicit Sound(const soundtest::ProgramFolder& f, TSoundSteps steps = {1, 1, 6, 1}) : c(f.path(), false) {
    c.host.steps = [steps] { return steps; };
    c.applyvolumes(false);
  }
  TSoundContainer c;
};

} // namespace

TEST(SoundLevels, StepsAttenuationAndPan) {
  const int32_t percent[] = {100, 80, 56, 40, 24, 0}, music[] = {48, 37, 24, 15, 6, 0};
  for (int32_t s = 1; s <= 6; ++s) {
    EXPECT_EQ(levelpercent(s), percent[s - 1]) << s;
    EXPECT_EQ(musiclevelof(s), music[s - 1]) << s;
  }
  // The pairs sit on both sides of a border: 90 still gives 0 and 89 already -50. Zero and
  // negative volumes also give 0, not the strongest attenuation, so silence has to be decided
  // elsewhere.
  const std::pair<int32_t, int32_t> att[] = {{120, 0}, {90, 0}, {89, -50}, {85, -50}, {80, -100}, {75, -150},
      {70, -200}, {65, -280}, {60, -360}, {55, -430}, {50, -500}, {49, -650}, {40, -650}, {30, -800},
      {20, -950}, {12, -1100}, {10, -1100}, {9, -1250}, {1, -1250}, {0, 0}, {-5, 0}};
  for (auto [v, a] : att) EXPECT_EQ(attenuation(v), a) << v;
  struct SeatCase {
    int32_t seat, count, pan;
  };
  // Seat 1 stays in the middle and the others spread from left to right: a lone opponent is
  // central, three of them sit at -100, 0 and 100.
  const SeatCase pans[] = {{2, 4, -100}, {3, 4, 0}, {4, 4, 100}, {1, 4, 0}, {2, 2, 0}, {2, 3, -100},
                           {3, 3, 100}, {2, 6, -100}, {4, 6, 0}, {6, 6, 100}};
  for (const SeatCase& p : pans) EXPECT_EQ(seatpan(p.seat, p.count), p.pan) << p.seat << " of " << p.count;
  EXPECT_EQ(positionvolume(0), 100);
  // Depth fades evenly from 100 at 0 to nothing at -2500, so half the way leaves 50.
  EXPECT_EQ(positionvolume(-1250), 50);
  EXPECT_EQ(positionvolume(-2500), 0);
  EXPECT_EQ(positionpan(650, false), 0);
  // The middle of the table is x = 650. A card 56 to its right pans by 10, or by 30 with the flag
  // of the human's hand; far out the pan stops at -100.
  EXPECT_EQ(positionpan(706, false), 10);
  EXPECT_EQ(positionpan(706, true), 30);
  EXPECT_EQ(positionpan(-2000, false), -100);
  EXPECT_EQ(musicsetof(1), "xx");
  EXPECT_EQ(musicsetof(2), "11");
  EXPECT_EQ(musicsetof(6), "15");
}

TEST(SoundSlots, TenthSoundReusesTheFirstSlot) {
  soundtest::ProgramFolder f;
  for (int i = 1; i <= 10; ++i) f.addsound("s" + std::to_string(i) + ".wav", 0.5);
  Sound s(f);
  ASSERT_TRUE(s.c.hasdevice()) << "the tests run with SDL's dummy audio driver";
  for (int i = 1; i <= 10; ++i) {
    ASSERT_TRUE(s.c.playfile("s" + std::to_string(i), 0, false, 0, 100));
    // Slots count from 1 to 9: the ninth sound gives 8 % 9 + 1 = 9, the tenth 9 % 9 + 1 = 1.
    EXPECT_EQ(s.c.slot, (i - 1) % 9 + 1);
  }
  EXPECT_EQ(s.c.slotfile[1], f.sound() + "/s10.wav");
  EXPECT_EQ(s.c.slotfile[2], f.sound() + "/s2.wav");
  EXPECT_TRUE(s.c.samples[1]->isplaying());
}

TEST(SoundSlots, VolumeAndPanOfEffectsAndVoices) {
  soundtest::ProgramFolder f;
  f.addsound("_leg.wav", 0.3);
  f.addsound("up.wav", 0.3);
  f.addsound("2/Gut.wav", 0.3);
  Sound s(f, {1, 5, 6, 1}); // effects at "Ein (20%)": level 24
  double placex = 650, placez = 0;
  // The place is captured by reference, so each row of the table below moves the card before its
  // effect is played.
  s.c.host.cardplace = [&](int32_t, int32_t, double& x, double& z) {
    x = placex;
    z = placez;
    return true;
  };
  struct Case {
    int32_t number, stack, index;
    double x, z;
    int32_t volume, pan;
  };
  const Case cases[] = {
    {1, 5, 3, 2000, -2500, -950, 0},   // interface sounds ignore the card: volume 24
    {10, 12, 1, 650, -1250, -1100, 0}, // half-way down the table: 24 x 50% = 12
    {10, 12, 1, 706, 0, -950, 120},    // 10 to the right, times 12 on the device
    {10, 1, 1, 706, 0, -950, 360},     // the human's hand pans three times as far
    {10, -1, 1, 706, 0, -950, 360},    // a shadow stack sounds where its twin lies
  };
  for (const Case& k : cases) {
    placex = k.x;
    placez = k.z;
    s.c.effect(k.number, k.stack, k.index);
    ASSERT_TRUE(s.c.samples[s.c.slot]) << k.number;
    EXPECT_EQ(s.c.samples[s.c.slot]->volume(), k.volume) << k.number << " at " << k.x << "," << k.z;
    EXPECT_EQ(s.c.samples[s.c.slot]->pan(), k.pan) << k.number << " at " << k.x << "," << k.z;
  }
  // The far end of the table: volume 0, nothing starts.
  placez = -2500;
  s.c.effect(10, 12, 1);
  EXPECT_FALSE(s.c.samples[s.c.slot]->isplaying());
  // A voice of the human's seat at 100 %: 125 - 5 = 120, no pan, no attenuation.
  s.c.host.playercount = [] { return 4; };
  s.c.playatseat(f.sound() + "/2/Gut.wav", 1);
  // The device value is an attenuation, where 0 is the loudest: attenuation(120) is 0.
  EXPECT_EQ(s.c.samples[s.c.slot]->volume(), 0);
  EXPECT_EQ(s.c.samples[s.c.slot]->pan(), 0);
  EXPECT_EQ(s.c.voiceflag[s.c.slot], 1);
  EXPECT_EQ(s.c.voiceseat[s.c.slot], 1);
  // Seat 2 of 4 sits on the left.
  s.c.playatseat(f.sound() + "/2/Gut.wav", 2);
  // seatpan(2, 4) is -100, and the device takes it times 12.
  EXPECT_EQ(s.c.samples[s.c.slot]->pan(), -1200);
}

TEST(SoundSlots, VariantsAndNameFallbacks) {
  soundtest::ProgramFolder f;
  for (const char* n : {"poch.wav", "poch2.wav", "poch3.wav", "knall.wav", "knall3.wav", "Gesund.wav"})
    f.addsound(n, 0.05);
  Sound s(f);
  std::map<std::string, int> seen;
  // Three equally likely variants should come up 1000 times each. The standard deviation is about
  // 26, so a margin of 120 leaves room for chance and still shows a skewed choice.
  for (int i = 0; i < 3000; ++i) {
    s.c.playfile("poch", 0, false, 0, 100);
    ++seen[s.c.slotfile[s.c.slot].substr(f.sound().size() + 1)];
  }
  // The count is checked before the loop below, because seen[n] would itself add a name that never
  // came up.
  ASSERT_EQ(seen.size(), 3u);
  for (const char* n : {"poch.wav", "poch2.wav", "poch3.wav"}) EXPECT_NEAR(seen[n], 1000, 120) << n;
  // A third variant without a second is never chosen.
  for (int i = 0; i < 50; ++i) {
    s.c.playfile("knall", 0, false, 0, 100);
    EXPECT_EQ(s.c.slotfile[s.c.slot], f.sound() + "/knall.wav");
  }
  // "_" before the extension is dropped when only the plain name exists.
  EXPECT_TRUE(s.c.playfile(f.sound() + "/Gesund_.wav", 0, true, 0, 100));
  EXPECT_EQ(s.c.slotfile[s.c.slot], f.sound() + "/Gesund.wav");
  EXPECT_FALSE(s.c.playfile("missing", 0, false, 0, 100));
}

TEST(SoundSlots, NothingOutsideTheSoundFolderIsOpened) {
  soundtest::ProgramFolder f;
  f.addsound("x.wav", 0.05);
  // This file exists, one folder above the sound folder, so a refusal cannot come from a missing
  // file.
  f.add("../outside.wav", soundtest::pcmwav(22050, 1, 16, 100));
  Sound s(f);
  // The last name leads back to x.wav inside the sound folder and is refused all the same: a ".."
  // is enough.
  for (const std::string& n : {std::string("../outside"), f.path() + "/data/outside.wav",
                               f.sound() + "/../outside.wav", std::string("/etc/passwd"), f.sound() + "/1/../x.wav"})
    EXPECT_FALSE(s.c.playfile(n, 0, false, 0, 100)) << n;
}

TEST(SoundSlots, WithoutADeviceEverythingIsSilentAndAnswersAtOnce) {
  soundtest::ProgramFolder f;
  f.addsound("_leg.wav", 0.5);
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because the pointer from getenv may no longer hold after setenv.
  const std::string keep = old ? old : "";
  ::setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  {
    // The container lives in a block of its own, so it is gone before the driver's name is put
    // back.
    Sound s(f);
    EXPECT_FALSE(s.c.hasdevice());
    EXPECT_TRUE(s.c.playfile("_leg", 0, false, 0, 100)) << "the file exists, it just does not play";
    // Slots start at 1, so 0 means that none was taken.
    EXPECT_EQ(s.c.slot, 0);
    s.c.effect(10, 12, 1);
    std::string bubble = "Hallo";
    s.c.enqueuevoice(f.sound() + "/_leg.wav", bubble, 0, 2);
    EXPECT_EQ(s.c.queuecount, 0);
    EXPECT_EQ(s.c.pollvoices(0), 0);
    EXPECT_TRUE(s.c.bubbles[2].open) << "a bubble whose voice cannot play is shown at once";
  }
  ::setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
}
