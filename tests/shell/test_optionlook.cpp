// The option dialogs as a player sees them: the Canasta dialog on each of its three pages against
// stored pictures, every option dialog's rows inside the dialog and the window in wide and tall
// windows, and damaged state files of an option dialog loaded by the running form.
//
// DEZOD_WRITE_GOLDEN=1 writes the pictures anew into tests/shell/golden/.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/dco.h"
#include "controller/gameunit.h"
#include "framework/tessera.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "shell/entry.h"
#include "shell/exceptions.h"
#include "shell/gameoptions.h"
#include "support/goldenimage.h"
#include "support/testsupport.h"
#include "tests/shell/optionbuild.h"

using namespace framework;
using namespace shell;

namespace {

std::string goldenpath(const std::string& name) {
  return (std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".png")).string();
}

std::vector<uint8_t> readback(int w, int h) {
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 3), rgb(rows.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  const size_t row = static_cast<size_t>(w) * 3;
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row), row,
                rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  return rgb;
}

// A started form that built the option dialogs while it initialised, as the program does.
class OptionLook : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("APPDATA", home.path().c_str(), 1);
    platform::setmanualclock(true);
    platform::Application.setactive(true);
    form = std::make_unique<TTSRApplication>();
    form->closequery = [this] { return form->quitconfirmed = 1; };
    form->OnMouseWheelDown = [this](platform::TObject* sender, platform::TShiftState, platform::TPoint pos, bool&) {
      if (!sender && pos.x == EV_INIT) optionbuild::buildall(*form, 3);
    };
    ASSERT_TRUE(form->startup());
    setoptiondefaults(*form);
    makeAmericanSettings();
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
  }
  void resize(int w, int h) {
    form->setsize(w, h);
    form->setprojection(w, h);
    form->relayoutall();
  }
  // Only dialog d is on screen, on page p.
  void showonly(int32_t d, int16_t page) {
    for (int32_t n = 1; n <= form->diags.count; ++n) {
      form->dialog(n).visible = 0;
      form->dialog(n).fade = {};
    }
    TTSRDialog& dl = form->dialog(d);
    dl.visible = dl.enabled = 1;
    dl.fade = {1, 1, 0, 0, 0, 1.0f};
    form->curdialog = d;
    const uint8_t g = getga(d, di_gamesettings);
    if (g < 18) form->setpage(d, i_reiter[g], page);
    for (int32_t e = 1; e <= dl.count; ++e) dl.el(e).fade = {dl.el(e).visible, dl.el(e).visible, 0, 0, 0, 1.0f};
  }
  // Every page of every option dialog shown alone, at 4:3, 16:9 and 5:4.
  template <typename F> void everypage(F&& visit) {
    for (const auto& [w, h] : {std::pair{1366, 768}, std::pair{1280, 1024}, std::pair{1024, 768}}) {
      resize(w, h);
      for (uint8_t g = 0; g < 18; ++g)
        for (int16_t page = 1; page <= 3; ++page) {
          showonly(di_gamesettings[g], page);
          visit(w, h, g, di_gamesettings[g], page);
        }
    }
  }
  // How far the element reaches as drawn: a check box or label by its text, a button by its box,
  // whose caption must fit into it.
  float extent(int32_t d, int32_t e) {
    const TTSRElement& x = form->element(d, e);
    const std::string text = form->gettext(d, e);
    // Text keeps its shape in a window of another aspect, while the dialog's units stretch.
    const float aspect = static_cast<float>((4.0 / 3.0) / framework::projaspect);
    const float drawn = kTextUnits * form->measure(text) * x.textscale * aspect;
    if (x.kind == ekCheckbox) return x.x + 26 + drawn;
    if (x.kind == ekLabel) return text.empty() || text[0] == '#' ? x.x : x.x + drawn;
    if (x.kind == ekButton) {
      EXPECT_LE(kCapsUnits * form->measure(text) * x.textscale * aspect, static_cast<float>(x.width)) << text;
    }
    return static_cast<float>(x.x + x.width);
  }
  // Overlay units per unit of the font measure: running text, and the capitals of button captions.
  static constexpr float kTextUnits = 7.2f, kCapsUnits = 10.7f;
  testsupport::TempDir home;
  std::unique_ptr<TTSRApplication> form;
};

} // namespace

