// Every frame of seeded Dezod deals, drawn: the human's own hand never shows a back and never jumps
// in size while he draws and discards.
#include <algorithm>
#include <string>

#include "controller/gameunit.h"
#include "controller/k12.h"
#include "games/rummy/romme.h"
#include "scenefixture.h"
#include "support/matchdriver.h"

namespace {

using scenetest::H;
using scenetest::W;

constexpr int HANDBAND = H * 25 / 32; // the own hand lies below this row, nothing else does
constexpr int FRAMES = 600;          // per seed: several of the human's discards at 20 frames a second
constexpr double MAXGROWTH = 1.25;   // one card more in the hand, a lifted card: less than this

games::TRommePage handpage;
games::TRommePage handpagefor(bool) { return handpage; }

// The pixels of the hand band by what they show: a face (green), a back (magenta).
struct TBand {
  long faces = 0, backs = 0;
};

TBand band(const std::vector<uint8_t>& px) {
  TBand b;
  for (size_t i = size_t(HANDBAND) * W * 3; i < px.size(); i += 3) {
    b.backs += px[i] > px[i + 1] + 60 && px[i + 2] > px[i + 1] + 60;
    b.faces += px[i + 1] > px[i] + 60 && px[i + 1] > px[i + 2] + 60;
  }
  return b;
}

// A card drawn from the talon or the pile turns face up on its way into the hand, through the band.
bool fromthetable() {
  for (const int32_t s : {11, 13})
    for (int32_t i = 1; i <= shell::spieler[s].anz; ++i)
      if (shell::spieler[s].k[i].flight.moving) return true;
  return false;
}

class HandFrames : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(scene.start());
    std::copy(&shell::tex_cards[0][0], &shell::tex_cards[0][0] + 5 * 33, &kept[0][0]);
    keptback = shell::tex_back;
    face = scenetest::solidtexture(0, 255, 0), back = scenetest::solidtexture(255, 0, 255);
    for (auto& suit : shell::tex_cards)
      for (int32_t& t : suit) t = int32_t(face);
    shell::tex_back = int32_t(back);
    k12 = &melds;
    controller::registergameunit(controller::gtRomme, games::rommeunit());
    games::rommepage = handpagefor;
    handpage = games::TRommePage{};
    handpage.playersentry = 1;
  }
  void TearDown() override {
    games::rommepage = nullptr;
    controller::registergameunit(controller::gtRomme, {});
    k12 = nullptr;
    shell::tex_back = keptback;
    std::copy(&kept[0][0], &kept[0][0] + 5 * 33, &shell::tex_cards[0][0]);
    glDeleteTextures(1, &face);
    glDeleteTextures(1, &back);
    scene.stop();
  }

  scenetest::TableScene scene;
  controller::Tk12Container melds;
  int32_t kept[5][33];
  int32_t keptback = 0;
  GLuint face = 0, back = 0;
};

TEST_F(HandFrames, TheOwnHandShowsOnlyFacesAtItsOwnSizeInEveryFrame) {
  for (const uint32_t seed : {3u, 11u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testsupport::TMatchSetup setup;
    setup.game = controller::gtRomme;
    setup.players = 2;
    setup.seed = seed;
    setup.fps = 20;
    testsupport::TMatchDriver driver(setup);
    framework::gamemode = 1;
    shell::envparam.perspective = 1; // the view from above the own seat: the hand at the bottom
    driver.state().startgame(setup.game, false);
    long worstbacks = 0, lastfaces = 0;
    int32_t discards = 0, lasthand = 0, badframe = -1;
    double worstgrowth = 1;
    for (int32_t f = 0; f < FRAMES && !driver.state().gs.matchover; ++f) {
      driver.tick();
      scene.frame(0);
      discards += shell::spieler[1].anz < lasthand;
      lasthand = shell::spieler[1].anz;
      const TBand b = band(scene.pixels());
      if (fromthetable()) {
        lastfaces = 0;
        continue;
      }
      if (b.backs > worstbacks) worstbacks = b.backs, badframe = f;
      if (lastfaces > W * 10 && double(b.faces) / double(lastfaces) > worstgrowth)
        worstgrowth = double(b.faces) / double(lastfaces), badframe = f;
      lastfaces = b.faces;
    }
    EXPECT_GT(discards, 2) << "the human's seat discarded";
    EXPECT_EQ(worstbacks, 0) << "pixels of a back in the own hand, frame " << badframe;
    EXPECT_LT(worstgrowth, MAXGROWTH) << "the own hand jumped in size, frame " << badframe;
  }
}

} // namespace
