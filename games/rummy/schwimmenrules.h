// Schwimmen's rules as plain functions on cards and card lists: card points, a hand's value, the
// value's text, the deck, the seat order, the knock's last round and the deal's result.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cardtable/typen.h"

namespace games {

constexpr int32_t SWTHIRTYONE = 310, SWPASCH = 305; // values in tenths of a point

// 7, 8, 9 their face; Jack, Queen, King and 10 ten; the Ace eleven.
int32_t schwimmenCardPoints(const cardtable::TCard& card);
// The best suit's sum in tenths, at most 310; with pasch three of a rank count 305, three Aces 310.
int32_t schwimmenHandValueOf(const cardtable::THand& hand, bool pasch);
// The value as the table writes it: whole points, "30,5" for the Pasch.
std::string schwimmenValueText(int32_t value);
// 32 cards, ranks 1..8 of suits 1..4, rank by rank.
std::vector<cardtable::TCard> schwimmenDeckCards();
int32_t schwimmenNextSeat(int32_t seat, int32_t n);
int32_t schwimmenPrevSeat(int32_t seat, int32_t n);
// After a knock: does seat t still have its turn, seen from the seat whose turn has begun?
bool schwimmenStillPlays(int32_t t, int32_t mover, int32_t n, bool knocked, int32_t nachklopf);

// The deal's result: the points of each seat, the seats named, and the winner field (a seat with the
// best hand: seat 1 when it holds the best value, else the lowest such seat).
using TSwValues = std::array<int32_t, 7>; // per seat 1..6
struct TSchwimmenResult {
  TSwValues points{};
  std::vector<int32_t> named; // the best (positive) or the worst (negative) seats
  int32_t value = 0;          // their value
  int32_t winner = 1;
};
TSchwimmenResult schwimmenScore(const TSwValues& values, int32_t seats, bool posscore);

} // namespace games
