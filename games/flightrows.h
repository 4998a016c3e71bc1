// How each game's cards fly, lift and land: one flight row per game, kept together so the flights
// of all games can be read side by side. Each game's unit takes its row.
#pragma once
#include "cardtable/flightrules.h"

namespace games {

cardtable::TFlightRules maumauflights();
cardtable::TFlightRules skatflights();
cardtable::TFlightRules schwimmenflights();
cardtable::TFlightRules rommeflights();
cardtable::TFlightRules canastaflights();
// Doppelkopf and Schafkopf.
cardtable::TFlightRules partnershipflights();
cardtable::TFlightRules schnapsenflights();
cardtable::TFlightRules pokerflights();
cardtable::TFlightRules blackjackflights();
cardtable::TFlightRules jassflights();
cardtable::TFlightRules heartsflights();
cardtable::TFlightRules warflights();
cardtable::TFlightRules oldmaidflights();

} // namespace games
