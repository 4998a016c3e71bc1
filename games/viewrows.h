// What each game's views show differently: its highscore lists, its cards' size and pace, its
// words, hints and panels, one view row per game, kept together so the games can be read side by
// side. Each game's unit takes its row.
#pragma once
#include "controller/viewrules.h"

namespace games {

controller::TViewRules maumauviews();
controller::TViewRules skatviews();
controller::TViewRules schwimmenviews();
controller::TViewRules rommeviews();
// Gin Rummy, started as a game of its own.
controller::TViewRules ginrummyviews();
controller::TViewRules canastaviews();
controller::TViewRules doppelkopfviews();
controller::TViewRules schafkopfviews();
controller::TViewRules schnapsenviews();
controller::TViewRules pokerviews();
controller::TViewRules blackjackviews();
// 17 und 4, started as a game of its own.
controller::TViewRules siebzehnundvierviews();
controller::TViewRules jassviews();
controller::TViewRules heartsviews();
controller::TViewRules warviews();
controller::TViewRules gofishviews();
controller::TViewRules oldmaidviews();

} // namespace games
