// The UI fonts: glyph sheets with their character widths, text measuring and markup codes.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/glyphink.h"

namespace framework {

class TTSRApplication;

struct TUIFont {
  const char* sheet;     // file name without ".bmp"
  bool smallcaps;
  float heightfactor, widthfactor, extraadvance;
  float r, g, b;         // colour of the glyphs
  float vshift;          // vertical shift
  int32_t texture = -1;  // -1 until loaded
  std::array<int16_t, 256> widths{}; // percent of a cell
  std::shared_ptr<TGlyphInk> ink = std::make_shared<TGlyphInk>(); // where the sheet is inked
};

constexpr int FONTSLOTS = 6;
// The slots text buttons and plain labels are drawn in.
constexpr int32_t BUTTONFONT = 3, LABELFONT = 2;
// Text measures times this are overlay units at text size 1.
constexpr float MEASUREUNIT = 11.5f;
extern TUIFont uifonts[FONTSLOTS];
extern int32_t currentfont;

// Markup inside texts.
constexpr char MK_TIMERPIE = 24, MK_FONT = 25, MK_SECONDTEXT = 30;
constexpr int CWISIZE = 3072; // six rows of 256 little-endian int16
constexpr int MAXGLYPHWIDTH = 255; // in the width table's units; the widest shipped glyph is under 100
bool validcwi(const std::string& data);

// Character 25 followed by the slot number: switches the font (and so the colour).
std::string colorcode(int32_t slot);
// The lines a label of that width shows a text in: cut at a line break, else at the last blank that
// fits (a word longer than a line is cut where the line ends).
std::vector<std::string> wraplabel(const std::string& text, int32_t width);
// Widths of one slot from the contents of f.cwi; false when the data is not a width file.
bool readcwi(const std::string& data, int32_t slot);
// The code drawn from the symbol sheet for a character (the symbol map; others unchanged).
uint8_t symbolmap(uint8_t c);

// Makes the slot current, reads its widths from the user's copy of f.cwi (copied there from the
// installation when missing) and loads its glyph sheet.
void ui_Buildfont(TTSRApplication& app, int32_t slot);

// Sum of the character widths of a text in the current font before the text factors (markup pairs
// count nothing and do not switch the font while measuring).
float textunits(const std::string& text);

} // namespace framework
