// A Dezod deal saved part-way and loaded into a fresh game state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controller/host.h"
#include "controller/k12.h"
#include "controller/savegame.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "platform/ticks.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"

using namespace controller;
using testsupport::TMatchDriver;
using testsupport::TMatchSetup;

namespace {

constexpr int64_t PLAYON = 20000; // frames played on after the stop

TMatchSetup dezod(uint32_t dealsbefore = 0) {
  TMatchSetup s;
  s.game = gtRomme;
  s.players = 3;
  s.seed = 5;
  s.dealsbefore = dealsbefore;
  return s;
}

// The program running a game, its computer seats as beginners, whose slips come from the random
// generator; and a match started in it.
void beginners() {
  framework::gamemode = 1;
  controller::host().seatstrength = [](int32_t) { return 1; };
}

void startmatch(TMatchDriver& d) {
  beginners();
  d.state().startgame(gtRomme, false);
}

// The saved image without what a resume sets anew: the step timing, and the pending move with the
// open prompt and its copy (the move is settled and the prompt asked again).
std::vector<uint8_t> image(TCG& game) {
  game.gs.laststeptick = game.gs.steptime = 0;
  std::vector<uint8_t> img = saverecord::write(game, saverecord::TChipRecord{});
  using namespace saverecord;
  std::fill(img.begin() + PENDINGMOVE, img.begin() + BLCOPY + BLSIZE, uint8_t(0));
  return img;
}

// The whole live state with the meld table (in place of the copies of it, the table status and the
// generator that only a save fills in, and the slots above each stack's count, which keep old
// cards); without the clock's values when untimed.
std::vector<uint8_t> state(TCG& game, bool untimed) {
  game.snapshotstacks();
  const auto held = std::make_unique<TCG>();
  saverecord::take(game, *held);
  held->savedastatus = 0;
  held->savedrnd = {};
  held->gs.meldcopy = {};
  for (auto& seat : held->seats)
    for (int32_t i = std::max(seat.count, 0) + 1; i <= cardtable::HANDMAX; ++i) seat.cards[i] = {};
  if (untimed) {
    held->framecounter = 0;
    held->gs.laststeptick = held->gs.steptime = 0;
    for (auto& b : held->gs.bubbles) b.starttick = 0;
  }
  std::vector<uint8_t> all = saverecord::write(*held, saverecord::TChipRecord{});
  const std::vector<uint8_t> melds = k12->image();
  all.insert(all.end(), melds.begin(), melds.end());
  return all;
}

// Where two images first differ, for the failure message.
std::string firstdifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (at.first == a.end()) return "none";
  return "byte " + std::to_string(at.first - a.begin()) + ": " + std::to_string(*at.first) + " against " +
         std::to_string(*at.second);
}

// The rest of a match after the stop: each game as it was booked (the whole state, without the
// clock) and the frame it was booked at, the seat and sub-state of every frame, the final state.
struct TRest {
  std::vector<std::vector<uint8_t>> booked;
  std::vector<int64_t> bookedat;
  std::vector<int64_t> turns;
  std::vector<uint8_t> last;
};

TRest playon(TMatchDriver& d) {
  TRest r;
  const TCG& game = d.state();
  const int32_t before = game.gs.sheet.sheetrows;
  for (int64_t t = 0; t < PLAYON; ++t) {
    d.tick();
    r.turns.push_back(int64_t(game.gs.akspieler) << 32 | uint32_t(game.gs.phasestate));
    if (game.gs.sheet.sheetrows - before <= int32_t(r.booked.size())) continue;
    r.booked.push_back(state(d.state(), true));
    r.bookedat.push_back(t);
  }
  r.last = state(d.state(), false);
  return r;
}

// A stack holds the empty slot of a card on its way out, which the move's arrival closes up.
bool cardleaving(const cardtable::TTableRec& gs) {
  if (!gs.pendingmove || gs.lastmovestack < 1 || gs.lastmovestack > cardtable::STACKCOUNT) return false;
  const cardtable::TSpieler& s = cardtable::spieler[gs.lastmovestack];
  for (int32_t i = 1; i <= s.anz; ++i)
    if (s.k[i].code.t == 0) return true;
  return false;
}

