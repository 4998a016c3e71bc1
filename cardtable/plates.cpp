#include "cardtable/plates.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "cardtable/hooks.h"
#include "cardtable/layout.h"
#include "cardtable/platenet.h"
#include "cardtable/tablegame.h"
#include "cardtable/tablestate.h"
#include "framework/tessera.h"
#include "framework/ui.h"
#include "platform/stamp.h"

namespace cardtable {

platform::TRangeArray<TPlateContent, 1, PLATESEATS> platecontent;
int32_t namemode = 0;
TSeatTagHost seattaghost;
int32_t plateturnpicture = 0;
TIconPictures iconpictures;

namespace {

constexpr float TABLEUNIT = 502, UIUNIT = 639, LABELUNIT = 251;
constexpr float GLYPHSTEP = 0.07f, FRAMEMARGIN = 0.12f, FRAMEPIXELS = 497, LINEHEIGHT = 67.5f * 0.88f;
constexpr size_t ONELINEMAX = 32;
constexpr int32_t LABELFONT = 2;
constexpr float TAGLIFT = 0.085f, LABELSCALE = 0.6f * 1.05f, TAGGAP = 10 / UIUNIT;
constexpr float TURNEDTAGGAP = 22 / UIUNIT; // below an open hand's plate, clear of its frame's shadow
constexpr float LABELLIFT[] = {0.08f, 0.15f, 0.07f}, LABELTILT = 60; // drawtext3d's lift and tilt
constexpr float PIEFRAME = 1.22f * 1.1f, PIETEXT = 1.2f * 1.1f, PIEUNITS = 0.45f;
constexpr float SIDEPLATE = 1.15f;

framework::TTSRApplication* form() {
  return dynamic_cast<framework::TTSRApplication*>(platform::Application.mainform);
}

// Back to the table's drawing state after a label.
void endlabel(framework::TTSRApplication& f) {
  f.textcolour = {1, 1, 1, 1};
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_BLEND);
  if (!f.appopt.nolighting) glEnable(GL_LIGHTING);
  glDepthFunc(GL_LEQUAL);
}

float textw(framework::TTSRApplication& f, const std::string& s) { return f.textwidth(s, false); }

// Splits at the first blank after position k; both lines keep that blank.
bool splitafter(const std::string& text, size_t k, TPlateLines& out) {
  const size_t blank = text.find(' ', k);
  if (blank == std::string::npos) return false;
  out.line1 = text.substr(0, blank + 1);
  out.line2 = text.substr(blank);
  out.lines = 2;
  return true;
}

// The mirror image of the table top: the plate flipped through the table plane.
void mirrorplate() {
  const float tilt = isvonoben() ? -117.0f : isseitlich() ? -65.0f : -70.0f;
  glRotatef(tilt, 1, 0, 0);
  GLdouble m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  m[1] = -m[1], m[5] = -m[5], m[9] = -m[9];
  glLoadMatrixd(m);
}

const TPlateRules& rows() { return tablerules().draws.plates; }

// The game's offset of the plate above its seat's cards.
void plateoffset(int32_t seat) {
  const TPlateRules& r = rows();
  const bool one = seat == 1;
  const float lift1 = r.lift1 - (isvonoben() ? r.toplower1 : 0);
  glTranslatef(0.08f, one ? lift1 : r.lift, one ? r.depth1 : r.depth);
}

platform::TRangeArray<TPlateArea, 1, PLATESEATS> plateareas, tagareas, pictureareas;

// Where the frame about to be drawn (width and height in frame pixels) lies on the window.
TPlateArea projectedframe(int32_t wpx, int32_t hpx) {
  GLdouble model[16], proj[16];
  GLint view[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, view);
  TPlateArea a;
  a.x0 = a.y0 = 1e9, a.x1 = a.y1 = -1e9;
  const double w = wpx / double(FRAMEPIXELS), h = hpx / double(FRAMEPIXELS);
  double x[4], y[4];
  int i = 0;
  for (const auto& [cx, cy] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, -h}, {w, -h}}) {
    GLdouble wx, wy, wz;
    if (gluProject(cx, cy, 0, model, proj, view, &wx, &wy, &wz) != GL_TRUE) return TPlateArea{};
    x[i] = wx, y[i] = view[1] + view[3] - wy;
    a.x0 = std::min(a.x0, x[i]), a.x1 = std::max(a.x1, x[i]);
    a.y0 = std::min(a.y0, y[i]), a.y1 = std::max(a.y1, y[i]);
    ++i;
  }
  // Along the text and up from its foot: seen from the front they turn as the window's axes do.
  const double alongx = x[1] - x[0], alongy = y[1] - y[0], upx = x[0] - x[2], upy = y[0] - y[2];
  a.mirrored = alongx * upy - alongy * upx > 0;
  a.drawn = true;
  return a;
}

