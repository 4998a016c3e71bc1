// The framework options: the installed defaults of a first start, applyoptions and its failure
// path, the apply button and the window geometry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "framework/tessera.h"
#include "framework/tsroptions.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

class OptForm : public TTSRApplication {
public:
  OptForm() {
    OnMouseWheelDown = [this](platform::TObject* sender, platform::TShiftState, platform::TPoint p, bool&) {
      if (sender == nullptr && p.x != EV_FRAME) events.push_back(p.x);
    };
    closequery = [this] {
      quitconfirmed = 1;
      return true;
    };
  }
  ~OptForm() override { destroy(); }
  std::vector<int32_t> events;
};

// Each test starts as a first start: an empty user folder.
class Options : public ::testing::Test {
protected:
  void SetUp() override {
    old = std::getenv("APPDATA");
    ::setenv("APPDATA", user.path().c_str(), 1);
    platform::setmanualclock(true);
    form = std::make_unique<OptForm>();
    g = form->appopt.di_tsrgrafik;
    d = form->appopt.di_tsropt;
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
    ::setenv("APPDATA", old.c_str(), 1);
  }
  testsupport::TempDir user;
  std::string old;
  std::unique_ptr<OptForm> form;
  int32_t g = 0, d = 0;
  TTSROptions& o() { return form->appopt; }
};

TEST_F(Options, FirstStartShowsTheInstalledDefaults) {
  EXPECT_EQ(form->gettext(d, 1), "TesseraKit - Einstellungen");
  EXPECT_EQ(form->gettext(g, 1), "Grafik/Sound");
  EXPECT_EQ(form->gettext(g, 2), "Zurück");
  EXPECT_EQ(form->curdialog, d);
  EXPECT_EQ(o().windowres, 9);
  EXPECT_EQ(o().detail3d, 4);
  EXPECT_EQ(o().fullscreen, 0);
  EXPECT_EQ(o().shadows, 1);
  EXPECT_EQ(o().reflection, 1);
  EXPECT_EQ(o().speechlevel, 1);
  EXPECT_EQ(o().musiclevel, 3);
  EXPECT_EQ(o().musictitle, 1);
  EXPECT_EQ(o().glcolmaterial, 4);
  EXPECT_EQ(o().rotspeed[0], 550);
  EXPECT_FLOAT_EQ(o().colborder1.g, 35.0f / 99);
  EXPECT_FLOAT_EQ(o().letterspacing, 1.1f);
  EXPECT_EQ(o().texfilter, 3);
  EXPECT_EQ(o().effectsmedium, 1);
  // The installed files were copied into the user folder and are read from there from now on.
  const std::string userdir = user.path() + "/VOVARER272";
  EXPECT_TRUE(platform::fileexists(userdir + "/tsropt.dco"));
  EXPECT_TRUE(platform::fileexists(userdir + "/tsrgraph.dco"));
  EXPECT_EQ(form->getstring(g, o().i_g_lbwindow, 7), "1024 x 576 (16:9)");
  EXPECT_EQ(form->getstring(g, o().i_g_lbwindow, 6), "960 x 600 (16:10)");
}

// The full-screen list of "Grafik" holds every mode the platform reports, the screen's own size among
// them, and shows the screen's own mode at a first start.
TEST_F(Options, TheFullScreenListHoldsThePlatformsModes) {
  const tFullScreen reported;
  ASSERT_GE(reported.resolutionscount, 1) << "the platform reports at least the desktop's mode";
  const TTSRElement& list = form->element(g, o().i_g_lbfull);
  ASSERT_EQ(list.stringcount, reported.resolutionscount);
  for (int32_t i = 0; i < reported.resolutionscount; ++i) {
    const TModeEntry& m = reported.modes[static_cast<size_t>(i)];
    EXPECT_EQ(form->getstring(g, o().i_g_lbfull, i + 1), platform::format("%d x %d, %d Bit", m.width, m.height, m.bits));
  }
  const int32_t desktop = reported.getmode(platform::screenwidth(), platform::screenheight(), platform::screendepth());
  ASSERT_GE(desktop, 1) << "the screen's own size is offered";
  EXPECT_EQ(list.TopIndex, desktop);
  form->applyoptions(true);
  EXPECT_EQ(o().fullscreenmode, desktop - 1);
}

