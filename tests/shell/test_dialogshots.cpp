// The dialogs as a player sees them: golden pictures at 1024 x 768, and at 1366 x 768 and
// 1280 x 1024 every shown element inside its dialog and the window.
//
// DEZOD_WRITE_GOLDEN=1 writes the pictures anew into tests/shell/golden/.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/prompts.h"
#include "controller/scoresheet.h"
#include "framework/aspect.h"
#include "framework/atlascells.h"
#include "framework/tessera.h"
#include "games/rummy/rommedeal.h"
#include "platform/files.h"
#include "shell/dialogids.h"
#include "shell/gamelistview.h"
#include "shell/ingamedialog.h"
#include "shell/globals.h"
#include "shell/highscoreview.h"
#include "shell/lansearch.h"
#include "support/goldenimage.h"
#include "tests/shell/shellform.h"

using namespace framework;
using namespace shell;

namespace {

struct TShot {
  const char* name; // of the golden picture
  int32_t* dialog;
  // Fills the dialog as the game would show it (nullptr: as built).
  void (*prepare)(Tglapp& form);
};

// The credits list holds its lines from the build on; the crawl is stopped part-way.
void fillcredits(Tglapp& form) {
  const int32_t d = di_credits;
  form.element(d, 3).scroll = 40;
  form.element(d, 3).mousestate = 2; // held: the crawl stands still
}

void fillhighscore(Tglapp& form) {
  const int32_t d = di_highscore;
  form.settext(d, 1, 0, "Dezod Bestenliste");
  form.settext(d, i_hstitel, 0, "!Unter 10 Runden");
  form.settext(d, i_hsliste1, 0, "Unter 10");
  form.settext(d, i_hsliste2, 0, "Über 10");
  form.setvisible(d, i_hsliste3, 0);
  form.clearlist(d, i_hsliste, 1);
  form.element(d, i_hsliste).columns = 5;
  form.setcreatein(d);
  for (const char* cell : {"!", "Platz", "Punkte", "!", "Name"}) form.addstring(i_hsliste, cell, 0);
  const char* const names[] = {"Anna", "Bernd", "Clara", "Dieter", "Eva", "Frank", "Gabi", "Hans", "Ines", "Jan"};
  for (int p = 1; p <= 10; ++p) {
    form.addstring(i_hsliste, "!", 0);
    form.addstring(i_hsliste, std::to_string(p) + ".", 0);
    form.addstring(i_hsliste, std::to_string(300 - 25 * p), 0);
    form.addstring(i_hsliste, "!", 0);
    form.addstring(i_hsliste, names[p - 1], 0);
  }
  for (int c = 0; c < 5; ++c) form.addstring(i_hsliste, "!", 0);
}

// A Dezod room as its host sees it: four rules with the three check boxes, the host on seat 1, two
// computer players, free seats; the rules dialog buttons and the removal pictures are for other games
// and remote players.
void fillroom(Tglapp& form) {
  const int32_t d = di_netzwerkspiel;
  form.setcreatein(d);
  const char* const rules[] = {"Spielrunden", "Joker", "Auslegen ab", "Zeit pro Zug"};
  const char* const values[] = {"10", "Mit Joker", "40 Punkte", "30 Sekunden"};
  for (int i = 1; i <= NETRULES; ++i) {
    const size_t r = static_cast<size_t>(i);
    const bool shown = i <= 4;
    form.setvisible(d, i_netrulelabel[r], shown);
    form.setvisible(d, i_netrule[r], shown);
    form.showchildren(d, i_netrule[r], shown);
    if (!shown) continue;
    form.settext(d, i_netrulelabel[r], 0, rules[i - 1]);
    form.addstring(i_netrule[r], values[i - 1], 0);
    form.settopindex(d, i_netrule[r], 1);
  }
  constexpr int SEATS = 6; // the most Dezod seats
  for (int k = 1; k <= NETSEATS; ++k) {
    const size_t s = static_cast<size_t>(k);
    const bool host = k == 1;
    const bool seat = k <= SEATS;
    form.setvisible(d, i_netseatkind[s], seat && !host);
    form.showchildren(d, i_netseatkind[s], seat && !host);
    form.setvisible(d, i_netseatname[s], host);
    if (host) form.settext(d, i_netseatname[s], 0, "Spieler 1");
    form.settopindex(d, i_netseatkind[s], k <= 3 ? 2 : 1);
    form.setvisible(d, i_netstrength[s], k <= 3 && !host);  // computer seats play at a strength
    form.showchildren(d, i_netstrength[s], k <= 3 && !host);
  }
  for (int32_t e = i_netremove1; e < i_netremove1 + 8; ++e) form.setvisible(d, e, 0);
  form.setvisible(d, i_netrules, 0);
  form.setvisible(d, i_netextra, 0);
}

// During a game: the seat to move marked, the contract shown, the other pictures put away.
void fillipanel(Tglapp& form) {
  const int32_t d = di_ipanel;
  constexpr int32_t seatmark = 3;
  for (int32_t e = 1; e <= 18; ++e) form.setvisible(d, e, e == seatmark || e == ipanelcontracts[10]);
  form.setimage(d, seatmark, static_cast<int16_t>(tex_dran));
  // The hand-slot markers stand over the cards of a hand of ten; the others are put away.
  for (int i = 10; i < 55; ++i) form.setvisible(d, handslotelems[i], 0);
}

// A yes-or-no prompt: two of the buttons and its question above them.
void fillprompt(Tglapp& form) {
  cardtable::TPrompt bl;
  bl.optionsshown = 1;
  bl.optioncount = 2;
  bl.optiontexts[0] = std::string("!Karte aufnehmen?");
  bl.optiontexts[1] = std::string("!Ja");
  bl.optiontexts[2] = std::string("!Nein");
  showingamedialog(form, bl, true, false);
}

// Four seats after three deals of Dezod, the last deal's result and the match's progress under the lists.
void fillgamelist(Tglapp& form) {
  constexpr int32_t seats = 4;
  cardtable::anzspieler = seats;
  static cardtable::TScoreSheet sheet; // too big for the stack
  sheet = {};
  const int32_t deals[][cardtable::MAXSEATS + 1] = {
      {0, 45, -12, -30, -3}, {0, -20, 60, -15, -25}, {0, -8, -14, 52, -30}};
  const char* const rows[] = {"Anna legt ab", "Bernd legt ab", "Clara legt ab"};
  for (int i = 0; i < 3; ++i) controller::bookgame(sheet, deals[i], seats, rows[i]);
  controller::settle(sheet, seats);
  controller::TGameEndView& v = cg->gameendview;
  v.cells = controller::gamelistcells(sheet, seats, controller::TPointsStyle{}, {"", "Anna", "Bernd", "Clara", "Dieter"},
                                      form.getfragment("f_dialog_summe"), form.getfragment("f_dialog_gewinnverlust"));
  v.heading = "Runde 3 von 10";
  v.message = "Clara legt ab.\rAnna: 8 Punkte, Bernd: 14 Punkte, Dieter: 30 Punkte";
  v.button = controller::TListButton::nextgame;
  showgamelist(form);
}

// Three games a LAN search found, the longest name cut as the list shows it.
void fillfoundgames(Tglapp& form) {
  const net::TFoundGames found{{"Abendrunde (3/4 Spieler, Kein Zeitlimit, 500 Punkte)",
                                "Eine sehr lange Ru.. (2/6 Spieler, 60 Sek. pro Zug, 10000 Punkte)",
                                "Gin am Freitag (1/2 Spieler, 15 Sek. pro Zug, 1000 Punkte)"},
                               {"192.168.1.7", "192.168.1.12", "192.168.1.30"}};
  shell::showfoundgames(form, found);
}

void hiderows(Tglapp& form) {
  // The initialise sequence hides the "Ausblenden" and "Richtung" rows of "Anzeige".
  for (int32_t first : {20, 52})
    for (int32_t e = first; e < first + 5; ++e) form.setvisible(di_anzeige, e, 0);
}

const TShot shots[] = {
    {"mainmenu", &di_mainmenu, nullptr},        {"ipanel", &di_ipanel, fillipanel},
    {"ingamedialog", &di_ingamedialog, fillprompt}, {"spielliste", &di_spielliste, fillgamelist},
    {"anzeige", &di_anzeige, hiderows},          {"credits", &di_credits, fillcredits},
    {"highscore", &di_highscore, fillhighscore}, {"netzwerkspiel", &di_netzwerkspiel, fillroom},
    {"netzspiele", &di_netzspiele, fillfoundgames},
};

// The panels of the table that have no stored picture but must stay on screen too.
const TShot tablepanels[] = {{"infopanel", &di_infopanel, nullptr}, {"clusterpanel", &di_clusterpanel, nullptr}};

std::string goldenpath(const std::string& name) {
  return (std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".png")).string();
}

