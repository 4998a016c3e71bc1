// Shared record types of the card table: the card code, the card lists, placements and the table
// card. Saved games and network frames store these records, so their byte layouts are fixed.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sysutils.h"

namespace cardtable {

// The game types, one byte. 10, 11 and 14 are start codes that run as 7, 9 and 3 with a variant flag set.
enum TGameType : uint8_t {
  gtMaumau = 0, gtSkat = 1, gtSchwimmen = 2, gtRomme = 3, gtCanasta = 4, gtDoppelkopf = 5, gtSchafkopf = 6,
  gtSchnapsen = 7, gtPoker = 8, gtBlackjack = 9, gtSechsundsechzig = 10, gt17und4 = 11, gtJass = 12,
  gtHearts = 13, gtGinRummy = 14, gtWar = 15, gtGoFish = 16, gtOldMaid = 17, gtNone = 18
};
constexpr int GAMETYPECOUNT = gtNone + 1;

// The card code: rank t, suit f, and a per-list value pos (mostly the card's place in its stack).
// Rank codes: 1..8 Seven, Eight, Nine, Jack, Queen, King, Ten, Ace; 9..13 Two..Six; 14 Joker.
// Suit codes: 1 Clubs, 2 Spades, 3 Hearts, 4 Diamonds; 6 stands for "all trumps" in suit arguments.
struct TCard {
  uint8_t t = 0;
  uint8_t f = 0;
  int16_t pos = 0;