// Notes where a frame is drawn; the mirror image is no place to point at.
void recordarea(TPlateArea& at, int32_t wpx, int32_t hpx) {
  if (renderstate != 4) at = projectedframe(wpx, hpx);
}

// Frame width in frame pixels for a width in OpenGL units.
int32_t framepixels(float w, float share) { return int32_t(std::lround(w * FRAMEPIXELS * share)); }

void platetext(framework::TTSRApplication& f, const TPlateLines& pl, float alpha) {
  glTranslatef(0.02f, 0.01f, 0);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  f.bindfont();
  f.textcolour = {1, 1, 1, alpha};
  const float s = pl.scale;
  if (pl.lines == 2) glTranslatef(0, s * GLYPHSTEP * 1.75f, 0);
  glPushMatrix();
  f.drawtextglyphs(pl.line1, 0, s);
  glPopMatrix();
  if (pl.lines < 2) return;
  // The second line centred under the first.
  const float w1 = textw(f, pl.line1) * GLYPHSTEP * s, w2 = textw(f, pl.line2) * GLYPHSTEP * s;
  glPushMatrix();
  glTranslatef((w1 - w2) / 2, -s * GLYPHSTEP * 1.4f, 0);
  f.drawtextglyphs(pl.line2, 0, s);
  glPopMatrix();
}

// The side view enlarges the opponents' plates of the games whose seats sit far from the viewer.
bool largesideplate(int32_t seat) { return seat > 1 && isseitlich() && rows().largesideplates; }

} // namespace

bool plateshown(const std::string& text) { return !text.empty() && text != "?"; }

std::string platemarkers(std::string text) {
  if (text.find("Jaa") != std::string::npos) text.erase(2, 1);
  return text;
}

TPlateLines plateline(const std::string& text, int32_t seat, bool narrowseat) {
  TPlateLines out;
  out.scale = seat == 1 ? 0.6f : 0.8f;
  out.line1 = text;
  if (text.empty() || text[0] != '?') return out;
  const std::string t = text.substr(1);
  out.line1 = t;
  out.scale = 0.7f;
  const size_t len = t.size();
  const size_t limit = narrowseat ? 19 : ONELINEMAX;
  if (len <= limit) return out;
  size_t k;
  if (narrowseat) k = len < 31 ? len - 12 : 19;
  else k = len < 32 ? len - 8 : 24;
  splitafter(t, k, out);
  return out;
}

std::string timerpietext(int32_t percentleft) {
  const int32_t p = std::clamp(percentleft, 0, 100);
  return std::string(1, framework::MK_TIMERPIE) + char(100 + p);
}

void platetransform(int32_t seat, int32_t mode) {
  const bool mirrored = renderstate == 4;
  setcamera();
  glTranslatef(-1.196f, -0.405f, -2.6f);
  if (mirrored) mirrorplate();
  glTranslatef(0, 0.12f, 0);
  glRotatef(35, 1, 0, 0);
  if (mirrored) glTranslatef(0, 1.105f - 0.1f, 0);
  const TSpieler& sp = spieler[seat];
  const bool plateplacemode = mode == -1 || mode == 77 || mode == 78;
  const TPlacement& p = plateplacemode ? sp.plateplace : sp.sliding ? sp.current : sp.base;
  glTranslatef(p.x / TABLEUNIT, -p.y / TABLEUNIT, p.z / TABLEUNIT);
  glRotatef(p.a - 15, 1, 0, 0);
  const TPlateRules& r = rows();
  if (r.sideseats && seat == 2) {
    glRotatef(0.95f * p.b + 6, 0, 1, 0);
    glTranslatef(0, -0.03f, 0);
  } else if (r.sideseats && seat == 4) {
    glRotatef(1.04f * p.b + 6, 0, 1, 0);
    glTranslatef(0, 0.03f, 0);
  } else if (seat > 1) {
    glRotatef(p.b, 0, 1, 0);
  }
  if (seat == 1) glTranslatef(70 / TABLEUNIT, -105 / TABLEUNIT, 0);
  else glTranslatef(130 / TABLEUNIT, -105 / TABLEUNIT, -10 / TABLEUNIT);
  if (seat > 1 && !r.unturned) glRotatef(180, 0, 1, 0);
}

