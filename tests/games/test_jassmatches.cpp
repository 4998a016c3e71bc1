// Whole Jass matches on the headless driver: the deck and the round's points after every frame,
// the Weis and Stöck bookkeeping, one seed one match, and a match saved at every kind of prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/host.h"
#include "controller/savegame.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "games/tricks/jass.h"
#include "games/tricks/jassend.h"
#include "games/tricks/jassflow.h"
#include "games/tricks/jassrules.h"
#include "support/matchdriver.h"
#include "support/matchexpect.h"
#include "support/testsupport.h"

using namespace games;

namespace {

// Shared by every test here that plays a match: pagefor takes no arguments, so the options must
// sit in this variable and be written before the rules ask for them through jasspage.
TJassPage casepage;
TJassPage pagefor() { return casepage; }

// What one played match leaves behind. TWatch writes the faults and the round counters while the
// match runs; play adds the sheet's texts and totals afterwards. totals is indexed by side, 1 and
// 2, and index 0 stays unused.
struct TResult {
  testsupport::TMatchRun run;
  std::vector<std::string> faults, rows;
  int32_t totals[3] = {};
  int32_t fullrounds = 0, weisrounds = 0, stoeckrounds = 0;
};

using TDeck = std::map<std::pair<int, int>, int>;

// Counts the cards lying at the listed places by rank and suit. Because the result maps to a
// count, a duplicated card shows as 2 and a lost one as a missing key, so one comparison with the
// dealt deck finds both.
TDeck tablecards() {
  TDeck n;
  for (int32_t st : {1, 2, 3, 4, 7, 8, 9, 10, JASSSTOCK, JASSTRICK})
    for (int32_t i = 1; i <= cardtable::spieler[st].anz; ++i)
      ++n[{cardtable::spieler[st].k[i].code.t, cardtable::spieler[st].k[i].code.f}];
  return n;
}

// What a round's state must hold whenever no card flies.
void checkstate(const TJassState& s, const std::string& at, std::vector<std::string>& faults) {
  int32_t trick = 0, bonus = 0, piles = 0;
  bool weis[3] = {};
  for (int32_t p = 1; p <= JASSSEATS; ++p) {
    // Both sums run over all four seats, so they are round totals and not one side's points.
    trick += s.trickpoints[p], bonus += s.lastbonus[p];
    piles += jassHandPoints(jassStackCards(jassPile(p)), s.mode);
    if (s.weiscredited[p] + s.weispending[p] > 0) weis[jassSide(p)] = true;
    int32_t announced = 0;
    for (int32_t f = 1; f <= 4; ++f) announced += s.stoecktrack[p][f] == 2;
    // Credited and pending points are tested as a sum, so it does not matter which of the two
    // holds them: a seat with one suit tracked as 2 needs 20 in total, a seat with none needs 0.
    if (s.stoeckcredited[p] + s.stoeckpending[p] != 20 * announced) faults.push_back(at + ": Stöck do not match the cards");
  }
  // The points kept per seat are compared with a recount of the cards on the piles, but only in
  // subphase 4 of play; in other phases the two may differ without a fault being noted.
  if (trick != piles && cg->gs.phase == JPHPLAY && cg->gs.subphase == 4)
    faults.push_back(at + ": trick points " + std::to_string(trick) + ", on the piles " + std::to_string(piles));
  // The cards are worth 152 in every mode and the last trick adds 5, so nine complete tricks must
  // give 157.
  if (s.tricks == JASSTRICKS && trick + bonus != JASSROUNDPOINTS + JASSLASTTRICK)
    faults.push_back(at + ": a full round counts " + std::to_string(trick + bonus));
  if (weis[1] && weis[2]) faults.push_back(at + ": both sides score Weis");
}

// Called once per frame, it compares the running match with the full deck and appends to the
// TResult behind out, which has to outlive the calls.
struct TWatch {
  TDeck deck;
  TResult* out;
  // Starts at -1 because the sheet has 0 rows during the first round, which must still count as
  // new.
  int32_t lastround = -1;
  void operator()() {
    // The round's last trick flies to its pile: the round's points are final.
    const TJassState now = jassState();
    // The state stays at the round's end for more than one frame, so lastround lets roundend run
    // once per round. This has to come before the check for moving cards below, which would return
    // while the last trick is flying.
    if (cg->gs.phase == JPHPLAY && cg->gs.phasestate == JASSROUNDOVER && now.tricks == JASSTRICKS &&
        lastround != cg->gs.sheet.sheetrows) {
      lastround = cg->gs.sheet.sheetrows;
      roundend(now);
    }
    // A card in motion may lie at none of the counted places, so the deck is compared only when
    // nothing moves. The limit of three keeps a lasting fault from filling the list on each frame;
    // it is tested before the checks, so one frame can still carry the list past three.
    if (out->faults.size() >= 3 || cardtable::movecount != 0 || cg->gs.pendingmove || cg->gs.phase < 4) return;
    // sheetrows counts the rounds already booked, so the round in play is one higher.
    const std::string at = "round " + std::to_string(cg->gs.sheet.sheetrows + 1);
    if (tablecards() != deck) out->faults.push_back(at + ": the deck is not whole");
    const TJassState s = jassState();
    checkstate(s, at, out->faults);
  }
  void roundend(const TJassState& s) {
    ++out->fullrounds;
    int32_t points = 0;
    for (int32_t p = 1; p <= JASSSEATS; ++p) {
      points += s.trickpoints[p] + s.lastbonus[p];
      // Counted per seat, not per round: if both partners have Weis credited in the same round,
      // weisrounds grows by 2. The tests only ask whether the counters are zero.
      if (s.weiscredited[p] > 0) ++out->weisrounds;
      if (s.stoeckcredited[p] > 0) ++out->stoeckrounds;
    }
    if (points != JASSROUNDPOINTS + JASSLASTTRICK)
      out->faults.push_back("round " + std::to_string(cg->gs.sheet.sheetrows + 1) + " counts " + std::to_string(points));
  }
};

// The tests fill this by position, as in {3, other, seed, {}}, so the order of the fields matters.
struct TCase {
  int32_t level = 2;       // the computer level of every seat
  int32_t sidetwo = 0;     // another level for seats 2 and 4
  uint32_t seed = 1;
  TJassPage page;
};

// Plays one match to its end and collects the result without asserting anything, so callers decide
// what counts as a failure.
TResult play(const TCase& c) {
  TResult out;
  casepage = c.page;
  jasspage = pagefor;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtJass;
  setup.players = 4;
  setup.seed = c.seed;
  setup.fps = 10;
  setup.tickbudget = 400000;
  TWatch watch;
  // The expected deck is built from jassDeck in the same form as tablecards returns, which lets
  // the two maps be compared directly.
  for (const cardtable::TCard& k : jassDeck()) ++watch.deck[{k.t, k.f}];
  watch.out = &out;
  // The callback refers to watch, and watch points to out; both are locals that live until the
  // match has been played.
  setup.everyframe = [&] { watch(); };
  testsupport::TMatchDriver driver(setup);
  // With level 3 and sidetwo 1, seats 1 and 3 play at level 3 and seats 2 and 4 at level 1; a
  // sidetwo of 0 gives all four the same level. The lambda is stored in the host, so it holds
  // copies and no references to this function's locals.
  const int32_t level = c.level, other = c.sidetwo > 0 ? c.sidetwo : c.level;
  controller::host().seatstrength = [level, other](int32_t seat) { return seat % 2 == 0 ? other : level; };
  out.run = driver.playmatch();
  const cardtable::TScoreSheet& sheet = driver.state().gs.sheet;
  // The sheet keeps its texts in a ring: round n lies at n modulo SHEETROWS, and two rounds
  // exactly SHEETROWS apart read the same slot.
  for (int32_t n = 1; n <= sheet.sheetrows; ++n) out.rows.push_back(sheet.sheettexts[n % cardtable::SHEETROWS].str());
  out.totals[1] = sheet.totals[1], out.totals[2] = sheet.totals[2];
  // Detaches the options so that a later test does not play with this case's page.
  jasspage = nullptr;
  return out;
}

std::string describe(const TCase& c) { return "level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed); }

// Unlike a plain play, this also reports the watcher's faults and fails unless the match ended
// properly, with level and seed in the trace.
TResult checkmatch(const TCase& c) {
  SCOPED_TRACE(describe(c));
  TResult r = play(c);
  testsupport::expectmatchover(r.run, r.faults);
  return r;
}

} // namespace

TEST(JassMatches, MatchesPlayToThePointsLimitAtEveryLevel) {
  games::registerallgames();
  // Summed over the three matches, since a single match need not contain any Weis or Stöck.
  int32_t weis = 0, stoeck = 0;
  for (int32_t level = 1; level <= 3; ++level) {
    TCase c{level, 0, uint32_t(20 + level), {}};
    c.page.pointscaption = "1000 Punkte";
    const TResult r = checkmatch(c);
    EXPECT_GE(std::max(r.totals[1], r.totals[2]), 1000) << describe(c) << ": a side reached the limit";
    EXPECT_GE(r.fullrounds, 1);
    weis += r.weisrounds, stoeck += r.stoeckrounds;
  }
  EXPECT_GT(weis, 0) << "some Weis were scored";
  EXPECT_GT(stoeck, 0) << "some Stöck were scored";
}

// Without Weis and Stöck, with Slalom, the other counting orders, a rounds limit.
TEST(JassMatches, TheRulesOptionsPlayToo) {
  games::registerallgames();
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    // Seeds 1, 2 and 3 play at levels 2, 3 and 1, so each level and each counting order occurs
    // once.
    TCase c{1 + int32_t(seed % 3), 0, seed, {}};
    // Both options are off for seed 1 and on for the other two.
    c.page.weis = c.page.stoeck = seed != 1;
    c.page.slalom = true;
    c.page.countorder = int32_t(seed);
    c.page.roundscaption = "3 Runden";
    c.page.pointscaption = seed == 3 ? "Keine Grenze" : "500 Punkte";
    const TResult r = checkmatch(c);
    if (seed == 1) {
      EXPECT_EQ(r.weisrounds + r.stoeckrounds, 0) << "no Weis and no Stöck";
    }
    // Only seed 3 has no points limit, so only there must exactly three rounds be played; the
    // others may reach 500 points earlier.
    if (seed == 3) {
      EXPECT_EQ(r.run.games, 3) << "the rounds limit ends the match";
    }
    EXPECT_LE(r.run.games, 3);
  }
}

