// Message boxes, the text dialog and the error dialog as modal loops that keep the frames running.
#include <gtest/gtest.h>

#include "framework/tessera.h"
#include "platform/ticks.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

// Runs boxes that block their caller until they are answered, so each test arranges the answer
// before it opens one. Either answerhook supplies the result, or onframe, called from the frames
// of the waiting loop, clicks a button, hides the dialog or clears modalloop. The fixture starts a
// form on a manual clock and loads the German texts, and the tests then check the returned number
// and the state the box leaves in its dialog.
class BoxForm : public TTSRApplication {
public:
  BoxForm() {
    OnMouseWheelDown = [this](platform::TObject* sender, platform::TShiftState, platform::TPoint p, bool&) {
      // Framework events come through the wheel handler with a null sender, the event code in p.x
      // and its argument in p.y.
      if (sender == nullptr && p.x == EV_FRAME) {
        if (p.y == FRAME_NESTED) ++nestedframes;
        if (onframe) onframe();
      }
    };
    closequery = [this] {
      quitconfirmed = 1;
      return true;
    };
  }
  // Called here while onframe and nestedframes still exist; they are gone by the time the base
  // destructor runs, and the handlers reach them through this.
  ~BoxForm() override { destroy(); }
  std::function<void()> onframe;
  int nestedframes = 0;
};

class Boxes : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setmanualclock(true);
    platform::Application.setactive(true);
    form = std::make_unique<BoxForm>();
    ASSERT_TRUE(form->startup());
    form->setlanguage("deutsch", 1);
    form->loadfragments();
    form->loadmessages();
    // Comes last, so that a platform box recorded during the start-up does not count in a test.
    testsupport::clearmessages();
  }
  void TearDown() override {
    form.reset();
    platform::setmanualclock(false);
  }
  TTSRElement& msg(int32_t e) { return form->element(form->messagedialog, e); }
  std::unique_ptr<BoxForm> form;
};

TEST_F(Boxes, YesNoByIdAnsweredByCode) {
  // 6 stands for yes and 7 for no.
  for (int32_t answer : {6, 7}) {
    SCOPED_TRACE(answer);
    std::string shown;
    form->answerhook = [&](const std::string& text, const std::string&, int32_t kind) {
      EXPECT_EQ(kind, mb_yesno);
      shown = text;
      return answer;
    };
    EXPECT_EQ(form->msgboxid(36, "Runde 5"), answer);
    // The argument replaces %1 inside quotes that belong to the message text.
    EXPECT_NE(shown.find("\"Runde 5\""), std::string::npos);
    EXPECT_EQ(shown.find("%1"), std::string::npos);
    EXPECT_EQ(msg(form->msgleft).caption, "!Ja");
    EXPECT_EQ(msg(form->msgright).caption, "!Nein");
    EXPECT_EQ(msg(form->msgcenter).visible, 0);
    EXPECT_EQ(form->dialog(form->messagedialog).visible, 0);
    EXPECT_EQ(form->modalloop, 0);
  }
  // The same through a click in a frame of the loop: the frames run nested while the box waits.
  form->answerhook = nullptr;
  int frames = 0;
  form->onframe = [&] {
    // Equality makes the click happen once, in the third frame, after the loop has shown that it
    // keeps running.
    if (++frames == 3) form->clickmessagebutton(form->msgleft);
  };
  EXPECT_EQ(form->msgboxid(1), 6);
  EXPECT_GE(form->nestedframes, 3);
}

// A box that ends without a click answers 0, not the answer of the box before.
TEST_F(Boxes, AnswerIsResetWhenABoxOpens) {
  form->answerhook = [](const std::string&, const std::string&, int32_t) { return 6; };
  // Leaves a 6 behind, so the zeros below prove that the old answer is dropped, whether the flag
  // or the hidden dialog ends the loop.
  ASSERT_EQ(form->msgboxid(35), 6);
  form->answerhook = nullptr;
  form->onframe = [&] { form->modalloop = 0; }; // leaving a game ends the loop
  EXPECT_EQ(form->msgboxid(35), 0);
  form->onframe = [&] { form->hidedialog(form->messagedialog); };
  EXPECT_EQ(form->msgbox("Weg damit?", "", mb_yesno, "", 0, 0), 0);
}

