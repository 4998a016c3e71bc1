/*
 * Measures, cuts and draws the overlay's text with fixed-function OpenGL, one byte per glyph. A
 * font slot has to be filled by ui_Buildfont first, since its widths, texture and ink feed both
 * measuring and drawing. Drawing and measuring of plain glyphs share placeglyph, so laid-out text
 * matches what appears. drawtextformatted cuts the string, sets matrix, colour and blending, then
 * hands bytes to drawchar, which queues plain glyphs for flushglyphs and draws effects and symbols
 * at once. The pen is split between the GL matrix and glyphs.pen, so direct drawing must flush the
 * queue first; currentfont and textcolour are state shared across the calls.
 */
#include "framework/ui.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "framework/host.h"
#include "framework/quadbatch.h"
#include "framework/tessera.h"
#include "framework/textureupload.h"
#include "platform/files.h"

namespace framework {

// The index is the slot number that follows MK_FONT in a text. Slots may name the same sheet and
// differ in small capitals or colour. drawchar takes the colour from this table for slot 1; the
// other slots are drawn in textcolour.
TUIFont uifonts[FONTSLOTS] = {
    {"font1", true, 0.93104f, 0.96f, 0.15f, 1, 1, 1, -1},
    {"font2", false, 0.8096f, 1.0f, 0.03f, 0.85f, 0.17f, 0.12f, 0},
    {"font2", false, 0.8096f, 1.0f, 0.03f, 1, 1, 1, 0},
    {"font3", true, 0.89056f, 0.89f, 0.06f, 1, 1, 1, 0},
    {"font1", false, 0.93104f, 0.96f, 0.15f, 1, 1, 1, 0},
    {"font1", false, 0.93104f, 0.96f, 0.15f, 1, 1, 1, 0},
};
// The slot in force for measuring and drawing. A font code met while drawing changes it and it
// stays changed after the text ends, so a later text without a code of its own starts in that
// font.
int32_t currentfont = 0;

// The readers take exactly one character after the marker as the slot, so the slot must be a
// single digit: 3 gives the marker and "3", while 12 would select slot 1 and leave "2" to be
// drawn.
std::string colorcode(int32_t slot) { return std::string(1, MK_FONT) + std::to_string(slot); }

// A width table the fonts can use: the right size, every width a plausible glyph advance, and
// the main font's printable characters all of some width.
bool validcwi(const std::string& data) {
  // Tested first because the lambda below indexes without a bounds check.
  if (data.size() != static_cast<size_t>(CWISIZE)) return false;
  const auto width = [&](size_t at) {
    // Low byte first: the bytes 44 and 1 give 44 + 256 = 300. A high byte of 128 or more turns
    // negative in the cast, which the range test below rejects.
    return static_cast<int16_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8);
  };
  for (size_t at = 0; at < data.size(); at += 2)
    if (width(at) < 0 || width(at) > MAXGLYPHWIDTH) return false;
  // c * 2 stays within the first 256 entries, which belong to slot 0; '!' is 33 and so sits at
  // byte 66. Zero widths in the other slots pass.
  for (size_t c = '!'; c <= '~'; ++c)
    if (width(c * 2) == 0) return false;
  return true;
}

// Copies one slot's 256 widths out of the table and leaves the slot untouched on a wrong size or
// slot. The values themselves are not checked here, so callers run validcwi first.
bool readcwi(const std::string& data, int32_t slot) {
  if (data.size() != static_cast<size_t>(CWISIZE) || slot < 0 || slot >= FONTSLOTS) return false;
  for (int c = 0; c < 256; ++c) {
    // Two bytes per width and 256 widths per slot: 'A' (65) of slot 2 is at (2 * 256 + 65) * 2 =
    // 1154.
    const size_t at = (static_cast<size_t>(slot) * 256 + c) * 2;
    uifonts[slot].widths[static_cast<size_t>(c)] =
        static_cast<int16_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8);
  }
  return true;
}

// Turns control codes into the character code used to find their picture; other codes pass
// unchanged. drawtimerpie relies on that pass-through, because it reads its fill level from the
// returned number.
uint8_t symbolmap(uint8_t c) {
  switch (c) {
  case 1: return 141;
  case 2: return 142;
  case 3: return 143;
  case 4: return 132;
  case 5: return 139;
  case 6: return 130;
  case 7: return 134;
  case 8: return 95;
  case 11: return 156;
  case 14: return 157;
  case 15: return 158;
  case 16: return 159;
  case 17: return 126;
  case 18: return 127;
  case 19: return 137;
  case 20: return 152;
  case 21: return 153;
  case 22: return 154;
  case 23: return 155;
  case 28: return 65;
  case 29: return 66;
  default: return c;
  }
}

namespace {
// The pixels of a loaded sheet; none when it has no alpha or was not made.
TGlyphSheet sheetalpha(TTSRApplication& app, const std::string& file) {
  const std::optional<TPixels> px = app.loadedpixels(file);
  if (!px || px->channels != 4 || !px->data) return {};
  return {px->data, px->size(), px->width, px->height, px->channels};
}
} // namespace

