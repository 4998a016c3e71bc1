// Every game's table answers as recorded: the plates' and name tags' matrices, the card meshes and
// texture windows, the open hands, for every game type, view and seat count. The table asks these
// of the game's rows; moving a question from the table into a row must leave every answer alone.
// DEZOD_TABLE_PIXELS=<file> also writes a hash of every case's full frame, one line per case, to
// compare the drawing of two builds bit for bit.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cardtable/plates.h"
#include "cardtable/platenet.h"
#include "games/gameunits.h"
#include "scenefixture.h"
#include "shell/entry.h"

namespace {

using namespace cardtable;

struct THash {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
  }
  void add(int64_t v) { bytes(&v, sizeof v); }
  void add(float v) { add(int64_t(std::llround(double(v) * 1e4))); } // matrices to 1e-4
  void matrix() {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (float v : m) add(v);
  }
};

class TableAnswers : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(scene.start());
    games::registerallgames();
    scene.form->loadtexture(picture, shell::installdir() + "/data/bilder/dran.jpg");
  }
  void TearDown() override {
    for (auto& p : platecontent) p = TPlateContent{};
    seattaghost = TSeatTagHost{};
    platenethost = TPlateNetHost{};
    namemode = 0;
    scene.stop();
  }

  // A table of seats hands with cards on the piles, a trick, plates, pictures, tags and chat, one
  // card of seat 2 on its way to the stock, one from the stock to seat 3 and one from pile 10 into
  // seat 2's hand.
  void deal(TGameType g, int32_t seats) {
    scene.dealseats(g, seats, 6, 10);
    for (int32_t s : {7, 8, 9, 10, 12, 13, 14, 15, 16}) {
      auto& st = shell::spieler[s];
      st.nr = s;
      st.anz = s == 14 ? 1 : 2; // stack 14 holds the pile's top card
      for (int32_t i = 1; i <= st.anz; ++i) st.k[i].code = scene.nextcode();
    }
    tablelayout(false);
    auto& out = shell::spieler[2].k[1].flight;
    out.moving = 1, out.fromstack = 2, out.tostack = 11, out.progress = 0.4f;
    auto& in = shell::spieler[3].k[2].flight;
    in.moving = 1, in.fromstack = 11, in.tostack = -3, in.progress = 0.6f;
    auto& passed = shell::spieler[2].k[3].flight;
    passed.moving = 1, passed.fromstack = 10, passed.tostack = -2, passed.progress = 0.5f;
    tablegs->phase = seats == 4 ? 7 : 4;
    tablegs->phasestate = 1;
    for (int32_t s = 1; s <= seats; ++s) {
      platecontent[s].text = s == 2 ? "?Maximilian sagt an: Grand mit Vieren" : "12 Punkte";
      platecontent[s].picture = picture;
      platecontent[s].picturealpha = 1;
      platecontent[s].chat = s == 3 ? "Gut gespielt!" : "";
      platecontent[s].chatalpha = 1;
    }
    plateturnpicture = picture;
    seattaghost.name = [](int32_t) { return std::string("Anna"); };
    namemode = 1;
    platenethost.seat = [](int32_t) {
      TNetSeatView v;
      v.netgame = v.human = true;
      return v;
    };
    scene.form->setangle(7, 100);
  }

  // The answers that need no picture.
  void answers(THash& h, int32_t seats) {
    glMatrixMode(GL_MODELVIEW);
    for (int32_t seat = 1; seat <= seats; ++seat) {
      for (int32_t mode : {-1, 0, 1}) {
        platetransform(seat, mode);
        h.matrix();
      }
      seattagtransform(seat);
      h.matrix();
      h.add(int64_t(isopenhand(seat)));
    }
    for (int32_t stack : {1, 2, 3, 4, 7, 9, 11, 12, 13, 15})
      for (int32_t index : {1, 2}) {
        const TCardMesh m = cardmesh(stack, index, 5);
        h.add(m.corner), h.add(int64_t(m.rows));
      }
    for (int32_t deck = 1; deck <= 3; ++deck) {
      shell::envparam.deckpicture = deck;
      float s0, s1;
      texwindow(tex_cards[1][1], s0, s1);
      h.add(s0), h.add(s1);
    }
    shell::envparam.deckpicture = 0;
  }

  scenetest::TableScene scene;
  int32_t picture = 0;
};

TEST_F(TableAnswers, EveryGameAnswersAsRecorded) {
  FILE* pixels = nullptr;
  if (const char* path = std::getenv("DEZOD_TABLE_PIXELS")) pixels = std::fopen(path, "w");
  THash all;
  for (int32_t g = 0; g < GAMETYPECOUNT; ++g)
    for (int32_t view = 0; view <= 2; ++view)
      for (int32_t seats : {2, 3, 4, 6}) {
        shell::envparam.perspective = view;
        deal(TGameType(g), seats);
        answers(all, seats);
        if (!pixels) continue;
        scene.frame(5);
        THash p;
        const auto px = scene.pixels();
        p.bytes(px.data(), px.size());
        std::fprintf(pixels, "game %d view %d seats %d: %016llx\n", g, view, seats,
                     static_cast<unsigned long long>(p.h));
      }
  if (pixels) std::fclose(pixels);
  // Mau Mau's, Schwimmen's, Schnapsen's, Canasta's and Skat's camera steps back as their cards grow (Skat's
  // dealt skat lies as two cards); Blackjack's stacks lie on its arc with its hands open and its shoe in view, War's
  // draw, won and table piles lie where its layout puts them, Go Fish's stock and book piles and Old Maid's fans and pair piles lie where their games lay
  // them, Poker's own two cards stand higher, clear of its betting buttons (every other game as before).
  EXPECT_EQ(all.h, 0xcbf056ea1334f813ull) << std::hex << all.h;
}

} // namespace
