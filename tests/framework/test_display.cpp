// Display modes, the first-run benchmark's choice and the windowed low-detail start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/tessera.h"
#include "platform/ticks.h"
#include "support/testsupport.h"

using namespace framework;

// Checks how a display mode, window size and detail level are chosen, first through functions that
// can be fed plain tables and then through a whole application started with a command line. The
// table tests cover the mode list, the window rows, the video memory classes and the benchmark's
// decision. The started forms run on a driven clock with their own option folder and an emptied
// mode list, and they record the events the application raises. Modes and window rows are numbered
// from 1, with 0 for none.
TEST(ModeList, KeepsUsableModesOnceAndEndsWithAZeroEntry) {
  const tFullScreen fs({{1024, 768, 32},
                        {1024, 768, 32}, // the same mode at another refresh rate
                        {1024, 768, 24}, // neither 16 nor 32 bits
                        {1024, 768, 32}, // a repeat behind a removed entry
                        {400, 300, 32},
                        {7000, 4000, 32},
                        {0, 0, 32},
                        {800, 600, 16},
                        {800, 600, 32},
                        {512, 384, 16}});
  // Of the ten entries, four remain: the repeats and the 24-bit mode go, 400 x 300 is too small,
  // 7000 x 4000 too large, and the zero entry is no mode. 512 x 384 is still kept. The order of
  // the input is preserved.
  ASSERT_EQ(fs.resolutionscount, 4);
  const std::vector<std::vector<int32_t>> want = {{1024, 768, 32}, {800, 600, 16}, {800, 600, 32}, {512, 384, 16},
                                                  {0, 0, 0}};
  ASSERT_EQ(fs.modes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ((std::vector<int32_t>{fs.modes[i].width, fs.modes[i].height, fs.modes[i].bits}), want[i]) << i;
  // The result is a position counted from 1, so the third kept mode gives 3 and a mode that is not
  // found gives 0.
  EXPECT_EQ(fs.getmode(800, 600, 32), 3);
  EXPECT_EQ(fs.getmode(640, 480, 16), 0);
  EXPECT_EQ(fs.getmode(0, 0, 0), 5) << "the closing entry counts as a mode";
  // Unlike modes, kept() leaves out the closing zero entry.
  EXPECT_EQ(fs.kept().size(), 4u);
}

TEST(ModeList, ModeNotInTheListIsRefused) {
  platform::Application.initialize();
  platform::TForm window;
  tFullScreen fs({{800, 600, 32}});
  EXPECT_FALSE(fs.setmode(tFullScreen::makemode(640, 480, 16), window, 1));
  // The refusal comes before anything is switched, so there is no mode to restore afterwards.
  EXPECT_EQ(fs.switched, 0);
}

// A screen too low for the chosen window row steps down the rows until one fits: below the smallest
// row's 480 pixels it ends at row 0, height 0.
TEST(WindowFit, RowsStepDownToTheScreen) {
  const struct {
    int32_t screenh, h, row;
    TWindowFit want;
  } cases[] = {
      {768, 768, 9, {9, 768}},  // 1024 x 768 fits a 768-pixel screen
      {700, 768, 9, {8, 600}},  // 1024 x 600 is the next lower row
      {500, 600, 4, {1, 480}},  // down to 640 x 480
      {400, 600, 4, {0, 0}},    // lower than any row
      {400, 480, 1, {0, 0}},
      {300, 0, 0, {0, 0}},      // row 0 stays
  };
  for (const auto& c : cases) {
    // Row and height are returned as a pair that belongs together. With a 500-pixel screen and row
    // 4, the 600 does not fit, rows 3 and 2 are passed over as well, and row 1 with 480 is the
    // answer. An equal height still fits.
    const TWindowFit got = fitwindowrow(c.screenh, c.h, c.row);
    EXPECT_EQ(got.row, c.want.row) << c.screenh << " " << c.row;
    EXPECT_EQ(got.height, c.want.height) << c.screenh << " " << c.row;
  }
}

TEST(VideoMemory, BandsOfTheNominalSizes) {
  struct TCase {
    int32_t mb;
    // The classes are bands and not plain minimums: 130 counts for the 64 and 128 classes, but the
    // larger 200 falls between the bands and belongs to none.
    bool c64, c128, c256;
  } cases[] = {{0, false, false, false},   {64, true, false, false},  {130, true, true, false},
               {200, false, false, false}, {260, true, true, true},   {1000, false, false, false},
               {1584, true, true, true},   {2100, true, true, true}};
  for (const TCase& c : cases) {
    EXPECT_EQ(TTSRApplication::vidmemclass64(c.mb), c.c64) << c.mb;
    EXPECT_EQ(TTSRApplication::vidmemclass128(c.mb), c.c128) << c.mb;
    EXPECT_EQ(TTSRApplication::vidmemclass256(c.mb), c.c256) << c.mb;
  }
}

TEST(Benchmark, DecisionTable) {
  // Rows sit on both sides of a bar where possible: 130 still gives 3-D detail 4 and effect detail
  // 2, while 129 gives 3 and 1. With 49 the effects go off and the third count decides the size
  // and detail; with 79 there, 32-bit colour goes as well and the first count takes over.
  struct TCase {
    TBenchCounts n;
    // Without a stencil buffer only the soft shadows are lost, as the first two rows show.
    bool nostencil;
    TBenchChoice want;
  } cases[] = {
      // 32-bit, effects, soft shadows, size class, 3-D detail, effect detail
      {{0, 200, 0, 0, 0}, false, {1, 1, 1, 4, 5, 2}},
      {{0, 200, 0, 0, 0}, true, {1, 1, 0, 4, 5, 2}},
      {{0, 150, 0, 0, 0}, false, {1, 1, 1, 4, 4, 2}},
      {{0, 145, 0, 0, 8}, false, {1, 1, 1, 4, 4, 2}}, // the penalty lowers every bar
      {{0, 130, 0, 0, 0}, false, {1, 1, 1, 3, 4, 2}},
      {{0, 129, 0, 0, 0}, false, {1, 1, 1, 3, 3, 1}},
      {{0, 100, 0, 0, 0}, true, {1, 1, 0, 3, 3, 1}},
      {{0, 50, 0, 0, 0}, false, {1, 1, 0, 2, 2, 1}},
      {{0, 49, 160, 0, 0}, false, {1, 0, 0, 3, 4, 1}},
      {{0, 49, 80, 0, 0}, false, {1, 0, 0, 2, 3, 1}},
      {{90, 0, 79, 0, 0}, false, {0, 0, 0, 2, 4, 1}},
      {{30, 0, 0, 0, 0}, false, {0, 0, 0, 1, 2, 1}},
      {{29, 0, 0, 0, 8}, false, {0, 0, 0, 1, 1, 1}}, // the last bar has no penalty
      {{0, 0, 0, 0, 0}, false, {0, 0, 0, 1, 1, 1}},
  };
  for (const TCase& c : cases) {
    const TBenchChoice got = benchmarkchoice(c.n, c.nostencil);
    EXPECT_EQ(got, c.want) << "A " << c.n.a << " B " << c.n.b << " C " << c.n.c << " P " << c.n.p << " -> "
                           << int(got.bit32) << int(got.effects) << int(got.softshadows) << " " << got.sizeclass
                           << " " << got.detail3d << " " << got.effectdetail;
  }
}

namespace {
// A form started with a command line, on the hand-driven clock.
class CommandLineForm : public ::testing::Test {
protected:
  // Brings up a form as the program would with these arguments. The hooks, the mode list and the
  // folder text have to be in place before startup() runs, because startup is what acts on them.
  void start(std::vector<std::string> args, bool firstrun) {
    // The option files these forms save must not reach other tests.
    oldappdata = std::getenv("APPDATA");
    ::setenv("APPDATA", user.path().c_str(), 1);
    platform::setmanualclock(true);
    platform::Application.setactive(true);
    // Inserted before the pointers are collected, since inserting moves the strings and would
    // leave earlier pointers dangling.
    args.insert(args.begin(), "dezod");
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Moving the vector hands over its buffer, so the strings stay where they are and the pointers
    // in argv remain valid.
    stored = std::move(args);
    form = std::make_unique<TTSRApplication>(static_cast<int>(stored.size()), argv.data());
    // Answers the closing question with yes, so that no test waits for a user.
    form->closequery = [this] { return form->quitconfirmed = 1; };
    // The application reports its events through this handler, with the event code in the point's
    // x.
    form->OnMouseWheelDown = [this](platform::TObject*, platform::TShiftState, platform::TPoint p, bool&) {
      events.push_back(p.x);
    };
    // No full-screen mode to measure in: the benchmark decides from nothing.
    form->fullscr.modes = {{0, 0, 0}};
    form->fullscr.resolutionscount = 0;
    // The text "first" in the folder field marks a first run, which makes startup run the
    // benchmark.
    form->settext(form->appopt.di_tsropt, form->appopt.i_o_folder, 0, firstrun ? "first" : "data\\tessera\\");
    ASSERT_TRUE(form->startup());
  }
  void TearDown() override {
    // The form goes first, while the driven clock and the temporary folder are still in force for
    // its destructor.
    form.reset();
    platform::setmanualclock(false);
    if (!oldappdata.empty()) ::setenv("APPDATA", oldappdata.c_str(), 1);
  }
  // Tells whether the code arrived at some point, regardless of order or repetition.
  bool raised(int32_t code) const { return std::find(events.begin(), events.end(), code) != events.end(); }
  testsupport::TempDir user;
  std::string oldappdata;
  std::vector<std::string> stored;
  std::vector<char*> argv;
  std::vector<int32_t> events;
  std::unique_ptr<TTSRApplication> form;
};
} // namespace

TEST_F(CommandLineForm, LowDetailWindowWithEffectsOffAfterABenchmark) {
  start({"/3"}, true);
  EXPECT_TRUE(raised(EV_SPLASH));
  EXPECT_TRUE(raised(EV_SPLASHEND));
  const TTSROptions& o = form->appopt;
  // The expected row depends on the screen the test runs on: 720 wide from 800 pixels up,
  // otherwise 640.
  const bool wide = platform::screenwidth() >= 800;
  EXPECT_EQ(o.windowres, wide ? 3 : 1);
  EXPECT_EQ(form->width(), wide ? 720 : 640);
  EXPECT_EQ(o.fullscreen, 0);
  // One sum checks all three switches, as it is 0 only when none of them is on.
  EXPECT_EQ(o.shadows + o.reflection + o.softshadows, 0);
  EXPECT_EQ(form->graphicsorigin, 1);
  // For counts of zero benchmarkchoice gives detail 1, so this 3 is not that choice.
  EXPECT_EQ(o.detail3d, 3);
}

TEST_F(CommandLineForm, SecondSwitchKeepsTheEffects) {
  start({"/2"}, false);
  EXPECT_FALSE(raised(EV_SPLASH)) << "no benchmark without /1, /9 or \"first\"";
  EXPECT_EQ(form->appopt.windowres, platform::screenwidth() >= 800 ? 3 : 1);
  EXPECT_EQ(form->appopt.shadows, 1);
}

TEST_F(CommandLineForm, AWindowRowOutsideTheTableIsMendedWhenApplied) {
  start({}, false);
  TTSROptions& o = form->appopt;
  // One row above the table and two below it: 300 is brought to the last row, 0 and -5 to the
  // first.
  for (const int32_t bad : {300, 0, -5}) {
    // As a damaged tsrgraph.dco restores the selector's row.
    form->element(o.di_tsrgrafik, o.i_g_lbwindow).TopIndex = static_cast<int16_t>(bad);
    form->applywindowmode();
    EXPECT_EQ(o.windowres, bad > 0 ? RESOLUTIONCOUNT : 1) << bad;
    // The selector is corrected along with the option, so the next time it is applied it holds a
    // valid row.
    EXPECT_EQ(form->element(o.di_tsrgrafik, o.i_g_lbwindow).TopIndex, o.windowres) << bad;
    EXPECT_GT(form->width(), 0) << bad;
    EXPECT_GT(form->height(), 0) << bad;
  }
}

TEST_F(CommandLineForm, FailedSwitchResetsTheWindowAndEnds) {
  start({}, false);
  // One usable mode and the closing entry, so index 1 names the entry of 0 x 0 that the message
  // reports.
  form->fullscr.modes = {{800, 600, 32}, {0, 0, 0}};
  form->fullscr.resolutionscount = 1;
  // Drops what startup may have reported, so that the count below covers only the failed switch.
  testsupport::clearmessages();
  form->setdisplaymode(1, 1); // the empty last entry
  ASSERT_EQ(testsupport::messages().size(), 1u);
  EXPECT_EQ(testsupport::messages()[0].text,
            "Could not change screen resolution.\rError message: Could not change screen resolution to 0 x 0 "
            "Error No.:0\rScreen resolution has been reset.");
  testsupport::clearmessages();
  const TTSROptions& o = form->appopt;
  EXPECT_EQ(o.fullscreen, 0);
  EXPECT_EQ(o.windowres, 4);
  EXPECT_EQ(form->appstate, asQuit);
  EXPECT_EQ(form->exitaftererror, 1);
  // The dialog's controls follow the options back to a window of row 4, so both tell the same
  // story.
  EXPECT_EQ(form->getchecked(o.di_tsrgrafik, o.i_g_window), 1);
  EXPECT_EQ(form->element(o.di_tsrgrafik, o.i_g_lbwindow).TopIndex, 4);
}

TEST(Profiler, SharesOfTheTotal) {
  platform::setmanualclock(true);
  {
    // The inner block destroys the form before the clock is set back.
    TTSRApplication form;
    form.inittimer(2);
    form.starttimer(1);
    // Time passes only here, so the first timer gets exactly 30 and the second exactly 70, with
    // neither counting the other's span.
    platform::advanceclock(30);
    form.stoptimer(1);
    form.starttimer(2);
    platform::advanceclock(70);
    form.stoptimer(2);
    EXPECT_EQ(form.timer.sums[1], 30);
    EXPECT_EQ(form.timer.sums[2], 70);
    EXPECT_THROW(form.starttimer(21), platform::ERangeError);
  }
  platform::setmanualclock(false);
}