// Fills one slot in three steps: widths, texture, ink. The slot indexes uifonts unchecked, so it
// must lie in 0 to FONTSLOTS - 1, and it is left as the current font.
void ui_Buildfont(TTSRApplication& app, int32_t slot) {
  currentfont = slot;
  const std::string user = host.appdatadir() + "/f.cwi";
  const std::string installed = app.basefolder + "/data/tessera/f.cwi";
  app.logprogress("ui_Buildfont" + std::to_string(slot) + " load f.cwi..");
  // The installed table is copied just when the user has none, so a user's own valid widths
  // survive later starts.
  if (!platform::fileexists(user)) platform::copyfile(installed, user);
  auto data = platform::readfile(user);
  // Also reached when the copy failed and no user file exists. That case is not reported as
  // damage, but the installed table is still read and written out for the user.
  if (!data || !validcwi(*data)) {
    // A damaged user copy is reported once and replaced from the installation.
    if (platform::fileexists(user))
      host.reportexception(platform::EInOutError("Damaged character widths in " + user + ", replaced from " + installed),
                           "ui_Buildfont");
    data = platform::readfile(installed);
    if (data && validcwi(*data)) platform::writefileatomic(user, *data);
  }
  // data may now hold the installed table, so it is tested again. If neither file is valid, the
  // slot keeps the widths it had.
  if (data && validcwi(*data)) readcwi(*data, slot);
  app.logprogress(" loadFromFile");
  const std::string sheet = app.basefolder + "/data/tessera/" + uifonts[slot].sheet + ".bmp";
  // Comes before sheetalpha, which asks the application for the pixels of this same file. Without
  // the file the texture number stays as it was, and drawchar skips plain glyphs while it is not
  // positive.
  if (platform::fileexists(sheet)) app.loadtexture(uifonts[slot].texture, sheet);
  uifonts[slot].ink->setsheet(sheetalpha(app, sheet));
  app.logprogress(" done.");
}

// Width of a text before scaling, from the table's hundredths: a width of 100 gives 100 * 0.01 *
// 1.65 / 1.09, about 1.51. Font codes are skipped and not followed, so the whole text is measured
// in the current font. textwidth uses this for the codes that come from the symbol sheet.
float textunits(const std::string& text) {
  float sum = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    const TUIFont& f = uifonts[currentfont];
    if (c == MK_TIMERPIE || c == MK_FONT) { // the pair takes no width
      ++i;
      continue;
    }
    // Code 5 is a rule drawn without moving the pen, and 10 and 13 draw nothing, so none of them
    // may add width.
    if (c == 0 || c == 5 || c == 8 || c == 10 || c == 13) continue;
    if (c >= 20 && c <= 23) sum += 1.95f;
    else if (c == 26) sum += 0.25f;
    else if (c == 2 || c == 3) sum += f.widths[c] * 0.01f * 1.65f / 1.09f * 2.3f;
    else if (c > 30) sum += f.widths[c] * 0.01f * 1.65f / 1.09f;
    else sum += 1.9f;
  }
  return sum;
}


// ---- drawing ----


namespace {

bool islowercase(uint8_t c) {
  // The suit glyphs live at 152..159 of the sheets: never small caps.
  if (c >= 152 && c <= 159) return false;
  // The accented range follows Latin-1, where 247 is the division sign. 255 is left out because 32
  // less is 223, the sharp s, and not its capital.
  return (c >= 'a' && c <= 'z') || (c >= 224 && c <= 254 && c != 247);
}

// Valid just for codes islowercase accepts: 97 becomes 65, 228 becomes 196.
uint8_t uppercase(uint8_t c) { return static_cast<uint8_t>(c - 32); }

// One glyph quad over x 0..W, y 0..H with the texture rectangle, for the effects of the text routine.
void glyphquad(float W, float H, float u0, float v0, float du, float dv) {
  // Draws from the matrix origin and does not move it; the caller places the glyph beforehand and
  // advances the pen afterwards.
  beginprimitive(GL_QUADS);
  glTexCoord2f(u0, v0); glVertex2f(0, 0);
  glTexCoord2f(u0 + du, v0); glVertex2f(W, 0);
  glTexCoord2f(u0 + du, v0 + dv); glVertex2f(W, H);
  glTexCoord2f(u0, v0 + dv); glVertex2f(0, H);
  glEnd();
}

// A glow quad: white, alpha 0 along the first edge and a along the second.
void glowquad(float x0a, float x0b, float y0, float v0, float x1a, float x1b, float y1, float v1, float u0, float du,
              float a) {
  beginprimitive(GL_QUADS);
  glColor4f(1, 1, 1, 0);
  glTexCoord2f(u0, v0); glVertex2f(x0a, y0);
  glTexCoord2f(u0 + du, v0); glVertex2f(x0b, y0);
  glColor4f(1, 1, 1, a);
  glTexCoord2f(u0, v1); glVertex2f(x1b, y1);
  glTexCoord2f(u0 + du, v1); glVertex2f(x1a, y1);
  glEnd();
}

} // namespace

