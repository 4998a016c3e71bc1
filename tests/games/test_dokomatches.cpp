// Whole Doppelkopf matches on the headless driver, the automatic move on every seat: with and
// without nines, every reservation played, the deck whole after every frame, every trick pile
// holding 240 card points at the deal's end and every booked deal summing to zero.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/gameunit.h"
#include "controller/randommove.h"
#include "controller/savegame.h"
#include "games/partnership/dokoflow.h"
#include "games/partnership/doppelkopf.h"
#include "platform/ticks.h"
#include "shell/gameoptions.h"
#include "shell/unit1.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"
#include "dokosave.h"

using namespace games;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

// Upper bound in ticks for one match, used both as the driver's tick budget and by the loops below
// that tick by hand, so a match that never ends still ends its test.
constexpr int64_t BUDGET = 400000;

// Filled by position in the tests, so the order of the fields matters: {true, false, false, 3, 2}
// is a match without nines, solos allowed, no Pflichtsolo, Schweine entry 3 and seed 2.
struct TCase {
  bool ohne = false;
  bool nosolos = false; // every solo kind off: the Hochzeit, Armut and Schmeißen come through
  bool pflicht = false;
  int32_t schweine = 1;
  uint32_t seed = 1;
};

// What the frames saw.
struct TSeen {
  // checkframe returns at once when three or more faults stand here, so a broken match reports its
  // first few instead of one for every frame.
  std::vector<std::string> faults;
  std::set<std::string> reservations;
  int32_t deals = 0;
  int32_t playedout = 0; // frames at which a played deal's tricks all lay on the piles
};

int32_t cardsontable() {
  int32_t n = 0;
  for (int32_t st : {1, 2, 3, 4, 7, 8, 9, 10, TALON, TRICK}) n += cardtable::spieler[st].anz;
  return n;
}

// The points are counted from the hand, so the conversion from the display has to run before it on
// each of the four piles.
int32_t pilepoints() {
  int32_t n = 0;
  for (int32_t st = 7; st <= 10; ++st) {
    cardtable::hand_fromdisplay(cardtable::spieler[st]);
    n += dokoHandPoints(cardtable::spieler[st].hand);
  }
  return n;
}

// Runs on every settled frame. The set swallows repeats, so it does not matter how many frames a
// reservation stays visible.
void note(TSeen& seen, const TDokoState& s) {
  if (dokoIsSolo(s.spielart) && s.seat[0].respflicht) seen.reservations.insert("Pflichtsolo");
  if (dokoIsSolo(s.spielart) && s.seat[0].reslust) seen.reservations.insert("Lustsolo");
  if (s.seat[0].hochzeitseat > 0) seen.reservations.insert("Hochzeit");
  if (s.armutseat > 0 && s.armutpartner > 0) seen.reservations.insert("Armut");
  // A missing partner means an untaken Armut only once play has begun; before that the seats may
  // still be answering.
  if (s.armutseat > 0 && s.armutpartner <= 0 && cg->gs.phase == dphPlay) seen.reservations.insert("Armut untaken");
  if (s.schmeisserseat > 0) seen.reservations.insert("Schmeissen");
  if (s.schweine) seen.reservations.insert("Schweine");
}

// The caller's rows counter lives as long as the match and remembers how many sheet rows were
// checked, so each booked deal is summed once and not again on every frame.
void checkframe(TSeen& seen, int32_t deck, int32_t& rows) {
  if (seen.faults.size() >= 3 || !cg || cg->gametype != cardtable::gtDoppelkopf) return;
  const cardtable::TScoreSheet& sheet = cg->gs.sheet;
  for (; rows < sheet.sheetrows; ++rows) {
    int32_t sum = 0;
    // The sheet is read as a ring: zero-based row r stands in slot (r + 1) % SHEETROWS. Checking
    // at every frame reads a row before later deals can overwrite its slot.
    for (int32_t p = 1; p <= 4; ++p) sum += sheet.sheetpoints[p][(rows + 1) % cardtable::SHEETROWS];
    if (sum != 0) seen.faults.push_back("deal " + std::to_string(rows + 1) + " sums to " + std::to_string(sum));
  }
  // While cards are moving or a move is pending the stacks do not add up to a deck, so the card
  // checks wait. The score rows above do not depend on this and are checked first.
  if (cardtable::movecount != 0 || cg->gs.pendingmove) return;
  const int32_t n = cardsontable();
  // An empty table is allowed as well as a whole deck; any count between or above them is a fault.
  if (n != 0 && n != deck)
    seen.faults.push_back("deal " + std::to_string(sheet.sheetrows + 1) + ": " + std::to_string(n) + " cards, phase " +
                          std::to_string(cg->gs.phase) + "." + std::to_string(cg->gs.phasestate));
  const TDokoState s = dokoState();
  note(seen, s);
  bool handsempty = true;
  for (int32_t p = 1; p <= 4; ++p) handsempty = handsempty && cardtable::spieler[p].anz == 0;
  // With hands, trick and talon empty and the whole deck counted, all cards must lie on the piles
  // 7 to 10, so their points can be held against 240.
  if (handsempty && cardtable::spieler[TRICK].anz == 0 && cardtable::spieler[TALON].anz == 0 && n == deck) {
    ++seen.playedout;
    if (pilepoints() != 240) seen.faults.push_back("the trick piles hold " + std::to_string(pilepoints()) + " card points");
  }
}

