// Canasta's part of the game state: the match's options and the deal's fields, held in the region
// as bytes in the order of canastastatefields, written field by field.
#pragma once
#include <cstdint>

#include "cardtable/gamerecord.h"
#include "cardtable/typen.h"
#include "games/rummy/canastarules.h"
#include "games/rummy/canastasearch.h"
#include "games/rummy/statebytes.h"
#include "platform/sysutils.h"

namespace games {

constexpr int32_t CAHISTORY = cardtable::HANDMAX;
using TCaSeatBytes = platform::TRangeArray<uint8_t, 1, CASEATS>;

struct TCanastaState {
  TCaOptions o;
  cardtable::THand selhand;      // the cards of the meld or lay-off being made
  int32_t outplayer = 0;         // 0: the talon ran out
  uint8_t concealedout = 0;
  uint8_t pilefrozen = 0;
  platform::TRangeArray<int32_t, 1, CASEATS> partner{};
  TCaSeatBytes laidturn{}, hascanasta{}, haslaid{}, laidout{}; // by seat, side, seat, side
  uint8_t aimoveready = 0;
  TCaMove aimove;
  int32_t aimoveidx = 0;
  platform::TRangeArray<uint8_t, 1, 2 * CAHISTORY> history{}; // (slot, place) per card laid this turn
  int32_t hcount = 0;
  int32_t minmeld = 0;
  cardtable::TCard forcedcard, forcedcard2, spielmit2zwang, pilecard;
  int32_t takemode = 0;
  uint8_t autolegen = 0, piletaken = 0;
  int32_t turnpoints = 0, maxzugpoints = 0;
  TCaMove maxzug;
  uint8_t holdspair = 0;
  int32_t maxzugpilepts = -1;
  uint8_t autoablauf = 0;
  int32_t red3count = 0, aimovekind = 0, drawsource = 0;
  // The shared counters of the deal.
  int32_t noticecount = 0, lastplayer = 0, turnsplayed = 0, meldstepcount = 0;
  uint8_t turnlaid = 0;    // the seat laid cards other than red threes this turn, forced ones included
  uint8_t faultshown = 0;  // a failed forced lay has shown its message this turn
  uint8_t refused = 0;     // the rules refused a lay of this turn: the computer plans nothing new
};

template <typename Move, typename Visitor>
constexpr void camovefields(Move& m, Visitor& v) {
  v(m.count);
  for (auto& e : m.entries.items) {
    for (auto& c : e.cards.k.items) v(c);
    v(e.cards.anz), v(e.cards.owner), v(e.cards.spare), v(e.target), v(e.points), v(e.value);
  }
  v(m.total);
}

template <typename Options, typename Visitor>
constexpr void caoptionfields(Options& o, Visitor& v) {
  v(o.firstdealer), v(o.nextdealer), v(o.roundslimit), v(o.pointslimit), v(o.packs), v(o.teams), v(o.negnocanasta);
  v(o.wildcanasta), v(o.handsize), v(o.red3positive), v(o.bonusout), v(o.bonusconcealed), v(o.bonusmixed);
  v(o.bonusnatural), v(o.bonuswild), v(o.bonusred3), v(o.bonus4red3), v(o.jokervalue), v(o.drawcount);
  v(o.startcards), v(o.frozenpile);
}

template <typename State, typename Visitor>
constexpr void canastastatefields(State& s, Visitor&& v) {
  caoptionfields(s.o, v);
  v(s.selhand), v(s.outplayer), v(s.concealedout), v(s.pilefrozen), v(s.partner), v(s.laidturn), v(s.hascanasta);
  v(s.haslaid), v(s.laidout), v(s.aimoveready);
  camovefields(s.aimove, v);
  v(s.aimoveidx), v(s.history), v(s.hcount), v(s.minmeld), v(s.forcedcard), v(s.forcedcard2), v(s.spielmit2zwang);
  v(s.pilecard), v(s.takemode), v(s.autolegen), v(s.piletaken), v(s.turnpoints), v(s.maxzugpoints);
  camovefields(s.maxzug, v);
  v(s.holdspair), v(s.maxzugpilepts), v(s.autoablauf), v(s.red3count), v(s.aimovekind), v(s.drawsource);
  v(s.noticecount), v(s.lastplayer), v(s.turnsplayed), v(s.meldstepcount), v(s.turnlaid), v(s.faultshown), v(s.refused);
}

constexpr int32_t canastastatesize() {
  TCanastaState s{};
  int32_t n = 0;
  canastastatefields(s, [&](const auto& f) { n += storedwidth(f); });
  return n;
}
constexpr int32_t CANASTASTATEBYTES = 33265;
static_assert(canastastatesize() == CANASTASTATEBYTES);
static_assert(CANASTASTATEBYTES <= cardtable::TRegion<33288>::size);

TCanastaState canastaLoadState(const cardtable::TRegion<33288>& region);
void canastaStoreState(cardtable::TRegion<33288>& region, const TCanastaState& s);

} // namespace games