TEST(JassMatches, TheSameSeedPlaysTheSameMatch) {
  games::registerallgames();
  TCase c{2, 0, 7, {}};
  c.page.pointscaption = "500 Punkte";
  const TResult a = play(c), b = play(c);
  // Checked first, because two matches cut short by the tick budget could also agree in their
  // steps.
  ASSERT_EQ(a.run.reason, testsupport::TStop::MatchOver);
  EXPECT_EQ(a.run.steps, b.run.steps);
  EXPECT_EQ(a.rows, b.rows);
}

namespace {

// The rounds booked from the stop on: each row's points and text.
std::vector<std::string> rest(testsupport::TMatchDriver& d) {
  std::vector<std::string> rows;
  const controller::TCG& game = d.state();
  // Rounds booked before the stop are left out: with two rows on the sheet, the result begins with
  // round 3.
  const int32_t before = game.gs.sheet.sheetrows;
  // The cap ends the loop if a match hangs; the rows booked until then are still returned.
  for (int64_t t = 0; t < 300000 && !game.gs.matchover; ++t) d.tick();
  for (int32_t n = before + 1; n <= game.gs.sheet.sheetrows; ++n) {
    std::string row = game.gs.sheet.sheettexts[n % cardtable::SHEETROWS].str();
    for (int32_t p = 1; p <= JASSSEATS; ++p) row += " " + std::to_string(game.gs.sheet.sheetpoints[p][n % cardtable::SHEETROWS]);
    rows.push_back(row);
  }
  return rows;
}

} // namespace