namespace {
// Where one plain glyph of a font lies and how far it moves the pen, in GL units at the text
// routine's glyph size (its size / 4.1 x 1.08), with the UI scale in force.
struct TGlyphPlace {
  uint8_t code;          // the sheet's cell (a small capital's capital)
  float s;               // the glyph's own size
  float x, y, W, H;      // the quad from the pen
  float advance;
  float u0, v0, du, dv;  // the sheet's rectangle
};
// Pure arithmetic without GL calls, shared by drawchar, inkextent and glyphmeasure. A changed
// factor here therefore moves the drawing and its measure together. tallglyphs affects just the
// sheet's rows, never the advance, which is why glyphmeasure can leave it out.
TGlyphPlace placeglyph(uint8_t c, const TUIFont& font, float size, float uiscale, bool tallglyphs = false) {
  float s = size * 0.91f * 1.22f;
  const bool small = font.smallcaps && islowercase(c);
  if (small) {
    // The code is replaced before the width lookup, so a small capital uses its capital's width.
    // It comes out 0.85 as tall but 0.85 * 1.1 = 0.935 as wide.
    c = uppercase(c);
    s *= 0.85f;
  }
  const float base = 0.96f * 1.15f * 1.2f * 0.1f * s * uiscale;
  const float W = base * font.widths[c] / 100.0f * font.heightfactor * font.widthfactor * (small ? 1.1f : 1.0f);
  float dx = 0.03f * s - 0.002f, dy = 0.006f * s;
  if (small) {
    dx += 0.0065f * s;
    dy += 0.0035f * s;
  }
  // The first part grows with the glyph's width; the second is the font's fixed extra, the same
  // for narrow and wide letters of one size.
  const float advance = 0.7f * 1.08f * W + 0.7f * 0.5f * base * font.extraadvance;
  const float pitch = 0.062383033f;
  const float k = tallglyphs ? pitch : 0.0625f;
  const float du = 1.2f * 0.94f * pitch * font.widths[c] / 100.0f, dv = 0.94f * k;
  const float u0 = static_cast<float>(c % 16) * pitch - 0.1f * du;
  // The sheet has 16 by 16 cells with code 0 in the row of highest v. 'A' (65) is in column 65 %
  // 16 = 1 and row 15 - 65 / 16 = 11, counted from v = 0.
  const float v0 = static_cast<float>(15 - c / 16) * k - 0.04f * dv;
  return {c,  s, dx - 0.056f * W, dy - 0.8f * font.vshift / 639 * s, W, 0.1f * s * font.heightfactor, advance,
          u0, v0, du, dv};
}

// The glyph size of text size 1: what the text routine hands a glyph.
constexpr float UNITGLYPHSIZE = 1 / 4.1f * 1.08f;
// The symbol sheet's line under a search mark.
constexpr uint8_t UNDERLINEGLYPH = 8;

// Where a symbol's cell lies on the symbol sheet.
struct TSymbolCell {
  float u0, v0, du, dv;
};
// The symbol sheet has 16 columns and 8 rows, row 0 at the highest v. Cell 18 is column 2, row 1:
// u0 = 0.003 + 0.124 = 0.127 and v0 = 0.034 + 0.12 * 6 = 0.754.
TSymbolCell symbolcell(uint8_t c) {
  const int32_t cell = TTSRDialogs::glyphindex(symbolmap(c));
  return {0.003f + 0.062f * static_cast<float>(cell % 16), 0.034f + 0.12f * static_cast<float>(7 - cell / 16), 0.048f,
          0.2f * 0.3f / 0.54f};
}

// What one font glyph advances the overlay's text routine at size 1, in measure units (the layout
// multiplies measures by 11.5). The measure follows the drawing, so what is laid out is what shows.
float glyphmeasure(uint8_t c, const TUIFont& font, float uiscale) {
  // 639 turns GL units into interface units, the inverse of the division in setuiorigin.
  return placeglyph(c, font, UNITGLYPHSIZE, uiscale).advance * 639 / MEASUREUNIT;
}
} // namespace

// The result is in measure units; times 11.5 and the text size it becomes interface units, as
// cuttext does it. Font codes take no width and do not switch the font, so a text of mixed fonts
// is measured as if it were all in currentfont.
float TTSRApplication::textwidth(const std::string& text, bool aspectcorrection) const {
  const TUIFont& f = uifonts[currentfont];
  const float factors = uiscale * 0.87f * 0.86f * f.heightfactor * (f.widthfactor + f.extraadvance) * 1.22f;
  float w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == static_cast<uint8_t>(MK_TIMERPIE) || c == static_cast<uint8_t>(MK_FONT)) {
      ++i;
      continue;
    }
    // The same test as in drawchar decides between font sheet and symbol sheet; the two must stay
    // alike or measured and drawn widths drift apart.
    if (c > 30 && c != 137 && c != 138) w += glyphmeasure(c, f, uiscale);
    else w += textunits(std::string(1, static_cast<char>(c))) * factors;
  }
  if (aspectcorrection && width() > 0) {
    // Neutral in a 4:3 window, where height / width is 0.75. At 1920 x 1080 the ratio is 0.5625
    // and the width shrinks to 0.75 of itself. The width() test above keeps the division from
    // failing without a window size.
    w = w / 0.75f * (static_cast<float>(height()) / static_cast<float>(width()));
    if (appopt.aspect169) w = w / 0.75f * 0.5625f;
    if (appopt.aspect1610) w = w / 0.75f * 0.625f;
  }
  return w;
}