  // The code as one 32-bit integer, byte 0 lowest.
  uint32_t asint() const {
    return uint32_t(t) | (uint32_t(f) << 8) | (uint32_t(uint16_t(pos)) << 16);
  }
  static TCard fromint(uint32_t v) {
    TCard c;
    c.t = uint8_t(v);
    c.f = uint8_t(v >> 8);
    c.pos = int16_t(uint16_t(v >> 16));
    return c;
  }
};
static_assert(sizeof(TCard) == 4);
static_assert(offsetof(TCard, t) == 0 && offsetof(TCard, f) == 1 && offsetof(TCard, pos) == 2);

// Two codes name the same card when rank and suit agree; pos does not count.
inline bool samecard(const TCard& a, const TCard& b) { return a.t == b.t && a.f == b.f; }
inline bool samecardpos(const TCard& a, const TCard& b) { return samecard(a, b) && a.pos == b.pos; }

// The two-byte card of THand25.
struct TCard2 {
  uint8_t t = 0;
  uint8_t f = 0;
};
static_assert(sizeof(TCard2) == 2);

constexpr int HANDMAX = 166, HAND64MAX = 64, HAND25MAX = 25;

// A card list of up to 166 cards (a hand, a pile, a selection, a memory).
struct THand {
  platform::TRangeArray<TCard, 1, HANDMAX> k; // entries above anz are stale
  int16_t anz = 0;
  uint8_t gamebytes[88] = {};  // the games' own bytes, copied with the list
  uint8_t owner = 0;           // owner or team (a meld slot's owner)
  uint8_t gamebytes2[15] = {};
  uint8_t seatbytes[6] = {};   // one per seat 1..6
  uint8_t seatgroups[18] = {}; // three per seat 1..6
};
static_assert(sizeof(THand) == 794);
static_assert(offsetof(THand, k) == 0 && offsetof(THand, anz) == 664 && offsetof(THand, gamebytes) == 666);
static_assert(offsetof(THand, owner) == 754 && offsetof(THand, gamebytes2) == 755);
static_assert(offsetof(THand, seatbytes) == 770 && offsetof(THand, seatgroups) == 776);

// Up to 64 cards: melds, poker hands, network piles.
struct THand64 {
  platform::TRangeArray<TCard, 1, HAND64MAX> k;
  int16_t anz = 0;
  uint8_t owner = 0;
  uint8_t spare = 0;
};
static_assert(sizeof(THand64) == 260);
static_assert(offsetof(THand64, anz) == 256 && offsetof(THand64, owner) == 258 && offsetof(THand64, spare) == 259);

// Up to 25 two-byte cards (the Schnapsen computer player's lists).
struct THand25 {
  platform::TRangeArray<TCard2, 1, HAND25MAX> k;
  int8_t anz = 0;
  uint8_t owner = 0;
};
static_assert(sizeof(THand25) == 52);
static_assert(offsetof(THand25, anz) == 50 && offsetof(THand25, owner) == 51);

// Position (x, y, z) in table units and rotation angles (a, b, c) in degrees.
struct TPlacement {
  float x = 0, y = 0, z = 0;
  float a = 0, b = 0, c = 0;
};
static_assert(sizeof(TPlacement) == 24);

// Where a card lies relative to its stack; copied as one unit when cards exchange places.
struct TCardPlace {
  TPlacement at;
  uint8_t fanned = 0;       // the card lies in a hand fan
  float fanparams[8] = {};  // fp1, fp2, ...: written by the layout, read by drawing and animation
};
static_assert(sizeof(TCardPlace) == 60);
static_assert(offsetof(TCardPlace, fanned) == 24 && offsetof(TCardPlace, fanparams) == 28);

// The flight and lift state of a table card.
struct TFlight {
  uint8_t moving = 0;
  uint8_t mode = 0;
  float progress = 0;
  float speed = 0;
  uint8_t liftstate = 0;
  int32_t liftms = 0, lifttick = 0;
  float fx = 0, fy = 0, fz = 0;
  float shift1 = 0, shift2 = 0;
  float ra = 0, rb = 0, rc = 0;
  uint8_t ffanned = 0;
  float ffan1 = 0;
  float wobble = 0;
  float ffan0 = 0;
  int32_t tostack = 0, toindex = 0, fromstack = 0, fromindex = 0;
  int32_t flightcode = 0;
  float swing = 0;
  int32_t slot = 0;
  float startdelay = 0, enddelay = 0;
  int32_t stage = 0;
  uint8_t reported = 0;
  uint8_t started = 0;
  int32_t dealorder = 0;
};
static_assert(sizeof(TFlight) == 120);
static_assert(offsetof(TFlight, progress) == 4 && offsetof(TFlight, liftms) == 16 && offsetof(TFlight, fx) == 24);
static_assert(offsetof(TFlight, ffanned) == 56 && offsetof(TFlight, tostack) == 72 && offsetof(TFlight, slot) == 96);
static_assert(offsetof(TFlight, reported) == 112 && offsetof(TFlight, dealorder) == 116);

// One card on the table.
struct TTableCard {
  TCard code;           // rank byte 0: the slot is empty
  TCardPlace place;
  int32_t unused1[2] = {};
  int32_t id = 0;       // tells equal cards of several packs apart
  int32_t meldslot = 0;
  int32_t meldindex = 0;
  int32_t unused2 = 0;
  TFlight flight;
};
static_assert(sizeof(TTableCard) == 208);
static_assert(offsetof(TTableCard, place) == 4 && offsetof(TTableCard, id) == 72);
static_assert(offsetof(TTableCard, meldslot) == 76 && offsetof(TTableCard, meldindex) == 80);
static_assert(offsetof(TTableCard, flight) == 88);

// One stack: a hand, a pile or a meld area. Card 1 is the bottom of a pile, anz its top.
struct TSpieler {
  platform::TRangeArray<TTableCard, 1, HANDMAX> k;
  int32_t anz = 0;
  int32_t nr = 0;          // the stack's number; for a hand the seat
  TPlacement base;         // resting placement
  TPlacement current;      // drawn now; equals base except while sliding
  TPlacement plateplace;   // the seat's player plate
  THand hand;              // the cards as a compact list
  uint8_t sliding = 0;
  float slideprogress = 0;
  uint8_t slidestarted = 0;
  TPlacement slidetarget;
  int32_t slideargument = 0;
  float slidespeed = 0;
  int32_t slidetick = 0;
  char seattexts[24] = {};
  int32_t handnr = 0;      // the stack's number, copied along with the compact list
};
static_assert(sizeof(TSpieler) == 35476);
static_assert(offsetof(TSpieler, anz) == 34528 && offsetof(TSpieler, base) == 34536);
static_assert(offsetof(TSpieler, plateplace) == 34584 && offsetof(TSpieler, hand) == 34608);
static_assert(offsetof(TSpieler, sliding) == 35402 && offsetof(TSpieler, slideprogress) == 35404);
static_assert(offsetof(TSpieler, slidestarted) == 35408 && offsetof(TSpieler, slidetarget) == 35412);
static_assert(offsetof(TSpieler, slidespeed) == 35440 && offsetof(TSpieler, slidetick) == 35444);
static_assert(offsetof(TSpieler, seattexts) == 35448 && offsetof(TSpieler, handnr) == 35472);

// One started move that has not yet arrived.
struct TCardMove {
  uint8_t kind = 0;
  int32_t fromstack = 0, fromindex = 0, tostack = 0, toindex = 0;
};

// One arrived move; stacks as absolute numbers (a shadow is reported by its live number).
struct TArrivedMove {
  int32_t fromstack = 0, tostack = 0, fromindex = 0, toindex = 0;
  uint8_t kind = 0;
};

constexpr int STACKCOUNT = 20;
// Each card slot of the live and shadow stacks carries at most one move at a time.
constexpr int MOVEMAX = 2 * STACKCOUNT * HANDMAX;

} // namespace cardtable
