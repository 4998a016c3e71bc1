// Pointer and keyboard on a started form: the hit test, element activation, text edits and focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "framework/tessera.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

// Holds one reported event. The defaulted comparison lets the tests compare whole vectors of
// events.
struct TEvent {
  int32_t code, arg;
  bool operator==(const TEvent&) const = default;
};

// Listens on the wheel handler, through which the form also reports its events: a null sender
// marks such a report, with the code in p.x and the argument in p.y. Frame events are left out so
// that they don't crowd the list.
class InputForm : public TTSRApplication {
public:
  InputForm() {
    OnMouseWheelDown = [this](platform::TObject* sender, platform::TShiftState, platform::TPoint p, bool&) {
      if (sender == nullptr && p.x != EV_FRAME) events.push_back({p.x, p.y});
    };
    // An assignment, not a comparison: it confirms the quit and returns 1, so closing the form
    // asks nothing.
    closequery = [this] { return quitconfirmed = 1; };
  }
  // Runs while events still exists, so a report raised during the teardown has a vector to go to.
  // The base destructor would run after the vector is gone.
  ~InputForm() override { destroy(); }
  std::vector<TEvent> events;
};

// Gives each test a started form with one open dialog, d, at 100, 100. Input goes in through the
// form's own handlers, and the tests read back the recorded events and the state of the elements.
class Input : public ::testing::Test {
protected:
  void SetUp() override {
    // Set before the form is made, so that its whole life runs on the manual clock; TearDown
    // destroys the form before it switches the clock back.
    platform::setmanualclock(true);
    platform::Application.setactive(true);
    form = std::make_unique<InputForm>();
    ASSERT_TRUE(form->startup());
    // The option dialogs stay closed: only the test's dialog takes the pointer.
    if (form->appopt.di_tsropt > 0) form->hidedialog(form->appopt.di_tsropt);
    form->curdialog = 0;
    d = form->newdialog(100, 100, 500, 400, 0, "Test", 0, 0, "", 1.0f);
    form->opendialog(d);
    // Drops whatever startup and the opening of the dialog reported, so a test sees only its own
    // events.
    form->events.clear();
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
  }

  // The window pixel of the overlay point (ox, oy).
  static platform::TPoint pixel(double ox, double oy) {
    // The overlay is 807 by 607 units whatever the window's size. In a window 1614 pixels wide, x
    // = 700 becomes pixel 1400.
    return {static_cast<int32_t>(std::lround(ox * viewportw / 807.0)),
            static_cast<int32_t>(std::lround(oy * viewporth / 607.0))};
  }
  // The window pixel at (fx, fy) of an element's size from its top left corner.
  platform::TPoint at(int32_t dd, int32_t e, double fx = 0.5, double fy = 0.5) const {
    // Elements are placed relative to their dialog. For a button of 140 by 36 at 20, 20 in a
    // dialog at 100, 100 the default fractions give the middle, overlay point 190, 138.
    const TTSRDialog& dl = form->dialog(dd);
    const TTSRElement& el = dl.el(e);
    return pixel(dl.x + el.x + el.width * fx, dl.y + el.y + el.height * fy);
  }
  void hover(platform::TPoint p, uint8_t still = 0) { form->pointer(p.x, p.y, 1, 1, still, 0); }
  void press(platform::TPoint p) { form->mousedown(platform::TMouseButton::mbLeft, 0, p.x, p.y); }
  void release(platform::TPoint p) { form->mouseup(platform::TMouseButton::mbLeft, 0, p.x, p.y); }
  // Moves the pointer there before pressing, as a real mouse would, so a click also raises the
  // enter event if the pointer was elsewhere.
  void click(int32_t e) {
    hover(at(d, e));
    press(at(d, e));
    release(at(d, e));
  }
  void wheel(platform::TPoint p, int32_t delta) { form->mousewheel(0, delta, p); }
  void typechar(char c) {
    // The cast keeps characters above 127 from turning into large codes by sign extension.
    platform::TMsg m{platform::TMsgKind::Char, static_cast<uint8_t>(c), 0, 0};
    bool handled = false;
    form->appmessage(m, handled);
  }
  // A key going down takes two paths, the message and then the key handler; a key going up is only
  // a message. Tests that hold or repeat a key must send the KeyUp themselves.
  void key(uint16_t vk, platform::TMsgKind kind = platform::TMsgKind::KeyDown) {
    platform::TMsg m{kind, vk, 0, 0};
    bool handled = false;
    form->appmessage(m, handled);
    if (kind == platform::TMsgKind::KeyDown) form->keyhandler(form.get(), vk, 0);
  }
  // The events other than the leave reports of the hover passes.
  std::vector<TEvent> events() const {
    // Hover passes can report leaving more than once, so exact comparisons use this list. count()
    // works on the unfiltered one.
    std::vector<TEvent> v;
    for (const TEvent& e : form->events)
      if (e.code != EV_ELEMENTLEAVE) v.push_back(e);
    return v;
  }
  int32_t count(int32_t code) const {
    return static_cast<int32_t>(std::count_if(form->events.begin(), form->events.end(),
                                              [&](const TEvent& e) { return e.code == code; }));
  }
  TTSRElement& el(int32_t e) { return form->element(d, e); }