void check(shell::Tglapp& form, int32_t d, int32_t e, bool on) { form.element(d, e).checked = on ? 1 : 0; }

// The options are set from a copy of the case, but the frame hook keeps references to seen and
// rows: both must outlive the driver that gets this setup.
TMatchSetup setupof(const TCase& c, TSeen& seen, int32_t& rows) {
  TMatchSetup s;
  s.game = cardtable::gtDoppelkopf;
  s.players = 0;
  s.seed = c.seed;
  s.fps = 10;
  s.tickbudget = BUDGET;
  s.options = [c](shell::Tglapp& form, int32_t d) {
    form.element(d, shell::i_rundenzahl[cardtable::gtDoppelkopf]).TopIndex = 4; // "6 Spiele"
    check(form, d, shell::i_rundenzahlbox[cardtable::gtDoppelkopf], true);
    check(form, d, prOhneNeunen, c.ohne);
    for (int32_t e : {prFarbsolo, prBubensolo, prDamensolo, prBubenDamen, prFleischlos}) check(form, d, e, !c.nosolos);
    check(form, d, prPflichtsolo, c.pflicht);
    check(form, d, prArmut, true);
    check(form, d, prSchmeissen, true);
    form.element(d, prSchweine).TopIndex = int16_t(c.schweine);
  };
  const int32_t deck = c.ohne ? 40 : 48;
  s.everyframe = [&seen, &rows, deck] { checkframe(seen, deck, rows); };
  return s;
}

// Each match starts with rows at zero because its sheet starts empty, while seen is the caller's
// and gathers over several matches. rows is declared before the driver, so it is destroyed after
// it.
testsupport::TMatchRun play(const TCase& c, TSeen& seen) {
  int32_t rows = 0;
  TMatchDriver driver(setupof(c, seen, rows));
  const testsupport::TMatchRun run = driver.playmatch();
  seen.deals += run.games;
  return run;
}

// The rules' matches play the automatic move on every seat, which reaches every reservation.
class DokoMatches : public ::testing::Test {
protected:
  void SetUp() override {
    shell::connectlayers();
    // A copy of the registered unit is kept before the replacement goes in. Only the aistep
    // differs in the new one, and TearDown registers the copy again so that other tests meet the
    // usual unit.
    kept = controller::gameunit(cardtable::gtDoppelkopf);
    controller::TGameUnit automatic = kept;
    automatic.aistep = [] { controller::randommove(*cg, false); };
    controller::registergameunit(cardtable::gtDoppelkopf, automatic);
  }
  void TearDown() override { controller::registergameunit(cardtable::gtDoppelkopf, kept); }
  controller::TGameUnit kept;
  // As a member it is constructed before SetUp runs and destroyed after TearDown, so it spans the
  // whole test.
  testsupport::TProgram program;
};

} // namespace

TEST_F(DokoMatches, SeededMatchesPlayEveryReservationToTheMatchResult) {
  const std::vector<TCase> cases = {
      {false, false, false, 2, 1}, {true, false, false, 3, 2}, {false, true, false, 1, 3},
      {true, true, false, 1, 4},   {false, false, true, 1, 5}, {false, true, false, 3, 6},
      {false, true, false, 2, 7},  {true, true, false, 1, 8},  {false, true, false, 1, 9},
      {true, true, false, 1, 10},  {false, true, false, 1, 11}, {true, true, false, 1, 12},
      {false, true, false, 1, 13}, {true, true, false, 1, 14},
  };
  // Shared by all cases: the reservations are demanded of the matches together at the end, not of
  // each single match.
  TSeen seen;
  for (const TCase& c : cases) {
    SCOPED_TRACE("ohne " + std::to_string(c.ohne) + ", seed " + std::to_string(c.seed));
    const testsupport::TMatchRun run = play(c, seen);
    for (const std::string& m : run.messages) ADD_FAILURE() << m;
    EXPECT_EQ(run.reason, testsupport::TStop::MatchOver) << run.ticks << " frames, at " << run.stillat;
    // Six is the limit that setupof chooses with "6 Spiele".
    EXPECT_EQ(run.games, 6);
    for (const std::string& f : seen.faults) ADD_FAILURE() << f;
    // Emptied so that a fault is reported under its own case and does not use up checkframe's
    // limit for the next one. Deals, reservations and playedout stay.
    seen.faults.clear();
  }
  EXPECT_GT(seen.playedout, 0) << "deals were played out";
  std::string all;
  for (const std::string& r : seen.reservations) all += " " + r;
  for (const char* r : {"Pflichtsolo", "Lustsolo", "Hochzeit", "Armut", "Schmeissen", "Schweine"})
    EXPECT_EQ(seen.reservations.count(r), 1u) << r << " was played; played:" << all;
}

