/*
 * Reads test settings from the environment into one static record and acts on them: it seeds
 * matches, clicks through the menus to a deal and appends event lines to a log. readtestswitches
 * must run first, since the other functions only look at that record and do nothing while it holds
 * its defaults. The record also remembers whether the deal was started and which pointer place was
 * logged last.
 */
#include "shell/testhooks.h"

#include <cmath>
#include <cstdlib>

#include "cardtable/gtool.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "controller/prompts.h"
#include "framework/framegaps.h"
#include "framework/tessera.h"
#include "platform/files.h"
#include "shell/dialogids.h"
#include "shell/gameoptions.h"
#include "shell/gamenames.h"
#include "controller/central.h"

namespace shell {

namespace {

constexpr double OVERLAYW = 807, OVERLAYH = 607; // the dialogs' design units across the overlay

struct TTestSwitches {
  bool seeded = false;
  uint32_t seed = 0;
  std::string log;
  // dealt turns true at the first start attempt, so the deal's clicks run once per reading of the
  // switches.
  bool deal = false, dealt = false;
  std::string game;       // DEZOD_TESTGAME: the game's code name
  int32_t seats = 0;      // DEZOD_TESTSEATS
  std::string options;    // DEZOD_TESTOPTIONS: "element=entry" or "element=on"/"off", comma separated
  int32_t lastpointer = -1; // the pointer place logged last, as x + y * 65536
};

TTestSwitches& switches() {
  static TTestSwitches s;
  return s;
}

std::string number(int64_t v) { return std::to_string(v); }

} // namespace

void readtestswitches() {
  TTestSwitches& s = switches();
  // The fresh record also clears dealt and lastpointer, so the deal can start again.
  s = TTestSwitches{}; // a test may read them anew after changing the environment
  if (auto seed = platform::getenvvar("DEZOD_TESTSEED"); seed && !seed->empty()) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(seed->c_str(), &end, 10);
    // The whole text must be a number: "12" seeds the run, "12x" stops at the x and leaves it
    // unseeded.
    s.seeded = end && *end == '\0';
    s.seed = uint32_t(v);
  }
  if (auto log = platform::getenvvar("DEZOD_TESTLOG"); log && !log->empty()) s.log = *log;
  if (auto deal = platform::getenvvar("DEZOD_TESTDEAL")) s.deal = *deal == "1";
  // Naming a game asks for the deal by itself, whatever DEZOD_TESTDEAL says.
  if (auto game = platform::getenvvar("DEZOD_TESTGAME"); game && !game->empty()) s.game = *game, s.deal = true;
  if (auto seats = platform::getenvvar("DEZOD_TESTSEATS")) s.seats = std::atoi(seats->c_str());
  if (auto options = platform::getenvvar("DEZOD_TESTOPTIONS")) s.options = *options;
  if (auto frames = platform::getenvvar("DEZOD_TESTFRAMES"); frames && !frames->empty())
    framework::framegaps().recordto(*frames);
  // Called with false as well, so reading the switches again without a seed takes the seeded run
  // back.
  cardtable::rndseededrun(s.seeded);
}

void seedtestmatch() {
  if (switches().seeded) cardtable::rndseed(switches().seed);
}

