// Drawing of one dialog element by its kind, with its hover, press, focus and disabled looks, and the
// tooltips of buttons and images. The overlay has placed the element (X, Y), faded it (a), chosen
// its drawn state (s) and set its font before it calls in here.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/atlascells.h"
#include "framework/host.h"
#include "framework/quadbatch.h"
#include "framework/tessera.h"
#include "framework/ui.h"
#include "framework/textureupload.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

namespace framework {

using platform::pround;

namespace {
constexpr uint32_t TOOLTIPDELAY = 1500; // ms of hovering before a tooltip shows

bool hovered(const TTSRElement& el) { return el.mousestate == 1 || el.mousestate == 2; }
uint8_t firstchar(const std::string& t) { return t.empty() ? 0 : static_cast<uint8_t>(t[0]); }
float fl(int32_t v) { return static_cast<float>(v); }

// Sprite space: overlay units from the top-left corner, sizes /639, y up.
void spritespace(float x, float y) {
  glLoadIdentity();
  glTranslatef(-0.635f, 0.476f, -1.5f);
  glTranslatef(x / 637, -y / 637, 0);
}

void endsprite(const TTSROptions& o) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (!o.nolighting) glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  if (!o.wireframe) glEnable(GL_TEXTURE_2D);
}
} // namespace

// The pulsing hover highlight. A flat white quad would grey out the element and the text on it, and
// stick out past rounded faces; so over an atlas picture the glow takes the picture's own shape, and
// elsewhere it is a faint rectangle whose edges fade out.
static void drawglow(TTSRApplication& app, int32_t cell, float x, float y, float width, float height, float alpha) {
  if (!app.hascontext() || width <= 0 || height <= 0) return;
  if (!uiblendingoff) glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_LIGHTING);
  spritespace(x, y);
  const float w = width / 639, h = -height / 639;
  if (cell >= 0 && cell < FIRSTTEXTUREID) {
    const elemcell::texrect r = elemcell::cellrect(cell);
    glEnable(GL_TEXTURE_2D);
    bindtexture(static_cast<uint32_t>(app.tex_elem));
    glColor4f(1, 1, 1, 0.55f * alpha);
    const TQuadCorner quad[4] = {{0, 0, 0, r.u0, r.v1}, {0, h, 0, r.u0, r.v0}, {w, h, 0, r.u1, r.v0}, {w, 0, 0, r.u1, r.v1}};
    overlayquads.add(quad);
  } else {
    glDisable(GL_TEXTURE_2D);
    const float edge = std::min({5.0f, width / 2, height / 2}) / 639;
    const float xs[4] = {0, edge, w - edge, w}, ys[4] = {0, -edge, h + edge, h};
    const float inner = 0.16f * alpha;
    TQuadCorner quads[36];
    float colours[36][4];
    int n = 0;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const int corner[4][2] = {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}};
        for (const auto& c : corner) {
          const bool in = c[0] > 0 && c[0] < 3 && c[1] > 0 && c[1] < 3;
          quads[n] = {xs[c[0]], ys[c[1]]};
          const float k[4] = {1, 1, 1, in ? inner : 0};
          std::copy(k, k + 4, colours[n++]);
        }
      }
    overlayquads.add(quads, 36, colours);
  }
  endsprite(app.appopt);
}

void TTSRApplication::drawstretchbar(int32_t id, float x, float y, float width, float height, bool noblend,
                                     float alpha) {
  if (!hascontext()) return;
  if (!noblend && !uiblendingoff) glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  const bool textured = !noblend && (id == 5 || id >= FIRSTTEXTUREID); // 5 names the atlas
  if (textured) {
    glEnable(GL_TEXTURE_2D);
    bindtexture(static_cast<uint32_t>(id == 5 ? tex_elem : id));
    glColor4f(1, 1, 1, alpha);
  } else {
    glDisable(GL_TEXTURE_2D);
    if (noblend) glColor4f(1, 0, 0, alpha);
    else if (id == -2) glColor4f(0, 0, 1, 0.4f * alpha);
    else glColor4f(0, 0, 0, 0.4f * alpha);
  }
  glLoadIdentity();
  glTranslatef(-0.635f, 0.476f, -1.5f);
  glTranslatef(x / 637, -y / 637, 0);
  // The caps keep their 5 units; a bar shorter than both caps shares its height between them.
  const float cap = std::min(5.0f, height / 2);
  const float w = width / 639, y1 = -cap / 639, y2 = -(height - cap) / 639, y3 = -height / 639;
  const float u0 = elemcell::stretchu0, u1 = elemcell::stretchu1;
  TQuadCorner quads[12];
  TQuadCorner* q = quads;
  const auto band = [&](float top, float bottom, float vtop, float vbottom) {
    *q++ = {0, top, 0, u0, vtop};
    *q++ = {0, bottom, 0, u0, vbottom};
    *q++ = {w, bottom, 0, u1, vbottom};
    *q++ = {w, top, 0, u1, vtop};
  };
  band(0, y1, elemcell::stretchtopv1, elemcell::stretchtopv0);
  band(y1, y2, elemcell::stretchmidv1, elemcell::stretchmidv0);
  band(y2, y3, elemcell::stretchlowv1, elemcell::stretchlowv0);
  overlayquads.add(quads);
  if (!appopt.nolighting) glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  if (!appopt.wireframe) glEnable(GL_TEXTURE_2D);
}


