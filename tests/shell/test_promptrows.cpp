// The Canasta and Skat tables as the player meets them, started from their settings pages: at the
// human's prompts every button stands in the window below the whole own hand, in both views and at
// 4:3, 16:9 and 5:4; Skat's two skat cards lie apart, also after the table was laid out anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/prompts.h"
#include "games/tricks/skatflow.h"
#include "shell/dialogids.h"
#include "shell/gameoptions.h"
#include "shell/globals.h"
#include "shell/ingamedialog.h"
#include "support/goldenimage.h"
#include "tests/shell/shellform.h"

using namespace shell;

namespace {

constexpr int32_t STEPFRAMES = 4000;
constexpr uint32_t TABLESEED = 20261227;
constexpr int32_t STOCK = 11;
constexpr int32_t OKANSWER = 1;
constexpr int32_t TOPVIEW = 1, SIDEVIEW = 2;

struct TWindow {
  const char* name;
  int w, h;
};
constexpr TWindow WINDOWS[] = {{"4:3", 1024, 768}, {"16:9", 1024, 576}, {"5:4", 960, 768}};

using testsupport::TBox;

class PromptRows : public testsupport::ShellFormTest {
protected:
  void TearDown() override {
    controller::stepsettings().fastplay = false;
    cardtable::rndseededrun(false);
    envparam.perspective = TOPVIEW;
    ShellFormTest::TearDown();
  }
  void resize(int w, int h) {
    form->setsize(w, h);
    form->setprojection(w, h);
  }
  // The game's settings page with the seats and its start button, then the frames up to the human's
  // prompt code.
  void starttable(uint8_t g, int32_t seats) {
    start();
    resize(1024, 768);
    // Canasta's partner notice in a team game is answered "OK", as a player clicks it.
    form->answerhook = [](const std::string&, const std::string&, int32_t) { return OKANSWER; };
    cardtable::rndseed(TABLESEED);
    cardtable::rndseededrun(true);
    gametypecopy = g;
    cg->gametype = cardtable::TGameType(g);
    if (i_spielerzahl[g] > 0) form->settopindex(di_gamesettings[g], i_spielerzahl[g], int16_t(seats - 1));
    form->raiseevent(di_gamesettings[g], 2);
    controller::stepsettings().fastplay = true;
  }
  bool runto(std::initializer_list<int32_t> prompts) {
    for (int i = 0; i < STEPFRAMES && !asked(prompts); ++i) {
      form->doframe(0);
      platform::advanceclock(20);
    }
    return asked(prompts);
  }
  static bool asked(std::initializer_list<int32_t> prompts) {
    return cg && cg->gs.inputstate == cardtable::isAwaiting && cg->gs.akspieler == 1 && cardtable::movecount == 0 &&
           std::find(prompts.begin(), prompts.end(), cg->gs.bl.promptcode) != prompts.end();
  }
  TBox box(int32_t s) { return testsupport::stackbox(form->width(), form->height(), s); }
  // Where a shown element of "#ingamedialog" stands on the window, in pixels.
  TBox elementbox(int32_t e) {
    const framework::TTSRDialog& dlg = form->dialog(di_ingamedialog);
    const framework::TTSRElement& el = dlg.el(e);
    const auto view = form->overlayviewport();
    const double ux = view.width / 807.0, uy = view.height / 607.0; // pixels per overlay unit
    return {int(view.x + (dlg.x + el.x) * ux), int((dlg.y + el.y) * uy), int(view.x + (dlg.x + el.x + el.width) * ux),
            int((dlg.y + el.y + el.height) * uy)};
  }
  // At every window shape and in both views: the prompt's buttons show inside the window, each below
  // the own hand, with the captions given (or as many as given).
  void buttonsbelowhand(const std::vector<std::string>& captions, bool captionsonly) {
    const cardtable::TPrompt bl = cg->gs.bl;
    for (const int32_t view : {TOPVIEW, SIDEVIEW})
      for (const TWindow& win : WINDOWS) {
        SCOPED_TRACE(std::string(view == TOPVIEW ? "top" : "side") + " view, " + win.name);
        envparam.perspective = view; // as "Anzeige" sets it between the game's frames
        resize(win.w, win.h);
        cardtable::tablelayout(false);
        showingamedialog(*form, bl, false, false); // as the prompt shows at a local seat outside fast play
        const TBox hand = box(1);
        EXPECT_TRUE(hand.inside(win.w, win.h)) << "own hand " << hand.text();
        ASSERT_TRUE(form->dialog(di_ingamedialog).visible);
        std::vector<std::string> shown;
        for (const controller::TRowButton& b : controller::promptrow(bl.optioncount)) {
          const framework::TTSRElement& el = form->element(di_ingamedialog, b.element);
          if (!el.visible) continue;
          shown.push_back(form->gettext(di_ingamedialog, b.element));
          const TBox at = elementbox(b.element);
          EXPECT_TRUE(at.inside(win.w, win.h)) << shown.back() << " " << at.text();
          EXPECT_LT(hand.y1, at.y0) << "own hand " << hand.text() << " over " << shown.back() << " " << at.text();
        }
        if (captionsonly) EXPECT_EQ(shown, captions);
        else EXPECT_EQ(shown.size(), captions.size());
      }
  }
};

} // namespace

// At four seats the human draws from the talon; the meld prompt's three buttons show below the hand.
TEST_F(PromptRows, CanastasMeldPromptShowsItsButtonsBelowTheHand) {
  starttable(controller::gtCanasta, 4);
  constexpr int32_t DRAW = 'Q', MELD = 'R';
  ASSERT_TRUE(runto({DRAW})) << "the human is asked to draw; phase " << int(cg->gs.phase) << " prompt "
                             << cg->gs.bl.promptcode;
  cg->input(controller::akTableCard, STOCK, cardtable::spieler[STOCK].anz);
  ASSERT_TRUE(runto({MELD})) << "the meld prompt; prompt " << cg->gs.bl.promptcode;
  buttonsbelowhand({"Melden", "Neu beginnen", "Fertig"}, true);
}

// The first bid's two buttons show below the hand; the two cards of the skat lie turned apart, and a
// new layout of the table keeps them so.
TEST_F(PromptRows, SkatsBidShowsItsButtonsBelowTheHandAndTheSkatAsTwoCards) {
  starttable(controller::gtSkat, 3);
  ASSERT_TRUE(runto({games::spBid, games::spHold})) << "the human is asked to bid; prompt " << cg->gs.bl.promptcode;
  const auto apart = [] {
    const cardtable::TSpieler& skat = cardtable::spieler[STOCK];
    return skat.anz == 2 && std::abs(skat.k[2].place.at.c - skat.k[1].place.at.c) >= 20;
  };
  const cardtable::TSpieler& skat = cardtable::spieler[STOCK];
  EXPECT_TRUE(apart()) << "the skat as dealt " << skat.anz << " " << skat.k[1].place.at.c << " " << skat.k[2].place.at.c << " phase " << int(cg->gs.phase);
  buttonsbelowhand({"", ""}, false); // the bid or the hold, and "Passe"
  EXPECT_TRUE(apart()) << "the skat laid out anew";
}
