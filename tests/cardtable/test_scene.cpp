// The table scene against a golden picture, and the loaders of the card and table pictures.
// DEZOD_WRITE_GOLDEN=1 writes the golden picture anew instead of comparing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cardtable/animation.h"
#include "cardtable/moves.h"
#include "cardtable/stillpicture.h"
#include "shell/entry.h"
#include "platform/files.h"
#include "scenefixture.h"
#include "support/goldenimage.h"

namespace {

using scenetest::H;
using scenetest::W;
using scenetest::solidtexture;

std::string goldenpath() {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/golden/table4hands.png";
}

using testsupport::readpng;
using testsupport::writepng;

class SceneTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(scene.start()); }
  void TearDown() override { scene.stop(); }
  scenetest::TableScene scene;
};

// Mean difference over all channels, and the share of pixels that differ by more than 40 in a channel.
void compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, double& mean, double& outliers) {
  double sum = 0;
  size_t off = 0;
  for (size_t i = 0; i < a.size(); i += 3) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(a[i + c]) - int(b[i + c]));
      sum += d;
      worst = std::max(worst, d);
    }
    off += worst > 40;
  }
  mean = sum / double(a.size());
  outliers = double(off) / double(a.size() / 3);
}

// The frame against its golden picture (DEZOD_SCENE_SHOT keeps a copy; DEZOD_WRITE_GOLDEN writes
// the golden picture anew and answers false, so that the caller skips).
bool matchesgolden(const std::vector<uint8_t>& px, const std::string& path) {
  if (const char* out = std::getenv("DEZOD_SCENE_SHOT")) writepng(out, px, W, H);
  if (std::getenv("DEZOD_WRITE_GOLDEN")) {
    EXPECT_TRUE(writepng(path, px, W, H));
    return false;
  }
  std::vector<uint8_t> golden;
  int gw = 0, gh = 0;
  EXPECT_TRUE(readpng(path, golden, gw, gh)) << path;
  EXPECT_EQ(gw, W);
  EXPECT_EQ(gh, H);
  if (gw != W || gh != H) return true;
  double mean = 0, outliers = 0;
  compare(px, golden, mean, outliers);
  EXPECT_LT(mean, 1.5) << path;
  EXPECT_LT(outliers, 0.005) << path;
  return true;
}

TEST_F(SceneTest, FourHandsTrickAndStockMatchTheGoldenPicture) {
  scene.deal();
  scene.frame(5);
  if (!matchesgolden(scene.pixels(), goldenpath())) GTEST_SKIP() << "golden picture written";
}

TEST_F(SceneTest, ShadowsAndMirrorChangeOnlyWhatTheyShould) {
  scene.deal();
  scene.frame(0);
  const auto plain = scene.pixels();
  scene.frame(2);
  const auto shadowed = scene.pixels();
  scene.frame(4);
  const auto mirrored = scene.pixels();
  // Shadows only darken; the mirror only adds to the table.
  long darker = 0, lighter = 0, brighter = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    darker += shadowed[i] + 2 < plain[i];
    lighter += shadowed[i] > plain[i] + 2;
    brighter += mirrored[i] > plain[i] + 2;
  }
  EXPECT_GT(darker, 3000);
  EXPECT_LT(lighter, darker / 50);
  EXPECT_GT(brighter, 3000);
  // The mirror images lie on the green cloth: the wooden band under the far edge once showed
  // through them as a brown strip.
  long changed = 0, reddish = 0;
  for (size_t i = 0; i + 2 < plain.size(); i += 3) {
    if (std::max({std::abs(mirrored[i] - plain[i]), std::abs(mirrored[i + 1] - plain[i + 1]),
                  std::abs(mirrored[i + 2] - plain[i + 2])}) <= 2)
      continue;
    ++changed;
    reddish += mirrored[i] > mirrored[i + 1] + 8;
  }
  EXPECT_LT(reddish, changed / 50);

  // "reflection=00" in the table's parameters switches the mirror off.
  shell::envparam.reflection = 0;
  scene.frame(4);
  EXPECT_EQ(scene.pixels(), plain);
}