class DialogShots : public testsupport::ShellFormTest {
protected:
  void resize(int w, int h) {
    form->setsize(w, h);
    form->setprojection(w, h);
    ASSERT_EQ(form->width(), w);
    ASSERT_EQ(form->height(), h);
  }
  // Only dialog d is on screen, fully faded in, with its shown elements.
  void showalone(int32_t d) {
    for (int32_t n = 1; n <= form->diags.count; ++n) {
      TTSRDialog& o = form->dialog(n);
      o.visible = 0;
      o.fade = {};
    }
    TTSRDialog& dl = form->dialog(d);
    dl.visible = 1;
    dl.fade = {1, 1, 0, 0, 0, 1.0f};
    form->curdialog = d;
    for (int32_t e = 1; e <= dl.count; ++e)
      dl.el(e).fade = dl.el(e).visible ? TTSRFade{1, 1, 0, 0, 0, 1.0f} : TTSRFade{};
  }
  std::vector<uint8_t> draw(int32_t d, int w, int h) {
    showalone(d);
    glClearColor(0.05f, 0.16f, 0.12f, 1); // a table-green backdrop
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    form->drawui(0);
    form->drawui(0); // drawing settles the sizes the first pass computes
    return testsupport::readback(w, h);
  }
  // Where element e of dialog d shows its caption's letters and its button on screen: of what goes
  // when the caption is blanked, what changes colour with the texts (the glyphs' shadows stay dark);
  // and what goes when the blank button is hidden too. shot is the dialog as drawn.
  struct TCaptionShot {
    testsupport::TBox text, button;
  };
  TCaptionShot captionshot(int32_t d, int32_t e, const std::vector<uint8_t>& shot, int w, int h) {
    const std::string caption = form->gettext(d, e);
    form->settext(d, e, 0, "");
    const std::vector<uint8_t> blank = draw(d, w, h);
    form->setvisible(d, e, 0);
    const std::vector<uint8_t> none = draw(d, w, h);
    form->setvisible(d, e, 1);
    form->settext(d, e, 0, caption);
    TTSROptions& o = form->appopt;
    const TTSRColour kept[] = {o.colfont, o.colfocus, o.coldisabled};
    o.colfont = o.colfocus = o.coldisabled = {1, 0, 0, 1};
    const std::vector<uint8_t> red = draw(d, w, h);
    o.colfont = kept[0], o.colfocus = kept[1], o.coldisabled = kept[2];
    return {testsupport::changedbox(shot, red, w, testsupport::changedbox(shot, blank, w)),
            testsupport::changedbox(blank, none, w)};
  }
  // The caption's ink stands inside its button, margin pixels clear of its sides, and its middle
  // within a pixel of the button's.
  static void expectcentred(const TCaptionShot& c, int margin, const std::string& what) {
    ASSERT_FALSE(c.text.empty()) << what;
    const std::string boxes = what + " " + c.text.text() + " in " + c.button.text();
    EXPECT_GE(c.text.x0, c.button.x0 + margin) << boxes;
    EXPECT_LE(c.text.x1, c.button.x1 - margin) << boxes;
    EXPECT_LE(std::abs((c.text.x0 + c.text.x1) - (c.button.x0 + c.button.x1)), 2) << "off the middle: " << boxes;
  }
};

