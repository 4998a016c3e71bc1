// Dezod played with the mouse in the real program: a deal started from the menus, a card drawn from
// the talon, a meld laid out, a card discarded, the hover lift of the hand, and a whole match to its
// result and the highscore list. The program is told its shuffle's seed and writes what the test
// waits for into a log (DEZOD_TESTSEED, DEZOD_TESTLOG, shell/testhooks.h). Skipped without DISPLAY.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <climits>
#include <cstring>
#include <optional>

#include "games/rummy/rommerules.h"
#include "controller/tutorial.h"
#include "shell/tutorialmenu.h"
#include "tests/x11/desktop.h"

using namespace xdesktop;

namespace {

constexpr int PROMPTDRAW = 78, PROMPTMELD = 79, PROMPTDISCARD = 80;
constexpr int OPTIONLAYOUT = 79, OPTIONDONE = 0; // "Auslegen", "Fertig"
constexpr int TALON = 11;
constexpr size_t HSGAME = 6720; // bytes of one game's lists in the highscore file
constexpr int SEEDTRIES = 4; // deals tried for one that gives the human a meld
constexpr int SWEEPWAIT = 400; // ms the pointer waits at most at a place of a sweep

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

struct TButton {
  int x = 0, y = 0;
  bool enabled = false;
};

// A prompt shown to the human: its code, his hand and its buttons by option code.
struct TPromptSeen {
  int code = 0, seat = 0;
  std::vector<cardtable::TCard> hand;
  std::map<int, TButton> buttons;
};

// The program's test log, read as it grows.
class TTestLog {
public:
  explicit TTestLog(std::string file) : path(std::move(file)) {}
  // The complete lines written since the last read.
  std::vector<std::string> fresh() {
    const std::string all = platform::readfile(path).value_or("");
    std::vector<std::string> lines;
    while (offset < all.size()) {
      const size_t end = all.find('\n', offset);
      if (end == std::string::npos) break;
      lines.push_back(all.substr(offset, end - offset));
      offset = end + 1;
    }
    for (const std::string& l : lines) apply(l);
    return lines;
  }
  // The next prompt shown to the human with the code, waiting up to seconds; lines before it are read.
  std::optional<TPromptSeen> waitprompt(int code, int seconds) {
    for (int waited = 0; waited <= seconds * 10; ++waited) {
      for (const std::string& l : fresh())
        if (l.rfind("prompt ", 0) == 0 && last.code == code && last.seat == 1) {
          pending = true;
          break;
        }
      if (pending) {
        pending = false;
        pause(200);
        fresh(); // the options the prompt switches on or off right after it shows
        return last;
      }
      pause(100);
    }
    return std::nullopt;
  }
  // True once a line that begins with prefix was read, waiting up to seconds.
  bool waitline(const std::string& prefix, int seconds) {
    for (int waited = 0; waited <= seconds * 10; ++waited) {
      for (const std::string& l : fresh())
        if (l.rfind(prefix, 0) == 0) {
          lastline = l;
          return true;
        }
      pause(100);
    }
    return false;
  }
  std::string lastline; // the line waitline found
  // The pick results of the pointer places read so far, by place.
  std::map<std::pair<int, int>, std::array<int, 3>> pointer;
  TPromptSeen last;

private:
  void apply(const std::string& line) {
    const auto w = words(line);
    if (w.empty()) return;
    if (w[0] == "prompt" && w.size() >= 6) {
      last = {};
      last.code = std::stoi(w[1]), last.seat = std::stoi(w[3]);
      for (size_t i = 6; i < w.size(); ++i) {
        cardtable::TCard c;
        c.t = uint8_t(std::stoi(w[i])), c.f = uint8_t(std::stoi(w[i].substr(w[i].find('.') + 1)));
        last.hand.push_back(c);
      }
    } else if (w[0] == "button" && w.size() == 6) {
      last.buttons[std::stoi(w[2])] = {std::stoi(w[3]), std::stoi(w[4]), w[5] == "1"};
    } else if (w[0] == "option" && w.size() == 3) {
      if (auto b = last.buttons.find(std::stoi(w[1])); b != last.buttons.end()) b->second.enabled = w[2] == "1";
    } else if (w[0] == "pointer" && w.size() == 9) {
      pointer[{std::stoi(w[1]), std::stoi(w[2])}] = {std::stoi(w[4]), std::stoi(w[6]), std::stoi(w[8])};
    }
  }
  std::string path;
  size_t offset = 0;
  bool pending = false;
};

// A picture of the window with its size.
struct TPicture {
  int w = 0, h = 0;
  std::string rgb;
  // The share of pixels inside the box x0..x1, y0..y1 that differ clearly from other's.
  double changedin(const TPicture& other, int x0, int y0, int x1, int y1) const {
    if (other.w != w || other.h != h || rgb.empty()) return 1;
    size_t off = 0, all = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
          worst = std::max(worst, std::abs(int(uint8_t(rgb[i + c])) - int(uint8_t(other.rgb[i + c]))));
        off += worst > 40;
        ++all;
      }
    return all ? double(off) / double(all) : 0;
  }
};

