// The highscore table: default entries, the insertion of a result, the file image and a save that
// is cut off at any byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

#include "controller/highscores.h"
#include "framework/host.h"
#include "platform/files.h"
#include "support/testsupport.h"

using namespace controller;

namespace {

// Reset and load both write this text into the unused places; the default images compared below
// match only because both are given the same string.
const std::string EMPTY = "- frei -";

std::unique_ptr<THighscoreTable> defaulttable() {
  auto t = std::make_unique<THighscoreTable>();
  resethighscores(*t, EMPTY);
  return t;
}

// Returns the ranked scores in place order, zero-based: place p is found at v[p - 1]. Places
// beyond HSRANKED are left out.
std::vector<int32_t> scores(const THighscoreTable& t, int32_t list, int32_t category) {
  std::vector<int32_t> v;
  for (int32_t p = 1; p <= HSRANKED; ++p) v.push_back(t.at(list, category, p).score);
  return v;
}

} // namespace

TEST(Highscores, DefaultScoresOfTheLists) {
  struct Case {
    int32_t list, category;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {1, 1, {505, 450, 395, 340, 300, 230, 190, 120, 65, 25}}, // Skat
      {13, 2, {43, 48, 56, 60, 74, 76, 86, 89, 96, 103}},       // Hearts, every category alike
      {5, 1, {20, 17, 16, 13, 12, 9, 8, 5, 3, 1}},              // Doppelkopf
      {17, 3, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},                // Old Maid
  };
  const auto t = defaulttable();
  for (const Case& c : cases) EXPECT_EQ(scores(*t, c.list, c.category), c.expected) << "list " << c.list;
  // Dezod's and Gin Rummy's lists run from their first to their last default score, downwards.
  for (const auto& [list, category, first, last] :
       {std::tuple{3, 1, 500, 100}, std::tuple{3, 2, 1000, 200}, std::tuple{14, 3, 110, 20}}) {
    const auto v = scores(*t, list, category);
    // The integer division allows one twentieth either way: 25 around 500, 50 around 1000 and 5
    // around 110.
    EXPECT_NEAR(v.front(), first, first / 20) << list;
    EXPECT_GE(v.back(), last) << list; // the spread only adds
    EXPECT_LT(v.back(), v[8]) << list;
    // Read backwards, the scores must not fall, so equal neighbours pass; the check before this
    // one makes the last step a strict one.
    EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend())) << list;
  }
}

TEST(Highscores, ResetFillsTenNamedPlacesAndLeavesTheRestEmpty) {
  const auto t = defaulttable();
  for (int32_t list : {0, 3, 14, 18})
    for (int32_t c = 1; c <= HSCATEGORIES; ++c)
      for (int32_t p = 1; p <= HSPLACES; ++p) {
        const THighscoreEntry& e = t->at(list, c, p);
        EXPECT_EQ(e.place, p);
        // Place 10 must carry flag 0 and place 11 flag 1. The place byte is numbered through in
        // both parts, unused places included.
        EXPECT_EQ(e.empty, p > HSRANKED ? 1 : 0);
        if (p > HSRANKED) {
          EXPECT_EQ(e.text(), EMPTY);
          EXPECT_EQ(e.score, 0);
        }
      }
  EXPECT_EQ(t->at(3, 1, 1).text(), "Edda");
  EXPECT_EQ(t->at(3, 1, 10).text(), "Fritz");
}