namespace {

// The game a code name names; gtNone for none.
uint8_t gamenamed(const std::string& code) {
  for (uint8_t g = 0; g < cardtable::gtNone; ++g)
    if (gamecodes[g] == code) return g;
  return cardtable::gtNone;
}

// The settings page as the switches give it: the seats, then each "element=entry" or "element=on".
void setpage(framework::TTSRApplication& form, uint8_t g, const TTestSwitches& s) {
  const int32_t d = di_gamesettings[g];
  // Entries count from 1 for two seats, so four seats choose entry 3. Fewer than two, or a game
  // without a seats element, leaves the page as it is.
  if (s.seats >= 2 && i_spielerzahl[g] > 0) form.settopindex(d, i_spielerzahl[g], int16_t(s.seats - 1));
  size_t at = 0;
  while (at < s.options.size()) {
    // The last item has no comma, so find's npos is cut to the text's length. In "35=10,76=off"
    // the items end at 5 and 12; at then becomes 13, past the 12 characters, and the loop ends.
    const size_t end = std::min(s.options.find(',', at), s.options.size());
    const std::string item = s.options.substr(at, end - at);
    at = end + 1;
    const size_t eq = item.find('=');
    if (eq == std::string::npos) continue;
    const int32_t e = std::atoi(item.substr(0, eq).c_str());
    const std::string v = item.substr(eq + 1);
    // atoi gives 0 for text that is no number, so such an item is skipped like an element beyond
    // the dialog's count.
    if (e < 1 || e > form.dialog(d).count) continue;
    if (v == "on" || v == "off") form.setchecked(d, e, v == "on" ? 1 : 0);
    else if (const int32_t entry = std::atoi(v.c_str()); entry >= 1) form.settopindex(d, e, int16_t(entry));
  }
}

// A game without a menu button of its own: its settings page is set and its start button clicked.
void startnamedgame(framework::TTSRApplication& form, const TTestSwitches& s) {
  const uint8_t g = gamenamed(s.game);
  if (g >= cardtable::gtNone || di_gamesettings[g] <= 0 || !cg) return;
  // No menu click chooses the game here, so both places that hold its type are set before the page
  // is filled and started.
  gametypecopy = g;
  cg->gametype = cardtable::TGameType(g);
  setpage(form, g, s);
  form.elementclick(di_gamesettings[g], 2); // "Spiel Starten"
}

} // namespace

void starttestdeal(framework::TTSRApplication& form) {
  TTestSwitches& s = switches();
  if (!s.deal || s.dealt) return;
  // Set before the clicks, so that no later frame, nor one run from within them, starts a second
  // deal. An unknown game name is therefore not tried again.
  s.dealt = true;
  if (!s.game.empty()) return startnamedgame(form, s);
  const uint8_t g = cardtable::gtRomme;
  form.elementclick(di_mainmenu, mainmenubuttons[g]);
  form.elementclick(di_gamemenue, 3);       // "Neues Spiel"
  form.elementclick(di_neuesspiel, 3);      // "Einzelspiel"
  form.elementclick(di_gamesettings[g], 2); // "Starten"
}

bool testlogging() { return !switches().log.empty(); }

void testlog(const std::string& line) {
  if (testlogging()) platform::appendtofile(switches().log, line + "\n");
}

void testlogprompt(const framework::TTSRApplication& form, const cardtable::TPrompt& bl) {
  if (!testlogging() || !cardtable::tablegs) return;
  const cardtable::TSpieler& hand = cardtable::stackof(1);
  std::string text = "prompt " + number(bl.promptcode) + " seat " + number(cardtable::tablegs->akspieler) + " hand " +
                     number(hand.anz);
  for (int32_t i = 1; i <= hand.anz; ++i)
    text += " " + number(hand.k[i].code.t) + "." + number(hand.k[i].code.f);
  if (bl.optionsshown && di_ingamedialog != 0) {
    const framework::TTSRDialog& dl = form.dialog(di_ingamedialog);
    const auto view = form.overlayviewport();
    for (const controller::TRowButton& b : controller::promptrow(bl.optioncount)) {
      const framework::TTSRElement& el = dl.el(b.element);
      const double ox = dl.x + el.x + el.width / 2.0, oy = dl.y + el.y + el.height / 2.0;
      // Scales the button's middle from design units to window pixels; only x is shifted by the
      // viewport's origin. With a view 1614 wide at x 100, a middle at 403.5 gives 100 + 807 =
      // 907.
      const int64_t x = std::llround(view.x + ox * view.width / OVERLAYW);
      const int64_t y = std::llround(oy * view.height / OVERLAYH);
      text += "\nbutton " + number(b.option) + " " + number(bl.optioncodes[b.option]) + " " + number(x) + " " +
              number(y) + " " + number(el.enabled);
    }
  }
  testlog(text); // one write: a reader never sees the prompt without its buttons
}

void testlogpointer(int32_t x, int32_t y, int32_t slot, int32_t stack, int32_t index) {
  if (!testlogging()) return;
  // Packs both coordinates into one number to compare: x 10, y 2 gives 131082. A resting pointer
  // is logged once, even if the slot, stack or index under it changes.
  const int32_t place = x + y * 65536;
  if (place == switches().lastpointer) return;
  switches().lastpointer = place;
  testlog("pointer " + number(x) + " " + number(y) + " slot " + number(slot) + " stack " + number(stack) +
          " index " + number(index));
}

} // namespace shell