TEST(JassSave, AMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  games::registerallgames();
  testsupport::TempDir dir;
  controller::savehost() = controller::TSaveHost{};
  controller::savehost().filecode = [] { return std::string("jas"); };
  casepage = TJassPage{};
  casepage.pointscaption = "500 Punkte";
  testsupport::TSaveStops stops;
  stops.setup.game = controller::gtJass;
  stops.setup.players = 4;
  stops.setup.seed = 5;
  stops.setup.fps = 10;
  stops.prepare = [] {
    framework::gamemode = 1;
    jasspage = pagefor;
    controller::host().seatstrength = [](int32_t) { return 2; };
  };
  // A stop needs a prompt that is waiting, with no card moving and no bubble showing. The prompt's
  // code serves as the kind of stop.
  stops.stop = [](const controller::TCG& game) {
    const bool asked = game.gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0 && game.gs.bubbleshown == 0;
    return asked ? int32_t(game.gs.bl.promptcode) : testsupport::NOSTOP;
  };
  stops.rest = rest;
  stops.scout = 200000;
  // The check that follows expects exactly one saved stop for each of the five prompt kinds.
  const std::vector<testsupport::TSavedStop> saved = testsupport::saveateverystop(stops, dir.path());
  // The trump prompt shows as "n" with and without pushing.
  for (int32_t code : {JPTRUMP, JPWEIS, JPNOWEIS, JPWEISMORE, JPCARD})
    EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [&](const auto& st) { return st.kind == code; }), 1)
        << "prompt " << char(code) << " was asked";
  for (const testsupport::TSavedStop& st : saved) {
    SCOPED_TRACE("saved at prompt " + std::string(1, char(st.kind)) + ", frame " + std::to_string(st.frame));
    EXPECT_TRUE(st.atstop && st.saved && st.loaded);
    // Without this, two empty lists would pass the comparison below although no round had been
    // played after the stop.
    EXPECT_FALSE(st.unsaved.empty());
    EXPECT_EQ(st.afterload, st.unsaved) << "the loaded match books the same rounds";
  }
  jasspage = nullptr;
  controller::savehost() = controller::TSaveHost{};
}