TEST(Highscores, InsertionFindsThePlaceAndMovesTheRestDown) {
  struct Case {
    int32_t list, value;
    bool upwards;
    int32_t place;
  };
  // Skat category 1 holds 505, 450, ..., 25; Hearts 43, 48, ..., 103 (fewer is better).
  const Case cases[] = {
      {1, 450, false, 2}, // an equal score goes above the old one
      {1, 451, false, 2}, {1, 1000, false, 1}, {1, 25, false, 10}, {1, 24, false, 0},
      {1, 0, false, 0},   // nothing entered for a result of 0
      {13, 0, true, 1},   // but Hearts enters 0
      {13, 48, true, 2},  {13, 104, true, 0}, {13, -1, true, 0},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh table, because an insertion shifts the scores that the other cases
    // count on.
    auto t = defaulttable();
    const auto before = scores(*t, c.list, 1);
    const int32_t place = inserthighscore(*t, c.list, 1, c.value, "Anna", c.upwards);
    ASSERT_EQ(place, c.place) << c.list << " " << c.value;
    // Place 0 means that the result was not good enough, and then no score of the list may have
    // changed.
    if (place == 0) {
      EXPECT_EQ(scores(*t, c.list, 1), before);
      continue;
    }
    EXPECT_EQ(t->at(c.list, 1, place).text(), "Anna");
    EXPECT_EQ(t->at(c.list, 1, place).score, c.value);
    EXPECT_EQ(t->at(c.list, 1, place).empty, 0);
    // The entries below moved down whole, keeping their place byte; the tenth is gone.
    for (int32_t p = place + 1; p <= HSRANKED; ++p) {
      // before is zero-based, so what stands at place p now stood at p - 1, which is before[p -
      // 2]. With 450 entered at place 2, place 3 holds the former second score, 450, from
      // before[1].
      EXPECT_EQ(t->at(c.list, 1, p).score, before[p - 2]);
      EXPECT_EQ(t->at(c.list, 1, p).place, p - 1);
    }
    // Place 11 lies outside the ranked part: the entry pushed off place 10 must not turn up there.
    EXPECT_EQ(t->at(c.list, 1, 11).empty, 1);
  }
}

TEST(Highscores, HeartsFillsAnEmptyPlaceAndLongNamesAreCut) {
  auto t = defaulttable();
  // Only the flags change; the default scores stay behind them. As 500 is worse than all of those
  // in an upward list, where even 104 is turned away, place 1 can come from the empty flag alone.
  for (int32_t p = 1; p <= HSRANKED; ++p) t->at(13, 1, p).empty = 1;
  EXPECT_EQ(inserthighscore(*t, 13, 1, 500, std::string(150, 'x'), true), 1);
  EXPECT_EQ(t->at(13, 1, 1).text(), std::string(HSNAMELEN, 'x'));
}

TEST(HighscoreFile, ImageHoldsEveryEntryAtItsPlace) {
  auto t = defaulttable();
  // Four different bytes make the byte order visible: the image has to hold the lowest one, 04,
  // first.
  t->at(14, 2, 7).score = 0x01020304;
  t->at(14, 2, 7).filler1[1] = 0x5a; // fillers are kept as read
  const std::string image = encodehighscores(*t);
  ASSERT_EQ(image.size(), HSFILESIZE);
  // A list takes 6720 bytes, a category 2240 and an entry 112. Lists count from 0, categories and
  // places from 1, so list 14, category 2, place 7 starts at 94080 + 2240 + 672 = 96992.
  const size_t at = 14 * 6720 + 1 * 2240 + 6 * 112;
  EXPECT_EQ(image[at], 7);
  EXPECT_EQ(image[at + 2], 0x5a);
  EXPECT_EQ(image.substr(at + 4, 4), "\x04\x03\x02\x01");
  // A name is stored as a length byte followed by its characters, here 6 and then the six letters.
  EXPECT_EQ(image.substr(at + 8, 7), "\x06Ortwin");
  EXPECT_EQ(image[at + 109], 0);

  auto back = std::make_unique<THighscoreTable>();
  // Bytes behind a complete image are ignored, while an image that is one byte short is refused in
  // the next test.
  ASSERT_TRUE(decodehighscores(image + "tail", *back));
  EXPECT_EQ(encodehighscores(*back), image);
}