TEST_F(DialogShots, DialogsLookAsStored) {
  start();
  resize(1024, 768);
  const bool write = std::getenv("DEZOD_WRITE_GOLDEN") && *std::getenv("DEZOD_WRITE_GOLDEN") == '1';
  for (const TShot& s : shots) {
    SCOPED_TRACE(s.name);
    if (s.prepare) s.prepare(*form);
    const std::vector<uint8_t> shot = draw(*s.dialog, 1024, 768);
    if (write) {
      ASSERT_TRUE(platform::forcedirectories(std::filesystem::path(goldenpath(s.name)).parent_path().string()));
      ASSERT_TRUE(testsupport::writepng(goldenpath(s.name), shot, 1024, 768));
      continue;
    }
    std::vector<uint8_t> golden;
    int gw = 0, gh = 0;
    ASSERT_TRUE(testsupport::readpng(goldenpath(s.name), golden, gw, gh)) << "no golden picture; run with DEZOD_WRITE_GOLDEN=1";
    ASSERT_EQ(gw, 1024);
    ASSERT_EQ(gh, 768);
    // A few changed pixels are allowed (antialiased edges differ between rasterisers).
    const size_t changed = testsupport::changedpixels(shot, golden);
    const size_t allowed = 1024 * 768 / 500;
    if (changed > allowed) testsupport::writepng(std::string(s.name) + "-actual.png", shot, 1024, 768);
    EXPECT_LE(changed, allowed) << "differs from the stored picture; see " << s.name << "-actual.png";
  }
  if (write) GTEST_SKIP() << "golden pictures written";
}

