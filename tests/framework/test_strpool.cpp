// The string pool and the element text and list calls that live in it.
#include <gtest/gtest.h>

#include "framework/dialogs.h"

using namespace framework;

namespace {

// Each test gets a manager of its own with one dialog d in it. Errors the pool reports are counted
// instead of shown, so a test can check that an overflow was reported as well as what text
// survived it.
struct Pool : ::testing::Test {
  TTSROptions opt;
  TTSRDialogs m{opt};
  int32_t d = 0;
  int errors = 0;
  void SetUp() override {
    m.reporterror = [this](const std::string&) { ++errors; };
    d = m.newdialog(0, 0, 600, 400, 1, "#pool", 1, 0, "", 1.0f);
  }
  TTSRElement& el(int32_t e) { return m.element(d, e); }
};

// The letters run through the alphabet by position, so a chunk lost, repeated or read from the
// wrong slot shows up as a wrong text and not just as a wrong length.
std::string text(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

TEST_F(Pool, LongCaptionsRoundTrip) {
  struct Case {
    size_t length;
    bool pooled;
    int overflows;
    size_t readback;
  };
  // Up to 26 characters stay in the caption itself; from 27 on the caption holds only SCON_MARK
  // and the text lies in slots of 255 characters. 1100 characters take five slots, one more than
  // the block's four: reported once, still read back whole. 1400 would take six: reported twice,
  // and only 5 * 255 = 1275 characters come back.
  const Case cases[] = {{26, false, 0, 26}, {27, true, 0, 27}, {600, true, 0, 600},
                        {1100, true, 1, 1100}, {1400, true, 2, 1275}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    errors = 0;
    // A fresh button for each case, since the block of the case before would already have four
    // slots.
    const int32_t e = m.addelement(ekButton, 0, 0, "kurz");
    const int32_t oldblock = el(e).conpointer;
    const std::string t = text(c.length);
    m.settext(d, e, 0, t);
    EXPECT_EQ(el(e).caption == SCON_MARK, c.pooled);
    EXPECT_EQ(errors, c.overflows);
    EXPECT_EQ(m.gettext(d, e), t.substr(0, c.readback));
    if (c.pooled) {
      EXPECT_EQ(el(e).conslots, 4);
      EXPECT_NE(el(e).conpointer, oldblock); // a button's 2-slot block is too small: a new one
    }
  }
  // 600 characters: chunks at indices 0, 1, 2 and the end mark at 3.
  const int32_t e = m.addelement(ekButton, 0, 0, "");
  m.settext(d, e, 0, text(600));
  // 600 - 2 * 255 = 90 characters are left for the third chunk.
  EXPECT_EQ(m.readstring(d, e, 2).size(), 90u);
  EXPECT_TRUE(issconerror(m.readstring(d, e, 3)));
}

TEST_F(Pool, ListsInsertAppendAndClear) {
  const int32_t list = m.addelementex(ekList, 0, 0, "Liste", 200, 128, 0, 1.0f);
  m.setcreatein(d);
  EXPECT_EQ(m.getstring(d, list, 0), "");
  m.addstring(list, "B", 0);
  // Position 0 appends and -1 inserts at the front, so "B" moves from index 1 to 2. Strings count
  // from 1; index 0 reads as empty.
  m.addstring(list, "A", -1);
  EXPECT_EQ(m.getstring(d, list, 1), "A");
  EXPECT_EQ(m.getstring(d, list, 2), "B");
  EXPECT_EQ(el(list).stringcount, 2);
  EXPECT_EQ(el(list).linecount, 2);
  EXPECT_EQ(m.getstring(d, list, 201), ""); // beyond the block
  // For this list the selected text is the one TopIndex points at.
  el(list).TopIndex = 2;
  EXPECT_EQ(m.getselectedtext(d, list), "B");
  m.clearlist(d, list, 1);
  EXPECT_EQ(el(list).stringcount, 0);
  EXPECT_EQ(el(list).TopIndex, 0);

  const int32_t longlist = m.addelementex(ekLongList, 0, 0, "highlight", 300, 200, 1, 1.0f);
  for (int i = 0; i < 10; ++i) m.addstring(longlist, "Eintrag " + std::to_string(i), 0);
  m.addstring(longlist, "Wert 3", 3);
  EXPECT_EQ(el(longlist).linecount, 8);
  EXPECT_EQ(m.getstring(d, longlist, 3), "Eintrag 2");
  EXPECT_EQ(m.getstring(d + 1000, longlist, 3), "Wert 3");

  const int32_t sel = m.addelementex(ekSelector, 0, 0, "HorList2", 100, 25, 0, 1.0f);
  for (const char* s : {"x", "y", "z"}) m.addstring(sel, s, 0);
  // A selection past the end is pulled back to the last of the three strings, and the element
  // itself is corrected too.
  el(sel).SelIndex = 7;
  int32_t n = 0;
  EXPECT_EQ(m.getselindex(d, sel, n), 3);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(el(sel).SelIndex, 3);
}

// A long tooltip or third text has slots of its own: list strings and the caption stay intact.
TEST_F(Pool, SecondAndThirdTextsKeepTheirOwnSlots) {
  const int32_t list = m.addelementex(ekList, 0, 0, "Liste", 200, 128, 0, 1.0f);
  m.setcreatein(d);
  for (const char* s : {"eins", "zwei", "drei"}) m.addstring(list, s, 0);
  const std::string tip = text(400), third = text(300);
  m.settooltip(d, list, 5, tip);
  m.settext3(d, list, third);
  EXPECT_EQ(m.gettext2(d, list), tip);
  EXPECT_EQ(m.gettext3(d, list), third);
  EXPECT_EQ(m.getstring(d, list, 1), "eins");
  EXPECT_EQ(m.getstring(d, list, 2), "zwei");
  EXPECT_EQ(m.gettext(d, list), "Liste");
  // The owner packs dialog and element into one number, and the list's lineheight holds the number
  // of its tooltip.
  EXPECT_EQ(m.tooltips[5].owner, d * 1000 + list);
  EXPECT_EQ(el(list).lineheight, 5);
  m.settext2(d, list, text(30)); // a shorter long text does not read the tail of the longer one
  EXPECT_EQ(m.gettext2(d, list), text(30));
  m.settext2(d, list, "kurz");
  EXPECT_EQ(m.gettext2or0(d, list, true), "kurz");
  m.settext3(d, list, "");
  EXPECT_EQ(m.gettext3or0(d, list, true), "0");
  EXPECT_THROW(m.settooltip(d, list, 29, "x"), platform::ERangeError);
}

TEST(PoolHelpers, FieldsAndGlyphs) {
  // Field 0 is the whole text, fields count from 1, and a number past the end gives the last
  // field.
  EXPECT_EQ(TTSRDialogs::textfield("a|b|c", 0), "a|b|c");
  EXPECT_EQ(TTSRDialogs::textfield("a|b|c", 2), "b");
  EXPECT_EQ(TTSRDialogs::textfield("a|b|c", 9), "c");
  EXPECT_EQ(TTSRDialogs::glyphindex('A'), 33);
  EXPECT_EQ(TTSRDialogs::glyphindex(static_cast<uint8_t>('\xDF')), 118); // ß
  EXPECT_EQ(TTSRDialogs::glyphindex(10), 0);
  TTSRStringContainer pool;
  EXPECT_THROW(pool.setslot("x", 5), platform::ERangeError);
  // The call returns the index of the last slot reserved, not the first.
  const int32_t last = pool.reserveslots(2);
  EXPECT_EQ(last, 3);
  pool.setslot(std::string(300, 'q'), last);
  EXPECT_EQ(pool.getslot(last).size(), 255u);
  EXPECT_EQ(pool.getslot(0), "");
}

} // namespace
