// Our own RIFF/WAVE reader: finds the PCM data of a file so that it can become a sound buffer.
#pragma once
#include <cstdint>
#include <string>

namespace controller {

// Reader error codes.
enum TWaveError : uint8_t {
  weNone = 0,
  weEmpty = 1,       // no file, an empty file, or data read without an open file
  weCannotOpen = 2,
  weNoRiff = 3,
  weNoWave = 4,
  weFormat = 5,      // RIFF size is not the file size - 8, or neither PCM nor ADPCM
  weNoData = 6,      // no "data" chunk
  weNoFormat = 7,    // no "fmt " chunk
  weUnplayable = 8,  // PCM of a shape no device plays (channels, bits, rate, block size)
  weAdpcm = 9
};

// The "fmt " chunk as stored (18 bytes).
struct TWaveFormat {
  int16_t formattag = 0, channels = 0;
  int32_t samplespersec = 0, avgbytespersec = 0;
  int16_t blockalign = 0, bitspersample = 0, extrasize = 0;
};

struct TWave {
  std::string file;          // the whole file; empty when none is open
  bool isopen = false;
  int32_t dataoffset = 0, datasize = 0, samplecount = 0;
  int32_t readpos = 0;       // bytes of the data already read
  TWaveError error = weNone;
  TWaveFormat format;
};

// Opens and reads the header; false with error set when the file is no playable PCM WAV.
bool wavopen(const std::string& path, TWave& w);
// Reads the header of file bytes already in memory (takes them over).
bool wavreadheader(std::string&& bytes, TWave& w);
// Copies up to count bytes of the remaining data; -1 without an open file.
int32_t wavread(TWave& w, int32_t count, void* buffer);
// Whether a file was open; clears the record.
bool wavclose(TWave& w);
// The message a refused file is reported with.
std::string waveerrortext(TWaveError e);

} // namespace controller
