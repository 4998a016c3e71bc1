// The application form: frame-rate sampling, aspect classes, throttling, the frame event, quitting,
// the start-up order, the exception handler and the OpenGL probe on Mesa.
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "controller/central.h"
#include "framework/aspect.h"
#include "framework/host.h"
#include "framework/tessera.h"
#include "framework/ui.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"
#include "shell/entry.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

struct Event {
  int32_t code, arg;
  bool operator==(const Event&) const = default;
};

// A form that records the events of the channel.
class RecordingForm : public TTSRApplication {
public:
  RecordingForm() {
    OnMouseWheelDown = [this](platform::TObject* sender, platform::TShiftState shift, platform::TPoint p, bool&) {
      // Every hover pass over no element reports a leave for each element it visits: not kept here.
      if (sender == nullptr && shift == (platform::ssLeft | platform::ssRight | platform::ssMiddle) &&
          p.x != EV_ELEMENTLEAVE)
        events.push_back({p.x, p.y});
    };
    closequery = [this] {
      quitconfirmed = 1;
      return true;
    };
  }
  ~RecordingForm() override { destroy(); }
  int count(int32_t code) const {
    int n = 0;
    for (const auto& e : events) n += e.code == code;
    return n;
  }
  std::vector<Event> events;
};

class FormTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setmanualclock(true);
    platform::Application.setactive(true);
    form = std::make_unique<RecordingForm>();
    ASSERT_TRUE(form->startup());
    form->events.clear();
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
    platform::Application.setactive(true);
    platform::Application.setonscreen(true);
  }
  // Runs frames of `ms` milliseconds each for `total` milliseconds.
  void runframes(uint32_t ms, uint32_t total) {
    for (uint32_t t = 0; t < total; t += ms) {
      form->doframe(0);
      platform::advanceclock(ms);
    }
  }
  std::unique_ptr<RecordingForm> form;
};

} // namespace

TEST(FrameRate, DropIsShownAtTheNextUpdateAndSmallChangesAverage) {
  TTSRInfo info;
  for (int i = 0; i < 5; ++i) info.sample(12, 200);
  EXPECT_FLOAT_EQ(info.fps, 60);
  info.sample(11, 200); // within 30 %: only one sample changes
  EXPECT_FLOAT_EQ(info.fps, 59);
  info.sample(4, 200); // a jump: all five refilled
  EXPECT_FLOAT_EQ(info.fps, 20);
  info.sample(12, 400); // a long window counts per 200 ms
  EXPECT_FLOAT_EQ(info.fps, 30);
  EXPECT_EQ(info.refresh, 10);
}

TEST(FrameRate, ZeroFramesNeverPoisonTheRate) {
  TTSRInfo info;
  EXPECT_FLOAT_EQ(info.safefps(), 1);
  info.sample(0, 200);
  info.sample(0, 0);
  EXPECT_FLOAT_EQ(info.fps, 0);
  EXPECT_FLOAT_EQ(info.safefps(), 1);
  info.sample(12, 200);
  EXPECT_FLOAT_EQ(info.fps, 60);
}

TEST(Aspect, ClassesByRule) {
  struct Case {
    int w, h;
    TAspect aspect;
    float ratio;
    int extendx, extendy, shifty;
  };
  const Case cases[] = {
      {1024, 600, TAspect::free, 1024.0f / 600, 112, 88, -24}, // rule 2: no limits
      {1280, 1024, TAspect::a54, 1.25f, 2, 1, 0},               // rule 3
      {800, 600, TAspect::a43, 1.3333334f, 2, 1, 0},            // rule 4
      {1024, 576, TAspect::a169, 1.7777778f, 140, 110, -30},    // rule 5
      {1440, 900, TAspect::a1610, 1.6f, 90, 68, -20},           // rule 6
      {2560, 1080, TAspect::free, 2.0f, 112, 88, -24},          // rule 1: limited to 2.0
      {500, 500, TAspect::free, 1.25f, 112, 88, -24},           // rule 1: limited to 1.25
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const TAspectClass a = classifyaspect(c.w, c.h, 4.0 / 3.0);
    EXPECT_EQ(a.aspect, c.aspect);
    EXPECT_FLOAT_EQ(a.ratio, c.ratio);
    EXPECT_EQ(a.extendx, c.extendx);
    EXPECT_EQ(a.extendy, c.extendy);
    EXPECT_EQ(a.shifty, c.shifty);
  }
}