struct TShape {
  const char* name;
  int w, h;
};
const TShape SHAPES[] = {{"4x3", 1024, 768}, {"16x9", 1366, 768}, {"5x4", 1280, 1024}};
constexpr int HOVERPAUSE = 1200; // ms for a lift to settle

// A meld of three cards in the hand, as the rules see it, or an empty list.
std::vector<int> findmeld(const std::vector<cardtable::TCard>& hand) {
  const games::TRommeOptions o = games::rommeDezodOptions();
  const int n = int(hand.size());
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      for (int c = b + 1; c < n; ++c) {
        cardtable::THand meld;
        for (int i : {a, b, c}) meld.k[++meld.anz] = hand[size_t(i)];
        if (games::rommeIsValidMeld(games::rommeArrangeSelection(meld, o), o)) return {a + 1, b + 1, c + 1};
      }
  return {};
}

// The Dezod settings page set for a short deal: two players, no minimum for the first meld.
class PlayDezod : public MenuToGame {
protected:
  void SetUp() override {
    environment = {{"DEZOD_TESTSEED", std::to_string(seed)}, {"DEZOD_TESTLOG", logpath()}};
    MenuToGame::SetUp();
  }
  std::string logpath() const { return dir.path() + "/test.log"; }
  int32_t page() const { return shell::di_gamesettings[controller::gtRomme]; }
  // The selector right of the label with the caption in dialog d (the settings page by default).
  int32_t selectorafter(const std::string& caption, int32_t d = 0) {
    return MenuToGame::selectorafter(caption, d == 0 ? page() : d);
  }
  void choose(int32_t s, int16_t entry, int32_t d = 0) { MenuToGame::choose(s, entry, d == 0 ? page() : d); }
  void showtab(int16_t tab) {
    const uint8_t g = controller::gtRomme;
    click(page(), tab == 1 ? shell::i_allgemein[g] : tab == 2 ? shell::i_regeln[g] : shell::i_seite3[g]);
  }
  // From the main menu to a started two-player deal with the given rounds limit.
  void startshortdeal(bool onedeal) {
    using namespace shell;
    const uint8_t g = controller::gtRomme;
    click(di_mainmenu, mainmenubuttons[g]);
    if (onedeal) fastplay();
    click(di_gamemenue, 3);  // "Neues Spiel"
    click(di_neuesspiel, 3); // "Einzelspiel"
    choose(i_spielerzahl[g], 1); // "2 Spieler"
    if (onedeal) {
      if (!layout->element(page(), i_rundenzahlbox[g]).checked) click(page(), i_rundenzahlbox[g]);
      choose(i_rundenzahl[g], 1); // "1 Runde"
    }
    showtab(2);
    choose(selectorafter("1. Satz ab:"), 1);     // "0 Punkte"
    choose(selectorafter("Punkte-Wertung"), 1); // "Positiv": a result that may enter the highscores
    click(page(), 2); // "Starten"
  }
  // Brings the window to the shape and waits for its new size.
  void reshape(const TShape& s) {
    run("xdotool windowsize " + window + " " + std::to_string(s.w) + " " + std::to_string(s.h));
    for (int i = 0; i < 30; ++i) {
      const TGeometry g = geometry(window);
      if (std::abs(g.w - s.w) <= 2 && std::abs(g.h - s.h) <= 2) break;
      pause(100);
    }
    pause(800);
  }
  TPicture picture() {
    TPicture p;
    const std::string file = dir.path() + "/now.ppm";
    p.rgb = shot(window, file);
    const TGeometry g = geometry(window);
    p.w = g.w, p.h = g.h;
    if (p.rgb.size() != size_t(p.w) * size_t(p.h) * 3) p.rgb.clear();
    return p;
  }
  // Rests the pointer on each place in turn until the program has looked at it (the log names the
  // place), or for a moment when it does not.
  void sweep(const std::vector<std::pair<int, int>>& places) {
    for (const auto& [x, y] : places) {
      run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
      for (int waited = 0; waited < SWEEPWAIT && log->pointer.count({x, y}) == 0; waited += 10) {
        pause(10);
        log->fresh();
      }
    }
  }
  // The middle of the places where the pick found what `match` accepts.
  std::optional<std::pair<int, int>> middleof(const std::function<bool(const std::array<int, 3>&)>& match) {
    long sx = 0, sy = 0, n = 0;
    for (const auto& [place, hit] : log->pointer)
      if (match(hit)) sx += place.first, sy += place.second, ++n;
    if (n == 0) return std::nullopt;
    return std::pair<int, int>{int(sx / n), int(sy / n)};
  }
  // Finds the talon by sweeping the table above the hand.
  std::optional<std::pair<int, int>> findtalon() {
    const TGeometry g = geometry(window);
    std::vector<std::pair<int, int>> places;
    const int step = std::max(g.w, g.h) / 16; // a card is wider than that
    for (int y = step / 2; y < g.h * 3 / 4; y += step)
      for (int x = step / 2; x < g.w; x += step) places.push_back({x, y});
    log->pointer.clear();
    sweep(places);
    return middleof([](const std::array<int, 3>& hit) { return hit[1] == TALON; });
  }
  // The place of each hand slot, from sweeps across the lower part of the window.
  std::map<int, std::pair<int, int>> findhand() {
    const TGeometry g = geometry(window);
    log->pointer.clear();
    std::vector<std::pair<int, int>> places;
    for (int y = g.h / 2; y < g.h; y += g.h / 48) places.push_back({g.w / 2, y});
    sweep(places);
    int top = g.h, bottom = 0;
    for (const auto& [place, hit] : log->pointer)
      if (hit[0] > 0) top = std::min(top, place.second), bottom = std::max(bottom, place.second);
    std::map<int, std::pair<int, int>> slots;
    if (top > bottom) return slots;
    log->pointer.clear();
    places.clear();
    // A third of the way down the hand every card shows its corner.
    for (int x = 2; x < g.w; x += std::max(2, g.w / 90)) places.push_back({x, top + (bottom - top) / 3});
    sweep(places);
    std::map<int, std::vector<std::pair<int, int>>> seen;
    for (const auto& [place, hit] : log->pointer)
      if (hit[0] > 0) seen[hit[0]].push_back(place);
    for (auto& [slot, at] : seen) slots[slot] = at[at.size() / 2];
    return slots;
  }
  void clickat(int x, int y) {
    run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    pause(300);
    run("xdotool click 1");
    pause(300);
  }
  void pressbutton(const TPromptSeen& p, int code) {
    const auto b = p.buttons.find(code);
    ASSERT_NE(b, p.buttons.end()) << "prompt " << p.code << " shows no option " << code;
    clickat(b->second.x, b->second.y);
  }
  // Pictures of the table at the three shapes, the window back at its own shape afterwards.
  void snapshots(const std::string& name) {
    const TGeometry own = geometry(window);
    for (const TShape& s : SHAPES) {
      reshape(s);
      snapshot(std::string(s.name) + "-" + name);
    }
    reshape({"", own.w, own.h});
  }
  // From the draw prompt a click on the talon: the meld prompt with one card more in the hand.
  std::optional<TPromptSeen> drawfromtalon(const TPromptSeen& draw) {
    const auto talon = findtalon();
    std::string seen;
    for (const auto& [place, hit] : log->pointer)
      if (hit[1] != 0) seen += " " + std::to_string(place.first) + "," + std::to_string(place.second) + ":" + std::to_string(hit[1]);
    EXPECT_TRUE(talon) << "the pointer finds no talon among " << log->pointer.size() << " places; stacks at" << seen;
    if (!talon) return std::nullopt;
    clickat(talon->first, talon->second);
    auto meld = log->waitprompt(PROMPTMELD, 20);
    EXPECT_TRUE(meld) << "a click on the talon draws no card";
    if (meld) {
      EXPECT_EQ(meld->hand.size(), draw.hand.size() + 1);
    }
    return meld;
  }
  void pointat(int x, int y) {
    run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    pause(HOVERPAUSE);
  }
  // The pointer on a hand card lifts it; away from the hand the hand looks as before.
  void expectlift(int x, int y) {
    const TGeometry g = geometry(window);
    pointat(g.w / 2, g.h / 3);
    const TPicture before = picture();
    pointat(x, y);
    const TPicture lifted = picture();
    pointat(g.w / 2, g.h / 3);
    const TPicture back = picture();
    const int reach = before.h / 8;
    EXPECT_GT(lifted.changedin(before, x - reach, y - reach, x + reach, y + reach), 0.05)
        << "the card under the pointer did not rise";
    EXPECT_LT(back.changedin(before, 0, before.h / 2, before.w, before.h), 0.01) << "the card did not sink back";
  }
  uint32_t seed = 11;
  std::unique_ptr<TTestLog> log;
};