TEST_F(Options, SelectorRowsBecomeLevels) {
  struct Case {
    int16_t detailrow, speechrow;
    int32_t detail3d, speechlevel;
    uint8_t medium;
  };
  for (const Case& c : {Case{6, 1, 5, 6, 0}, Case{4, 6, 4, 1, 1}, Case{1, 3, 1, 4, 1}}) {
    SCOPED_TRACE(c.detailrow);
    form->settopindex(g, o().i_g_detail3d, c.detailrow);
    form->settopindex(g, o().i_g_speech, c.speechrow);
    form->applyoptions(true);
    EXPECT_EQ(o().detail3d, c.detail3d);
    EXPECT_EQ(o().speechlevel, c.speechlevel);
    EXPECT_EQ(o().effectsmedium, c.medium);
  }
}

TEST_F(Options, ApplyButtonFollowsChanges) {
  form->applyoptions(true);
  o().windowwidth = 1024; // the window has the chosen row's size
  form->applyoptions(false);
  EXPECT_EQ(form->getenabled(g, o().i_g_apply), 0);
  form->settopindex(g, o().i_g_musictitle, 3);
  form->applyoptions(false);
  EXPECT_EQ(form->getenabled(g, o().i_g_apply), 1);
  form->events.clear();
  EXPECT_TRUE(form->optionsaction(g, o().i_g_apply));
  EXPECT_EQ(form->events, std::vector<int32_t>{EV_OPTIONSCLOSED});
  EXPECT_EQ(o().appliedtitle, 3);
  EXPECT_EQ(form->graphicsorigin, 2);
  form->applyoptions(false);
  EXPECT_EQ(form->getenabled(g, o().i_g_apply), 0);
}

TEST_F(Options, SoftShadowsNeedAStencilAndBadInputFallsBack) {
  form->setchecked(g, o().i_g_softshadows, 1);
  o().nostencil = 1;
  form->applyoptions(true);
  EXPECT_EQ(form->getchecked(g, o().i_g_softshadows), 0);
  EXPECT_EQ(form->getenabled(g, o().i_g_softshadows), 0);
  EXPECT_EQ(o().softshadows, 0);

  form->settext(d, o().i_o_colfont, 0, "5");
  form->applyoptions(true);
  EXPECT_FLOAT_EQ(o().colfont.r, 50.0f / 99);
  EXPECT_FLOAT_EQ(o().colfont.a, 0.0f);

  // An unreadable colour takes its default, in the field too, and nothing else changes.
  form->settext(d, o().i_o_rotspeed[1], 0, "300");
  form->settext(d, o().i_o_border2, 0, "blau");
  form->applyoptions(true);
  EXPECT_EQ(form->gettext(d, o().i_o_border2), "00003380") << "the bad text is not saved again";
  EXPECT_FLOAT_EQ(o().colborder2.a, 80.0f / 99);
  EXPECT_EQ(o().rotspeed[1], 300);
  EXPECT_FLOAT_EQ(o().colfont.r, 50.0f / 99);

  form->settext(d, o().i_o_rotspeed[1], 0, "schnell");
  form->settopindex(g, o().i_g_musictitle, 2);
  form->applyoptions(true);
  EXPECT_EQ(o().rotspeed[1], 250);
  // Colours in 0..1, as the drawing expects them.
  EXPECT_FLOAT_EQ(o().colfont.r, 1.0f);
  EXPECT_FLOAT_EQ(o().colborder1.b, 45.0f / 99);
  EXPECT_EQ(o().shadows, 0);
  EXPECT_EQ(o().musictitle, 2); // the steps after the failure still run
  EXPECT_EQ(o().effectsmedium, 1);
}