void seattagtransform(int32_t seat) {
  setcamera();
  glTranslatef(-1.196f, -0.405f, -2.6f);
  glTranslatef(0, 0.12f, 0);
  glRotatef(35, 1, 0, 0);
  const TSpieler& sp = spieler[seat];
  TPlacement p = sp.sliding ? sp.current : sp.base;
  const TPlateRules& r = rows();
  if (r.tagsstepback) p.z -= 20 + float(anzspieler - seat) * 60 / float(std::max(anzspieler, 1));
  p.y -= r.tagdrop;
  const bool open = isopenhand(seat);
  glTranslatef((p.x + (open ? 180 : 0)) / TABLEUNIT, -p.y / TABLEUNIT, p.z / TABLEUNIT);
  glRotatef(-90, 1, 0, 0);
  if (!open) {
    glTranslatef(0, -(1100 - p.x) / TABLEUNIT * 0.12f, 0);
    if (p.x < 800) glTranslatef((800 - p.x) / TABLEUNIT * 0.12f, 0, 0);
  }
  glTranslatef(-80 / LABELUNIT, -90 / LABELUNIT, -45 / LABELUNIT);
  if (seat == 2 && r.seat2tagshift != 0) glTranslatef(r.seat2tagshift / LABELUNIT, 0, 0);
  if (isvonoben()) glTranslatef(0, 110 / LABELUNIT, 0);
  else glTranslatef(0, 0, 75 / LABELUNIT);
  glRotatef(-18, 1, 0, 0);
}

namespace {

// A framed label's frame in frame pixels, and how far a centred ("!") label shifts its frame left.
struct TLabelFrame {
  int32_t wpx = 0, hpx = 0;
  float shift = 0;
};
TLabelFrame labelframe(framework::TTSRApplication& f, const std::string& intext, bool flag) {
  const bool centred = !intext.empty() && intext[0] == '!';
  const float tw = textw(f, centred ? intext.substr(1) : intext), s = LABELSCALE;
  const float w = flag ? (tw * GLYPHSTEP + FRAMEMARGIN) * s : (tw * GLYPHSTEP + 0.1f) * s * 0.97f;
  return {int32_t(std::lround(w * FRAMEPIXELS - 8)), int32_t(std::lround(LINEHEIGHT * s)), centred ? -tw * 0.018f : 0};
}

} // namespace

void drawtext3d(const std::string& intext, int32_t kind, bool flag, float alpha, TPlateArea* drawnat) {
  framework::TTSRApplication* f = form();
  if (!f || !f->uioverlay || intext.empty()) return;
  framework::currentfont = LABELFONT;
  glTranslatef(LABELLIFT[0], LABELLIFT[1], LABELLIFT[2]);
  glRotatef(flag || rows().steeplabels ? LABELTILT : 45.0f, 1, 0, 0);
  const float s = LABELSCALE;
  const TLabelFrame lf = labelframe(*f, intext, flag);
  const std::string text = intext[0] == '!' ? intext.substr(1) : intext;
  glTranslatef(lf.shift, 0, 0);
  if (kind == 77) {
    glRotatef(180, 0, 1, 0);
    glRotatef(-75, 1, 0, 0);
    glTranslatef(-0.1252f, 0, 0);
  }
  glDisable(GL_DEPTH_TEST);
  if (drawnat) recordarea(*drawnat, lf.wpx, lf.hpx);
  f->drawframe(0, 0, 0, lf.wpx, lf.hpx, 20, alpha, 0);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  f->bindfont();
  f->textcolour = {1, 1, 1, alpha};
  if (flag) glTranslatef(0.009f, 0.004f, 0);
  f->drawtextglyphs(text, 0, 1.05f * s);
  endlabel(*f);
}