TEST_F(SceneTest, EveryTableShapeDrawsACloth) {
  scene.deal(0);
  for (int32_t shape = 0; shape <= 6; ++shape) {
    shell::envparam.rund = shape;
    scene.frame(0);
    const auto px = scene.pixels();
    // The table's centre shows the cloth, not the clear colour of the background.
    const size_t c = (size_t(H) * 55 / 100 * W + W / 2) * 3;
    const int g = platform::pround(shell::envparam.gray / 99.0 * 255);
    EXPECT_FALSE(std::abs(px[c] - g) < 3 && std::abs(px[c + 1] - g) < 3 && std::abs(px[c + 2] - g) < 3)
        << "shape " << shape;
  }
}

TEST(CardTextures, CellsFollowTheSheetLayout) {
  struct Case {
    int suit, rank, x, y;
  };
  // Diamonds leftmost, Clubs rightmost; Ace on top, Seven at the bottom; 6..2 on the second sheet.
  for (const Case& c : {Case{4, 8, 0, 0}, Case{1, 8, 600, 0}, Case{3, 1, 200, 1792}, Case{2, 7, 400, 256},
                        Case{4, 13, 0, 0}, Case{1, 9, 600, 1024}, Case{1, 14, 0, 0}}) {
    int32_t x = -1, y = -1;
    ASSERT_TRUE(shell::cardcell(c.suit, c.rank, 200, 256, x, y));
    EXPECT_EQ(x, c.x) << c.suit << "/" << c.rank;
    EXPECT_EQ(y, c.y) << c.suit << "/" << c.rank;
  }
  int32_t x = 0, y = 0;
  EXPECT_FALSE(shell::cardcell(0, 1, 200, 256, x, y));
  EXPECT_FALSE(shell::cardcell(1, 15, 200, 256, x, y));
}

TEST(CardTextures, CutCellIsTheSheetBlockAndSurvivesTheJpegCache) {
  framework::TBitmap sheet;
  sheet.width = 8;
  sheet.height = 16;
  sheet.bgr.resize(8 * 16 * 3);
  // Each 2 x 2 cell has one colour; the bitmap is stored bottom row first.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      uint8_t* p = &sheet.bgr[(size_t(15 - y) * 8 + x) * 3];
      p[0] = uint8_t(x / 2 * 60), p[1] = uint8_t(y / 2 * 30), p[2] = 200;
    }
  const auto cell = shell::cutcell(sheet, 2, 4, 2, 2); // column 1, row 2
  ASSERT_EQ(cell.width, 2);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(cell.bgr[i * 3], 60);
    EXPECT_EQ(cell.bgr[i * 3 + 1], 60);
  }
  // A cell reaching past the sheet's left and right edges keeps the sheet's pixels and is black beyond.
  const auto wide = shell::cutcell(sheet, -1, 4, 10, 2);
  ASSERT_EQ(wide.bgr.size(), size_t(10 * 2 * 3));
  for (int col = 0; col < 10; ++col) {
    const uint8_t* p = &wide.bgr[size_t(col) * 3];
    const bool inside = col >= 1 && col <= 8;
    EXPECT_EQ(p[0], inside ? uint8_t((col - 1) / 2 * 60) : 0) << col;
    EXPECT_EQ(p[2], inside ? 200 : 0) << col;
  }
  testsupport::TempDir dir;
  framework::TBitmap big = shell::cutcell(sheet, 0, 0, 8, 16);
  ASSERT_TRUE(shell::writejpeg(dir.path() + "/kb11.tmp", big, 100));
  auto data = platform::readfile(dir.path() + "/kb11.tmp");
  ASSERT_TRUE(data);
  framework::TBitmap back;
  ASSERT_TRUE(framework::decodejpeg(*data, back));
  EXPECT_EQ(back.width, 8);
  EXPECT_EQ(back.height, 16);
}

