// Finding games on the local network for "Netzwerkspiel teilnehmen": the UDP search, or the probe
// of the candidate hosts once the UDP discovery failed, and the found games shown in "Spiele im
// Netzwerk".
#pragma once
#include <string>

#include "cardtable/typen.h"
#include "net/discovery.h"

namespace shell {

class Tglapp;

// Points the LAN search's and the probe's hooks at the main form (start-up).
void connectlan();

// The search as the join dialog runs it with no host typed; nothing while a network game runs.
net::TFoundGames searchlan(cardtable::TGameType game, bool netgamerunning);
// Fills the list of "Spiele im Netzwerk" with the found games, the top entry shown and the first
// chosen; false (and the list untouched) when there are none.
bool showfoundgames(Tglapp& form, const net::TFoundGames& found);
// The host of the chosen entry of the list (entries count from 1); empty when none is chosen.
std::string chosenhost(Tglapp& form, const net::TFoundGames& found);

} // namespace shell