namespace {

// A seat's plate as it is drawn: its lines, its width in OpenGL units and its frame's height.
struct TPlateFrame {
  TPlateLines lines;
  float alpha = 0, width = 0;
  int32_t height = 0;
  bool turned = false; // an open or sliding hand: the plate turns round
};

// False when the seat shows no plate.
bool plateframe(framework::TTSRApplication& f, int32_t seat, TPlateFrame& out) {
  out.turned = isopenhand(seat) || spieler[seat].sliding;
  const TPlateContent& pc = platecontent[seat];
  // A network status shows even when the game's text is hidden.
  const std::string text = platemarkers(netplatetext(seat, pc.text, pc.alpha > 0));
  out.alpha = text != pc.text ? 1.0f : pc.alpha;
  if (!plateshown(text) || out.alpha <= 0) return false;
  const int32_t pos = seatpos(seat);
  TPlateLines& pl = out.lines = plateline(text, seat, isvonoben() && (pos == 2 || pos == 6));
  // The timer pie takes no text width of its own: the plate grows around it.
  const bool pie = text.find(framework::MK_TIMERPIE) != std::string::npos;
  if (pie) pl.scale *= PIETEXT;
  if (largesideplate(seat)) pl.scale *= SIDEPLATE;
  const float s = pl.scale;
  float w = ((textw(f, pl.line1) + (pie ? PIEUNITS : 0)) * GLYPHSTEP + FRAMEMARGIN) * s;
  if (pl.lines == 2) w = std::max(w, (textw(f, pl.line2) * GLYPHSTEP + FRAMEMARGIN) * s);
  out.width = pie ? w * PIEFRAME : w;
  out.height = int32_t(std::lround(s * LINEHEIGHT * float(pl.lines) * (out.turned ? 1.0f : 0.95f)));
  return true;
}

constexpr int32_t ONEFARSEAT = 4; // seats at most with one far seat

// The far seat alone in the top row (four seats at most): its plate and tag lie beside its hand.
bool lonefarseat(int32_t position) { return position == 4 && anzspieler <= ONEFARSEAT; }
// One of three far seats in the top row: its plate lies left of its hand, its tag below the plate.
bool rowfarseat(int32_t position) { return position >= 3 && position <= 5 && anzspieler > ONEFARSEAT; }

// From above an opponent's plate lies on the cloth, where it covers no card: the far seat's
// squared to the table's edge, on its hand where others sit beside it, else beside the hand's
// right end with room for the turn picture; the side seats' smaller and beside their hands. Between a
// side hand and the meld rows there is no room, so the left seat's plate lies along the hand's
// outer edge, reading up it, and the right seat's (the toolbar's column stands beside that hand)
// below the hand's near end. The hand's edge and end move out as its cards grow.
void laytopplate(int32_t position) {
  constexpr float SIDESCALE = 0.87f;
  constexpr float LEFTALONG = -110, LEFTOUT = 150, RIGHTACROSS = 60, RIGHTDOWN = -409, BYSCALE = 80;
  constexpr float FARBESIDE = 450, FARBYSCALE = 110, ROWBESIDE = -215, ROWBYSCALE = -60, ROWBACK = 90;
  const float scale = tablegame ? tablegs->cardscale : 1.0f, grown = BYSCALE * scale;
  glRotatef(-90, 1, 0, 0);
  if (position == 2) {
    glRotatef(10, 1, 0, 0);
    glScalef(SIDESCALE, SIDESCALE, SIDESCALE);
    glTranslatef(LEFTALONG / UIUNIT, (LEFTOUT + grown) / UIUNIT, 0);
  } else if (position == 6) {
    glRotatef(80, 0, 0, 1);
    glRotatef(10, 1, 0, 0);
    glScalef(SIDESCALE, SIDESCALE, SIDESCALE);
    glTranslatef(RIGHTACROSS / UIUNIT, (RIGHTDOWN - grown) / UIUNIT, 0);
  } else if (position == 4) {
    glRotatef(-4, 0, 0, 1);
    if (lonefarseat(position)) glTranslatef((FARBESIDE + FARBYSCALE * scale) / UIUNIT, 0, 0);
  }
  if (rowfarseat(position)) glTranslatef((ROWBESIDE + ROWBYSCALE * scale) / UIUNIT, ROWBACK / UIUNIT, 0);
}

// The plate lies flat on the cloth.
bool flattopplate(int32_t seat, const TPlateFrame& pf) {
  return rows().topplatesflat && seat > 1 && !pf.turned && isvonoben();
}

// The seats left and right of the viewer with no far seat's open hand behind theirs (four seats at most).
bool sideposition(int32_t seat) {
  return anzspieler <= ONEFARSEAT && (seatpos(seat) == 2 || seatpos(seat) == 6);
}

// An open or sliding hand's plate turns round to face the viewer; from above the far seat's (and
// each in the far row of open hands) comes further forward, below its open cards.
void turnround(int32_t seat) {
  glRotatef(180, 0, 1, 0);
  float forward = rows().turnedforward;
  if (isvonoben() && (seatpos(seat) == 4 || toprowhand(seat))) forward += rows().topfarforward;
  if (isvonoben() && sideposition(seat)) forward -= rows().topsideback;
  if (forward != 0) glTranslatef(0, 0, forward);
}

// The top of the plate's frame above its place, in OpenGL units.
float frametop(const TPlateFrame& pf) { return (pf.lines.lines == 2 ? 12 : 5) / UIUNIT; }

// From the plate's place to its frame's top left corner.
void toplateframe(int32_t seat, const TPlateFrame& pf) {
  if (flattopplate(seat, pf)) laytopplate(seatpos(seat));
  if (pf.turned) {
    turnround(seat);
    glTranslatef(-pf.width / 2, 0, 0);
  } else {
    glTranslatef(-pf.width / 2, frametop(pf), 0);
  }
}

// Undoes drawtext3d's lift and tilt: a tag stands or lies as its plate does.
void undolabellift() {
  glRotatef(-LABELTILT, 1, 0, 0);
  glTranslatef(-LABELLIFT[0], -LABELLIFT[1], -LABELLIFT[2]);
}

// From the plate's place to the seat tag's centre top, on the side of the plate away from the
// seat's cards, so that it stays inside the window: above a standing plate; from above beside a
// flat plate (the right seat's plate lies below its hand, the others' on or outside theirs), and
// below an open hand's plate, clear of its cards' indices.
void totag(int32_t seat, const TPlateFrame& pf, const TLabelFrame& tag) {
  const float plateheight = float(pf.height) / FRAMEPIXELS;
  const bool top = isvonoben(), flat = flattopplate(seat, pf);
  if (!top || !(pf.turned || flat)) {
    // Standing, the tag keeps the place it always had: a little behind the plate.
    if (pf.turned) turnround(seat);
    glTranslatef(-LABELLIFT[0], TAGLIFT - LABELLIFT[1], -LABELLIFT[2]);
    glRotatef(-LABELTILT, 1, 0, 0);
    return;
  }
  // Centred on the plate.
  const float across = -tag.shift - float(tag.wpx) / FRAMEPIXELS / 2;
  if (pf.turned) {
    turnround(seat);
    // Behind a side seat's open cards the tag lies further behind, in front of the far seat's below.
    if (sideposition(seat)) glTranslatef(across, TAGGAP + float(tag.hpx) / FRAMEPIXELS, 0);
    else glTranslatef(across, -plateheight - TURNEDTAGGAP, 0);
  } else {
    laytopplate(seatpos(seat));
    const float tagheight = float(tag.hpx) / FRAMEPIXELS;
    if (lonefarseat(seatpos(seat)))
      glTranslatef(across + pf.width / 2 + TAGGAP + float(tag.wpx) / FRAMEPIXELS / 2,
                   frametop(pf) - (plateheight - tagheight) / 2, 0);
    else if (seatpos(seat) == 6 || rowfarseat(seatpos(seat)))
      glTranslatef(across, frametop(pf) - plateheight - TAGGAP, 0);
    else glTranslatef(across, frametop(pf) + TAGGAP + tagheight, 0);
  }
  undolabellift();
}

} // namespace

