// The setup of a network game in the game room "Netzwerkspiel": the seat rows with their seat and
// strength selectors, the rule options of the game, the player count that "Start" waits for, the
// rules text the room sends and reads, and the agreed rules written into the game at its start.
#pragma once
#include <string>

#include "cardtable/typen.h"
#include "net/netrules.h"

namespace shell {

class Tglapp;

// The game the room offers its options for: the edition (Gin Rummy under its own code).
cardtable::TGameType setupgame();
// Fills the room from the session and its selectors. init: a new room (the first values of the
// options, the seats open); ashost: this machine opened it.
void refreshSetupDialog(Tglapp& form, bool init, bool ashost);
// The players option 1 asks for.
int32_t setupplayers(Tglapp& form);
// "Start" may be pressed: every human is ready and the seats taken are the players option 1 asks for.
bool setupstartallowed(Tglapp& form);
// The rules text of the room as its selectors stand; the parsed copy is kept (setuprules).
std::string setupRulesText(Tglapp& form);
// A received rules text: the options, seats and game name of the host's room.
void readSetupRules(Tglapp& form, const std::string& text, int32_t sender);
// The rules as the room last sent or read them.
const net::TUniRegelStruktur& setuprules();
// The name of the game the room sets up (the title of the room).
const std::string& setupname();
void setsetupname(Tglapp& form, const std::string& name);
// The agreed rules into the game's options, and the computer seats' names and levels; the network
// match is about to start.
void applyNetRules(Tglapp& form);
// The session's rules hooks and the game side's rules step.
void connectnetsetup();

} // namespace shell