TEST(Colour, EightDigitsEachDividedBy99) {
  const TTSRColour c = TTSRApplication::parsecolour("5");
  EXPECT_FLOAT_EQ(c.r, 50.0f / 99);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.a, 0);
  const TTSRColour d = TTSRApplication::parsecolour("00354570");
  EXPECT_FLOAT_EQ(d.g, 35.0f / 99);
  EXPECT_FLOAT_EQ(d.a, 70.0f / 99);
  EXPECT_THROW(TTSRApplication::parsecolour("99x99999"), platform::EConvertError);
}

TEST(ReplaceAll, OnePassAndTheNRule) {
  struct Case {
    const char *pattern, *replacement, *text, *expected;
    bool any;
  };
  const Case cases[] = {
      {"s_herz", "\x16", "Herz s_herzn und s_herz", "Herz \x16 und \x16", true},
      {"a", "aa", "banana", "baaaaaa", true}, // a replacement holding its pattern ends
      {"x", "y", "none here", "none here", false},
      {"%", "100%", "%%", "100%100%", true},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TTSRApplication::replaceall(c.pattern, c.replacement, text), c.any) << c.text;
    EXPECT_EQ(text, c.expected);
  }
}

TEST(GLProbe, VersionAndExtensionParsing) {
  EXPECT_EQ(TTSRApplication::parseglversion("1.4.0 Build 7"), 14);
  EXPECT_EQ(TTSRApplication::parseglversion("2.1 Mesa"), 21);
  EXPECT_EQ(TTSRApplication::parseglversion("4.5 (Compatibility Profile) Mesa 22.3.6"), 45);
  EXPECT_EQ(TTSRApplication::parseglversion(""), 0);
  EXPECT_EQ(TTSRApplication::parseglversion("x.1"), 1);
  EXPECT_TRUE(TTSRApplication::hasextensionin("WGL_ARB_a WGL_EXT_swap_control WGL_b", "WGL_EXT_swap_control"));
  EXPECT_TRUE(TTSRApplication::hasextensionin("WGL_EXT_swap_control", "WGL_EXT_swap_control"));
  EXPECT_FALSE(TTSRApplication::hasextensionin("WGL_EXT_swap_control_tear", "WGL_EXT_swap_control"));
  EXPECT_FALSE(TTSRApplication::hasextensionin("WGL_EXT_swap_controlX", "WGL_EXT_swap_control"));
  EXPECT_FALSE(TTSRApplication::hasextensionin("", "WGL_EXT_swap_control"));
}

TEST_F(FormTest, ProbeOnMesaFindsStencilButNoAuxBuffer) {
  GLint stencil = 0, aux = -1, depth = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  glGetIntegerv(GL_AUX_BUFFERS, &aux);
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  EXPECT_EQ(stencil, 8);
  EXPECT_EQ(depth, 24);
  EXPECT_EQ(aux, 0);
  EXPECT_EQ(form->appopt.nostencil, 1);
  EXPECT_GE(form->appopt.glversion, 14);
  form->appopt.shadows = form->appopt.softshadows = 1;
  EXPECT_FALSE(form->issoftshadow());
  EXPECT_FALSE(form->screenblur(1)); // no auxiliary buffer: nothing to blur
  EXPECT_NE(form->glinfotext().find("GL_STENCIL_BITS=8, "), std::string::npos);
}

TEST_F(FormTest, ProjectionKeepsFourThirdsOnFiveFour) {
  // 5:4 that fits the offscreen display (1280 x 1024 is the same class).
  form->setsize(960, 768);
  EXPECT_EQ(form->appopt.aspect54, 1);
  form->setprojection(960, 768);
  EXPECT_DOUBLE_EQ(projaspect, 4.0 / 3.0);
  EXPECT_EQ(viewportw, 960);
  EXPECT_EQ(viewporth, 768);
}