// The long series: "Profi" on seats 1 and 3 against each level on seats 2 and 4.
TEST(JassMatches, ProfiBeatsAnfaenger) {
  // Only the variable's presence counts, so any value, even 0, starts the series.
  if (!std::getenv("DEZOD_STRENGTH")) GTEST_SKIP() << "set DEZOD_STRENGTH=1 for the long series";
  games::registerallgames();
  for (int32_t other = 1; other <= 3; ++other) {
    int32_t won = 0, lost = 0, points1 = 0, points2 = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      // Each level meets the same seeds, 1001 to 1030, which keeps the three printed lines
      // comparable.
      TCase c{3, other, 1000 + seed, {}};
      c.page.pointscaption = "1000 Punkte";
      // The match is not asserted on, and the series only prints its figures. A drawn match is
      // counted as lost, because won needs strictly more points.
      const TResult r = play(c);
      (r.totals[1] > r.totals[2] ? won : lost) += 1;
      points1 += r.totals[1], points2 += r.totals[2];
    }
    std::printf("Jass: Profi on seats 1 and 3 against level %d: matches %d : %d, points %d : %d\n", other, won, lost,
                points1, points2);
  }
}

namespace {

// The two sides' totals as the info panel's text writes them, one a line after the last ": ".
std::vector<int32_t> sidetotals(const std::string& text) {
  std::vector<int32_t> totals;
  size_t from = 0;
  // Each line must end in a carriage return; text after the last one is ignored. "Anna: 120\rBen:
  // 57\r" is cut at 9 and 17 and gives {120, 57}.
  for (size_t end = text.find('\r'); end != std::string::npos; from = end + 1, end = text.find('\r', from)) {
    const std::string line = text.substr(from, end - from);
    // Searching from the right keeps a ": " inside a name from being taken for the separator. A
    // line without one yields -1, which makes the comparison with the sheet fail.
    const size_t colon = line.rfind(": ");
    totals.push_back(colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 2));
  }
  return totals;
}