TEST_F(DialogShots, WideAndTallWindowsKeepEveryElementOnScreen) {
  start();
  // The layout depends on the window's aspect class alone. The offscreen display is 1024 x 768, so
  // each window is drawn at a size of its class that fits the display.
  struct TWindow {
    int w, h;      // the window a player has
    int dw, dh;    // drawn at this size of the same class
  };
  std::vector<TShot> dialogs(std::begin(shots), std::end(shots));
  dialogs.insert(dialogs.end(), std::begin(tablepanels), std::end(tablepanels));
  for (const TWindow win : {TWindow{1366, 768, 1024, 576}, {1920, 1080, 1024, 576}, {1280, 1024, 960, 768}}) {
    ASSERT_EQ(classifyaspect(win.w, win.h, 4.0 / 3.0).aspect, classifyaspect(win.dw, win.dh, 4.0 / 3.0).aspect);
    resize(win.dw, win.dh);
    for (const TShot& s : dialogs) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(win.w) + "x" + std::to_string(win.h));
      if (s.prepare) s.prepare(*form);
      const std::vector<uint8_t> shot = draw(*s.dialog, form->width(), form->height());
      if (const char* dump = std::getenv("DEZOD_SHOTS"))
        testsupport::writepng(std::string(dump) + "/" + s.name + "-" + std::to_string(win.w) + ".png", shot,
                              form->width(), form->height());
      const int32_t d = *s.dialog;
      const TTSRDialog& dl = form->dialog(d);
      // What of the 4:3 area the window shows.
      const Tglapp::TOverlaySpan span = form->overlayspan();
      const double left = span.left, right = span.right;
      for (int32_t e = 1; e <= dl.count; ++e) {
        const TTSRElement& el = dl.el(e);
        // Text blocks and elements captioned "_" are never drawn.
        if (!el.visible || el.kind == ekLabel || el.kind == ekGroup || el.kind == ekTextBlock || el.caption == "_")
          continue;
        const double x = dl.x + el.x, y = dl.y + el.y;
        EXPECT_GE(x, left) << "element " << e;
        EXPECT_LE(x + el.width, right) << "element " << e;
        EXPECT_LE(y + el.height, 610) << "element " << e;
        // The main menu's title picture reaches above the menu and past its sides on purpose; its
        // top is transparent.
        if (el.kind == ekImage && el.style == stDecoration) continue;
        EXPECT_GE(y, -2) << "element " << e;
        // A panel without a height (the prompt's row) still holds its elements between its sides.
        if (dl.width > 0) {
          EXPECT_GE(el.x, -2) << "element " << e << " inside its dialog";
          EXPECT_LE(el.x + el.width, dl.width) << "element " << e << " inside its dialog";
        }
        if (dl.width > 0 && dl.height > 0) {
          EXPECT_LE(el.y + el.height, dl.height) << "element " << e << " inside its dialog";
        }
      }
    }
  }
}

} // namespace

namespace {
// The box of the pixels that differ between two pictures of width w.
struct TExtent {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  double aspect() const { return static_cast<double>(x1 - x0 + 1) / (y1 - y0 + 1); }
};
TExtent changedextent(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w) {
  const testsupport::TBox box = testsupport::changedbox(a, b, w);
  return {box.x0, box.y0, box.x1, box.y1};
}
} // namespace

TEST_F(DialogShots, PicturesKeepTheirShapeOnWideWindows) {
  start();
  struct TPicture {
    const char* name;
    int32_t* dialog;
    int32_t* texture;
    void (*prepare)(Tglapp& form);
    double aspect; // of its texture; 0: the title's top lies above the window, only its shape is kept
  };
  const TPicture pictures[] = {
      {"title", &di_mainmenu, &form->tex_titel, nullptr, 0},
      {"logo1", &di_credits, &tex_logo1, fillcredits, 130.0 / 62},
      {"logo2", &di_credits, &tex_logo2, fillcredits, 85.0 / 52},
      {"logo3", &di_credits, &tex_logo3, fillcredits, 100.0 / 45},
  };
  for (const TPicture& p : pictures) {
    const int32_t d = *p.dialog;
    int32_t e = 0;
    for (int32_t n = 1; n <= form->dialog(d).count; ++n)
      if (form->element(d, n).kind == ekImage && form->element(d, n).image == *p.texture) e = n;
    ASSERT_GT(e, 0) << p.name;
    double plain = 0; // the shape it keeps
    for (const auto& [w, h] : {std::pair{1024, 768}, {1024, 576}, {1024, 640}}) {
      SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(w) + "x" + std::to_string(h));
      resize(w, h);
      if (p.prepare) p.prepare(*form);
      // The picture is what changes when only it is swapped for another.
      const std::vector<uint8_t> shown = draw(d, w, h);
      const int16_t picture = form->element(d, e).image;
      form->element(d, e).image = static_cast<int16_t>(form->tex_back);
      const std::vector<uint8_t> other = draw(d, w, h);
      form->element(d, e).image = picture;
      const TExtent box = changedextent(shown, other, w);
      ASSERT_GT(box.x1, box.x0);
      if (plain == 0) plain = p.aspect > 0 ? p.aspect : box.aspect();
      EXPECT_NEAR(box.aspect() / plain, 1.0, 0.02) << box.x1 - box.x0 + 1 << " x " << box.y1 - box.y0 + 1;
    }
  }
}