// In full screen the window takes the size the display or a window manager gives it from outside:
// shaped to its aspect it would ask the old mode back. The projection follows; the window mode's
// size in the options stays.
TEST_F(FormTest, AFullScreenWindowFollowsAResizeFromOutside) {
  const int32_t windowwidth = form->appopt.windowwidth, windowheight = form->appopt.windowheight;
  form->isfullscreen = 1;
  struct {
    int w, h;
  } const sizes[] = {{1000, 760}, {1024, 600}, {800, 600}};
  for (const auto& c : sizes) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = c.w;
    e.window.data2 = c.h;
    form->dispatch(e);
    EXPECT_EQ(form->width(), c.w);
    EXPECT_EQ(form->height(), c.h);
    EXPECT_EQ(viewporth, c.h) << "the projection follows";
  }
  EXPECT_EQ(form->appopt.windowwidth, windowwidth);
  EXPECT_EQ(form->appopt.windowheight, windowheight);
  form->isfullscreen = 0;
}

TEST_F(FormTest, FrameEventTellsMainLoopFromNestedLoop) {
  form->doframe(0);
  form->doframe(1);
  ASSERT_EQ(form->events.size(), 2u);
  EXPECT_EQ(form->events[0], (Event{EV_FRAME, FRAME_MAINLOOP}));
  EXPECT_EQ(form->events[1], (Event{EV_FRAME, FRAME_NESTED}));
}

TEST_F(FormTest, WireframeDrawsASecondPass) {
  form->appopt.wireframe = 1;
  form->doframe(0);
  EXPECT_EQ(form->count(EV_FRAME), 2);
  form->appopt.wireframe = 0;
}

TEST_F(FormTest, FrameRateFollowsTheDrivenClock) {
  runframes(16, 2000);
  EXPECT_NEAR(form->info.fps, 62.5, 4);
  // With the options open and the rate shown, the 200-ms update writes it where the player reads
  // it, cut to two decimals.
  TTSROptions& o = form->appopt;
  form->showdialog(o.di_tsropt);
  o.showfps = 1;
  for (int i = 0; i < 20; ++i) { // the player moves the pointer: no frame rests
    form->noteinput();
    form->doframe(0);
    platform::advanceclock(50);
  }
  EXPECT_NEAR(form->info.fps, 20, 1.5);
  const std::string rate = platform::format("%.2f", std::round(100.0 * double(form->info.fps)) / 100);
  EXPECT_EQ(form->gettext(o.di_tsropt, o.i_o_fpsvalue), rate);
  EXPECT_EQ(form->gettext(o.di_tsrfps, o.i_fpslabel).rfind("FPS " + rate, 0), 0u);
  EXPECT_TRUE(form->element(o.di_tsrfps, o.i_fpslabel).visible);
  EXPECT_EQ(form->element(o.di_tsrfps, o.i_fpslabel).x, 620);
  o.showfps = 0;
  runframes(50, 250);
  EXPECT_FALSE(form->element(o.di_tsrfps, o.i_fpslabel).visible);
}

// The OpenGL information and the slow-drawing warning open in the program's own dialogs, so the
// frames go on behind them and no box of the system blocks the loop.
TEST_F(FormTest, InformationAndTheSlowDrawingWarningOpenInTheProgramsOwnDialogs) {
  testsupport::clearmessages();
  form->glinfo();
  EXPECT_EQ(form->dialog(form->errordialog).visible, 1);
  EXPECT_EQ(form->gettext(form->errordialog, 1), "OpenGL Information");
  EXPECT_EQ(form->gettext(form->errordialog, form->errortext), form->glinfotext());
  form->closedialog(form->errordialog);

  std::vector<std::string> shown;
  form->answerhook = [&](const std::string& text, const std::string& title, int32_t) {
    shown.push_back(title + ": " + text);
    return 1;
  };
  form->benchwatch = 1; // as the first-run benchmark starts it; 500-ms frames count far too few
  runframes(500, 3000);
  EXPECT_EQ(form->benchwatch, -1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("Achtung!: HARDWARE-GRAFIKBESCHLEUNIGUNG", 0), 0u) << shown[0];
  EXPECT_TRUE(testsupport::messages().empty());
}