// Walks the text as drawtextformatted does, following font codes and stopping at '#', but only
// moves a number instead of drawing. The result is the left and right edge of the visible ink in
// interface units from the starting pen, or 0, 0 when nothing has ink.
TTSRApplication::TInkExtent TTSRApplication::inkextent(const std::string& text, int32_t font, float size) const {
  const float scale = drawnuiscale(), glyphsize = size * UNITGLYPHSIZE;
  const bool tall = host.gamelook().tallglyphs;
  const int32_t kept = currentfont;
  currentfont = font;
  float pen = 0, left = 0, right = 0;
  bool inked = false;
  const auto widen = [&](float x0, float x1) {
    // The first span sets both edges, so the starting pen at 0 does not count as ink.
    left = inked ? std::min(left, x0) : x0, right = inked ? std::max(right, x1) : x1;
    inked = true;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == static_cast<uint8_t>(MK_FONT) && i + 1 < text.size()) {
      if (const int slot = text[++i] - '0'; slot >= 0 && slot < FONTSLOTS) currentfont = slot;
      continue;
    }
    if (c == static_cast<uint8_t>(MK_TIMERPIE)) { // the pie draws where the pen stands, without moving it
      ++i;
      continue;
    }
    if (c == '#') break;
    if (c == 13 || c == 10) continue;
    const TUIFont& f = uifonts[currentfont];
    if (c > 30 && c != 137 && c != 138) {
      const TGlyphPlace g = placeglyph(c, f, glyphsize, scale, tall);
      // The letter's light ink places it; a glyph without light ink (a dark symbol) by all of its ink.
      TInkSpan span;
      if (!uiblendingoff) span = f.ink->letterspan(g.code, tall, g.u0, g.v0, g.du, g.dv);
      if (!uiblendingoff && span.empty()) span = f.ink->span(g.code, tall, g.u0, g.v0, g.du, g.dv);
      if (!span.empty()) widen(pen + g.x + span.x0 * g.W, pen + g.x + span.x1 * g.W);
      pen += g.advance;
    } else { // a symbol's quad, as the symbol sheet draws it
      // Repeats the sizes of drawchar's symbol branch for effect 0: a lead of 0.0667 * s * h, a
      // quad of 0.95 * 0.08 * s, and twice the lead as advance. A change there has to be made here
      // too.
      const float s = 0.88f * glyphsize;
      const float h = textwidth(std::string(1, static_cast<char>(c)), false) / 2 * appopt.letterspacing;
      widen(pen + 0.0667f * s * h, pen + 0.0667f * s * h + 0.95f * 0.08f * s * scale);
      pen += 2 * 0.0667f * s * h;
    }
  }
  // Put back before either return, so measuring leaves the font in force for the caller.
  currentfont = kept;
  if (!inked) return {0, 0};
  return {left * 639, right * 639};
}

