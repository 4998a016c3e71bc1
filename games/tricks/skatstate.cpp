/*
 * Converts Skat's state between the TSkatState struct and its fixed byte region in the table
 * record. One templated field walk runs with a reader to load and with a writer to store, so both
 * directions share order and offsets; the queue and the dealt hands follow separately. Loading
 * also filters the queue and clamps the list counts.
 */
#include "games/tricks/skatstate.h"

#include <algorithm>

#include "games/rummy/statebytes.h"

namespace games {

namespace {

using cardtable::THand;

// Places in the region; it begins with the dealer.
constexpr int32_t GAME = 8, BIDDING = 104, BIDTABLE = 132, CONTRACT = 544, OPTIONS = 568, KONTRA = 632;
constexpr int32_t MARKER = 640, EVAL = 644, LISTS = 742, EARLYEND = 9476, QUEUE = 9477, DEALT = 9734;
constexpr int32_t LISTBYTES = CARDLISTBYTES;
constexpr int32_t REGIONBYTES = 12116;
// Fixes LISTBYTES at (12116 - 9734) / 3 = 794, so the eleven lists starting at 742 end at 9476,
// exactly EARLYEND.
static_assert(DEALT + 3 * LISTBYTES == REGIONBYTES);
static_assert(REGIONBYTES == cardtable::TTableRec{}.skat.size);
static_assert(EVAL + 3 * 22 <= LISTS);

// Fields between two seeks lie back to back, so inserting one shifts those behind it; a seek jumps
// a gap, as after the single byte isko.
template <typename State, typename V>
void optionfields(State& o, V& v) {
  v.seek(OPTIONS);
  v(o.isko);
  v.seek(OPTIONS + 4);
  v(o.scoring);
  v.seek(OPTIONS + 12);
  v(o.gameslimit), v(o.firstdealer);
  v(o.rum), v(o.spitze), v(o.grand20);
  v.seek(OPTIONS + 28);
  v(o.kontra), v(o.kontraonly), v(o.kontrare), v(o.kontraall), v(o.kontraafterdeclaration), v(o.bockramsch);
  v.seek(OPTIONS + 36);
  v(o.bockchoice), v(o.ramschchoice);
  v(o.onpassed), v(o.onkontralost), v(o.ongrandhandwon), v(o.ongrandhandlost), v(o.ramschnobid), v(o.on6060);
  v(o.over100), v(o.onschneider), v(o.onmatchend), v(o.pushjacks), v(o.jungfrau), v(o.grandhand);
  v(o.durchmarsch), v(o.skattomost), v(o.money);
  v.seek(OPTIONS + 60);
  v(o.moneyamount);
}

template <typename State, typename V>
void evalfields(State& e, V& v) {
  v(e.planspiel), v(e.spielstaerke), v(e.reizgrenze), v(e.nullart), v(e.wish), v(e.dangercount);
  v(e.danger1), v(e.danger2);
}

// State deduces as const when storing and as mutable when loading. Changing the order here changes
// the stored layout.
template <typename State, typename V>
void fields(State& s, V& v) {
  v(s.dealer), v(s.leader);
  v(s.bidword), v(s.gamebid), v(s.declarer), v(s.level), v(s.contract), v(s.keptcontract), v(s.spitze);
  v.seek(GAME + 37);
  v(s.announce), v(s.hand);
  v.seek(GAME + 40);
  v(s.value), v(s.won);
  v.seek(GAME + 48);
  v(s.declarerpoints), v(s.defenderpoints), v(s.ramsch), v(s.schieberamsch), v(s.bock);
  v.seek(GAME + 64);
  v(s.virgin), v(s.jungfrau);
  v.seek(GAME + 72);
  v(s.pushes);
  v.seek(GAME + 80);
  v(s.failedjungfrau), v(s.kontralevel), v(s.loops), v(s.spitzefailed), v(s.rum);
  v.seek(BIDDING);
  v(s.dealercopy), v(s.listener), v(s.bidder);
  v.seek(BIDDING + 20);
  v(s.currentbid), v(s.bidderspeaks);
  v.seek(BIDTABLE + 4);
  v(s.bidtable), v(s.bidcount), v(s.bidindex);
  // Needs no seek: from 136, 100 table entries and two counters of four bytes each end at 544,
  // which is CONTRACT.
  v(s.playdeclarer);
  v.seek(CONTRACT + 12);
  v(s.playcontract), v(s.trickleader), v(s.tocome);
  optionfields(s.o, v);
  v.seek(KONTRA);
  v(s.kontraseat), v(s.secondoffered);
  v(s.marker);
  v.seek(EVAL);
  for (auto& e : s.eval) evalfields(e, v);
  v.seek(LISTS);
  v(s.skatcopy), v(s.dealtskat), v(s.declarertricks), v(s.defendertricks), v(s.played), v(s.seattricks);
  v(s.trick), v(s.trickorder), v(s.lasttrick), v(s.earlyend);
}

// Clamps a loaded card count, so -3 becomes an empty list.
void soundlist(THand& h) { h.anz = int16_t(std::clamp<int32_t>(h.anz, 0, cardtable::HANDMAX)); }

} // namespace

TSkatState skatLoadState(const cardtable::TTableRec& gs) {
  TSkatState s;
  TStateReader r(gs.skat.bytes.data(), gs.skat.bytes.size());
  fields(s, r);
  r.seek(QUEUE);
  uint8_t n = 0;
  r(n);
  s.queue.clear();
  for (int32_t i = 0; i < n; ++i) {
    uint8_t c = 0;
    r(c);
    // Other characters are dropped, so the queue may end up shorter than n.
    if (c == 'B' || c == 'R') s.queue += char(c);
  }
  r.seek(DEALT);
  r(s.dealt);
  for (THand* h : {&s.skatcopy, &s.dealtskat, &s.declarertricks, &s.defendertricks, &s.played, &s.trick,
                   &s.trickorder, &s.lasttrick})
    soundlist(*h);
  // Together with the eight above, this covers all fourteen lists; a new list must be added too.
  for (int32_t p = 1; p <= SKATSEATS; ++p) soundlist(s.seattricks[p]), soundlist(s.dealt[p]);
  return s;
}

void skatStoreState(cardtable::TTableRec& gs, const TSkatState& s) {
  TStateWriter w(gs.skat.bytes.data(), gs.skat.bytes.size());
  fields(s, w);
  w.seek(QUEUE);
  const std::string q = s.queue.substr(0, SKATQUEUEMAX);
  w(uint8_t(q.size()));
  // Writes all 255 places, zeros after the end, so no rest of a longer earlier queue stays behind.
  for (int32_t i = 0; i < SKATQUEUEMAX; ++i) w(uint8_t(i < int32_t(q.size()) ? q[size_t(i)] : 0));
  w.seek(DEALT);
  w(s.dealt);
}

} // namespace games
