// Doppelkopf's part of the game state: the options of the match, the deal's game kind, parties,
// announcements, reservations and special points per seat, the trick, and the step's own counters.
// The region holds them as bytes behind its first two fields, written field by field.
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/partnership/dokorules.h"
#include "games/rummy/statebytes.h"
#include "platform/sysutils.h"

namespace games {

struct TDokoOptions {
  int32_t games = 99999, points = 0;
  int32_t dealer = 1; // 1 "Zufall", 2..5 seat 1..4
  uint8_t fuchs = 1, doppelkopf = 1, karlchen = 1, fuchsletzter = 0, karlchenfangen = 0, dullefangen = 0;
  int32_t ziehtan = 1; // 1 the soloist, 2 as normal, 3 the seat after the soloist
  uint8_t bubendamen = 1, zweitedulle = 1;
  platform::TRangeArray<uint8_t, 1, 5> ansage{{1, 1, 1, 1, 1}};
  uint8_t ohneneunen = 0, pflichtsolo = 0;
  int32_t pflichtsologames = 4;
  uint8_t fleischlos = 1, bubensolo = 1, damensolo = 1, farbsolo = 1, schmeissen = 1, armut = 1;
  int32_t schweine = 1; // 1 none, 2 announced before the game, 3 before the lead
};

// One seat's record (entry 0: the deal's).
struct TDokoSeat {
  uint8_t askowes = 0, askbothqueens = 0; // entry 0: about the seat being asked
  uint8_t reslust = 0, respflicht = 0, pflichtdone = 0, resarmut = 0, resschmeissen = 0, reshochzeit = 0;
  int32_t hochzeitseat = 0, hochzeitpartner = 0; // entry 0
  uint8_t hochzeitknown = 0;
  int32_t hochzeitcards = 0;                     // entry 0
  int32_t ansagekontra = 0, ansagere = 0;        // entry 0
  uint8_t saidvorbehalt = 0;
  uint8_t gotdoppelkopf = 0, gotkarlchen = 0;
  platform::TRangeArray<uint8_t, 0, 1> gotfuchs{};
  platform::TRangeArray<int32_t, 0, 1> fuchsfrom{};
  int32_t doppelkopfcount = 0;
  uint8_t gotfuchsletzter = 0, gotkarlchengefangen = 0, gotdullegefangen = 0;
  int32_t dullefrom = 0;
  int32_t clubqueens = 0; // queens of clubs played (entry 0: in all)
};

// The computer player's evaluation of one seat's dealt hand and its per-deal flags.
struct TDokoAiSeat {
  int32_t gamelevel = 0; // normal-game strength 0..5 the announcements reach
  platform::TRangeArray<uint8_t, 1, 8> solorating{}, sololevel{};
  int32_t solochoice = 0, solobest = 0;
  int32_t queenpts = 0, acepts = 0, voidpts = 0, suitpts = 0, trumppts = 0;
  int32_t total = 0, trumptotal = 0, sidetotal = 0, weakness = 0;
  int32_t evaluated = 0;
};

struct TDokoState {
  TDokoOptions opt;
  int32_t spielart = dkNormal;
  int32_t soloist = 0;
  int32_t trickpos = 1;
  uint8_t schweine = 0;
  int32_t schweinseat = 0, schmeisserseat = 0, armutseat = 0, armutpartner = -1;
  uint8_t vorgefuehrt = 0, keepopener = 0;
  int32_t reslevel = 0;  // highest reservation heard: 1 Hochzeit .. 5 Pflichtsolo
  int32_t substep = 0;   // the trick number in play, the Armut exchange's state
  int32_t opener = 1;
  uint8_t armutlaid = 0; // the first Armut card was laid
  platform::TRangeArray<TDokoSeat, 0, DKSEATS> seat{};
  platform::TRangeArray<platform::TRangeArray<int32_t, 1, 39>, 0, DKSEATS> parteitab{};
  cardtable::THand trick, trickbyseat, legalcards;
  int32_t tricksdone = 0;
  platform::TRangeArray<TDokoAiSeat, 1, DKSEATS> ai{};
  // The public certain voids: seat 1..4 does not hold suit class 1..6 (6 the trumps).
  platform::TRangeArray<platform::TRangeArray<uint8_t, 1, 6>, 1, DKSEATS> kivoids{};
};

template <typename State, typename Visitor>
constexpr void dokooptionfields(State& o, Visitor&& v) {
  v(o.games), v(o.points), v(o.dealer), v(o.fuchs), v(o.doppelkopf), v(o.karlchen), v(o.fuchsletzter);
  v(o.karlchenfangen), v(o.dullefangen), v(o.ziehtan), v(o.bubendamen), v(o.zweitedulle), v(o.ansage);
  v(o.ohneneunen), v(o.pflichtsolo), v(o.pflichtsologames), v(o.fleischlos), v(o.bubensolo), v(o.damensolo);
  v(o.bubendamen), v(o.farbsolo), v(o.schmeissen), v(o.armut), v(o.schweine);
}

template <typename Seat, typename Visitor>
constexpr void dokoseatfields(Seat& s, Visitor&& v) {
  v(s.askowes), v(s.askbothqueens), v(s.reslust), v(s.respflicht), v(s.pflichtdone), v(s.resarmut);
  v(s.resschmeissen), v(s.reshochzeit), v(s.hochzeitseat), v(s.hochzeitpartner), v(s.hochzeitknown);
  v(s.hochzeitcards), v(s.ansagekontra), v(s.ansagere), v(s.saidvorbehalt), v(s.gotdoppelkopf), v(s.gotkarlchen);
  v(s.gotfuchs), v(s.fuchsfrom), v(s.doppelkopfcount), v(s.gotfuchsletzter), v(s.gotkarlchengefangen);
  v(s.gotdullegefangen), v(s.dullefrom), v(s.clubqueens);
}

template <typename Seat, typename Visitor>
constexpr void dokoaifields(Seat& a, Visitor&& v) {
  v(a.gamelevel), v(a.solorating), v(a.sololevel), v(a.solochoice), v(a.solobest), v(a.queenpts), v(a.acepts);
  v(a.voidpts), v(a.suitpts), v(a.trumppts), v(a.total), v(a.trumptotal), v(a.sidetotal), v(a.weakness);
  v(a.evaluated);
}

template <typename State, typename Visitor>
constexpr void dokostatefields(State& s, Visitor&& v) {
  dokooptionfields(s.opt, v);
  v(s.spielart), v(s.soloist), v(s.trickpos), v(s.schweine), v(s.schweinseat), v(s.schmeisserseat);
  v(s.armutseat), v(s.armutpartner), v(s.vorgefuehrt), v(s.keepopener), v(s.reslevel), v(s.substep);
  v(s.opener), v(s.armutlaid);
  for (int i = 0; i < s.seat.count; ++i) dokoseatfields(s.seat.items[i], v);
  v(s.parteitab), v(s.trick), v(s.trickbyseat), v(s.legalcards), v(s.tricksdone);
  for (int i = 0; i < s.ai.count; ++i) dokoaifields(s.ai.items[i], v);
  v(s.kivoids);
}

constexpr int32_t DKSTATEAT = 8; // behind the table's two fields of the region

constexpr int32_t dokostatesize() {
  int32_t n = 0;
  const TDokoState s{};
  dokostatefields(s, [&](const auto& f) { n += storedwidth(f); });
  return n;
}
static_assert(DKSTATEAT + dokostatesize() <= cardtable::TDoppelkopfRegion::size);

TDokoState dokoLoadState(const cardtable::TDoppelkopfRegion& region);
void dokoStoreState(cardtable::TDoppelkopfRegion& region, const TDokoState& s);

// The party table's views as the rules take them, and back.
TDokoParties dokoPartiesOf(const TDokoState& s);
void dokoSetParties(TDokoState& s, const TDokoParties& p);

} // namespace games
