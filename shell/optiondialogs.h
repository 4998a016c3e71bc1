// The option dialogs of the games and the helpers of their common structure, built by diagcreate in its
// fixed order (dialog numbers name the state files, so the order is part of the stored data).
#pragma once
#include <cstdint>

namespace shell {

// "Kontra", "Bock und Ramsch", "Um Geld spielen" and the option dialogs of Skat and Mau Mau (16..20).
void makeskatmaumaudialogs();
// The option dialogs of Schwimmen, Dezod, Canasta, Doppelkopf, Schafkopf and Poker (33..38), then the
// label of the window-button dialog that ends this stretch.
void makeoptiondialogs1();
// The option dialogs of Schnapsen, Blackjack, 17 und 4, Sechsundsechzig, Jass, Hearts, Go Fish, Old Maid,
// War and Gin Rummy (53..62).
void makeoptiondialogs2();
// The Doppelkopf rules dialog (67).
void makedokoregeln();
// Moves the elements of every titled dialog numbered 7 or higher down below its title band.
void ziehrunter();
// Makes gametype the current game: the game type of cg and the option dialog shown by "Neues Spiel".
void selectgame(uint8_t gametype);

} // namespace shell