void drawplate(int32_t seat) {
  if (renderstate != 4) plateareas[seat].drawn = false;
  framework::TTSRApplication* f = form();
  if (!f || !f->uioverlay) return;
  TPlateFrame pf;
  if (!plateframe(*f, seat, pf)) return;
  glDisable(GL_DEPTH_TEST);
  framework::currentfont = LABELFONT;
  platetransform(seat, 1);
  plateoffset(seat);
  toplateframe(seat, pf);
  const int32_t wpx = framepixels(pf.width, pf.turned ? 1 : 0.95f);
  recordarea(plateareas[seat], wpx, pf.height);
  f->drawframe(0, 0, 0, wpx, pf.height, 20, pf.alpha, 0);
  if (!pf.turned) glTranslatef(0, -frametop(pf), 0);
  platetext(*f, pf.lines, pf.alpha);
  endlabel(*f);
}

std::string seattagtext(int32_t seat, const std::string& name, int32_t mode, bool disconnected) {
  if (disconnected) return "!\x01 " + name;
  if (mode == 2) return "!" + name;
  return "!" + std::to_string(seat) + ":" + name;
}

float seattagalpha(int32_t mode, float markerfade, float resultfade, float listfade) {
  if (mode == 1 || mode == 2) return 1;
  return std::clamp(std::max({markerfade, resultfade, listfade}), 0.0f, 1.0f);
}