TEST(HighscoreFile, DamagedImagesAreRefused) {
  const std::string good = encodehighscores(*defaulttable());
  // List 3, category 1, place 6, at 20160 + 560 = 20720. Each case spoils a single byte of this
  // one entry in an otherwise good image.
  const size_t entry = 3 * 6720 + 5 * 112;
  struct Case {
    const char* what;
    size_t offset;
    char byte;
  };
  // The offsets are those of the image test: place at 0, name length at 8, empty flag at 109.
  // Places 0 and 21 lie just outside the range 1 to 20.
  const Case cases[] = {{"name longer than its field", entry + 8, char(101)},
                        {"empty flag neither 0 nor 1", entry + 109, char(2)},
                        {"place 0", entry, char(0)},
                        {"place 21", entry, char(21)},
                        {"negative place", entry, char(-3)}};
  // One table receives all the refused images, so the comparison at the end catches a partial
  // write by any of them.
  auto t = defaulttable();
  for (const Case& c : cases) {
    std::string bad = good;
    bad[c.offset] = c.byte;
    EXPECT_FALSE(decodehighscores(bad, *t)) << c.what;
  }
  EXPECT_FALSE(decodehighscores(good.substr(0, HSFILESIZE - 1), *t));
  EXPECT_FALSE(decodehighscores("", *t));
  // The size is right here, but every place byte is 0, which the cases above show to be refused.
  EXPECT_FALSE(decodehighscores(std::string(HSFILESIZE, '\0'), *t)); // a zeroed table
  // A refused image leaves the table as it was.
  EXPECT_EQ(encodehighscores(*t), good);
}

TEST(HighscoreFile, MissingOrDamagedFileStartsFromTheDefaults) {
  testsupport::TempDir dir;
  // The test never makes this folder itself, so the first load has to provide it along with the
  // file.
  const std::string folder = dir.path() + "/user";
  const std::string file = folder + "/hs.dat";
  auto t = std::make_unique<THighscoreTable>();
  const std::string defaults = encodehighscores(*defaulttable());

  EXPECT_EQ(loadhighscores(*t, folder, EMPTY), THighscoreLoad::created);
  EXPECT_EQ(encodehighscores(*t), defaults);
  EXPECT_EQ(*platform::readfile(file), defaults);

  inserthighscore(*t, 3, 1, 700, "Anna", false);
  ASSERT_TRUE(savehighscores(*t, folder));
  auto back = std::make_unique<THighscoreTable>();
  EXPECT_EQ(loadhighscores(*back, folder, EMPTY), THighscoreLoad::loaded);
  EXPECT_EQ(back->at(3, 1, 1).text(), "Anna");

  // Two damaged files in turn: each is kept aside under a name of its own.
  for (const std::string& damage : {std::string("short"), std::string(HSFILESIZE, '\x7f')}) {
    // The first text fails by its length. The second has the full size, but its place bytes are
    // 127 and so out of range.
    ASSERT_TRUE(platform::writefileatomic(file, damage));
    std::string keptas;
    EXPECT_EQ(loadhighscores(*back, folder, EMPTY, &keptas), THighscoreLoad::damaged);
    EXPECT_EQ(*platform::readfile(keptas), damage);
    EXPECT_EQ(encodehighscores(*back), defaults);
    // After setting the damaged file aside, the load has also written a fresh default file under
    // the usual name.
    EXPECT_EQ(*platform::readfile(file), defaults);
  }
  EXPECT_EQ(*platform::readfile(file + ".damaged"), "short");
  // The plain suffix is taken by the first damaged file, so the second gets a number instead of
  // overwriting it.
  EXPECT_EQ(*platform::readfile(file + ".damaged2"), std::string(HSFILESIZE, '\x7f'));
}

