// Dezod's and Gin Rummy's part of the game state: the options of the deal and the rules' own fields.
// Saved games hold it as a byte block in the order of rommestatefields, written field by field.
#pragma once
#include <cstdint>
#include <vector>

#include "cardtable/typen.h"
#include "games/rummy/statebytes.h"
#include "platform/sysutils.h"

namespace games {

constexpr int32_t ROMMESEATS = 6;
using TKiPlanned = platform::TRangeArray<platform::TRangeArray<int16_t, 1, cardtable::HANDMAX>, 1, ROMMESEATS>;
using TDiscardCache = platform::TRangeArray<int32_t, 1, cardtable::HANDMAX>;

struct TRommeState {
  int32_t firstdealer = 1;   // "1. Kartengeber": 1 "Zufall", 2..7 seat 1..6
  int32_t nextdealer = 5;    // "Nächster Geber" 1..7
  uint8_t posscore = 1;      // "Punkte-Wertung": 1 "Positiv", 0 "Negativ"
  int32_t roundslimit = 99999;
  int32_t pointslimit = 0;
  int32_t firstmeldmin = 0;
  int32_t packs = 2;
  int32_t jokervalue = 20;
  uint8_t aroundcorner = 0;
  uint8_t dupsuits = 0;
  uint8_t layoffothers = 0;
  uint8_t sortbyrank = 0;
  int32_t handsize = 13;
  uint8_t oklahoma = 0;
  uint8_t layoffknock = 0;
  uint8_t layoffgin = 0;
  cardtable::THand selmeld;   // the human's selection as a meld; first pos 253: Joker place open
  TKiPlanned kiplanned{};     // per seat and hand position: kept back for a planned meld
  int32_t turncount = 0;      // steps spent waiting for the action of this turn
  uint8_t knocked = 0;
  uint8_t knockdiscarded = 0;
  uint8_t ginrummy = 0;
  uint8_t stockout = 0;
  cardtable::THand deadwoodhand;
  TDiscardCache discardcache{}; // Gin: unmatched points after discarding hand card i; -1 unknown
  int16_t cachecount = 0;
  uint8_t layoffstage = 0;
  int32_t knocklimit = 10;
  int32_t knocker = 0;
  int32_t passcount = 0;
  cardtable::THand layoffcards;
  cardtable::TCard cfdiscardx;  // taken from the discard pile: not to be discarded this turn
  int32_t wentout = 0;          // the seat that went out last, for "Letzter Spieler"
  // The turn as the rules step keeps it.
  int32_t lastplayer = 0;  // the seat that discarded last; 0 before the first discard
  int32_t turnsplayed = 0; // draws in this deal
  int32_t substep = 0;     // meld decisions in this turn; 1 at the first
  int32_t turnstart = 0;   // the mover's card count before his draw
  int32_t reshuffle = 0;   // 2, 1: the talon is being shuffled anew
};

// Visits every stored field in stored order; reading, writing and the size all follow it.
template <typename State, typename Visitor>
constexpr void rommestatefields(State& s, Visitor&& v) {
  v(s.firstdealer), v(s.nextdealer), v(s.posscore), v(s.roundslimit), v(s.pointslimit), v(s.firstmeldmin);
  v(s.packs), v(s.jokervalue), v(s.aroundcorner), v(s.dupsuits), v(s.layoffothers), v(s.sortbyrank);
  v(s.handsize), v(s.oklahoma), v(s.layoffknock), v(s.layoffgin), v(s.selmeld), v(s.kiplanned);
  v(s.turncount), v(s.knocked), v(s.knockdiscarded), v(s.ginrummy), v(s.stockout), v(s.deadwoodhand);
  v(s.discardcache), v(s.cachecount), v(s.layoffstage), v(s.knocklimit), v(s.knocker), v(s.passcount);
  v(s.layoffcards), v(s.cfdiscardx), v(s.wentout), v(s.lastplayer), v(s.turnsplayed), v(s.substep);
  v(s.turnstart), v(s.reshuffle);
}

constexpr int32_t rommestatesize() {
  const TRommeState s{};
  int32_t n = 0;
  rommestatefields(s, [&](const auto& f) { n += storedwidth(f); });
  return n;
}
constexpr int32_t ROMMESTATEBYTES = 5129;
static_assert(rommestatesize() == ROMMESTATEBYTES);

// The record as bytes, little-endian, each field at its place in stored order.
std::vector<uint8_t> rommestatewrite(const TRommeState& s);
// Reads a block written by rommestatewrite; false (and s untouched) when it is too short.
bool rommestateread(const uint8_t* block, size_t size, TRommeState& s);

} // namespace games