TEST(Environment, ParameterFileKeysInOrder) {
  const std::string good =
      "rund=03\nreflection=25\ntbreite=02\nthoehe=04\nkbreite=03\nbbreite=01\nbhoehe=01\nblight=50\n"
      "wbreite=01\nwhoehe=01\nwlight=50\ngray=22\ntransparenz=07\nref_weg=45\n";
  shell::TEnvParam e;
  ASSERT_TRUE(shell::readparamtext("junk before " + good, e));
  EXPECT_EQ(e.rund, 3);
  EXPECT_EQ(e.reflection, 25);
  EXPECT_EQ(e.thoehe, 4);
  EXPECT_EQ(e.gray, 22);
  EXPECT_EQ(e.transparenz, 7);
  EXPECT_EQ(e.ref_weg, 45);
  EXPECT_EQ(e.paramloaded, 1);

  // A key missing, out of order, or a value that is no number: nothing is taken.
  for (std::string bad : {good.substr(0, good.find("ref_weg")),
                          "reflection=25\nrund=03\n" + good.substr(good.find("tbreite")),
                          std::string(good).replace(good.find("gray=22") + 5, 2, "x2")}) {
    shell::TEnvParam f;
    EXPECT_FALSE(shell::readparamtext(bad, f));
    EXPECT_EQ(f.paramloaded, 0);
    EXPECT_EQ(f.rund, 0);
  }
}

} // namespace

namespace {

TEST_F(SceneTest, LoadersFillEveryTextureTheTableDraws) {
  EXPECT_EQ(shell::envparam.paramloaded, 1);
  EXPECT_EQ(shell::envparam.rund, 0); // env1 is the rectangular table
  for (int32_t id : {shell::tex_out, shell::tex_boden, shell::tex_tisch, shell::tex_tisch3, shell::tex_tischlm,
                     shell::tex_s0, shell::tex_back})
    EXPECT_GE(id, framework::FIRSTTEXTUREID);
  for (int s = 1; s <= 4; ++s)
    for (int r = 1; r <= 13; ++r) EXPECT_GE(shell::tex_cards[s][r], framework::FIRSTTEXTUREID) << s << "/" << r;
  // One joker for every suit.
  EXPECT_EQ(shell::tex_cards[4][14], shell::tex_cards[1][14]);
  EXPECT_EQ(shell::cardwidth, 178);
  EXPECT_EQ(shell::cardheight, 290);
}

TEST_F(SceneTest, MissingPicturesLeaveTheTableDrawable) {
  scene.form->appopt.textureset = 97; // a texture set that does not exist
  shell::envparam.table = 3;
  EXPECT_NO_THROW(shell::loadtableenv(*scene.form, true));
  EXPECT_NO_THROW(shell::kbladen(*scene.form));
  // Without the table's own file the user's previous copy (env1's) is read.
  EXPECT_EQ(shell::envparam.paramloaded, 1);
  EXPECT_EQ(shell::envparam.rund, 0);
  EXPECT_EQ(shell::tex_tisch, 0);
  scene.deal();
  EXPECT_NO_THROW(scene.frame(5));
}

TEST_F(SceneTest, CardMeshFollowsTheDetailLevel) {
  scene.deal();
  auto& o = scene.form->appopt;
  struct Case {
    int detail;
    uint8_t mode;
    int32_t stack, index;
    bool flying;
    int rows;
    float corner;
  };
  const Case cases[] = {
      {1, 1, 2, 1, false, 1, 2.5f},   // lowest detail: one row, half the corner
      {5, 0, 2, 1, false, 10, 5},     // menu screen: two rows more
      {5, 0, 1, 3, false, 11, 5},     // the human's hand one more
      {5, 0, 11, 2, true, 11, 5},     // a stock card in flight
      {5, 0, 11, 2, false, 1, 5},     // a resting stock card is flat
      {4, 1, 12, 1, false, 1, 5},     // a resting trick card is flat
  };
  for (const Case& c : cases) {
    o.detail3d = c.detail;
    shell::gamemode = c.mode;
    shell::spieler[c.stack].k[c.index].flight.moving = c.flying;
    const cardtable::TCardMesh m = cardtable::cardmesh(c.stack, c.index, 5);
    EXPECT_EQ(m.rows, c.rows) << "detail " << c.detail << " stack " << c.stack;
    EXPECT_FLOAT_EQ(m.corner, c.corner) << "detail " << c.detail << " stack " << c.stack;
    shell::spieler[c.stack].k[c.index].flight.moving = 0;
  }
  shell::gamemode = 1;
}

TEST_F(SceneTest, FacesLoseTheirMarginsBacksKeepTheWholePicture) {
  float s0 = 0, s1 = 0;
  cardtable::texwindow(shell::tex_back, s0, s1);
  EXPECT_FLOAT_EQ(s0, 0);
  EXPECT_FLOAT_EQ(s1, 1);
  cardtable::texwindow(shell::tex_cards[1][1], s0, s1);
  EXPECT_FLOAT_EQ(s0, 0.05f);
  EXPECT_FLOAT_EQ(s1, 0.94f);
  cg->gametype = controller::gtCanasta;
  cardtable::texwindow(shell::tex_cards[1][1], s0, s1);
  EXPECT_FLOAT_EQ(s0, 0.06f);
  EXPECT_FLOAT_EQ(s1, 0.93f);
}

} // namespace