TEST_F(DokoMatches, OneSeedPlaysOneMatch) {
  TSeen a, b;
  const TCase c{false, false, true, 2, 9};
  EXPECT_EQ(play(c, a).steps, play(c, b).steps);
}

// Saved at the first prompt of each kind, a match loads into a fresh game and books the same rest.
TEST_F(DokoMatches, AMatchSavedAtEveryKindOfPromptPlaysTheSameRest) {
  testsupport::TempDir dir;
  const TCase c{false, false, false, 3, 5};
  TSeen seen;
  int32_t rows = 0;
  // Maps a prompt's code to the tick at which it first stood. emplace leaves an existing key
  // alone, so later prompts of the same kind change nothing.
  std::map<int32_t, int64_t> first;
  {
    // The block ends this driver before the replays below set up their own matches.
    TMatchDriver d(setupof(c, seen, rows));
    d.startmatch();
    // Counting starts at 1, so t is the number of ticks done when the prompt is seen, and the
    // replay can stop at the same place.
    for (int64_t t = 1; t <= BUDGET && !d.state().gs.matchover && framework::gamemode != 2; ++t) {
      d.tick();
      if (dokotest::atprompt()) first.emplace(d.state().gs.bl.promptcode, t);
    }
  }
  // These four kinds must come up with this seed; any other kind found on the way is replayed too.
  for (int32_t code : {dpReserve, dpKind, dpSoloKind, dpPlay}) EXPECT_EQ(first.count(code), 1u) << char(code);
  for (const auto& [code, at] : first) {
    SCOPED_TRACE(std::string("saved at prompt ") + char(code));
    dokotest::expectsamerest([&] { return setupof(c, seen, rows); }, at, dir.path() + "/doko" + std::to_string(code));
  }
}

// The partner has confirmed the three cards he gives back, and the answer kind the exchange finds
// is not the confirm's (as a loaded game may hold): it asks again and goes on by the real answer.
TEST_F(DokoMatches, TheArmutExchangeAsksAgainWhenItFindsAnotherAnswerKind) {
  constexpr int32_t WAITING = 7; // the exchange waits for the partner's confirm
  bool corrupted = false, askedagain = false;
  // Not every seed brings a taken Armut, so seeds are tried until one does and the answer could be
  // changed, forty at most.
  for (uint32_t seed = 1; seed <= 40 && !corrupted; ++seed) {
    TSeen seen;
    int32_t rows = 0;
    TMatchDriver d(setupof({false, true, false, 1, seed}, seen, rows));
    d.startmatch();
    for (int64_t t = 0; t < BUDGET && !d.state().gs.matchover && framework::gamemode != 2; ++t) {
      d.tick();
      const TDokoState s = dokoState();
      const bool waits = d.state().gs.phase == dphResolve && d.state().gs.phasestate == -1 && s.substep == WAITING;
      // The answer has arrived, since the input no longer awaits one, but the exchange still
      // stands at its waiting step. Only in this gap can the kind be changed before the flow reads
      // it.
      if (waits && !corrupted && d.state().gs.inputstate != cardtable::isAwaiting) {
        d.state().gs.res_kind = controller::akHandCard;
        corrupted = true;
      } else if (waits && corrupted && d.state().gs.inputstate == cardtable::isAwaiting) {
        // Once set it stays set: one awaiting frame at the same step with the dpLay prompt is
        // enough to show that the question came again.
        askedagain = askedagain || d.state().gs.bl.promptcode == dpLay;
      }
    }
    if (corrupted) {
      EXPECT_TRUE(d.state().gs.matchover || framework::gamemode == 2) << "the match goes on to its end";
      for (const std::string& f : seen.faults) ADD_FAILURE() << f;
    }
  }
  ASSERT_TRUE(corrupted) << "an Armut was taken";
  EXPECT_TRUE(askedagain);
}
