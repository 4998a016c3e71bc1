// The player plates: the layout of plate texts, the move-timer glyph, and the plates of a table
// of 2, 4 and 6 seats against golden pictures. DEZOD_WRITE_GOLDEN=1 writes them anew.
#include <string>

#include "cardtable/platenet.h"
#include "cardtable/plates.h"
#include "controller/host.h"
#include "framework/ui.h"
#include "games/rummy/rommeplates.h"
#include "scenefixture.h"
#include "shell/entry.h"
#include "support/goldenimage.h"

namespace {

using cardtable::plateline;
using cardtable::platecontent;

// One row holds the input of plateline and the two lines and scale expected back; an empty line2
// also means that a line count of 1 is expected.
struct LineCase {
  std::string text;
  int32_t seat;
  bool narrow;
  std::string line1, line2;
  float scale;
};

// The rows pin three rules. The leading ? is a marker and never reaches the lines. The cut falls
// at a blank behind the limit and leaves that blank on both halves, so a joined text would hold it
// twice. A long text without such a blank stays on one line. The narrow flag lowers the limit:
// "Links sitzt Bernd und passt" splits at its 18th character although it has only 27, while the
// wide row with 33 characters splits at its 31st. Without a wrap, seats 1, 2 and 3 give the scales
// 0.6, 0.7 and 0.8.
TEST(PlateText, LongTextsWrapAtTheFirstBlankAfterTheLimit) {
  const std::string long33 = "Anna sagt an: Grand mit Vieren xy"; // 33 characters
  const std::string noblank = "Zweiundreissigzeichenlangerlangtext abc"; // blank only at 35
  const LineCase cases[] = {
      {"Anna", 1, false, "Anna", "", 0.6f},
      {"Anna", 3, false, "Anna", "", 0.8f},
      {"?kurz", 2, false, "kurz", "", 0.7f},
      {"?" + long33, 2, false, "Anna sagt an: Grand mit Vieren ", " xy", 0.7f},
      {"?" + noblank, 2, false, "Zweiundreissigzeichenlangerlangtext ", " abc", 0.7f},
      {"?Zweiundreissigzeichenlangerlangtextxyz", 2, false, "Zweiundreissigzeichenlangerlangtextxyz", "", 0.7f},
      {"?Links sitzt Bernd und passt", 2, true, "Links sitzt Bernd ", " und passt", 0.7f},
      {"?Links sitzt Bernd", 2, true, "Links sitzt Bernd", "", 0.7f},
  };
  for (const auto& c : cases) {
    const auto pl = plateline(c.text, c.seat, c.narrow);
    EXPECT_EQ(pl.line1, c.line1) << c.text;
    EXPECT_EQ(pl.line2, c.line2) << c.text;
    EXPECT_EQ(pl.lines, c.line2.empty() ? 1 : 2) << c.text;
    EXPECT_FLOAT_EQ(pl.scale, c.scale) << c.text;
  }
  // A lone ? is a marker with nothing behind it, so it counts as an empty plate. The last letter
  // goes from "?Jaa", whereas "Anna", which has no leading ?, keeps its closing a.
  EXPECT_FALSE(cardtable::plateshown(""));
  EXPECT_FALSE(cardtable::plateshown("?"));
  EXPECT_TRUE(cardtable::plateshown("?a"));
  EXPECT_EQ(cardtable::platemarkers("?Jaa"), "?Ja");
  EXPECT_EQ(cardtable::platemarkers("Anna"), "Anna");
}

// The glyph is two bytes: the marker, then 100 plus the percentage held to 0..100. So -5 gives
// 100, 50 gives 150 and 130 gives 200.
TEST(PlateText, TimerGlyphClampsThePercentage) {
  const std::pair<int32_t, int> cases[] = {{-5, 100}, {0, 100}, {50, 150}, {100, 200}, {130, 200}};
  for (const auto& [percent, code] : cases) {
    const std::string t = cardtable::timerpietext(percent);
    // A fatal check, because the next lines index both bytes.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], framework::MK_TIMERPIE);
    // The cast matters where char is signed: 150 would otherwise compare as a negative number.
    EXPECT_EQ(uint8_t(t[1]), code) << percent;
  }
}

// Modes 0 and 1 put the seat number before the name and mode 2 leaves it out. With the last
// argument true, the glyph \x01 and a blank stand in place of the number.
TEST(SeatTags, TextAndAlphaFollowTheNameMode) {
  EXPECT_EQ(cardtable::seattagtext(3, "Anna", 0, false), "!3:Anna");
  EXPECT_EQ(cardtable::seattagtext(3, "Anna", 1, false), "!3:Anna");
  EXPECT_EQ(cardtable::seattagtext(3, "Anna", 2, false), "!Anna");
  EXPECT_EQ(cardtable::seattagtext(3, "Anna", 1, true), "!\x01 Anna");
  // In mode 0 the tag is as visible as the strongest of its three fades, not their sum: 0.2, 0 and
  // 0.5 give 0.5. Modes 1 and 2 give 1 whatever the fades are.
  struct {
    int32_t mode;
    float marker, result, list, alpha;
  } const cases[] = {
      {0, 0, 0, 0, 0},     {0, 0.4f, 0, 0, 0.4f}, {0, 0, 0.7f, 0, 0.7f}, {0, 0.2f, 0, 0.5f, 0.5f},
      {1, 0, 0, 0, 1},     {2, 0.3f, 0, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(cardtable::seattagalpha(c.mode, c.marker, c.result, c.list), c.alpha) << c.mode << " " << c.marker;
}

TEST(NetPlates, StatusGlyphsOfEverySeatState) {
  using cardtable::TNetSeatView;
  // The change runs after the two flags are set, so a row names only what differs from a human
  // seat in a network game and can still take a flag back, as the computer's row does with human.
  const auto view = [](auto change) {
    TNetSeatView v;
    v.netgame = true, v.human = true;
    change(v);
    return v;
  };
  // Here text and visible describe the plate as it stands, and status is the answer, empty when
  // there is nothing to put on it. During a transfer the seat's sync or drop-out state decides. A
  // timer needs both asked and timing; 0.5 left gives the byte 150. A disconnected seat gets \x01
  // before its text, without the ? marker. If the text is hidden, another seat gets the bare glyph
  // while seat 1 keeps the text, and a plate that already starts with the glyph is not marked
  // twice.
  struct {
    const char* what;
    int32_t seat;
    TNetSeatView v;
    std::string text;
    bool visible;
    std::string status;
  } const cases[] = {
      {"local game", 2, TNetSeatView{}, "Anna", true, ""},
      {"nothing to say", 2, view([](TNetSeatView&) {}), "Anna", true, ""},
      {"transfer, own seat", 1, view([](TNetSeatView& v) { v.transfer = true; }), "", true, "Warte auf Spieler"},
      {"transfer, synchronised", 2, view([](TNetSeatView& v) { v.transfer = true, v.syncstate = 1; }), "", true, "\x11"},
      {"transfer, waited for", 3, view([](TNetSeatView& v) { v.transfer = true, v.syncstate = 2, v.detail = true; }),
       "", true, "\x12 (2)"},
      {"transfer, dropped out", 2, view([](TNetSeatView& v) { v.transfer = true, v.droppedout = true; }), "", true,
       "f_ausgeschieden2"},
      {"transfer, gone", 2, view([](TNetSeatView& v) { v.transfer = v.droppedout = true, v.takingpart = false; }), "",
       true, "\x04"},
      {"transfer, computer", 2, view([](TNetSeatView& v) { v.transfer = true, v.human = false; }), "", true, ""},
      {"timer half gone", 3, view([](TNetSeatView& v) { v.asked = v.timing = true, v.timeleft = 0.5f; }), "", true,
       std::string("\x18") + char(150)},
      {"timer held", 3, view([](TNetSeatView& v) { v.asked = true; }), "", true, ""},
      {"disconnected with text", 2, view([](TNetSeatView& v) { v.disconnected = true; }), "?passt", true,
       "\x01 passt"},
      {"disconnected, empty", 2, view([](TNetSeatView& v) { v.disconnected = true; }), "", true, "\x01"},
      {"disconnected, hidden text", 2, view([](TNetSeatView& v) { v.disconnected = true; }), "passt", false, "\x01"},
      {"disconnected, own seat hidden", 1, view([](TNetSeatView& v) { v.disconnected = true; }), "passt", false,
       "\x01 passt"},
      {"marked already", 2, view([](TNetSeatView& v) { v.disconnected = true; }), "\x01 passt", true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cardtable::netplatestatus(c.seat, c.v, c.text, c.visible), c.status) << c.what;
}

TEST(NetPlates, ChatTextsWrapAtBlanksAndStopAfterSixLines) {
  // Every glyph is one unit wide, so the limit can be read as a number of characters.
  const auto one = [](char) { return 1.0f; };
  // A blank at which a line wraps turns into \r, and a \r already in the text is kept. A word may
  // run past the limit: "Gut gespielt," has 13 characters against 11. One without a blank is cut
  // by force, here after 16 characters. In the alphabet row the text from k onwards is dropped.
  struct {
    std::string text;
    float limit;
    std::string wrapped;
  } const cases[] = {
      {"Hallo", 11, "Hallo"},
      {"Gut gespielt, Anna!", 11, "Gut gespielt,\rAnna!"},
      {"Donaudampfschifffahrt", 11, "Donaudampfschiff\rfahrt"},
      {"eins zwei\rdrei", 11, "eins zwei\rdrei"},
      {"a b c d e f g h i j k l m n o p q r s t u v w x y z", 3, "a b\rc d\re f\rg h\ri j"},
  };
  for (const auto& c : cases) {
    const cardtable::TChatLines l = cardtable::wrapchat(c.text, one, c.limit);
    EXPECT_EQ(l.text, c.wrapped) << c.text;
    EXPECT_LE(l.height, 7.0f) << c.text;
  }
  // One glyph wider than the whole line stays where it is: the wrap ends.
  EXPECT_EQ(cardtable::wrapchat("WW", [](char) { return 50.0f; }, 11).text, "W\rW");
  EXPECT_EQ(cardtable::chatlimit(6), 11.0f);
  EXPECT_EQ(cardtable::chatlimit(8), 9.0f);
}

// Each test deals a table, fills the global platecontent or the host callbacks, and then draws
// frames to compare or to query.
class PlateScene : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(scene.start()); }
  // The plate contents, both hosts and the name mode are globals that outlive the fixture, so
  // without this reset one test's texts and callbacks would show up in the next test's pictures.
  void TearDown() override {
    for (auto& p : platecontent) p = cardtable::TPlateContent{};
    cardtable::seattaghost = cardtable::TSeatTagHost{};
    cardtable::platenethost = cardtable::TPlateNetHost{};
    cardtable::namemode = 0;
    scene.stop();
  }

  // A Mau Mau table of n seats with five cards each and a stock.
  void deal(int32_t n) { scene.dealseats(controller::gtMaumau, n, 5, 12); }

  void expectshot(const std::string& name) { scene.expectshot(name); }

  scenetest::TableScene scene;
};

TEST_F(PlateScene, PlatesOfTwoFourAndSixSeatsMatchTheGoldenPictures) {
  static const char* const names[] = {"Du", "Maximilian", "Anna", "Friederike", "Bernd", "Ottilie"};
  static const char* const status[] = {"", ": 12 Punkte", "", " passt", "", ": 3 Punkte"};
  // The loop does not clear platecontent itself. As n grows, each pass overwrites every seat the
  // pass before it filled; a falling order would leave texts in the seats beyond n.
  for (const int32_t n : {2, 4, 6}) {
    SCOPED_TRACE(n);
    deal(n);
    for (int32_t s = 1; s <= n; ++s) platecontent[s].text = std::string(names[s - 1]) + status[s - 1];
    expectshot("plates" + std::to_string(n));
  }
}

TEST_F(PlateScene, MoveTimerPieMatchesTheGoldenPictures) {
  for (const int32_t percent : {0, 50, 100}) {
    SCOPED_TRACE(percent);
    deal(4);
    // The pie travels as ordinary plate text, so no separate timer state has to be set up here.
    platecontent[3].text = cardtable::timerpietext(percent);
    platecontent[2].text = "Anna";
    expectshot("platepie" + std::to_string(percent));
  }
}

TEST_F(PlateScene, SeatTagsWithNumbersMatchTheGoldenPicture) {
  static const char* const names[] = {"", "Maximilian", "Anna", "Friederike"};
  deal(4);
  for (int32_t s = 1; s <= 4; ++s) platecontent[s].text = s == 1 ? "Du" : "12 Punkte";
  // The array has four entries and starts with seat 1, hence s - 1 and the guard for higher seats.
  // It is static, so the callback needs no capture and stays valid after the test body has
  // returned, until TearDown drops it.
  cardtable::seattaghost.name = [](int32_t s) { return std::string(s <= 4 ? names[s - 1] : ""); };
  cardtable::namemode = 1;
  expectshot("seattags4");
}

// The seat to move with its picture, a disconnected seat, a seat whose move time runs out and a
// seat with chat lines, as a network game shows them.
TEST_F(PlateScene, NetworkGlyphsPicturesAndChatMatchTheGoldenPicture) {
  scene.dealseats(controller::gtRomme, 4, 5, 12);
  int32_t dran = 0;
  scene.form->loadtexture(dran, shell::installdir() + "/data/bilder/dran.jpg");
  // Without the texture the comparison below would run on a scene that lacks its pictures, so the
  // test stops here.
  ASSERT_GT(dran, 0);
  cardtable::plateturnpicture = dran;
  platecontent[1].text = "Du";
  platecontent[3].picture = dran;
  platecontent[3].picturealpha = 1;
  // Seat 2 is also reported as disconnected below, which covers the glyph standing in front of a
  // text that carries the ? marker.
  platecontent[2].text = "?Maximilian passt";
  platecontent[4].chat = "Gut gespielt, Anna! Noch eine Runde?";
  platecontent[4].chatalpha = 1;
  cardtable::platenethost.seat = [](int32_t s) {
    cardtable::TNetSeatView v;
    v.netgame = v.human = true;
    v.disconnected = s == 2;
    v.asked = v.timing = s == 3;
    v.timeleft = 0.3f;
    return v;
  };
  scene.frame(5);
  // The bubble has popped up once its sine turned negative, whatever the animation's pace.
  scene.form->setangle(7, 100);
  expectshot("platesnet4");
  EXPECT_EQ(cardtable::chatbubblestate(4), 3);
}

// A Dezod table of four as the rules write its plates: each seat's name with its points, and the
// turn picture beside the plate of the seat to move, in the side view and the view from above.
TEST_F(PlateScene, DezodPlatesMatchTheGoldenPictures) {
  int32_t dran = 0;
  scene.form->loadtexture(dran, shell::installdir() + "/data/bilder/dran.jpg");
  ASSERT_GT(dran, 0);
  cardtable::plateturnpicture = dran;
  controller::TControllerHost& h = controller::host();
  // The host is shared and h refers to it directly, so this copy is what puts the replaced
  // callbacks back at the end.
  const controller::TControllerHost kept = h;
  h.platetext = [](int32_t seat, const std::string& text) { platecontent[seat].text = text, platecontent[seat].alpha = 1; };
  // A texture of 0 stands for no picture and also sets the alpha to 0, which hides it.
  h.platepicture = [](int32_t seat, int32_t texture) {
    platecontent[seat].picture = texture, platecontent[seat].picturealpha = texture > 0 ? 1.0f : 0.0f;
  };
  // The empty first entry lets the seat number index the array directly, as it does in totals
  // below.
  static const char* const names[] = {"", "Du", "Anna", "Maximilian", "Ottilie"};
  h.playername = [](int32_t seat) { return std::string(names[seat]); };
  for (const auto& [perspective, name] : {std::pair{2, "platesdezod4"}, std::pair{1, "platesdezod4top"}}) {
    SCOPED_TRACE(name);
    shell::envparam.perspective = perspective;
    scene.dealseats(controller::gtRomme, 4, 13, 40);
    cg->gs.phase = 4;
    cg->gs.akspieler = 3;
    // The totals cover a positive, a negative and a zero score.
    const int32_t totals[] = {0, 120, -35, 0, 480};
    for (int32_t s = 1; s <= 4; ++s) cg->gs.sheet.totals[s] = totals[s];
    games::rommeShowPlates(cg->gs);
    // Seat 3 is the seat to move, so the turn picture has to have reached it through the
    // platepicture callback.
    EXPECT_EQ(platecontent[3].picture, dran);
    expectshot(name);
  }
  h = kept;
  shell::envparam.perspective = 2;
}

TEST_F(PlateScene, TheSeatUnderThePointerIsFoundByItsPlate) {
  deal(4);
  for (int32_t s = 1; s <= 4; ++s) platecontent[s].text = "12 Punkte";
  // The areas plateatpoint searches come from drawing, so frames must run before the first query.
  scene.frame(5);
  // Slot 0 counts the points without a plate. A step of 4 both ways takes one sample per 16
  // pixels, so more than 20 hits mean at least 336 pixels of plate.
  int32_t found[5] = {};
  for (int32_t y = 0; y < scenetest::H; y += 4)
    for (int32_t x = 0; x < scenetest::W; x += 4) ++found[cardtable::plateatpoint(x, y)];
  for (int32_t s = 1; s <= 4; ++s) EXPECT_GT(found[s], 20) << s;
  EXPECT_GT(found[0], scenetest::W * scenetest::H / 16 / 2); // most of the window holds no plate
  // Once its text is gone and new frames are drawn, seat 3 must no longer answer at any sampled
  // point; an area left over from the earlier frames would be found here.
  platecontent[3].text.clear();
  scene.frame(5);
  for (int32_t y = 0; y < scenetest::H; y += 4)
    for (int32_t x = 0; x < scenetest::W; x += 4) EXPECT_NE(cardtable::plateatpoint(x, y), 3);
  cardtable::clearplateareas();
  EXPECT_EQ(cardtable::plateatpoint(scenetest::W / 2, 700), 0);
}

TEST_F(PlateScene, ATwoLinePlateLeavesTheMatrixStackAsItFoundIt) {
  deal(4);
  platecontent[2].text = "?Maximilian sagt an: Grand mit Vieren, Schneider";
  // OpenGL keeps errors until they are read, so older ones are drained first; otherwise the last
  // check would blame them on the plate.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint before = 0, after = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
  // Several frames make a push without its pop add up, which shows in the depth or, once the stack
  // is full, as an error.
  scene.frame(5);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(PlateScene, PlateTextsChangeTheSceneStamp) {
  deal(4);
  const uint64_t before = cardtable::scenestamp();
  platecontent[2].text = "Anna";
  EXPECT_NE(cardtable::scenestamp(), before);
  // A second baseline, taken after the text change, so that the next check depends on the seat
  // tags alone.
  const uint64_t plates = cardtable::scenestamp();
  cardtable::seattaghost.name = [](int32_t) { return std::string("Anna"); };
  // In name mode 0 a tag takes its visibility from the fades, so the name is given together with a
  // fade of 0.5 for seat 2.
  cardtable::seattaghost.markerfade = [](int32_t s) { return s == 2 ? 0.5f : 0.0f; };
  EXPECT_NE(cardtable::scenestamp(), plates);
}

} // namespace