namespace {

// Bytes of two pictures more than one apart.
long differingbytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  long differ = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) differ += std::abs(int(a[i]) - int(b[i])) > 1;
  return differ;
}

// Card k of stack s on its way to stack to, progress of the way done.
void fly(int32_t s, int32_t k, int32_t to, float progress, float height = 0) {
  cardtable::TFlight& f = shell::spieler[s].k[k].flight;
  f.moving = 1;
  f.mode = cardtable::fmNormal;
  f.fromstack = s, f.tostack = to;
  f.progress = progress;
  f.fz = height;
}

void advance(int32_t s, int32_t k, float by) { shell::spieler[s].k[k].flight.progress += by; }

// The stock's top four cards dealt to the four seats.
void dealfour(float progress) {
  const int32_t top = shell::spieler[11].anz;
  for (int32_t n = 0; n < 4; ++n) fly(11, top - n, 1 + n, progress);
}

// A frame in which only the moving part changed (the own hand, the cards in flight) draws it over
// the kept picture of the rest of the table; whatever else changed draws the table anew. Either way
// it equals the frame drawn whole.
TEST_F(SceneTest, AFrameOverTheKeptTableEqualsTheFrameDrawnWhole) {
  struct Case {
    const char* what;
    void (*change)();
    bool handovercloth = false; // the own hand's shadow falls on the cloth
    void (*before)() = [] {};   // flights under way before the picture is kept
    bool overkept = true;       // the changed frame is drawn over the kept picture
  };
  const int32_t top = 16; // the stock's top card
  const Case cases[] = {
      {"nothing changed", [] {}},
      {"an own card raised", [] { shell::spieler[1].k[5].place.at.y -= 40; }},
      {"an own card raised over the cloth", [] { shell::spieler[1].k[5].place.at.y -= 40; }, true},
      {"the own hand slides", [] { shell::spieler[1].sliding = 1, shell::spieler[1].current.x += 30; }},
      {"a trick card turned", [] { shell::spieler[12].k[2].place.at.c += 25; }, false, [] {}, false},
      {"an opponent's card left", [] { --shell::spieler[3].anz; }, false, [] {}, false},
      {"the grey of the room", [] { shell::envparam.gray += 20; }, false, [] {}, false},
      {"the window resized", [] { glViewport(0, 0, W * 3 / 4, H); }, false, [] {}, false},
      {"a deal", [] { for (int32_t n = 0; n < 4; ++n) advance(11, top - n, 0.1f); }, false, [] { dealfour(0.4f); }},
      {"a deal's card leaves the stock", [] { dealfour(0.1f); }, false, [] {}, false},
      {"an opponent discards", [] { advance(3, 4, 0.1f); }, false, [] { fly(3, 4, 13, 0.5f); }},
      {"an own discard", [] { advance(1, 2, 0.1f); }, false, [] { fly(1, 2, 13, 0.5f); }},
      {"a lay-off onto the trick", [] { advance(2, 6, 0.05f); }, false, [] { fly(2, 6, 12, 0.85f); }},
      {"a card low over the cloth", [] { advance(11, top, 0.05f); }, false, [] { fly(11, top, 12, 0.9f, -20); }},
      {"a card lands on the trick", [] {
         shell::spieler[11].k[top].flight = {};
         shell::spieler[12].k[5] = shell::spieler[11].k[top];
         shell::spieler[12].anz = 5, shell::spieler[11].anz = top - 1;
       }, false, [] { fly(11, top, 12, 0.95f); }, false},
  };
  // The views: from the side, from the player's seat, from above.
  for (const int32_t view : {2, 0, 1})
    for (const uint8_t kind : {uint8_t(5), uint8_t(2), uint8_t(0)})
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", kind " + std::to_string(kind) + ", view " + std::to_string(view));
        shell::envparam.perspective = view;
        scene.deal();
        ASSERT_EQ(shell::spieler[11].anz, top);
        if (c.handovercloth) shell::spieler[1].base.y -= 280;
        c.before();
        glViewport(0, 0, W, H);
        // A picture is kept once the rest of the table held still for two frames.
        scene.frame(kind);
        scene.frame(kind);
        c.change();
        scene.frame(kind);
        EXPECT_EQ(cardtable::drawnoverkept(), c.overkept);
        const auto overkept = scene.pixels();
        cardtable::forgetstillpicture();
        scene.frame(kind);
        EXPECT_FALSE(cardtable::drawnoverkept());
        EXPECT_EQ(differingbytes(scene.pixels(), overkept), 0);
      }
  glViewport(0, 0, W, H);
}

