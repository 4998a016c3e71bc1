// voicegen SOURCEDIR WORDS OUTDIR CACHEDIR: speaks every phrase of the six voices' phrase tables
// (SOURCEDIR/<v>/codes.txt, UTF-8) and every word of WORDS into OUTDIR/<v>/<name>.wav, named as the
// program looks them up. Spoken files are kept in CACHEDIR by their text and voice, so a rebuild
// only speaks what changed.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "controller/soundname.h"
#include "platform/cp1252.h"
#include "tools/toolshell.h"

namespace {

namespace fs = std::filesystem;
using toolshell::fnv;
using toolshell::readtext;
using toolshell::run;

constexpr int PARALLEL = 4;
constexpr const char* RECIPE = "voice-2"; // change to speak everything again

// Three women and three men, each with a pace and pitch of their own.
struct TVoice {
  const char* variant;
  const char* speed;
  const char* pitch;
};
const TVoice voices[controller::VOICES] = {
  {"de+anika", "150", "55"}, {"de+f4", "158", "62"}, {"de+linda", "146", "48"},
  {"de+m3", "152", "42"},    {"de+Michael", "148", "34"}, {"de+norbert", "160", "50"},
};

struct TJob {
  std::string text;   // UTF-8, what is said
  std::string cached; // the spoken file in the cache
  int voice;
};

// The words of a phrase as spoken: the caller's "%" and the question mark it carries are left out.
std::string spoken(const std::string& phrase) {
  std::string out;
  for (char c : phrase)
    if (c != '%') out += c;
  return out;
}

// Speaks one job into the cache (in a child process, so that several run at once).
pid_t startjob(const TJob& j) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const TVoice& v = voices[j.voice - 1];
  const std::string raw = j.cached + ".raw.wav", tmp = j.cached + ".tmp.wav";
  int rc = run({"espeak-ng", "-v", v.variant, "-s", v.speed, "-p", v.pitch, "-w", raw, j.text});
  // Headroom first, then a little room around the voice, no rumble, a level that sits with the effects.
  if (rc == 0)
    rc = run({"sox", "-R", raw, "-r", "22050", "-b", "16", "-c", "1", tmp, "gain", "-6", "highpass", "70",
              "lowpass", "7500", "reverb", "12", "50", "30", "pad", "0", "0.1", "gain", "-n", "-2"});
  if (rc == 0) rc = std::rename(tmp.c_str(), j.cached.c_str()) == 0 ? 0 : 1;
  std::remove(raw.c_str());
  _exit(rc);
}

bool runall(const std::vector<TJob>& jobs) {
  size_t next = 0;
  int running = 0;
  bool ok = true;
  while (next < jobs.size() || running > 0) {
    while (running < PARALLEL && next < jobs.size()) {
      if (fs::exists(jobs[next].cached)) {
        ++next;
        continue;
      }
      if (startjob(jobs[next++]) < 0) return false;
      ++running;
    }
    if (running == 0) break;
    int status = 0;
    if (wait(&status) > 0) {
      --running;
      ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  return ok;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: voicegen SOURCEDIR WORDS OUTDIR CACHEDIR\n");
    return 1;
  }
  const fs::path src = argv[1], words = argv[2], out = argv[3], cache = argv[4];
  fs::create_directories(cache);
  std::vector<std::string> wordlist;
  {
    std::istringstream in(readtext(words));
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') wordlist.push_back(line);
  }
  std::vector<TJob> jobs;
  std::map<fs::path, std::string> targets; // output file to its cached recording
  for (int v = 1; v <= controller::VOICES; ++v) {
    std::vector<std::string> texts = wordlist;
    for (const auto& list : controller::splitcodes(readtext(src / std::to_string(v) / "codes.txt")))
      for (const std::string& p : list)
        if (controller::phraseneedsfile(p)) texts.push_back(p);
    fs::create_directories(out / std::to_string(v));
    for (const std::string& t : texts) {
      const std::string name = controller::soundname(platform::utf8tocp1252(t), false, false, {});
      const TVoice& voice = voices[v - 1];
      const std::string key = std::string(RECIPE) + voice.variant + voice.speed + voice.pitch + spoken(t);
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv(key)));
      const std::string cached = (cache / (std::string(hex) + ".wav")).string();
      if (targets.emplace(out / std::to_string(v) / (name + ".wav"), cached).second)
        jobs.push_back({spoken(t), cached, v});
    }
  }
  if (!runall(jobs)) {
    std::fprintf(stderr, "voicegen: speaking failed\n");
    return 1;
  }
  for (const auto& [target, cached] : targets) fs::copy_file(cached, target, fs::copy_options::overwrite_existing);
  return 0;
}
