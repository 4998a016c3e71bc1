// Clicks and keys on the dialog model alone: no form, no window and no OpenGL context. Positions
// are overlay units; what reaches the window arrives at the model's hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/events.h"
#include "framework/input.h"
#include "platform/keys.h"

using namespace framework;

namespace {

// Feeds pointer and key calls to a recording subclass of TTSRInput and compares two logs: events,
// filled through onevent, and window, filled by the overridden hooks in one shared order. The
// fixture opens a dialog and makes it the target of later additions, so a test adds its elements
// first and then sends input. Both logs grow through a test, so a check of one step clears the log
// or reads its last entry.
struct TEvent {
  int32_t code, arg;
  bool operator==(const TEvent&) const = default;
};

// The model with its window hooks recorded.
class Model : public TTSRInput {
public:
  explicit Model(TTSROptions& o) : TTSRInput(o) {
    // The lambda holds this, so a copied or moved Model would still write into the first object's
    // log.
    onevent = [this](int32_t code, int32_t arg) { events.push_back({code, arg}); };
  }
  std::vector<TEvent> events;
  std::vector<std::string> window;

protected:
  void movewindowby(int32_t dx, int32_t dy) override {
    window.push_back("move " + std::to_string(dx) + "," + std::to_string(dy));
  }
  void windowhandlereleased() override { window.push_back("snap"); }
  void minimizeclicked() override { window.push_back("minimize"); }
  void quitclicked() override { window.push_back("quit"); }
};

class InputModel : public ::testing::Test {
protected:
  void SetUp() override {
    d = m.newdialog(100, 100, 500, 400, 0, "Test", 0, 0, "", 1.0f);
    m.opendialog(d);
    m.setcreatein(d);
  }
  // The overlay point at (fx, fy) of an element's size from its top left corner.
  std::pair<int32_t, int32_t> at(int32_t e, double fx = 0.5, double fy = 0.5) {
    // Element positions are relative to the dialog, so both origins are added. An element at 20,
    // 20 sized 140 by 36 in a dialog at 100, 100 has its centre at 190, 138.
    const TTSRDialog& dl = m.dialog(d);
    const TTSRElement& el = dl.el(e);
    return {int32_t(dl.x + el.x + el.width * fx), int32_t(dl.y + el.y + el.height * fy)};
  }
  // A drag sends the same trailing arguments: the press before it, not the call itself, makes the
  // movement a drag.
  void hover(std::pair<int32_t, int32_t> p) { m.pointer(p.first, p.second, 1, 1, 0, 0); }
  void press(std::pair<int32_t, int32_t> p) { m.pointer(p.first, p.second, 2, 0, 0, 0); }
  void release(std::pair<int32_t, int32_t> p) { m.pointer(p.first, p.second, 0, 0, 0, 0); }
  void click(int32_t e) {
    hover(at(e));
    press(at(e));
    release(at(e));
  }
  void key(uint16_t vk) {
    m.keynav(vk, {});
    m.keyrepeat = 0; // the key goes up again
  }

