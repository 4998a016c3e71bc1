// The found games of a LAN search in "Spiele im Netzwerk", and the frames that go on while a
// search or a probe waits.
#include <gtest/gtest.h>

#include "net/discovery.h"
#include "shell/dialogids.h"
#include "shell/lansearch.h"
#include "tests/shell/shellform.h"

namespace {

// Feeds hand-made results to the dialog instead of running a search, then reads the host back
// through the list's selection; the waiting is checked by calling the frame pump directly.
class LanSearch : public testsupport::ShellFormTest {};

// Finds the list by its kind, so the tests hold no element number. Elements count from 1, which
// leaves 0 free to mean that there is none.
int32_t gamelist(shell::Tglapp& form) {
  for (int32_t e = 1; e <= form.dialog(shell::di_netzspiele).count; ++e)
    if (form.element(shell::di_netzspiele, e).kind == framework::ekList) return e;
  return 0;
}

} // namespace

TEST_F(LanSearch, FoundGamesFillTheListAndTheChoiceNamesItsHost) {
  start();
  // Two parallel lists: the caption and the address at the same position belong to one game.
  const net::TFoundGames found{{"Abendrunde (2/4 Spieler, Kein Zeitlimit, 500 Punkte)",
                                "Zweite (1/2 Spieler, 10 Sek. pro Zug, 100 Punkte)"},
                               {"10.0.0.7", "10.0.0.9"}};
  const int32_t list = gamelist(*form);
  ASSERT_GT(list, 0);
  EXPECT_FALSE(shell::showfoundgames(*form, {}));
  ASSERT_TRUE(shell::showfoundgames(*form, found));
  const framework::TTSRElement& el = form->element(shell::di_netzspiele, list);
  EXPECT_EQ(el.stringcount, 2);
  // Selection counts from 1, so the first game is chosen without a click.
  EXPECT_EQ(el.SelIndex, 1);
  EXPECT_EQ(el.TopIndex, 0);
  EXPECT_EQ(shell::chosenhost(*form, found), "10.0.0.7");
  form->setselindex(shell::di_netzspiele, list, 2);
  EXPECT_EQ(shell::chosenhost(*form, found), "10.0.0.9");
  // One past the two games: no host, just an empty string.
  form->setselindex(shell::di_netzspiele, list, 3);
  EXPECT_EQ(shell::chosenhost(*form, found), "");
  // A second search's games replace the first's.
  ASSERT_TRUE(shell::showfoundgames(*form, {{"Dritte (3/6 Spieler, Kein Zeitlimit, 300 Punkte)"}, {"10.0.0.3"}}));
  EXPECT_EQ(form->element(shell::di_netzspiele, list).stringcount, 1);
}

TEST_F(LanSearch, WaitsRunTheFrames) {
  start();
  // Nothing else here draws between the two readings, so a higher count comes from the pump.
  const auto before = form->info.framecounter;
  net::lanhost().pumpframes();
  EXPECT_GT(form->info.framecounter, before);
}
