/*
 * Turns what an opponent says into a phrase and a phrase into a sound file. The constructor reads
 * each voice's table through parsetable and looks up the files its phrases need, reporting gaps
 * without stopping. Afterwards pick draws phrases at random, with count as the range check that
 * phrase and pick both rely on.
 */
#include "controller/voices.h"

#include "cardtable/gtool.h"
#include "controller/soundfiles.h"
#include "platform/files.h"

namespace controller {

namespace {

bool between(int32_t c, int32_t lo, int32_t hi) { return c >= lo && c <= hi; }
} // namespace

std::string voicefile(const TSoundFiles& files, const std::string& t, int32_t voicefolder, const TVoiceRules& rules) {
  const std::string dir = files.folder() + "/" + std::to_string(voicefolder) + "/";
  std::string path;
  for (const auto& [withoutquotes, strict] : {std::pair{false, false}, {true, false}, {false, true}}) {
    // When no form exists, the strict path is still returned, so the caller has to test it again;
    // the constructor names that path in its report.
    path = dir + soundname(t, withoutquotes, strict, rules) + ".wav";
    if (files.exists(path)) break;
  }
  return path;
}

TSCReader::TSCReader(const TSoundFiles& files, uint8_t edition, const TVoiceRules& rules) {
  for (int32_t v = 1; v <= VOICES; ++v) {
    const std::string path = files.folder() + "/" + std::to_string(v) + "/codes.txt";
    const std::optional<std::string> text = files.exists(path) ? platform::readfile(path) : std::nullopt;
    if (!text) {
      reportsoundfile(path, "missing phrase table: this voice stays silent");
      continue;
    }
    parsetable(v, *text, edition);
    for (int32_t c = FIRST_CODE; c <= LAST_CODE; ++c)
      for (int32_t n = 1; n <= count(c, v); ++n) {
        const std::string& p = phrase(v, c, n);
        if (!phraseneedsfile(p)) continue;
        const std::string f = voicefile(files, p, v, rules);
        if (!files.exists(f)) reportsoundfile(f, "missing voice file of phrase " + std::to_string(v) + "." +
                                                      std::to_string(c) + "." + std::to_string(n));
      }
  }
}

void TSCReader::parsetable(int32_t voice, const std::string& text, uint8_t edition) {
  const auto codes = splitcodes(text);
  for (int32_t c = FIRST_CODE; c <= LAST_CODE; ++c) {
    const std::vector<std::string>& list = codes[c - FIRST_CODE];
    for (size_t n = 0; n < list.size(); ++n) phrases[voice - 1][c - FIRST_CODE][n] = list[n];
    // The texts of a code unused by the edition are stored, but its count of 0 hides them from
    // phrase and pick.
    phrasecount[voice - 1][c - FIRST_CODE] = isunusedcode(c, edition) ? 0 : static_cast<int32_t>(list.size());
  }
}

int32_t TSCReader::count(int32_t code, int32_t voice) const {
  if (!between(voice, 1, VOICES) || !between(code, FIRST_CODE, LAST_CODE)) return 0;
  return phrasecount[voice - 1][code - FIRST_CODE];
}

const std::string& TSCReader::phrase(int32_t voice, int32_t code, int32_t n) const {
  // Static, because a reference to it is returned.
  static const std::string none;
  if (!between(n, 1, count(code, voice))) return none;
  return phrases[voice - 1][code - FIRST_CODE][n - 1];
}

std::string TSCReader::pick(int32_t code, int32_t voice) {
  const int32_t n = count(code, voice);
  if (n == 0) return "";
  uint8_t& last = lastphrase[voice - 1][code - FIRST_CODE];
  int32_t i = 1 + cardtable::rndint(n);
  // A repeat moves on to the next phrase and wraps at the end: with n = 3 and last = 3, a drawn 3
  // becomes 3 % 3 + 1 = 1. last starts at 0, which no draw equals.
  if (i == last && n > 1) i = i % n + 1;
  last = static_cast<uint8_t>(i);
  return phrase(voice, code, i);
}

} // namespace controller
