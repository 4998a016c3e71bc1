// The table environment: the parameter file of a table folder and the table and room textures.
#pragma once
#include <cstdint>
#include <string>

#include "controller/central.h"
#include "shell/globals.h"

namespace framework {
class TTSRApplication;
}

namespace shell {

using cardtable::tex_out;
using cardtable::tex_boden;
using cardtable::tex_tisch;
using cardtable::tex_tisch3;
using cardtable::tex_tischlm;
using cardtable::tex_tischlm_b;

// The texture set folder: installation + "/data/bilder/" + set number + "/".
std::string texturesetdir(const framework::TTSRApplication& form);

// Reads the 14 keys of a "param.txt" text (in their fixed order, each followed by a two-character
// decimal value) into env and sets paramloaded. A missing key or a value that is not a number
// leaves env unchanged and answers false.
bool readparamtext(const std::string& text, TEnvParam& env);

// The table and room part of the environment: copies the table folder's "param.txt" into the user
// folder, reads that copy and makes the table and room textures when the table or the room changed;
// reload forces it. A damaged "param.txt" is reported and the previous values stay.
void loadtableenv(framework::TTSRApplication& form, bool reload);

// The game timings of the speed and display-time levels: the card flight speed, the pause before a
// computer's move and how long bubbles and messages stay, with the per-game factors.
struct TTimings {
  int32_t animspeed = 18, aipause = 420, showtime = 950;
};
TTimings timingsfor(int32_t speed, int32_t displaytime, controller::TGameType game, bool debug);

// The pace of the cards and the computer from the display options (a tutorial game has its own).
void applytimings(framework::TTSRApplication& form);
// The whole environment loader: the display options of "Anzeige" into envparam, the timings, the card
// textures when the deck changed and the table and room when they changed (reload forces both);
// renames gives the seats of a new match new opponents.
void loadenv(framework::TTSRApplication& form, bool reload, bool renames);

// The settings the game step reads each frame: the timings of the display options and the form's
// debug and pause switches. Fast play is the developers' tools' own switch.
void syncstepsettings(const framework::TTSRApplication& form);

} // namespace shell
