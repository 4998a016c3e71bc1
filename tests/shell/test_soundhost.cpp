#include "controller/central.h"
#include "controller/host.h"
#include "shell/shellform.h"

class SoundInTheProgram : public testsupport::ShellFormTest {};

TEST_F(SoundInTheProgram, TheFormCreatesTheSoundAndTheGameStepHearsIt) {
  start();
  ASSERT_TRUE(soundcontainer);
  ASSERT_TRUE(scode);
  EXPECT_TRUE(soundcontainer->hasdevice()) << "the tests run with SDL's dummy audio driver";
  EXPECT_GT(scode->count(30, 1), 0) << "the phrase tables of the build are read";
  // A bubble opens in the game state's record, where the game step closes it in time.
  controller::stepsettings().showtime = 1500;
  soundcontainer->speak("Hallo", 2, 0, false);
  EXPECT_EQ(cg->gs.bubblestate[2], 3);
  EXPECT_EQ(cg->gs.bubbles[2].duration, 1500);
  EXPECT_EQ(soundcontainer->bubbles[2].text, "?Hallo");
  // The game step waits while a voice speaks.
  EXPECT_FALSE(controller::host().pollvoices(0));
  cg->voices[3] = 4; // the opponent at seat 3 speaks with voice 4
  const std::string file = soundcontainer->voicefileof("Das darf doch nicht wahr sein!", 3);
  EXPECT_NE(file.find("/data/sound/4/"), std::string::npos);
  ASSERT_TRUE(soundcontainer->playfile(file, 3, true, 0, 100));
  EXPECT_TRUE(controller::host().pollvoices(0));
  stop();
  EXPECT_FALSE(soundcontainer);
  EXPECT_FALSE(controller::host().pollvoices(0));
}