TEST_F(FormTest, BackgroundThrottlingRules) {
  runframes(20, 6000); // the first 5000 ms never throttle
  form->events.clear();
  platform::Application.setactive(false);
  const uint32_t start = platform::gettickcount();
  runframes(10, 400);
  // Throttled frames sleep 100 ms and draw nothing; only frames that close a 200-ms window draw.
  const int drawn = form->count(EV_FRAME);
  const int windows = static_cast<int>((platform::gettickcount() - start) / 200);
  EXPECT_GE(drawn, windows * 3 / 4); // windows run a little over 200 ms
  EXPECT_LE(drawn, windows + 1);
  EXPECT_LT(drawn, 40 / 2);
  EXPECT_EQ(form->backgroundmarker, 1);
  EXPECT_GT(form->throttledframes, 0);

  // A running tutorial, debug switch W or switch Q keep every frame drawn.
  for (int which = 0; which < 3; ++which) {
    cg = new controller::TCG();
    if (which == 0) cg->gs.tutorialmode = 1;
    if (which == 1) form->appopt.debugw = 1;
    if (which == 2) form->appopt.debugq = 1;
    form->events.clear();
    runframes(10, 100);
    EXPECT_EQ(form->count(EV_FRAME), 10) << "case " << which;
    form->appopt.debugw = form->appopt.debugq = 0;
    delete cg;
    cg = nullptr;
  }

  // Coming back draws every frame again and keeps the rate of before the background period.
  platform::Application.setactive(true);
  form->events.clear();
  runframes(20, 1000);
  EXPECT_EQ(form->count(EV_FRAME), 50);
  EXPECT_EQ(form->throttledframes, 0);
  EXPECT_EQ(form->backgroundmarker, 0);
  EXPECT_NEAR(form->info.fps, 50, 3);
}

TEST_F(FormTest, AHiddenWindowDrawsNothingUntilItIsShownAgain) {
  runframes(20, 6000);
  int drawn = 0, resting = 0;
  form->OnMouseWheelDown = [&](platform::TObject* sender, platform::TShiftState, platform::TPoint p, bool&) {
    if (sender == nullptr && p.x == EV_FRAME) ++(form->restingframe ? resting : drawn);
  };
  platform::Application.setonscreen(false);
  runframes(10, 1000);
  EXPECT_EQ(drawn, 0);
  EXPECT_GT(resting, 0) << "the game goes on";
  EXPECT_EQ(form->backgroundmarker, 1) << "as in the background";
  platform::Application.setonscreen(true);
  form->OnPaint(form.get()); // the window system asks for the picture
  runframes(20, 100);
  EXPECT_GT(drawn, 0);
}

TEST_F(FormTest, QuitNeedsTheConfirmation) {
  form->appstate = asQuit;
  form->quitconfirmed = 0;
  int frames = 0;
  form->OnMouseWheelDown = [&](platform::TObject*, platform::TShiftState, platform::TPoint p, bool&) {
    if (p.x == EV_FRAME && ++frames == 3) form->quitconfirmed = 1;
  };
  form->mainloop();
  EXPECT_EQ(frames, 3);
}

TEST_F(FormTest, CloseAppAsksTheCloseQuery) {
  int asked = 0;
  form->closequery = [&] { return ++asked >= 2; };
  form->closeapp();
  EXPECT_EQ(form->appstate, asRunning);
  form->closeapp();
  EXPECT_EQ(form->appstate, asQuit);
  EXPECT_TRUE(form->isquitting());
}

TEST_F(FormTest, AnglesAreRangeChecked) {
  form->setangle(11, 90);
  EXPECT_FLOAT_EQ(form->getangle(11), 90);
  EXPECT_THROW(form->setangle(12, 1), platform::ERangeError);
  EXPECT_THROW(form->getangle(0), platform::ERangeError);
}

TEST(FormLife, StartUpRaisesStartedThenInitAndCloseLast) {
  platform::setmanualclock(true);
  std::vector<int32_t> codes;
  {
    RecordingForm form;
    ASSERT_TRUE(form.startup());
    EXPECT_EQ(form.appstate, asRunning);
    form.doframe(0);
    form.destroy();
    for (const auto& e : form.events) codes.push_back(e.code);
  }
  platform::setmanualclock(false);
  EXPECT_EQ(codes, (std::vector<int32_t>{EV_STARTED, EV_INIT, EV_RELAYOUT, EV_FRAME, EV_CLOSE}));
}

