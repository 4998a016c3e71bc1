// The table environment: the parameter file of a table folder and the table and room textures.
#pragma once
#include <cstdint>
#include <string>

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

// The least of the environment loader: copies the table folder's "param.txt" into the user folder,
// reads that copy and makes the table and room textures. reload forces the textures again.
void loadenv(framework::TTSRApplication& form, bool reload);

} // namespace shell
