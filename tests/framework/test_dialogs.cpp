// The dialog model: creation defaults, sub-element numbering, the dialog stack and the fades.
#include <gtest/gtest.h>

#include "framework/dialogs.h"
#include "platform/ticks.h"

using namespace framework;

namespace {

// Builds dialogs and elements through the model's own calls and reads the stored fields back,
// without drawing anything. A new dialog becomes the target of the creating calls, so addelement,
// addelementex, linkelement and addchild take no dialog number, while element, setpage and
// closedialog are told theirs. Elements are numbered from 1 within their dialog, and a dialog with
// a title spends number 1 on it. The options are declared before the model because it is
// constructed from them.
struct Model : ::testing::Test {
  TTSROptions opt;
  TTSRDialogs m{opt};
  int32_t d = 0;
  // The leading # keeps the name from becoming a title element, so the tests start with an empty
  // dialog and their first element is number 1.
  void SetUp() override { d = m.newdialog(100, 50, 600, 400, 1, "#panel", 1, 0, "", 1.0f); }
  TTSRElement& el(int32_t e) { return m.element(d, e); }
};

TEST_F(Model, TitlesFollowNameAndScale) {
  const int32_t panel = d;
  const int32_t plain = m.newdialog(0, 0, 300, 200, 1, "Optionen", 1, 0, "", 1.0f);
  const int32_t big = m.newdialog(0, 0, 300, 200, 1, "Optionen", 1, 0, "", 2.0f);
  const int32_t boxed = m.createdialog(3, "Einstellungen");
  // The fixture's dialog has a # name and therefore no elements, whereas the three dialogs above
  // each hold their title as element 1.
  EXPECT_EQ(m.dialog(panel).count, 0);
  EXPECT_EQ(m.dialog(plain).visible, 0);
  EXPECT_EQ(m.dialog(plain).previous, -1);
  const TTSRElement& t = m.element(plain, 1);
  EXPECT_EQ(t.kind, ekLabel);
  EXPECT_EQ(t.x, 0);
  EXPECT_EQ(t.y, 0);
  EXPECT_EQ(t.width, 300);
  EXPECT_EQ(t.height, 32);
  EXPECT_FLOAT_EQ(t.textscale, 0.95f);
  EXPECT_EQ(m.gettext(plain, 1), "Optionen");
  // Only the scale differs from the plain dialog: at 2.0 the title starts at y 20 instead of 0.
  EXPECT_EQ(m.element(big, 1).y, 20);
  const TTSRElement& b = m.element(boxed, 1);
  EXPECT_EQ(b.y, 0);
  EXPECT_EQ(b.basewidth, 225);
  EXPECT_LE(b.textscale, 2.2f);
  EXPECT_GE(b.textscale, 1.7f - 0.031f);
  EXPECT_EQ(m.dialog(boxed).border, 10);
  EXPECT_EQ(m.createin, boxed);
}

TEST_F(Model, KindDefaults) {
  struct Case {
    uint8_t kind;
    int32_t w, h;
    // What this argument sets depends on the kind: -1 turns a button's effect off, an image takes
    // it as its effect, and an edit field takes it as its page size.
    float param;
    // The expected geometry. A width of -1 means that it is not compared, unlike the -1 in w and
    // h, which asks for the kind's default, such as 140 x 36 for a button. The label shows the
    // widening: 100 / 0.88 * 1.22 / 1.14 is 121.6, stored as 122.
    int32_t x, y, width, height;
    float effect;
  };
  // Kind 1 is shifted by (+2, -5) and widened by 1 / 0.88 and 1.22 / 1.14; a check box ignores the width.
  const Case cases[] = {
      {ekButton, -1, -1, 0, 10, 20, 140, 36, 0.05f},  {ekButton, 90, 30, -1, 10, 20, 90, 30, 0.0f},
      {ekLabel, 100, -1, 1, 12, 15, 122, 17, 0.0f},   {ekCheckbox, 500, -1, 0, 10, 20, -1, 28, 0.015f},
      {ekArrow, 60, 60, 0, 10, 20, 25, 25, 0.01f},   {ekEdit, 130, 1, 8, 10, 20, 130, 26, 0.015f},
      {ekImage, 50, 0, 0.3f, 10, 20, 50, 50, 0.3f},  {ekGroup, -1, -1, 1, 10, 20, 100, 100, 0.0f},
      {ekValue, 40, 40, 0, 10, 20, 0, 0, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    const int32_t e = m.addelementex(c.kind, 10, 20, "Text", c.w, c.h, c.param, 1.0f);
    const TTSRElement& x = el(e);
    EXPECT_EQ(x.x, c.x);
    EXPECT_EQ(x.y, c.y);
    if (c.width >= 0) {
      EXPECT_EQ(x.width, c.width);
    }
    EXPECT_EQ(x.height, c.height);
    EXPECT_FLOAT_EQ(x.effect, c.effect);
    EXPECT_EQ(x.enabled, 1);
    EXPECT_EQ(x.visible, 1);
    EXPECT_FLOAT_EQ(x.fade.alpha, 1.0f); // visible at once, no fade-in
    EXPECT_FLOAT_EQ(x.scroll, -100.0f);
  }
  const int32_t edit = m.addelementex(ekEdit, 0, 0, "", 130, 1, 8, 1.0f);
  EXPECT_EQ(el(edit).pagesize, 8);
  EXPECT_EQ(el(edit).anchor, 10);
  EXPECT_EQ(el(edit).image, 1);
  // A page size of 0 is replaced by 20.
  EXPECT_EQ(el(m.addelementex(ekEdit, 0, 0, "", -1, 0, 0, 1.0f)).pagesize, 20);
  const int32_t box = m.addelement(ekCheckbox, 0, 0, "Kurz");
  const int32_t longbox = m.addelement(ekCheckbox, 0, 0, "Ein viel längerer Text");
  // A check box is as wide as its text needs, so the two widths are compared with each other and
  // not with fixed numbers.
  EXPECT_GT(el(longbox).width, el(box).width);
  EXPECT_EQ(el(m.addelementex(ekLabel, 0, 0, "x", -1, -1, 0, 1.0f)).TopIndex, 0);
}

// Composite kinds create their parts right after themselves, so a part is reached as owner + 1,
// owner + 2 and so on. The order of creation is therefore part of the contract: inserting a part
// shifts the numbers of those behind it.
TEST_F(Model, SubElementsFollowTheirOwner) {
  const int32_t list = m.addelementex(ekList, 10, 20, "Liste", 200, 128, 0, 1.0f);
  EXPECT_EQ(el(list).x, 12);
  EXPECT_EQ(el(list).height, 98);
  EXPECT_EQ(el(list).childcount, 3);
  EXPECT_EQ(el(list + 1).caption, "Up");
  // 212 is the list's shifted left edge 12 plus the 200 asked for. The list itself keeps only 98
  // of the 128 units of height.
  EXPECT_EQ(el(list + 1).x, 212);
  EXPECT_EQ(el(list + 2).caption, "Down");
  EXPECT_EQ(el(list + 2).y, 20 + 71);
  EXPECT_EQ(el(list + 2).checked, 1);
  EXPECT_EQ(el(list + 3).kind, ekUpDown);
  EXPECT_EQ(el(list + 3).width, 25);
  EXPECT_EQ(el(list + 3).height, 40);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(el(list + i).parent, list);

  const int32_t sel = m.addelementex(ekSelector, 10, 200, "Stufe", 150, 20, 0, 1.0f);
  const char* const subs[] = {"Left", "Right", "LeftRight", "ListText"};
  // The plain selector has four parts, in this order.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(el(sel + 1 + i).caption, subs[i]);
  EXPECT_EQ(el(sel + 2).x, 10 + 150 + 6);
  EXPECT_EQ(el(sel + 3).kind, ekLeftRight);
  EXPECT_EQ(el(sel + 4).kind, ekImage);
  EXPECT_EQ(el(sel).pagesize, 1);

  // With this caption the LeftRight part is left out, so ListText moves up from the fourth place
  // to the third.
  const int32_t two = m.addelementex(ekSelector, 10, 300, "HorList2", 100, 25, 0, 1.0f);
  EXPECT_EQ(el(two + 1).y, 300);
  EXPECT_EQ(el(two + 3).caption, "ListText");
  EXPECT_EQ(el(two).childcount, 3);

  // This form has ListText as its only part. The dialog's count then equals that part's number,
  // because numbering starts at 1 and leaves no gaps.
  const int32_t three = m.addelementex(ekSelector, 10, 350, "HorList3", 60, 40, 0, 1.0f);
  EXPECT_EQ(el(three).x, 45);
  EXPECT_EQ(el(three).width, 31);
  EXPECT_EQ(el(three).height, 25);
  EXPECT_EQ(el(three + 1).caption, "ListText");
  EXPECT_EQ(m.dialog(d).count, three + 1);
}

TEST_F(Model, NumbersOutsideTheirRangesRaise) {
  // Fills the dialog to its last permitted element; the next creation has to raise instead of
  // writing past the end.
  for (int i = 0; i < MAXELEMENTS; ++i) m.addelement(ekValue, 0, 0, "v");
  EXPECT_THROW(m.addelement(ekValue, 0, 0, "v"), platform::ERangeError);
  EXPECT_THROW(m.element(d, 181), platform::ERangeError);
  EXPECT_THROW(m.dialog(d + 1), platform::ERangeError);
  EXPECT_THROW(m.newdialog(40000, 0, 10, 10, 0, "", 0, 0, "", 1.0f), platform::ERangeError);
  // The first dialog is full by now, so a new one has to become the creation target before the
  // group can be added.
  const int32_t d2 = m.newdialog(0, 0, 10, 10, 0, "#x", 0, 0, "", 1.0f);
  const int32_t p = m.addelement(ekGroup, 0, 0, "g");
  // Linking the group to itself fills its child list with duplicates, since each link counts even
  // when the child is already there. The refused link afterwards leaves the count at MAXCHILDREN.
  for (int i = 0; i < MAXCHILDREN; ++i) m.linkelement(p, p);
  EXPECT_THROW(m.linkelement(p, p), platform::ERangeError);
  EXPECT_EQ(m.element(d2, p).childcount, MAXCHILDREN);
  m.showchildren(d2, p, 1); // a ring of children must not hang
}

TEST_F(Model, ElementsNeverWrittenReadFreshAndReferencesStayPut) {
  // Read through a const reference: an element that was never written still reads as kind 0 with
  // an empty caption. This reference must not be used after the loop below, which can move the
  // dialog; only element references survive that.
  const TTSRDialog& shown = m.dialog(d);
  EXPECT_EQ(shown.elements[MAXELEMENTS].kind, 0);
  EXPECT_EQ(shown.elements[MAXELEMENTS].caption, "");
  // Elements start at 1, so index 0 raises.
  EXPECT_THROW((void)shown.elements[0], platform::ERangeError);
  TTSRElement& first = el(1);
  first.caption = "kept";
  // Many more dialogs move the dialog list; the element itself stays where it was.
  for (int i = 0; i < 200; ++i) m.newdialog(0, 0, 10, 10, 0, "", 0, 0, "", 1.0f);
  EXPECT_EQ(&m.element(d, 1), &first);
  el(150).caption = "far";
  // A copy takes the other's elements, and elements the other never made become fresh again.
  TTSRDialog copy = m.dialog(d);
  EXPECT_EQ(copy.elements[150].caption, "far");
  // The copy owns its elements: changing one must not show in the original.
  copy.elements[150].caption = "changed";
  EXPECT_EQ(m.element(d, 150).caption, "far");
  TTSRElement& kept = el(150);
  // Assigning a fresh dialog resets the existing elements in place. The address stays the same and
  // the caption is emptied, so a reference taken earlier remains usable.
  m.dialog(d) = TTSRDialog{};
  EXPECT_EQ(&el(150), &kept);
  EXPECT_EQ(kept.caption, "");
}

TEST_F(Model, StyleMovesTitleAndElements) {
  const int32_t s = m.newdialog(0, 0, 300, 300, 1, "Titel", 1, 0, "", 1.0f);
  const int32_t b = m.addelement(ekButton, 10, 100, "OK");
  m.setdialogstyle(s, 3, "", 1.8f, 0);
  EXPECT_EQ(m.element(s, b).y, 100); // no picture: only the border
  EXPECT_EQ(m.dialog(s).border, 3);
  // With a picture named, the title moves from 0 to 15 and the other elements move down by 10. The
  // call before moved nothing, so the 110 comes from this one alone.
  m.setdialogstyle(s, 3, "glass", 1.8f, 0);
  EXPECT_EQ(m.element(s, 1).y, 15);
  EXPECT_EQ(m.element(s, b).y, 110);
  EXPECT_FLOAT_EQ(m.element(s, 1).textscale, 1.8f);
  EXPECT_EQ(m.dialog(s).framed, 0);
}

// A chain base <- lower <- upper with base opened again, by which of the two above it stay open.
TEST_F(Model, OpenDialogClosesDownToAnOpenDialog) {
  struct Case {
    uint8_t lowerstays, upperstays;
    bool lowervisible, uppervisible;
    int32_t basepreviousis; // 0 the original, 1 lower, 2 upper
  };
  // The walk starts at the topmost dialog and stops at the first one that stays open. In the
  // second case that is upper, so lower remains visible as well although its own flag is 0, and
  // base now returns to upper. In the third, upper is closed and the walk stops at lower.
  const Case cases[] = {{0, 0, false, false, 0}, {0, 1, true, true, 2}, {1, 0, true, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.lowerstays) * 10 + c.upperstays);
    const int32_t root = m.newdialog(0, 0, 10, 10, 1, "#root", 0, 0, "", 1.0f);
    const int32_t base = m.newdialog(0, 0, 10, 10, 1, "#base", 0, 0, "", 1.0f);
    const int32_t lower = m.newdialog(0, 0, 10, 10, 1, "#lower", 0, 0, "", 1.0f);
    const int32_t upper = m.newdialog(0, 0, 10, 10, 1, "#upper", 0, 0, "", 1.0f);
    m.showdialog(root);
    m.opendialog(base);
    m.opendialog(lower);
    m.opendialog(upper);
    // The flags are set only after the chain is built, so they affect nothing but the second
    // opening of base.
    m.dialog(lower).stayopen = c.lowerstays;
    m.dialog(upper).stayopen = c.upperstays;
    m.opendialog(base);
    EXPECT_EQ(m.curdialog, base);
    EXPECT_EQ(m.diags.keydialog, base);
    EXPECT_EQ(m.dialog(lower).visible, c.lowervisible);
    EXPECT_EQ(m.dialog(upper).visible, c.uppervisible);
    // Indexed by basepreviousis, so the order has to match the numbers given there.
    const int32_t prev[] = {root, lower, upper};
    EXPECT_EQ(m.dialog(base).previous, prev[c.basepreviousis]);
  }
}

TEST_F(Model, ClosingWalksBackAndEndsAtNoDialog) {
  const int32_t menu = m.newdialog(0, 0, 10, 10, 0, "#menu", 0, 0, "", 1.0f);
  const int32_t box = m.newdialog(0, 0, 10, 10, 1, "#box", 0, 0, "", 1.0f);
  m.showdialog(menu);
  m.opendialog(box);
  m.closedialog(box);
  EXPECT_EQ(m.curdialog, 0); // back to a non-modal dialog: nothing is current
  EXPECT_EQ(m.dialog(menu).visible, 1);
  // The modal flag is what differs between the two rounds: with it set, closing the box makes the
  // menu current again instead of leaving no dialog current.
  m.dialog(menu).modal = 1;
  m.showdialog(menu);
  m.opendialog(box);
  m.closedialog(box);
  EXPECT_EQ(m.curdialog, menu);
  m.closedialog(menu); // never opened by opendialog: only hidden
  EXPECT_EQ(m.dialog(menu).visible, 0);
  EXPECT_EQ(m.curdialog, 0);
}

TEST_F(Model, FadesRunOnTheDrivenClock) {
  // Starts the driven clock at 5000 ms, so the fade times depend only on the advances below.
  platform::setmanualclock(true, 5000);
  TTSRFade f;
  TTSRDialogs::fadestep(f, 1);
  EXPECT_EQ(f.phase, 1);
  // A full fade takes 350 ms, so 175 ms gives alpha 175 / 350 = 0.5.
  platform::advanceclock(175);
  TTSRDialogs::fadestep(f, 1);
  EXPECT_NEAR(f.alpha, 0.5f, 1e-5);
  platform::advanceclock(100);
  TTSRDialogs::fadestep(f, 0); // hide half-way: a fresh fade-out from full alpha
  EXPECT_EQ(f.phase, 2);
  EXPECT_FLOAT_EQ(f.alpha, 1.0f);
  EXPECT_TRUE(TTSRDialogs::isfadevisible(f));
  platform::advanceclock(350);
  TTSRDialogs::fadestep(f, 0);
  EXPECT_EQ(f.phase, 0);
  EXPECT_FLOAT_EQ(f.alpha, 0.0f);
  EXPECT_FALSE(TTSRDialogs::isfadevisible(f));

  // A modal dialog that is not current fades out although it stays visible.
  const int32_t a = m.newdialog(0, 0, 10, 10, 1, "A", 0, 0, "", 1.0f);
  const int32_t b = m.newdialog(0, 0, 10, 10, 1, "B", 0, 0, "", 1.0f);
  const int32_t hash = m.newdialog(0, 0, 10, 10, 0, "#", 0, 0, "", 1.0f);
  m.opendialog(a);
  m.opendialog(b);
  m.setdialogvisible(hash, 1);
  // The first pass starts the fades and the second, 350 ms later, finds them finished. A single
  // pass would have no elapsed time to work with.
  m.updatefades();
  platform::advanceclock(350);
  m.updatefades();
  EXPECT_FLOAT_EQ(m.dialog(b).fade.alpha, 1.0f);
  EXPECT_EQ(m.dialog(a).fade.shown, 0);
  // The dialog named # was made visible too, yet its fade does not count as shown.
  EXPECT_EQ(m.dialog(hash).fade.shown, 0);
  EXPECT_EQ(m.dialog(a).visible, 1);
  // The clock is shared with the other tests, so the real one has to be back before this test
  // ends.
  platform::setmanualclock(false);
}

TEST_F(Model, PagesAndChildren) {
  const int32_t tabs = m.addelementex(ekTabs, 0, 0, "Eins/Zwei", 300, 300, 0, 1.0f);
  const int32_t p1 = m.addelement(ekCheckbox, 10, 10, "Seite 1");
  const int32_t p1child = m.addelement(ekLabel, 20, 10, "unter 1");
  const int32_t p1grand = m.addelement(ekLabel, 30, 10, "tiefer");
  const int32_t p2 = m.addelement(ekCheckbox, 10, 10, "Seite 2");
  const int32_t p2child = m.addelement(ekLabel, 20, 10, "unter 2");
  const int32_t p2grand = m.addelement(ekLabel, 30, 10, "tiefer 2");
  const int32_t always = m.addelement(ekLabel, 10, 50, "immer");
  // Two kinds of tie are used: addchild nests elements below a check box or label, while
  // linkelement attaches the page's top elements to the tabs.
  m.addchild(p1, p1child);
  m.addchild(p1child, p1grand);
  m.addchild(p2, p2child);
  m.addchild(p2child, p2grand);
  for (int32_t e : {p1, p2, always}) m.linkelement(tabs, e);
  el(p1).page = 1;
  el(p2).page = 2;
  el(p2).checked = 1;
  // This element is given no page, so changing the page must leave it as it is: hidden before,
  // hidden after.
  m.setvisible(d, always, 0);
  // Hiding page 1 reaches down through all its levels. Showing page 2 reaches p2child, whose
  // parent is checked, but not p2grand, whose parent is not.
  m.setpage(d, tabs, 2);
  EXPECT_EQ(el(tabs).page, 2);
  EXPECT_EQ(el(p1).visible, 0);
  EXPECT_EQ(el(p1child).visible, 0);
  EXPECT_EQ(el(p1grand).visible, 0);
  EXPECT_EQ(el(p2).visible, 1);
  EXPECT_EQ(el(p2child).visible, 1);
  EXPECT_EQ(el(p2grand).visible, 0);
  EXPECT_EQ(el(always).visible, 0);

  // Children of an unchecked box stay disabled whatever the flag says.
  const int32_t outer = m.addelement(ekCheckbox, 0, 0, "aussen");
  const int32_t inner = m.addelement(ekCheckbox, 0, 0, "innen");
  const int32_t leaf = m.addelement(ekButton, 0, 0, "blatt");
  m.addchild(outer, inner);
  m.addchild(inner, leaf);
  // The flag reaches inner directly, though outer is unchecked too. One level further down inner's
  // own unchecked state decides, so leaf ends up disabled.
  m.enablechildren(d, outer, 1);
  EXPECT_EQ(el(inner).enabled, 1);
  EXPECT_EQ(el(leaf).enabled, 0);
}

} // namespace

