// soundart effects DIR | soundart music TRACK FILE.wav
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/soundart.h"

// Maps the command line to one call of the sound generator; wrong arguments leave ok false, so
// they print both the usage and the failure line and exit with 1.
int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  bool ok = false;
  if (what == "effects" && argc == 3) ok = soundart::makeeffects(argv[2]);
  else if (what == "music" && argc == 4) ok = soundart::makemusic(std::atoi(argv[2]), argv[3]);
  else std::fprintf(stderr, "usage: soundart effects DIR | soundart music TRACK FILE.wav\n");
  if (!ok) std::fprintf(stderr, "soundart: failed\n");
  return ok ? 0 : 1;
}