TEST_F(OptionLook, CanastaOnEachPageLooksAsStored) {
  constexpr int W = 1024, H = 768;
  resize(W, H);
  const int32_t d = di_gamesettings[4];
  for (int16_t page = 1; page <= 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    showonly(d, page);
    glClearColor(0.05f, 0.16f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    form->drawui(0);
    const std::vector<uint8_t> shot = readback(W, H);
    const std::string name = "canasta" + std::to_string(page);
    if (const char* w = std::getenv("DEZOD_WRITE_GOLDEN"); w && *w == '1') {
      ASSERT_TRUE(platform::forcedirectories(std::filesystem::path(goldenpath(name)).parent_path().string()));
      ASSERT_TRUE(testsupport::writepng(goldenpath(name), shot, W, H));
      continue;
    }
    std::vector<uint8_t> golden;
    int gw = 0, gh = 0;
    ASSERT_TRUE(testsupport::readpng(goldenpath(name), golden, gw, gh)) << "run with DEZOD_WRITE_GOLDEN=1";
    ASSERT_EQ(gw, W);
    ASSERT_EQ(gh, H);
    size_t changed = 0;
    for (size_t i = 0; i < shot.size(); i += 3)
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(shot[i + c] - golden[i + c]) > 24) {
          ++changed;
          break;
        }
    const size_t allowed = static_cast<size_t>(W) * H / 500;
    if (changed > allowed) testsupport::writepng(name + "-actual.png", shot, W, H);
    EXPECT_LE(changed, allowed) << "see " << name << "-actual.png";
  }
}

TEST_F(OptionLook, RowsStayInsideTheirDialogInWideAndTallWindows) {
  everypage([&](int w, int h, uint8_t g, int32_t d, int16_t page) {
    const TTSRDialog& dl = form->dialog(d);
    // The dialog fits the overlay of 807 x 607 units that the window shows whole.
    EXPECT_GE(dl.x, 0);
    EXPECT_LE(dl.x + dl.width, 807) << w << "x" << h << " dialog " << d;
    EXPECT_GE(dl.y, 0);
    EXPECT_LE(dl.y + dl.height, 607) << w << "x" << h << " dialog " << d;
    for (int32_t e = 2; e <= dl.count; ++e) {
      const TTSRElement& x = dl.el(e);
      if (!x.visible || x.kind == ekValue) continue;
      // War keeps its difficulty row above the dialog, out of sight for good.
      if (g == 15 && (e == 18 || e == i_schwierigkeit[g])) continue;
      const float right = extent(d, e);
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " dialog " + std::to_string(d) + " page " +
                   std::to_string(page) + " element " + std::to_string(e) + " " + form->gettext(d, e));
      EXPECT_GE(x.x, 0);
      EXPECT_LE(right, dl.width);
      EXPECT_GE(x.y, 0);
      EXPECT_LE(x.y + x.height, dl.height + 8);
    }
  });
}

