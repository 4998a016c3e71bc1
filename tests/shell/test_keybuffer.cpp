#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/host.h"
#include "framework/events.h"
#include "shell/dialogids.h"
#include "shell/keybuffer.h"
#include "shellform.h"

using namespace shell;

namespace {

TEST(KeyBuffer, KeepsTheLast33Characters) {
  TKeyBuffer buffer;
  std::string typed;
  for (int i = 0; i < 34; ++i) buffer.add(char('A' + i % 26)), typed += char('A' + i % 26);
  EXPECT_EQ(buffer.text().size(), TKeyBuffer::CAPACITY);
  EXPECT_EQ(buffer.text(), typed.substr(1));
}

TEST(KeyBuffer, TypedCodesMatchTheTail) {
  struct TCase {
    std::string typed;
    bool debug;
    TTypedCode code;
    int32_t seat, suit;
  };
  for (const TCase& c : std::vector<TCase>{
           {"XXQOPW", true, TTypedCode::debugdraw, 0, 0},
           {"XXQOPW", false, TTypedCode::none, 0, 0}, // only in debug mode
           {"GNOLP", false, TTypedCode::debugmode, 0, 0},
           {"AHWEQZ", false, TTypedCode::autoplay, 0, 0},
           {"TROMV23", false, TTypedCode::probvoid, 2, 3},
           {"KILNU14", false, TTypedCode::probholds, 1, 4},
           {"TROMV2", false, TTypedCode::none, 0, 0},   // waits for the second digit
           {"TROMV234", false, TTypedCode::none, 0, 0}, // a third digit no longer matches
           {"TROMVA3", false, TTypedCode::none, 0, 0},  // a letter is no seat
           {"TROMV73", false, TTypedCode::none, 0, 0},  // no seat 7
           {"KILNU05", false, TTypedCode::none, 0, 0},  // no seat 0, no suit 5
           {"KILNU15", false, TTypedCode::none, 0, 0},
           {"", false, TTypedCode::none, 0, 0},
       }) {
    TKeyBuffer buffer;
    for (char ch : c.typed) buffer.add(ch);
    const TTypedMatch m = typedcode(buffer.text(), c.debug);
    EXPECT_EQ(m.code, c.code) << c.typed;
    EXPECT_EQ(m.seat, c.seat) << c.typed;
    EXPECT_EQ(m.suit, c.suit) << c.typed;
  }
}

class TypedKeys : public testsupport::ShellFormTest {
protected:
  void type(const std::string& keys) {
    for (char c : keys) form->raiseevent(framework::EV_KEYDOWN, c); // as the framework raises a key
  }
};

TEST_F(TypedKeys, CodesSwitchDebugModeAndAutomaticPlay) {
  start();
  form->debugmode = 0;
  controller::stepsettings().autoplay = false;
  type("XGNOLP");
  EXPECT_EQ(form->debugmode, 1);
  type("HWEQZ");
  EXPECT_EQ(form->debugmode, 0);
  EXPECT_TRUE(controller::stepsettings().autoplay);
  type("TROMVX9"); // a bad read-out digit is ignored, never a range error
  EXPECT_EQ(form->debugmode, 0);
}

// The table's debug view answers its code in debug mode only, and the code switches it back.
TEST_F(TypedKeys, TheDebugViewCodeTogglesTheTablesDebugViewInDebugModeOnly) {
  start();
  form->debugmode = 0;
  form->appopt.debugview = 0;
  type("QOPW");
  EXPECT_EQ(form->appopt.debugview, 0) << "outside debug mode";
  form->debugmode = 1;
  type("QOPW");
  EXPECT_EQ(form->appopt.debugview, 1);
  type("QOPW");
  EXPECT_EQ(form->appopt.debugview, 0);
  form->debugmode = 0;
}

TEST_F(TypedKeys, EscapeInTheMainMenuAsksToEndTheProgram) {
  start();
  framework::gamemode = 0;
  ASSERT_EQ(form->curdialog, shell::di_mainmenu);
  type("\x1b");
  EXPECT_EQ(form->appstate, framework::asQuit);
}

} // namespace
