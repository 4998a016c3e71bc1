/*
 * Keeps the highscore table in memory and in its file, and fills it with computed default entries.
 * loadhighscores decodes the file, or falls back to resethighscores and saves the result at once.
 * inserthighscore changes the table in memory only; savehighscores must follow for the entry to
 * reach the file. Encoding and decoding walk lists, categories and places in the same order, field
 * by field, so writeentry and readentry have to change together. Lists count from 0, categories
 * and places from 1, and at checks all three.
 */
#include "controller/highscores.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <cstring>
#include <stdexcept>

#include "framework/host.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/sysutils.h"

namespace controller {

THighscoreTable highscores;

namespace {

const char* const DEFAULTNAMES[HSRANKED] = {"Edda",   "Hedwig", "Gernot", "Wiebke", "Ansgar",
                                            "Gesine", "Ortwin", "Isolde", "Ilka",   "Fritz"};
constexpr int32_t SPREADSEED = 123987; // the remainders of this number make the defaults look uneven
const std::string HSFILE = "/hs.dat";

// num / den rounded to the nearest whole number, halves to even (num >= 0, den > 0).
int32_t roundhalfeven(int64_t num, int64_t den) {
  // Twice the remainder is compared with den to stay in whole numbers: 5/2 leaves q at 2, since 2
  // is even, while 7/2 raises 3 to 4.
  int64_t q = num / den, twice = 2 * (num % den);
  if (twice > den || (twice == den && q % 2 != 0)) ++q;
  return int32_t(q);
}

// Score a of place 1 and b of place 10 of a list.
struct TScoreRange {
  int32_t a, b;
};

// List 13 is the one whose scores rise with the place, from 40 to 100. A list without a case gets
// 0 at both ends, and its default scores are then all 0.
TScoreRange defaultrange(int32_t list, int32_t category) {
  switch (list) {
  case 0: return category == 2 ? TScoreRange{1000, 100} : TScoreRange{400, 50};
  case 1: return category == 3 ? TScoreRange{1000, 100} : TScoreRange{500, 10};
  case 2: return {30, 3};
  case 3: return category == 2 ? TScoreRange{1000, 200} : TScoreRange{500, 100};
  case 4: return category == 3 ? TScoreRange{9000, 5000} : TScoreRange{6000, 2500};
  case 5:
  case 6: return {99, 2};
  case 7:
  case 10: return {7, 1};
  case 8: return {63490, 41505};
  case 9:
  case 11:
    if (category == 3) return {30000, 5000};
    return category == 2 ? TScoreRange{25000, 4000} : TScoreRange{15000, 3000};
  case 12: return {1500, 100};
  case 13: return {40, 100};
  case 14: return {110, 20};
  case 15: return {25, 1};
  case 16: return {50, 3};
  case 17: return {11, 2};
  default: return {0, 0};
  }
}

// The uneven spread added to the straight line between a and b.
int32_t spread(int32_t v, int32_t d, int32_t category, int32_t k) {
  // d is the distance between a and b, tested from wide to narrow. Wide ranges are rounded to tens
  // or fives, narrow ones get a small remainder added, and below 15 the line stays as it is. k
  // must be at least 1, or the first two divisors could become 0.
  const int32_t c3 = category == 3 ? 1 : 0;
  if (d > 1000) return roundhalfeven(v + SPREADSEED % (23 * k + 3 * c3), 10) * 10;
  if (d > 100) return roundhalfeven(v + SPREADSEED % (7 * k + c3), 5) * 5;
  if (d > 50) return v + SPREADSEED % ((7 * k) % 13 + 1);
  if (d >= 25) return v + SPREADSEED % ((3 * k) % 7 + 1);
  if (d >= 15) return v + SPREADSEED % ((3 * k) % 2 + 1);
  return v;
}

void checkslot(int32_t list, int32_t category, int32_t place) {
  // Both forms of at call this before indexing, so a wrong number throws instead of reaching a
  // neighbouring list.
  if (list < 0 || list >= HSLISTS || category < 1 || category > HSCATEGORIES || place < 1 || place > HSPLACES)
    throw std::out_of_range("highscore slot");
}

// The little-endian stream of the file image.
class TImageWriter {
public:
  std::string bytes;
  void byte(uint8_t v) { bytes.push_back(char(v)); }
  void int32(int32_t v) {
    // Lowest byte first, whatever the machine's own order: 1000 is stored as E8 03 00 00. The cast
    // to unsigned makes the shift work on the bit pattern of negative scores.
    for (int i = 0; i < 4; ++i) byte(uint8_t(uint32_t(v) >> (8 * i)));
  }
  void raw(const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); }
};

class TImageReader {
public:
  explicit TImageReader(const std::string& s) : bytes(s) {}
  // The end of the string is not tested here; decodehighscores compares the size with HSFILESIZE
  // before it creates a reader.
  uint8_t byte() { return uint8_t(bytes[pos++]); }
  int32_t int32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(byte()) << (8 * i);
    return int32_t(v);
  }
  void raw(void* p, size_t n) {
    bytes.copy(static_cast<char*>(p), n, pos);
    pos += n;
  }

private:
  const std::string& bytes;
  size_t pos = 0;
};

