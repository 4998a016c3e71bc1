// The "Spielliste" after a game of Dezod: the lists, the button's caption, and at the end of the
// match the result box and the highscore entry that then shows in the view.
#include <gtest/gtest.h>

#include <algorithm>

#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/highscores.h"
#include "games/rummy/rommedeal.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/gamelistview.h"
#include "shell/tablepanels.h"
#include "tests/shell/shellform.h"

using namespace controller;
using namespace shell;

namespace {

class GameListView : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    saved = gameunit(gtRomme);
    TGameUnit u = saved;
    u.listover = [] { return cg->gs.sheet.sheetrows >= 2; };
    registergameunit(gtRomme, u);
  }
  void TearDown() override {
    registergameunit(gtRomme, saved);
    ShellFormTest::TearDown();
  }
  void endgame(int32_t a, int32_t b) {
    TGameResult r;
    r.points = {0, a, b};
    r.rowtext = "Anna legt ab";
    cg->gameend(r, false);
  }
  TGameUnit saved;
};

} // namespace

TEST_F(GameListView, MatchEndShowsTheResultAndEntersTheHighscore) {
  start();
  cardtable::anzspieler = 2;
  cg->gametype = gtRomme;
  games::rommeStoreState(cg->gs.romme, games::TRommeState{}); // the positive scoring enters highscores
  cg->seatnames[1] = "Anna";
  cg->seatnames[2] = "Bert";
  endgame(400, -50);
  ASSERT_EQ(cg->listbutton, TListButton::nextgame);
  EXPECT_EQ(form->element(di_spielliste, 2).caption, form->getfragment("f_dialog_weiter"));
  EXPECT_TRUE(form->dialog(di_spielliste).visible);

  cg->listbutton = TListButton::none; // the second game is booked without starting one here
  endgame(300, -20);
  ASSERT_EQ(cg->listbutton, TListButton::matchover);
  EXPECT_EQ(form->element(di_spielliste, 2).caption, form->getfragment("f_dialog_ende"));

  std::vector<std::pair<std::string, std::string>> boxes;
  form->answerhook = [&](const std::string& text, const std::string& title, int32_t) {
    boxes.push_back({title, text});
    return 1;
  };
  form->setvisible(di_toolbar, TB_HELP, 1); // the last prompt's hint on offer
  routedialogevent(*form, di_spielliste, 2);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_FALSE(form->element(di_toolbar, TB_HELP).visible) << "the help button goes with the match";
  EXPECT_EQ(boxes[0].first, form->getfragment("f_dialog_spielergebnis"));
  // The box breaks its lines where it needs to: compared word by word.
  const auto words = [](std::string t) {
    std::replace(t.begin(), t.end(), '\r', ' ');
    return t;
  };
  EXPECT_EQ(words(boxes[0].second), "Anna gewinnt die Partie mit +700 Punkten.  Punktestände: Anna: +700 Punkte "
                                    "Bert: -70 Punkte");
  EXPECT_EQ(words(boxes[1].second), "Glückwunsch! Sie haben den ersten Platz in der Bestenliste erreicht.");
  EXPECT_EQ(boxes[1].first, form->getfragment("f_dialog_glückwunsch"));
  EXPECT_EQ(highscores.at(gtRomme, 1, 1).text(), "Anna");
  EXPECT_EQ(highscores.at(gtRomme, 1, 1).score, 700);
  EXPECT_EQ(framework::gamemode, 0);
  // A second press after the match starts nothing.
  routedialogevent(*form, di_spielliste, 2);
  EXPECT_EQ(boxes.size(), 2u);
}