  std::unique_ptr<InputForm> form;
  int32_t d = 0;
};

TEST_F(Input, PressAndReleaseOnAButtonActivateIt) {
  form->setcreatein(d);
  const int32_t b = form->addelementex(ekButton, 20, 20, "Weiter", 140, 36, 0, 1.0f);
  click(b);
  // The enter event packs both numbers into its argument, dialog * 100 + element, so element 3 of
  // dialog 12 gives 1203. The press carries the element alone, and the activation has the dialog
  // as its code.
  EXPECT_EQ(events(), (std::vector<TEvent>{{EV_ELEMENTENTER, d * 100 + b}, {EV_ELEMENTPRESS, b}, {d, b}}));
  EXPECT_EQ(el(b).mousestate, 1);

  // Pressed on the button, released elsewhere: no activation; a press on no element is the game's.
  form->events.clear();
  press(at(d, b));
  release(pixel(700, 500));
  EXPECT_EQ(events(), (std::vector<TEvent>{{EV_ELEMENTPRESS, b}}));
  form->events.clear();
  press(pixel(700, 500));
  // Releasing over the button is not enough: the press must have started on it too.
  release(at(d, b));
  EXPECT_EQ(events(), (std::vector<TEvent>{{EV_MOUSEDOWN, EV_MOUSEDOWN}}));
}

TEST_F(Input, EnteringRaisesEnterOnceAndLeavingRaisesLeave) {
  form->setcreatein(d);
  const int32_t b = form->addelementex(ekButton, 20, 20, "Weiter", 140, 36, 0, 1.0f);
  int32_t entered = 0, left = 0;
  // The callbacks are counted apart from the recorded events, since the form reports entering and
  // leaving both ways.
  form->onelemententer = [&](int32_t, int32_t) { ++entered; };
  form->onelementleave = [&](int32_t, int32_t) { ++left; };
  hover(at(d, b));
  // Further passes with the pointer at rest must not report entering again.
  hover(at(d, b), 1);
  hover(at(d, b), 1);
  EXPECT_EQ(events(), (std::vector<TEvent>{{EV_ELEMENTENTER, d * 100 + b}}));
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(el(b).mousestate, 1);
  EXPECT_TRUE(form->overelement);

  form->events.clear();
  hover(pixel(700, 500));
  EXPECT_EQ(el(b).mousestate, 0);
  EXPECT_FALSE(form->overelement);
  EXPECT_TRUE(events().empty());
  // Only a lower bound, because each pass may report leaving again.
  EXPECT_GE(count(EV_ELEMENTLEAVE), 1);
  EXPECT_EQ(form->events.back(), (TEvent{EV_ELEMENTLEAVE, EV_ELEMENTLEAVE}));
  EXPECT_GE(left, 1);
}

