#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "controller/soundcontainer.h"
#include "platform/files.h"
#include "support/testsupport.h"

using namespace controller;

namespace {

// SDL's disk driver writes what the mixer plays into a file: 16-bit stereo at 44.1 kHz.
int32_t loudestcapture(const std::string& file) {
  const std::string raw = platform::readfile(file).value_or("");
  int32_t peak = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | static_cast<uint8_t>(raw[i + 1]) << 8);
    peak = std::max<int32_t>(peak, std::abs(v));
  }
  return peak;
}

enum class What { nothing, cardlanding, voice };

// Plays a card landing (effect 10) or a voice of 22 kHz at the step of the sound page and answers
// the peak of the mixer's output.
int32_t capture(int32_t step, What what) {
  testsupport::TempDir dir;
  const std::string out = dir.path() + "/mixer.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  {
    // The build's own data: the program folder holds data/sound.
    TSoundContainer c(std::string(DEZOD_DATA_DIR) + "/..", false);
    c.host.steps = [step] { return TSoundSteps{step, step, 6, 1}; };
    c.applyvolumes(false);
    EXPECT_TRUE(c.hasdevice());
    if (what == What::cardlanding) c.effect(10, 0, 0);
    if (what == What::voice) c.playatseat(c.voicefileof("Gesund", 4), 4);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  } // closing the device ends the file
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  return loudestcapture(out);
}

} // namespace

TEST(AudibleEffects, ACardLandingIsHeardAtEveryLevelOfTheSoundPage) {
  EXPECT_LT(capture(1, What::nothing), 50) << "silence when nothing plays";
  int32_t louder = INT32_MAX;
  for (int32_t step : {1, 3, 5}) { // "Ein (100%)", "Ein (60%)", "Ein (20%)"
    const int32_t peak = capture(step, What::cardlanding);
    EXPECT_GT(peak, 3000) << "step " << step;
    EXPECT_LT(peak, 32767) << "not clipped, step " << step;
    EXPECT_LT(peak, louder) << "quieter than the step before, step " << step;
    louder = peak;
  }
  EXPECT_LT(capture(6, What::cardlanding), 50) << "\"Aus\" plays nothing";
  EXPECT_GT(capture(1, What::voice), 3000) << "a spoken word";
}

// The effects stay decoded in memory; a voice is read from its file whenever it is played, and
// nothing holds its megabytes once the sample is done with it, also after the preloader ran.
TEST(SoundFiles, EffectsStayDecodedAndVoicesAreReadWhenPlayed) {
  TSoundFiles files(std::string(DEZOD_DATA_DIR) + "/sound");
  files.preloadall();
  while (!files.preloaded()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const std::string effect = files.folder() + "/up.wav", voice = voicefile(files, "Romme", 1, {});
  ASSERT_TRUE(files.get(effect));
  EXPECT_EQ(files.get(effect), files.get(effect)) << "an effect is decoded once";
  std::shared_ptr<const TSoundData> played = files.get(voice);
  ASSERT_TRUE(played && !played->data.empty()) << voice;
  const std::weak_ptr<const TSoundData> held = played;
  played.reset();
  EXPECT_TRUE(held.expired()) << "no voice stays in memory";
  EXPECT_TRUE(files.get(voice)) << "and it is read again when played again";
}

TEST(BuildSounds, EveryEffectAndEveryPhraseHasItsFile) {
  TSoundFiles files(std::string(DEZOD_DATA_DIR) + "/sound");
  for (const char* n : {"up", "down", "over", "_leg", "_sel", "_zieh", "_x", "applaus", "applaushigh", "_cleg",
                        "_eleg", "poch"}) {
    const std::string path = files.folder() + "/" + n + ".wav";
    EXPECT_TRUE(files.exists(path)) << n;
    EXPECT_TRUE(files.get(path)) << n << " is a playable WAV";
  }
  testsupport::TempDir dir;
  setsoundlog(dir.path() + "/errors.txt");
  for (uint8_t edition : {3, 14, 18}) {
    TSCReader reader(files, edition);
    for (int32_t v = 1; v <= VOICES; ++v) {
      EXPECT_GT(reader.count(30, v), 1) << "voice " << v << " has calm words to choose from";
      EXPECT_TRUE(files.exists(voicefile(files, "Romme", v, {}))) << "the opponents page's preview, voice " << v;
    }
  }
  setsoundlog("");
  EXPECT_EQ(platform::readfile(dir.path() + "/errors.txt").value_or(""), "") << "no phrase lacks its voice file";
}