// The table made ready behind the loading picture (a hidden frame that bakes the cloth, builds the
// driver's programs and keeps the still part's picture) leaves the loading picture nowhere: the first
// frame after it is drawn over the picture it kept, and the frames after it equal those of a table
// that was never made ready, the whole one, the kept one and the one over it.
TEST_F(SceneTest, TheTableMadeReadyBehindTheLoadingPictureDrawsTheSameFramesAfter) {
  std::vector<bool> overkept;
  const auto threeframes = [&](uint8_t kind) {
    std::vector<std::vector<uint8_t>> shots;
    overkept.clear();
    for (int i = 0; i < 3; ++i) {
      if (i == 2) shell::spieler[1].k[5].place.at.y -= 40; // drawn over the picture the second kept
      scene.frame(kind);
      shots.push_back(scene.pixels());
      overkept.push_back(cardtable::drawnoverkept());
    }
    return shots;
  };
  for (const uint8_t kind : {uint8_t(5), uint8_t(2), uint8_t(0)}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    scene.deal();
    cardtable::forgetstillpicture();
    const auto plain = threeframes(kind);
    EXPECT_FALSE(overkept[0]);
    scene.deal();
    cardtable::forgetstillpicture();
    cardtable::clothchanged(); // baked anew in the hidden frame
    scene.form->hiddenframe(90, [kind] { cardtable::warmtable(kind); });
    const auto afterready = threeframes(kind);
    EXPECT_TRUE(overkept[0]) << "the first frame after the loading picture is drawn whole";
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(differingbytes(afterready[i], plain[i]), 0) << "frame " << i;
  }
}

// A table is ready for a render kind in its game until a new cloth needs baking; a cloth that cannot
// be baked is tried once, so that the loading picture does not come back frame after frame.
TEST_F(SceneTest, TheTableStaysReadyUntilItsKindGameOrClothChanges) {
  scene.deal();
  const auto ready = [](uint8_t kind) {
    cardtable::warmtable(kind);
    return cardtable::tablewarm(kind);
  };
  EXPECT_TRUE(ready(5));
  EXPECT_FALSE(cardtable::tablewarm(2)) << "another render kind";
  EXPECT_TRUE(ready(2));
  EXPECT_TRUE(cardtable::tablewarm(5)) << "the first kind stays ready";
  cardtable::clothchanged();
  EXPECT_FALSE(cardtable::tablewarm(5)) << "a new cloth";
  EXPECT_TRUE(ready(5));
  cg->gametype = controller::gtRomme;
  EXPECT_FALSE(cardtable::tablewarm(5)) << "another game";
  EXPECT_TRUE(ready(5));
  shell::tex_tisch = int32_t(solidtexture(0, 0, 0));
  glBindTexture(GL_TEXTURE_2D, GLuint(shell::tex_tisch));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr); // no pixels
  cardtable::clothchanged();
  EXPECT_TRUE(ready(5)) << "a cloth without pixels";
}