TEST(FormLife, ExceptionIsLoggedAndEndsTheProgram) {
  platform::setmanualclock(true);
  testsupport::clearmessages();
  {
    RecordingForm form;
    ASSERT_TRUE(form.startup());
    // System and socket errors are ignored.
    form.appexception(&form, platform::EOSError("gone"));
    form.appexception(&form, platform::ESocketError("reset"));
    EXPECT_EQ(form.appstate, asRunning);
    EXPECT_TRUE(testsupport::messages().empty());

    form.appexception(&form, platform::ERangeError("Range check error"));
    EXPECT_EQ(form.appstate, asQuit);
    EXPECT_EQ(form.exitaftererror, 1);
    EXPECT_TRUE(form.closed());
    ASSERT_EQ(testsupport::messages().size(), 1u);
    EXPECT_EQ(testsupport::messages()[0].caption, "Error in " + platform::exename());
    EXPECT_NE(testsupport::messages()[0].text.find("Type: ERangeError\r\nMessage: Range check error\r\n"),
              std::string::npos);
  }
  platform::setmanualclock(false);
  const auto log = platform::readfile(shell::appdatadir() + "/errors.txt");
  ASSERT_TRUE(log);
  EXPECT_NE(log->find("ERROR IN "), std::string::npos);
  EXPECT_NE(log->find("Type: ERangeError"), std::string::npos);
}

TEST_F(FormTest, AspectPickFollowsTheWindowClass) {
  struct Case {
    int w, h;
    float expected;
  };
  for (const Case& c : {Case{800, 600, 1.0f}, Case{960, 768, 1.0f}, Case{1000, 625, 1.3f}, Case{1024, 576, 1.35f}}) {
    form->setsize(c.w, c.h);
    EXPECT_FLOAT_EQ(form->aspectpick(1.35f, 1.3f, 1.0f), c.expected) << c.w << "x" << c.h;
  }
}

TEST(FormLife, FatalErrorKeepsTheGoodOptionFiles) {
  platform::setmanualclock(true);
  const std::string file = shell::appdatadir() + "/tsropt.dco";
  {
    RecordingForm form;
    ASSERT_TRUE(form.startup());
  } // a normal end writes the options
  ASSERT_TRUE(platform::fileexists(file));
  // The player's own good file: a font of their choice.
  std::string good = *platform::readfile(file);
  const size_t font = good.find("|Arial|");
  ASSERT_NE(font, std::string::npos);
  good.replace(font, 7, "|Verdana|");
  ASSERT_TRUE(platform::writefileatomic(file, good));
  {
    RecordingForm form;
    ASSERT_TRUE(form.startup());
    testsupport::clearmessages();
    form.appexception(&form, platform::ERangeError("Range check error"));
  }
  platform::setmanualclock(false);
  EXPECT_EQ(*platform::readfile(file), good);
}

