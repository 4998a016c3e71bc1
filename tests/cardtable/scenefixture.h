// A real OpenGL table for the drawing tests: a started form at 1024 x 768, the generated card and
// table pictures, and a dealt Hearts table with four hands, a trick and a stock.
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cardtable/gtool.h"
#include "cardtable/drawcard.h"
#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/scene.h"
#include "controller/central.h"
#include "controller/world.h"
#include "framework/tessera.h"
#include "platform/ticks.h"
#include "shell/cardtextures.h"
#include "shell/environment.h"
#include "shell/globals.h"
#include "shell/unit1.h"
#include "support/goldenimage.h"
#include "support/testsupport.h"

namespace scenetest {

class TableForm : public framework::TTSRApplication {
public:
  TableForm() {
    closequery = [this] {
      quitconfirmed = 1;
      return true;
    };
  }
  ~TableForm() override { destroy(); }
};

constexpr int W = 1024, H = 768;

// A texture of one colour, standing in for card faces so that a frame tells which faces it shows.
inline GLuint solidtexture(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return id;
}

struct TableScene {
  std::unique_ptr<TableForm> form;
  std::unique_ptr<controller::TCG> state;

  bool start() {
    platform::setmanualclock(true);
    platform::Application.setactive(true);
    form = std::make_unique<TableForm>();
    if (!form->startup()) return false;
    form->setsize(W, H);
    form->setprojection(W, H);
    auto& o = form->appopt;
    o.detail3d = 4;
    o.shadows = 1;
    o.reflection = 1;
    o.softshadows = 0;
    o.effectsmedium = 1;
    o.effectslow = 0;
    state = std::make_unique<controller::TCG>();
    cg = state.get();
    controller::resetworld();
    shell::gamemode = 1;
    shell::envparam = shell::TEnvParam{};
    shell::envparam.table = shell::envparam.room = 1;
    shell::envparam.perspective = 2; // the side view: the human sees his hand at the bottom
    shell::loadtableenv(*form, true);
    shell::kbladen(*form);
    return true;
  }

  void stop() {
    cg = nullptr;
    form.reset();
    platform::setmanualclock(false);
  }

  // seats hands of handsize and a stock, with codes in a fixed order, laid out as the game does.
  void dealseats(controller::TGameType game, int32_t seats, int handsize, int stockcount) {
    cardtable::rndseed(7); // the pile jitter of the layout
    cg->gametype = game;
    cg->playercount = seats;
    shell::anzspieler = seats;
    static const cardtable::TSpieler empty;
    for (auto& s : shell::spieler) s = empty;
    for (auto& s : shell::shadowstack) s = empty;
    nextcard = 0;
    for (int32_t seat = 1; seat <= seats; ++seat) {
      auto& s = shell::spieler[seat];
      s.nr = seat;
      s.anz = handsize;
      for (int i = 1; i <= handsize; ++i) {
        s.k[i].code = nextcode();
        s.k[i].code.pos = int16_t(i);
      }
    }
    cardtable::tablelayout(false);
    auto& stock = shell::spieler[11];
    stock.anz = stockcount;
    for (int i = 1; i <= stock.anz; ++i) stock.k[i].code = nextcode();
  }

  // Four hands of 8, a trick of 4 and a stock of 20 (52 cards), laid out as the game does.
  void deal(int handsize = 8) {
    dealseats(controller::gtJass, 4, handsize, 52 - 4 * handsize - 4);
    auto& trick = shell::spieler[12];
    trick.anz = 4;
    for (int i = 1; i <= 4; ++i) {
      trick.k[i].code = nextcode();
      cardtable::tricklanding(i, 1, trick.k[i].place);
      trick.k[i].place.at.z = float(i - 98);
    }
  }

  // The next card of the fixed order: suits in turn, ranks rising.
  cardtable::TCard nextcode() {
    cardtable::TCard c;
    const int k = nextcard++;
    c.f = uint8_t(1 + k % 4);
    c.t = uint8_t(1 + (k / 4) % 13);
    return c;
  }
  int nextcard = 0;

  void frame(uint8_t kind) {
    cardtable::setcleargrey(shell::envparam.gray);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    cardtable::renderframe(kind, false);
    glFinish();
  }

  // A full frame against the golden picture golden/<name>.png beside this file.
  void expectshot(const std::string& name) {
    frame(5);
    const std::string here = __FILE__;
    const std::string dir = here.substr(0, here.find_last_of('/')) + "/golden/";
    testsupport::expectgolden(dir + name + ".png", name, pixels(), W, H);
  }

  // The back buffer, top row first, RGB.
  std::vector<uint8_t> pixels() {
    std::vector<uint8_t> px(size_t(W) * H * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> up(px.size());
    glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, up.data());
    for (int y = 0; y < H; ++y)
      std::copy_n(up.begin() + ptrdiff_t(size_t(H - 1 - y) * W * 3), W * 3, px.begin() + ptrdiff_t(size_t(y) * W * 3));
    return px;
  }
};

} // namespace scenetest
