#include "games/casino/pokerchips.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "cardtable/drawcard.h"
#include "cardtable/layout.h"
#include "cardtable/plates.h"
#include "cardtable/tablestate.h"
#include "controller/central.h"
#include "controller/host.h"
#include "framework/tessera.h"
#include "framework/textureupload.h"
#include "games/casino/chipanim.h"
#include "games/casino/poker.h"
#include "platform/stamp.h"

namespace games {

TChipTextures chiptextures;

float pkJitter(int32_t a, int32_t b, int32_t c) {
  const int64_t v = 41237LL * a + 23157LL * b + 5171LL * c + std::lround(2000 * std::sin(a / 10.0)) +
                    std::lround(4000 * std::sin(b / 10.0));
  return float(((v % 77) + 77) % 77) / 77.0f;
}

namespace {

constexpr float UNIT = 502;     // table units a GL unit
constexpr float CHIPR = 0.084f, CHIPH = 0.015f;
constexpr float CENTR = 0.09348f, CENTH = 0.0123f;
constexpr float MARKERR = 0.1f, MARKERH = 0.0144f;
constexpr std::array<float, 5> CENTRADIUS = {0.728f, 0.767f, 0.864f, 0.942f, 0.98f};
constexpr std::array<float, 5> CENTTHICK = {0.759f, 0.877f, 0.973f, 1.082f, 1.0f};
constexpr int32_t MARKERPOS = 110; // markers at one seat lie side by side
constexpr float PI = 3.1406f;     // the ring's own angle step
constexpr float LIFTHEIGHT = 45;  // a hovered stack's top chip rises this far

struct TDrawState {
  int32_t players = 0;
  bool cent = false, mirrored = false, lowest = false, reduced = false, shadow = false;
  bool pick = false; // the pick test's pass: the stacks a click takes, by their hover ids
  float scale = 1;
  int32_t detail = 4;
  int32_t segments = 30;
};

bool bankorpot(int32_t place) { return place == CPBANK || place == CPPOT; }


float thickness(const TDrawState& d, int32_t type) {
  if (type == ctMarker) return MARKERH;
  return d.cent ? CENTH * CENTTHICK[size_t(type)] : CHIPH;
}

float radius(const TDrawState& d, int32_t type) {
  if (type == ctMarker) return MARKERR;
  return d.cent ? CENTR * CENTRADIUS[size_t(type)] : CHIPR;
}

// The seat's chip columns turn with its place at the table; the human's, the bank's and the pot's do not.
float seatangle(const TDrawState& d, int32_t place) {
  if (place < 2 || place > d.players) return 0;
  return cardtable::spieler[place].base.b + 180;
}

void tableframe(bool mirrored);

TChipSpot lerp(const TChipSpot& a, const TChipSpot& b, float f) {
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f,
          a.ax + (b.ax - a.ax) * f, a.ay + (b.ay - a.ay) * f, a.az + (b.az - a.az) * f};
}


// Where a placement of the card table lies on the cloth, in table units of the chips' frame.
TChipSpot clothpoint(const cardtable::TPlacement& at) {
  GLdouble card[16], chip[16];
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  cardtable::setcamera();
  glTranslatef(-1.196f, -0.285f, -2.6f);
  glRotatef(35, 1, 0, 0);
  glTranslatef(at.x / UNIT, -at.y / UNIT, at.z / UNIT);
  glGetDoublev(GL_MODELVIEW_MATRIX, card);
  tableframe(false);
  glGetDoublev(GL_MODELVIEW_MATRIX, chip);
  glPopMatrix();
  const double d[3] = {card[12] - chip[12], card[13] - chip[13], card[14] - chip[14]};
  double q[2];
  for (int k = 0; k < 2; ++k) {
    const double* axis = chip + 4 * k;
    const double len = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
    q[k] = len > 0 ? (axis[0] * d[0] + axis[1] * d[1] + axis[2] * d[2]) / len : 0;
  }
  return {float(q[0] * UNIT), float(q[1] * UNIT)};
}

// The places lie beside what they belong to: the human's chips right of its hand, another seat's a
// little in front of its cards towards the middle, the pot in front of the board, the bank left of
// the deck.
constexpr int32_t DECKSTACK = 11;
std::array<TChipSpot, CHIPPLACES + 1> placespots{}, labelspots{};

void findplaces(const TDrawState& d) {
  const int32_t n = std::clamp(d.players, 1, 6);
  std::array<TChipSpot, 7> seat{};
  TChipSpot far;
  for (int32_t p = 1; p <= n; ++p) {
    seat[size_t(p)] = clothpoint(cardtable::spieler[p].base);
    if (p > 1) far.x += seat[size_t(p)].x / float(n - 1), far.y += seat[size_t(p)].y / float(n - 1);
  }
  // The middle of the table lies between the human and the others.
  const TChipSpot middle = n > 1 ? lerp(seat[1], far, 0.55f) : seat[1];
  const TChipSpot deck = clothpoint(cardtable::spieler[DECKSTACK].base);
  placespots[size_t(CPPOT)] = {middle.x + 60, middle.y - 40};
  placespots[size_t(CPBANK)] = {deck.x + 300, deck.y + 60};
  placespots[1] = {seat[1].x + 430, seat[1].y + 510};
  // Blackjack's bets lie between a seat and the middle.
  for (int32_t p = 1; p <= n; ++p) placespots[size_t(p + CPBETAREA)] = lerp(seat[size_t(p)], middle, 0.45f);
  for (int32_t p = 2; p <= n; ++p) {
    placespots[size_t(p)] = lerp(seat[size_t(p)], middle, 0.3f);
    labelspots[size_t(p)] = lerp(seat[size_t(p)], middle, 0.12f);
    labelspots[size_t(p)].x += 90, labelspots[size_t(p)].y += 175; // the label's own offset undone
  }
}

TChipSpot placespot(const TDrawState&, int32_t place) {
  return placespots[size_t(std::clamp(place, 1, CHIPPLACES))];
}

// The origin of a store's column at its place, in table units before the chip scale.
TChipSpot columnspot(const TDrawState& d, int32_t place, int32_t type, int32_t column) {
  const int32_t c = pkChipCode(type);
  TChipSpot s;
  if (place == CPBANK) {
    if (type == ctMarker) return {125, -190};
    s = {5.0f * c - 20, 90 * (3.5f - c) - (d.cent && c == 5 ? 15.0f : 0.0f)};
    s.x -= 90.0f * float(std::min(column, 2));
    return s;
  }
  if (type == ctMarker) s = place == 1 ? TChipSpot{160, 10} : TChipSpot{-50, -160};
  else if (c <= 2) s = {90.0f * (c - 2), 45};
  else s = {90 * (c - 4.5f), -45};
  static constexpr float SHIFT[5][2][2] = {{{-95, -24}, {-58, 56}}, {{95, -24}, {58, 56}}, {{33, -74}, {33, -74}},
                                           {{33, -74}, {0, 0}}, {{0, 0}, {0, 0}}};
  if (type != ctMarker && column >= 1 && column <= 2) {
    s.x += SHIFT[c - 1][column - 1][0];
    s.y += SHIFT[c - 1][column - 1][1];
  }
  const float a = seatangle(d, place) * float(M_PI) / 180;
  return {s.x * std::cos(a) - s.y * std::sin(a), s.x * std::sin(a) + s.y * std::cos(a)};
}

// Where slot n of a store lies: its column's origin, its height in the column, a small lean.
TChipSpot slotspot(const TDrawState& d, int32_t place, int32_t type, int32_t n) {
  TChipSpot at = placespot(d, place);
  if (type == ctMarker) {
    // Another seat's buttons lie in front of its cards.
    const TChipSpot col = place >= 2 && place <= d.players ? TChipSpot{0, 120} : columnspot(d, place, type, 0);
    at.x += d.scale * col.x, at.y += d.scale * col.y;
    if (place == CPBANK) at.z = MARKERH * UNIT * d.scale * float(n);
    else at.x += float(MARKERPOS * n) * d.scale;
    return at;
  }
  const int32_t column = pkChipColumn(place, type, n);
  const TChipSpot col = columnspot(d, place, type, column);
  const int32_t per = bankorpot(place) ? 33 : 66;
  const int32_t m = column >= 2 ? n - 2 * per : n - per * column;
  at.x += d.scale * col.x, at.y += d.scale * col.y;
  at.z = thickness(d, type) * UNIT * d.scale * float(m);
  if (!d.lowest) {
    if (m > 0) {
      const float j = pkJitter(m / 3, place, 0);
      at.x += 5 * j - 2.5f, at.y += 3.5f * j - 1.5f;
    }
    at.az = 28 * pkJitter(2 * m, place, 0) - 14;
  }
  return at;
}

// A flight rises in an arc and drops onto its target.
TChipSpot flightspot(const TDrawState& d, const TChipMove& m) {
  const float f = std::clamp(m.progress, 0.0f, 1.0f);
  TChipSpot at = lerp(slotspot(d, m.from, m.type, m.fromslot), slotspot(d, m.to, m.type, m.toslot), f);
  at.z += 400 * f * (1 - f);
  if (f < 0.2f) at.z += 150 * std::sin(2.5f * float(M_PI) * f);
  else if (f <= 0.8f) at.z += 150;
  else at.z += 150 * std::sin(2.5f * float(M_PI) * (1 - f));
  if (m.style == msMarker) at.ay -= 360 * f;
  return at;
}

void tableframe(bool mirrored) {
  glMatrixMode(GL_MODELVIEW);
  cardtable::setcamera();
  glTranslatef(0, 0.12f, 0);
  glRotatef(-55, 1, 0, 0);
  glTranslatef(0, 2.4f, 0.2f);
  glTranslatef(-0.1f, -0.7f, 0.02f);
  glTranslatef(-1.62f, 3.15f, -2.57f);
  glTranslatef(1.68f, -2.1f, 0);
  // The reflection lies below the cloth, upside down.
  if (mirrored) glTranslatef(0, 0, -0.04f), glScalef(1, 1, -1);
}

struct TBody {
  int32_t code = 1, type = 0, face = 0;
  float r = CHIPR, h = CHIPH, shade = 1, alpha = 1;
  bool tall = false;
  int32_t below = 0; // chips under a tall top its rim reaches down over
  bool interior = false; // a chip with another on it: its faces mostly hidden
  int32_t segments = 0;  // 0: the pass's own
};

void ringvertex(int32_t i, int32_t n, float r, float& x, float& y, float& a) {
  a = 2 * PI * float(i) / float(n) - 2.7f;
  x = r * std::cos(a), y = r * std::sin(a);
}

void drawface(const TBody& b, const TDrawState& d, float z, bool top, float u0, float du) {
  const int32_t n = b.segments > 0 ? b.segments : d.segments;
  glBegin(GL_TRIANGLE_FAN);
  glNormal3f(0, 0, top ? 1.0f : -1.0f);
  glTexCoord2f(u0 + du / 2, 0.5f);
  glVertex3f(0, 0, z);
  for (int32_t k = 0; k <= n; ++k) {
    const int32_t i = top ? k % n : (n - k) % n;
    float x, y, a;
    ringvertex(i, n, b.r, x, y, a);
    const float c = top ? std::cos(a) : -std::cos(a);
    glTexCoord2f(u0 + (1 + c) * du / 2, (1 + std::sin(a)) / 2);
    glVertex3f(x, y, z);
  }
  glEnd();
}

void drawrim(const TBody& b, const TDrawState& d, float u0, float du) {
  const float bottom = b.tall ? -b.h * float(b.below) : 0;
  const float v1 = b.tall ? float(b.below + 1) : 1;
  const int32_t n = b.segments > 0 ? b.segments : d.segments;
  glBegin(GL_QUAD_STRIP);
  for (int32_t i = 0; i <= n; ++i) {
    float x, y, a;
    ringvertex(i % n, n, b.r, x, y, a);
    const float u = u0 + (b.tall ? 0.98f : 1.0f) * (0.02f + 0.96f * float(i) / float(n)) * du;
    glNormal3f(std::cos(a), std::sin(a), 0);
    glTexCoord2f(u, v1);
    glVertex3f(x, y, b.h);
    glTexCoord2f(u, 0);
    glVertex3f(x, y, bottom);
  }
  glEnd();
}

void bindchip(int32_t tex) {
  if (tex > 0) {
    glEnable(GL_TEXTURE_2D);
    framework::bindtexture(uint32_t(tex));
  } else {
    glDisable(GL_TEXTURE_2D);
  }
}

void drawbody(const TBody& b, const TDrawState& d) {
  const bool marker = b.type == ctMarker;
  const float segments = marker ? 3.0f : 5.0f;
  const float du = 1 / segments;
  const float u0 = marker ? float(b.code) / segments : float(b.code - 1) / segments;
  const TChipTextures& t = chiptextures;
  float c = d.cent ? b.shade : 1 - 0.3f * (1 - b.shade);
  if (!d.mirrored && (marker || !d.cent)) c *= 0.9f;
  glColor4f(c, c, c, b.alpha);
  const int32_t face = marker ? t.marker : d.cent ? t.centface : b.face == 1 && t.face2 > 0 ? t.face2 : t.face;
  bindchip(face);
  // Of a chip with another on it the rim shows, and the face towards the viewer.
  if (!b.interior || !d.mirrored) drawface(b, d, b.h, true, u0, du);
  if (!b.interior || d.mirrored) drawface(b, d, b.tall ? -b.h * float(b.below) : 0, false, u0, du);
  bindchip(marker ? t.markerrim : d.cent ? t.centrim : t.rim);
  drawrim(b, d, u0, du);
}

void placechip(const TDrawState& d, const TChipSpot& at) {
  glPushMatrix();
  glTranslatef(at.x / UNIT, at.y / UNIT, at.z / UNIT);
  glRotatef(at.az, 0, 0, 1);
  glRotatef(at.ax, 1, 0, 0);
  glRotatef(at.ay, 0, 1, 0);
  (void)d;
}

// The shadow volume of a chip: its top ring pushed away from the light; a tall chip's second half
// of the ring starts at the foot of its column, so that one volume covers the column.
void drawvolume(const TDrawState& d, const TChipSpot& at, const TBody& b) {
  constexpr int32_t MAXRING = 48;
  const int32_t n = std::min(MAXRING, b.segments > 0 ? b.segments : d.segments);
  float ring[MAXRING][3];
  for (int32_t i = 0; i < n; ++i) {
    float a;
    ringvertex(i, n, b.r, ring[i][0], ring[i][1], a);
    ring[i][2] = b.tall && i > n / 2 ? -b.h * float(b.below) : b.h;
  }
  placechip(d, at);
  cardtable::drawoutlinevolume(ring, n);
  glPopMatrix();
}

void drawat(const TDrawState& d, const TChipSpot& at, TBody b) {
  if (b.alpha <= 0.0f) return;
  if (d.shadow) {
    if (b.alpha >= 0.6f) drawvolume(d, at, b);
    return;
  }
  if (d.mirrored) b.alpha *= std::clamp(1 - at.z / (2.4f * float(std::max(1, cardtable::envparam.ref_weg))), 0.0f, 1.0f) *
                             float(cardtable::envparam.reflection) / 99;
  if (b.alpha < 0.01f) return;
  placechip(d, at);
  drawbody(b, d);
  glPopMatrix();
}

// A chip is hidden by the one above it in its column: only its rim shows, and below the column's
// top the whole column is drawn as one tall chip.
bool columntop(const TChipStore& st, int32_t place, int32_t i) {
  const int32_t per = bankorpot(place) ? 33 : 66;
  if (i == st.count - 1 || i + 1 == per || i + 1 == 2 * per) return true;
  return st.slots[size_t(i + 1)].state != csResting;
}

int32_t columnposition(int32_t place, int32_t i) {
  const int32_t per = bankorpot(place) ? 33 : 66, column = pkChipColumn(place, 0, i);
  return column >= 2 ? i - 2 * per : i - per * column;
}

int32_t segmentsfor(int32_t detail, int32_t quality) {
  static constexpr int32_t N[4][5] = {{8, 12, 22, 30, 40}, {7, 11, 18, 26, 32}, {7, 10, 14, 18, 24}, {6, 8, 10, 12, 16}};
  return detail >= 1 && detail <= 5 ? N[std::clamp(quality, 0, 3)][detail - 1] : 48;
}

// How a resting chip is drawn, or false when the chips around it stand in for it. Low detail
// draws a column as its top chip with one rim down to the table; the reduced quality mirrors
// stacks in threes, and below the 26th chip only in the bank.
bool restinglook(const TDrawState& d, const TChipStore& st, int32_t place, int32_t i, bool lifted, TBody& b) {
  b.segments = d.segments;
  if (place == CPBANK) b.segments = b.segments / 2 + 3;
  // A lifted top chip is drawn on its own; the one below it then tops the column.
  if (lifted && i == st.count - 1) return true;
  const bool top = columntop(st, place, i) || (lifted && i == st.count - 2);
  if (d.shadow) {
    if (!top) return false;
    b.tall = true;
    b.below = columnposition(place, i);
    return true;
  }
  const bool cheap = d.pick || d.lowest || d.detail <= 2 || (d.detail == 3 && place == CPBANK);
  if (d.mirrored && d.reduced) {
    if (place != CPBANK && columnposition(place, i) >= 26) return false;
    const int32_t left = (st.count - 1) % 3;
    const bool three = i % 3 == 0 && i + 2 < st.count;
    const bool rest = (i == st.count - 1 && left <= 1) || (i == st.count - 2 && left == 1);
    if (three) b.tall = true, b.below = 2;
    return three || rest;
  }
  if (cheap) {
    if (!top) return false;
    b.tall = true;
    b.below = columnposition(place, i);
    return true;
  }
  b.interior = d.reduced && !top;
  return true;
}

void drawstore(const TDrawState& d, int32_t place, int32_t type) {
  const TChipStore& st = chipplaces[place].stores[size_t(type)];
  const int32_t name = pkHoverId(place, type);
  if (d.pick && name == 0) return;
  if (d.pick) glLoadName(GLuint(name));
  const float lift = d.shadow ? 0 : chipanimation.lift(place, type);
  const bool lifted = lift > 0 && st.count > 0 && st.slots[size_t(st.count - 1)].state == csResting;
  for (int32_t i = 0; i < st.count; ++i) {
    const TChip& c = st.slots[size_t(i)];
    TBody b{pkChipCode(type), type, c.face, radius(d, type), thickness(d, type), c.shade, 1, false, 0};
    if (type == ctMarker) b.code = c.value;
    if (c.state == csResting) {
      // The other seats' money shows in their labels; their chips show only in flight, their
      // buttons always.
      if (place >= 2 && place <= d.players && type != ctMarker) continue;
      if (type != ctMarker && !restinglook(d, st, place, i, lifted, b)) continue;
      TChipSpot at = slotspot(d, place, type, b.tall && d.mirrored && d.reduced ? std::min(i + 2, st.count - 1) : i);
      if (lifted && i == st.count - 1) at.z += LIFTHEIGHT * d.scale * lift;
      drawat(d, at, b);
      continue;
    }
    if (d.pick) continue; // a chip in flight is no stack to take
    if (c.state != csFlying || c.move < 0 || c.move >= chipanimation.runningcount()) continue;
    const TChipMove& m = chipanimation.move(c.move);
    if (m.style != msBank) {
      drawat(d, flightspot(d, m), b);
      continue;
    }
    // A crossing to or from the bank fades out where it lies and in where it goes.
    const float f = std::clamp(m.progress, 0.0f, 1.0f);
    TBody out = b, in = b;
    out.alpha = std::max(0.0f, 1 - 2 * f);
    in.alpha = std::min(1.0f, 2 * f);
    if (!(m.from >= 2 && m.from <= d.players)) drawat(d, slotspot(d, m.from, type, m.fromslot), out);
    if (!(m.to >= 2 && m.to <= d.players)) drawat(d, slotspot(d, m.to, type, m.toslot), in);
  }
}

void drawplace(const TDrawState& d, int32_t place) {
  for (int32_t type : {int32_t(ctMarker), 4, 3, 2, 1, 0}) drawstore(d, place, type);
}

// The money of the human and of the pot, in a label beside its chips.
void drawlabel(const TDrawState& d, int32_t place, const std::string& text) {
  TChipSpot s = place >= 2 && place <= d.players ? labelspots[size_t(place)] : placespot(d, place);
  s.x -= 90, s.y -= 175;
  if (place == 1) s.x -= 60, s.y -= 10;
  if (place == 1 && chipplaces[1].stores[ctTwenty].count >= 67) s.x += 55;
  tableframe(false);
  glTranslatef(s.x / UNIT, s.y / UNIT, s.z / UNIT + 0.01f); // a little above the chips' frame
  cardtable::drawtext3d("!" + text, place, true, 1.0f);
}


} // namespace