// Every row of a page stands inside the page's frame (the tab container), and a row that begins
// inside a group frame ends inside it, as the frames are drawn: a group's frame below its caption.
TEST_F(OptionLook, RowsStayInsideTheirPageAndTheirFrame) {
  struct TBox {
    float x0, y0, x1, y1;
    bool holds(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  };
  constexpr float TABSABOVE = 20, TABSBELOW = 12, GROUPTOP = 20, GROUPBELOW = 7;
  everypage([&](int w, int h, uint8_t g, int32_t d, int16_t page) {
    const TTSRDialog& dl = form->dialog(d);
    const auto drawn = [&](int32_t e) {
      const TTSRElement& x = dl.el(e);
      const float x0 = x.x, y0 = x.y, x1 = float(x.x + x.width), y1 = float(x.y + x.height);
      if (x.kind == ekTabs) return TBox{x0, y0 - TABSABOVE, x1, y1 + TABSBELOW};
      if (x.kind == ekGroup) return TBox{x0, y0 + GROUPTOP, x1, y1 + GROUPBELOW};
      return TBox{x0, y0, extent(d, e), y1};
    };
    // The rows the page shows: its own elements and their parts; War's difficulty row stands
    // above the dialog for good, and an empty label shows nothing.
    const auto onpage = [&](int32_t e) {
      const TTSRElement& x = dl.el(e);
      const bool managed = x.page != 0 || (x.parent > 0 && dl.el(x.parent).page != 0);
      const bool blank = x.kind == ekLabel && form->gettext(d, e).empty();
      return managed && !blank && x.kind != ekValue && !(g == 15 && x.y < 0) && form->isvisible(d, e);
    };
    const TBox tabs = drawn(i_reiter[g]);
    for (int32_t e = 2; e <= dl.count; ++e) {
      if (!onpage(e)) continue;
      const TBox b = drawn(e);
      const std::string where = std::to_string(w) + "x" + std::to_string(h) + " dialog " + std::to_string(d) +
                                " page " + std::to_string(page) + " element " + std::to_string(e) + " " +
                                form->gettext(d, e);
      EXPECT_GE(b.x0, tabs.x0) << where;
      EXPECT_LE(b.x1, tabs.x1) << where;
      EXPECT_GE(b.y0, tabs.y0) << where;
      EXPECT_LE(b.y1, tabs.y1) << where;
      for (int32_t f = 2; f <= dl.count; ++f) {
        if (f == e || dl.el(f).kind != ekGroup || !onpage(f) || !drawn(f).holds(b.x0, b.y0)) continue;
        const TBox frame = drawn(f);
        EXPECT_LE(b.x1, frame.x1) << where << " in frame " << f << " " << dl.el(f).caption;
        EXPECT_LE(b.y1, frame.y1) << where << " in frame " << f << " " << dl.el(f).caption;
      }
    }
  });
}

// The "Spieldauer" frame of every game's first page ends at least as far above the page's border
// as Dezod's, whose frame is the tallest, in every window.
TEST_F(OptionLook, TheLengthFrameKeepsItsMarginToThePage) {
  constexpr float TABSBELOW = 12, GROUPBELOW = 7;
  struct TMargin {
    int w;
    uint8_t g;
    float margin;
  };
  std::vector<TMargin> margins;
  everypage([&](int w, int, uint8_t g, int32_t d, int16_t page) {
    const TTSRDialog& dl = form->dialog(d);
    const TTSRElement& tabs = dl.el(i_reiter[g]);
    for (int32_t e = 2; e <= dl.count; ++e) {
      const TTSRElement& x = dl.el(e);
      if (page != 1 || x.kind != ekGroup || form->gettext(d, e) != "Spieldauer" || !form->isvisible(d, e)) continue;
      margins.push_back({w, g, tabs.y + tabs.height + TABSBELOW - (x.y + x.height + GROUPBELOW)});
    }
  });
  for (const TMargin& dezod : margins) {
    if (dezod.g != controller::gtRomme) continue;
    constexpr float ROUNDING = 1; // a wide window's layout rounds each frame's place on its own
    for (const TMargin& m : margins) {
      if (m.w != dezod.w) continue;
      EXPECT_GE(m.margin + ROUNDING, dezod.margin) << "game " << int(m.g) << " at " << m.w;
    }
  }
}

TEST_F(OptionLook, DamagedStateFilesAreReportedAndLeaveTheBuiltValues) {
  shell::setlogfile(home.path() + "/errors.txt");
  const int32_t d = di_gamesettings[0];
  form->setchecked(d, 75, 1);
  form->settopindex(d, 25, 4);
  const std::string built = dcotext(*form, d);
  const std::string folder = home.path() + "/install";
  ASSERT_TRUE(platform::forcedirectories(folder));
  const std::string file = folder + "/di_20.dco", user = appdatadir() + "/di_20.dco";
  ASSERT_TRUE(platform::forcedirectories(appdatadir()));
  for (const std::string& bad : {built.substr(0, built.size() - 9), std::string("Kein Spielstand \x01\x02")}) {
    ASSERT_TRUE(platform::writefileatomic(user, bad));
    form->loaddco(d, file, 0);
    EXPECT_EQ(dcotext(*form, d), built);
  }
  const auto log = platform::readfile(home.path() + "/errors.txt");
  ASSERT_TRUE(log.has_value());
  EXPECT_NE(log->find("di_20.dco"), std::string::npos);
  // A sound file written by the program loads.
  form->setchecked(d, 75, 0);
  ASSERT_TRUE(platform::writefileatomic(user, built));
  form->loaddco(d, file, 0);
  EXPECT_EQ(form->element(d, 75).checked, 1);
  EXPECT_EQ(form->element(d, 25).TopIndex, 4);
}

TEST_F(OptionLook, ChoicesOfAGroupUncheckEachOther) {
  struct TClick {
    int32_t dialog, element;
    std::vector<int32_t> siblings;
  } clicks[] = {
      {19, 32, {31, 33, 34}},     // "Turnierwertung"
      {19, 17, {14, 15, 16}},     // a random first dealer
      {61, 32, {31, 33, 34}},     // "6 Wars"
      {16, 6, {4, 5}},            // Kontra, Re, Sup, Hirsch
      {18, 7, {4, 5, 6}},         // 1 Cent a point
  };
  for (const TClick& c : clicks) {
    SCOPED_TRACE(std::to_string(c.dialog) + "." + std::to_string(c.element));
    for (int32_t e : c.siblings) form->setchecked(c.dialog, e, 1);
    form->setchecked(c.dialog, c.element, 0);
    form->elementclick(c.dialog, c.element);
    EXPECT_EQ(form->element(c.dialog, c.element).checked, 1);
    for (int32_t e : c.siblings) EXPECT_EQ(form->element(c.dialog, e).checked, 0) << e;
  }
  // A top-level box of the rules rows is no choice: it switches alone.
  const int32_t skat = di_gamesettings[1];
  form->setchecked(skat, 21, 0);
  form->setchecked(skat, 22, 1);
  form->elementclick(skat, 21);
  EXPECT_EQ(form->element(skat, 21).checked, 1);
  EXPECT_EQ(form->element(skat, 22).checked, 1);
  // The opponents page: a ticked "Zufällig" locks the seat's name field.
  const int32_t dezod = di_gamesettings[3], box = oppboxes[2], name = oppnamefields[2];
  form->setchecked(dezod, box, 0);
  form->elementclick(dezod, box);
  EXPECT_EQ(form->element(dezod, name).enabled, 0);
  form->elementclick(dezod, box);
  EXPECT_EQ(form->element(dezod, name).enabled, 1);
}

// Every option dialog of every game: clicking a box of a choice (the game length's two, a group's
// options) changes no stand-alone box, neither its tick nor whether it may be clicked. The rule
// boxes beside the length rows keep what the player set.
TEST_F(OptionLook, AChoiceChangesNoStandAloneBox) {
  const auto choiceholder = [](const TTSRElement& p) { return p.kind == ekValue || p.kind == ekGroup || p.kind == ekTabs; };
  int32_t clicked = 0;
  for (uint8_t g = 0; g < controller::gtNone; ++g) {
    const int32_t d = di_gamesettings[g];
    ASSERT_GT(d, 0) << int(g);
    const auto inchoice = [&](int32_t e) {
      const TTSRElement& el = form->element(d, e);
      return el.kind == ekCheckbox && el.image != -1 && el.parent >= 1 && choiceholder(form->element(d, el.parent));
    };
    for (int32_t e = 1; e <= form->dialog(d).count; ++e) {
      if (!inchoice(e)) continue;
      SCOPED_TRACE("game " + std::to_string(g) + ", box " + std::to_string(e) + " " + form->element(d, e).caption);
      std::vector<std::pair<int32_t, int32_t>> alone; // each stand-alone box's tick and enabled flag
      for (int32_t b = 1; b <= form->dialog(d).count; ++b)
        if (form->element(d, b).kind == ekCheckbox && !inchoice(b)) {
          form->setchecked(d, b, (b + e) % 2);
          alone.push_back({form->element(d, b).checked, form->element(d, b).enabled});
        }
      form->setchecked(d, e, 0);
      form->elementclick(d, e);
      ++clicked;
      EXPECT_EQ(form->element(d, e).checked, 1);
      size_t i = 0;
      for (int32_t b = 1; b <= form->dialog(d).count; ++b)
        if (form->element(d, b).kind == ekCheckbox && !inchoice(b)) {
          EXPECT_EQ(form->element(d, b).checked, alone[i].first) << "box " << b << " " << form->element(d, b).caption;
          EXPECT_EQ(form->element(d, b).enabled, alone[i].second) << "box " << b << " " << form->element(d, b).caption;
          ++i;
        }
    }
  }
  EXPECT_GT(clicked, 0);
  // Dezod's length choice still switches between its two rows.
  const int32_t dezod = di_gamesettings[controller::gtRomme];
  form->elementclick(dezod, i_punktzahlbox[controller::gtRomme]);
  form->elementclick(dezod, i_rundenzahlbox[controller::gtRomme]);
  EXPECT_EQ(form->element(dezod, i_rundenzahlbox[controller::gtRomme]).checked, 1);
  EXPECT_EQ(form->element(dezod, i_punktzahlbox[controller::gtRomme]).checked, 0);
}

TEST_F(OptionLook, FormAnswersTheBuildersHooks) {
  bindoptionform(*form, 3);
  const TOptionHost& host = optionhost();
  EXPECT_EQ(host.model, form.get());
  // The rules dialog's presets come from the installed folder, through the user copy.
  const int32_t rules = di_dokoregeln;
  form->setchecked(rules, 22, 0);
  form->basefolder = std::string(DEZOD_DATA_DIR).substr(0, std::string(DEZOD_DATA_DIR).rfind('/'));
  doko_neuRegelCheck(i_standardregeln2[5] + 100);
  EXPECT_EQ(form->element(rules, 22).checked, 1) << "page 3 presets: Fuchs fangen";
  EXPECT_EQ(form->gettext(rules, 1), "Extra");
  int32_t opened = 0;
  optionhost().opendialog = [&](int32_t d) { opened = d; };
  doko_neuRegelCheck(3);
  EXPECT_EQ(opened, rules);
}
