// How each game's table is drawn: its plates, tags and pictures and the order, faces and shading
// of its cards, one draw row per game, kept together so the games can be read side by side. Each
// game's unit takes its row.
#pragma once
#include "cardtable/drawrules.h"

namespace games {

cardtable::TDrawRules maumaudraws();
cardtable::TDrawRules skatdraws();
cardtable::TDrawRules rommedraws();
cardtable::TDrawRules canastadraws();
cardtable::TDrawRules doppelkopfdraws();
cardtable::TDrawRules schafkopfdraws();
cardtable::TDrawRules schnapsendraws();
cardtable::TDrawRules pokerdraws();
cardtable::TDrawRules blackjackdraws();
cardtable::TDrawRules jassdraws();
cardtable::TDrawRules heartsdraws();
cardtable::TDrawRules wardraws();
// Go Fish and Old Maid.
cardtable::TDrawRules askingdraws();

} // namespace games
