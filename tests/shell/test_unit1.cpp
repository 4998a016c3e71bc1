// The main form: the start-up and close sequences in order, the event marker, the double-click rule,
// the relayout threshold, the start-up panel, and an exception thrown inside a frame.
#include <thread>
#include <chrono>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <thread>

#include "controller/central.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/ticks.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/entry.h"
#include "shell/gameoptions.h"
#include "shell/keybuffer.h"
#include "shell/unit1.h"
#include "support/testsupport.h"

using namespace shell;

namespace {

class MainForm : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setmanualclock(true);
    platform::Application.setactive(true);
    sequencelog.clear();
    form = std::make_unique<Tglapp>(0, nullptr);
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
  }
  // The tags logged from the first occurrence of first on, up to and including last.
  static std::vector<std::string> tags(const std::string& first, const std::string& last) {
    auto from = std::find(sequencelog.begin(), sequencelog.end(), first);
    auto to = std::find(from, sequencelog.end(), last);
    if (from == sequencelog.end() || to == sequencelog.end()) return {};
    return {from, to + 1};
  }
  void raise(int32_t code, int32_t arg, platform::TShiftState shift = EVENTMARKER) {
    bool handled = false;
    form->FormMouseWheelDown(nullptr, shift, {code, arg}, handled);
  }
  std::unique_ptr<Tglapp> form;
};