// A turn as a player takes it: the talon clicked, three cards clicked and laid out with "Auslegen",
// "Fertig" pressed, a hand card clicked to discard it. Pictures at each step at three shapes.
TEST_F(PlayDezod, ATurnDrawsLaysAMeldAndDiscardsWithTheMouse) {
  std::optional<TPromptSeen> meld;
  std::vector<int> chosen;
  for (int attempt = 0; attempt < SEEDTRIES && chosen.empty(); ++attempt) {
    if (attempt > 0) { // that deal gave no meld: the next seed
      ASSERT_TRUE(closewindow());
      ended = false;
      environment[0].second = std::to_string(++seed);
      run("rm -f '" + logpath() + "'");
      pid = startprogram(dir.path(), environment);
      window = findwindow(20);
      ASSERT_FALSE(window.empty());
    }
    log = std::make_unique<TTestLog>(logpath());
    pause(1500);
    startshortdeal(false);
    const auto draw = log->waitprompt(PROMPTDRAW, 60);
    ASSERT_TRUE(draw) << "the human is never asked to draw";
    if (attempt == 0) std::printf("pictures of the turn: %s/../x11shots/*-turn-*.png\n", DEZOD_DATA_DIR);
    snapshots("turn-1-draw");
    meld = drawfromtalon(*draw);
    ASSERT_TRUE(meld);
    chosen = findmeld(meld->hand);
  }
  ASSERT_FALSE(chosen.empty()) << "no seed dealt the human a meld";
  snapshots("turn-2-drawn");

  const auto slots = findhand();
  for (int slot : chosen) {
    const auto at = slots.find(slot);
    ASSERT_NE(at, slots.end()) << "the pointer finds no hand slot " << slot;
    clickat(at->second.first, at->second.second);
  }
  log->fresh();
  ASSERT_TRUE(log->last.buttons[OPTIONLAYOUT].enabled) << "three cards of a meld selected, yet no \"Auslegen\"";
  snapshots("turn-3-selected");
  pressbutton(*meld, OPTIONLAYOUT);
  const auto laid = log->waitprompt(PROMPTMELD, 20);
  ASSERT_TRUE(laid) << "\"Auslegen\" brought no new prompt";
  EXPECT_EQ(laid->hand.size(), meld->hand.size() - 3);
  pause(1000);
  snapshots("turn-4-laid");

  pressbutton(*laid, OPTIONDONE);
  ASSERT_TRUE(log->waitprompt(PROMPTDISCARD, 20)) << "\"Fertig\" with nothing selected asks for no discard";
  const auto hand = findhand();
  ASSERT_FALSE(hand.empty());
  clickat(hand.begin()->second.first, hand.begin()->second.second);
  pause(1500);
  snapshot("4x3-turn-5-discarded"); // the other seat moves now: the window keeps its shape
  const auto next = log->waitprompt(PROMPTDRAW, 90);
  ASSERT_TRUE(next) << "the turn did not come round again";
  EXPECT_EQ(next->hand.size(), laid->hand.size() - 1) << "the clicked card was not discarded";
  snapshots("turn-6-next");
  std::string why;
  ASSERT_TRUE(running(why)) << why;
  EXPECT_EQ(errors(), "");
  ASSERT_TRUE(closewindow());
}

