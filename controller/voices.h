// The opponents' voices: the phrase tables of the six voices, and how a text becomes a voice file.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "controller/soundname.h"

namespace controller {

class TSoundFiles;

// Emotions -3..3 are spoken as codes 27..33; comments and claims use the codes up to 41.
constexpr int32_t EMOTION_BASE = 30, FIRST_COMMENT_CODE = 27, LAST_COMMENT_CODE = 41;

// The voice file of a text in a voice folder: the first of the three name forms that exists, else
// the last. folder: the sound folder without a trailing "/".
std::string voicefile(const TSoundFiles& files, const std::string& t, int32_t voicefolder, const TVoiceRules& rules);

// The phrase tables of the six voices, read once at start.
class TSCReader {
public:
  // Reads "<soundfolder>/<v>/codes.txt" for v = 1..6; a missing table or phrase file is reported
  // once in the error log and that voice or phrase stays silent.
  TSCReader(const TSoundFiles& files, uint8_t edition = 3, const TVoiceRules& rules = {});
  // A phrase of the code for the voice, never the same twice in a row while there are two or more.
  std::string pick(int32_t code, int32_t voice);
  int32_t count(int32_t code, int32_t voice) const;
  const std::string& phrase(int32_t voice, int32_t code, int32_t n) const;
  // Reads one table's text into the voice's phrases (the codes unused by the edition stay empty).
  void parsetable(int32_t voice, const std::string& text, uint8_t edition);

private:
  using TCodePhrases = std::array<std::string, PHRASES>;
  std::array<std::array<TCodePhrases, LAST_CODE - FIRST_CODE + 1>, VOICES> phrases;
  std::array<std::array<int32_t, LAST_CODE - FIRST_CODE + 1>, VOICES> phrasecount{};
  std::array<std::array<uint8_t, LAST_CODE - FIRST_CODE + 1>, VOICES> lastphrase{};
};

} // namespace controller