// Rows a damaged tsrgraph.dco or tsropt.dco restores outside a selector's entries become the
// nearest entry when applied, shown and saved so; nothing indexes a table with the bad row.
TEST_F(Options, SelectorRowsOutsideTheirEntriesAreMendedWhenApplied) {
  const struct {
    int32_t dialog, element;
  } selectors[] = {{g, o().i_g_lbfull}, {g, o().i_g_detail3d}, {g, o().i_g_musictitle}, {g, o().i_g_speech},
                   {d, o().i_o_windowstyle}, {d, o().glselector[0]}};
  for (const auto& [dialog, e] : selectors)
    for (const int16_t bad : {int16_t(300), int16_t(-3)}) {
      SCOPED_TRACE(std::to_string(e) + " at row " + std::to_string(bad));
      const int32_t entries = form->element(dialog, e).stringcount;
      ASSERT_GT(entries, 0);
      form->settopindex(dialog, e, bad);
      form->applyoptions(true);
      const int32_t row = form->element(dialog, e).TopIndex;
      EXPECT_EQ(row, bad > 0 ? entries : 1);
      EXPECT_EQ(form->gettext(dialog, e), form->getstring(dialog, e, row).substr(0, CAPTIONLEN));
    }
  EXPECT_LT(o().fullscreenmode, form->fullscr.resolutionscount);
}

TEST_F(Options, StoredGeometryIsPulledOntoTheScreen) {
  form->settext(d, o().i_o_left, 0, "-20");
  form->settext(d, o().i_o_top, 0, "-5");
  // Nothing on file: the labels stay as set (labels are not restored from the option files).
  form->loadgeometry();
  EXPECT_EQ(o().windowleft, 0);
  EXPECT_EQ(o().windowtop, 0);
  form->settext(d, o().i_o_left, 0, std::to_string(platform::screenwidth() - 10));
  form->loadgeometry();
  EXPECT_EQ(o().windowleft + form->width(), platform::screenwidth());
}

TEST_F(Options, PagesOfTheGraphicsDialog) {
  form->showsoundpage();
  EXPECT_EQ(form->curdialog, g);
  EXPECT_EQ(form->gettext(g, 1), "Sound");
  EXPECT_EQ(form->element(g, o().i_g_speech).visible, 1);
  EXPECT_EQ(form->element(g, o().i_g_lbwindow).visible, 0);
  form->showgrafikpage();
  EXPECT_EQ(form->gettext(g, 1), "Grafik");
  EXPECT_EQ(form->element(g, o().i_g_speech).visible, 0);
  EXPECT_EQ(form->element(g, o().i_g_lbwindow).visible, 1);
  EXPECT_EQ(form->element(g, o().i_g_lbwindow + 1).visible, 1); // its arrows come along
  form->events.clear();
  EXPECT_TRUE(form->optionsaction(g, 2));
  EXPECT_EQ(form->dialog(g).visible, 0);
  EXPECT_EQ(form->events.front(), EV_OPTIONSCLOSED);
}

} // namespace

// No two display choices share a key: a window of one row and full screen chosen with another row
// once did, and leaving full screen then changed nothing.
TEST(DisplayKey, EveryChoiceHasItsOwnKey) {
  std::set<int32_t> keys;
  int32_t choices = 0;
  for (uint8_t fullscreen : {0, 1})
    for (int32_t texdetail = 1; texdetail <= 3; ++texdetail)
      for (int32_t row = 1; row <= RESOLUTIONCOUNT; ++row)
        for (int32_t mode : {-1, 0, 1, 2, 40}) {
          TTSROptions o;
          o.fullscreen = fullscreen;
          o.texdetail = texdetail;
          o.windowres = row;
          o.fullscreenmode = mode;
          keys.insert(displaykeyof(o));
          ++choices;
        }
  EXPECT_EQ(static_cast<int32_t>(keys.size()), choices);
}
