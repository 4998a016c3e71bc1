// Cells and regions of the UI atlas "elem.bmp" (with its mask "elema.bmp"), shared by the picture generator
// and the element drawing.
//
// The atlas is 8 columns x 5 rows. Cell c covers the texture rectangle
//   u = (c mod 8) * 0.125 .. + 0.125,   v = (c div 8) * 0.2 .. + 0.2,
// with v counted from the bottom of the picture, as the loader uploads it (bottom row first). So cell row 0
// is the bottom row of the picture file. Cell 1 is four cells wide (1..4).
//
//   v row | col 0        1            2    3    4           5            6             7
//   ------+------------------------------------------------------------------------------------------
//     4   | 32 info      33 ok        34 settings 35 sound 36 warning 37 -  38 -       39 -
//     3   | 24 sel.left  25 sel.right 26 list up  27 list down 28 bar top  29 -  30 title band 31 -
//     2   | 16 minimize  17 resize    18 move     19 close  20 bar low  21 help 22 frame left 23 frame bottom
//     1   |  8 plus       9 minus     10 prev     11 next   12 chat     13 name 14 frame right 15 frame top
//     0   |  0 plain     [1 button face ........................]      5 marker 6 check off  7 check on
//
// Two regions the drawing reads by coordinates would lie on cells that hold pictures: the stretch bar in
// column 5 would cover cell 21 and the dialog title band would cover the unchecked check box (cell 6).
// They live in free cells instead: the stretch bar in column 4 (cells 20 and 28), the title band in cell 30.
// The four frame strips keep their place in the right quarter (cells 14, 15, 22, 23).
#pragma once

namespace elemcell {

inline constexpr int columns = 8;
inline constexpr int rows = 5;

enum : int {
  plainface = 0,   // plain round face under symbol captions
  buttonface = 1,  // stock push button face, four cells wide
  menumarker = 5,  // turning marker: front in the lower half of the cell, back in the upper half
  checkoff = 6,
  checkon = 7,
  plus = 8,
  minus = 9,
  pageprev = 10,
  pagenext = 11,
  chat = 12,
  playername = 13,
  minimize = 16,
  resizegrip = 17,  // also the tooltip switch
  movehandle = 18,
  closebutton = 19,
  helpbutton = 21,
  selectorleft = 24,
  selectorright = 25,
  listup = 26,
  listdown = 27,
  iconinfo = 32,
  iconok = 33,
  iconsettings = 34,
  iconsound = 35,
  iconwarning = 36,
};

struct texrect {
  float u0, v0, u1, v1;
};

constexpr texrect cellrect(int c) {
  return {(c % columns) * 0.125f, (c / columns) * 0.2f, (c % columns) * 0.125f + (c == buttonface ? 0.5f : 0.125f),
          (c / columns) * 0.2f + 0.2f};
}

// Vertical stretch bar (scroll and slider thumbs): top cap, stretched middle, bottom cap.
inline constexpr float stretchu0 = 0.5f, stretchu1 = 0.625f;
inline constexpr float stretchtopv0 = 0.72f, stretchtopv1 = 0.8f;
inline constexpr float stretchmidv0 = 0.48f, stretchmidv1 = 0.72f;
inline constexpr float stretchlowv0 = 0.4f, stretchlowv1 = 0.48f;

// Dialog frame strips, for the strip parameters s, t of 0.05 or 0.55:
// u = s / 4 + 0.75 .. s / 4 + 0.83, v = 2 t / 5 + 0.2 .. 2 t / 5 + 0.36.
constexpr texrect framestriprect(float s, float t) {
  return {s / 4 + 0.75f, 2 * t / 5 + 0.2f, s / 4 + 0.83f, 2 * t / 5 + 0.36f};
}

// Title band under a dialog's title: u runs left to right, v from the band's lower edge to its upper edge.
inline constexpr float titleu0 = 0.7525f, titleu1 = 0.875f;
inline constexpr float titlev0 = 0.6025f, titlev1 = 0.725f;

}  // namespace elemcell