TEST_F(Input, WheelOverAListScrollsItThroughItsScrollArea) {
  form->setcreatein(d);
  const int32_t l = form->addelementex(ekList, 20, 20, "", 300, 200, 0, 1.0f);
  for (int i = 1; i <= 30; ++i) form->addstring(l, "Zeile " + std::to_string(i), 0);
  // The fourth child of a list is its scroll area, which holds the thumb position that the wheel
  // moves; the list's own TopIndex follows from it.
  const int32_t s = el(l).children[3];
  ASSERT_EQ(form->element(d, s).kind, ekUpDown);
  // The line count and the thumb size are set by hand, since the expected position below is worked
  // out from them.
  el(l).linecount = 30;
  form->element(d, s).thumb = 40;

  wheel(at(d, l), -120);
  EXPECT_EQ(events().front(), (TEvent{EV_WHEEL, -120}));
  EXPECT_EQ(form->wheeldialog, d);
  EXPECT_EQ(form->wheelelement, l);
  // One notch of 120 moves the thumb by 10, and turning down moves it away from the top.
  EXPECT_EQ(form->element(d, s).TopIndex, 10);
  const int32_t room = form->element(d, s).height - 40;
  // The thumb's share of its free way gives the share of the lines that don't fit on the page.
  // With a room of 100 and a page of 10 lines, 10 / 100 * (30 - 10) puts the list at 2.
  EXPECT_EQ(el(l).TopIndex, platform::pround(10.0 / room * (30 - el(l).pagesize)));
  EXPECT_GT(el(l).TopIndex, 0);

  // Over the Up arrow the same scroll area takes the turn: back to the top, and never above it.
  wheel(at(d, l + 1), 120);
  // The first notch has already brought the thumb from 10 to 0, so this one tests the stop at the
  // top.
  wheel(at(d, l + 1), 120);
  EXPECT_EQ(form->element(d, s).TopIndex, 0);
  EXPECT_EQ(el(l).TopIndex, 0);
}

