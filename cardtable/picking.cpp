#include "cardtable/picking.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>

#include "cardtable/hooks.h"
#include "cardtable/meldtable.h"
#include "cardtable/scene.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablerules.h"
#include "cardtable/tablestate.h"
#include "framework/tessera.h"

namespace cardtable {


uint8_t pickflag = 0;
int32_t selcard = 0, lastselcard = 0, presetselcard = 0;
int32_t seltablestack = 0, seltableindex = 0, prevtablestack = 0, prevtableindex = 0;

namespace {
constexpr int32_t LOWESTPICKSEAT = 2; // Old Maid: the local player draws from seat 2 at the least
bool oldmaid() { return tablehost.rules(currentgame()).picks.drawfromseats; }
} // namespace

int32_t pickhand() {
  if (!oldmaid()) return 1;
  if (tablegs->oldmaid.freechoice()) return seltablestack > 0 ? seltablestack : 1;
  for (int32_t p = anzspieler; p > LOWESTPICKSEAT; --p)
    if (spieler[p].anz > 0) return p;
  return LOWESTPICKSEAT;
}

bool ispickhand(int32_t stack) {
  if (oldmaid()) return stack >= LOWESTPICKSEAT && stack <= anzspieler;
  return stack == pickhand();
}
std::string pickdebugtext;

namespace {

constexpr int64_t MELDNAMES = 2400, DISCARDNAMES = 2600; // names of stack 12's cards

// Dezod and Canasta lay their melds in overlapping rows: a meld card under the pointer takes over
// only when its meld lies at least as high as the best hit's. Cards out of range pass.
bool meldlieslower(int64_t n, int64_t best) {
  if (!tablerules().layout.melds || !meldtable || n < MELDNAMES || n >= DISCARDNAMES) return false;
  const TSpieler& melds = spieler[12];
  const int64_t a = n - MELDNAMES, b = best - MELDNAMES;
  if (a < 1 || a > melds.anz || b < 1 || b > melds.anz) return false;
  TPlacement pa, pb;
  meldtable->meldplacement(melds.k[int32_t(a)].meldslot, true, 0, pa);
  meldtable->meldplacement(melds.k[int32_t(b)].meldslot, true, 0, pb);
  return pa.z < pb.z;
}

} // namespace

int32_t choosehit(const uint32_t* names, int32_t count, bool ownhand) {
  int64_t best = ownhand ? 0 : 9999;
  for (int32_t h = 0; h < count; ++h) {
    const int64_t n = names[h];
    if (ownhand) {
      if (n > best && !meldlieslower(n, best)) best = n;
    } else if (n < best) {
      best = n;
    }
  }
  if (tablerules().picks.meldhitsfirst)
    for (int32_t h = 0; h < count; ++h)
      if (names[h] >= 100 && names[h] <= 200 && best > 200) best = names[h];
  return int32_t(best);
}

int32_t decodehit(int32_t best, bool oldmaid, int32_t& stack, int32_t& index) {
  if (best < 100) return 0;
  if (best < 2000) {
    // Old Maid names the cards of the hand drawn from: seat * 100 + index.
    if (!oldmaid) return best - 100;
    stack = best / 100;
    return best % 100;
  }
  if (best <= 2200) return best;
  if (best >= 2600) stack = 13, index = best - 2600;
  else if (best >= 2400) stack = 12, index = best - 2400;
  else stack = 11, index = best - 2200;
  return 0;
}

int32_t picktest(int32_t x, int32_t y) {
  pickflag = 1;
  const bool local = tablegame && tablegs->akspieler >= 1 && tablegs->akspieler <= 6 && tablegame->seatkind(tablegs->akspieler) == 0;
  const TPrompt* bl = tablegame ? &tablegs->bl : nullptr;
  const bool cards = bl && (bl->tableinput || bl->handinput || bl->thirdinput);
  // In the chip games the chip stacks are picked at every prompt of the local player.
  const bool chips = tablegame && tablerules().chipgame;
  int32_t chipname = 0;
  if (local && aStatus == 1 && bl && (cards || chips)) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    framework::viewportx = vp[0];
    framework::viewporty = 0;
    framework::viewportw = vp[2];
    framework::viewporth = vp[3];
    vp[1] = 0;
    GLuint buffer[100] = {};
    glSelectBuffer(100, buffer);
    glRenderMode(GL_SELECT);
    setcleargrey(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPickMatrix(x, platform::pround(double(framework::viewporth) - y), 1, 1, vp);
    framework::tableperspective(framework::projaspect);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glInitNames();
    glPushName(0);
    renderframe(1, false);
    glLoadName(0);
    int32_t hits = glRenderMode(GL_RENDER);
    if (hits < 0) hits = 1;
    if (envparam.paramloaded) setcleargrey(envparam.gray);

    prevtableindex = seltableindex;
    seltableindex = 0;
    prevtablestack = seltablestack;
    seltablestack = 0;
    int32_t decoded = 0;
    if (hits > 0) {
      char part[24];
      std::snprintf(part, sizeof part, "%d ", hits);
      pickdebugtext = part;
      // One name per record: count, near depth, far depth, name.
      uint32_t names[25];
      const int32_t n = std::min(hits, 25);
      for (int32_t h = 0; h < n; ++h) {
        names[h] = buffer[4 * h + 3];
        std::snprintf(part, sizeof part, "s%u,", names[h]);
        pickdebugtext += part;
      }
      const bool ownhand = !oldmaid();
      const int32_t best = choosehit(names, n, ownhand);
      chipname = best;
      if (cards) decoded = decodehit(best, oldmaid(), seltablestack, seltableindex);
      // A card under the pointer takes over from the keyboard focus.
      if (auto* form = dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform); form && cards) {
        form->focusshown = 0;
        form->focusdialog = 0;
      }
      selcard = presetselcard != 0 ? presetselcard : decoded;
      presetselcard = 0;
      lastselcard = decoded;
    } else {
      lastselcard = 0;
      if (!tablehost.handfocus()) selcard = 0;
      if (presetselcard != 0) selcard = presetselcard, presetselcard = 0;
    }
  }
  // Without a test, or a hit on no chip, no chip stack is under the pointer.
  if (tablegame) tablerules().chiphover(chipname);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  framework::tableperspective(framework::projaspect);
  glMatrixMode(GL_MODELVIEW);
  pickflag = 0;
  return selcard;
}

void mattransform(const double* m, float* out, float x, float y, float z) {
  out[0] = float(m[0] * x + m[4] * y + m[8] * z);
  out[1] = float(m[1] * x + m[5] * y + m[9] * z);
  out[2] = float(m[2] * x + m[6] * y + m[10] * z);
}

void matinverse3(const double* m, double* out) {
  auto f = [&](int i) { return double(float(m[i])); };
  const double a = f(0), b = f(4), c = f(8), d = f(1), e = f(5), g = f(9), h = f(2), i = f(6), k = f(10);
  const double det = double(float(a * (e * k - g * i) - b * (d * k - g * h) + c * (d * i - e * h)));
  out[0] = (e * k - g * i) / det;
  out[4] = (c * i - b * k) / det;
  out[8] = (b * g - c * e) / det;
  out[1] = (g * h - d * k) / det;
  out[5] = (a * k - c * h) / det;
  out[9] = (c * d - a * g) / det;
  out[2] = (d * i - e * h) / det;
  out[6] = (b * h - a * i) / det;
  out[10] = (a * e - b * d) / det;
}

} // namespace cardtable