namespace {

// The drawing markers that element fields other than the style carry.
constexpr int32_t HEADINGMARGIN = 6;     // a group heading's least room to its group's sides
constexpr int32_t NOPICTURE = -1000;      // the element shows its caption only
constexpr int32_t ROTATEDPICTURE = 333;   // columns: the picture turns by lineheight degrees
constexpr int16_t PIECEPICTURE = 77;      // TopIndex: the picture is a piece of its texture
// Glyph codes of the UI font.
constexpr uint8_t SUITGLYPH1 = 20, SUITGLYPH4 = 23; // the four suits
constexpr uint8_t UPGLYPH = 28, DOWNGLYPH = 29;     // the arrows of a slider selector
constexpr uint8_t MARKERHIDDEN = 24;                // a menu entry without the focus marker
// A selector's value field: the blank kept at its two ends, the smallest share of the element's
// text size an entry shrinks to, and how far a smaller entry moves down to stay centred.
constexpr float FIELDPADDING = 10, SMALLESTFIELDTEXT = 0.7f, FIELDLIFT = 6;

// The atlas cell a button or image style shows (the element's own picture for other styles).
int32_t stylepicture(uint8_t style, const std::string& caption, int32_t own) {
  switch (style) {
  case stMenuImage: case stMenuText: return NOPICTURE;
  case 1: case 2: case stQuit: return elemcell::closebutton;
  case stMoveHandle: return elemcell::movehandle;
  case stSizeHandle: case stTooltipToggle: return elemcell::resizegrip;
  case stMinimize: return elemcell::minimize;
  case stSuitCaption:
    return caption.empty() || caption == "?" || caption == " " ? elemcell::helpbutton : elemcell::plainface;
  case 14: return elemcell::listup;
  case 15: return elemcell::listdown;
  case 16: return elemcell::plus;
  case 17: return elemcell::minus;
  case 18: return elemcell::chat;
  case 19: return elemcell::playername;
  case 20: return elemcell::helpbutton;
  case 21: return elemcell::iconinfo;
  case 22: return elemcell::iconok;
  case 23: return elemcell::iconsound;
  case 24: return elemcell::iconwarning;
  case 25: return elemcell::plainface;
  case 26: return elemcell::menumarker;
  case 27: return elemcell::iconsettings;
  case 28: return elemcell::pageprev;
  case 29: return elemcell::pagenext;
  default: return own;
  }
}

// Where a centred text starts so that the middle of its ink stands on the middle of a box at x,
// width units wide (on the point x for width 0): a button's caption, a one-line label, a group's
// heading. Sprites are placed in units of 1/637, texts in 1/639, and the text routine moves a text
// of size ts left by (ts - 1) x 5 units.
constexpr float SPRITEUNIT = 637, TEXTUNIT = 639, SIZESHIFT = 5;
float centredcaptionx(float x, float width, float ts, const TTSRApplication::TInkExtent& ink) {
  return (x + width / 2) * TEXTUNIT / SPRITEUNIT - (ink.left + ink.right) / 2 + SIZESHIFT * (ts - 1);
}
constexpr float CAPTIONSHIFT = 2; // a plain caption starts this far left of its element

// One element being drawn: where and how, and the helpers every kind uses. One method per kind.
struct TElementPaint {
  TTSRApplication& app;
  int32_t d, e;
  TTSRDialog& dl;
  TTSRElement& el;
  float X, Y, a;
  int32_t s;
  float f, ts, fx, fy;
  const TGameLook& look;
  const TTSRElement* parent;
  std::string caption;

  TElementPaint(TTSRApplication& app, int32_t d, int32_t e, float X, float Y, float a, int32_t s)
      : app(app), d(d), e(e), dl(app.dialog(d)), el(dl.el(e)), X(X), Y(Y), a(a), s(s), f(app.aspectfactor()),
        ts(el.textscale), fx(static_cast<float>(dl.x)), fy(static_cast<float>(dl.y)),
        look(host.gamelook()),
        parent(el.parent >= 1 && el.parent <= dl.count ? &dl.el(el.parent) : nullptr),
        caption(app.gettextor0(d, e, false)) {}