// The draw prompt's hint: F1 lays it over the table, its close button takes it away, and "Hilfe" of
// the game menu shows the game's rules.
TEST_F(PlayDezod, FOneShowsTheHintOfTheOpenPromptAndTheGameMenuTheRules) {
  using namespace shell;
  log = std::make_unique<TTestLog>(logpath());
  pause(1500);
  startshortdeal(false);
  ASSERT_TRUE(log->waitprompt(PROMPTDRAW, 60)) << "the human is never asked to draw";
  const std::string before = atrest(40);
  ASSERT_FALSE(before.empty()) << "the table never came to rest";
  key("F1");
  const std::string hint = atrest(10);
  snapshot("31-hint");
  EXPECT_GT(differing(before, hint), 0.1) << "the hint panel lies over the table";
  click(di_helppanel, 2); // its close button
  EXPECT_LT(differing(before, atrest(10)), 0.02) << "the table as before";
  key("Escape"); // the game menu
  click(di_spielmenue, 6); // "Hilfe"
  const std::string rules = atrest(10);
  EXPECT_GT(differing(before, rules), 0.3) << "the rules fill the window";
  snapshots("32-hilfe");
  click(di_hilfe, 2); // "Zurück"
  std::string why;
  EXPECT_TRUE(running(why)) << why;
  ASSERT_TRUE(closewindow());
  EXPECT_EQ(errors(), "");
}