void drawseatlabel(int32_t seat) {
  if (renderstate != 4) tagareas[seat].drawn = false;
  if (seat < 2 || !rows().seattags) return;
  const std::string name = seattaghost.name(seat);
  if (name.empty()) return;
  const float alpha =
      seattagalpha(namemode, seattaghost.markerfade(seat), seattaghost.resultfade(), seattaghost.listfade());
  if (alpha <= 0) return;
  // By the seat's plate: over the cards the tag would hide the hand. drawtext3d's own lift and
  // tilt are undone here, the tag stands or lies like the plate.
  framework::TTSRApplication* f = form();
  if (!f) return;
  const std::string text = seattagtext(seat, name, namemode, seattaghost.disconnected(seat));
  TPlateFrame pf;
  plateframe(*f, seat, pf);
  platetransform(seat, 1);
  plateoffset(seat);
  totag(seat, pf, labelframe(*f, text, true));
  if (const float s = rows().sidetagscale; s != 1 && isseitlich()) glScalef(s, s, s);
  drawtext3d(text, seat, true, alpha, &tagareas[seat]);
}

namespace {

constexpr int32_t TURNPICTURE = 90, STATUSPICTURE = 108;

// Where the game starts its picture row beside the plate; false for games without pictures.
bool iconstart(int32_t seat, float& x, float& y) {
  x = 0;
  const auto start = rows().picturestart;
  return start && start(seat, x, y);
}

// The picture fades out and in again while its stack slides to its new place.
float slidealpha(int32_t seat, float alpha) {
  const TSpieler& sp = spieler[seat];
  if (!sp.sliding || (rows().toppictureslean && isvonoben())) return alpha;
  const float v = sp.slideprogress;
  return alpha * (v >= 0.5f ? 2 * v - 1 : 1 - 2 * v);
}

// The top view leans the picture back like the seat's cards.
void topviewturn(int32_t seat) {
  if (!isvonoben()) return;
  const bool lean = rows().toppictureslean;
  if (lean && seat == 2) {
    glRotatef(-45, 1, 0, 0);
    glTranslatef(-40 / UIUNIT, 0, 0);
  } else if (lean && seat == 3) {
    glRotatef(-45, 1, 0, 0);
    glRotatef(-10, 0, 0, 1);
    glTranslatef(-80 / UIUNIT, 50 / UIUNIT, 0);
  } else {
    glRotatef(-40, 1, 0, 0);
  }
}

void statuspicture(framework::TTSRApplication& f, int32_t seat, int32_t picture, float alpha) {
  int32_t size = picture == plateturnpicture ? TURNPICTURE : STATUSPICTURE;
  if (rows().smallpictures) {
    if (seat == 1) glTranslatef(0, 7 / UIUNIT, 0);
    size = int32_t(std::lround(float(size) * (isvonoben() ? 0.75f : 0.87f)));
    glTranslatef(0, 0.3f * float(size) / UIUNIT, 0);
  } else {
    glTranslatef(-27 / UIUNIT, 27 / UIUNIT, 0);
  }
  topviewturn(seat);
  const bool toponly = rows().toppictureslean && isvonoben();
  const bool open = isopenhand(seat), sliding = spieler[seat].sliding != 0;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (toponly || !open || sliding) f.drawtexquad(picture, size, size, alpha, 0, 0);
  if (!toponly && (open || sliding)) {
    // Seen from behind the open hand: the picture's mirror image.
    glTranslatef(100 / UIUNIT, 0, -0.12f);
    f.drawtexquad(picture, -size, size, alpha, 0, 0);
  }
}

} // namespace