// A window grown from outside: its drawing buffer takes the new size a frame after the viewport,
// and the frame between must not leave a band of the old size in the kept picture.
TEST_F(SceneTest, AGrownWindowsFrameShowsNoBandOfItsOldSize) {
  const int w = W * 3 / 4, h = H * 3 / 4;
  for (const uint8_t kind : {uint8_t(5), uint8_t(0)}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    scene.deal();
    scene.form->setsize(w, h);
    glViewport(0, 0, w, h);
    scene.frame(kind);
    scene.frame(kind);
    glViewport(0, 0, W, H); // the new viewport over the old buffer
    scene.frame(kind);
    scene.form->setsize(W, H);
    glViewport(0, 0, W, H);
    scene.frame(kind);
    const auto after = scene.pixels();
    cardtable::forgetstillpicture();
    scene.frame(kind);
    EXPECT_EQ(differingbytes(scene.pixels(), after), 0);
  }
}

// The reflection map's layers are left out for the passes that draw nothing (the chips): the
// framework's frame is the one drawn with every layer.
TEST_F(SceneTest, TheReflectionMapLeavesOutOnlyLayersThatLightNothing) {
  scene.deal();
  EXPECT_FALSE(cardtable::passdraws(3));
  const auto pass = framework::host.renderpass;
  const auto drawn = [&] {
    cardtable::forgetstillpicture();
    scene.form->doframe(0);
    return scene.pixels();
  };
  const auto skipping = drawn();
  framework::host.renderpass = [pass](int32_t p, int32_t from) { return pass(p, from), true; };
  const auto whole = drawn();
  framework::host.renderpass = pass;
  EXPECT_EQ(differingbytes(skipping, whole), 0);
}

TEST_F(SceneTest, FramesLeaveNoOpenGLError) {
  scene.deal();
  while (glGetError() != GL_NO_ERROR) {
  }
  for (uint8_t kind : {0, 2, 4, 5}) {
    scene.frame(kind);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "kind " << int(kind);
  }
  // The framework's frame with its reflection-map sub-passes, which draw the table in mode 8.
  scene.form->doframe(0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(scene.form->reflectsubpass, -1);
}

} // namespace