namespace {

// Resting: a frame that would show what is on screen draws nothing until something changes.
TEST_F(FormTest, AStillFrameRestsUntilSomethingChanges) {
  const int32_t d = form->newdialog(100, 100, 300, 200, 0, "Ruhe", 1, 0, "", 1);
  form->setcreatein(d);
  const int32_t e = form->addelement(1, 20, 20, "Eins");
  form->dialog(d).visible = form->dialog(d).enabled = 1;
  for (int i = 0; i < 40; ++i) {
    // Until the dialog's fade has run its course frames are drawn.
    form->doframe(0);
    platform::advanceclock(16);
  }
  const uint32_t t = platform::gettickcount();
  EXPECT_TRUE(form->mayrest(t + 100)) << "nothing changed since the frame drawn last";
  EXPECT_FALSE(form->mayrest(t + 10100)) << "a frame is drawn now and then all the same";

  const auto moving = framework::host.scenemoving;
  const auto stamp = framework::host.scenestamp;
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  // Input last: it wakes the frames for a moment whatever comes after it.
  const Case cases[] = {
      {"a new caption", [&] { form->settext(d, e, 0, "Zwei"); }, [&] { form->settext(d, e, 0, "Eins"); }},
      {"cards in flight", [] { framework::host.scenemoving = [] { return true; }; }, [&] { framework::host.scenemoving = moving; }},
      {"a changed table", [&] { framework::host.scenestamp = [stamp] { return stamp() + 1; }; },
       [&] { framework::host.scenestamp = stamp; }},
      {"a paint request of the window system", [&] { form->OnPaint(form.get()); }, [&] { form->doframe(0); }},
      {"input", [&] { form->noteinput(); }, [] {}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(form->mayrest(platform::gettickcount() + 100)) << "before " << c.what;
    c.change();
    EXPECT_FALSE(form->mayrest(platform::gettickcount() + 100)) << c.what;
    c.undo();
  }
}

// The main menu's flying cards alone move: the frames are drawn at 30 a second, and the frame rate
// counts the time between them, so that the cards keep their speed.
TEST_F(FormTest, TheMenusFlyingCardsAloneAreDrawnAtAGentlerPace) {
  for (int32_t d = 1; d <= form->diags.count; ++d) form->dialog(d).visible = 0;
  runframes(16, 2000);
  const auto moving = framework::host.scenemoving;
  framework::host.scenemoving = [] { return true; };
  const uint8_t mode = framework::gamemode;
  framework::gamemode = 0;
  form->doframe(0);
  const uint32_t drawn = platform::gettickcount();
  EXPECT_EQ(form->pacewait(drawn + 10), 23u) << "the menu's cards alone move";
  EXPECT_EQ(form->pacewait(drawn + 33), 0u) << "the next frame is due";
  framework::gamemode = 1;
  EXPECT_EQ(form->pacewait(drawn + 10), 0u) << "cards in flight on the table";
  framework::gamemode = 0;

  platform::setmanualclock(false);
  int32_t frames = 0;
  form->OnMouseWheelDown = [&](platform::TObject* sender, platform::TShiftState, platform::TPoint p, bool&) {
    if (sender == nullptr && p.x == EV_FRAME && !form->restingframe) ++frames;
  };
  const uint32_t start = platform::gettickcount();
  while (platform::gettickcount() - start < 1000) form->doframe(0);
  EXPECT_LE(frames, 36) << "paced at 30 frames a second";
  EXPECT_LT(form->info.fps, 36.0f) << "the waits are part of the frame rate";
  EXPECT_GT(form->info.fps, 12.0f);
  form->noteinput();
  EXPECT_EQ(form->pacewait(platform::gettickcount() + 1), 0u) << "input";
  framework::host.scenemoving = moving;
  framework::gamemode = mode;
}

TEST_F(FormTest, ARestingFrameRunsItsEventsWithoutDrawing) {
  // Nothing on screen changes by itself (the options dialog shows the frame rate as it changes).
  for (int32_t d = 1; d <= form->diags.count; ++d) form->dialog(d).visible = 0;
  runframes(16, 2000); // the fades run their course
  platform::setmanualclock(false);
  bool resting = false;
  form->OnMouseWheelDown = [&](platform::TObject* sender, platform::TShiftState, platform::TPoint p, bool&) {
    if (sender == nullptr && p.x == EV_FRAME) resting = form->restingframe != 0;
  };
  form->doframe(0); // drawn on the real clock
  platform::sleep(350);
  form->doframe(0);
  EXPECT_TRUE(resting);
  form->restallowed = 0;
  form->doframe(0);
  EXPECT_FALSE(resting);
}

// The animations step by the frame rate when they start again: it stays that of the drawn frames.
TEST_F(FormTest, ARestLeavesTheFrameRateOfTheDrawnFrames) {
  for (int32_t d = 1; d <= form->diags.count; ++d) form->dialog(d).visible = 0;
  runframes(16, 2000);
  platform::setmanualclock(false);
  bool resting = false;
  form->OnMouseWheelDown = [&](platform::TObject* sender, platform::TShiftState, platform::TPoint p, bool&) {
    if (sender == nullptr && p.x == EV_FRAME) resting = form->restingframe != 0;
  };
  form->doframe(0);
  platform::sleep(350);
  for (int i = 0; i < 100 && (i < 3 || !resting); ++i) form->doframe(0); // past the clock's change
  ASSERT_TRUE(resting);
  const float fps = form->info.fps;
  const uint32_t start = platform::gettickcount();
  while (platform::gettickcount() - start < 700) {
    form->doframe(0);
    ASSERT_TRUE(resting);
  }
  EXPECT_EQ(form->info.fps, fps) << "the resting frames were counted";
}

// An element shown while the frames rest fades in to its end, whether the frame that shows it was
// drawn (its look is then the one at rest) or rested.
TEST_F(FormTest, AFadeStartedAtRestRunsToItsEnd) {
  for (int32_t d = 1; d <= form->diags.count; ++d) form->dialog(d).visible = 0;
  const int32_t d = form->newdialog(100, 100, 300, 200, 0, "Ruhe", 1, 0, "", 1);
  form->setcreatein(d);
  const int32_t e = form->addelement(1, 20, 20, "Eins");
  form->dialog(d).visible = form->dialog(d).enabled = 1;
  TTSRElement& el = form->element(d, e);
  // Outside the loop: the frames of the next round run while the hook of this one is still set.
  bool armed = false, resting = false;
  for (const bool inresting : {false, true}) {
    SCOPED_TRACE(inresting ? "shown in a resting frame" : "shown in a drawn frame");
    form->setvisiblenow(d, e, 0);
    platform::setmanualclock(true);
    runframes(16, 2000);
    platform::setmanualclock(false);
    armed = resting = false;
    form->OnMouseWheelDown = [&](platform::TObject* sender, platform::TShiftState, platform::TPoint p, bool&) {
      if (sender != nullptr || p.x != EV_FRAME) return;
      resting = form->restingframe != 0;
      if (armed && resting == inresting) el.visible = 1, armed = false;
    };
    form->doframe(0);
    platform::sleep(350);
    form->doframe(0);
    ASSERT_TRUE(resting);
    armed = true;
    if (!inresting) form->OnPaint(form.get()); // one frame is drawn
    const uint32_t start = platform::gettickcount();
    while (platform::gettickcount() - start < 4 * FADEMS && !(el.fade.phase == 0 && el.fade.shown == 1)) form->doframe(0);
    EXPECT_FALSE(armed);
    EXPECT_EQ(el.fade.shown, 1);
    EXPECT_EQ(el.fade.phase, 0) << "the fade stopped half-way";
    EXPECT_FLOAT_EQ(el.fade.alpha, 1);
  }
}

} // namespace

TEST(FormLife, ADamagedWidthTableIsReportedOnceAndReplaced) {
  platform::setmanualclock(true);
  const std::string user = host.appdatadir() + "/f.cwi";
  std::vector<std::string> reported;
  const auto keep = host.reportexception;
  host.reportexception = [&](const std::exception& e, const std::string&) {
    // Other tests' leftovers (a damaged option file) are reported too: only the width table counts.
    if (std::string(e.what()).find("f.cwi") != std::string::npos) reported.push_back(e.what());
    return std::string(e.what());
  };
  const std::string damaged[] = {"", "short", std::string(CWISIZE, '\0'), std::string(CWISIZE, '\xFF'),
                                 [] {
                                   std::string s;
                                   for (int i = 0; i < CWISIZE / 2; ++i) s += "\xFF\x7F"; // 32767
                                   return s;
                                 }()};
  ASSERT_TRUE(platform::forcedirectories(host.appdatadir()));
  for (const std::string& bad : damaged) {
    SCOPED_TRACE(bad.size());
    reported.clear();
    ASSERT_TRUE(platform::writefileatomic(user, bad));
    RecordingForm form;
    ASSERT_TRUE(form.startup());
    const auto installed = platform::readfile(form.basefolder + "/data/tessera/f.cwi");
    ASSERT_TRUE(installed);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find(user), std::string::npos) << reported[0];
    EXPECT_EQ(platform::readfile(user), installed);
    EXPECT_GT(uifonts[0].widths['A'], 0);
  }
  host.reportexception = keep;
  platform::setmanualclock(false);
}