// A caption is as wide for its height on a wide window as on a 4:3 one: the overlay's stretch of
// wide windows is taken back from its glyphs as a whole. The in-game panel's separator line, in a
// panel over the whole table, is not cut where the panel follows the window's left edge.
TEST_F(DialogShots, TextsKeepTheirShapeOnWideWindows) {
  start();
  const auto named = [&](int32_t d, const std::string& text) {
    for (int32_t e = 1; e <= form->dialog(d).count; ++e)
      if (form->gettext(d, e) == text) return e;
    return 0;
  };
  const struct {
    int32_t d, e;
  } texts[] = {{di_mainmenu, mainmenubuttons[controller::gtRomme]}, {di_ipanel, named(di_ipanel, std::string(61, '-'))}};
  for (const auto& [d, e] : texts) {
    ASSERT_GT(e, 0);
    const std::string caption = form->gettext(d, e);
    double plain = 0;
    for (const auto& [w, h] : {std::pair{1024, 768}, {1024, 576}, {1024, 640}}) {
      SCOPED_TRACE(caption + " at " + std::to_string(w) + "x" + std::to_string(h));
      resize(w, h);
      const std::vector<uint8_t> shown = draw(d, w, h);
      form->settext(d, e, 0, "");
      const std::vector<uint8_t> blank = draw(d, w, h);
      form->settext(d, e, 0, caption);
      const TExtent box = changedextent(shown, blank, w);
      ASSERT_GT(box.x1, box.x0);
      // The text is as high as the overlay, a share of the window's height: its width is measured
      // in that share, which the box's few rows would give only to a pixel.
      const double width = static_cast<double>(box.x1 - box.x0 + 1) / h;
      if (plain == 0) plain = width;
      EXPECT_NEAR(width / plain, 1.0, 0.03) << box.x1 - box.x0 + 1 << " x " << box.y1 - box.y0 + 1;
    }
  }
}

namespace {

class WindowResize : public DialogShots {};

} // namespace

// The toolbar's and the window's round buttons keep to the window's right edge when the window
// changes its shape, round on screen, and come back to their places when it changes back: the
// relayout of the resize places them, no frame is drawn in between. 4:3 and 5:4 share one
// projection, but not the overlay's stretch.
TEST_F(WindowResize, RightEdgeButtonsStayInsideTheWindow) {
  start();
  const int32_t panels[] = {di_toolbar, form->appopt.di_tsrfps};
  const auto places = [&] {
    std::vector<int32_t> xs;
    const Tglapp::TOverlaySpan span = form->overlayspan();
    const double left = span.left, right = span.right;
    for (const int32_t d : panels) {
      const TTSRDialog& dl = form->dialog(d);
      for (int32_t e = 1; e <= dl.count; ++e) {
        const TTSRElement& el = dl.el(e);
        // The framework's own close button stays disabled past the edge: the toolbar has one.
        const bool windowbutton = el.style == stMinimize || el.style == stMoveHandle || el.style == stSizeHandle;
        if (el.kind != ekImage || (d != di_toolbar && !windowbutton)) continue;
        SCOPED_TRACE("dialog " + std::to_string(d) + " element " + std::to_string(e));
        EXPECT_GE(dl.x + el.x, left);
        EXPECT_LE(dl.x + el.x + el.width, right);
        // At the right edge: within a button's width of it.
        EXPECT_GE(dl.x + el.x, right - 2 * el.width);
        const Tglapp::TOverlayViewport v = form->overlayviewport();
        EXPECT_NEAR(el.width * v.width / 809.0, el.height * v.height / 607.0, 1.5) << "round";
        xs.push_back(dl.x + el.x);
      }
    }
    return xs;
  };
  resize(1024, 768);
  const std::vector<int32_t> square = places();
  resize(1024, 576); // 16:9
  places();
  resize(1024, 768);
  EXPECT_EQ(places(), square);
  resize(960, 768); // 5:4
  places();
  resize(1024, 768);
  EXPECT_EQ(places(), square);
}

// "Hilfe", the widest dialog, stays clear of the window's close button at every window shape.
TEST_F(WindowResize, HilfeStaysClearOfTheCloseButton) {
  start();
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1024, 576}, std::pair{960, 768}}) {
    resize(w, h);
    const TTSRDialog& hilfe = form->dialog(di_hilfe);
    const TTSRDialog& bar = form->dialog(di_toolbar);
    int32_t closes = 0;
    for (int32_t e = 1; e <= bar.count; ++e) {
      const TTSRElement& el = bar.el(e);
      if (el.kind != ekImage || el.image != elemcell::closebutton) continue;
      ++closes;
      EXPECT_GE(bar.x + el.x, hilfe.x + framework::dialogframewidth(hilfe.width)) << w << "x" << h;
    }
    EXPECT_GE(closes, 1);
  }
}