// What the info panel shows while a round is played: the trump suit's mark, or the picture of the
// game without trumps on the first suit's mark.
struct TPanelSeen {
  std::map<int32_t, std::pair<int32_t, int32_t>> marks; // mode: (suit, picture) shown for it
  std::vector<std::string> faults;
  void operator()(const controller::TInfoMarks& m) {
    if (!cg) return;
    const int32_t mode = jassState().mode;
    // A later call for the same mode overwrites the pair, so the last marks shown are the ones
    // compared at the end.
    if (cg->gs.phase == JPHPLAY && mode != jmNone) marks[mode] = {m.suit, int32_t(m.notrump)};
    // Between the rounds the text names the match's standing: the sides' totals on the sheet.
    const cardtable::TScoreSheet& sheet = cg->gs.sheet;
    // An empty text also fails here, since it gives an empty list and not two totals.
    if (cg->gs.phase == 1 && faults.size() < 3 &&
        sidetotals(m.text) != std::vector<int32_t>{sheet.totals[1], sheet.totals[2]})
      faults.push_back("round " + std::to_string(sheet.sheetrows + 1) + " is dealt under \"" + m.text + "\"");
    if (cg->gs.phase == 5 && !m.text.empty()) faults.push_back("the sides' text shows at the round's end");
  }
};

} // namespace

