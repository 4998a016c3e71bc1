// The "Highscore" dialog filled with the current game's lists, and hs.dat loaded at start-up.
#pragma once
#include <cstdint>

#include "framework/tessera.h"

namespace shell {

// The list of the current game (Gin Rummy keeps its own beside Dezod's).
int32_t highscorelistofgame();
// How many categories the current game has (1..3).
int32_t highscorecategories();
// Fills the dialog with the current game's list of category 1..3.
void buildhighscore(framework::TTSRApplication& form, int32_t category);
// Sizes the category buttons' captions to fit their buttons as this window draws them.
void fithighscorecaptions(framework::TTSRApplication& form);
// Fills the dialog with category 1 and opens it.
void openhighscores(framework::TTSRApplication& form);
// Loads hs.dat; a damaged file is reported with the name it was kept under.
void loadhighscorefile(framework::TTSRApplication& form);
void savehighscorefile();
// Answers the dialog's buttons and the "Bestenliste" entry of "Extras".
void registerhighscorehandlers();

} // namespace shell