  void sprite(int32_t id, float x, float y, float w, float h, int32_t style, float alpha, int32_t texel) {
    app.drawsprite(id, x, y, w, h, texel, false, 0, el.effect, style, alpha);
  }
  // The glow pulses with the clock (read only where one is drawn: a still dialog may rest).
  void glow(float x, float y, float w, float h, int32_t cell = -2) {
    drawglow(app, cell, x, y, w, h, (0.8f + 0.2f * std::sin(2 * app.getangle(2) * 3.14159265f / 180)) * a);
  }
  void text(const std::string& t, int32_t state, float size, float x, float y, int32_t style, int32_t align = 0,
            float alpha = -1, float limit = 0, float margin = -1, const std::string& mask = "") {
    app.drawtextformatted(t, state, size, x, y, el.effect, style, align, alpha < 0 ? a : alpha, limit, false, mask,
                          margin, nullptr);
  }

  void tabs() { app.drawsurface(4, 80, 70, X, Y - 20, fl(el.width), fl(el.height + 32), a, 0, 0); }
  void button();
  void checkbox();
  void label();
  void edit();
  void list();
  void scroller();
  void overstrip(TTSRElement& area, float left, float ph, float pw);
  void selector();
  void slider();

private:
  bool menuentry() const { return el.style == stMenuImage || el.style == stMenuText; }
  int32_t picturestate() const { return el.enabled && el.mousestate == 1 ? 0 : s; }
  void buttonpicture(int32_t P);
  void menucaption(float& tipy);
  void plaincaption(bool button, int32_t align, float& tipy);
  void suitcaptionshift(std::string& t, bool& drawn);
  void fitfield(std::string& t, float& size) const;
  void tooltip(float tipx, float tipy);
  std::vector<std::string> labellines(const std::string& t, bool group);
};

} // namespace

std::vector<std::string> wraplabel(const std::string& t, int32_t width) {
  std::vector<std::string> lines;
  const int32_t L = std::max(1, pround(width / 1.22));
  std::string rest = t;
  for (;;) {
    size_t cut = rest.find('\r'), skip = 1;
    if (cut == std::string::npos || cut > static_cast<size_t>(L)) {
      if (static_cast<int32_t>(rest.size()) <= L) break;
      cut = std::string::npos;
      for (size_t i = static_cast<size_t>(L); i-- > 1;) {
        const uint8_t next = static_cast<uint8_t>(rest[i + 1]);
        if (rest[i] == ' ' && next != 128 && next != '$') {
          cut = i;
          break;
        }
      }
      if (cut == std::string::npos) {
        cut = static_cast<size_t>(L); // a word longer than the line
        skip = 0;
      }
    }
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, cut + skip);
    if (skip && !rest.empty() && rest[0] == '\n') rest.erase(0, 1);
  }
  lines.push_back(rest);
  return lines;
}

