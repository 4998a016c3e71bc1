// The plates of a running game: what the game and the speech bubbles write into "#ipanel" reaches the
// table's plates, the seat being asked shows the picture of the seat to move, the tags get the seats'
// names, and a bubble's timer hides its plate again.
#include <gtest/gtest.h>

#include "cardtable/plates.h"
#include "controller/central.h"
#include "controller/host.h"
#include "controller/matchresult.h"
#include "framework/tessera.h"
#include "shell/dialogids.h"
#include "shell/globals.h"
#include "shell/platefill.h"
#include "shellform.h"

using namespace controller;
using namespace shell;

namespace {

class PlateFill : public testsupport::ShellFormTest {
protected:
  void SetUp() override {
    ShellFormTest::SetUp();
    start();
    cg->gametype = gtMaumau; // a game that leaves its plates' pictures to the shell
    cg->playercount = anzspieler = 4;
    for (int32_t seat = 1; seat <= MAXSEATS; ++seat) cg->seats[seat].seatkind = seat == 1 ? skLocal : skComputer;
    form->showdialog(di_ipanel);
  }
  void TearDown() override {
    for (auto& p : cardtable::platecontent) p = cardtable::TPlateContent{};
    ShellFormTest::TearDown();
  }
  // Lets the fades run their course, then reads the elements into the plates.
  void settle() {
    fillplates(*form);
    for (int i = 0; i < 3; ++i) {
      platform::advanceclock(400);
      form->updatefades();
    }
    fillplates(*form);
  }
  const cardtable::TPlateContent& plate(int32_t seat) const { return cardtable::platecontent[seat]; }
};

TEST_F(PlateFill, TextsThePictureOfTheSeatToMoveAndTheirFades) {
  host().platetext(2, "?Anna passt");
  host().platetext(4, "12 Punkte");
  cg->gs.akspieler = 3;
  cg->ask(78);
  settle();
  EXPECT_EQ(plate(2).text, "?Anna passt");
  EXPECT_FLOAT_EQ(plate(2).alpha, 1);
  EXPECT_EQ(plate(4).text, "12 Punkte");
  EXPECT_TRUE(plate(3).text.empty());
  EXPECT_EQ(plate(3).picture, tex_dran);
  EXPECT_FLOAT_EQ(plate(3).picturealpha, 1);
  for (int32_t s : {1, 2, 4}) EXPECT_EQ(plate(s).picture, 0) << s;
  // The answer moves the picture on with the turn; an empty text fades the plate out.
  cg->input(akChoice, 0, cg->gs.bl.optioncodes[1]);
  ASSERT_EQ(cg->gs.inputstate, cardtable::isFree);
  host().platetext(2, "");
  settle();
  EXPECT_EQ(plate(3).picture, 0);
  EXPECT_TRUE(plate(2).text.empty());
  EXPECT_EQ(plate(4).text, "12 Punkte");
  // The plates' elements never reach the overlay: they lie off the window, even when the panel
  // image of an older save put them back on it.
  form->element(di_ipanel, ipanelplatetext[4]).x = 20;
  fillplates(*form);
  EXPECT_LT(form->element(di_ipanel, ipanelplatetext[4]).x, -1000);
}

TEST_F(PlateFill, ASpeechBubbleStandsOnThePlateUntilItsTimeIsUp) {
  cg->gs.akspieler = 2;
  ASSERT_NE(soundcontainer, nullptr);
  soundcontainer->speak("Ich passe", 2, 0, false);
  settle();
  EXPECT_EQ(plate(2).text, "?Ich passe");
  EXPECT_EQ(cg->gs.bubbles[2].element, ipanelplatetext[2]);
  platform::advanceclock(uint32_t(stepsettings().showtime) + 5000);
  cg->step();
  settle();
  EXPECT_TRUE(plate(2).text.empty());
}

TEST_F(PlateFill, SpeakingWithoutTextTakesAnUntimedBubbleAway) {
  soundcontainer->speak("Hochzeit", 3, 0, true); // no timer: the game closes it itself
  platform::advanceclock(60000);
  cg->step();
  settle();
  EXPECT_EQ(plate(3).text, "?Hochzeit");
  soundcontainer->speak("", 3, 0, false);
  settle();
  EXPECT_TRUE(plate(3).text.empty());
  EXPECT_EQ(cg->gs.bubblestate[3], 0);
}

TEST_F(PlateFill, TheTagsTakeTheSeatNamesAndTheMarkersTheirFade) {
  cg->seatnames[3] = "Friederike";
  EXPECT_EQ(cardtable::seattaghost.name(3), "Friederike");
  EXPECT_FLOAT_EQ(cardtable::seattaghost.markerfade(3), 0);
  EXPECT_FLOAT_EQ(cardtable::seattaghost.markerfade(7), 1); // no marker: always at full strength
  // Nothing under the pointer: every marker stays hidden.
  updateseatmarkers(*form, -50, -50);
  for (int32_t s = 1; s <= 6; ++s) EXPECT_FALSE(form->element(di_ipanel, ipanelseat[s]).visible) << s;
}

// A long name is cut to the plates' and lists' width wherever a seat is named: it ends in "..".
TEST_F(PlateFill, ALongNameIsShortenedOnThePlatesTagsAndLists) {
  const std::string longname(60, 'W');
  cg->seatnames[2] = longname;
  const std::string shown = controller::host().playername(2);
  EXPECT_LT(shown.size(), 30u) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 2), "..");
  EXPECT_EQ(shown.substr(0, shown.size() - 2), longname.substr(0, shown.size() - 2));
  EXPECT_EQ(cardtable::seattaghost.name(2), shown);
  EXPECT_LE(form->textwidth(shown.substr(0, shown.size() - 1), false) * 11.5f, float(controller::PLAYERNAMEWIDTH));
  cg->seatnames[3] = "Friederike";
  EXPECT_EQ(controller::host().playername(3), "Friederike") << "a name that fits stays whole";
}

TEST_F(PlateFill, ANewGameStartsWithEmptyPlates) {
  host().platetext(3, "Gewonnen");
  host().platepicture(2, tex_dran);
  cg->initgame();
  settle();
  for (int32_t s = 1; s <= 4; ++s) {
    EXPECT_TRUE(plate(s).text.empty()) << s;
    EXPECT_EQ(plate(s).picture, 0) << s;
  }
}

} // namespace
