#include "controller/opponents.h"

#include <cctype>

namespace controller {

namespace {

constexpr int NAMEATTEMPTS = 21, VOICETRIES = 36, NEWOPPONENTEVERY = 4;

// Female records speak with voices 1..3, male ones with 4..6: the next voice of the record's range.
uint8_t nextvoice(uint8_t voice, uint8_t gender) { return uint8_t(voice % 3 + 1 + (gender == 0 ? 3 : 0)); }

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(uint8_t(c)));
  return s;
}

bool voicetaken(uint8_t voice, int32_t seat, const platform::TRangeArray<TOpponentRecord, 1, MAXSEATS>& before) {
  for (int32_t j = 1; j < seat; ++j)
    if (before[j].voice == voice) return true;
  return false;
}

// A name is refused when it begins with the first word of an earlier seat's name.
bool nametaken(const std::string& name, int32_t seat, const platform::TRangeArray<TOpponentRecord, 1, MAXSEATS>& before) {
  const std::string up = upper(name);
  for (int32_t j = 1; j < seat; ++j) {
    const std::string earlier = before[j].name.str();
    const std::string word = upper(earlier.substr(0, earlier.find(' ')));
    if (!word.empty() && up.compare(0, word.size(), word) == 0) return true;
  }
  return false;
}

} // namespace

TOpponentRecord TOpponentDraw::forseat(int32_t seat, const platform::TRangeArray<TOpponentRecord, 1, MAXSEATS>& before) const {
  platform::checkrange(seat, 2, MAXSEATS, "opponent seat");
  TOpponentRecord rec;
  for (int attempt = 1; attempt <= NAMEATTEMPTS; ++attempt) {
    rec = pick(seat);
    uint8_t voice = rec.voice;
    bool collides = true;
    for (int k = 1; k <= VOICETRIES && collides; ++k) {
      voice = nextvoice(voice, rec.gender);
      collides = voicetaken(voice, seat, before);
      if (collides && k % NEWOPPONENTEVERY == 0 && k < VOICETRIES) rec = pick(seat);
    }
    if (collides) {
      // No free voice was found: a fresh record, with a free voice of its range where one is left.
      rec = pick(seat);
      voice = rec.voice;
      for (int k = 0; k < 3 && voicetaken(voice, seat, before); ++k) voice = nextvoice(voice, rec.gender);
      if (voicetaken(voice, seat, before)) voice = rec.voice;
    }
    rec.voice = voice;
    if (seat == dealerseat) rec.name = dealername;
    if (!nametaken(rec.name.str(), seat, before)) break;
  }
  return rec;
}

} // namespace controller