namespace {

constexpr float BYPLATESIZE = 1.3f, BYPLATEGAP = 6; // the picture's size by the plate's height; the gap

// The picture stands left of the plate's frame, centred on its height.
bool picturebyplate(framework::TTSRApplication& f, int32_t seat, float alpha) {
  TPlateFrame pf;
  if (!rows().picturesbyplate || !plateframe(f, seat, pf)) return false;
  glPushMatrix();
  glDisable(GL_DEPTH_TEST);
  platetransform(seat, 1);
  plateoffset(seat);
  toplateframe(seat, pf);
  const float frameheight = float(pf.height) / FRAMEPIXELS;
  const int32_t size = int32_t(std::lround(frameheight * BYPLATESIZE * UIUNIT));
  // Behind the right seat's open cards the far seat's hand lies left of the plate: the picture goes right.
  const bool right = pf.turned && isvonoben() && sideposition(seat) && seatpos(seat) == 6;
  const float across = right ? pf.width + BYPLATEGAP / UIUNIT : -(float(size) + BYPLATEGAP) / UIUNIT;
  glTranslatef(across, (float(size) / UIUNIT - frameheight) / 2, 0);
  const int32_t side = int32_t(std::lround(float(size) * FRAMEPIXELS / UIUNIT));
  recordarea(pictureareas[seat], side, side);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  f.drawtexquad(platecontent[seat].picture, size, size, alpha * pf.alpha, 0, 0);
  glPopMatrix();
  endlabel(f);
  return true;
}

} // namespace

namespace {

constexpr int32_t ICONSIZE = 104, ICONSTEP = 97, MARKSIZE = 70;
constexpr float OWNICONSCALE = 0.8f;

// The icon row's size and step; on the own plate the row stands further up and nearer, smaller.
void iconsetup(int32_t seat, int32_t& size, int32_t& step) {
  size = ICONSIZE, step = ICONSTEP;
  if (seat == 1) {
    glTranslatef(0, 270 / UIUNIT, 70 / UIUNIT);
    size = int32_t(std::lround(float(size) * OWNICONSCALE));
    step = int32_t(std::lround(float(step) * OWNICONSCALE));
    glTranslatef(0, rows().iconlift1 / UIUNIT, 0);
    return;
  }
  glTranslatef(-5 / UIUNIT, 30 / UIUNIT, 0);
  if (seat == 2 || seat == 3) glTranslatef(-25 / UIUNIT, 40 / UIUNIT, 0);
}

// From above the side seats' rows run down their plates.
bool iconcolumn(int32_t seat) { return isvonoben() && (seat == 2 || seat == 4); }

void iconstep(int32_t seat, int32_t step) {
  if (iconcolumn(seat)) glTranslatef(0, float(step) / UIUNIT, 0);
  else glTranslatef(float(step) / UIUNIT, 0, 0);
}

void drawiconmark(framework::TTSRApplication& f, float alpha) {
  if (iconpictures.mark < 1) return;
  glTranslatef(15 / UIUNIT, -30 / UIUNIT, 2 / UIUNIT);
  f.drawtexquad(iconpictures.mark, MARKSIZE, MARKSIZE, alpha, 0, 0);
  glTranslatef(-15 / UIUNIT, 30 / UIUNIT, -2 / UIUNIT);
}

// The game's row: the status picture, then each icon a step further, the mark over those not clear yet.
bool drawiconrow(framework::TTSRApplication& f, int32_t seat, int32_t xoffset) {
  const auto row = rows().iconrow;
  if (!row) return false;
  TPlateIcons icons{};
  const int32_t n = std::clamp(row(seat, icons), 0, PLATEICONS);
  const TPlateContent& pc = platecontent[seat];
  const bool status = pc.picture >= 1 && pc.picturealpha > 0;
  float x = 0, y = 0;
  if ((!status && n == 0) || !iconstart(seat, x, y)) return true;
  const float alpha = slidealpha(seat, status ? pc.picturealpha : 1);
  glPushMatrix();
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  platetransform(seat, 0);
  glTranslatef((x + float(xoffset)) / UIUNIT, y / UIUNIT, 0);
  int32_t size = 0, step = 0;
  iconsetup(seat, size, step);
  int32_t stepped = 0;
  for (int32_t i = 0; i < n; ++i) stepped += icons[size_t(i)].onstatus ? 0 : 1;
  const float half = float(step * stepped) / 2 / UIUNIT;
  if (iconcolumn(seat)) glTranslatef(0, -half + 10 / UIUNIT, 0);
  else glTranslatef(-half, 10 / UIUNIT, 0);
  if (status) f.drawtexquad(pc.picture, size, size, alpha, 0, 0);
  for (int32_t i = 0; i < n; ++i) {
    if (!icons[size_t(i)].onstatus) iconstep(seat, step);
    if (icons[size_t(i)].picture < 1) continue; // a missing picture draws nothing
    f.drawtexquad(icons[size_t(i)].picture, size, size, alpha, 0, 0);
    if (icons[size_t(i)].marked) drawiconmark(f, alpha);
  }
  glPopMatrix();
  endlabel(f);
  return true;
}

} // namespace