// Besides binding the symbol sheet this sets plain alpha blending, so a caller that wants additive
// glow has to set its blend function after this call.
void TTSRApplication::bindfont() {
  bindtexture(static_cast<uint32_t>(tex_font));
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void TTSRApplication::setuiorigin(float x, float y) {
  glLoadIdentity();
  // Interface coordinates start at the upper left with y downwards, 639 to one GL unit, hence the
  // negated y below. The matrix is replaced, not pushed, so an earlier transformation is lost.
  glTranslatef(-0.635f, 0.445f, -1.5f);
  glTranslatef(x / 639, -y / 639, 0);
}

float TTSRApplication::textpulse(int32_t effect) const {
  // Swings between -1 and 1. A glow of 0.65 + 0.4 * pulse therefore runs from 0.25 to 1.05 before
  // glowalpha scales it.
  return std::sin(2 * getangle(effect == -5 ? 3 : 2) * 3.14159f / 180);
}

// Sends the queued quads out in their one texture and colour. With an empty queue and the pen at 0
// it does nothing, so it can be called before any direct drawing.
void TTSRApplication::flushglyphs() {
  if (!glyphs.vertices.empty()) {
    bindtexture(static_cast<uint32_t>(glyphs.texture));
    glColor4f(glyphs.colour.r, glyphs.colour.g, glyphs.colour.b, glyphs.colour.a);
    std::vector<TQuadCorner> corners;
    corners.reserve(glyphs.vertices.size() / 4);
    // Four floats per corner (x, y, u, v) and four corners per glyph, so one queued glyph is 16
    // floats.
    for (size_t i = 0; i + 3 < glyphs.vertices.size(); i += 4)
      corners.push_back({glyphs.vertices[i], glyphs.vertices[i + 1], 0, glyphs.vertices[i + 2], glyphs.vertices[i + 3]});
    overlayquads.add(corners.data(), corners.size());
    glyphs.vertices.clear();
  }
  // The matrix catches up with the pen, so the next unbatched glyph starts where the batch ended.
  if (glyphs.pen != 0) glTranslatef(glyphs.pen, 0, 0);
  glyphs.pen = 0;
}

void TTSRApplication::batchglyph(const TUIFont& font, uint8_t c, const TGlyphRect& quad, const TGlyphRect& tex) {
  TInkSpan ink;
  // Only blending makes the sheet's empty texels paint nothing; without it the whole cell shows.
  if (!uiblendingoff) ink = font.ink->span(c, host.gamelook().tallglyphs, tex.x, tex.y, tex.w, tex.h);
  if (ink.empty()) return; // a blank
  // Position and texture are trimmed by the same fractions, so the letter keeps its place and
  // scale while the quad shrinks to its ink. A quad at 0.1 of width 0.2 with ink from 0.25 to 0.75
  // goes from 0.15 to 0.25.
  const float x0 = quad.x + ink.x0 * quad.w, x1 = quad.x + ink.x1 * quad.w;
  const float y0 = quad.y + ink.y0 * quad.h, y1 = quad.y + ink.y1 * quad.h;
  const float u0 = tex.x + ink.x0 * tex.w, u1 = tex.x + ink.x1 * tex.w;
  const float v0 = tex.y + ink.y0 * tex.h, v1 = tex.y + ink.y1 * tex.h;
  const float corners[16] = {x0, y0, u0, v0, x1, y0, u1, v0, x1, y1, u1, v1, x0, y1, u0, v1};
  glyphs.vertices.insert(glyphs.vertices.end(), corners, corners + 16);
}

// Draws one code at the pen and advances it: queued glyphs advance glyphs.pen, direct ones the
// matrix. symbol forces the symbol sheet even for a code the font sheet has.
void TTSRApplication::drawchar(uint8_t c, float alpha, int32_t effect, float size, bool symbol) {
  if (c == 13 || c == 10) return;
  if (!symbol && c > 30 && c != 137 && c != 138) {
    const TUIFont& font = uifonts[currentfont];
    if (font.texture <= 0) return;
    // Slot 1 keeps its own colour whatever the text's state; just the alpha comes from the caller.
    const TTSRColour colour = currentfont == 1 ? TTSRColour{font.r, font.g, font.b, alpha}
                                               : TTSRColour{textcolour.r, textcolour.g, textcolour.b, alpha};
    const bool batch = glyphs.active && effect == 0;
    if (batch) {
      const TTSRColour& b = glyphs.colour;
      // A batch has a single texture and colour, so a change of either sends out what is queued
      // before the new values are stored.
      if (glyphs.texture != static_cast<uint32_t>(font.texture) || b.r != colour.r || b.g != colour.g ||
          b.b != colour.b || b.a != colour.a) {
        // The pen is hidden from flushglyphs so that it draws without moving the matrix. Later
        // quads keep counting from the same origin, and the pen is put back unchanged.
        const float pen = glyphs.pen;
        glyphs.pen = 0;
        flushglyphs();
        glyphs.pen = pen;
        glyphs.texture = static_cast<uint32_t>(font.texture);
        glyphs.colour = colour;
      }
    } else {
      flushglyphs();
      bindtexture(static_cast<uint32_t>(font.texture));
      glColor4f(colour.r, colour.g, colour.b, colour.a);
    }
    const TGlyphPlace g = placeglyph(c, font, size, uiscale, host.gamelook().tallglyphs);
    const float W = g.W, H = g.H, s = g.s, u0 = g.u0, v0 = g.v0, du = g.du, dv = g.dv;
    c = g.code;
    if (underline.on) {
      TInkSpan ink{0, 1, 0, 1};
      // The letter's light ink, as the text's measure places it.
      if (!uiblendingoff) ink = font.ink->letterspan(c, host.gamelook().tallglyphs, u0, v0, du, dv);
      // A run of marked letters gets one piece of line per letter. Inner pieces cover the full
      // advance so they join; the run's two ends stop at the letters' ink. A lone marked blank
      // gives x0 = x1 and no line.
      const float x0 = !underline.first ? 0 : ink.empty() ? g.x : g.x + ink.x0 * W;
      const float x1 = !underline.last ? g.advance : ink.empty() ? g.x : g.x + ink.x1 * W;
      drawunderline(x0, x1, alpha, size);
      // drawunderline has bound the symbol sheet and set textcolour. A queued glyph needs no
      // repair, because flushglyphs binds its own texture and colour.
      if (!batch) {
        bindtexture(static_cast<uint32_t>(font.texture));
        glColor4f(colour.r, colour.g, colour.b, colour.a);
      }
    }
    if (batch) {
      batchglyph(font, c, {glyphs.pen + g.x, g.y, W, H}, {u0, v0, du, dv});
      // Blanks are not queued, but their advance still counts.
      glyphs.pen += g.advance;
      return;
    }
    glTranslatef(g.x, g.y, 0);
    switch (effect) {
    case -1:
      glTranslatef(0, 0.01f * H, 0);
      glyphquad(W, 0.96f * H, u0, v0 + 0.003f, du, 0.96f * dv);
      glTranslatef(0, -0.01f * H, 0);
      break;
    case -3:
      glowquad(-0.008f, W - 0.008f, 0, v0 + dv, W + 0.001f, 0.001f, H, v0, u0, du,
               (0.65f + 0.4f * textpulse(effect)) * glowalpha);
      break;
    case -5:
      glTranslatef(0.004f * s, -0.012f * s, 0);
      glowquad(-0.008f, W - 0.008f, 0.2f * H, v0 + 0.8f * 0.9f * dv, W + 0.001f, 0.001f, H, v0, u0, du,
               0.8f * (0.85f + 0.1f * textpulse(effect)) * glowalpha);
      glTranslatef(-0.004f * s, 0.012f * s, 0);
      break;
    case -4:
      glowquad(0.001f, W + 0.001f, 0.011f, v0, W - 0.048f, -0.048f, 0.011f + 1.2f * H, v0 + dv, u0, du,
               0.7f + 0.3f * textpulse(effect));
      break;
    default:
      glyphquad(W, H, u0, v0, du, dv);
      break;
    }
    // Together with the move before the switch this adds up to the advance in x and zero in y. An
    // effect that shifts the matrix must undo its shift for this to hold.
    glTranslatef(g.advance - g.x, -g.y, 0);
    return;
  }

  flushglyphs();

  // From the symbol sheet.
  bindfont();
  glColor4f(textcolour.r, textcolour.g, textcolour.b, alpha);
  const float s = 0.88f * size;
  const float h = textwidth(std::string(1, static_cast<char>(c)), false) / 2 * appopt.letterspacing;
  if (underline.on) {
    drawunderline(0, 2 * 0.0667f * s * h, alpha, size);
    bindfont();
    glColor4f(textcolour.r, textcolour.g, textcolour.b, alpha);
  }
  const auto [u0, v0, du, dv] = symbolcell(c);
  const float H = 0.1f * s;
  // A positive effect is the width in thousandths of the height: 500 makes the quad half as wide
  // as high, before the factor 0.95 below.
  float W = effect > 0 ? effect / 1000.0f * 0.1f * s : 0.08f * s * uiscale;
  // A solid thin rule, so texturing is off while it is drawn. It returns before the pen moves, in
  // line with its zero width in textunits.
  if (c == 5) {
    glDisable(GL_TEXTURE_2D);
    beginprimitive(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(0.08f * s * 10.5f, 0);
    glVertex2f(0.08f * s * 10.5f, 0.05f * H);
    glVertex2f(0, 0.05f * H);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    return;
  }
  glTranslatef(0.0667f * s * h + (effect > 0 ? 0.0167f * s * h : 0), 0, 0);
  W *= 0.95f;
  switch (effect) {
  case -3:
    glowquad(-0.008f, W - 0.008f, 0, v0 + dv, W + 0.001f, 0.001f, H, v0, u0, du, (0.65f + 0.4f * textpulse(effect)) * glowalpha);
    break;
  case -5:
    glowquad(-0.008f, W - 0.008f, 0.1f * H, v0 + 0.9f * dv, W + 0.001f, 0.001f, H, v0, u0, du,
             (0.85f + 0.1f * textpulse(effect)) * glowalpha);
    break;
  case -4:
    glowquad(0.001f, W + 0.001f, 0.011f, v0, W - 0.048f, -0.048f, 0.011f + 1.2f * H, v0 + dv, u0, du,
             0.7f + 0.3f * textpulse(effect));
    break;
  case -1:
    glyphquad(W, 0.96f * H, u0, v0 + 0.003f, du, 0.96f * dv);
    break;
  default:
    glyphquad(W, H, u0, v0, du, dv);
    break;
  }
  // Without a positive effect the two moves make the full advance of 2 * 0.0667 * s * h. With one,
  // 0.0667 + 0.0167 forward and 0.0833 back leave the pen practically where it was, so the symbol
  // takes no room.
  glTranslatef(effect > 0 ? -0.0833f * s * h : 0.0667f * s * h, 0, 0);
}

// x0 and x1 count from the pen, which is back in place at the end. The symbol sheet stays bound,
// so a caller drawing directly from a font sheet has to bind it again.
void TTSRApplication::drawunderline(float x0, float x1, float alpha, float size) {
  flushglyphs(); // the matrix stands at the pen
  if (x1 <= x0) return;
  bindfont();
  glColor4f(textcolour.r, textcolour.g, textcolour.b, alpha);
  const auto [u0, v0, du, dv] = symbolcell(UNDERLINEGLYPH);
  // The middle of the symbol's line, stretched: the same line at any length.
  glTranslatef(x0, 0, 0);
  // Uses the fifth of the cell from 0.4 to 0.6 of its width, away from the line's ends, so
  // stretching does not distort them.
  glyphquad(x1 - x0, 0.1f * 0.88f * size, u0 + 0.4f * du, v0, 0.2f * du, dv);
  glTranslatef(-x0, 0, 0);
}

// Draws a round timer whose fill is coded in the byte after MK_TIMERPIE. The pen does not move
// sideways, but the matrix comes slightly nearer the viewer, and the symbol sheet and a white
// colour are left set.
void TTSRApplication::drawtimerpie(uint8_t c, float alpha, int32_t effect, float size) {
  if (effect < 0) return;
  flushglyphs();
  const float s = 0.88f * size, H = 0.1f * s;
  const float W = effect > 0 ? effect / 1000.0f * 0.1f * s * uiscale / 1.18f : 0.08f * s * uiscale / 1.18f;
  // The code is 100 plus the percentage: 150 fills half, 200 the whole pie.
  const float p = (static_cast<float>(symbolmap(c)) - 100) / 100;
  const float cx = (host.activeseat() == 1) ? 2.0f / 639 : 5.0f / 639;
  const auto rim = [&](int i, float k) {
    // i is the percentage of the way round. It starts at the top and, because of the negated sine,
    // runs to the left: 25 is the leftmost point.
    const float t = static_cast<float>(i) / 100 * 2 * 3.14159f;
    glVertex2f(1.15f * (0.4f * W - std::sin(t) * W / 2 * k) + cx, 0.58f * H + std::cos(t) * H / 2 * k + 1.5f / 639);
  };
  glDisable(GL_TEXTURE_2D);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  beginprimitive(GL_TRIANGLE_FAN);
  glColor4f(0, 0, 0, 0.8f * alpha);
  glVertex2f(1.15f * 0.4f * W + cx, 0.58f * H + 1.5f / 639);
  glColor4f(0, 0, 0, 0.55f * alpha);
  bool passed = false;
  for (int i = 0; i <= 100; ++i) {
    // The dark disc is a full circle, but beyond the filled part it has a rim point just every
    // tenth step. At p = 0.5 it uses 0 to 50, then 60, 70 and so on to 100.
    if (passed && i % 10 != 0 && i != 100) continue;
    rim(i, 1);
    if (static_cast<float>(i + 1) / 100 > p) passed = true;
  }
  glEnd();
  // Lifts the white wedge in front of the dark disc, so they do not share one depth.
  glTranslatef(0, 0, 0.002f);
  beginprimitive(GL_TRIANGLE_FAN);
  glColor4f(1, 1, 1, alpha);
  glVertex2f(1.15f * 0.4f * W + cx, 0.58f * H + 1.5f / 639);
  glColor4f(1, 1, 1, 0.6f * alpha);
  // The wedge ends at p; at 0 there is a single rim point and the fan shows nothing.
  for (int i = 0; i <= 100 && static_cast<float>(i) / 100 <= p; ++i) rim(i, 0.95f);
  glEnd();
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, alpha);
  bindfont();
}

// Draws at the matrix, colour and blending the caller has set up, at alpha 1. Unlike
// drawtextformatted it does not cut, align or stop at '#'.
void TTSRApplication::drawtextglyphs(const std::string& text, int32_t effect, float size) {
  if (!uioverlay) return;
  glEnable(GL_TEXTURE_2D);
  glTranslatef(0, 0.22f * -0.0516432f * size, 0);
  bool pie = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    glTranslatef(0, 0, 0.0005f); // later glyphs win the depth test
    if (c == static_cast<uint8_t>(MK_FONT) && i + 1 < text.size()) {
      const int slot = text[i + 1] - '0';
      if (slot >= 0 && slot < FONTSLOTS) currentfont = slot;
      ++i;
      continue;
    }
    if (c == static_cast<uint8_t>(MK_TIMERPIE)) {
      pie = true;
      continue;
    }
    if (pie) {
      drawtimerpie(c, 1, 0, size);
      pie = false;
    } else {
      drawchar(c, 1, effect, size, false);
    }
  }
}



