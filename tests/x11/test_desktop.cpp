// The real program on an X server: it opens its window, draws and ends when the window is closed,
// and goes from the menus into a game and back. Skipped without DISPLAY.
#include <gtest/gtest.h>

#include "tests/x11/desktop.h"

using namespace xdesktop;

TEST_F(Desktop, OpensDrawsAndEndsWhenClosed) {
  pause(500);
  std::string why;
  ASSERT_TRUE(running(why)) << "the program ended on its own: " << why;
  ASSERT_TRUE(closewindow()) << "the program did not end cleanly when its window was closed";
  const auto log = platform::readfile(dir.path() + "/VOVARER272/errors.txt");
  ASSERT_TRUE(log) << "errors.txt was not created";
  EXPECT_EQ(*log, "");
}

TEST_F(Desktop, SecondStartRaisesTheFirstAndEnds) {
  TCoverWindow cover;
  ASSERT_NE(cover.id, 0u);
  pause(300);
  ASSERT_EQ(run(std::string(XSTACK_EXE) + " top"), std::to_string(cover.id)) << "the cover is not on top";

  const auto started = std::chrono::steady_clock::now();
  const pid_t second = startprogram(dir.path());
  const int status = waitend(second, 1000);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  ASSERT_NE(status, -1) << "the second start still runs after a second";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_LE(took.count(), 1000);

  std::string top;
  for (int i = 0; i < 40 && top != window; ++i) {
    pause(50);
    top = run(std::string(XSTACK_EXE) + " top");
  }
  EXPECT_EQ(top, window) << "the running program was not raised";
  std::string why;
  EXPECT_TRUE(running(why)) << why;
  EXPECT_EQ(errors(), "");
}

TEST_F(Desktop, KilledInstanceNeverBlocksANewStart) {
  ::kill(pid, SIGKILL);
  ASSERT_NE(waitend(pid, 5000), -1);
  pid = startprogram(dir.path());
  window = findwindow(20);
  ASSERT_FALSE(window.empty()) << "the start after a killed instance opened no window";
  ASSERT_TRUE(closewindow());
}

TEST_F(Desktop, TerminateSignalClosesInOrder) {
  const double before = std::max(filetime(user + "/tsropt.dco"), filetime(user + "/tsrgraph.dco"));
  pause(1100); // file times must be able to move on
  ::kill(pid, SIGTERM);
  const int status = waitend(pid, 10000);
  ended = status != -1;
  ASSERT_TRUE(ended) << "SIGTERM did not end the program";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (const char* file : {"/tsropt.dco", "/tsrgraph.dco"}) EXPECT_GT(filetime(user + file), before) << file;
  EXPECT_FALSE(platform::fileexists(user + "/dezod.sock"));
  EXPECT_EQ(errors(), "");
}

// The menu's background with the tumbling cards: two pictures a moment apart differ.
TEST_F(Desktop, MenuShowsFlyingCards) {
  pause(1500);
  // Two pictures of the same size: a busy machine may still be settling the window's size.
  std::string a, b;
  for (int tries = 0; tries < 10 && (a.empty() || a.size() != b.size()); ++tries) {
    a = shot(window, dir.path() + "/menu1.ppm");
    pause(400);
    b = shot(window, dir.path() + "/menu2.ppm");
  }
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  size_t changed = 0, lit = 0;
  for (size_t i = 0; i + 2 < a.size(); i += 3) {
    changed += a.compare(i, 3, b, i, 3) != 0;
    lit += static_cast<unsigned char>(a[i]) + static_cast<unsigned char>(a[i + 1]) + static_cast<unsigned char>(a[i + 2]) > 60;
  }
  EXPECT_GT(changed, 2000u) << "the cards do not move";
  EXPECT_GT(lit, a.size() / 3 / 4) << "the picture is mostly black";
  ASSERT_TRUE(closewindow());
  EXPECT_EQ(errors(), "");
}

