// Each option a player sets in the dialogs takes effect: the computer seats' strength, the speech
// and the comments, the dealing and the step timings.
#include <gtest/gtest.h>

#include "cardtable/gamerecord.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/soundcontainer.h"
#include "shell/dialogids.h"
#include "shell/displayhelpers.h"
#include "shell/entry.h"
#include "shell/environment.h"
#include "shell/gameoptions.h"
#include "shell/optioncommands.h"
#include "tests/shell/shellform.h"

using namespace shell;

namespace {

constexpr int32_t TALON = 11;

class OptionEffects : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    start();
  }
  // Chooses entry of a selector of "Anzeige", as its arrows would, and closes the dialog.
  void display(const char* label, int32_t entry) {
    const int32_t e = anzeigeselector(*form, label);
    ASSERT_GT(e, 0) << label;
    form->element(dialognamed("Anzeige"), e).TopIndex = int16_t(entry);
    loadenv(*form, false, false);
  }
  // A Dezod match started from its settings page with its start button.
  void startdezod() {
    const uint8_t g = controller::gtRomme;
    gametypecopy = g;
    CallEinzelspielDialog(*form);
    form->raiseevent(di_gamesettings[g], 2);
    ASSERT_EQ(cg->gametype, controller::gtRomme);
  }
  // Frames until the deal's first packet left the talon: the packets the deal has sent out by then.
  int32_t firstdeal() {
    const int32_t full = cardtable::spieler[TALON].anz;
    for (int32_t i = 0; i < 200 && cardtable::spieler[TALON].anz == full; ++i) {
      form->main(false);
      platform::advanceclock(20);
    }
    return cg->gs.phasestate;
  }
};

TEST_F(OptionEffects, TheDifficultyIsTheComputerSeatsStrength) {
  for (int32_t level : {1, 3}) {
    const uint8_t g = controller::gtRomme;
    form->element(di_gamesettings[g], i_schwierigkeit[g]).TopIndex = int16_t(level);
    startdezod();
    EXPECT_EQ(cg->gs.seatsettings[2][cardtable::TTableRec::STRENGTH], level);
    EXPECT_EQ(controller::host().seatstrength(2), level);
  }
}

TEST_F(OptionEffects, SpeechOffMakesNoVoiceAndNoCommentsMakesNoComment) {
  ASSERT_NE(soundcontainer, nullptr);
  for (int32_t speech : {1, 3}) {
    display("Sprache", speech);
    soundcontainer->queuecount = 0;
    std::string bubble = "Hallo";
    soundcontainer->enqueuevoice("hallo", bubble, 20, 2);
    EXPECT_EQ(soundcontainer->queuecount, speech == 1 ? 0 : 1) << "Sprache " << speech;
  }
  for (int32_t comments : {1, 4}) {
    display("Kommentare", comments);
    bool any = false;
    for (int32_t i = 0; i < 40; ++i) any = soundcontainer->comment(2, 0, 0, 0, 100) || any;
    EXPECT_EQ(any, comments != 1) << "Kommentare " << comments;
  }
}

TEST_F(OptionEffects, AllAtOnceDealsEveryPacketInOneStep) {
  for (int32_t entry : {1, 2}) {
    display("Austeilen", entry);
    startdezod();
    EXPECT_EQ(cg->gs.dealstyle, entry == 1 ? 2 : 1);
    EXPECT_EQ(firstdeal(), entry == 1 ? 1 : cardtable::anzspieler) << "Austeilen entry " << entry;
  }
}

TEST_F(OptionEffects, TheDisplayTimeSetsTheStepsPauseAndBubbleTime) {
  struct {
    int32_t entry, aipause, showtime;
  } const cases[] = {{1, 20, 50}, {6, 900, 2800}};
  for (const auto& c : cases) {
    display("Anzeigedauer", c.entry);
    EXPECT_EQ(controller::stepsettings().aipause, c.aipause);
    EXPECT_EQ(controller::stepsettings().showtime, c.showtime);
  }
  display("Geschwindigkeit", 6);
  EXPECT_EQ(controller::stepsettings().speedoption, 6);
}

} // namespace