TEST_F(Input, SelectorStepsByArrowWheelAndField) {
  form->setcreatein(d);
  const int32_t sel = form->addelementex(ekSelector, 20, 40, "HorList2", 200, 25, 0, 1.0f);
  for (const char* t : {"Klein", "Mittel", "Gross"}) form->addstring(sel, t, 0);
  // Children 1 and 2 are the arrows and child 3 the field between them.
  const int32_t leftarrow = el(sel).children[1], rightarrow = el(sel).children[2], field = el(sel).children[3];
  ASSERT_EQ(form->element(d, field).caption, "ListText");
  const char* const names[] = {"Klein", "Mittel", "Gross"};
  el(sel).TopIndex = 3;

  // The cases run in order, each starting from the entry the previous one left, so they can't be
  // moved about. Entries count from 1. Turning the wheel up goes to a higher entry and turning it
  // down to a lower one; arrows and wheel stop at the ends, while a click on the field goes from
  // the last entry to the first.
  struct TCase {
    const char* what;
    std::function<void()> act;
    int16_t expected;
  } cases[] = {
      {"right arrow at the end", [&] { click(rightarrow); }, 3},
      {"wheel up at the end", [&] { wheel(at(d, field), 120); }, 3},
      {"wheel down", [&] { wheel(at(d, field), -120); }, 2},
      {"left arrow", [&] { click(leftarrow); }, 1},
      {"left arrow at the start", [&] { click(leftarrow); }, 1},
      {"field click", [&] { click(field); }, 2},
      {"field click", [&] { click(field); }, 3},
      {"field click wraps", [&] { click(field); }, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(el(sel).TopIndex, c.expected);
    // The caption must follow the entry. Entries start at 1 and the array at 0, hence the - 1.
    EXPECT_EQ(el(sel).caption, names[c.expected - 1]);
  }
}

// A slider's arrows walk its thumb from the left end of its area to the right end, never past it,
// and the entry a drag picks at a thumb position is the entry shown there.
TEST_F(Input, SliderThumbStaysInItsAreaAndMatchesItsEntry) {
  form->setcreatein(d);
  const int32_t sel = form->addelementex(ekSelector, 20, 40, "Lautstärke", 380, 20, 0, 0.9f);
  for (const char* t : {"Aus", "20", "40", "60", "80", "100"}) form->addstring(sel, t, 0);
  const int32_t leftarrow = el(sel).children[1], rightarrow = el(sel).children[2], area = el(sel).children[3];
  ASSERT_EQ(el(area).kind, ekLeftRight);
  el(area).thumb = platform::pround(el(area).width / 6.0); // as every drawing pass sets it
  // The thumb's position is that of its near end, so it can travel only the width less its own
  // size.
  const int32_t room = el(area).width - el(area).thumb;
  el(sel).TopIndex = 1;
  // The loop goes one click past the sixth entry to test the stop at the right end, where both
  // entry and thumb must stay.
  for (int16_t entry = 2; entry <= 7; ++entry) {
    click(rightarrow);
    const int16_t shown = std::min<int16_t>(entry, 6);
    SCOPED_TRACE(shown);
    EXPECT_EQ(el(sel).TopIndex, shown);
    // Six entries lie five steps apart. With a room of 300, entry 3 puts the thumb at 2 / 5 * 300
    // = 120.
    EXPECT_EQ(el(area).TopIndex, platform::pround((shown - 1) / 5.0 * room));
    EXPECT_LE(el(area).TopIndex, room);
    // Dragging the thumb to where it lies keeps the entry.
    el(area).pointerpos = el(area).TopIndex + el(area).thumb;
    form->elementdrag(d, area);
    EXPECT_EQ(el(sel).TopIndex, shown);
  }
  // Five clicks lead back to the first entry; the sixth tests the stop at the left end.
  for (int i = 0; i < 6; ++i) click(leftarrow);
  EXPECT_EQ(el(sel).TopIndex, 1);
  EXPECT_EQ(el(area).TopIndex, 0);
}

TEST_F(Input, CheckBoxesToggleAndRadioGroupsEnableTheirChildren) {
  form->setcreatein(d);
  const int32_t alone = form->addelement(ekCheckbox, 20, 20, "Allein");
  const int32_t sub = form->addelement(ekButton, 20, 50, "Unter");
  // The button becomes a child of the check box, which ties whether it is enabled to whether the
  // box is checked.
  form->addchild(alone, sub);
  const int32_t group = form->addelementex(ekGroup, 10, 90, "Gruppe", 400, 200, 0, 1.0f);
  int32_t boxes[3], kids[3];
  for (int i = 0; i < 3; ++i) {
    boxes[i] = form->addelement(ekCheckbox, 20, 100 + 50 * i, "Wahl " + std::to_string(i + 1));
    kids[i] = form->addelement(ekButton, 250, 100 + 50 * i, "Mehr");
    form->addchild(group, boxes[i]);
    // Two levels: the group holds the boxes and each box holds its own button. Being children of
    // one group is what makes the boxes exclude each other, unlike the box that stands alone.
    form->addchild(boxes[i], kids[i]);
  }
  // A row of the same frame that is no check box keeps its parts whatever box is chosen.
  const int32_t row = form->addelement(ekButton, 20, 260, "Zeile");
  const int32_t part = form->addelement(ekButton, 250, 260, "Teil");
  form->addchild(group, row);
  form->addchild(row, part);

  click(alone);
  EXPECT_TRUE(el(alone).checked);
  EXPECT_TRUE(el(sub).enabled);
  click(alone);
  EXPECT_FALSE(el(alone).checked);
  EXPECT_FALSE(el(sub).enabled);

  // Starts with another box chosen, so the click must clear that one and disable its button as
  // well as choose the new one.
  el(boxes[0]).checked = 1;
  click(boxes[1]);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(el(boxes[i]).checked, i == 1);
    EXPECT_EQ(el(kids[i]).enabled, i == 1);
  }
  EXPECT_TRUE(el(part).enabled);
  EXPECT_EQ(events().back(), (TEvent{d, boxes[1]}));
}