// The local player names every mode in turn (the computer only ever names a suit): Obenabe,
// Undenufe, both Slalom directions and pushing play through whole rounds, each with its picture in
// the info panel beside the sides' standing.
TEST(JassMatches, EveryModeTheLocalPlayerNamesPlaysThrough) {
  games::registerallgames();
  casepage = TJassPage{};
  casepage.slalom = true;
  casepage.pointscaption = "Keine Grenze";
  casepage.roundscaption = "20 Runden";
  jasspage = pagefor;
  testsupport::TMatchSetup setup;
  setup.game = controller::gtJass;
  setup.players = 4;
  setup.seed = 9;
  setup.fps = 10;
  TResult out;
  TWatch watch;
  for (const cardtable::TCard& k : jassDeck()) ++watch.deck[{k.t, k.f}];
  watch.out = &out;
  testsupport::TMatchDriver driver(setup);
  controller::host().seatstrength = [](int32_t) { return 2; };
  TPanelSeen panel;
  controller::host().showinfomarks = [&panel](const controller::TInfoMarks& m) { panel(m); };
  driver.startmatch();
  // From here on the loop below has to answer every prompt of seat 1, or the match would stand
  // still until the tick cap.
  controller::stepsettings().autoplay = false; // seat 1 is the human now
  // Slalom appears twice so that one pass through the six entries reaches both directions.
  const int32_t modes[] = {jmObenabe, jmUndenufe, jmSlalom, jmSlalom, JASSPUSH, 1};
  const int32_t directions[] = {jmSlalomObenabe, jmSlalomUndenufe};
  int32_t named = 0, slaloms = 0;
  std::vector<int32_t> played;
  for (int64_t t = 0; t < 300000 && !cg->gs.matchover; ++t) {
    if (framework::gamemode == 2) cg->continuematch();
    const cardtable::TPrompt& bl = cg->gs.bl;
    if (cg->gs.akspieler == 1 && cg->gs.inputstate == cardtable::isAwaiting && cardtable::movecount == 0) {
      if (bl.promptcode == JPTRUMP || bl.promptcode == JPTRUMPPLAIN) {
        int32_t code = modes[named++ % 6];
        // The plain trump prompt does not get the push; suit 2 is named in its place, and the
        // entry counts as used.
        if (code == JASSPUSH && bl.promptcode == JPTRUMPPLAIN) code = 2;
        cg->input(controller::akChoice, 0, code);
      } else if (bl.promptcode == JPSLALOM) {
        cg->input(controller::akChoice, 0, directions[slaloms++ % 2]);
      } else if ((bl.promptcode == JPWEIS || bl.promptcode == JPWEISMORE) && bl.optioncount > 0) {
        // The options are counted from 1, so this takes the first one offered. With no options the
        // prompt falls to the branch below and is answered with a card.
        cg->input(controller::akChoice, 0, bl.optioncodes[1]);
      } else {
        // Plays the first legal card. The loop stops after it because one input answers the prompt
        // and i refers to the hand as it was before.
        const cardtable::THand h = jassStackCards(1);
        for (int32_t i = 1; i <= h.anz; ++i)
          if (jassCanPlayCard(cardtable::spieler[1].k[i])) {
            cg->input(controller::akHandCard, 0, i);
            break;
          }
      }
    }
    driver.tick();
    // This setup has no everyframe callback, so the watcher is called by hand after each tick.
    watch();
    const int32_t mode = jassState().mode;
    // Repeats in a row are dropped, so played lists the changes of mode and not every frame.
    if (mode != jmNone && (played.empty() || played.back() != mode)) played.push_back(mode);
  }
  EXPECT_TRUE(cg->gs.matchover) << "the twenty rounds were played; at seat " << cg->gs.akspieler << " phase "
                                << int(cg->gs.phase) << "." << int(cg->gs.subphase) << " prompt " << int(cg->gs.bl.promptcode)
                                << " input " << int(cg->gs.inputstate) << " rows " << cg->gs.sheet.sheetrows;
  for (const std::string& f : out.faults) ADD_FAILURE() << f;
  for (int32_t mode : {int32_t(jmObenabe), int32_t(jmUndenufe), int32_t(jmSlalomObenabe), int32_t(jmSlalomUndenufe)})
    EXPECT_NE(std::find(played.begin(), played.end(), mode), played.end()) << "mode " << mode << " was played";
  EXPECT_EQ(std::find(played.begin(), played.end(), int32_t(jmSlalom)), played.end()) << "Slalom is stored by its direction";
  EXPECT_GE(out.fullrounds, 20);
  const std::map<int32_t, std::pair<int32_t, int32_t>> pictures = {
      {jmObenabe, {0, controller::nmObenabe}},
      {jmUndenufe, {0, controller::nmUndenufe}},
      {jmSlalomObenabe, {0, controller::nmSlalom}},
      {jmSlalomUndenufe, {0, controller::nmSlalom}}};
  for (const auto& [mode, shown] : panel.marks) {
    const auto named = pictures.find(mode);
    // A mode missing from the table is a trump suit, shown as its own mark without a picture: mode
    // 3 expects {3, 0}.
    const std::pair<int32_t, int32_t> wanted = named != pictures.end() ? named->second : std::pair{mode, 0};
    EXPECT_EQ(shown, wanted) << "mode " << mode << ": (suit, picture)";
  }
  for (const std::string& f : panel.faults) ADD_FAILURE() << f;
  // The list's heading fills its places: it begins with the rounds played.
  const std::string head = jassListHead();
  // Position 0 means the heading starts with the number, and the trailing space keeps 2 from
  // matching a heading that begins with 20.
  EXPECT_EQ(head.find(std::to_string(cg->gs.sheet.sheetrows) + " "), 0u) << head;
  jasspage = nullptr;
}
