// How each game's cards move: one move row per game, kept together so the flights of all games
// can be read side by side. Each game's unit takes its row.
#pragma once
#include "cardtable/moverules.h"

namespace games {

cardtable::TMoveRules skatmoves();
cardtable::TMoveRules schwimmenmoves();
cardtable::TMoveRules rommemoves();
cardtable::TMoveRules canastamoves();
cardtable::TMoveRules doppelkopfmoves();
cardtable::TMoveRules schafkopfmoves();
cardtable::TMoveRules schnapsenmoves();
cardtable::TMoveRules blackjackmoves();
cardtable::TMoveRules jassmoves();
cardtable::TMoveRules heartsmoves();
cardtable::TMoveRules warmoves();
// Go Fish and Old Maid.
cardtable::TMoveRules askingmoves();

} // namespace games
