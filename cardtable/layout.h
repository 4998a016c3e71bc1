// Where every stack and card lies on the table: seats, hand fans, open hands, trick landings, the
// table stacks of each game, and the small view queries of the table drawing. Nothing here draws:
// it writes placements into the stack records.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"

namespace cardtable {

// The angle constant the layout formulas are written with.
constexpr double PI_LAYOUT = 3.14159;

// Table position 1..6 of a seat: 2 at the human's left, 4 opposite, 6 at the right.
int32_t seatpos(int32_t seat);
// The seat sits in the far row of three (table positions 3 to 5 with five and six seats).
bool farrowseat(int32_t seat);
// Base placement of a hand and the places of its cards 1..anz, fanned for n cards.
void placehand(TSpieler& stack, bool open, float n);
// The fan place of card i of n.
void placefancard(const TSpieler& stack, int32_t i, TCardPlace& place, float n);
// Placement of a seat's hand laid open on the table, from its base placement.
void openhandpos(const TPlacement& base, int32_t seat, TPlacement& out);
// From above with five and six seats an open hand lies in the far row.
bool toprowhand(int32_t seat);
// Landing place of a card that this seat plays to the trick.
void tricklanding(int32_t seat, int32_t turns, TCardPlace& place);
// Lays out every stack for the current game and view; fill also empties the table stacks.
void tablelayout(bool fill);
// Top-view seats of the meld and partnership games, and the tutorial's shifts.
void seatviewlayout();
// Per-game offsets of one stack.
void adjuststack(TSpieler& stack);
// Loads the model-view matrix of the table camera (debug orbit, perspective tilt, tutorial lift).
void setcamera();
// Height offset of card j in the stock.
float stockheight(int32_t j);

bool iswidescreen();
float widescreenshift();
float widescreenscale();
float tablesizefactor(bool flag);
// How far the own melds just above the own hand stand back in the top view for the cards' size.
float topnearback();
// How much narrower than 16:9 the window is: 0 at 16:9 and wider, 1 at 4:3 and narrower.
double windownarrowness();
// No last-trick panel fades and no chat bubble is shown.
bool tableoverlayfree();
bool canhighlighthand(int32_t stack);
// A card of the meld table that belongs to another side than the seat to act, marked while the
// seat chooses where to lay off (steps 9 and 10).
bool othersmeldcard(const TTableCard& card, int32_t stack);
// Stack 12 holds the melds of the meld table (Dezod, Gin Rummy, Canasta while melds are laid).
bool meldtableon();
// The stack's lifted cards (rising or up, not lowering), in stack order with their places in pos.
THand64 liftedcards(int32_t stack);
bool isfacedownpile(int32_t stack);
// The card is the first, or the topmost that is not in flight.
bool istoppilecard(int16_t stack, int16_t i);
// Element id of hand slot i (above 54: slot 54).
int32_t handslotelem(int32_t i);
void clearplace(TCardPlace& place);

} // namespace cardtable