namespace {
TEST_F(Model, OnlyRightHandDialogsSlide) {
  struct Case {
    int32_t basex, basewidth;
    uint8_t leftwards;
    float alpha;
    int32_t shift;
  };
  for (int i = 0; i < 3; ++i) m.newdialog(0, 0, 10, 10, 0, "#", 0, 0, "", 1.0f);
  const int32_t r = m.newdialog(0, 0, 10, 10, 0, "#rechts", 0, 0, "", 1.0f);
  // Position and width both have to qualify: 450 with 400 slides, while 400 with 500 and 450 with
  // 300 do not, the last even at alpha 0. The leftwards flag only flips the sign, and at alpha 1
  // the dialog has arrived and the shift is 0.
  for (const Case& c : {Case{450, 400, 0, 0.5f, 351}, Case{450, 400, 1, 0.5f, -351}, Case{450, 400, 0, 1.0f, 0},
                        Case{400, 500, 0, 0.5f, 0}, Case{450, 300, 0, 0.0f, 0}}) {
    // The dialog was created 10 wide at x 0, so the shift is worked out from these base values and
    // not from the size given at creation.
    m.dialog(r).basex = c.basex;
    m.dialog(r).basewidth = c.basewidth;
    float s = 0;
    EXPECT_EQ(m.slideshift(r, c.leftwards, c.alpha, s), c.shift) << c.basex << " " << c.alpha;
  }
}
} // namespace