TEST_F(MainForm, StartupRunsItsStepsInOrder) {
  ASSERT_TRUE(form->startup());
  const std::vector<std::string> expected = {"Diagcreate proc..", "OK",       "Loadall proc..",
                                             "OK",                "Loadenv proc..", "OK",
                                             "Initk proc..",      "OK..All Load Procs Done!", "...",
                                             "...GAMEPLAY...",    "..."};
  EXPECT_EQ(tags("Diagcreate proc..", "...GAMEPLAY..."),
            std::vector<std::string>(expected.begin(), expected.end() - 1));
  EXPECT_EQ(std::count(sequencelog.begin(), sequencelog.end(), "Diagcreate proc.."), 1);
  // The start-up left the game state's objects in place.
  EXPECT_NE(cg, nullptr);
  // The sound device starts opening once the first frame is on screen; a later frame finds it open.
  EXPECT_EQ(soundcontainer, nullptr);
  form->doframe(0);
  EXPECT_EQ(soundcontainer, nullptr);
  for (int frame = 0; frame < 500 && !soundcontainer; ++frame) {
    form->doframe(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(soundcontainer, nullptr);
  EXPECT_NE(scode, nullptr);
}

TEST_F(MainForm, CloseFreesInOrderAndSavesFirst) {
  ASSERT_TRUE(form->startup());
  sequencelog.clear();
  form.reset();
  const std::vector<std::string> expected = {
      "unit1.onclose(-5).SAVEALL",   "OK", "unit1.onclose(-5).SAVESETTZ",       "OK",
      "unit1.onclose(-5).K12_FREE",  "OK", "unit1.onclose(-5).HC_FREE,IHC_FREE", "OK",
      "unit1.onclose(-5).CG_FREE",   "OK", "unit1.onclose(-5).SNDFREE",        "OK",
      "unit1.onclose(-5).SCODEFREE", "OK", "unit1.onclose(-5).POKC_FREE",      "OK"};
  EXPECT_EQ(sequencelog, expected);
  EXPECT_EQ(cg, nullptr);
  EXPECT_EQ(soundcontainer, nullptr);
  // The option files were written.
  EXPECT_TRUE(platform::fileexists(appdatadir() + "/tsropt.dco"));
}

TEST_F(MainForm, AfterAFatalErrorTheCloseSavesNothing) {
  ASSERT_TRUE(form->startup());
  form->exitaftererror = 1;
  sequencelog.clear();
  form.reset();
  EXPECT_EQ(std::count(sequencelog.begin(), sequencelog.end(), "unit1.onclose(-5).SAVEALL"), 0);
  EXPECT_EQ(sequencelog.front(), "unit1.onclose(-5).K12_FREE");
}

TEST_F(MainForm, SessionEndQuitsWithoutAsking) {
  ASSERT_TRUE(form->startup());
  form->exitdialog = 1; // an exit dialog would ask
  form->endsession();
  EXPECT_EQ(form->appstate, framework::asQuit);
  EXPECT_TRUE(form->ccapp());
}

TEST_F(MainForm, StartupPanelGrowsADotEachTime) {
  form->panini = TStartupPanel();
  for (int i = 0; i < 3; ++i) raise(framework::EV_SPLASH, framework::EV_SPLASH);
  EXPECT_EQ(form->panini.caption, "Initializing...");
  EXPECT_TRUE(form->panini.shown);
  EXPECT_EQ(form->panini.width, 100);
  raise(framework::EV_SPLASHEND, framework::EV_SPLASHEND);
  EXPECT_FALSE(form->panini.shown);
}

TEST_F(MainForm, RealWheelTurnsDoNotReachTheHandlers) {
  ASSERT_TRUE(form->startup());
  sequencelog.clear();
  raise(framework::EV_LOADTEXTURES, framework::EV_LOADTEXTURES, platform::ssLeft);
  EXPECT_TRUE(sequencelog.empty());
  raise(framework::EV_LOADTEXTURES, framework::EV_LOADTEXTURES);
  EXPECT_EQ(sequencelog, (std::vector<std::string>{"Texture load callback started..OK", "Loadenv proc..", "OK"}));
}

// A double click on the list of network games presses "Teilnehmen"; a click elsewhere first does not.
TEST_F(MainForm, DoubleClickOnTheNetworkListJoins) {
  ASSERT_TRUE(form->startup());
  const int32_t d = di_netzspiele;
  ASSERT_GT(d, 0);
  int32_t list = 0, join = 0;
  for (int32_t e = 1; e <= form->dialog(d).count; ++e) {
    if (form->element(d, e).kind == framework::ekList && !list) list = e;
    if (form->element(d, e).caption == "!Teilnehmen") join = e;
  }
  ASSERT_GT(list, 0);
  ASSERT_GT(join, 0);
  std::vector<int32_t> got;
  registerdialoghandler(d, [&](Tglapp&, int32_t e) { got.push_back(e); });
  raise(d, join + 100); // elsewhere
  platform::advanceclock(100);
  raise(d, list);
  EXPECT_EQ(got, (std::vector<int32_t>{join + 100, list}));
  platform::advanceclock(100);
  raise(d, list);
  EXPECT_EQ(got, (std::vector<int32_t>{join + 100, list, join, list}));
  // Enter on the list stands for the double click: the list's event and the join, at once.
  got.clear();
  platform::advanceclock(1000);
  form->curdialog = d;
  specialkey13(*form, d, list);
  EXPECT_EQ(got, (std::vector<int32_t>{join, list}));
  // In any other dialog Enter joins nothing.
  got.clear();
  form->curdialog = di_mainmenu;
  specialkey13(*form, di_mainmenu, 1);
  EXPECT_TRUE(got.empty());
  registerdialoghandler(d, nullptr);
}

TEST(DoubleClick, CountsOnlyTheSameElementWithinTheTime) {
  struct Case {
    uint32_t gap;
    int32_t d2, e2;
    bool expected;
  };
  const Case cases[] = {
      {100, 5, 3, true},          // same element, quick
      {DOUBLECLICKMS, 5, 3, true}, // at the limit
      {DOUBLECLICKMS + 1, 5, 3, false},
      {100, 5, 4, false}, // another element of the same dialog
      {100, 6, 3, false}, // the same number in another dialog
  };
  for (const Case& c : cases) {
    TClickMemory m;
    EXPECT_FALSE(isdoubleclick(m, 1000, 5, 3));
    EXPECT_EQ(isdoubleclick(m, 1000 + c.gap, c.d2, c.e2), c.expected) << c.gap << " " << c.d2 << "/" << c.e2;
  }
  // A third quick click starts a new pair.
  TClickMemory m;
  isdoubleclick(m, 1000, 1, 1);
  EXPECT_TRUE(isdoubleclick(m, 1100, 1, 1));
  EXPECT_FALSE(isdoubleclick(m, 1200, 1, 1));
}

TEST(Relayout, AspectMustMoveByMoreThanFiveHundredths) {
  EXPECT_FALSE(aspectmoved(1.25f + 0.05f, 1.25f));
  EXPECT_FALSE(aspectmoved(1.25f - 0.05f, 1.25f));
  EXPECT_TRUE(aspectmoved(1.25f + 0.051f, 1.25f));
  EXPECT_TRUE(aspectmoved(16.0f / 9, 4.0f / 3));
}

// An exception inside a frame reaches the application's handler: a report with the frame's functions,
// one message, and the program ends.
TEST(FrameException, LeavesAReportWithTheStack) {
  platform::setmanualclock(true);
  platform::Application.setactive(true);
  testsupport::clearmessages();
  const std::string log = appdatadir() + "/errors.txt";
  platform::writefileatomic(log, "");
  {
    auto form = std::make_unique<Tglapp>(0, nullptr);
    auto dispatch = form->OnMouseWheelDown;
    int frames = 0;
    form->OnMouseWheelDown = [&](platform::TObject* s, platform::TShiftState shift, platform::TPoint p, bool& h) {
      if (p.x == framework::EV_FRAME && ++frames == 3) throw platform::ERangeError("Range check error in a frame");
      dispatch(s, shift, p, h);
    };
    platform::Application.run(*form);
    EXPECT_EQ(form->exitaftererror, 1);
    form->OnMouseWheelDown = dispatch;
  }
  platform::setmanualclock(false);
  ASSERT_EQ(testsupport::messages().size(), 1u);
  const std::string text = platform::readfile(log).value_or("");
  EXPECT_NE(text.find("Type: ERangeError\r\nMessage: Range check error in a frame\r\n"), std::string::npos);
  EXPECT_NE(text.find("Error address: Module "), std::string::npos);
  EXPECT_NE(text.find("framework::TTSRApplication::doframe"), std::string::npos) << text;
}

} // namespace

// A start that skips the first-run display test still gives the name edits the account's name.
TEST_F(MainForm, EveryStartFillsUntypedNamesFromTheAccount) {
  const std::string folder = platform::getenvvar("XDG_CONFIG_HOME").value_or("") + "/vezozez";
  platform::forcedirectories(folder);
  platform::writefileatomic(folder + "/kartenspiele272.ini", "Username=Heike\n");
  ASSERT_TRUE(form->startup());
  platform::writefileatomic(folder + "/kartenspiele272.ini", "Username=\nComputername=\n");
  EXPECT_EQ(form->gettext(di_gamesettings[controller::gtRomme], i_name[controller::gtRomme]), "Heike");
}
