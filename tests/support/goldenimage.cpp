/*
 * Stores, loads and compares pictures held as tightly packed RGB bytes, and finds where a card
 * stack shows in a window. expectgolden ties the first half together: it reads the stored PNG,
 * counts the changed pixels and writes the new picture out when too many differ. For the second
 * half stackcover draws one stack at half size, reads it through readback and marks the lit
 * pixels, and coverbox turns these into window coordinates. The drawing and reading functions need
 * a current OpenGL context.
 */
#include "goldenimage.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cardtable/hooks.h"
#include "cardtable/scene.h"
#include "platform/files.h"

namespace testsupport {

bool writepng(const std::string& path, const std::vector<uint8_t>& rgb, int w, int h) {
  // A buffer larger than the picture is accepted; a smaller one would make the row loop read past
  // its end.
  if (w <= 0 || h <= 0 || rgb.size() < static_cast<size_t>(w) * h * 3) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  // libpng reports errors by jumping back here, so a failure in any later png call ends in this
  // branch. The three handles are set before setjmp and not changed until the cleanup, which keeps
  // them valid after the jump.
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_write_struct(&p, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(p, f);
  png_set_IHDR(p, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(p, info);
  for (int y = 0; y < h; ++y) png_write_row(p, rgb.data() + static_cast<size_t>(y) * w * 3);
  png_write_end(p, nullptr);
  png_destroy_write_struct(&p, &info);
  // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed
  // write.
  return std::fclose(f) == 0;
}

bool readpng(const std::string& path, std::vector<uint8_t>& rgb, int& w, int& h) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  // The format must be set between the two read calls: PNG_IMAGE_SIZE depends on it, and libpng
  // converts other colour types to it. If the second call fails, w, h and rgb have already been
  // changed.
  img.format = PNG_FORMAT_RGB;
  w = static_cast<int>(img.width);
  h = static_cast<int>(img.height);
  rgb.resize(PNG_IMAGE_SIZE(img));
  return png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr) != 0;
}

std::vector<uint8_t> readback(int w, int h) {
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 3), rgb(rows.size());
  // By default OpenGL pads rows to 4 bytes. A 5 pixel row would then take 16 bytes instead of 15
  // and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  const size_t row = static_cast<size_t>(w) * 3;
  for (int y = 0; y < h; ++y) // OpenGL's rows run bottom-up
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row), row,
                rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  return rgb;
}

size_t changedpixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t changed = 0;
  // Only the length both pictures share is compared, so callers check the sizes first. A
  // difference of 24 in all three channels does not count, but 25 in a single one does.
  for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(a[i + c] - b[i + c]) > 24) {
        ++changed;
        break;
      }
  return changed;
}

TBox changedbox(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width) {
  return changedbox(a, b, width, {0, 0, 1 << 30, 1 << 30});
}

TBox changedbox(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, const TBox& within) {
  // The inverted start lets the first changed pixel set all four edges. With no change x1 stays
  // below x0, which is what empty() tests.
  TBox box{1 << 30, 1 << 30, -1, -1};
  for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
    // i / 3 is the pixel's index: at width 10, byte 75 is pixel 25, so x is 5 and y is 2.
    const int x = static_cast<int>(i / 3 % static_cast<size_t>(width)), y = static_cast<int>(i / 3 / static_cast<size_t>(width));
    if (x < within.x0 || x > within.x1 || y < within.y0 || y > within.y1) continue;
    const int diff = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
    if (diff <= 24) continue;
    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
  }
  return box;
}

void expectgolden(const std::string& path, const std::string& name, const std::vector<uint8_t>& shot, int width,
                  int height) {
  // Only the first character is looked at. A failed ASSERT leaves this function but not the
  // calling test.
  if (const char* write = std::getenv("DEZOD_WRITE_GOLDEN"); write && *write == '1') {
    ASSERT_TRUE(platform::forcedirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(writepng(path, shot, width, height));
    return;
  }
  std::vector<uint8_t> stored;
  int w = 0, h = 0;
  ASSERT_TRUE(readpng(path, stored, w, h)) << "no golden picture; run with DEZOD_WRITE_GOLDEN=1";
  ASSERT_EQ(w, width);
  ASSERT_EQ(h, height);
  const size_t changed = changedpixels(shot, stored);
  // One pixel in 500: a 640 x 480 picture may differ in 614 pixels.
  const size_t allowed = static_cast<size_t>(width) * height / 500;
  if (changed > allowed) writepng(name + "-actual.png", shot, width, height);
  EXPECT_LE(changed, allowed) << "differs from the stored picture; see " << name << "-actual.png";
}

std::string TBox::text() const {
  return std::to_string(x0) + ".." + std::to_string(x1) + " x " + std::to_string(y0) + ".." + std::to_string(y1);
}

TCover stackcover(int w, int h, int32_t s) {
  GLfloat projection[16];
  glMatrixMode(GL_PROJECTION);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  // The scale is multiplied in front of the saved projection, so it acts on the projected picture
  // and shrinks it about the window's centre. Things up to twice as far from the centre as the
  // window's edge come into view.
  glLoadIdentity();
  glScalef(0.5f, 0.5f, 1);
  glMultMatrixf(projection);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  cardtable::renderstate = 0;
  cardtable::drawstacks(0, s);
  glFinish();
  const std::vector<uint8_t> px = readback(w, h);
  // Puts the caller's projection back. The modelview matrix stays at identity, and the back buffer
  // now holds the lone stack.
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(projection);
  glMatrixMode(GL_MODELVIEW);
  TCover c{w, h, std::vector<uint8_t>(size_t(w) * h)};
  // The three channels are summed, so a nearly black pixel such as 10, 10, 10 still counts as
  // background.
  for (size_t i = 0; i < c.on.size(); ++i) c.on[i] = px[3 * i] + px[3 * i + 1] + px[3 * i + 2] > 30;
  return c;
}

TBox coverbox(const TCover& c) {
  TBox b{c.w, c.h, -1, -1};
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.on[size_t(y) * c.w + x])
        b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
  if (b.empty()) return b;
  // Undoes the half size about the centre. With n = 800, 300 maps to (300 - 400) * 2 + 400 = 200,
  // and 100 maps to -200, which lies outside the window.
  const auto back = [](int v, int n) { return (v - n / 2) * 2 + n / 2; };
  return {back(b.x0, c.w), back(b.y0, c.h), back(b.x1, c.w), back(b.y1, c.h)};
}

TBox stackbox(int w, int h, int32_t s) { return coverbox(stackcover(w, h, s)); }

} // namespace testsupport