  TTSROptions opt;
  // Must stay below opt: members are built in declaration order, and the model's constructor takes
  // a reference to it.
  Model m{opt};
  int32_t d = 0;
};

TEST_F(InputModel, ClicksActivateButtonsAndToggleCheckBoxes) {
  const int32_t b = m.addelementex(ekButton, 20, 20, "Weiter", 140, 36, 0, 1.0f);
  const int32_t box = m.addelement(ekCheckbox, 20, 80, "Allein");
  const int32_t sub = m.addelement(ekButton, 20, 120, "Unter");
  m.addchild(box, sub);

  click(b);
  std::erase(m.events, TEvent{EV_ELEMENTLEAVE, EV_ELEMENTLEAVE}); // the elements the pointer is not over
  // Entering packs dialog and element into one number, 203 for element 3 of dialog 2; activation
  // has the dialog as code and the element as argument.
  EXPECT_EQ(m.events, (std::vector<TEvent>{{EV_ELEMENTENTER, d * 100 + b}, {EV_ELEMENTPRESS, b}, {d, b}}));
  EXPECT_EQ(m.element(d, b).mousestate, 1);

  // Pressed on the button and released elsewhere: no activation.
  m.events.clear();
  press(at(b));
  release({5, 5});
  EXPECT_EQ(std::count(m.events.begin(), m.events.end(), TEvent{d, b}), 0);

  click(box);
  EXPECT_TRUE(m.element(d, box).checked);
  EXPECT_TRUE(m.element(d, sub).enabled);
  click(box);
  EXPECT_FALSE(m.element(d, box).checked);
  EXPECT_FALSE(m.element(d, sub).enabled);
}

TEST_F(InputModel, TypingGoesIntoTheClickedEdit) {
  const int32_t ed = m.addelementex(ekEdit, 20, 20, "", 200, 0, 5, 1.0f);
  click(ed);
  EXPECT_EQ(m.diags.keydialog, d);
  EXPECT_EQ(m.dialog(d).editelement, ed);
  // The sixth character, f, is dropped, and SelIndex stops at 5, behind the last one kept.
  for (char c : std::string("abcdef")) m.textinput(d, ed, 0, uint8_t(c), true);
  EXPECT_EQ(m.gettext(d, ed), "abcde"); // the edit holds five
  EXPECT_EQ(m.element(d, ed).SelIndex, 5);
  constexpr uint8_t backspace = 8;
  m.textinput(d, ed, 0, backspace);
  EXPECT_EQ(m.gettext(d, ed), "abcd");
  EXPECT_EQ(m.events.back(), (TEvent{EV_TEXTINPUT, backspace}));
}

TEST_F(InputModel, TabArrowsAndEnterWalkAndActivateTheFocus) {
  // The creation order differs from the positions, so Tab has to follow the layout: first, then
  // right. The label is passed over, and Up from lower goes to right although first stands
  // directly above.
  const int32_t lower = m.addelementex(ekButton, 20, 200, "Unten", 140, 36, 0, 1.0f);
  const int32_t right = m.addelementex(ekButton, 200, 20, "Rechts", 140, 36, 0, 1.0f);
  m.addelement(ekLabel, 20, 100, "Text");
  const int32_t first = m.addelementex(ekButton, 20, 20, "Links", 140, 36, 0, 1.0f);
  const std::pair<uint16_t, int32_t> steps[] = {{platform::VK_TAB, first}, {platform::VK_TAB, right},
                                                {platform::VK_DOWN, lower}, {platform::VK_UP, right}};
  for (const auto& [vk, focused] : steps) {
    key(vk);
    EXPECT_EQ(m.focusdialog, d);
    EXPECT_EQ(m.focuselement, focused);
  }
  m.events.clear();
  key(platform::VK_RETURN);
  EXPECT_EQ(m.events.back(), (TEvent{d, right}));
}

TEST_F(InputModel, WindowHandlesAndButtonsReachTheWindowHooks) {
  const int32_t handle = m.addimage(ekImage, 0, 0, 300, 30, stMoveHandle, "");
  // Sized by hand so that 0.1 of the width is 30 units: the press lands at 130, 115 and the drag
  // ends at 170, 122, hence 40,7.
  m.element(d, handle).width = 300;
  m.element(d, handle).height = 30;
  const int32_t mini = m.addelementex(ekButton, 320, 0, "_", 30, 30, 0, 1.0f);
  const int32_t quit = m.addelementex(ekButton, 360, 0, "x", 30, 30, 0, 1.0f);
  m.element(d, mini).style = stMinimize;
  m.element(d, quit).style = stQuit;

  hover(at(handle, 0.1));
  press(at(handle, 0.1));
  const auto [x, y] = at(handle, 0.1);
  m.pointer(x + 40, y + 7, 1, 1, 0, 0); // dragged with the button down
  m.pointer(x + 40, y + 7, 0, 0, 0, 0);
  click(mini);
  click(quit);
  EXPECT_EQ(m.window, (std::vector<std::string>{"move 40,7", "snap", "minimize", "quit"}));
}

} // namespace