TEST_F(Boxes, OkBoxLayoutAndButtonText) {
  form->answerhook = [](const std::string&, const std::string&, int32_t) { return 1; };
  EXPECT_EQ(form->msgbox("Kurz.", "Hinweis", mb_ok, "!Weiter", 0, 0), 1);
  const TTSRDialog& d = form->dialog(form->messagedialog);
  EXPECT_EQ(d.height, 180);
  // With a height of 180 the box has its middle at 300: 210 + 90.
  EXPECT_EQ(d.y, 210);
  EXPECT_EQ(msg(form->msgcenter).y, 115);
  EXPECT_EQ(msg(form->msgcenter).caption, "!Weiter");
  EXPECT_EQ(msg(form->msgleft).visible, 0);
  EXPECT_EQ(form->gettext(form->messagedialog, 1), "Hinweis");
  // An empty button text brings back the default caption, not the one set for the box before.
  EXPECT_EQ(form->msgbox("Kurz.", "", mb_ok, "", 0, 0), 1);
  EXPECT_EQ(msg(form->msgcenter).caption, "!OK");
  // Wrapping by width breaks at the last blank before the word that overflows.
  std::string text(30, 'a');
  text += " " + std::string(60, 'b');
  form->msgbox(text, "", mb_ok, "", -78, 0);
  const std::string wrapped = form->gettext(form->messagedialog, form->msgtext);
  EXPECT_EQ(wrapped.find(' '), std::string::npos);
  // The break takes the place of the blank at index 30, right after the thirty a's, so no blank is
  // left.
  EXPECT_EQ(wrapped[30], '\r');
}

// The lone button of a notice stands in the middle of its box, in the normal and the compact box.
TEST_F(Boxes, TheLoneButtonStandsInTheMiddleOfItsBox) {
  form->answerhook = [](const std::string&, const std::string&, int32_t) { return 1; };
  for (const int32_t layout : {0, 100}) {
    SCOPED_TRACE(layout);
    form->msgbox("Das Spiel wurde gespeichert.", "Spiel speichern", mb_ok, "", layout, 0);
    form->relayoutall();
    const TTSRDialog& d = form->dialog(form->messagedialog);
    const TTSRElement& ok = msg(form->msgcenter);
    // The button's x counts from the dialog's left edge, so half the dialog's width is the target
    // wherever the box stands; 2 units allow for rounding.
    EXPECT_NEAR(ok.x + ok.width / 2.0, d.width / 2.0, 2.0);
  }
}

TEST_F(Boxes, TextDialogAndRundialog) {
  const int32_t d = form->newdialog(100, 100, 400, 200, 1, "#spielende", 1, 0, "", 1.0f);
  const int32_t text = form->addelement(ekLabel, 0, 0, "");
  const int32_t ok = form->addelement(ekButton, 0, 0, "!OK");
  // Label and button were added at 0, 0 and get their places here, from the three lines of text.
  // The box ends at 599: 430 + 169. It also becomes curdialog, which rundialog then runs without
  // being told which.
  form->settextdialog(d, text, "aaaaaaaaaa\raaaaaaaaaa\raaaaaaaaaa", 0);
  const TTSRDialog& dl = form->dialog(d);
  EXPECT_EQ(dl.height, 169);
  EXPECT_EQ(dl.y, 430);
  EXPECT_EQ(dl.x, 370);
  EXPECT_EQ(form->element(d, text).y, 23);
  EXPECT_EQ(form->element(d, ok).y, 111);
  EXPECT_EQ(form->curdialog, d);
  int frames = 0;
  form->onframe = [&] {
    if (++frames == 2) form->modalloop = 0;
  };
  form->rundialog();
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(dl.visible, 1); // ended by the flag, the dialog stays
}

TEST_F(Boxes, PoolOverflowShowsTheErrorDialog) {
  const int32_t d = form->newdialog(0, 0, 100, 100, 0, "#lang", 0, 0, "", 1.0f);
  const int32_t e = form->addelement(ekLabel, 0, 0, "");
  form->settext(d, e, 0, std::string(1100, 'x'));
  EXPECT_EQ(form->dialog(form->errordialog).visible, 1);
  // rfind from position 0 tests the beginning alone, leaving the rest of the message free.
  EXPECT_EQ(form->gettext(form->errordialog, form->errortext).rfind("TSRStringContainer Error: \rOverflow at d", 0), 0u);
  EXPECT_TRUE(testsupport::messages().empty());
}

TEST(BoxesEarly, PlatformBoxBeforeTheMessageButtonsExist) {
  platform::setmanualclock(true);
  testsupport::clearmessages();
  {
    // The form is never started, so the box goes to the platform and answers 0. The inner scope
    // destroys the form before the messages are counted, so its teardown is covered by the count
    // of one.
    BoxForm form;
    EXPECT_EQ(form.msgbox("Noch kein Dialog", "Start", mb_yesno, "", 0, 0), 0);
  }
  ASSERT_EQ(testsupport::messages().size(), 1u);
  EXPECT_EQ(testsupport::messages()[0].text, "Noch kein Dialog");
  platform::setmanualclock(false);
}

} // namespace
