// narration SCRIPT OUTSCRIPT OGG CACHEDIR: speaks the explanations of a tutorial script (UTF-8) with
// espeak-ng into one narration file (Ogg Vorbis, made by sox) and writes the script in the program's
// code page with each narration section ("3" + "7" with the text "@") given its segment of that file
// in per mille: the segment of the explanation or message that follows it. Spoken pieces are kept in
// CACHEDIR by their text, so a rebuild only speaks what changed.
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "tools/toolshell.h"

namespace {

namespace fs = std::filesystem;
using toolshell::fnv;
using toolshell::readtext;
using toolshell::run;

constexpr const char* RECIPE = "narration-1"; // change to speak everything again
constexpr int RATE = 22050;
constexpr double PAUSE = 0.6; // seconds of quiet after each piece

// The fields of the script as written (comments and line breaks are the player's business).
std::vector<std::string> fields(const std::string& text) {
  std::vector<std::string> out;
  std::string f;
  for (char c : text) {
    if (c == '#') {
      out.push_back(f);
      f.clear();
    } else f += c;
  }
  out.push_back(f);
  return out;
}

char kindof(const std::string& header) {
  for (char c : header)
    if (c >= '0' && c <= '9') return c;
  return 0;
}

std::string subsof(const std::string& header) {
  const size_t p = header.find_first_of("0123456789");
  return p == std::string::npos ? "" : header.substr(p);
}

// What is said: placeholders and layout marks left out, a line break a pause.
std::string spoken(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      if (text[++i] == 'n') out += ". ";
      continue;
    }
    if (text[i] == '|' || text[i] == '\r' || text[i] == '\n') {
      out += ' ';
      continue;
    }
    out += text[i];
  }
  return out;
}

// The length of a sox-written mono 16-bit file in seconds.
double seconds(const fs::path& wav) {
  const std::string b = readtext(wav);
  size_t p = 12;
  while (p + 8 <= b.size()) {
    uint32_t len;
    std::memcpy(&len, b.data() + p + 4, 4);
    if (b.compare(p, 4, "data") == 0) return double(len) / (2.0 * RATE);
    p += 8 + len + (len & 1);
  }
  return 0;
}

bool speak(const std::string& text, const fs::path& cached) {
  if (fs::exists(cached)) return true;
  const std::string raw = cached.string() + ".raw.wav", tmp = cached.string() + ".tmp.wav";
  int rc = run({"espeak-ng", "-v", "de+f4", "-s", "150", "-p", "50", "-w", raw, text});
  if (rc == 0)
    rc = run({"sox", "-R", raw, "-r", std::to_string(RATE), "-b", "16", "-c", "1", tmp, "gain", "-4", "highpass", "70",
              "pad", "0", std::to_string(PAUSE), "gain", "-n", "-2"});
  std::remove(raw.c_str());
  if (rc != 0) return false;
  fs::rename(tmp, cached);
  return true;
}

std::string permille(double t, double total) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04d", int(std::lround(std::min(1000.0, 1000.0 * t / total))));
  return buf;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: narration SCRIPT OUTSCRIPT OGG CACHEDIR\n");
    return 1;
  }
  const fs::path cache = argv[4];
  fs::create_directories(cache);
  std::vector<std::string> f = fields(readtext(argv[1]));
  // Each narration section and the text it narrates.
  struct TPiece {
    size_t field;
    fs::path wav;
    double start = 0, length = 0;
  };
  std::vector<TPiece> pieces;
  for (size_t h = 0; h + 1 < f.size(); h += 2) {
    if (kindof(f[h]) != '3' || subsof(f[h]) != "37") continue;
    for (size_t n = h + 2; n + 1 < f.size(); n += 2) {
      if (kindof(f[n]) != '2' && kindof(f[n]) != '4') continue;
      const std::string said = spoken(f[n + 1]);
      const fs::path wav = cache / (std::to_string(fnv(said + RECIPE)) + ".wav");
      if (!speak(said, wav)) {
        std::fprintf(stderr, "narration: espeak-ng or sox failed on \"%s\"\n", said.c_str());
        return 1;
      }
      pieces.push_back({h + 1, wav});
      break;
    }
  }
  double total = 0;
  std::vector<std::string> join{"sox"};
  for (TPiece& p : pieces) {
    p.start = total;
    p.length = seconds(p.wav) - PAUSE;
    total += seconds(p.wav);
    join.push_back(p.wav.string());
  }
  if (pieces.empty() || total <= 0) {
    std::fprintf(stderr, "narration: nothing to narrate\n");
    return 1;
  }
  const std::string joined = cache.string() + "/joined.wav";
  join.push_back(joined);
  if (run(join) != 0 || run({"sox", joined, "-C", "3", argv[3]}) != 0) {
    std::fprintf(stderr, "narration: sox could not join or encode the narration\n");
    return 1;
  }
  std::remove(joined.c_str());
  for (const TPiece& p : pieces) f[p.field] = permille(p.start, total) + "-" + permille(p.start + p.length, total);
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) out += (i ? "#" : "") + f[i];
  std::ofstream(argv[2], std::ios::binary) << platform::utf8tocp1252(out);
  return 0;
}
