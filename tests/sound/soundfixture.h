// Sound test helpers: WAV files built byte by byte, and a program folder with a sound folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/testsupport.h"

namespace soundtest {

// A chunk as it lies in the file (the pad byte of an odd size is added when written).
struct Chunk {
  std::string id, body;
  bool pad = true;
};
std::string fmtchunk(int32_t rate, int32_t channels, int32_t bits, int16_t tag = 1, int32_t size = 16);
// RIFF/WAVE bytes of the chunks, the RIFF size telling the truth.
std::string riff(const std::vector<Chunk>& chunks);
// A PCM file of frames whose byte i is (i * 7 + 3) mod 256.
std::string pcmwav(int32_t rate, int32_t channels, int32_t bits, int32_t frames);
std::string pattern(size_t n);

// programfolder/data/sound and data/music of a test.
class ProgramFolder {
public:
  ProgramFolder();
  std::string path() const { return dir.path(); }
  std::string sound() const { return dir.path() + "/data/sound"; }
  // Writes data/sound/<name> (name may hold a voice folder).
  void add(const std::string& name, const std::string& bytes) const;
  // A mono 22050 Hz voice or effect of the given length.
  void addsound(const std::string& name, double seconds) const;

private:
  testsupport::TempDir dir;
};

} // namespace soundtest
