// Golden pictures of the drawing tests: PNG files, RGB, top row first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

bool writepng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);
bool readpng(const std::string& path, std::vector<uint8_t>& rgb, int& width, int& height);
// The back buffer of the current OpenGL context as RGB, top row first.
std::vector<uint8_t> readback(int width, int height);
// Pixels that differ by more than 24 levels in a channel: rasteriser versions differ in the last
// bits of antialiased edges.
size_t changedpixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
// Compares shot with the stored picture at path, allowing 0.2 % changed pixels (writes
// <name>-actual.png when it differs); with DEZOD_WRITE_GOLDEN=1 stores shot there instead.
void expectgolden(const std::string& path, const std::string& name, const std::vector<uint8_t>& shot, int width,
                  int height);

// Where a table stack shows in a window of width x height, in pixels, top row 0.
struct TBox {
  int x0, y0, x1, y1;
  bool empty() const { return x1 < x0; }
  bool inside(int width, int height) const { return !empty() && x0 >= 0 && y0 >= 0 && x1 < width && y1 < height; }
  std::string text() const;
};
// The box of the pixels in which two pictures of width w differ by more than 24 levels in all;
// only those inside `within`, where it is given.
TBox changedbox(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width);
TBox changedbox(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, const TBox& within);
// Where a stack shows in a picture drawn at half size about the window's centre, so that what
// would lie outside the window is seen too: one byte a pixel of that picture, 1 where it shows.
struct TCover {
  int w = 0, h = 0;
  std::vector<uint8_t> on;
};
// Stack s drawn alone on black at half size about the window's centre.
TCover stackcover(int width, int height, int32_t s);
// The box of what a cover shows, mapped back to the window's pixels.
TBox coverbox(const TCover& cover);
// The box of stack s drawn alone, in the window's pixels.
TBox stackbox(int width, int height, int32_t s);

} // namespace testsupport