// The text lines under the lists are centred inside the dialog, and the lower list's names, drawn
// raised above it, keep clear of the upper list's frame, in a 4:3 and a 16:9 window.
TEST_F(DialogShots, GameListLinesStayInsideTheDialog) {
  start();
  constexpr double RAISED = 17 + 12; // a lifted name's line above its list's top, and its height
  for (const int h : {768, 576}) {
    SCOPED_TRACE("1024x" + std::to_string(h));
    resize(1024, h);
    fillgamelist(*form);
    const TTSRDialog& dl = form->dialog(di_spielliste);
    std::vector<const TTSRElement*> lists;
    for (int32_t e = 1; e <= dl.count; ++e) {
      const TTSRElement& el = dl.el(e);
      if (el.kind == ekLongList) lists.push_back(&el);
      if (el.kind != ekLabel || !el.visible) continue;
      std::string text = form->gettext(di_spielliste, e);
      if (text.empty() || text[0] != '!') continue;
      EXPECT_NEAR(el.x, dl.width / 2.0, 1) << "line " << e << " " << text;
      // Measured as the overlay draws it in this window.
      const double half = 5.7 * el.textscale * form->textwidth(text.substr(1), true);
      EXPECT_GE(el.x - half, 0) << "line " << e << " " << text;
      EXPECT_LE(el.x + half, dl.width) << "line " << e << " " << text;
    }
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_GE(lists[1]->y - RAISED, lists[0]->y + lists[0]->height);
  }
}

namespace {

// The windows of the three aspect classes, each drawn at a size of its class that fits the display.
struct TWindowClass {
  int w, h, dw, dh;
};
const TWindowClass windowclasses[] = {{1024, 768, 1024, 768}, {1366, 768, 1024, 576}, {1280, 1024, 960, 768}};

struct TRummyPrompt {
  bool gin;
  int32_t code;
  int32_t passes; // Gin Rummy offers the upcard before two passes and knocking after them
  const char* info;
};
const TRummyPrompt rummyprompts[] = {
    {false, '}', 0, "!0 von 40 Punkten zum ersten Auslegen"}, {false, 'O', 0, "!12 von 40 Punkten"},
    {true, 'N', 0, ""}, {true, 'G', 2, "!Restpunkte 7"}, {true, 'O', 2, "!Ausgelegt 20, Restpunkte 30"}};

void askrummy(const TRummyPrompt& p) {
  cg->gametype = controller::gtRomme;
  games::TRommeState s = games::rommeLoadState(cg->gs.romme);
  s.ginrummy = p.gin, s.passcount = p.passes, s.knocked = 0;
  games::rommeStoreState(cg->gs.romme, s);
  for (int32_t seat = 1; seat <= cardtable::MAXSEATS; ++seat)
    cg->seats[seat].seatkind = seat == 1 ? controller::skLocal : controller::skComputer;
  cg->gs.akspieler = 1;
  cg->buildprompt(p.code);
  cg->gs.bl.optiontexts[0] = std::string(p.info);
  cg->showprompt(false, false);
}

} // namespace

// Every caption of Dezod's and Gin Rummy's prompts reads at the buttons' common size, inside its
// button and on its middle, in German and English at 4:3, 16:9 and 5:4; the info line stands centred on the row, and
// the dialog holds its buttons, as built and as shown.
TEST_F(DialogShots, PromptCaptionsFitTheirButtons) {
  start();
  constexpr int MARGIN = 3;  // pixels a caption keeps from its button's sides
  constexpr int CENTRED = 4; // pixels the info line's middle may stand off the row's
  constexpr float COMMONSCALE = 1.22f;
  const int32_t d = di_ingamedialog;
  const auto inside = [&](const char* what) {
    const TTSRDialog& dl = form->dialog(d);
    const Tglapp::TOverlaySpan span = form->overlayspan();
    for (int32_t e = 1; e <= dl.count; ++e) {
      const TTSRElement& el = dl.el(e);
      if (!el.visible || el.kind == ekLabel) continue;
      EXPECT_GE(el.x, 0) << what << " element " << e;
      EXPECT_LE(el.x + el.width, dl.width) << what << " element " << e;
      EXPECT_GE(dl.x + el.x, span.left) << what << " element " << e;
      EXPECT_LE(dl.x + el.x + el.width, span.right) << what << " element " << e;
    }
  };
  for (const TWindowClass& win : windowclasses) {
    resize(win.dw, win.dh);
    form->relayout(0, d, 0);
    inside(("as built at " + std::to_string(win.w)).c_str());
  }
  for (const int language : {1, 2}) {
    form->setlanguage(language == 1 ? "deutsch" : "english", language);
    form->loadfragments();
    for (const TWindowClass& win : windowclasses) {
      resize(win.dw, win.dh);
      for (const TRummyPrompt& p : rummyprompts) {
        const std::string where = std::string(p.gin ? "Gin " : "Dezod ") + char(p.code) + " in language " +
                                  std::to_string(language) + " at " + std::to_string(win.w) + "x" + std::to_string(win.h);
        SCOPED_TRACE(where);
        askrummy(p);
        inside(where.c_str());
        const std::vector<uint8_t> shot = draw(d, win.dw, win.dh);
        testsupport::TBox row{1 << 30, 0, -1, 0};
        for (const controller::TRowButton& b : controller::promptrow(cg->gs.bl.optioncount)) {
          const std::string caption = form->gettext(d, b.element);
          EXPECT_FLOAT_EQ(form->element(d, b.element).textscale, COMMONSCALE) << caption;
          const TCaptionShot c = captionshot(d, b.element, shot, win.dw, win.dh);
          expectcentred(c, MARGIN, caption);
          row.x0 = std::min(row.x0, c.button.x0), row.x1 = std::max(row.x1, c.button.x1);
        }
        if (*p.info == 0 || row.empty()) continue;
        form->setvisible(d, controller::INFOLINE, 0);
        const testsupport::TBox info = testsupport::changedbox(shot, draw(d, win.dw, win.dh), win.dw);
        form->setvisible(d, controller::INFOLINE, 1);
        EXPECT_NEAR(info.x0 + info.x1, row.x0 + row.x1, 2 * CENTRED) << info.text() << " over " << row.text();
      }
    }
  }
}

