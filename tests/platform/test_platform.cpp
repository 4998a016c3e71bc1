// Arithmetic helpers, text conversion and files of the platform layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/stamp.h"
#include "platform/sysutils.h"
#include "support/testsupport.h"

using namespace platform;

TEST(Arithmetic, RoundHalfToEvenAndTruncatingDivision) {
  const std::pair<double, int> rounds[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.51, 3}};
  for (auto [x, r] : rounds) EXPECT_EQ(pround(x), r) << x;
  EXPECT_THROW(pround(1e12), ERangeError);
  EXPECT_EQ(idiv(-7, 2), -3);
  EXPECT_EQ(imod(-7, 2), -1);
  EXPECT_THROW(idiv(1, 0), ERangeError);
  EXPECT_THROW(addchecked(INT32_MAX, 1), EIntOverflow);
}

TEST(Arithmetic, RangeArrayChecksEveryIndex) {
  TRangeArray<int, 1, 11> a;
  a[1] = 5;
  a[11] = 7;
  EXPECT_EQ(a[1] + a[11], 12);
  EXPECT_THROW(a[0], ERangeError);
  EXPECT_THROW(a[12], ERangeError);
  EXPECT_THROW(checkrange(181, 1, 180, "element"), ERangeError);
}

TEST(Text, NumbersAndCodePage) {
  EXPECT_EQ(strtoint(" 42 "), 42);
  EXPECT_THROW(strtoint("4x"), EConvertError);
  EXPECT_THROW(strtoint(""), EConvertError);
  EXPECT_EQ(strtointdef("99999999999", -1), -1);
  const std::string zurueck = "Zurück"; // compiled to Windows-1252
  EXPECT_EQ(zurueck.size(), 6u);
  EXPECT_EQ(cp1252toutf8(zurueck), "Zur\xC3\xBC" "ck");
  EXPECT_EQ(utf8tocp1252("Zur\xC3\xBC" "ck"), zurueck);
  EXPECT_EQ(utf8tocp1252("\xE2\x82\xAC \xE2\x80\x9E"), "\x80 \x84"); // euro sign, low double quote
  EXPECT_EQ(utf8tocp1252("\xE4\xB8\xAD"), "?");                     // outside the code page
  EXPECT_EQ(utf8tocp1252("\xC3"), "?");                             // cut sequence
}

TEST(Files, AtomicWriteReplacesOrKeepsTheOldFile) {
  testsupport::TempDir dir;
  const std::string f = dir.path() + "/hs.dat";
  ASSERT_TRUE(writefileatomic(f, "old"));
  ASSERT_TRUE(writefileatomic(f, std::string("new\0data", 8)));
  EXPECT_EQ(*readfile(f), std::string("new\0data", 8));
  // No temporary copy stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  // A folder that cannot take the temporary file leaves the old file alone.
  const std::string sub = dir.path() + "/ro";
  ASSERT_TRUE(forcedirectories(sub + "/a/b"));
  EXPECT_FALSE(writefileatomic(sub + "/missing/x.dat", "data"));
  EXPECT_FALSE(readfile(sub + "/missing/x.dat"));
  EXPECT_TRUE(appendtofile(f, "+"));
  EXPECT_EQ(readfile(f)->size(), 9u);
}

TEST(Boxes, AMessageThatCannotBeShownReachesTheLog) {
  testsupport::TempDir dir;
  const std::string log = dir.path() + "/errors.txt";
  // No display and no hook: the message-box service fails as on a bare system.
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display ? display : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  platform::setmessageboxhook(nullptr);
  platform::setunshownlog(log);
  EXPECT_EQ(platform::messagebox("Bild kaputt: bilder/5/env1/boden.jpg", "Dezod"), platform::IDOK);
  EXPECT_EQ(platform::messagebox("Weiter?", "Dezod", platform::MB_YESNO), platform::IDNO) << "the safe answer";
  platform::setunshownlog("");
  testsupport::recordboxes();
  if (display) ::setenv("DISPLAY", kept.c_str(), 1);
  const auto text = platform::readfile(log);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("Dezod: Bild kaputt: bilder/5/env1/boden.jpg"), std::string::npos) << *text;
  EXPECT_NE(text->find("Weiter?"), std::string::npos);
}

// A stamp tells a changed picture from the drawn one: no change of a record may leave it as it was.
TEST(Stamp, EveryChangedBitOrTextChangesTheStamp) {
  struct TRecord {
    uint64_t words[4];
    uint8_t tail[5];
  };
  const auto stamp = [](const TRecord& r, const std::string& text) {
    platform::TStamp st;
    st.add(r);
    st.add(text);
    return st.h;
  };
  const TRecord base{{1, 2, 3, 4}, {5, 6, 7, 8, 9}};
  const uint64_t plain = stamp(base, "Karo");
  for (size_t bit = 0; bit < 8 * sizeof(TRecord); ++bit) {
    TRecord r = base;
    reinterpret_cast<uint8_t*>(&r)[bit / 8] ^= uint8_t(1u << (bit % 8));
    ASSERT_NE(stamp(r, "Karo"), plain) << "bit " << bit;
  }
  // The top bits of two words flipped together must not cancel out.
  TRecord both = base;
  both.words[0] ^= uint64_t{1} << 63, both.words[2] ^= uint64_t{1} << 63;
  EXPECT_NE(stamp(both, "Karo"), plain);
  EXPECT_NE(stamp(base, "Kara"), plain);
  EXPECT_NE(stamp(base, "Karo "), plain);
  EXPECT_EQ(stamp(base, "Karo"), plain);
}
