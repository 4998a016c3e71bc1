// Doppelkopf's info panel (each seat's party or solo picture, the Re and Kontra marks) and the
// computer opponents' voice comments.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "cardtable/plates.h"
#include "games/partnership/dokostate.h"

namespace games {

// What "#ipanel" shows: the picture by each seat's plate (0 none) and, per announcement level
// 1..5, whether the Kontra and the Re party reached it.
struct TDokoPanel {
  std::array<int32_t, DKSEATS + 1> picture{};
  std::array<bool, 6> kontra{}, re{};
};
// The panel as seat 1 knows the deal (view 1 of the party table), deck the deck style 1..3.
TDokoPanel dokoPanelOf(const TDokoState& s, const cardtable::TIconPictures& p, int32_t deck);
// The panel's element of the mark of level 1..5 of the Kontra party (its left column) or the Re party.
int32_t dokoMarkElement(bool kontra, int32_t level);
// Refreshes "#ipanel" from the running game.
void dokoIpanel();

// A comment of the sound container: its kind, the mood range and the chance; chance 0 says nothing.
struct TDokoCommentCall {
  int32_t kind = 0, from = 0, to = 0, chance = 0;
};
// The comment of type 1..6 with its value (trick points or announcement level) by seat.
TDokoCommentCall dokoCommentOf(int32_t type, int32_t seat, int32_t value);
// Maybe lets the seat comment; in a network game only a computer seat does.
void dokoComment(int32_t type, int32_t seat, int32_t value);
// The seat that answers a trick of winner as its opponent: the first of the seats after and before
// the winner by 1..reach whose public party (view 0) is known and differs from the winner's; 0 none.
int32_t dokoOpponentOf(const TDokoState& s, int32_t winner, int32_t reach);
// The comments after a trick of winner worth points; messages tells whether it had special points.
// They draw on a random sequence of their own, so that the game's does not depend on the voices.
void dokoTrickComments(const TDokoState& s, int32_t winner, int32_t points, bool messages);
// The comment after a seat announced before the first lead of a solo, when the other party has
// announced already.
void dokoSoloAnnounceComment(const TDokoState& s, int32_t seat);

} // namespace games