int32_t pkChipColumn(int32_t place, int32_t type, int32_t n) {
  const TChipStore& st = chipplaces[std::clamp(place, 1, CHIPPLACES)].stores[size_t(std::clamp(type, 0, CHIPTYPES - 1))];
  if (n < 0) n = st.count - 1;
  const int32_t per = bankorpot(place) ? 33 : 66;
  return n < per ? 0 : n < 2 * per ? 1 : 2;
}

void pkDrawChips(int32_t renderstate) {
  if (!cg || !pkIsChipGame() || renderstate < 0 || renderstate > 4 || renderstate == 3) return;
  const TChipFacts f = pkChipFacts();
  TDrawState d;
  d.players = f.players;
  d.cent = f.centchips;
  d.mirrored = renderstate == 4;
  d.shadow = renderstate == 2;
  d.lowest = framework::appoptions().effectslow != 0;
  d.scale = cardtable::envparam.chipscale > 0 ? cardtable::envparam.chipscale : 1;
  d.reduced = framework::appoptions().effectsmedium != 0;
  d.detail = framework::appoptions().detail3d;
  d.pick = renderstate == 1;
  const int32_t quality = d.pick ? 3 : d.mirrored ? (d.lowest ? 3 : d.reduced ? 2 : 1) : d.shadow && d.reduced ? (d.lowest ? 3 : 2) : 0;
  d.segments = segmentsfor(d.detail, quality);
  if (d.mirrored && cardtable::envparam.reflection <= 0) return;
  if (d.pick) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    findplaces(d);
    tableframe(false);
    drawplace(d, 1);
    drawplace(d, CPBANK);
    glPopMatrix();
    return;
  }
  if (d.shadow) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    findplaces(d);
    tableframe(false);
    drawplace(d, CPBANK);
    drawplace(d, CPPOT);
    for (int32_t p = 1; p <= d.players; ++p) drawplace(d, p);
    glPopMatrix();
    return;
  }
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  findplaces(d);
  tableframe(d.mirrored);
  drawplace(d, CPBANK);
  drawplace(d, CPPOT);
  for (int32_t p = 1; p <= d.players; ++p) drawplace(d, p), drawplace(d, p + CPBETAREA); // Poker's bet areas stay empty
  glPopMatrix();
  glPopAttrib();
  if (d.mirrored) return;
  glPushMatrix();
  const int32_t chipset = f.chipset;
  for (int32_t place : {1, int32_t(CPPOT)}) {
    const int32_t money = chipanimation.freechips(place, ctNone);
    if (money > 0) drawlabel(d, place, pkMoneyText(money, false, chipset));
  }
  // The others' chips rest unseen: their money stands beside their cards.
  for (int32_t p = 2; p <= d.players; ++p)
    if (chipgame.inmatch && chipgame.inmatch(p))
      drawlabel(d, p, controller::host().playername(p) + ": " +
                          pkMoneyText(chipanimation.freechips(p, ctNone), false, chipset));
  glPopMatrix();
}

uint64_t pkChipStamp() {
  platform::TStamp st;
  for (const TChipPlace& p : chipplaces)
    for (const TChipStore& s : p.stores) st.add(s.count);
  st.add(chipanimation.runningcount());
  for (int32_t t = ctOne; t <= ctTwoHundred; ++t) st.add(chipanimation.lift(1, t)), st.add(chipanimation.lift(CPBANK, t));
  return st.h;
}

} // namespace games