namespace {

void TElementPaint::buttonpicture(int32_t P) {
  const uint8_t st = el.style;
  if (st == stDecoration || st == stLiftedPicture) {
    glLoadIdentity();
    glTranslatef(-0.635f, 0.476f, -1.5f);
    if (st == stLiftedPicture && hovered(el)) glTranslatef(-0.0025f, 0.0025f, 0);
    glTranslatef(X / 637, -Y / 637, 0);
    // A wide window stretches the element's box across; the picture keeps its shape, about the
    // box's middle.
    const int32_t width = std::max(1, pround(el.width / app.picturestretch(d, e)));
    glTranslatef(fl(el.width - width) / 2 / 639, 0, 0);
    if (el.columns == ROTATEDPICTURE) {
      const float cx = fl(width) / 639 / 2, cy = -fl(el.height) / 639 / 2;
      glTranslatef(cx, cy, 0);
      glRotatef(el.lineheight, 0, 0, 1);
      glTranslatef(-cx, -cy, 0);
    }
    if (el.TopIndex == PIECEPICTURE) app.drawtexpiece(P, width, el.height, a, 0, 0);
    else app.drawtexquad(P, width, el.height, a, 0, 0);
    glDisable(GL_BLEND);
  } else if (caption == " ") {
    app.drawsprite(P, X, Y, fl(el.width), fl(el.height), el.mousestate, false, -7, el.effect, 0, a);
  } else if (P == elemcell::iconinfo || P == elemcell::iconwarning) {
    sprite(P, X, Y, fl(pround(32 / f)), 32, 0, a, picturestate());
  } else {
    sprite(P, X, Y, fl(el.width), fl(el.height), 0, a, picturestate());
  }
}

void TElementPaint::button() {
  if (parent && parent->kind == ekSelector) caption = app.gettextor0(d, el.parent, false);
  const uint8_t st = el.style;
  const bool isbutton = el.kind == ekButton;
  int32_t P = isbutton ? static_cast<int32_t>(st == 0 ? elemcell::buttonface : elemcell::plainface) : el.image;
  const bool listed = !isbutton || (st >= 21 && st <= 24) || st == 27;
  if (listed && st != 0) P = stylepicture(st, caption, P);
  const bool menu = menuentry();
  if (P >= 0) buttonpicture(P);
  if (menu && dl.lastfocus == e && firstchar(caption) != MARKERHIDDEN)
    app.drawsprite(elemcell::menumarker, fx + el.x - fl(pround(el.pagesize / 6.0)), Y, el.pagesize, el.SelIndex,
                   el.anchor, false, s, el.effect, 4, a);
  if (el.enabled && !menu && hovered(el) && caption != " ")
    glow(X, Y, fl(el.width), fl(el.height),
         P >= 0 && P < FIRSTTEXTUREID && st != stDecoration && st != stLiftedPicture ? P : -2);

  const float X0 = X; // the tooltip anchors to the element's own x
  float tipx = X0, tipy = Y;
  int32_t align = 0;
  if (!isbutton && parent && parent->kind == ekSelector) {
    X = fl(pround(X + el.width / 2.0));
    Y -= 5;
    align = 1;
    tipx = X;
  }
  if (menu) menucaption(tipy);
  else plaincaption(isbutton, align, tipy);
  tooltip(tipx, tipy);
}

void TElementPaint::menucaption(float& tipy) {
  std::string t = caption;
  if (firstchar(t) == '!') t.erase(0, 1);
  if (el.style == stMenuImage) X += el.pagesize;
  if (s == 1) text(t, 0, ts, X, Y + 10, 5);
  if (s == 2) text(t, 2, ts, X, Y + 10, 5);
  text(t, s, ts, X, Y + 10, 2);
  tipy = Y;
}

// A suit-caption button: a number names a suit glyph (1..4 give the glyphs 20..23); the marked
// captions keep their text and move by their own amounts.
void TElementPaint::suitcaptionshift(std::string& t, bool& drawn) {
  const uint8_t c0 = firstchar(t);
  const bool marked = c0 == ' ' || c0 == '?' || c0 == 'G' || c0 == 'N' || c0 == 137 || c0 == 138;
  if (!marked) {
    t = std::string(1, static_cast<char>(std::atoi(t.c_str()) + SUITGLYPH1 - 1));
  } else {
    if (!look.suitcaptions) Y += 2;
    if (c0 == 137 || c0 == 138) {
      Y -= 2;
      X += 5;
    }
    if (c0 == ' ' || c0 == '?') drawn = false;
    if (c0 == 'G' || c0 == 'N') {
      Y += 2;
      X = fl(pround(X + 10.5 / f - 2.8));
    }
    if (c0 == 137) X += fl(pround(5 / f));
    if (c0 == 138) X += fl(1 + pround(7 / f));
  }
  X -= fl(pround(3 / f));
  Y -= 2;
  if (look.suitcaptions) Y -= 4;
}

void TElementPaint::plaincaption(bool isbutton, int32_t align, float& tipy) {
  const float box = X; // a centred caption centres on the element; the moves below are the glyphs' own
  X -= CAPTIONSHIFT;
  Y += platform::idiv(el.height, 2) - 2 - pround(6 * ts);
  std::string t = caption;
  bool drawn = true;
  if (el.style == stSuitCaption) suitcaptionshift(t, drawn);
  const uint8_t c0 = firstchar(t);
  const bool suit = c0 >= SUITGLYPH1 && c0 <= SUITGLYPH4;
  if (suit) {
    Y += 1;
    if (look.suitcaptions && el.style == stSuitCaption) X += fl(pround((c0 == 20 ? 6 : c0 == 21 ? 4 : 5) / f));
  }
  // Grand's and Null's letters move with the suit glyphs only on the round symbol buttons; a text
  // that begins with G or N is a word like any other.
  const bool symbolletter = el.style == stSuitCaption && (c0 == 'G' || c0 == 'N');
  if (c0 == 20) X = fl(pround(X - 5 / f));
  if (c0 == 21) X = fl(pround(X + 0.5 / f));
  if (symbolletter) X = fl(pround(X + 1.5 / f));
  if (suit || symbolletter) X = fl(pround(X + 5 - 5 / f));

  float x = X, y = Y;
  if (c0 == '!') {
    t.erase(0, 1);
    x = X + fl(pround(32 / f));
  } else if (el.height > 35 || isbutton) {
    x = centredcaptionx(box, fl(el.width), ts, app.inkextent(t, currentfont, ts)) + X - (box - CAPTIONSHIFT);
  } else {
    if (t == "?") drawn = false;
    x = (c0 == 6 || c0 == 7) ? X + 2 / f : X - 2 / f;
    y = Y + 5;
  }
  float size = ts;
  if (align == 1) { // the value field of a selector centres on its middle and keeps inside its box
    x = X;
    fitfield(t, size);
    y += (ts - size) * FIELDLIFT;
  }
  if (drawn) text(t, s, size, x, y, 2, align);
  tipy = y;
}

// An entry wider than its field is drawn smaller, down to a size that still reads; what is still
// too wide then is cut and ends in "..".
void TElementPaint::fitfield(std::string& t, float& size) const {
  if (parent && parent->image < 0) return; // a slider's field shows its picture, not a text
  const float room = fl(el.width) + 4 / f - FIELDPADDING;
  const auto drawnwidth = [&](const std::string& u, float sz) { return 11.5f * app.textwidth(u, false) * sz; };
  const float wide = drawnwidth(t, size);
  if (wide <= room || wide <= 0) return;
  size = std::max(size * room / wide, size * SMALLESTFIELDTEXT);
  if (drawnwidth(t, size) <= room) return;
  while (t.size() > 1 && drawnwidth(t + "..", size) > room) t.pop_back();
  t += "..";
}

void TElementPaint::tooltip(float tipx, float tipy) {
  const int32_t slot = el.lineheight;
  if (slot < 1 || slot > 28 || app.tooltips[static_cast<size_t>(slot)].owner != d * 1000 + e) return;
  TTooltipSlot& tip = app.tooltips[static_cast<size_t>(slot)];
  if (el.mousestate != 0) app.hoverseen = e;
  tip.shown = el.mousestate != 0 && app.hoverstart != 0 && platform::gettickcount() - app.hoverstart >= TOOLTIPDELAY;
  if (el.mousestate != 0 && !tip.shown) app.timedlook = 1; // the tooltip shows when its time comes
  const float t = tip.fade.alpha;
  if (!el.enabled || a < 0.01f || t < 0.01f) return;
  if (!uiblendingoff) glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  currentfont = 2;
  std::string tiptext = app.gettext2(d, e);
  if (firstchar(tiptext) == '!') tiptext.erase(0, 1);
  const int32_t tw = pround(11.5 * app.textwidth(tiptext, false) * 0.62);
  const float anchor = tipx - 2 + fl(pround(0.18 * el.width - tw / 2.0));
  const float shift = fl(pround(0.022 * tipy));
  if (tiptext.empty()) return;
  app.drawsurface(5, 10, 10, anchor - fl(pround(0.8 * tw)) - 10 / f, tipy + 17 - shift, fl(pround(tw + 10 / f)), 17,
                  0.75f * t, 0, 2);
  app.drawtextformatted(colorcode(2) + tiptext, picturestate(), 0.8f, anchor - fl(tw) - 2.5f - 8 / f,
                        tipy + 14.1f - shift, 0, 2, 0, t, 0, false, "", -1, nullptr);
}

void TElementPaint::checkbox() {
  const TTSROptions& o = app.appopt;
  const uint8_t greyed = d == o.di_tsrgrafik && !el.enabled && (e == o.i_g_reflection || e == o.i_g_softshadows);
  const int32_t P = el.checked && !greyed ? elemcell::checkon : elemcell::checkoff;
  el.width = pround(12.5 * app.textwidth(caption, false) + 21 + 9 / f);
  X += fl(pround(10 * f - 7));
  sprite(P, X, Y, fl(pround(0.92 * 25 / f)), 23, 1, a, s);
  if (hovered(el)) {
    glow(X, Y, fl(pround(0.92 * 25 / f)), 23, P);
    glow(X + fl(pround(0.92 * 27 / f)), Y, fl(pround(1.05 * el.width - 23.92)), 23);
  }
  text(caption, s, ts, X + 0.92f * 28 / f, Y + 4 - 23 + 21.16f, 2);
}

// A label's text broken into lines: at carriage returns, else at the last space that fits (never
// before a euro sign or a dollar markup), else inside a word longer than the line.
std::vector<std::string> TElementPaint::labellines(const std::string& t, bool group) {
  if (group) return {t}; // centred on the frame above
  if (firstchar(t) == '!') return {t.substr(1)}; // centred on the label's x
  return wraplabel(t, el.basewidth > 0 ? el.basewidth : el.width);
}

void TElementPaint::label() {
  const bool group = el.kind == ekGroup;
  float liney = 0; // the group caption sits 8 units above a label's first line
  std::string t = caption;
  if (group) {
    if (el.height < 2) el.height = 150;
    const bool wide = el.width > 240 && el.width >= 20 * static_cast<int32_t>(caption.size());
    app.drawsurface(wide ? 4 : 3, 80, 70, X, Y + 20, fl(el.width), fl(el.height - 13), a, 0, 0);
    currentfont = 0;
    // A heading wider than its group shrinks to fit over it, so it never runs into its neighbour's.
    const float headingwidth = 12 * ts * app.textwidth(caption, false), room = fl(el.width - 2 * HEADINGMARGIN);
    if (room > 0 && headingwidth > room) ts *= room / headingwidth;
    liney = -8;
  } else {
    if (parent && parent->kind == ekSelector) t = app.gettextor0(d, el.parent, false);
    if (ts < 1.5f) currentfont = 2;
    if (el.style == 31) {
      currentfont = 0;
      if (firstchar(t) != '!') t = "!" + t;
    }
    if (el.TopIndex == 1) { // a dialog's title: centred on its frame, on the part the window shows
      float shift = 0;
      const float frame = fl(dialogframewidth(dl.width)) * SPRITEUNIT / TEXTUNIT;
      X = fx + fl(app.slideshift(d, fx + dl.width / 2.0f < 380, dl.fade.alpha, shift)) + std::min(808 - fx, frame) / 2;
      if (firstchar(t) != '!') t = "!" + t;
    }
  }
  // A heading stands on its group's middle, a one-line label on its x. The group's frame is a
  // surface, which is placed in text units about a middle one unit right of the group's.
  constexpr float SURFACESHIFT = 1;
  const bool centred = group || firstchar(t) == '!';
  const float middle = group ? (X + fl(el.width) / 2 + SURFACESHIFT) * SPRITEUNIT / TEXTUNIT : X;
  const std::vector<std::string> lines = labellines(t, group);
  // A dialog without a width (a panel over the whole table) has no right edge to cut its texts at.
  const float rightedge = fx + dl.width - 15;
  float limit = dl.width > 0 ? rightedge : 0;
  if (!group && el.image == FRAMEDCAPTION && t.size() > 3) {
    Y -= look.imagecaptionlift;
    // A centred caption's frame stands on its middle, a plain one's starts a little left of the
    // text; frames are measured in units of 1/497.
    constexpr float FRAMEUNIT = 497, FRAMEINSET = 15;
    const int32_t framewidth = pround(8.77 * app.textwidth(t + "    ", false));
    if (!centred) X = fl(pround(X - FRAMEINSET / f));
    const float halfframe = fl(framewidth) * TEXTUNIT / FRAMEUNIT / 2;
    app.setuiorigin(centred ? middle * TEXTUNIT / SPRITEUNIT - halfframe : X + 12 * f - 12, Y - 15);
    // The frame is dark enough to read a light caption over white cards.
    constexpr float FRAMEDARKNESS = 2.5f;
    app.drawframe(0, 0, 0, framewidth, 22, 20, std::min(1.0f, FRAMEDARKNESS * a), 0);
    glLoadIdentity();
    Y += 2;
    limit = rightedge + 1000;
  }
  // Where a line starts: centred from its ink, or at the label's own indent.
  const auto linex = [&](const std::string& line, float indent) {
    if (!centred) return X + indent + 8 * f;
    const float x = centredcaptionx(middle, 0, ts, app.inkextent(line, currentfont, ts));
    // A heading wider than its dialog never starts left of the dialog's frame.
    return group ? std::max(x, fx + HEADINGMARGIN) : x;
  };
  const bool title = !group && e == 1 && ts > 1.5f;
  for (size_t n = 0; n < lines.size(); ++n) {
    const float step = static_cast<float>(n) * 0.88f * 20.88f;
    if (title) {
      const float x = linex(lines[n], -4);
      text(lines[n], s, ts, x, Y + 8 + step, 6, 0, -1, limit);
      text(lines[n], s, ts, x, Y + 8 + step, 8, 0, -1, limit);
    } else {
      text(lines[n], s, ts, linex(lines[n], -3), Y + 11 + liney + step, 0, 0, -1, limit);
    }
  }
  if (!group) el.height = static_cast<int32_t>(lines.size());
}

void TElementPaint::edit() {
  currentfont = 2;
  app.drawsurface(7, 12, 12, X, Y - 1, fl(el.width) + 4 / f, fl(el.height + 5), a, s == 1 ? 0 : s, 0);
  if (hovered(el) || el.active) glow(X, Y, fl(el.width), fl(el.height));
  Y -= 2;
  if (el.TopIndex > 0) X += 4;
  const std::string full = caption;
  el.TopIndex = static_cast<int16_t>(std::clamp<int32_t>(el.TopIndex, 0, static_cast<int32_t>(full.size())));
  const size_t top = static_cast<size_t>(el.TopIndex);
  if (el.active) app.timedlook = 1; // the caret blinks
  if (el.active && app.blinkon) {
    const size_t sel = static_cast<size_t>(std::clamp<int32_t>(el.SelIndex, el.TopIndex, static_cast<int32_t>(full.size())));
    const float cx = fl(pround(X + 11.45 * app.textwidth(full.substr(top, sel - top), false) * app.appopt.letterspacing +
                               5 / f + 5 - 4.6));
    app.drawsprite(-4, cx, fl(pround(Y - 5 + 11.04 + 5 - 4.4)), fl(pround(18.4 / f)), 15, 0, false, 0, 1, 1, a);
  }
  std::string shown = full.substr(top, static_cast<size_t>(std::max<int16_t>(el.shown, 0)));
  const size_t whole = shown.size();
  const float room = 0.92f * fl(el.basewidth > 0 ? el.basewidth : el.width);
  const float extra = 18 + (el.TopIndex > 0 ? 4 : 0);
  while (!shown.empty() && 11.5f * app.textwidth(shown, false) + extra > room) shown.pop_back();
  const float x = X + 2 / f, y = Y + 4.6f;
  text(shown, s, ts, x, y, 2);
  const bool cutright = shown.size() < whole || top + whole < full.size();
  if (cutright) text("..", s, 0.6f * ts, x + 11.5f * app.textwidth(shown, false) + 10 / f, y + fl(pround(2.5 * ts)), 2);
  if (el.TopIndex > 0) text("..", s, 0.6f * ts, X - 2 / f, y + fl(pround(2.5 * ts)), 2);
}

void TElementPaint::list() {
  app.drawsurface(7, 12, 12, X, Y - 1, fl(el.width) + 4 / f, fl(el.height + 5), a, 0, 0);
  if (el.kind == ekLongList) {
    app.drawlonglist(d, e, X, Y, a);
    return;
  }
  if (el.TopIndex < 0 || el.lineheight <= 0) return;
  const int32_t pointed = platform::idiv(el.pointerpos - 5, el.lineheight) + 1;
  const bool masked = !app.gettext3(d, e).empty();
  for (int32_t i = 1; i <= el.linecount - el.TopIndex; ++i) {
    if (el.lineheight * i >= el.height) break;
    const int32_t state = s == 3 ? 3 : i == pointed ? el.mousestate : 0;
    const float ly = Y + fl((i - 1) * el.lineheight);
    if (i == el.SelIndex - el.TopIndex && el.lineheight != 19)
      sprite(-3, X + 2, ly + 2, fl(el.width - 8), fl(el.lineheight), 1, a, state);
    const std::string mask = masked ? app.readstring(d + 1000, e, el.TopIndex + i) : "";
    app.drawtextformatted(app.readstring(d, e, el.TopIndex + i), state, ts, X + 4, ly + 2, el.effect, 2, 0, a, 0, false,
                          mask, -1, nullptr);
  }
}

void TElementPaint::scroller() {
  const float w = fl(el.linecount * 24);
  if (el.mousestate != 2) {
    el.scroll += 50 / app.info.safefps();
    if (el.scroll > w) el.scroll = 0;
    if (el.scroll < 0) el.scroll += w;
  }
  for (int32_t i = 1; i <= el.linecount - el.TopIndex; ++i) {
    std::string line = app.readstring(d, e, el.TopIndex + i);
    float y = Y + fl(i - 1) * 24 * ts * 1.1f * 1.22f + 220 - el.scroll;
    if (y < Y) y += w;
    if (y <= Y) continue;
    float alpha = a;
    if (y - Y < 100) alpha = (y - Y) / 100 * a;
    else if (y >= Y + el.height - 100) alpha = (Y + el.height - y) / 100 * a;
    if (alpha <= 0) continue;
    const float scale = i == 1 ? 1.5f * ts : ts;
    float x0 = X + fl(pround(75 / f));
    if (firstchar(line) == '!') {
      line.erase(0, 1);
      x0 += fl(pround((el.width - 11.5 * app.textwidth(line, false) * scale) / 2));
    }
    float x = app.appopt.windowstyle == 3 ? x0 - 36 * std::sin(3.14159265f * (fy + y) / 600) + 30 : x0 - 5;
    x += 43 - 40 * f;
    app.drawtextformatted(line, s, scale, x + 4, y, 0, 9, 0, alpha, 0, false, "", -1, nullptr);
  }
}

void TElementPaint::selector() {
  const int32_t n = el.stringcount, T = el.TopIndex;
  const float ph = fl(pround(0.92 * el.thumb)), pw = fl(pround((el.width + 20) * el.effect));
  // The band of entry T: with 6 and more entries the picture holds them in two halves.
  const auto band = [&](int32_t picture, float x6, float x5, float y, int32_t texel) {
    if (n <= 0 || T < 1) return;
    if (n >= 6) {
      const float lo = 2.0f * (T - 1) / n, hi = 2.0f * T / n;
      if (T > n / 2) app.drawstrip(picture, x6, y, pw, ph, texel, lo - 1, hi - 1, a, 1);
      else app.drawstrip(picture, x6, y, pw, ph, texel, lo, hi, a, 2);
    } else {
      app.drawstrip(picture, x5, y, pw, ph, texel, fl(T - 1) / n, fl(T) / n, a, 0);
    }
  };
  const float centre = fl(pround((1 - el.effect) * el.width / 2));
  if (el.image < 0) {
    app.settext(d, e, 0, "#HL_Image");
    const int32_t slider = e + 3;
    const int32_t texel = slider <= dl.count ? dl.el(slider).mousestate : 0;
    const float left = n >= 6 ? fl(pround(X + 17 - 7 * f + centre)) : X + 10 + centre;
    band(-el.image, left, left, Y + 2, texel);
    if (slider <= dl.count && dl.el(slider).kind == ekLeftRight) overstrip(dl.el(slider), left, ph, pw);
    return;
  }
  if (el.image > 0) band(el.image, X + 10 + centre, X + 10 + centre, Y - ph - 3, 0);
  const int32_t field = el.childcount >= 3 ? el.children[3] : el.childcount >= 1 ? el.children[1] : e + 3;
  if (field >= 1 && field <= dl.count) {
    const TTSRElement& fe = dl.el(field);
    const float bx = fx + fe.x;
    const TTSRElement* owner = fe.parent >= 1 && fe.parent <= dl.count ? &dl.el(fe.parent) : nullptr;
    const uint8_t oc = owner ? firstchar(owner->caption) : 0;
    if (oc == 6 || oc == 7) {
      sprite(elemcell::buttonface, bx, Y - 1, fl(pround(fe.width + 1 / f)), 25, 0, a, s == 1 ? 0 : s);
    } else {
      const int32_t state = el.mousestate == 2 && fe.mousestate == 2 ? 2 : 0;
      app.drawsurface(el.style == 30 ? 6 : 5, 12, 12, bx, Y - 1, fl(fe.width) + 4 / f, 28, a, state, 0);
    }
  }
  app.settext(d, e, 0, app.readstring(d, e, T).substr(0, CAPTIONLEN));
}

// The knob of a slider runs over its level strip, (left, Y + 2) ph high and pw wide: its centre stands
// on the band of the chosen entry, and it is dragged where it is seen.
void TElementPaint::overstrip(TTSRElement& area, float left, float ph, float pw) {
  const char* where = "TElementPaint.overstrip";
  area.x = static_cast<int16_t>(platform::checkrange(pround(el.x + left - X - 2), -32768, 32767, where));
  area.y = static_cast<int16_t>(platform::checkrange(pround(el.y + 2 + (ph - (area.height - 2)) / 2), -32768, 32767, where));
  area.width = std::max(1, pround(pw));
}

// The arrows, scroll bars and sliders that belong to a list or a selector.
void TElementPaint::slider() {
  if (!parent) return;
  const bool selector = parent->kind == ekSelector;
  if (el.kind == ekLeftRight) {
    if (selector) el.enabled = 1;
    el.thumb = parent->stringcount > 0 ? pround(static_cast<double>(el.width) / parent->stringcount) : el.width;
    // Whatever chose the entry (arrows, wheel, field, a loaded state), the thumb shows it; only a
    // drag moves it freely.
    if (selector && el.mousestate != 2) el.TopIndex = sliderthumbat(*parent, el);
    app.drawstretchbar(5, X + 2 + el.TopIndex, Y, fl(el.thumb), fl(el.height - 2), false, a);
    if (hovered(el)) glow(X + 2 + el.TopIndex, Y, fl(el.thumb), fl(el.height - 2));
    return;
  }
  const bool pages = parent->pagesize < parent->linecount;
  if (parent->enabled) el.enabled = selector ? 1 : pages;
  if (!pages) return;
  if (el.kind == ekArrow) {
    if (selector && parent->image < 0) {
      text(std::string(1, static_cast<char>(el.checked ? UPGLYPH : DOWNGLYPH)), s, 1.4f, X - 8 + 4 * f, Y, 2);
      return;
    }
    const int32_t P = selector ? (el.checked ? elemcell::selectorright : elemcell::selectorleft)
                               : (el.checked ? elemcell::listdown : elemcell::listup);
    sprite(P, X + 2, Y, fl(el.width), fl(el.height), 1, a, s);
    if (hovered(el)) glow(X + 2, Y, fl(el.width), fl(el.height), P);
    return;
  }
  if (parent->linecount > 0 && el.visible)
    el.thumb = pround(static_cast<double>(parent->height - 58) * parent->pagesize / parent->linecount);
  app.drawstretchbar(5, fl(pround(X - 6 / f + 2)), Y + el.TopIndex, fl(pround(el.width + 6 / f)), fl(el.thumb), false,
                     a);
  if (hovered(el)) glow(X + 5, Y + el.TopIndex - 1, fl(pround(el.width - 5 / f - 5)), fl(el.thumb + 2), -5);
}

} // namespace

