#include "cardtable/flyingcards.h"

#include <GL/gl.h>

#include <cmath>

#include "cardtable/drawcard.h"
#include "cardtable/gtool.h"
#include "cardtable/layout.h"
#include "cardtable/scene.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "framework/host.h"
#include "framework/quadbatch.h"
#include "framework/tessera.h"

namespace cardtable {

platform::TRangeArray<TFlyingCard, 1, FLYINGCARDS> flyingcard;

namespace {

constexpr float THROWX = 380, THROWY = 1800, THROWVY = -1500;
constexpr float GRAVITY = 600;
constexpr float ANGLELIMIT = 10000;
constexpr float LEFTBELOW = 2600, LEFTABOVE = -800, GRAVITYLINE = 600;
constexpr float CARDW = 200, CARDH = 350, CORNER = 7;
constexpr int32_t FREECARD = -5; // stack and index of a card that belongs to no stack
constexpr int32_t TALLWINDOW = 768;

framework::TTSRApplication* form() {
  return dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform);
}

// The depth range of the flying card i: the last card's slice lies nearest.
constexpr double DEPTHSLICE = 1.0 / (FLYINGCARDS + 1);
double depthslicenear(int32_t i) { return DEPTHSLICE * (FLYINGCARDS - i); }

bool started = false; // the effect runs from the first flyingcards on

float wrapangle(float a) { return a > ANGLELIMIT || a < -ANGLELIMIT ? 0 : a; }

void menuprojection() {
  glMatrixMode(GL_PROJECTION);
  setcamera();
  framework::tableperspective(framework::projaspect);
  glMatrixMode(GL_MODELVIEW);
}

void drawone(const TFlyingCard& c, int32_t tex, bool backside) {
  drawcard(tex, c.sideways, backside, c.x, c.y, c.z, CARDW, CARDH, CORNER, flyingbend(c), c.bendtaper, c.tilt,
           c.roll, c.turn, 0, FREECARD, FREECARD, false);
}

} // namespace

void resetflyingcard(TFlyingCard& c) {
  c.x = THROWX;
  c.y = THROWY;
  c.z = c.number * 350.0f / 2 - 2000;
  c.vx = static_cast<float>((rnd() - 0.56) * 600);
  c.vy = THROWVY;
  c.vz = 0;
  c.wtilt = static_cast<float>((rnd() - 0.5) * 300);
  c.wroll = static_cast<float>((rnd() - 0.5) * 300);
  c.wturn = static_cast<float>((rnd() - 0.5) * 300);
  // Clubs, Spades or Hearts of Seven to King: never a Ten, an Ace, a Diamond or a Two to Six.
  const int32_t suit = 1 + rndint(3);
  const int32_t rank = platform::pround(rnd() * 5) + 1;
  c.tex = tex_cards[suit][rank];
  c.sideways = rnd() > 0.5;
  c.bendtaper = static_cast<float>(rnd());
  c.amplitude = platform::pround(rnd() * 10);
  c.rising = false;
}

void flyingcards() {
  started = true;
  if (tablegs) tablegs->cardscale = 1.0f;
  rndclock();
  for (int32_t i = 1; i <= FLYINGCARDS; ++i) {
    TFlyingCard& c = flyingcard[i];
    c.number = i;
    resetflyingcard(c);
    c.y = i * 1000.0f / 3 + 500;
    c.vy = c.vy / 6 - c.y / 5;
    c.rising = true;
  }
  if (form() && form()->hascontext()) menuprojection();
}

bool flyingcardsmoving() { return started && framework::gamemode == 0 && !(form() && form()->backgroundmarker); }

float flyingstep(float fps) { return fps > 0.1f ? 0.8f / fps : 0.0f; }

float flyingbend(const TFlyingCard& c) {
  return static_cast<float>(std::sin(c.phase / 180 * 3.14159) * c.amplitude * 2.5);
}

void moveflyingcards(float dt, bool frozen) {
  for (int32_t i = 1; i <= FLYINGCARDS; ++i) {
    TFlyingCard& c = flyingcard[i];
    if (!frozen && dt != 0) {
      const float s = (1 + 0.1f * (i % 3)) * dt;
      c.phase += 100 * s;
      if (c.phase > 360) c.phase -= 360;
      c.x += c.vx * s;
      c.y += c.vy * s;
      c.z += c.vz * s;
      c.tilt += c.wtilt * s;
      c.roll += c.wroll * s;
      c.turn += c.wturn * s;
      if (!c.rising) c.vy += GRAVITY * s;
    }
    c.tilt = wrapangle(c.tilt);
    c.roll = wrapangle(c.roll);
    c.turn = wrapangle(c.turn);
    if (c.y < GRAVITYLINE) c.rising = false;
    if (c.y > LEFTBELOW || c.y < LEFTABOVE) resetflyingcard(c);
    if (c.z > 0) c.vz -= 20; // once per frame, whatever the frame rate
  }
}

void drawflyingcards() {
  framework::TTSRApplication* f = form();
  const float dt = f ? flyingstep(f->info.fps) : 0;
  const bool frozen = f && f->backgroundmarker;
  if (f && f->hascontext()) {
    menuprojection();
    // The backdrop lies behind everything and is drawn as the loading screen's pictures are: without
    // the depth test and collected, so it shares their fragment program.
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    const auto& opt = f->appopt;
    const float ox = float(-opt.extendx), oy = float(-opt.extendy);
    if (f->tex_back > 0) {
      const framework::TCollectedQuads collected;
      const framework::TSpriteRect r = framework::coveringview({ox * 2 - 4, oy * 2 - 4, 808 - ox * 4, 608 - oy * 4});
      f->drawsprite(f->tex_back, r.x, r.y, r.width, r.height);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }
  lowdetailpass = 0;
  moveflyingcards(dt, frozen);
  if (!f || !f->hascontext()) return;
  const bool tall = f->height() >= TALLWINDOW;
  for (int32_t i = 1; i <= FLYINGCARDS; ++i) {
    const TFlyingCard& c = flyingcard[i];
    // Each card covers the ones before it, as though the depth were cleared before it: every card
    // has a slice of the depth range of its own, each nearer than the one before.
    if (tall) glDepthRange(depthslicenear(i), depthslicenear(i) + DEPTHSLICE);
    drawone(c, c.tex, false);
    drawone(c, tex_back, true);
  }
  if (tall) glDepthRange(0, 1);
}

} // namespace cardtable
