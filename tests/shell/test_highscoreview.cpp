// The "Highscore" dialog: the current game's list with its categories, an entered result, the reset,
// and hs.dat across runs of the program.
#include <gtest/gtest.h>

#include "controller/central.h"
#include "controller/highscores.h"
#include "platform/files.h"
#include "shell/dialogevents.h"
#include "shell/dialogids.h"
#include "shell/highscoreview.h"
#include "tests/shell/shellform.h"

using namespace controller;
using namespace shell;

namespace {

// Fixture for the highscore dialog. Its helpers read the list as a table and switch the current
// game without dealing one, since the dialog takes its list from cg and the scores from
// highscores.
class HighscoreView : public testsupport::ShellFormTest {
protected:
  // Cell column 1..5 of row 0 (the header) .. 11 (the closing row).
  std::string cell(int row, int column) {
    // The table is one flat list of strings counted from 1, five to a row. Row 1, column 3 is
    // string 8, and row 11, column 5 is string 60, the last one.
    return form->getstring(di_highscore, i_hsliste, row * 5 + column);
  }
  // Sets the state only and starts no match. The gin flag chooses between the two lists that
  // gtRomme can show.
  void play(TGameType game, bool gin) {
    cg->gametype = game;
    cg->gs.romme.setisgin(gin ? 1 : 0);
  }
};

} // namespace

TEST_F(HighscoreView, ShowsTheTenPlacesOfTheChosenCategory) {
  start();
  play(gtRomme, false);
  buildhighscore(*form, 2);
  EXPECT_EQ(form->element(di_highscore, 1).caption.rfind("Dezod", 0), 0u);
  EXPECT_EQ(form->element(di_highscore, i_hstitel).caption, "!" + form->getfragment("f_highscore_romme_über"));
  EXPECT_EQ(cell(0, 2), "Platz");
  // Row 0 is the header, so place p stands in row p. Score and name are compared with the table in
  // memory, whatever its defaults are.
  for (int p = 1; p <= HSRANKED; ++p) {
    EXPECT_EQ(cell(p, 1), "!");
    EXPECT_EQ(cell(p, 2), std::to_string(p) + ".");
    EXPECT_EQ(cell(p, 3), std::to_string(highscores.at(gtRomme, 2, p).score));
    EXPECT_EQ(cell(p, 5), highscores.at(gtRomme, 2, p).text());
  }
  EXPECT_EQ(cell(11, 5), "!");
  // Header, ten places and closing row make 12 rows of 5 cells.
  EXPECT_EQ(form->element(di_highscore, i_hsliste).stringcount, 12 * 5);
  // Dezod has two categories, Gin Rummy (its own list) three.
  EXPECT_TRUE(form->element(di_highscore, i_hsliste2).visible);
  EXPECT_FALSE(form->element(di_highscore, i_hsliste3).visible);
  play(gtRomme, true);
  // The game type is still gtRomme here; the flag alone leads to the other list.
  EXPECT_EQ(highscorelistofgame(), gtGinRummy);
  buildhighscore(*form, 3);
  EXPECT_TRUE(form->element(di_highscore, i_hsliste3).visible);
  EXPECT_EQ(cell(1, 3), std::to_string(highscores.at(gtGinRummy, 3, 1).score));
}

TEST_F(HighscoreView, EmptyNamesShowTheEmptyText) {
  start();
  play(gtRomme, false);
  // Empties the names in memory for category 1 only, the one the dialog is then built with.
  for (int p = 1; p <= HSRANKED; ++p) highscores.at(gtRomme, 1, p).settext("");
  buildhighscore(*form, 1);
  for (int p = 1; p <= HSRANKED; ++p) EXPECT_EQ(cell(p, 5), form->getfragment("f_highscore_leer"));
}

TEST_F(HighscoreView, AnEnteredResultShowsAndSurvivesTheNextStart) {
  start();
  ASSERT_EQ(platform::readfile(userfile("hs.dat"))->size(), HSFILESIZE); // written at the first start
  play(gtRomme, false);
  // A score this high must take first place, and the call answers the place reached.
  ASSERT_EQ(inserthighscore(highscores, gtRomme, 1, 99999, "Anna", false), 1);
  // Nothing is saved by hand, so the entry can reach the second run only through hs.dat.
  stop();
  start();
  play(gtRomme, false);
  buildhighscore(*form, 1);
  EXPECT_EQ(cell(1, 3), "99999");
  EXPECT_EQ(cell(1, 5), "Anna");
}