namespace {

TEST_F(SceneTest, ADealShowsNoOpponentsFaceInAnyFrame) {
  scene.deal(0);
  // The opponents' cards are magenta, the human's green; every other picture of the table has far
  // less red and blue than green in a magenta pixel's place.
  const GLuint opponents = solidtexture(255, 0, 255), own = solidtexture(0, 255, 0);
  int32_t kept[5][33];
  std::copy(&shell::tex_cards[0][0], &shell::tex_cards[0][0] + 5 * 33, &kept[0][0]);
  for (int s = 1; s <= 4; ++s)
    for (int r = 1; r <= 14; ++r) shell::tex_cards[s][r] = int32_t(s == 3 ? own : opponents);
  auto& stock = shell::spieler[11];
  stock.anz = 32;
  for (int i = 1; i <= 32; ++i) {
    // gethand takes from the top: the human's eight first.
    stock.k[i].code = cardtable::TCard{};
    stock.k[i].code.f = uint8_t(i > 24 ? 3 : 1 + i % 2 * 3);
    stock.k[i].code.t = uint8_t(1 + i % 8);
  }
  shell::spieler[12].anz = 0;
  shell::movecount = 0;
  shell::fixedfps = 30;
  for (int p = 1; p <= 4; ++p) cardtable::gethand(p, 8, 8 * (p - 1), 0.02f * float(p - 1), 11, 0);
  // Every frame until the flights end; answers the frames drawn.
  const auto watch = [&](const char* what) {
    int frames = 0, shown = 0;
    for (; shell::movecount > 0 && frames < 2000; ++frames) {
      cardtable::animframe();
      platform::advanceclock(33);
      for (uint8_t kind : {uint8_t(5), uint8_t(0)}) {
        scene.frame(kind);
        const auto px = scene.pixels();
        long magenta = 0;
        for (size_t i = 0; i < px.size(); i += 3) magenta += px[i] > px[i + 1] + 60 && px[i + 2] > px[i + 1] + 60;
        EXPECT_EQ(magenta, 0) << what << ", frame " << frames << ", kind " << int(kind);
        if (magenta > 0) ++shown;
      }
      if (shown > 3) break;
    }
    return frames;
  };
  EXPECT_GT(watch("deal"), 10) << "the cards flew";
  EXPECT_EQ(shell::movecount, 0);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(shell::shadowstack[p].anz, 8) << "seat " << p;
  // An opponent's hand re-sorted after a meld: its cards fly within the hand.
  for (int i = 1; i <= 4; ++i) cardtable::movecard(2, i, -2, 9 - i, true, cardtable::fmNormal, cardtable::mkResort, 0, 0, 0);
  EXPECT_GT(watch("re-sort"), 2) << "the cards flew";
  shell::fixedfps = 0;
  std::copy(&kept[0][0], &kept[0][0] + 5 * 33, &shell::tex_cards[0][0]);
  glDeleteTextures(1, &opponents);
  glDeleteTextures(1, &own);
}

// A card moving within the human's hand shows the side that faces the player: its face, never its
// back through it. Shifted and re-sorted cards slide to their places with their faces up.
TEST_F(SceneTest, TheOwnCardsShowTheirFacesWhileTheyMoveWithinTheHand) {
  const GLuint face = solidtexture(0, 255, 0), back = solidtexture(255, 0, 255);
  int32_t kept[5][33];
  std::copy(&shell::tex_cards[0][0], &shell::tex_cards[0][0] + 5 * 33, &kept[0][0]);
  const int32_t keptback = shell::tex_back;
  for (int s = 1; s <= 4; ++s)
    for (int r = 1; r <= 14; ++r) shell::tex_cards[s][r] = int32_t(face);
  shell::tex_back = int32_t(back);
  for (const int32_t view : {0, 1, 2}) {
    SCOPED_TRACE(view);
    shell::envparam.perspective = view;
    scene.dealseats(controller::gtRomme, 2, 12, 0);
    shell::spieler[2].anz = 0;
    shell::movecount = 0;
    shell::fixedfps = 30;
    for (int i = 1; i <= 12; ++i) {
      shell::shadowstack[1].k[13 - i].code = shell::spieler[1].k[i].code;
      cardtable::movecard(1, i, -1, 13 - i, false, cardtable::fmNormal, cardtable::mkResort, 0, 0, 0);
    }
    shell::shadowstack[1].anz = 12;
    int frames = 0;
    long worst = 0, fewestfaces = long(W) * H, lastfaces = 0;
    for (; shell::movecount > 0 && frames < 500; ++frames) {
      cardtable::animframe();
      platform::advanceclock(33);
      scene.frame(0);
      const auto px = scene.pixels();
      long backs = 0, faces = 0;
      for (size_t i = 0; i < px.size(); i += 3) {
        backs += px[i] > px[i + 1] + 60 && px[i + 2] > px[i + 1] + 60;
        faces += px[i + 1] > px[i] + 60 && px[i + 1] > px[i + 2] + 60;
      }
      worst = std::max(worst, backs);
      fewestfaces = std::min(fewestfaces, faces);
      lastfaces = faces;
    }
    EXPECT_GT(frames, 5) << "the cards moved";
    EXPECT_EQ(worst, 0) << "pixels of a back seen through a moving own card";
    // Measured against the hand come to rest: the reversed cards all cross the hand's middle at
    // once and cover each other there, and the near view shows only the hand's upper part.
    EXPECT_GT(fewestfaces, lastfaces / 4) << "the faces show in every frame";
    EXPECT_GT(lastfaces, W * H / 200) << "the hand shows";
  }
  shell::fixedfps = 0;
  shell::tex_back = keptback;
  std::copy(&kept[0][0], &kept[0][0] + 5 * 33, &shell::tex_cards[0][0]);
  glDeleteTextures(1, &face);
  glDeleteTextures(1, &back);
}

std::string goldenmarked() {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/golden/tablemarked.png";
}

// With the marking option the trick games draw the human's cards translucent, each brightening to
// full strength while the pointer is over its button (here over the rightmost card).
TEST_F(SceneTest, MarkedAndDimmedCardsMatchTheGoldenPicture) {
  scene.deal();
  cg->gametype = controller::gtSkat;
  scene.frame(5);
  const auto plain = scene.pixels();
  shell::envparam.cardmark = 2;
  cardtable::markfade = [](int32_t stack, int32_t index) { return stack == 1 && index == 8 ? 1.0f : 0.0f; };
  scene.frame(5);
  cardtable::markfade = nullptr;
  const auto marked = scene.pixels();
  if (!matchesgolden(marked, goldenmarked())) GTEST_SKIP() << "golden picture written";
  auto at = [](const std::vector<uint8_t>& px, int x, int y) { return int(px[(size_t(y) * W + x) * 3]); };
  // The leftmost card lets the room through; the card under the pointer stays as it was.
  EXPECT_GT(std::abs(at(marked, 250, 540) - at(plain, 250, 540)), 40);
  EXPECT_LT(std::abs(at(marked, 700, 560) - at(plain, 700, 560)), 3);
}

} // namespace