namespace {

// A text button whose caption the overlay centres: not a menu entry, not marked "!" for its icon's place.
bool centredcaption(const TTSRElement& el, const std::string& caption) {
  return el.visible && el.kind == ekButton && el.style != stMenuImage && el.style != stMenuText &&
         !caption.empty() && caption[0] != '!' && caption != " " && caption != "?";
}

} // namespace

// The captions of the menus, the option pages, the score sheet and the high scores stand in the
// middle of their buttons at every window class; the high-score view's buttons, which it fills with
// each game's categories itself, also in English.
TEST_F(DialogShots, CentredCaptionsStandInTheMiddleOfTheirButtons) {
  start();
  constexpr int MARGIN = 2;
  const auto checkbuttons = [&](int32_t d, const TWindowClass& win, const std::string& where) {
    const std::vector<uint8_t> shot = draw(d, win.dw, win.dh);
    int32_t checked = 0;
    for (int32_t e = 1; e <= form->dialog(d).count; ++e) {
      const std::string caption = form->gettext(d, e);
      if (!centredcaption(form->element(d, e), caption)) continue;
      expectcentred(captionshot(d, e, shot, win.dw, win.dh), MARGIN,
                    where + " " + caption + " at " + std::to_string(win.w) + "x" + std::to_string(win.h));
      ++checked;
    }
    EXPECT_GT(checked, 0) << where;
  };
  const TShot views[] = {{"mainmenu", &di_mainmenu, nullptr},
                         {"spielmenue", &di_spielmenue, nullptr},
                         {"anzeige", &di_anzeige, hiderows},
                         {"spielliste", &di_spielliste, fillgamelist},
                         {"tsropt", &form->appopt.di_tsropt, nullptr}};
  for (const TWindowClass& win : windowclasses) {
    resize(win.dw, win.dh);
    for (const TShot& v : views) {
      if (v.prepare) v.prepare(*form);
      checkbuttons(*v.dialog, win, v.name);
    }
  }
  // The lists whose categories have the longest captions, Gin Rummy's as Dezod's variant.
  using namespace controller;
  const std::pair<TGameType, bool> lists[] = {{gtRomme, false},   {gtRomme, true},  {gtSkat, false},
                                              {gtCanasta, false}, {gtMaumau, false}, {gtDoppelkopf, false}};
  for (const int language : {1, 2}) {
    form->setlanguage(language == 1 ? "deutsch" : "english", language);
    form->loadfragments();
    for (const TWindowClass& win : windowclasses) {
      resize(win.dw, win.dh);
      for (const auto& [game, gin] : lists) {
        cg->gametype = game;
        cg->gs.romme.setisgin(gin);
        buildhighscore(*form, 1);
        checkbuttons(di_highscore, win, "highscore of " + std::to_string(int(game)) + (gin ? " gin" : "") +
                                            " in language " + std::to_string(language));
      }
    }
  }
  // Built in a wide window and then shown in a 4:3 one, where the buttons are narrower for their text.
  resize(windowclasses[1].dw, windowclasses[1].dh);
  buildhighscore(*form, 1);
  resize(windowclasses[0].dw, windowclasses[0].dh);
  form->relayoutall();
  checkbuttons(di_highscore, windowclasses[0], "highscore built wide");
  cg->gametype = controller::gtNone;
  cg->gs.romme.setisgin(0);
}

namespace {

// A label the overlay centres: a group's heading over its frame, a dialog's title over the dialog, a
// one-line label ("!" text) on its x.
bool title(const TTSRElement& el) { return el.kind == ekLabel && el.TopIndex == 1; }
bool centredlabel(const TTSRElement& el, const std::string& caption) {
  if (!el.visible || caption.find_first_not_of("! ") == std::string::npos) return false;
  return el.kind == ekGroup || (el.kind == ekLabel && (caption[0] == '!' || title(el)));
}

} // namespace

