// The sound generator: the table's effects and the music, synthesised by our own code.
#pragma once
#include <string>

namespace soundart {

// Writes every effect of the effect table, with its variants, as WAV files into dir.
bool makeeffects(const std::string& dir);
// Writes music track 1 or 2 as a stereo WAV file.
bool makemusic(int track, const std::string& path);

} // namespace soundart