void TTSRApplication::pointerui(float& x, float& y) const {
  const float f = aspectfactor();
  const float w = static_cast<float>(std::max(width(), 1)), h = static_cast<float>(std::max(height(), 1));
  // The 4:3 area spans f window widths, centred; 809 x 607 units from corner to corner.
  x = (static_cast<float>(hoverx) + (w * f - w) / 2) / (w * f) * 809;
  y = static_cast<float>(hovery) / h * 607;
}

// Shortens text in place until it fits. The cut part comes back with a leading '>' when wrapping
// or pointed at; otherwise the text gets ".." and the result is empty. A mask of "~" turns off
// word breaks and the returned rest.
std::string TTSRApplication::cuttext(std::string& text, float size, float x, float y, float widthlimit, bool wrap,
                                     const std::string& mask, float margin) const {
  const float budget = widthlimit + 10 + (text.size() >= 20 ? 30 : 0);
  // With a limit of 200, at least 20 characters, x = 20, margin 90 and an aspect factor of 1,
  // budget is 240 and room is 240 - 20 + 90 - 50 = 260.
  const float room = budget - x + margin - 50 / aspectfactor();
  std::string cut;
  while (!text.empty() && textwidth(text, false) * 11.5f * size > room) {
    cut.insert(cut.begin(), text.back());
    text.pop_back();
  }
  if (cut.empty()) return "";
  if (mask != "~") {
    // Break at a word where one lies near.
    size_t moved = 0;
    // Moves the started word over to the rest, at most 15 characters. "alpha be" with "ta" already
    // cut becomes "alpha " and "beta"; the blank stays with the text.
    while (!text.empty() && text.back() != ' ' && moved < 15) {
      cut.insert(cut.begin(), text.back());
      text.pop_back();
      ++moved;
    }
    if (text.empty() || (moved >= 15 && text.back() != ' ')) {
      text += cut.substr(0, moved); // no blank near: cut inside the word
      cut.erase(0, moved);
    }
  }
  if (cut.empty()) return "";
  float px = 0, py = 0;
  pointerui(px, py);
  // The pointer counts as on the text over the whole permitted width, not just the visible
  // letters, and 16 * size units down from y.
  const bool pointed = px >= x && px <= budget + margin && py >= y && py <= y + 16 * size;
  if ((wrap || pointed) && mask != "~") return ">" + cut;
  // The text stays as it stands before the "..": "AB " becomes "AB ..".
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "..") != 0) text += "..";
  return "";
}

