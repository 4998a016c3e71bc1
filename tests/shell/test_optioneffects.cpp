// Each option a player sets in the dialogs takes effect: the computer seats' strength, the speech
// and the comments, the dealing and the step timings.
#include <gtest/gtest.h>

#include "cardtable/gamerecord.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/soundcontainer.h"
#include "games/rummy/rommedeal.h"
#include "games/rummy/rommeki.h"
#include "shell/dialogids.h"
#include "shell/displayhelpers.h"
#include "shell/entry.h"
#include "shell/environment.h"
#include "shell/gameoptions.h"
#include "shell/optioncommands.h"
#include "support/rummycards.h"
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
  // A match started from the game's settings page with its start button.
  void startfrompage(uint8_t g) {
    gametypecopy = g;
    cg->gametype = static_cast<cardtable::TGameType>(g); // as the game menu leaves it
    CallEinzelspielDialog(*form);
    form->raiseevent(di_gamesettings[g], 2);
    ASSERT_EQ(cg->startcode(), g);
  }
  void startdezod() { startfrompage(controller::gtRomme); }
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

// A page without the opponents' rows: its "Schwierigkeit" is every computer seat's strength.
TEST_F(OptionEffects, TheDifficultyIsTheComputerSeatsStrength) {
  for (int32_t level : {1, 3}) {
    const uint8_t g = controller::gtGinRummy;
    form->element(di_gamesettings[g], i_schwierigkeit[g]).TopIndex = int16_t(level);
    startfrompage(g);
    EXPECT_EQ(cg->gs.seatsettings[2][cardtable::TTableRec::STRENGTH], level);
    EXPECT_EQ(controller::host().seatstrength(2), level);
  }
}

// Each computer seat plays at its own "Spielstärke"; a changed "Schwierigkeit" sets every row.
TEST_F(OptionEffects, EachOpponentsRowIsItsSeatsStrength) {
  const uint8_t g = controller::gtRomme;
  const int32_t d = di_gamesettings[g];
  form->element(d, i_spielerzahl[g]).TopIndex = 3; // four players
  const int16_t rows[] = {0, 0, 1, 3, 2};
  for (size_t seat = 2; seat <= 4; ++seat) form->element(d, oppstrengthselectors[seat]).TopIndex = rows[seat];
  startdezod();
  ASSERT_EQ(cardtable::anzspieler, 4);
  for (int32_t seat = 2; seat <= 4; ++seat) {
    EXPECT_EQ(cg->gs.seatsettings[seat][cardtable::TTableRec::STRENGTH], rows[seat]) << seat;
    EXPECT_EQ(games::rommekiLevel(seat), rows[seat]) << "seat " << seat << " plays at its row's level";
  }
  EXPECT_EQ(games::rommekiLevel(1), games::KIPRO);
  // "Zufällig" draws a level for the match.
  form->element(d, oppstrengthselectors[2]).TopIndex = 4;
  startdezod();
  const int32_t drawn = cg->gs.seatsettings[2][cardtable::TTableRec::STRENGTH];
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 3);
  // The difficulty's arrow moves it and with it every seat's row.
  const int32_t difficulty = i_schwierigkeit[g];
  form->element(d, difficulty).TopIndex = 2;
  for (int32_t part = difficulty + 1; part <= form->dialog(d).count && form->element(d, part).parent == difficulty;
       ++part) {
    const int16_t before = form->element(d, difficulty).TopIndex;
    form->elementclick(d, part);
    const int16_t now = form->element(d, difficulty).TopIndex;
    if (now == before) continue;
    for (size_t seat = 2; seat <= 6; ++seat) EXPECT_EQ(form->element(d, oppstrengthselectors[seat]).TopIndex, now) << seat;
    return;
  }
  ADD_FAILURE() << "no arrow of the difficulty moved it";
}

// A computer seat that lays its first meld comments on it, unless "Kommentare" is "Keine".
TEST_F(OptionEffects, AComputerSeatCommentsOnItsFirstLayingOut) {
  startdezod();
  ASSERT_NE(soundcontainer, nullptr);
  cg->gs.phase = 4;
  cg->gs.akspieler = 2;
  cg->gs.seatsettings[2][cardtable::TTableRec::STRENGTH] = games::KIPRO;
  const cardtable::THand h = rummytest::hand("Th Jh Qh Kh Ah 2c 5d");
  for (int32_t seat = 1; seat <= cardtable::anzspieler; ++seat) {
    cardtable::TSpieler& s = cardtable::spieler[seat];
    s.anz = h.anz;
    for (int32_t i = 1; i <= h.anz; ++i) s.k[i].code = h.k[i];
  }
  display("Sprache", 3);
  for (int32_t comments : {4, 1}) {
    display("Kommentare", comments);
    int32_t spoken = 0;
    for (int32_t turn = 0; turn < 30; ++turn) {
      ++cg->turnserial;
      for (int32_t m : {2, 2 + 7, 2 + 14}) cg->gs.kimemory[m] = {}; // a new turn: nothing refused yet
      soundcontainer->bubbles[2].open = false;
      soundcontainer->queuecount = 0;
      cg->gs.phasestate = games::SUBMELD;
      cg->gs.inputstate = 2;
      cg->gs.bl.tableinput = cg->gs.bl.handinput = 1;
      games::rommeki_step();
      // Said now, or queued behind a voice that still plays.
      spoken += soundcontainer->bubbles[2].open || soundcontainer->queuecount > 0 ? 1 : 0;
    }
    if (comments == 1) EXPECT_EQ(spoken, 0) << "\"Keine\" makes no comment";
    else EXPECT_GT(spoken, 3) << "about one first laying-out in three is commented";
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