TEST_F(Input, TypingEditsTheTextAtTheCaret) {
  form->setcreatein(d);
  // For an edit the 0 is the input mode and the 5 the greatest length of the text, which is why
  // the sixth character typed below is refused.
  const int32_t ed = form->addelementex(ekEdit, 20, 20, "", 200, 0, 5, 1.0f);
  click(ed);
  EXPECT_EQ(form->diags.keydialog, d);
  EXPECT_EQ(form->dialog(d).inputelement, ed);
  EXPECT_EQ(form->dialog(d).editelement, ed);
  EXPECT_TRUE(el(ed).active);

  form->events.clear();
  for (char c : std::string("abcde#")) typechar(c);
  EXPECT_EQ(form->gettext(d, ed), "abcde");
  // A refused character is still reported.
  EXPECT_EQ(events().back(), (TEvent{EV_TEXTINPUT, '#'}));
  EXPECT_EQ(el(ed).SelIndex, 5);

  // Each step works on the text and caret left by the step before. The caret counts the characters
  // before it: the last step goes from 4 to 2 in "#abc", and backspace then takes the a, leaving
  // "#bc" with the caret at 1.
  struct TStep {
    std::function<void()> act;
    const char* text;
    int16_t caret;
  } steps[] = {
      {[&] { typechar(8); }, "abcd", 4},
      {[&] { key(platform::VK_HOME); }, "abcd", 0},
      {[&] { typechar('#'); }, "#abcd", 1},
      {[&] { key(platform::VK_END); }, "#abcd", 5},
      {[&] { key(platform::VK_LEFT); }, "#abcd", 4},
      {[&] { key(platform::VK_DELETE); }, "#abc", 4},
      {[&] { key(platform::VK_RIGHT); }, "#abc", 4},
      {[&] { key(platform::VK_LEFT); key(platform::VK_LEFT); typechar(8); }, "#bc", 1},
  };
  for (const TStep& s : steps) {
    s.act();
    SCOPED_TRACE(s.text);
    EXPECT_EQ(form->gettext(d, ed), s.text);
    EXPECT_EQ(el(ed).SelIndex, s.caret);
  }

  form->events.clear();
  // Called directly with 1 as the third argument, which turns the letter into a capital. It goes
  // in at the caret, after the #, and the event reports the converted letter, not the one passed
  // in.
  form->textinput(d, ed, 1, 'q');
  EXPECT_EQ(form->gettext(d, ed), "#Qbc");
  EXPECT_EQ(events().back(), (TEvent{EV_TEXTINPUT, 'Q'}));
}

TEST_F(Input, InputModesRefuseWhatTheyDoNotTake) {
  form->setcreatein(d);
  // The same character can be taken in one mode and refused in another: 'x' passes in mode 3 but
  // not in mode 4. Tab and return are refused even in mode 0.
  struct TCase {
    int16_t mode;
    char c;
    bool taken;
  } cases[] = {{0, ':', true}, {1, 'a', false}, {1, '7', true}, {2, '7', true}, {3, ':', false},
               {3, '"', false}, {3, 'x', true}, {4, 'x', false}, {0, '\t', false}, {0, '\r', false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.c) + " in mode " + std::to_string(c.mode));
    // A new edit for every case, so each starts empty and a refused character must leave it so.
    const int32_t ed = form->addelementex(ekEdit, 20, 20, "", 200, c.mode, 20, 1.0f);
    form->textinput(d, ed, 0, static_cast<uint8_t>(c.c), true);
    EXPECT_EQ(form->gettext(d, ed), c.taken ? std::string(1, c.c) : "");
    EXPECT_EQ(form->events.back(), (TEvent{EV_TEXTINPUT, static_cast<uint8_t>(c.c)}));
  }
}

