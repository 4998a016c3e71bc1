// Schafkopf's part of the game state: the options of the match, the bidding, the game in force,
// the parties, the trick and the step's own counters. The region holds them as bytes behind its
// first field, written field by field.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/partnership/skrules.h"
#include "games/rummy/statebytes.h"
#include "platform/sysutils.h"

namespace games {

struct TSkOptions {
  int32_t games = 99999, points = 0;
  int32_t dealer = 1; // 1 "Zufall", 2..5 seat 1..4
  int32_t cent = 0, money = 1;
  uint8_t tout = 1, farbgeier = 0, farbwenz = 0, bettel = 1, sie = 1, kontra = 1, re = 1, ramsch = 0;
  uint8_t laufende = 1, stillessolo = 0;
  int32_t spielwert = 2; // read from the page; no rule uses it
};

// A declaration as stored: its text in up to 20 bytes behind its length.
constexpr int32_t SKTEXTMAX = 20;
struct TSkStoredAnsage {
  uint8_t kind = 0, suit = 0, reserved = 0, tout = 0;
  platform::TRangeArray<uint8_t, 0, SKTEXTMAX> text{};
};
TSkAnsage skAnsageOf(const TSkStoredAnsage& a);
TSkStoredAnsage skStoredOf(const TSkAnsage& a);

struct TSkSeat {
  TSkStoredAnsage ansage;
  // The computer player's bidding data: [kind 1..9][suit 0..4] as 9 x 5 bytes.
  platform::TRangeArray<uint8_t, 0, 44> decllevel{}, deflevel{};
  TSkStoredAnsage bestgame;
  uint8_t asked = 0;
  int32_t laufende = 0;
};
inline int32_t skLevelIndex(int32_t kind, int32_t suit) {
  return 5 * (platform::checkrange(kind, 1, SKKINDS, "schafkopf kind") - 1) + platform::checkrange(suit, 0, 4, "schafkopf suit");
}

struct TSkState {
  int32_t declarer = 0, soloist = 0;
  uint8_t stilles = 0, sauplayed = 0;
  int32_t declcount = 0, trickpos = 1;
  cardtable::THand legalcards, trumplist;
  TSkOptions opt;
  platform::TRangeArray<TSkSeat, 1, SKSEATS> seat{};
  platform::TRangeArray<platform::TRangeArray<int32_t, 0, 32>, 0, SKSEATS> parteitab{};
  int32_t bidder = 0, firstbidder = 0, secondbidder = 0;
  TSkStoredAnsage spiel, gebot;
  int32_t willing = 0, kontra = 0;
  // The step's own: the dealer, the sub-state, the trick in play.
  int32_t opener = 1, substep = 0;
  cardtable::THand trick, trickbyseat;
  // The public voids: [seat 1..4][class 1..6].
  platform::TRangeArray<platform::TRangeArray<uint8_t, 1, 6>, 1, SKSEATS> voids{};
};

template <typename A, typename Visitor>
constexpr void skansagefields(A& a, Visitor&& v) {
  v(a.kind), v(a.suit), v(a.reserved), v(a.tout), v(a.text);
}

template <typename O, typename Visitor>
constexpr void skoptionfields(O& o, Visitor&& v) {
  v(o.games), v(o.points), v(o.dealer), v(o.cent), v(o.money), v(o.tout), v(o.farbgeier), v(o.farbwenz);
  v(o.bettel), v(o.sie), v(o.kontra), v(o.re), v(o.ramsch), v(o.laufende), v(o.stillessolo), v(o.spielwert);
}

template <typename State, typename Visitor>
constexpr void skstatefields(State& s, Visitor&& v) {
  v(s.declarer), v(s.soloist), v(s.stilles), v(s.sauplayed), v(s.declcount), v(s.trickpos);
  v(s.legalcards), v(s.trumplist);
  skoptionfields(s.opt, v);
  for (int i = 0; i < s.seat.count; ++i) {
    auto& e = s.seat.items[i];
    skansagefields(e.ansage, v);
    v(e.decllevel), v(e.deflevel);
    skansagefields(e.bestgame, v);
    v(e.asked), v(e.laufende);
  }
  v(s.parteitab), v(s.bidder), v(s.firstbidder), v(s.secondbidder);
  skansagefields(s.spiel, v);
  skansagefields(s.gebot, v);
  v(s.willing), v(s.kontra), v(s.opener), v(s.substep), v(s.trick), v(s.trickbyseat), v(s.voids);
}

constexpr int32_t SKSTATEAT = 4; // behind the region's pause tick

constexpr int32_t skstatesize() {
  int32_t n = 0;
  const TSkState s{};
  skstatefields(s, [&](const auto& f) { n += storedwidth(f); });
  return n;
}
static_assert(SKSTATEAT + skstatesize() <= cardtable::TSchafkopfRegion::size);

TSkState skLoadState(const cardtable::TSchafkopfRegion& region);
void skStoreState(cardtable::TSchafkopfRegion& region, const TSkState& s);

TSkParties skPartiesOf(const TSkState& s);
void skSetParties(TSkState& s, const TSkParties& p);

} // namespace games