// Handles second text, heading mark, cutting, placing and colouring in that order, then draws.
// rest receives what cuttext returned for the first part; a second text's rest is not passed on.
void TTSRApplication::drawtextformatted(const std::string& intext, int32_t state, float size, float x, float y,
                                        float texeloffset, int32_t style, int32_t alignment, float alpha,
                                        float widthlimit, bool wrap, const std::string& mask, float margin,
                                        std::string* rest) {
  if (rest) rest->clear();
  std::string text = intext;
  if (margin == -1) margin = 90;
  const float f = aspectfactor();

  // What follows the marker is drawn first, by a call of its own, 180 / f further right; a leading
  // '\r' also puts it lower and larger. A font code in it is then still in force when the first
  // part begins.
  if (const size_t second = text.find(static_cast<char>(MK_SECONDTEXT)); second != std::string::npos) {
    const std::string tail = text.substr(second + 1);
    if (!tail.empty() && tail[0] == '\r')
      drawtextformatted(tail.substr(1), state, size * 1.3f, x + 180 / f, y + 24 * size, texeloffset, style, alignment,
                        alpha, widthlimit, wrap, mask, margin, nullptr);
    else
      drawtextformatted(tail, state, size * 1.1f, x + 180 / f, y, texeloffset, style, alignment, alpha, widthlimit,
                        wrap, mask, margin, nullptr);
    text.resize(second);
  } else if (!text.empty() && text[0] == '!') {
    text.erase(0, 1);
    y += 10;
    size *= 1.3f;
  }

  if (widthlimit > 0) {
    const std::string offered = cuttext(text, size, x, y, widthlimit, wrap, mask, margin);
    if (rest) *rest = offered;
  }
  // Style 11 cuts the text and fills rest without drawing. It leaves before the context test, so
  // it gives its result without a GL context.
  if (style == 11) return;
  if (!text.empty() && text[0] == '>') return;
  if (!hascontext()) return;

  if (!uiblendingoff) glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glLoadIdentity();
  float o = 0;
  // State 1 shifts the text up and left, state 2 down and right by the same amount; a texeloffset
  // of practically 0 keeps it still.
  if (state == 1 && style != 2) o = 0.0025f;
  if (state == 2) o = -0.0025f;
  if (texeloffset <= 0.00001f) o = 0;
  glTranslatef(-0.635f - o, 0.445f + o, -1.5f);
  if (style == 9) {
    glRotatef(-25, 1, 0, 0);
    glTranslatef(0.2112676f, -0.1251956f, 0);
    glScalef(0.8f, 0.8f, 0.8f);
    if (alpha < 1) size *= alpha;
  }
  // Compensates for the growth of larger text: size 2 starts 5 units further left and 10 lower
  // than size 1.
  glTranslatef((x - (size - 1) * 5) / 639, -((size - 1) * 10 + y) / 639, 0);
  // From here on size is the glyph scale that drawchar expects, no longer the caller's text size;
  // inkextent makes the same conversion through UNITGLYPHSIZE.
  size /= 4.1f;
  if (alignment == 1 || alignment == 2) {
    const float w = (textwidth(text, false) * 0.076f + 0.04f) * size;
    glTranslatef(alignment == 1 ? -w / 2 : -w, 0, 0);
  }

  // The focus colour needs both a style of 1 or 2 and a state of 1 or 2. State 3 takes the
  // disabled colour in any style.
  const TTSRColour& c = (style == 1 || style == 2) && (state == 1 || state == 2) ? appopt.colfocus
                        : state == 3                                           ? appopt.coldisabled
                                                                               : appopt.colfont;
  textcolour = {c.r, c.g, c.b, c.a * alpha};
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  int32_t effect = 0;
  // These styles draw a backdrop for a caption: nothing at highlight 3, a dark shadow at 4,
  // otherwise an additive glow. The early exit restores the state because blending and lighting
  // have been changed already.
  if (style == 5 || style == 8) {
    if (appopt.highlight == 3) {
      restoretextstate();
      return;
    }
    if (appopt.highlight == 4) {
      // A soft shadow below the caption.
      glTranslatef(0, (-12 - y / 40) / 639 * 0.1f, 0);
      textcolour = {0, 0, 0, 0.5f * alpha};
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      const float pulse = style == 5 ? 0.7f + 0.4f * std::sin(2 * getangle(2) * 3.14159f / 180) : 0.8f;
      const TTSRColour& g = appopt.coldisabled;
      textcolour = {g.r, g.g, g.b, pulse * alpha};
    }
  }

  // Plain glyphs of one sheet and colour go out as one batch of quads.
  glyphs.active = true;
  bool pie = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<uint8_t>(text[i]);
    if (ch == static_cast<uint8_t>(MK_FONT) && i + 1 < text.size()) {
      const int slot = text[i + 1] - '0';
      if (slot >= 0 && slot < FONTSLOTS) currentfont = slot;
      ++i;
      continue;
    }
    if (ch == static_cast<uint8_t>(MK_TIMERPIE)) {
      pie = true;
      continue;
    }
    if (ch == '#') break;
    if (pie) {
      drawtimerpie(ch, textcolour.a, effect, size * 1.08f);
      pie = false;
      continue;
    }
    // mask runs parallel to text, and '#' marks a letter to underline. Its length need not match,
    // for instance after a cut. With "..##." letter 2 is the first of the run and letter 3 the
    // last.
    const auto marked = [&](size_t k) { return k < mask.size() && k < text.size() && mask[k] == '#'; };
    if (marked(i)) underline = {true, i == 0 || !marked(i - 1), !marked(i + 1)};
    drawchar(ch, textcolour.a, effect, size * 1.08f, false);
    underline = {};
  }
  // The last glyphs are still queued here; they have to go out before restoretextstate switches
  // blending off and resets the state.
  flushglyphs();
  glyphs.active = false;
  restoretextstate();
}

// Leaves blending off and textcolour white, so code that draws blended text afterwards has to
// enable blending itself. Lighting comes back unless the options rule it out.
void TTSRApplication::restoretextstate() {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_BLEND);
  if (!appopt.nolighting) glEnable(GL_LIGHTING);
  textcolour = {1, 1, 1, 1};
}

} // namespace framework
