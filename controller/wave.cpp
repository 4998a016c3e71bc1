/*
 * Reads a WAVE file whole into memory, checks its header and hands out its sound data piece by
 * piece. wavopen loads the bytes and passes them to wavreadheader, which finds the chunks and
 * accepts only uncompressed PCM in a playable shape. wavread then copies from the kept bytes and
 * advances readpos, until wavclose resets the record. A refused file leaves an empty record
 * holding just the error.
 */
#include "controller/wave.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/files.h"

namespace controller {

namespace {

constexpr int32_t CHUNK_HEADER = 8, RIFF_HEADER = 12, FORMAT_BYTES = 18, PCM_FORMAT_BYTES = 16;
constexpr int16_t TAG_PCM = 1, TAG_ADPCM = 2;
constexpr int32_t MIN_RATE = 4000, MAX_RATE = 192000;

uint32_t le32(const std::string& s, size_t at) {
  // Each byte goes through uint8_t first; a negative char would otherwise spread its sign over the
  // higher bytes. The caller makes sure that four bytes are there.
  const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}
int16_t le16(const std::string& s, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}
bool fourcc(const std::string& s, size_t at, const char* id) { return s.compare(at, 4, id, 4) == 0; }

bool fail(TWave& w, TWaveError e) {
  // Resetting first also drops the file's bytes, so the error must be set afterwards.
  w = TWave();
  w.error = e;
  return false;
}

void readformat(const std::string& s, size_t at, uint32_t size, TWaveFormat& f) {
  // A short chunk leaves the later fields 0; a longer one is read as far as the record goes.
  std::string raw = s.substr(at, std::min<uint32_t>(size, FORMAT_BYTES));
  raw.resize(FORMAT_BYTES, '\0');
  f.formattag = le16(raw, 0);
  f.channels = le16(raw, 2);
  f.samplespersec = static_cast<int32_t>(le32(raw, 4));
  f.avgbytespersec = static_cast<int32_t>(le32(raw, 8));
  f.blockalign = le16(raw, 12);
  f.bitspersample = le16(raw, 14);
  f.extrasize = size >= FORMAT_BYTES ? le16(raw, 16) : 0;
}

// Walks every chunk to the end of the file; odd chunks carry a pad byte. The first "fmt " and the
// first "data" chunk count, wherever they lie.
void scanchunks(TWave& w, bool& hasformat, bool& hasdata) {
  const std::string& s = w.file;
  const size_t end = s.size();
  size_t pos = RIFF_HEADER;
  while (pos + CHUNK_HEADER <= end) {
    const uint32_t size = le32(s, pos + 4);
    const size_t body = pos + CHUNK_HEADER;
    const size_t avail = end - body;
    if (fourcc(s, pos, "fmt ") && !hasformat) {
      // A format chunk under 16 bytes does not count, and a later one may still be taken.
      hasformat = size >= PCM_FORMAT_BYTES && avail >= PCM_FORMAT_BYTES;
      if (hasformat) readformat(s, body, static_cast<uint32_t>(std::min<size_t>(size, avail)), w.format);
    } else if (fourcc(s, pos, "fact") && w.samplecount == 0 && w.format.formattag == TAG_ADPCM && avail >= 4) {
      w.samplecount = static_cast<int32_t>(le32(s, body));
    } else if (fourcc(s, pos, "data") && !hasdata) {
      hasdata = true;
      w.dataoffset = static_cast<int32_t>(body);
      // A data chunk that claims more than the file holds is cut to the bytes present.
      w.datasize = static_cast<int32_t>(std::min<size_t>(size, avail));
    }
    // Leaving here also keeps the sum below from running past the end.
    if (size > avail) break;
    // A chunk of 5 bytes with its body at 20 is followed by the next header at 26.
    pos = body + size + (size & 1);
  }
}

bool playablepcm(const TWaveFormat& f) {
  // The block size must fit the shape, 2 channels of 16 bits giving 4. It is therefore not 0 when
  // wavreadheader divides by it.
  return (f.channels == 1 || f.channels == 2) && (f.bitspersample == 8 || f.bitspersample == 16) &&
         f.samplespersec >= MIN_RATE && f.samplespersec <= MAX_RATE && f.blockalign == f.channels * f.bitspersample / 8;
}

} // namespace

bool wavopen(const std::string& path, TWave& w) {
  w = TWave();
  if (path.empty()) return fail(w, weEmpty);
  std::optional<std::string> bytes = platform::readfile(path);
  // A missing file is reported like an empty one; weCannotOpen means that it exists but could not
  // be read.
  if (!bytes) return fail(w, platform::fileexists(path) ? weCannotOpen : weEmpty);
  return wavreadheader(std::move(*bytes), w);
}

bool wavreadheader(std::string&& bytes, TWave& w) {
  w = TWave();
  w.file = std::move(bytes);
  const std::string& s = w.file;
  if (s.empty()) return fail(w, weEmpty);
  if (s.size() < CHUNK_HEADER || !fourcc(s, 0, "RIFF")) return fail(w, weNoRiff);
  // The stated size must match exactly, so a file cut short or with bytes appended is refused.
  if (le32(s, 4) != s.size() - CHUNK_HEADER) return fail(w, weFormat);
  if (s.size() < RIFF_HEADER || !fourcc(s, 8, "WAVE")) return fail(w, weNoWave);
  bool hasformat = false, hasdata = false;
  scanchunks(w, hasformat, hasdata);
  if (!hasformat) return fail(w, weNoFormat);
  if (w.format.formattag == TAG_ADPCM) return fail(w, weAdpcm);
  if (w.format.formattag != TAG_PCM) return fail(w, weFormat);
  if (!playablepcm(w.format)) return fail(w, weUnplayable);
  if (!hasdata) return fail(w, weNoData);
  // Only whole sample frames are played.
  w.datasize -= w.datasize % w.format.blockalign;
  // With 4-byte frames, 10 data bytes were cut to 8 and give 2 samples.
  w.samplecount = w.datasize / w.format.blockalign;
  w.isopen = true;
  w.error = weNone;
  return true;
}

int32_t wavread(TWave& w, int32_t count, void* buffer) {
  if (!w.isopen) {
    w.error = weEmpty;
    return -1;
  }
  // A negative count reads nothing, and at the end of the data the result is 0, distinct from the
  // -1 of a record that is not open.
  const int32_t n = std::clamp(count, 0, w.datasize - w.readpos);
  if (n > 0) std::memcpy(buffer, w.file.data() + w.dataoffset + w.readpos, static_cast<size_t>(n));
  w.readpos += n;
  return n;
}

bool wavclose(TWave& w) {
  const bool was = w.isopen;
  w = TWave();
  return was;
}

std::string waveerrortext(TWaveError e) {
  switch (e) {
  case weNone: return "";
  case weEmpty: return "no file or an empty file";
  case weCannotOpen: return "the file cannot be opened";
  case weNoRiff: return "no RIFF header";
  case weNoWave: return "not a WAVE file";
  case weFormat: return "damaged file or a format other than PCM";
  case weNoData: return "no sound data in the file";
  case weNoFormat: return "no format chunk";
  case weUnplayable: return "a PCM shape that cannot be played";
  case weAdpcm: return "ADPCM is not supported";
  }
  return "unknown error";
}

} // namespace controller