TEST_F(Input, PressingAnElementFillsAnEmptyDigitEdit) {
  form->setcreatein(d);
  const int32_t ed = form->addelementex(ekEdit, 20, 20, "", 200, 1, 3, 1.0f);
  const int32_t b = form->addelementex(ekButton, 20, 100, "OK", 140, 36, 0, 1.0f);
  click(ed);
  typechar('0');
  typechar('0');
  // Pressing another element ends the editing. The text "00" has no digit but zeros, and it is
  // replaced by "1".
  click(b);
  EXPECT_EQ(form->gettext(d, ed), "1");
  EXPECT_FALSE(el(ed).active);
  EXPECT_EQ(form->dialog(d).editelement, 0);
}

TEST_F(Input, TabArrowsAndEnterWalkAndActivateTheFocus) {
  form->setcreatein(d);
  // Numbered against reading order; the label is skipped.
  const int32_t lower = form->addelementex(ekButton, 20, 200, "Unten", 140, 36, 0, 1.0f);
  const int32_t right = form->addelementex(ekButton, 200, 20, "Rechts", 140, 36, 0, 1.0f);
  form->addelement(ekLabel, 20, 100, "Text");
  const int32_t first = form->addelementex(ekButton, 20, 20, "Links", 140, 36, 0, 1.0f);
  const int32_t list = form->addelementex(ekList, 20, 300, "", 300, 100, 0, 1.0f);

  // The steps follow on from each other. Up from lower goes to right, which comes before it in
  // reading order, and not to first, which lies straight above it.
  struct TStep {
    uint16_t vk;
    int32_t focused;
  } steps[] = {{platform::VK_TAB, first}, {platform::VK_TAB, right}, {platform::VK_DOWN, lower},
               {platform::VK_UP, right},  {platform::VK_LEFT, first}, {platform::VK_RIGHT, right}};
  for (const TStep& s : steps) {
    key(s.vk);
    // Lets the key go before the next step, as a real keyboard does.
    key(s.vk, platform::TMsgKind::KeyUp);
    SCOPED_TRACE(s.focused);
    EXPECT_TRUE(form->focusshown);
    EXPECT_EQ(form->focusdialog, d);
    EXPECT_EQ(form->focuselement, s.focused);
  }

  // Enter clicks once; held down it waits for the key to go up.
  form->events.clear();
  key(platform::VK_RETURN);
  key(platform::VK_RETURN);
  // Activations have the dialog as their code, so counting d counts clicks. The second Enter came
  // without a KeyUp between and must add none.
  EXPECT_EQ(count(d), 1);
  EXPECT_NE(std::find(form->events.begin(), form->events.end(), TEvent{d, right}), form->events.end());
  key(platform::VK_RETURN, platform::TMsgKind::KeyUp);
  key(platform::VK_RETURN);
  EXPECT_EQ(count(d), 2);

  // On a list Enter belongs to the Enter handler.
  std::vector<std::pair<int32_t, int32_t>> entered;
  form->setenterhandler([&](int32_t dd, int32_t e) { entered.emplace_back(dd, e); });
  form->setfocus(d, list);
  EXPECT_EQ(form->focuselement, list);
  // Enter is still held from the step before; without this KeyUp the next press would count as a
  // repeat and never reach the handler.
  key(platform::VK_RETURN, platform::TMsgKind::KeyUp);
  key(platform::VK_RETURN);
  EXPECT_EQ(entered, (std::vector<std::pair<int32_t, int32_t>>{{d, list}}));

  // A mouse press hides the focus again.
  press(pixel(700, 500));
  EXPECT_FALSE(form->focusshown);
}