// On a wide window: "Fertig" answers the meld prompt with the discard prompt, the pointer over a
// hand card lifts it and it sinks back when the pointer leaves.
TEST_F(PlayDezod, TheCardUnderThePointerRisesAndAButtonAnswersThePrompt) {
  log = std::make_unique<TTestLog>(logpath());
  pause(1500);
  startshortdeal(false);
  reshape(SHAPES[1]);
  const auto draw = log->waitprompt(PROMPTDRAW, 60);
  ASSERT_TRUE(draw) << "the human is never asked to draw";
  const auto meld = drawfromtalon(*draw);
  ASSERT_TRUE(meld);
  pressbutton(*meld, OPTIONDONE);
  ASSERT_TRUE(log->waitprompt(PROMPTDISCARD, 20)) << "a click on \"Fertig\" did not answer the prompt";
  const auto hand = findhand();
  ASSERT_GE(hand.size(), 2u);
  const auto at = std::next(hand.begin(), long(hand.size() / 2))->second;
  expectlift(at.first, at.second);
  pointat(at.first, at.second);
  std::printf("picture of the lift: %s/../x11shots/16x9-hover.png\n", DEZOD_DATA_DIR);
  snapshot("16x9-hover");
  EXPECT_EQ(errors(), "");
  ASSERT_TRUE(closewindow());
}