// The first frame of the match at which the play phase stands in each of its sub-states, after
// a few early frames of the deal itself and the first with a card leaving a hand.
std::vector<int64_t> stopframes() {
  constexpr uint8_t PLAYPHASE = 4;
  constexpr int64_t SCOUT = 20000;
  std::vector<int64_t> stops{1, 40};
  std::set<int32_t> seen;
  int64_t leaving = 0;
  TMatchDriver d(dezod());
  startmatch(d);
  for (int64_t t = 1; t <= SCOUT; ++t) {
    d.tick();
    const cardtable::TTableRec& gs = d.state().gs;
    const bool atrest = cardtable::movecount == 0;
    if (gs.phase == PLAYPHASE && atrest && seen.insert(gs.phasestate).second) stops.push_back(t);
    if (!leaving && cardleaving(gs)) leaving = t;
  }
  if (leaving) stops.push_back(leaving);
  return stops;
}

// The match up to the frame, where it is saved or not.
struct TStop {
  uint32_t clock = 0, deals = 0;
  bool atrest = false;
  std::vector<uint8_t> saved; // the image of the save
  TRest rest;                 // the rest of the match when it was not saved
};

TStop stopat(int64_t at, const std::string& savepath) {
  TStop u;
  TMatchDriver d(dezod());
  startmatch(d);
  for (int64_t t = 0; t < at; ++t) d.tick();
  u.clock = platform::gettickcount();
  u.deals = d.dealsstarted();
  u.atrest = cardtable::movecount == 0;
  if (savepath.empty()) {
    u.rest = playon(d);
    return u;
  }
  EXPECT_EQ(savegame(d.state(), savepath, "stop", true), TSaveOutcome::saved);
  u.saved = image(d.state());
  return u;
}

} // namespace

// Saved in each sub-state of the play phase, a deal loads into a fresh program exactly as it was
// saved and plays the same rest of the match as the run that was never saved: the same games,
// frame by frame. Saved while cards fly, it puts them down first, so the same games come that
// much earlier.
TEST(RommeSave, ADealSavedInEverySubStatePlaysTheSameRestOfTheMatch) {
  games::registerallgames();
  // The computer players lay their melds into the meld table, which the program owns.
  controller::Tk12Container melds;
  k12 = &melds;
  testsupport::TempDir dir;
  savehost() = TSaveHost{};
  savehost().filecode = [] { return std::string("rum"); };
  const std::vector<int64_t> stops = stopframes();
  EXPECT_GE(stops.size(), 9u) << "the play phase went through its sub-states";
  for (int64_t at : stops) {
    SCOPED_TRACE("saved at frame " + std::to_string(at));
    const std::string path = dir.path() + "/stop" + std::to_string(at);
    melds.clear();
    const TStop u = stopat(at, "");
    ASSERT_GE(u.rest.booked.size(), 3u) << "the unsaved run books games";
    melds.clear();
    const std::vector<uint8_t> saved = stopat(at, path).saved;
    melds.clear(); // a fresh program: the meld table comes from the save alone
    // The driver deals each deal from a seed of its own; the loaded match goes on with the next.
    TMatchDriver d(dezod(u.deals));
    beginners();
    platform::setmanualclock(true, u.clock);
    std::string why;
    controller::host().logmessage = [&why](const std::string& m) { why = m; };
    d.state().gametype = gtRomme; // the game chosen selects the file code and the layout
    ASSERT_TRUE(loadgame(d.state(), path)) << why;
    resumegame(d.state());
    EXPECT_TRUE(image(d.state()) == saved) << "the deal loads as it was saved, "
                                                  << firstdifference(image(d.state()), saved);
    const TRest r = playon(d);
    ASSERT_EQ(r.booked.size(), u.rest.booked.size()) << "as many games booked";
    for (size_t g = 0; g < r.booked.size(); ++g) {
      EXPECT_TRUE(r.booked[g] == u.rest.booked[g]) << "game " << g + 1 << " booked as in the unsaved run, "
                                                   << firstdifference(r.booked[g], u.rest.booked[g]);
      EXPECT_EQ(r.bookedat[g] - u.rest.bookedat[g], r.bookedat[0] - u.rest.bookedat[0]) << "game " << g + 1;
    }
    if (!u.atrest) continue;
    EXPECT_EQ(r.bookedat, u.rest.bookedat);
    EXPECT_TRUE(r.turns == u.rest.turns) << "the same seat and sub-state in every frame";
    EXPECT_TRUE(r.last == u.rest.last) << "the same state at the end, " << firstdifference(r.last, u.rest.last);
  }
  savehost() = TSaveHost{};
  k12 = nullptr;
}
