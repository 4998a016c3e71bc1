// Doppelkopf: what the card table asks of the game.
#pragma once
#include <cstdint>

#include "cardtable/typen.h"
#include "controller/gameunit.h"

namespace games {

bool dokoIsTrump(const cardtable::TCard& c);
bool dokoIsOpenHand(int32_t player);
bool dokoCanPlayOn(const cardtable::TCard& card, const cardtable::TCard& target);
bool dokoCanPlayCard(const cardtable::TTableCard& card);
// Height step between stacked trick cards.
float dokoTrickHeight();
// Fade level 0..1 of the last-trick panel (Doppelkopf and Schafkopf).
float lastTrickFade();
// Plate icons of a seat: 0 none, above 0 drawn, 2 drawn crossed out.
int32_t dokoIconDoppelkopf(int32_t seat);
int32_t dokoIconFuchs(int32_t seat);
int32_t dokoIconFuchsLetzter(int32_t seat);
int32_t dokoIconKarlchen(int32_t seat);
int32_t dokoIconKarlchenGefangen(int32_t seat);
int32_t dokoIconDulle(int32_t seat);
int32_t dokoIconSchwein(int32_t seat);
int32_t dokoIconHochzeit(int32_t seat);
// The seat n places after seat, wrapped into 1..players.
int32_t dokoSeatAfter(int32_t seat, int32_t n);
// 9 unknown, 10 or 11 the two parties.
int32_t dokoPartei(int32_t seat, int32_t view);

// The game's row of the unit table.
controller::TGameUnit doppelkopfunit();

} // namespace games
