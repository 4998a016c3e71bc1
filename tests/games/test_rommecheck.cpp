// A loaded Dezod or Gin Rummy deal whose own region is damaged is refused before it replaces the
// running game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cardtable/tablestate.h"
#include "controller/host.h"
#include "controller/k12.h"
#include "controller/savegame.h"
#include "framework/achtung.h"
#include "framework/host.h"
#include "games/gameunits.h"
#include "games/rummy/rommecheck.h"
#include "games/rummy/rommedeal.h"
#include "platform/files.h"
#include "support/matchdriver.h"
#include "support/testsupport.h"

using namespace controller;
using games::TRommeState;
using testsupport::TMatchDriver;

namespace {

constexpr int64_t INTOPLAY = 400; // frames from the start into the first deal's play

testsupport::TMatchSetup dezod() {
  testsupport::TMatchSetup s;
  s.game = gtRomme;
  s.players = 3;
  s.seed = 7;
  return s;
}

// A Dezod match played into its first deal.
void playinto(TMatchDriver& d) {
  framework::gamemode = 1;
  d.state().startgame(gtRomme, false);
  for (int64_t t = 0; t < INTOPLAY; ++t) d.tick();
}

// The game's record without its frame counter, which the message box's own frames count on.
std::vector<uint8_t> unframed(const TCG& game) {
  constexpr size_t FRAMECOUNTER = saverecord::PLAYERCOUNT + 4, COUNTERBYTES = 4;
  std::vector<uint8_t> r = saverecord::write(game, {});
  std::fill_n(r.begin() + FRAMECOUNTER, COUNTERBYTES, 0);
  return r;
}

struct Damage {
  const char* what;
  std::function<void(TRommeState&)> change;
};

const Damage STATEDAMAGES[] = {
    {"first dealer", [](TRommeState& s) { s.firstdealer = 8; }},
    {"first dealer beyond the seats", [](TRommeState& s) { s.firstdealer = 5; }}, // seat 4 of 3
    {"next dealer", [](TRommeState& s) { s.nextdealer = 0; }},
    {"no packs", [](TRommeState& s) { s.packs = 0; }},
    {"hand size", [](TRommeState& s) { s.handsize = 40; }},
    {"rounds limit", [](TRommeState& s) { s.roundslimit = -1; }},
    {"option flag", [](TRommeState& s) { s.dupsuits = 2; }},
    {"knocker", [](TRommeState& s) { s.knocker = 4; }},
    {"went out", [](TRommeState& s) { s.wentout = -1; }},
    {"last player", [](TRommeState& s) { s.lastplayer = 7; }},
    {"knock limit", [](TRommeState& s) { s.knocklimit = 11; }},
    {"reshuffle", [](TRommeState& s) { s.reshuffle = 3; }},
    {"turn start", [](TRommeState& s) { s.turnstart = cardtable::HANDMAX + 1; }},
    {"discard cache", [](TRommeState& s) { s.cachecount = -1; }},
    {"taken card", [](TRommeState& s) { s.cfdiscardx = {3, 9, 1}; }},
    {"lay-off card", [](TRommeState& s) { s.layoffcards.anz = 1, s.layoffcards.k[1] = {15, 1, 0}; }},
    {"selection count", [](TRommeState& s) { s.selmeld.anz = cardtable::HANDMAX + 1; }},
};

} // namespace

// Each damaged field of the state record is named; the record of a real deal is sound.
TEST(RommeCheck, EveryDamagedStateFieldIsNamed) {
  games::registerallgames();
  controller::Tk12Container melds;
  k12 = &melds;
  TMatchDriver d(dezod());
  playinto(d);
  const cardtable::TTableRec& gs = d.state().gs;
  ASSERT_EQ(games::rommeRegionFault(gs, 3), "");
  const TRommeState sound = games::rommeLoadState(gs.romme);
  for (const Damage& c : STATEDAMAGES) {
    cardtable::TTableRec damaged = gs;
    TRommeState s = sound;
    c.change(s);
    games::rommeStoreState(damaged.romme, s);
    EXPECT_NE(games::rommeRegionFault(damaged, 3), "") << c.what;
  }
  TRommeState five = sound;
  five.packs = 1;
  EXPECT_NE(games::rommeStateFault(five, 5), "") << "five hands of 13 from one pack";
  EXPECT_EQ(games::rommeStateFault(five, 4), "");
  cardtable::TTableRec phase = gs;
  phase.phase = 2;
  EXPECT_NE(games::rommeRegionFault(phase, 3), "") << "a phase the game has not";
  phase = gs;
  phase.phase = 4, phase.phasestate = 11;
  EXPECT_NE(games::rommeRegionFault(phase, 3), "") << "a sub-state the play phase has not";
  phase = gs;
  phase.romme.setisgin(2);
  EXPECT_NE(games::rommeRegionFault(phase, 3), "") << "the Gin Rummy flag";
  k12 = nullptr;
}

// A save whose region holds a dealer beyond the page's choices is refused with one message box,
// which the player closes; the running deal goes on as it was.
TEST(RommeCheck, ADamagedRegionLeavesTheRunningDeal) {
  games::registerallgames();
  testsupport::TempDir dir;
  TMatchDriver d(dezod());
  playinto(d);
  const std::string path = dir.path() + "/partie";
  ASSERT_EQ(savegame(d.state(), path, "partie", true), TSaveOutcome::saved);
  const std::string file = savefiles(path, savehost().filecode()).main;
  std::string main = platform::readfile(file).value();
  const int32_t firstdealer = saverecord::regionoffset(7) + games::ROMMESTATEOFFSET; // the state's first field
  main[size_t(firstdealer)] = char(9);
  ASSERT_TRUE(platform::writefileatomic(file, main));
  // At rest: the box's own frames move no card.
  for (int64_t t = 0; t < INTOPLAY && (t < 50 || cardtable::movecount != 0 || cardtable::arrivedmoves.anz != 0); ++t)
    d.tick();
  const std::vector<uint8_t> running = unframed(d.state());
  d.running().clearmessageboxes();
  EXPECT_FALSE(loadgame(d.state(), path));
  ASSERT_EQ(d.running().messageboxes().size(), 1u) << "one message";
  EXPECT_NE(d.running().messageboxes().front().find("partie"), std::string::npos) << d.running().messageboxes().front();
  EXPECT_TRUE(unframed(d.state()) == running);
  testsupport::TMatchRun after;
  for (int64_t t = 0; t < INTOPLAY; ++t) d.tick(), d.watch(after);
  EXPECT_GT(after.steps.size(), 1u) << "the deal plays on";
  EXPECT_TRUE(framework::achtungmessages().empty());
}