// A match of one deal played to its end (the human's seat by the automatic move, typed as its code):
// the game list, the match result, and the highscore list with the match's entry.
TEST_F(PlayDezod, AOneDealMatchEndsWithItsResultAndTheHighscoreList) {
  using namespace shell;
  log = std::make_unique<TTestLog>(logpath());
  pause(1500);
  startshortdeal(true);
  ASSERT_TRUE(log->waitprompt(PROMPTDRAW, 60)) << "the human is never asked to draw";
  run("xdotool key --window " + window + " --delay 80 h w e q z"); // the automatic move
  ASSERT_TRUE(log->waitline("gamelist matchover", 240)) << "the match never ended";
  const int32_t total = std::stoi(words(log->lastline)[2]); // the human's
  const std::string humanname = log->lastline.substr(log->lastline.find(" name ") + 6);
  pause(1500);
  std::printf("pictures of the match: %s/../x11shots/4x3-match-*.png\n", DEZOD_DATA_DIR);
  snapshot("4x3-match-1-gamelist");
  click(di_spielliste, 2); // "Ende"
  pause(1000);
  snapshot("4x3-match-2-result");
  answermessage();
  pause(1000);
  snapshot("4x3-match-3-after");
  if (!layout->dialog(di_mainmenu).visible) answermessage(); // the highscore's congratulation
  click(di_mainmenu, mainmenubuttons[controller::gtRomme]);
  click(di_gamemenue, 6); // "Extras"
  click(di_extras, 5);    // "Bestenliste"
  snapshot("4x3-match-4-highscores");
  // Dezod's first list (matches of up to ten deals): the total enters when it beats the lowest place.
  const auto table = platform::readfile(user + "/hs.dat");
  ASSERT_TRUE(table) << "no highscore file";
  constexpr size_t LIST = 3 * HSGAME, ENTRY = 112, PLACES = 10;
  ASSERT_GE(table->size(), LIST + PLACES * ENTRY);
  bool entered = false;
  int32_t lowest = INT32_MAX;
  for (size_t p = 0; p < PLACES; ++p) {
    const char* e = table->data() + LIST + p * ENTRY;
    int32_t score = 0;
    std::memcpy(&score, e + 4, 4);
    const std::string name(e + 9, size_t(uint8_t(e[8])));
    if (e[109] != 0) continue;
    if (score == total && name == humanname) entered = true;
    else lowest = std::min(lowest, score);
  }
  EXPECT_TRUE(entered || total <= lowest) << "a total of " << total << " beats place 10, yet is not listed";
  std::printf("the human's total %d, %s the highscores\n", total, entered ? "in" : "not in");
  std::string why;
  ASSERT_TRUE(running(why)) << why;
  EXPECT_EQ(errors(), "");
  ASSERT_TRUE(closewindow());
}

} // namespace

namespace {

// "Extras", "Spielschule", a chapter: its explanation in the panel over the table at three shapes;
// "Weiter" goes on to the next explanation and "Zurück" brings the one before back on its table.
TEST_F(PlayDezod, TheTutorialShowsAChapterAndGoesBackWithZurueck) {
  using namespace shell;
  // A button under the pointer glows: the pointer leaves the panel after each press.
  const auto press = [this](int32_t e) {
    click(di_tutorialpanel, e);
    run("xdotool mousemove --window " + window + " 20 20");
  };
  click(di_mainmenu, mainmenubuttons[controller::gtRomme]);
  click(di_gamemenue, 6); // "Extras"
  click(di_extras, 3);    // "Spielschule"
  snapshot("tutorial-1-menu");
  click(di_tutorial, TUT_CHAPTER1 + 1); // "II. Sätze und Reihen"
  ASSERT_FALSE(atrest(30).empty()) << "the chapter's cover comes to rest";
  snapshots("tutorial-2-cover");
  press(controller::TUTPANELWEITER);
  ASSERT_FALSE(atrest(30).empty());
  const TPicture first = picture();
  snapshots("tutorial-3-explanation");
  press(controller::TUTPANELWEITER);
  ASSERT_FALSE(atrest(30).empty());
  const TPicture second = picture();
  snapshot("4x3-tutorial-4-next");
  press(controller::TUTPANELZURUECK);
  ASSERT_FALSE(atrest(30).empty());
  const TPicture back = picture();
  snapshot("4x3-tutorial-5-back");
  // The panel's text: another after "Weiter", the first one again after "Zurück" (the table below
  // is checked card by card by the headless walk; a reloaded pile may lie at another slant).
  const int x0 = first.w / 10, x1 = first.w * 9 / 10, y0 = first.h * 75 / 100, y1 = first.h * 86 / 100;
  EXPECT_GT(second.changedin(first, x0, y0, x1, y1), 0.005) << "\"Weiter\" shows the next explanation";
  EXPECT_LT(back.changedin(first, x0, y0, x1, y1), 0.001) << "\"Zurück\" shows the one before again";
  std::string why;
  ASSERT_TRUE(running(why)) << why;
  EXPECT_EQ(errors(), "");
  ASSERT_TRUE(closewindow());
}

} // namespace
