// The highscore lists of every game type: the table, its file hs.dat, the default entries and the
// insertion of a match result.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace controller {

constexpr int32_t HSLISTS = 19;    // game types 0..18 (the start codes 10, 11 and 14 have lists of their own)
constexpr int32_t HSCATEGORIES = 3; // categories 1..3
constexpr int32_t HSPLACES = 20;    // places 1..20 stored
constexpr int32_t HSRANKED = 10;    // places 1..10 used by the games
constexpr int32_t HSNAMELEN = 100;

// One place, 112 bytes as stored in hs.dat.
struct THighscoreEntry {
  int8_t place = 0; // the place at which the entry was written; rows are numbered by position
  uint8_t filler1[3] = {};
  int32_t score = 0;
  uint8_t namelen = 0;
  char name[HSNAMELEN] = {};
  uint8_t empty = 1;
  uint8_t filler2[2] = {};

  std::string text() const { return std::string(name, namelen); }
  void settext(const std::string& s);
};
static_assert(sizeof(THighscoreEntry) == 112);
static_assert(offsetof(THighscoreEntry, score) == 4 && offsetof(THighscoreEntry, namelen) == 8);
static_assert(offsetof(THighscoreEntry, empty) == 109);

constexpr size_t HSFILESIZE = size_t(HSLISTS) * HSCATEGORIES * HSPLACES * sizeof(THighscoreEntry);
static_assert(HSFILESIZE == 127680);

struct THighscoreTable {
  THighscoreEntry lists[HSLISTS][HSCATEGORIES][HSPLACES];
  // category and place count from 1.
  THighscoreEntry& at(int32_t list, int32_t category, int32_t place);
  const THighscoreEntry& at(int32_t list, int32_t category, int32_t place) const;
};

// The score of default place 1..10 of a list.
int32_t hsdefaultscore(int32_t list, int32_t category, int32_t place);
// Empty places with emptyname, then the ten default entries.
void resethighscorelist(THighscoreTable& table, int32_t list, int32_t category, const std::string& emptyname);
void resethighscores(THighscoreTable& table, const std::string& emptyname);

// Enters value for name: ranked downwards (more is better, only values above 0) or, with upwards,
// fewer is better (values of 0 or more). An equal score is passed. The place 1..10, or 0 when none.
int32_t inserthighscore(THighscoreTable& table, int32_t list, int32_t category, int32_t value,
                        const std::string& name, bool upwards);

// The file image, field by field; decoding checks every length byte, flag and place and answers
// false for a short or damaged image (a longer one is read as its first record).
std::string encodehighscores(const THighscoreTable& table);
bool decodehighscores(const std::string& image, THighscoreTable& table);

// How loading went.
enum class THighscoreLoad { loaded, created, damaged };
// Reads folder/hs.dat. A missing file starts from the default table, written at once; a damaged
// one is renamed aside ("hs.dat.damaged", numbered when that exists; its path in keptas) and
// replaced the same way.
THighscoreLoad loadhighscores(THighscoreTable& table, const std::string& folder, const std::string& emptyname,
                              std::string* keptas = nullptr);
// Writes folder/hs.dat atomically; false when it could not be written (the old file stays), which is
// reported to the exception log and shown, or for a read-only file only logged.
bool savehighscores(const THighscoreTable& table, const std::string& folder);

// The place as words: the fragments "f_1st", "f_2nd", "f_3rd", else the number and "f_xth".
std::string ordinaltext(int32_t n, const std::function<std::string(const std::string&)>& fragment);

// The program's table, loaded at start-up.
extern THighscoreTable highscores;

} // namespace controller