void writeentry(TImageWriter& w, const THighscoreEntry& e) {
  w.byte(uint8_t(e.place));
  // The fillers are written too, which keeps each entry at 1 + 3 + 4 + 1 + 100 + 1 + 2 = 112
  // bytes.
  w.raw(e.filler1, sizeof e.filler1);
  w.int32(e.score);
  w.byte(e.namelen);
  w.raw(e.name, sizeof e.name);
  w.byte(e.empty);
  w.raw(e.filler2, sizeof e.filler2);
}

// False when a field holds what no write of ours could have stored.
bool readentry(TImageReader& r, THighscoreEntry& e) {
  e.place = int8_t(r.byte());
  r.raw(e.filler1, sizeof e.filler1);
  e.score = r.int32();
  e.namelen = r.byte();
  r.raw(e.name, sizeof e.name);
  e.empty = r.byte();
  r.raw(e.filler2, sizeof e.filler2);
  // The place need only lie in 1..20, not match the row, because inserthighscore moves entries
  // without renumbering them.
  return e.place >= 1 && e.place <= HSPLACES && e.namelen <= HSNAMELEN && e.empty <= 1;
}

// A free name beside the damaged file, so no earlier damaged copy is overwritten.
std::string asidename(const std::string& path) {
  std::string aside = path + ".damaged";
  // Tries ".damaged", then ".damaged2", ".damaged3" and so on until a name is free.
  for (int n = 2; platform::fileexists(aside); ++n) aside = path + ".damaged" + std::to_string(n);
  return aside;
}

} // namespace

void THighscoreEntry::settext(const std::string& s) {
  // Longer names are cut to 100 bytes. The array is zeroed first so that no rest of a longer
  // earlier name gets into the file; no end mark is stored, the length alone tells where the name
  // stops.
  namelen = uint8_t(std::min<size_t>(s.size(), HSNAMELEN));
  std::fill(std::begin(name), std::end(name), '\0');
  s.copy(name, namelen);
}

THighscoreEntry& THighscoreTable::at(int32_t list, int32_t category, int32_t place) {
  checkslot(list, category, place);
  return lists[list][category - 1][place - 1];
}

const THighscoreEntry& THighscoreTable::at(int32_t list, int32_t category, int32_t place) const {
  checkslot(list, category, place);
  return lists[list][category - 1][place - 1];
}

int32_t hsdefaultscore(int32_t list, int32_t category, int32_t place) {
  const auto [a, b] = defaultrange(list, category);
  const int32_t k = place;
  // A straight line in which place 1 gives a and place 10 gives b. For list 0, category 1, place 1
  // is 400; the spread adds 3 and rounds 403 to 405.
  int32_t v = roundhalfeven(int64_t(k - 1) * b + int64_t(10 - k) * a, 9);
  v = spread(v, std::abs(a - b), category, k);
  // These two lists share one range for all categories and are scaled down here, with fractions
  // dropped: place 1 is 102 after the spread, so category 1 gets 20, category 2 gets 34 and
  // category 3 keeps 102.
  if (list == 5 || list == 6) {
    if (category == 1) v /= 5;
    if (category == 2) v /= 3;
  }
  return v;
}

void resethighscorelist(THighscoreTable& table, int32_t list, int32_t category, const std::string& emptyname) {
  // All 20 places are emptied first; the second loop then fills 1 to 10, so 11 to 20 stay empty
  // under emptyname.
  for (int32_t p = 1; p <= HSPLACES; ++p) {
    THighscoreEntry& e = table.at(list, category, p);
    e.place = int8_t(p);
    e.empty = 1;
    e.settext(emptyname);
    e.score = 0;
  }
  for (int32_t p = 1; p <= HSRANKED; ++p) {
    THighscoreEntry& e = table.at(list, category, p);
    e.empty = 0;
    e.settext(DEFAULTNAMES[p - 1]);
    e.score = hsdefaultscore(list, category, p);
  }
}