TEST_F(HighscoreView, ResetAsksAndBringsBackTheDefaults) {
  start();
  play(gtRomme, false);
  inserthighscore(highscores, gtRomme, 1, 99999, "Anna", false);
  // A second entry in another game's list shows at the end that the reset left it alone.
  inserthighscore(highscores, gtSkat, 1, 99999, "Anna", false);
  buildhighscore(*form, 1);
  // The order matters: 7 must leave Anna's entry standing, and 6 then brings back the default name
  // Edda. The other way round there would be no entry left to keep.
  for (int answer : {7, 6}) {
    form->answerhook = [answer](const std::string&, const std::string&, int32_t) { return answer; };
    routedialogevent(*form, di_highscore, i_hsreset);
    // The dialog is not built again before this check, so the reset itself has to refresh the rows
    // shown.
    EXPECT_EQ(cell(1, 5), answer == 6 ? "Edda" : "Anna") << answer;
  }
  EXPECT_EQ(highscores.at(gtSkat, 1, 1).text(), "Anna"); // only the current game's lists
}

TEST_F(HighscoreView, EachGameShowsTheCategoriesOfItsOwnList) {
  start();
  struct Case {
    TGameType game;
    bool variant; // Gin Rummy for Dezod, 17 und 4 for Blackjack
    TGameType list;
    int32_t categories;
    std::string first; // the caption of category 1, a text key where it starts with "f_"
  };
  // The list differs from the game only in the two variant rows. gtGinRummy and gt17und4 also
  // appear as games of their own and lead to the same lists. Games with a single category have no
  // caption, so their title is just "!".
  const Case cases[] = {
      {gtMaumau, false, gtMaumau, 2, "f_highscore_maumau_unter"},
      {gtSkat, false, gtSkat, 3, "f_highscore_skat_isko"},
      {gtSchwimmen, false, gtSchwimmen, 2, "Unter 10 Runden"},
      {gtRomme, false, gtRomme, 2, "f_highscore_romme_unter"},
      {gtRomme, true, gtGinRummy, 3, "f_highscore_blackjack_anfänger"},
      {gtCanasta, false, gtCanasta, 3, "f_highscore_canasta_zweier"},
      {gtDoppelkopf, false, gtDoppelkopf, 3, "Unter 12 Spiele"},
      {gtSchafkopf, false, gtSchafkopf, 3, "Unter 12 Spiele"},
      {gtSchnapsen, false, gtSchnapsen, 3, "f_highscore_blackjack_anfänger"},
      {gtPoker, false, gtPoker, 1, ""},
      {gtBlackjack, false, gtBlackjack, 3, "f_highscore_blackjack_anfänger"},
      {gtBlackjack, true, gt17und4, 3, "f_highscore_blackjack_anfänger"},
      {gtJass, false, gtJass, 3, "f_highscore_blackjack_anfänger"},
      {gtHearts, false, gtHearts, 1, ""},
      {gtWar, false, gtWar, 1, ""},
      {gtGoFish, false, gtGoFish, 3, "f_highscore_blackjack_anfänger"},
      {gtOldMaid, false, gtOldMaid, 3, "f_highscore_blackjack_anfänger"},
      {gtGinRummy, false, gtGinRummy, 3, "f_highscore_blackjack_anfänger"},
      {gt17und4, false, gt17und4, 3, "f_highscore_blackjack_anfänger"},
  };
  for (const Case& c : cases) {
    cg->gametype = c.game;
    // Both flags live in cg->gs and outlast a case, so they are cleared before the variant is set.
    cg->gs.romme.setisgin(0);
    cg->gs.blackjack.setis17und4(0);
    if (c.variant && c.game == gtRomme) cg->gs.romme.setisgin(1);
    if (c.variant && c.game == gtBlackjack) cg->gs.blackjack.setis17und4(1);
    EXPECT_EQ(highscorelistofgame(), c.list) << int(c.game);
    EXPECT_EQ(highscorecategories(), c.categories) << int(c.game);
    buildhighscore(*form, 1);
    // Only texts that begin with "f_" are looked up. "Unter 10 Runden" is compared as it stands.
    const std::string first = c.first.rfind("f_", 0) == 0 ? form->getfragment(c.first) : c.first;
    EXPECT_EQ(form->element(di_highscore, i_hstitel).caption, "!" + first) << int(c.game);
    // The third category's element shows for exactly three categories and stays hidden for one or
    // two.
    EXPECT_EQ(form->element(di_highscore, i_hsliste3).visible != 0, c.categories == 3) << int(c.game);
  }
}