namespace {

TEST_F(MenuToGame, FromTheMainMenuToADezodGameAndOutThroughTheExitDialog) {
  using namespace shell;
  const uint8_t g = controller::gtRomme;
  const int32_t dezod = di_gamesettings[g];
  ASSERT_GT(dezod, 0);
  // "Joker zählt:" is the selector after its label; its right arrow is the one further right.
  int32_t jokers = 0;
  for (int32_t e = 1; e < layout->dialog(dezod).count && jokers == 0; ++e)
    if (layout->gettext(dezod, e) == "Joker zählt:") jokers = e + 1;
  ASSERT_GT(jokers, 0);
  const int32_t right = layout->element(dezod, jokers + 1).x > layout->element(dezod, jokers + 2).x ? jokers + 1 : jokers + 2;
  const int16_t before = layout->element(dezod, jokers).TopIndex;
  ASSERT_LT(before, layout->element(dezod, jokers).stringcount) << "room for the next entry";
  pause(1500);
  snapshot("01-mainmenu");

  key("Escape");
  snapshot("02-escape-exitdialog");
  click(layout->exitdialog, 2); // "Nein"
  std::string why;
  ASSERT_TRUE(running(why)) << why;
  snapshot("03-nein-mainmenu");

  click(di_mainmenu, mainmenubuttons[g]);
  click(di_gamemenue, 3); // "Neues Spiel"
  snapshot("04-neuesspiel");
  click(di_neuesspiel, 3); // "Einzelspiel"
  snapshot("05-optiondialog");
  click(dezod, i_regeln[g]);
  snapshot("06-regeln");
  click(dezod, right);
  snapshot("07-joker");
  click(dezod, i_seite3[g]);
  snapshot("08-mitspieler");
  click(dezod, 2); // "Starten"
  pause(1500);
  snapshot("09-game");
  ASSERT_TRUE(running(why)) << why;

  run(std::string(WMCLOSE_EXE) + " " + window);
  pause(800);
  snapshot("10-close-exitdialog");
  ASSERT_TRUE(running(why)) << "the close button only asks: " << why;
  click(layout->exitdialog, 2); // "Nein"
  snapshot("11-nein-game");
  ASSERT_TRUE(running(why)) << why;
  run(std::string(WMCLOSE_EXE) + " " + window);
  pause(800);
  click(layout->exitdialog, 3); // "Ja"
  int status = -1;
  for (int i = 0; i < 200 && !ended; ++i) {
    ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) pause(50);
  }
  ASSERT_TRUE(ended) << "\"Ja\" ends the program";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The options were saved on the way out: the joker value is the one chosen.
  const auto saved = platform::readfile(dir.path() + "/VOVARER272/di_" + std::to_string(dezod) + ".dco");
  ASSERT_TRUE(saved) << "the Dezod dialog's state file";
  framework::readdco(*layout, dezod, *saved, 0);
  EXPECT_EQ(layout->element(dezod, jokers).TopIndex, before + 1);
  const auto log = platform::readfile(dir.path() + "/VOVARER272/errors.txt");
  EXPECT_EQ(log.value_or(""), "");
}

} // namespace

namespace {

// A deal saved under a name in the running game, listed by "Spiel laden" after a new start and
// loaded: the table is back as it was.
TEST_F(MenuToGame, ASavedDezodDealResumesAfterANewStartAsItWas) {
  using namespace shell;
  const std::string name = "Runde eins";
  pause(1500);
  startdezod();
  ASSERT_FALSE(atrest(40).empty()) << "the table never came to rest";
  snapshot("21-dealt");

  key("Escape"); // the game menu
  click(di_spielmenue, 4); // "Speichern"
  typeinto(di_speichern, 8, name);
  snapshot("22-speichern");
  click(di_speichern, 9); // "OK"
  snapshot("23-gespeichert");
  const std::string saves = dir.path() + "/VOVARER272/Saved Games/";
  EXPECT_TRUE(platform::fileexists(saves + name + "." + shell::gamefilecodes[controller::gtRomme].substr(0, 3))) << "the save's main file";
  answermessage();
  click(di_speichern, 2);  // "Zurück"
  click(di_spielmenue, 2); // back to the game
  // The table as it was saved: the pointer's way through the menus may have lit the info line.
  const std::string before = atrest(40);
  ASSERT_FALSE(before.empty()) << "the table never came back to rest";
  snapshot("21-saved");
  ASSERT_TRUE(closewindow());

  ended = false;
  pid = startprogram(dir.path());
  window = findwindow(20);
  ASSERT_FALSE(window.empty()) << "the new start opened no window";
  pause(1500);
  click(di_mainmenu, mainmenubuttons[controller::gtRomme]);
  click(di_gamemenue, 4); // "Spiel laden"
  snapshot("24-spielladen");
  clickfirstrow(di_spielladen, 3);
  click(di_spielladen, 7); // "OK"
  const std::string after = atrest(40);
  ASSERT_FALSE(after.empty()) << "the loaded table never came to rest";
  snapshot("25-geladen");
  // The same cards on the same stacks, the prompt with its info line as it was; the pile's scatter
  // is drawn anew by the layout.
  EXPECT_LT(differing(before, after), 0.02);
  std::string why;
  EXPECT_TRUE(running(why)) << why;
  ASSERT_TRUE(closewindow());
  EXPECT_EQ(errors(), "");
}

} // namespace