void drawplateicons(int32_t seat, int32_t xoffset) {
  if (renderstate != 4) pictureareas[seat].drawn = false;
  framework::TTSRApplication* f = form();
  if (!f || !f->uioverlay) return;
  if (drawiconrow(*f, seat, xoffset)) return;
  const TPlateContent& pc = platecontent[seat];
  if (pc.picture < 1 || pc.picturealpha <= 0) return;
  if (picturebyplate(*f, seat, pc.picturealpha)) return;
  float x, y;
  if (!iconstart(seat, x, y)) return;
  glPushMatrix();
  glDisable(GL_DEPTH_TEST);
  platetransform(seat, 0);
  glTranslatef(x / UIUNIT + float(xoffset) / UIUNIT, y / UIUNIT, 0);
  statuspicture(*f, seat, pc.picture, slidealpha(seat, pc.picturealpha));
  glPopMatrix();
  endlabel(*f);
}

int32_t plateatpoint(int32_t x, int32_t y) {
  int32_t found = 0;
  for (int32_t s = 1; s <= PLATESEATS; ++s) {
    const TPlateArea& a = plateareas[s];
    if (a.drawn && x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1) found = s;
  }
  return found;
}

TPlateArea platearea(int32_t seat) { return plateareas[seat]; }
TPlateArea seattagarea(int32_t seat) { return tagareas[seat]; }
TPlateArea platepicturearea(int32_t seat) { return pictureareas[seat]; }

void clearplateareas() {
  for (auto& a : plateareas) a = TPlateArea{};
  for (auto& a : tagareas) a = TPlateArea{};
  for (auto& a : pictureareas) a = TPlateArea{};
}

uint64_t platestamp() {
  platform::TStamp st;
  st.add(namemode);
  for (int32_t s = 2; s <= PLATESEATS; ++s) {
    if (seattaghost.name(s).empty()) continue;
    st.add(seattaghost.name(s)), st.add(seattaghost.markerfade(s)), st.add(seattaghost.disconnected(s));
  }
  st.add(seattaghost.resultfade()), st.add(seattaghost.listfade());
  for (int32_t s = 1; s <= PLATESEATS; ++s) {
    const TPlateContent& pc = platecontent[s];
    st.add(netplatetext(s, pc.text, pc.alpha > 0)), st.add(pc.alpha), st.add(pc.picture), st.add(pc.picturealpha);
    st.add(pc.chat), st.add(pc.chatalpha), st.add(chatbubblestate(s));
    if (const auto row = rows().iconrow) {
      TPlateIcons icons{};
      const int32_t n = std::clamp(row(s, icons), 0, PLATEICONS);
      st.add(n);
      for (int32_t i = 0; i < n; ++i)
        st.add(icons[size_t(i)].picture), st.add(icons[size_t(i)].marked), st.add(icons[size_t(i)].onstatus);
    }
  }
  return st.h;
}

} // namespace cardtable
