// The "Spielliste" after a game: the lists the game end left, its button that goes on with the
// match or ends it with the result box and the highscore entry.
#pragma once

namespace shell {

class Tglapp;

// Points the controller's game-end hook, texts and names at the form and answers the list's button.
void connectgamelist(Tglapp& form);
// Puts those hooks back to their defaults before the form goes.
void disconnectgamelist();
// Writes the game end's lists into the dialog and shows it.
void showgamelist(Tglapp& form);
// The list's button: the next game, or at the end of the match the result and the highscore.
void gamelistbutton(Tglapp& form);

} // namespace shell
