// Drawing of one dialog element by its kind, with its hover, press, focus and disabled looks, and the
// tooltips of buttons and images. The overlay has placed the element (X, Y), faded it (a), chosen
// its drawn state (s) and set its font before it calls in here.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/atlascells.h"
#include "framework/host.h"
#include "framework/tessera.h"
#include "framework/ui.h"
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
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(app.tex_elem));
    glColor4f(1, 1, 1, 0.55f * alpha);
    glBegin(GL_QUADS);
    glTexCoord2f(r.u0, r.v1); glVertex2f(0, 0);
    glTexCoord2f(r.u0, r.v0); glVertex2f(0, h);
    glTexCoord2f(r.u1, r.v0); glVertex2f(w, h);
    glTexCoord2f(r.u1, r.v1); glVertex2f(w, 0);
    glEnd();
  } else {
    glDisable(GL_TEXTURE_2D);
    const float edge = std::min({5.0f, width / 2, height / 2}) / 639;
    const float xs[4] = {0, edge, w - edge, w}, ys[4] = {0, -edge, h + edge, h};
    const float inner = 0.16f * alpha;
    glBegin(GL_QUADS);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const int corner[4][2] = {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}};
        for (const auto& c : corner) {
          const bool in = c[0] > 0 && c[0] < 3 && c[1] > 0 && c[1] < 3;
          glColor4f(1, 1, 1, in ? inner : 0);
          glVertex2f(xs[c[0]], ys[c[1]]);
        }
      }
    glEnd();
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
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id == 5 ? tex_elem : id));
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
  const auto band = [&](float top, float bottom, float vtop, float vbottom) {
    glTexCoord2f(u0, vtop); glVertex2f(0, top);
    glTexCoord2f(u0, vbottom); glVertex2f(0, bottom);
    glTexCoord2f(u1, vbottom); glVertex2f(w, bottom);
    glTexCoord2f(u1, vtop); glVertex2f(w, top);
  };
  glBegin(GL_QUADS);
  band(0, y1, elemcell::stretchtopv1, elemcell::stretchtopv0);
  band(y1, y2, elemcell::stretchmidv1, elemcell::stretchmidv0);
  band(y2, y3, elemcell::stretchlowv1, elemcell::stretchlowv0);
  glEnd();
  if (!appopt.nolighting) glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  if (!appopt.wireframe) glEnable(GL_TEXTURE_2D);
}