TEST_F(Input, FocusWalkWithNothingFocusableStops) {
  form->setcreatein(d);
  const int32_t label = form->addelement(ekLabel, 20, 20, "Nur Text");
  // Hides the other dialogs, numbered from 1, so that the walk can't find an element to focus in
  // one of them.
  for (int32_t n = 1; n <= form->diags.count; ++n)
    if (n != d) form->dialog(n).visible = 0;
  // The focus is put on the label by hand, since the walk itself skips labels. movefocus must then
  // come to an end after finding nothing, and leave dialog and element as they were.
  form->focusdialog = d;
  form->focuselement = label;
  form->movefocus(4);
  EXPECT_EQ(form->focusdialog, d);
  EXPECT_EQ(form->focuselement, label);
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class MessageBoxes : public Input {};

TEST_F(MessageBoxes, AnsweredByClickingTheirButtons) {
  form->setlanguage("deutsch", 1);
  form->loadfragments();
  form->loadmessages();
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    // The hook is called from inside msgbox, when the box and its buttons are there to be clicked.
    // It is set anew in each pass because it refers to that pass's answer.
    form->answerhook = [&](const std::string&, const std::string&, int32_t) {
      const int32_t m = form->messagedialog;
      const int32_t b = yes ? form->msgleft : form->msgright;
      hover(at(m, b));
      press(at(m, b));
      release(at(m, b));
      // With -1 the hook gives no answer of its own, so the result has to come from the click: 6
      // for the left button, 7 for the right.
      return -1;
    };
    EXPECT_EQ(form->msgbox("Wirklich?", "Frage", 4, "", 0, 0), yes ? 6 : 7);
    EXPECT_FALSE(form->dialog(form->messagedialog).visible);
  }
}

TEST_F(MessageBoxes, TheErrorDialogsOkClosesIt) {
  // The call returns with the dialog still open, so the test can click its button afterwards
  // without a hook.
  form->errormessage("Kaputt");
  ASSERT_TRUE(form->dialog(form->errordialog).visible);
  hover(at(form->errordialog, form->errorok));
  press(at(form->errordialog, form->errorok));
  release(at(form->errordialog, form->errorok));
  EXPECT_FALSE(form->dialog(form->errordialog).visible);
  EXPECT_EQ(form->events.back(), (TEvent{form->errordialog, form->errorok}));
}

TEST_F(Input, TypingTheFrameRateCodeInAnyCaseTogglesTheLabel) {
  const int32_t fps = form->appopt.di_tsrfps, label = form->appopt.i_fpslabel;
  for (const char* code : {"fps", "FpS"}) {
    SCOPED_TRACE(code);
    // Each code flips the setting, so the check is against the value before it. The second pass
    // starts from what the first one left.
    const uint8_t was = form->appopt.showfps;
    // The handler gets key codes: the letter keys have the upper-case codes whatever is typed.
    for (const char* c = code; *c; ++c) {
      uint16_t vk = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(*c)));
      // The letters go straight to the key handler one by one, so it must remember the earlier
      // ones to recognise the code.
      form->keyhandler(form.get(), vk, 0);
    }
    EXPECT_NE(form->appopt.showfps, was);
    EXPECT_EQ(form->element(fps, label).visible, form->appopt.showfps);
  }
}

TEST_F(Input, EveryPassTurnsTheAnimationAngles) {
  // An angle turns by its rate divided by the frame rate in each pass: at 50 frames a second, 550
  // gives 11 degrees and 200 gives 4.
  form->info.fps = 50;
  form->setangle(1, 0);
  form->setangle(2, 178);
  form->setangle(5, 0);
  // One hover is one pass, so each angle moves by a single step.
  hover(pixel(700, 500));
  EXPECT_FLOAT_EQ(form->getangle(1), 550.0f / 50);
  // The angle restarts at exactly -180 and the 2 degrees beyond 180 are not carried over.
  EXPECT_FLOAT_EQ(form->getangle(2), -180.0f); // 178 + 4 is past the half turn
  EXPECT_FLOAT_EQ(form->getangle(5), 200.0f / 50);
}

} // namespace