// The headings of the groups and the one-line labels of every dialog, the framework's and the
// shell's, as built and as the game fills them, stand with the middle of their letters within a
// pixel of their box's middle at every window class: a heading on its frame, a title on its dialog
// (clear of its top), a label on where its x falls, which a plain button about the label's x
// shows. Headings, titles and the larger labels are drawn in the heading font, the others in the
// label font.
TEST_F(DialogShots, CentredLabelsAndHeadingsStandInTheMiddleOfTheirBoxes) {
  start();
  constexpr int PROBEWIDTH = 120, PROBEHEIGHT = 30;
  // A plain button about the label's x, in place of the label.
  const auto probebox = [&](int32_t d, int32_t e, int w, int h) {
    TTSRElement& el = form->element(d, e);
    const TTSRElement kept = el;
    el.kind = ekButton, el.style = 0, el.caption = "";
    el.x = int16_t(el.x - PROBEWIDTH / 2), el.width = PROBEWIDTH, el.height = PROBEHEIGHT;
    const std::vector<uint8_t> drawn = draw(d, w, h);
    el.visible = 0;
    const std::vector<uint8_t> none = draw(d, w, h);
    el = kept;
    return testsupport::changedbox(drawn, none, w);
  };
  // The dialog itself without its elements, which are all hidden.
  const auto dialogbox = [&](int32_t d, int w, int h) {
    const std::vector<uint8_t> drawn = draw(d, w, h);
    form->dialog(d).visible = 0;
    form->dialog(d).fade = {};
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    form->drawui(0);
    form->drawui(0);
    return testsupport::changedbox(drawn, testsupport::readback(w, h), w);
  };
  const auto checklabels = [&](int32_t d, const TWindowClass& win, const std::string& where) {
    TTSRDialog& dl = form->dialog(d);
    for (int32_t e = 1; e <= dl.count; ++e) {
      const std::string caption = form->gettext(d, e);
      if (!centredlabel(dl.el(e), caption)) continue;
      const std::string what = where + " element " + std::to_string(e) + " \"" + caption + "\" at " +
                               std::to_string(win.w) + "x" + std::to_string(win.h);
      // The element alone in its dialog, so nothing drawn later covers a part of it.
      std::vector<uint8_t> shown(static_cast<size_t>(dl.count + 1));
      for (int32_t i = 1; i <= dl.count; ++i) shown[size_t(i)] = std::exchange(dl.el(i).visible, i == e);
      TCaptionShot c = captionshot(d, e, draw(d, win.dw, win.dh), win.dw, win.dh);
      if (title(dl.el(e))) {
        dl.el(e).visible = 0;
        c.button = dialogbox(d, win.dw, win.dh);
        dl.el(e).visible = 1;
      } else if (dl.el(e).kind == ekLabel) {
        c.button = probebox(d, e, win.dw, win.dh);
      }
      for (int32_t i = 1; i <= dl.count; ++i) dl.el(i).visible = shown[size_t(i)];
      if (title(dl.el(e)) && c.button.empty()) continue; // a panel that draws no frame of its own
      ASSERT_FALSE(c.text.empty()) << what;
      ASSERT_FALSE(c.button.empty()) << what;
      // A dialog's frame casts a shadow to the right, which widens its measured box: a title is held
      // within 3 pixels of the measured middle (it stood 15 to 20 left of it).
      const int off = title(dl.el(e)) ? 6 : 2;
      EXPECT_LE(std::abs((c.text.x0 + c.text.x1) - (c.button.x0 + c.button.x1)), off)
          << "off the middle: " << what << " " << c.text.text() << " in " << c.button.text();
      // A title inside its dialog keeps clear of the top; the internet game's stands above its panel.
      constexpr int TITLEROOM = 8;
      if (title(dl.el(e)) && c.text.y0 >= c.button.y0) {
        EXPECT_GE(c.text.y0, c.button.y0 + TITLEROOM) << "at the top: " << what << " " << c.text.text();
      }
    }
  };
  for (const TWindowClass& win : windowclasses) {
    resize(win.dw, win.dh);
    for (int32_t d = 1; d <= form->diags.count; ++d) {
      const TTSRDialog& dl = form->dialog(d);
      std::vector<int32_t> tabs;
      for (int32_t e = 1; e <= dl.count; ++e)
        if (dl.el(e).kind == ekTabs) tabs.push_back(e);
      const std::string where = "dialog " + std::to_string(d) + " " + dl.name;
      if (tabs.empty()) checklabels(d, win, where);
      for (const int32_t t : tabs)
        for (int16_t page = 1; page <= 3; ++page) {
          form->setpage(d, t, page);
          checklabels(d, win, where + " page " + std::to_string(page));
        }
    }
    const TShot filled[] = {{"highscore", &di_highscore, fillhighscore},
                            {"spielliste", &di_spielliste, fillgamelist},
                            {"ingamedialog", &di_ingamedialog, fillprompt}};
    for (const TShot& v : filled) {
      v.prepare(*form);
      checklabels(*v.dialog, win, v.name);
    }
  }
}