void TTSRApplication::drawelement(int32_t d, int32_t e, float X, float Y, float a, int32_t s) {
  TTSRDialog& dl = dialog(d);
  TTSRElement& el = dl.el(e);
  const float f = aspectfactor();
  const float ts = el.textscale;
  const float fx = static_cast<float>(dl.x), fy = static_cast<float>(dl.y);
  const float pulse = (0.8f + 0.2f * std::sin(2 * getangle(2) * 3.14159265f / 180)) * a;
  const TGameLook& look = host.gamelook();
  const auto sprite = [&](int32_t id, float x, float y, float w, float h, int32_t style, float alpha, int32_t texel) {
    drawsprite(id, x, y, w, h, texel, false, 0, el.effect, style, alpha);
  };
  const auto pulsesprite = [&](float x, float y, float w, float h, int32_t cell = -2) {
    drawglow(*this, cell, x, y, w, h, pulse);
  };
  const auto text = [&](const std::string& t, int32_t state, float size, float x, float y, int32_t style,
                        int32_t align = 0, float alpha = -1, float limit = 0, float margin = -1,
                        const std::string& mask = "") {
    drawtextformatted(t, state, size, x, y, el.effect, style, align, alpha < 0 ? a : alpha, limit, false, mask, margin,
                      nullptr);
  };
  const TTSRElement* parent = el.parent >= 1 && el.parent <= dl.count ? &dl.el(el.parent) : nullptr;
  std::string caption = gettextor0(d, e, false);

  switch (el.kind) {
  case ekTabs:
    drawsurface(4, 80, 70, X, Y - 20, fl(el.width), fl(el.height + 32), a, 0, 0);
    break;

  case ekButton:
  case ekImage: {
    if (parent && parent->kind == ekSelector) caption = gettextor0(d, el.parent, false);
    const uint8_t st = el.style;
    const bool button = el.kind == ekButton;
    int32_t P = button ? static_cast<int32_t>(st == 0 ? elemcell::buttonface : elemcell::plainface) : el.image;
    const bool listed = !button || (st >= 21 && st <= 24) || st == 27;
    if (listed && st != 0) {
      switch (st) {
      case 8: case 11: P = -1000; break; // caption only
      case 1: case 2: case 3: P = elemcell::closebutton; break;
      case 4: P = elemcell::movehandle; break;
      case 5: case 13: P = elemcell::resizegrip; break;
      case 6: P = elemcell::minimize; break;
      case 12: P = caption.empty() || caption == "?" || caption == " " ? elemcell::helpbutton : elemcell::plainface; break;
      case 14: P = elemcell::listup; break;
      case 15: P = elemcell::listdown; break;
      case 16: P = elemcell::plus; break;
      case 17: P = elemcell::minus; break;
      case 18: P = elemcell::chat; break;
      case 19: P = elemcell::playername; break;
      case 20: P = elemcell::helpbutton; break;
      case 21: P = elemcell::iconinfo; break;
      case 22: P = elemcell::iconok; break;
      case 23: P = elemcell::iconsound; break;
      case 24: P = elemcell::iconwarning; break;
      case 25: P = elemcell::plainface; break;
      case 26: P = elemcell::menumarker; break;
      case 27: P = elemcell::iconsettings; break;
      case 28: P = elemcell::pageprev; break;
      case 29: P = elemcell::pagenext; break;
      default: break;
      }
    }
    const bool menu = st == 8 || st == 11;
    const int32_t picstate = el.enabled && el.mousestate == 1 ? 0 : s;
    if (P >= 0) {
      if (st == 9 || st == 10) {
        glLoadIdentity();
        glTranslatef(-0.635f, 0.476f, -1.5f);
        if (st == 10 && hovered(el)) glTranslatef(-0.0025f, 0.0025f, 0);
        glTranslatef(X / 637, -Y / 637, 0);
        if (el.columns == 333) {
          const float cx = fl(el.width) / 639 / 2, cy = -fl(el.height) / 639 / 2;
          glTranslatef(cx, cy, 0);
          glRotatef(el.lineheight, 0, 0, 1);
          glTranslatef(-cx, -cy, 0);
        }
        if (el.TopIndex == 77) drawtexpiece(P, el.width, el.height, a, 0, 0);
        else drawtexquad(P, el.width, el.height, a, 0, 0);
        glDisable(GL_BLEND);
      } else if (caption == " ") {
        drawsprite(P, X, Y, fl(el.width), fl(el.height), el.mousestate, false, -7, el.effect, 0, a);
      } else if (P == elemcell::iconinfo || P == elemcell::iconwarning) {
        sprite(P, X, Y, fl(pround(32 / f)), 32, 0, a, picstate);
      } else {
        sprite(P, X, Y, fl(el.width), fl(el.height), 0, a, picstate);
      }
    }
    if (menu && dl.lastfocus == e && firstchar(caption) != 24)
      drawsprite(elemcell::menumarker, fx + el.x - fl(pround(el.pagesize / 6.0)), Y, el.pagesize, el.SelIndex,
                 el.anchor, false, s, el.effect, 4, a);
    if (el.enabled && !menu && hovered(el) && caption != " ")
      pulsesprite(X, Y, fl(el.width), fl(el.height), P >= 0 && P < FIRSTTEXTUREID && st != 9 && st != 10 ? P : -2);

    // Caption.
    const float X0 = X; // the tooltip anchors to the element's own x
    float tipx = X0;
    float tipy = Y;
    int32_t align = 0;
    if (!button && parent && parent->kind == ekSelector) {
      X = fl(pround(X + el.width / 2.0));
      Y -= 5;
      align = 1;
      tipx = X;
    }
    if (menu) {
      std::string t = caption;
      if (firstchar(t) == '!') t.erase(0, 1);
      if (st == 8) X += el.pagesize;
      if (s == 1) text(t, 0, ts, X, Y + 10, 5);
      if (s == 2) text(t, 2, ts, X, Y + 10, 5);
      text(t, s, ts, X, Y + 10, 2);
      tipy = Y;
    } else {
      X -= 2;
      Y += platform::idiv(el.height, 2) - 2 - pround(6 * ts);
      std::string t = caption;
      bool drawn = true;
      if (st == 12) {
        const uint8_t c0 = firstchar(t);
        const bool marked = c0 == ' ' || c0 == '?' || c0 == 'G' || c0 == 'N' || c0 == 137 || c0 == 138;
        if (!marked) {
          // A number names a suit glyph (1..4 give 20..23).
          t = std::string(1, static_cast<char>(std::atoi(t.c_str()) + 19));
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
      const uint8_t c0 = firstchar(t);
      if (c0 >= 20 && c0 <= 23) {
        Y += 1;
        if (look.suitcaptions && st == 12) X += fl(pround((c0 == 20 ? 6 : c0 == 21 ? 4 : 5) / f));
      }
      if (c0 == 20) X = fl(pround(X - 5 / f));
      if (c0 == 21) X = fl(pround(X + 0.5 / f));
      if (c0 == 'G' || c0 == 'N') X = fl(pround(X + 1.5 / f));
      if ((c0 >= 20 && c0 <= 23) || c0 == 'G' || c0 == 'N') X = fl(pround(X + 5 - 5 / f));

      float x = X, y = Y;
      if (c0 == '!') {
        t.erase(0, 1);
        x = X + fl(pround(32 / f));
      } else if (el.height > 35 || button) {
        x = X + 2.5f / f - 5 * ts / f + fl(pround(el.width / 2.0 - 6.23 * ts * textwidth(caption, false)));
      } else {
        if (t == "?") drawn = false;
        x = (c0 == 6 || c0 == 7) ? X + 2 / f : X - 2 / f;
        y = Y + 5;
      }
      if (align == 1) x = X; // the value field of a selector centres on its middle
      if (drawn) text(t, s, ts, x, y, 2, align);
      tipy = y;
    }

    // Tooltip.
    const int32_t slot = el.lineheight;
    if (slot >= 1 && slot <= 28 && tooltips[static_cast<size_t>(slot)].owner == d * 1000 + e) {
      TTooltipSlot& tip = tooltips[static_cast<size_t>(slot)];
      if (el.mousestate != 0) hoverseen = e;
      tip.shown = el.mousestate != 0 && hoverstart != 0 && platform::gettickcount() - hoverstart >= TOOLTIPDELAY;
      const float t = tip.fade.alpha;
      if (el.enabled && a >= 0.01f && t >= 0.01f) {
        if (!uiblendingoff) glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_LIGHTING);
        currentfont = 2;
        std::string tiptext = gettext2(d, e);
        if (firstchar(tiptext) == '!') tiptext.erase(0, 1);
        const int32_t tw = pround(11.5 * textwidth(tiptext, false) * 0.62);
        const float anchor = tipx - 2 + fl(pround(0.18 * el.width - tw / 2.0));
        const float shift = fl(pround(0.022 * tipy));
        if (!tiptext.empty()) {
          drawsurface(5, 10, 10, anchor - fl(pround(0.8 * tw)) - 10 / f, tipy + 17 - shift, fl(pround(tw + 10 / f)), 17,
                      0.75f * t, 0, 2);
          drawtextformatted(colorcode(2) + tiptext, picstate, 0.8f, anchor - fl(tw) - 2.5f - 8 / f, tipy + 14.1f - shift,
                            0, 2, 0, t, 0, false, "", -1, nullptr);
        }
      }
    }
    break;
  }

  case ekCheckbox: {
    const uint8_t greyed = d == appopt.di_tsrgrafik && !el.enabled &&
                           (e == appopt.i_g_reflection || e == appopt.i_g_softshadows);
    const int32_t P = el.checked && !greyed ? elemcell::checkon : elemcell::checkoff;
    el.width = pround(12.5 * textwidth(caption, false) + 21 + 9 / f);
    X += fl(pround(10 * f - 7));
    sprite(P, X, Y, fl(pround(0.92 * 25 / f)), 23, 1, a, s);
    if (hovered(el)) {
      pulsesprite(X, Y, fl(pround(0.92 * 25 / f)), 23, P);
      pulsesprite(X + fl(pround(0.92 * 27 / f)), Y, fl(pround(1.05 * el.width - 23.92)), 23);
    }
    text(caption, s, ts, X + 0.92f * 28 / f, Y + 4 - 23 + 21.16f, 2);
    break;
  }

  case ekGroup:
  case ekLabel: {
    const bool group = el.kind == ekGroup;
    float liney = 0; // the group caption sits 8 units above a label's first line
    std::string t = caption;
    if (group) {
      if (el.height < 2) el.height = 150;
      const bool wide = el.width > 240 && el.width >= 20 * static_cast<int32_t>(caption.size());
      drawsurface(wide ? 4 : 3, 80, 70, X, Y + 20, fl(el.width), fl(el.height - 13), a, 0, 0);
      currentfont = 0;
      X = X - 20 + fl(pround(el.width / 2.0 - 6 * ts * textwidth(caption, false)));
      liney = -8;
    } else {
      if (parent && parent->kind == ekSelector) t = gettextor0(d, el.parent, false);
      if (ts < 1.5f) currentfont = 2;
      if (el.style == 31) {
        currentfont = 0;
        if (firstchar(t) != '!') t = "!" + t;
      }
      if (el.TopIndex == 1) {
        float shift = 0;
        X = fx + fl(slideshift(d, fx + dl.width / 2.0f < 380, dl.fade.alpha, shift)) +
            fl(pround(std::min(808 - fx, fl(dl.width)) / 2)) - 20;
        if (firstchar(t) != '!') t = "!" + t;
      }
    }
    // Break into lines.
    std::vector<std::string> lines;
    if (group) {
      lines.push_back(t); // centred on the frame above
    } else if (firstchar(t) == '!') {
      lines.push_back(t.substr(1));
      X -= fl(pround(5.7 * ts * textwidth(lines[0], false)));
    } else {
      const int32_t L = std::max(1, pround((el.basewidth > 0 ? el.basewidth : el.width) / 1.22));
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
    }
    float limit = fx + dl.width - 15;
    if (!group && el.image == 123 && t.size() > 3) {
      X = fl(pround(X - 15 / f));
      Y -= look.imagecaptionlift;
      setuiorigin(X + 12 * f - 12, Y - 15);
      drawframe(0, 0, 0, pround(8.77 * textwidth(t + "    ", false)), 22, 20, el.enabled ? a : 1.2f * a, 0);
      glLoadIdentity();
      Y += 2;
      limit += 1000;
    }
    const bool title = !group && e == 1 && ts > 1.5f;
    for (size_t n = 0; n < lines.size(); ++n) {
      const float step = static_cast<float>(n) * 0.88f * 20.88f;
      if (title) {
        text(lines[n], s, ts, X - 4 + 8 * f, Y + 8 + step, 6, 0, -1, limit);
        text(lines[n], s, ts, X - 4 + 8 * f, Y + 8 + step, 8, 0, -1, limit);
      } else {
        text(lines[n], s, ts, X - 3 + 8 * f, Y + 11 + liney + step, 0, 0, -1, limit);
      }
    }
    if (!group) el.height = static_cast<int32_t>(lines.size());
    break;
  }

  case ekEdit: {
    currentfont = 2;
    drawsurface(7, 12, 12, X, Y - 1, fl(el.width) + 4 / f, fl(el.height + 5), a, s == 1 ? 0 : s, 0);
    if (hovered(el) || el.active) pulsesprite(X, Y, fl(el.width), fl(el.height));
    Y -= 2;
    if (el.TopIndex > 0) X += 4;
    const std::string full = caption;
    el.TopIndex = static_cast<int16_t>(std::clamp<int32_t>(el.TopIndex, 0, static_cast<int32_t>(full.size())));
    const size_t top = static_cast<size_t>(el.TopIndex);
    if (el.active && blinkon) {
      const size_t sel = static_cast<size_t>(std::clamp<int32_t>(el.SelIndex, el.TopIndex, static_cast<int32_t>(full.size())));
      const float cx = fl(pround(X + 11.45 * textwidth(full.substr(top, sel - top), false) * appopt.letterspacing +
                                 5 / f + 5 - 4.6));
      drawsprite(-4, cx, fl(pround(Y - 5 + 11.04 + 5 - 4.4)), fl(pround(18.4 / f)), 15, 0, false, 0, 1, 1, a);
    }
    std::string shown = full.substr(top, static_cast<size_t>(std::max<int16_t>(el.shown, 0)));
    const size_t whole = shown.size();
    const float room = 0.92f * fl(el.basewidth > 0 ? el.basewidth : el.width);
    const float extra = 18 + (el.TopIndex > 0 ? 4 : 0);
    while (!shown.empty() && 11.5f * textwidth(shown, false) + extra > room) shown.pop_back();
    const float x = X + 2 / f, y = Y + 4.6f;
    text(shown, s, ts, x, y, 2);
    const bool cutright = shown.size() < whole || top + whole < full.size();
    if (cutright) text("..", s, 0.6f * ts, x + 11.5f * textwidth(shown, false) + 10 / f, y + fl(pround(2.5 * ts)), 2);
    if (el.TopIndex > 0) text("..", s, 0.6f * ts, X - 2 / f, y + fl(pround(2.5 * ts)), 2);
    break;
  }

  case ekList:
  case ekLongList: {
    drawsurface(7, 12, 12, X, Y - 1, fl(el.width) + 4 / f, fl(el.height + 5), a, 0, 0);
    if (el.kind == ekLongList) {
      drawlonglist(d, e, X, Y, a);
      break;
    }
    if (el.TopIndex < 0 || el.lineheight <= 0) break;
    const int32_t pointed = platform::idiv(el.pointerpos - 5, el.lineheight) + 1;
    const bool masked = !gettext3(d, e).empty();
    for (int32_t i = 1; i <= el.linecount - el.TopIndex; ++i) {
      if (el.lineheight * i >= el.height) break;
      const int32_t state = s == 3 ? 3 : i == pointed ? el.mousestate : 0;
      const float ly = Y + fl((i - 1) * el.lineheight);
      if (i == el.SelIndex - el.TopIndex && el.lineheight != 19)
        sprite(-3, X + 2, ly + 2, fl(el.width - 8), fl(el.lineheight), 1, a, state);
      const std::string mask = masked ? readstring(d + 1000, e, el.TopIndex + i) : "";
      drawtextformatted(readstring(d, e, el.TopIndex + i), state, ts, X + 4, ly + 2, el.effect, 2, 0, a, 0, false, mask,
                        -1, nullptr);
    }
    break;
  }

  case ekScroller: {
    const float w = fl(el.linecount * 24);
    if (el.mousestate != 2) {
      el.scroll += 50 / info.safefps();
      if (el.scroll > w) el.scroll = 0;
      if (el.scroll < 0) el.scroll += w;
    }
    for (int32_t i = 1; i <= el.linecount - el.TopIndex; ++i) {
      std::string line = readstring(d, e, el.TopIndex + i);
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
        x0 += fl(pround((el.width - 11.5 * textwidth(line, false) * scale) / 2));
      }
      float x = appopt.windowstyle == 3 ? x0 - 36 * std::sin(3.14159265f * (fy + y) / 600) + 30 : x0 - 5;
      x += 43 - 40 * f;
      drawtextformatted(line, s, scale, x + 4, y, 0, 9, 0, alpha, 0, false, "", -1, nullptr);
    }
    break;
  }

  case ekSelector: {
    const int32_t n = el.stringcount, T = el.TopIndex;
    const float ph = fl(pround(0.92 * el.thumb)), pw = fl(pround((el.width + 20) * el.effect));
    // The band of entry T: with 6 and more entries the picture holds them in two halves.
    const auto band = [&](int32_t picture, float x6, float x5, float y, int32_t texel) {
      if (n <= 0 || T < 1) return;
      if (n >= 6) {
        const float lo = 2.0f * (T - 1) / n, hi = 2.0f * T / n;
        if (T > n / 2) drawstrip(picture, x6, y, pw, ph, texel, lo - 1, hi - 1, a, 1);
        else drawstrip(picture, x6, y, pw, ph, texel, lo, hi, a, 2);
      } else {
        drawstrip(picture, x5, y, pw, ph, texel, fl(T - 1) / n, fl(T) / n, a, 0);
      }
    };
    const float centre = fl(pround((1 - el.effect) * el.width / 2));
    if (el.image < 0) {
      settext(d, e, 0, "#HL_Image");
      const int32_t slider = e + 3;
      const int32_t texel = slider <= dl.count ? dl.el(slider).mousestate : 0;
      band(-el.image, fl(pround(X + 17 - 7 * f + centre)), X + 10 + centre, Y + 2, texel);
      break;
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
        drawsurface(el.style == 30 ? 6 : 5, 12, 12, bx, Y - 1, fl(fe.width) + 4 / f, 28, a, state, 0);
      }
    }
    settext(d, e, 0, readstring(d, e, T).substr(0, CAPTIONLEN));
    break;
  }

  case ekArrow:
  case ekUpDown:
  case ekLeftRight: {
    if (!parent) break;
    const bool selector = parent->kind == ekSelector;
    if (el.kind == ekLeftRight) {
      if (selector) el.enabled = 1;
      el.thumb = parent->stringcount > 0 ? pround(static_cast<double>(el.width) / parent->stringcount) : el.width;
      drawstretchbar(5, X + 2 + el.TopIndex, Y, fl(el.thumb), fl(el.height - 2), false, a);
      if (hovered(el)) pulsesprite(X + 2 + el.TopIndex, Y, fl(el.thumb), fl(el.height - 2));
      break;
    }
    const bool pages = parent->pagesize < parent->linecount;
    if (parent->enabled) el.enabled = selector ? 1 : pages;
    if (!pages) break;
    if (el.kind == ekArrow) {
      if (selector && parent->image < 0) {
        text(std::string(1, static_cast<char>(el.checked ? 28 : 29)), s, 1.4f, X - 8 + 4 * f, Y, 2);
        break;
      }
      const int32_t P = selector ? (el.checked ? elemcell::selectorright : elemcell::selectorleft)
                                 : (el.checked ? elemcell::listdown : elemcell::listup);
      sprite(P, X + 2, Y, fl(el.width), fl(el.height), 1, a, s);
      if (hovered(el)) pulsesprite(X + 2, Y, fl(el.width), fl(el.height), P);
      break;
    }
    if (parent->linecount > 0 && el.visible)
      el.thumb = pround(static_cast<double>(parent->height - 58) * parent->pagesize / parent->linecount);
    drawstretchbar(5, fl(pround(X - 6 / f + 2)), Y + el.TopIndex, fl(pround(el.width + 6 / f)), fl(el.thumb), false, a);
    if (hovered(el))
      pulsesprite(X + 5, Y + el.TopIndex - 1, fl(pround(el.width - 5 / f - 5)), fl(el.thumb + 2), -5);
    break;
  }

  default:
    break;
  }
}

} // namespace framework