TEST(HighscoreFile, SaveCutOffAtAnyByteLeavesTheOldFileWhole) {
  testsupport::TempDir dir;
  const std::string folder = dir.path();
  const std::string file = folder + "/hs.dat";
  auto t = defaulttable();
  ASSERT_TRUE(savehighscores(*t, folder));
  const std::string old = encodehighscores(*t);
  // The check in the loop can tell a kept file from a replaced one only if next differs from old,
  // hence the insertion.
  inserthighscore(*t, 14, 1, 100, "Anna", false);
  const std::string next = encodehighscores(*t);

  for (size_t k = 0; k < next.size(); ++k) {
    // The third argument ends the write after k bytes. As k stops one short of the full size,
    // every write here is incomplete and has to report failure, k = 0 included.
    ASSERT_FALSE(platform::writefileatomic(file, next, k));
    // The killed write left its copy; the file itself is the old one, byte for byte.
    for (const auto& f : std::filesystem::directory_iterator(folder))
      if (f.path().filename() != "hs.dat") std::filesystem::remove(f.path());
    const auto now = platform::readfile(file);
    ASSERT_TRUE(now && *now == old) << "cut after " << k << " bytes";
  }
  auto back = std::make_unique<THighscoreTable>();
  EXPECT_EQ(loadhighscores(*back, folder, EMPTY), THighscoreLoad::loaded);
  EXPECT_EQ(encodehighscores(*back), old);
  ASSERT_TRUE(savehighscores(*t, folder));
  EXPECT_EQ(*platform::readfile(file), next);
}

// A write that fails goes to the exception log and is shown; a file the user made read-only stays
// as it is, and only the log says so.
TEST(HighscoreFile, AFailedWriteIsReportedAndAReadOnlyFileIsLeftAlone) {
  testsupport::TempDir dir;
  const std::string file = dir.path() + "/hs.dat";
  std::vector<std::string> reports;
  // The handler belongs to the global host, so it is kept here and put back at the end for the
  // tests that follow.
  const auto heldreport = framework::host.reportexception;
  framework::host.reportexception = [&reports](const std::exception& e, const std::string&) {
    reports.push_back(e.what());
    return std::string("shown: ") + e.what();
  };
  testsupport::clearmessages();
  auto t = defaulttable();
  // A save does not create a missing folder; it fails, with one report and one message.
  EXPECT_FALSE(savehighscores(*t, dir.path() + "/missing"));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("hs.dat"), std::string::npos);
  ASSERT_EQ(testsupport::messages().size(), 1u);
  EXPECT_EQ(testsupport::messages()[0].text, "shown: " + reports[0]);
  {
    // The limit of 1000 bytes is far below the image size. The braces confine it to this save, so
    // that the later writes can succeed.
    testsupport::FileSizeLimit full(1000);
    EXPECT_FALSE(savehighscores(*t, dir.path()));
  }
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(testsupport::messages().size(), 2u);

  ASSERT_TRUE(platform::writefileatomic(file, "mine"));
  ::chmod(file.c_str(), 0444);
  // Renaming a copy over a file needs write permission for the folder only, so the file's mode
  // would not by itself stop such a replacement; the save has to respect it.
  EXPECT_FALSE(savehighscores(*t, dir.path()));
  EXPECT_EQ(*platform::readfile(file), "mine");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  // The report count goes up to three while the message count below stays at two: this refusal is
  // logged but not shown.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_NE(reports[2].find("read-only"), std::string::npos);
  EXPECT_EQ(testsupport::messages().size(), 2u) << "no box for the user's own choice";
  framework::host.reportexception = heldreport;
  testsupport::clearmessages();
}

TEST(Highscores, PlaceWords) {
  // Wrapping the key in brackets shows which text was asked for. Places 1 to 3 have words of their
  // own, while 10 is its number followed by a common ending.
  const auto fragment = [](const std::string& key) { return "<" + key + ">"; };
  EXPECT_EQ(ordinaltext(1, fragment), "<f_1st>");
  EXPECT_EQ(ordinaltext(2, fragment), "<f_2nd>");
  EXPECT_EQ(ordinaltext(3, fragment), "<f_3rd>");
  EXPECT_EQ(ordinaltext(10, fragment), "10<f_xth>");
}