void resethighscores(THighscoreTable& table, const std::string& emptyname) {
  for (int32_t g = 0; g < HSLISTS; ++g)
    for (int32_t c = 1; c <= HSCATEGORIES; ++c) resethighscorelist(table, g, c, emptyname);
}

int32_t inserthighscore(THighscoreTable& table, int32_t list, int32_t category, int32_t value,
                        const std::string& name, bool upwards) {
  if (upwards ? value < 0 : value <= 0) return 0;
  int32_t place = 1;
  for (; place <= HSRANKED; ++place) {
    const THighscoreEntry& e = table.at(list, category, place);
    // With upwards an empty place must be tested by its flag, since its score of 0 would otherwise
    // count as better than a value above 0. Equal scores stop the search too: 40 entered into 50,
    // 40, 30 takes place 2 and pushes the old 40 to 3.
    if (upwards ? (e.empty != 0 || e.score >= value) : e.score <= value) break;
  }
  if (place > HSRANKED) return 0;
  // Runs from the bottom up so that no row is overwritten before it is copied. Place 10 drops out,
  // places 11 to 20 are not touched, and moved rows keep their old place field.
  for (int32_t p = HSRANKED; p > place; --p) table.at(list, category, p) = table.at(list, category, p - 1);
  THighscoreEntry& e = table.at(list, category, place);
  e.score = value;
  e.settext(name);
  e.place = int8_t(place);
  e.empty = 0;
  return place;
}

std::string encodehighscores(const THighscoreTable& table) {
  TImageWriter w;
  w.bytes.reserve(HSFILESIZE);
  for (const auto& list : table.lists)
    for (const auto& category : list)
      for (const THighscoreEntry& e : category) writeentry(w, e);
  return w.bytes;
}

bool decodehighscores(const std::string& image, THighscoreTable& table) {
  if (image.size() < HSFILESIZE) return false;
  // Decoding goes into a separate table, so a bad entry halfway through leaves the caller's table
  // unchanged.
  auto read = std::make_unique<THighscoreTable>(); // 125 KB: not on the stack
  TImageReader r(image);
  for (auto& list : read->lists)
    for (auto& category : list)
      for (THighscoreEntry& e : category)
        if (!readentry(r, e)) return false;
  table = *read;
  return true;
}

THighscoreLoad loadhighscores(THighscoreTable& table, const std::string& folder, const std::string& emptyname,
                              std::string* keptas) {
  const std::string path = folder + HSFILE;
  THighscoreLoad how = THighscoreLoad::created;
  if (platform::fileexists(path)) {
    const auto image = platform::readfile(path);
    // A file that exists but cannot be read is treated like one that fails to decode.
    if (image && decodehighscores(*image, table)) return THighscoreLoad::loaded;
    const std::string aside = asidename(path);
    // The rename comes before the save below, which writes to the same path. With err passed, a
    // failed rename does not throw.
    std::error_code err;
    std::filesystem::rename(path, aside, err);
    if (keptas) *keptas = aside;
    how = THighscoreLoad::damaged;
  }
  resethighscores(table, emptyname);
  platform::forcedirectories(folder);
  savehighscores(table, folder);
  return how;
}

namespace {
// A read-only file was made so by the user: it stays, and only the log says so. Any other failure
// is the I/O error of the exception log, shown as well.
void tellwritefault(const std::string& path) {
  const char* const where = "savehighscores";
  if (platform::isreadonlyfile(path)) {
    framework::host.reportexception(platform::EInOutError(path + " is read-only: the highscores were not written"),
                                    where);
    return;
  }
  const std::string reason = std::strerror(platform::lastwriteerror());
  const std::string shown = framework::host.reportexception(
      platform::EInOutError("Cannot write " + path + " (" + reason + ")"), where);
  platform::messagebox(shown, "Error in " + platform::exename(), platform::MB_OK | platform::MB_ICONERROR);
}
} // namespace

bool savehighscores(const THighscoreTable& table, const std::string& folder) {
  const std::string path = folder + HSFILE;
  // The whole table is written each time. A failure has already been reported when false is
  // returned, so callers need not report it again.
  if (platform::writefileatomic(path, encodehighscores(table))) return true;
  tellwritefault(path);
  return false;
}

std::string ordinaltext(int32_t n, const std::function<std::string(const std::string&)>& fragment) {
  switch (n) {
  case 1: return fragment("f_1st");
  case 2: return fragment("f_2nd");
  case 3: return fragment("f_3rd");
  // Only exactly 1, 2 and 3 have their own words; 21 becomes "21" followed by the "f_xth"
  // fragment.
  default: return std::to_string(n) + fragment("f_xth");
  }
}

} // namespace controller
