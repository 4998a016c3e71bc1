/*
 * Builds WAV files in memory and writes them into a temporary program folder for the sound tests.
 * The bytes grow from the inside out: pattern fills the samples, fmtchunk describes them, riff
 * puts id and size before each chunk, and pcmwav joins the three. ProgramFolder makes its folders
 * on construction and then takes such bytes by name.
 */
#include "sound/soundfixture.h"

#include <filesystem>

#include "platform/files.h"

namespace soundtest {

namespace {

// The lowest byte comes first, as RIFF wants it: le(22050, 4) is 22 56 00 00 in hex.
std::string le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
  return s;
}

} // namespace

std::string pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  return s;
}

std::string fmtchunk(int32_t rate, int32_t channels, int32_t bits, int16_t tag, int32_t size) {
  const int32_t align = channels * bits / 8;
  std::string b = le(static_cast<uint16_t>(tag), 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) +
                  le(align, 2) + le(bits, 2);
  b.resize(static_cast<size_t>(size), '\0');
  // From 18 bytes on, the field at 16 counts what follows it: size 40 stores 22.
  if (size >= 18) b.replace(16, 2, le(static_cast<uint32_t>(size - 18), 2));
  return b;
}

std::string riff(const std::vector<Chunk>& chunks) {
  std::string body = "WAVE";
  for (const Chunk& c : chunks) {
    body += c.id + le(static_cast<uint32_t>(c.body.size()), 4) + c.body;
    // The chunk's own size leaves the pad byte out, but the RIFF size below includes it.
    if (c.pad && c.body.size() % 2) body += '\0';
  }
  return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

std::string pcmwav(int32_t rate, int32_t channels, int32_t bits, int32_t frames) {
  return riff({{"fmt ", fmtchunk(rate, channels, bits)},
               {"data", pattern(static_cast<size_t>(frames * channels * bits / 8))}});
}

ProgramFolder::ProgramFolder() {
  std::filesystem::create_directories(sound());
  std::filesystem::create_directories(dir.path() + "/data/music");
}

void ProgramFolder::add(const std::string& name, const std::string& bytes) const {
  const std::string p = sound() + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(p).parent_path());
  platform::writefileatomic(p, bytes);
}

void ProgramFolder::addsound(const std::string& name, double seconds) const {
  add(name, pcmwav(22050, 1, 16, static_cast<int32_t>(seconds * 22050)));
}

} // namespace soundtest