void TTSRApplication::drawelement(int32_t d, int32_t e, float X, float Y, float a, int32_t s) {
  TElementPaint p(*this, d, e, X, Y, a, s);
  switch (p.el.kind) {
  case ekTabs: p.tabs(); break;
  case ekButton: case ekImage: p.button(); break;
  case ekCheckbox: p.checkbox(); break;
  case ekGroup: case ekLabel: p.label(); break;
  case ekEdit: p.edit(); break;
  case ekList: case ekLongList: p.list(); break;
  case ekScroller: p.scroller(); break;
  case ekSelector: p.selector(); break;
  case ekArrow: case ekUpDown: case ekLeftRight: p.slider(); break;
  default: break;
  }
}

float TTSRApplication::drawnwidth(const std::string& text, int32_t font, float scale) const {
  return MEASUREUNIT * drawnmeasure(text, font) * scale;
}

float TTSRApplication::buttonroom(const std::string& caption, float ts, float pad) const {
  // In a button 0 wide at 0 the ink is centred on 0: each side of it needs half the button.
  const TInkExtent ink = inkextent(caption, BUTTONFONT, ts);
  const float start = centredcaptionx(0, 0, ts, ink);
  constexpr float ROUNDING = 1; // pixels round where the caption and the button fall
  return 2 * std::max(pad - (start + ink.left), pad + start + ink.right) + ROUNDING;
}

} // namespace framework