namespace {

// The card cache is cut again only when a file is missing or the sheets it came from changed.
TEST_F(SceneTest, CardCacheIsWrittenOnlyWhenMissingOrStale) {
  const std::string cache = shell::appdatadir();
  const std::string one = cache + "/kb11.tmp", two = cache + "/kb12.tmp";
  ASSERT_TRUE(platform::fileexists(one));
  const int64_t first = platform::filetime(one);
  shell::kbladen(*scene.form);
  EXPECT_EQ(platform::filetime(one), first) << "nothing changed: the cache stands";
  std::remove(two.c_str());
  shell::kbladen(*scene.form);
  EXPECT_TRUE(platform::fileexists(two)) << "a lost file is cut again";
  EXPECT_EQ(platform::filetime(one), first);
  ASSERT_TRUE(platform::writefileatomic(cache + "/kbcache.txt", "another deck\n"));
  shell::kbladen(*scene.form);
  EXPECT_NE(platform::filetime(one), first) << "cut from other sheets: written anew";
  EXPECT_GE(shell::tex_cards[1][11], framework::FIRSTTEXTUREID);
}

} // namespace

namespace {

// The others' hands of a four-seat Dezod table stay in the picture on every window shape the resize
// rules allow: a free shape narrower than 4:3 keeps the 4:3 view's width and shows more height.
TEST_F(SceneTest, TheOthersHandsStayInViewOnNarrowAndWideWindows) {
  const struct {
    const char* name;
    int w, h;
    double ratio; // the free shape's projection aspect, 0 for the class of the window's size
  } windows[] = {{"4:3", 1024, 768, 0}, {"16:9", 1024, 576, 0}, {"5:4", 960, 768, 0}, {"free 5:4", 960, 768, 1.25}};
  constexpr int EDGE = 8;
  for (const auto& win : windows)
    for (int32_t view = 0; view <= 2; ++view) {
      SCOPED_TRACE(std::string(win.name) + ", view " + std::to_string(view));
      auto& form = *scene.form;
      form.setsize(win.w, win.h);
      if (win.ratio > 0) {
        // A maximized window keeps its size, so the projection takes the free shape's aspect.
        form.appopt.aspect43 = form.appopt.aspect54 = form.appopt.aspect169 = form.appopt.aspect1610 = 0;
        form.appopt.aspectfree = 1;
        form.appopt.aspectratio = float(win.ratio);
      }
      form.setprojection(win.w, win.h);
      if (win.ratio > 0) {
        EXPECT_DOUBLE_EQ(framework::projaspect, win.ratio);
      }
      shell::envparam.perspective = view;
      scene.dealseats(controller::gtRomme, 4, 13, 30);
      scene.frame(5);
      for (int32_t seat = 2; seat <= 4; ++seat) {
        const testsupport::TBox hand = testsupport::stackbox(win.w, win.h, seat);
        // The top view's side hands touch a 4:3 window's edges by a pixel or two.
        EXPECT_TRUE(!hand.empty() && hand.x0 >= -EDGE && hand.x1 < win.w + EDGE && hand.y0 >= 0 && hand.y1 < win.h)
            << "seat " << seat << ": " << hand.text();
      }
    }
  EXPECT_DOUBLE_EQ(framework::verticalfield(4.0 / 3.0), 47 * 3.0 / 4.0) << "4:3 keeps its field";
  EXPECT_DOUBLE_EQ(framework::verticalfield(16.0 / 9.0), 47 * 3.0 / 4.0);
}

} // namespace
