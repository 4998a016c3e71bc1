// Picture decoding: row order, colour order, masks and the colour key, TGA, and refusing bad files.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "framework/images.h"
#include "platform/files.h"
#include "support/testsupport.h"

using namespace framework;

namespace {

// Stores the low byte first, so 0x0102 becomes 02 01. It overwrites bytes in place, so the string
// must already be at least at + 2 long; bits above the sixteenth are lost in the cast to char.
void put16(std::string& s, size_t at, uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string& s, size_t at, uint32_t v) {
  put16(s, at, v & 0xFFFF);
  put16(s, at + 2, v >> 16);
}

// A 24-bit bitmap; pixels given top row first as (r, g, b), stored bottom-up (or top-down).
std::string bmp(int w, int h, const std::vector<std::array<uint8_t, 3>>& topfirst, bool topdown = false) {
  // Rows in a bitmap file are padded to a multiple of four bytes: a width of 2 needs 6 bytes and
  // takes 8, a width of 3 needs 9 and takes 12.
  const int stride = (w * 3 + 3) / 4 * 4;
  // The pixels start after 54 bytes, a 14-byte file header and a 40-byte info header. Filling with
  // zeros also sets the row padding and the header fields not written below, among them the
  // compression field, where 0 means uncompressed.
  std::string s(54 + static_cast<size_t>(stride) * h, '\0');
  s[0] = 'B';
  s[1] = 'M';
  put32(s, 2, static_cast<uint32_t>(s.size()));
  put32(s, 10, 54);
  put32(s, 14, 40);
  put32(s, 18, static_cast<uint32_t>(w));
  // A negative height, stored in two's complement, is how the format marks rows kept top first.
  put32(s, 22, static_cast<uint32_t>(topdown ? -h : h));
  put16(s, 26, 1);
  put16(s, 28, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto& p = topfirst[static_cast<size_t>(y) * w + x];
      // With h = 2 the top row, y = 0, goes to file row 1 when stored bottom-up and to file row 0
      // when stored top-down.
      const int filerow = topdown ? y : h - 1 - y;
      const size_t at = 54 + static_cast<size_t>(filerow) * stride + x * 3;
      s[at] = static_cast<char>(p[2]);
      s[at + 1] = static_cast<char>(p[1]);
      s[at + 2] = static_cast<char>(p[0]);
    }
  return s;
}

// Encodes a plain grey picture in memory with libjpeg. The standard error handler ends the process
// on a fatal error, so there is no failure result to check.
std::string jpeg(int w, int h, uint8_t grey) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  // With a null buffer the library allocates one itself and may replace it as it grows. buf and
  // size are therefore read only after jpeg_finish_compress, and the buffer is released with free.
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults give a sequential baseline file, whose frame header has the marker FF C0 that the
  // huge-picture test searches for. They depend on in_color_space, which must be set before this
  // call.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  // Red, green and blue are equal, so the same row serves for every scanline.
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3, grey);
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::string out(reinterpret_cast<char*>(buf), size);
  jpeg_destroy_compress(&c);
  std::free(buf);
  return out;
}

// Builds a TGA with an 18-byte header and no name or palette, so the pixels follow at once. Type 2
// is uncompressed true colour; cut drops that many bytes from the end to fake a truncated file.
// Every pixel gets three bytes, or four at 32 bits, so any other depth is good only for testing
// that the header is refused.
std::string tga(int w, int h, int bits, int type = 2, size_t cut = 0) {
  std::string s(18, '\0');
  s[2] = static_cast<char>(type);
  put16(s, 12, static_cast<uint32_t>(w));
  put16(s, 14, static_cast<uint32_t>(h));
  s[16] = static_cast<char>(bits);
  for (int i = 0; i < w * h; ++i) {
    s += '\x01'; // blue
    s += '\x02';
    s += '\x03'; // red
    if (bits == 32) s += '\x7F';
  }
  s.resize(s.size() - cut);
  return s;
}

const std::array<uint8_t, 3> R{255, 0, 0}, G{0, 255, 0}, B{0, 0, 255}, W{255, 255, 255};

} // namespace

// Both storage orders of the same picture must give the same buffer. At a width of 2 each file row
// carries two padding bytes, which must not turn up in the result.
TEST(Images, BitmapComesOutBottomRowFirstInRgb) {
  testsupport::TempDir dir;
  for (bool topdown : {false, true}) {
    const std::string f = dir.path() + "/pic.bmp";
    ASSERT_TRUE(platform::writefileatomic(f, bmp(2, 2, {R, G, B, W}, topdown)));
    TTexture t;
    std::string err;
    ASSERT_EQ(loadimage(f, "", false, t, err), TImageResult::ok);
    EXPECT_EQ(t.width, 2);
    // Bottom row (B, W) first, then the top row (R, G).
    EXPECT_EQ(t.rgb, (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0})) << topdown;
    EXPECT_TRUE(t.rgba.empty());
  }
}

// The same texture is loaded three times, with no mask, with a fitting mask and with a mask of the
// wrong size, so each load must replace the alpha left by the one before.
TEST(Images, AlphaFromMaskBlueOrFromTheRedColourKey) {
  testsupport::TempDir dir;
  const std::string f = dir.path() + "/card.bmp";
  ASSERT_TRUE(platform::writefileatomic(f, bmp(2, 1, {R, G})));
  TTexture t;
  std::string err;
  ASSERT_EQ(loadimage(f, "", true, t, err), TImageResult::ok);
  EXPECT_EQ(t.rgba, (std::vector<uint8_t>{255, 0, 0, 0, 0, 255, 0, 255})); // pure red is the colour key

  // The companion mask "carda.bmp" gives alpha from its blue channel, after the header fix.
  std::string mask = bmp(2, 1, {{0, 0, 10}, {0, 0, 200}});
  // Spoils the low byte of the file size field; the mask must still load.
  mask[2] = '8';
  ASSERT_TRUE(platform::writefileatomic(dir.path() + "/carda.bmp", mask));
  ASSERT_EQ(loadimage(f, "", true, t, err), TImageResult::ok);
  EXPECT_EQ(t.rgba[3], 10);
  EXPECT_EQ(t.rgba[7], 200);

  // A mask of another size is ignored rather than read past its end.
  ASSERT_TRUE(platform::writefileatomic(dir.path() + "/carda.bmp", bmp(1, 1, {{0, 0, 7}})));
  // The alpha comes from the colour key again: 0 for the red pixel, neither the 7 of the new mask
  // nor the 10 of the previous load.
  ASSERT_EQ(loadimage(f, "", true, t, err), TImageResult::ok);
  EXPECT_EQ(t.rgba[3], 0);
}

TEST(Images, HeaderFixAndMaskNames) {
  std::string m = bmp(1, 1, {W});
  m[2] = '8';
  m[34] = 9;
  fixbmpheader(m);
  // The byte becomes 54, the length of the headers, although this file is 58 bytes long with its
  // one padded row.
  EXPECT_EQ(m[2], 54);
  EXPECT_EQ(m[34], 0);
  EXPECT_EQ(maskname("/d/card.jpg"), "/d/carda.bmp");
  EXPECT_EQ(maskname("/d/border.bmp"), "/d/bordera.bmp");
  EXPECT_EQ(maskname("/d/kb0.dat"), "/d/kb0a.bmp");
}

TEST(Images, JpegAndItsCacheNamesDecode) {
  testsupport::TempDir dir;
  for (const char* name : {"/t.jpg", "/t.tmp", "/t.dat"}) {
    const std::string f = dir.path() + name;
    ASSERT_TRUE(platform::writefileatomic(f, jpeg(8, 4, 128)));
    TTexture t;
    std::string err;
    ASSERT_EQ(loadimage(f, "", false, t, err), TImageResult::ok) << name;
    EXPECT_EQ(t.width, 8);
    EXPECT_EQ(t.height, 4);
    // JPEG is lossy, so the grey may come back slightly changed.
    EXPECT_NEAR(t.rgb[0], 128, 2);
  }
}

TEST(Images, TgaTrueColourOnly) {
  TBitmap b;
  EXPECT_EQ(decodetga(tga(2, 2, 24), b), TImageResult::ok);
  EXPECT_EQ(b.bgr[0], 1);
  EXPECT_EQ(b.bgr[2], 3);
  EXPECT_EQ(decodetga(tga(2, 2, 32), b), TImageResult::ok);
  // Four pixels of three bytes: the fourth byte of each 32-bit pixel is dropped.
  EXPECT_EQ(b.bgr.size(), 12u);
  EXPECT_EQ(decodetga(tga(2, 2, 16), b), TImageResult::badformat);
  EXPECT_EQ(decodetga(tga(2, 2, 24, 10), b), TImageResult::badformat); // run-length coded
  EXPECT_EQ(decodetga(tga(2, 2, 24, 2, 1), b), TImageResult::readerror);
  EXPECT_EQ(decodetga(std::string(5, '\0'), b), TImageResult::readerror);

  testsupport::TempDir dir;
  // The pixels need 48 bytes and 45 are there, so only the last pixel is missing.
  ASSERT_TRUE(platform::writefileatomic(dir.path() + "/x.tga", tga(4, 4, 24, 2, 3)));
  TTexture t;
  std::string err;
  EXPECT_EQ(loadimage(dir.path() + "/x.tga", "", false, t, err), TImageResult::readerror);
  EXPECT_EQ(err, dir.path() + "/x.tga - read error");
}

TEST(Images, BrokenOrMissingFilesAreRefused) {
  testsupport::TempDir dir;
  TTexture t;
  std::string err;
  EXPECT_EQ(loadimage(dir.path() + "/none.bmp", "", false, t, err), TImageResult::missing);
  EXPECT_EQ(err, dir.path() + "/none.bmp not found");

  // Truncations at every length never read past the data.
  const std::string whole = bmp(3, 3, std::vector<std::array<uint8_t, 3>>(9, G));
  TBitmap b;
  // The file is 90 bytes long. Even the lengths 87 to 89, which lack nothing but padding of the
  // last row, are refused.
  for (size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(decodebmp(whole.substr(0, n), b)) << n;
  EXPECT_TRUE(decodebmp(whole, b));
  const std::string j = jpeg(16, 16, 50);
  for (size_t n = 0; n < j.size(); n += 7) decodejpeg(j.substr(0, n), b); // must not crash
  // Cut short anywhere inside the picture data: refused, never filled up with grey.
  const std::string big = jpeg(64, 64, 120);
  ASSERT_TRUE(decodejpeg(big, b));
  // Starting at six tenths leaves the headers whole. Stopping short of size - 2 means that more
  // than the two-byte end marker is gone, so some picture data is missing each time.
  for (size_t n = big.size() * 6 / 10; n < big.size() - 2; n += 13) EXPECT_FALSE(decodejpeg(big.substr(0, n), b)) << n;
  // A small file that declares a huge picture (the frame header's height and width patched).
  std::string huge = j;
  // After the two marker bytes come two of length and one of precision, which puts the height at +
  // 5 and the width at + 7, high byte first.
  const size_t sof = huge.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  huge[sof + 5] = '\x20', huge[sof + 6] = '\x80', huge[sof + 7] = '\x32', huge[sof + 8] = '\x03'; // 12803 x 8320
  EXPECT_FALSE(decodejpeg(huge, b));

  const std::string f = dir.path() + "/bad.bmp";
  ASSERT_TRUE(platform::writefileatomic(f, "BM garbage"));
  // The file exists but cannot be decoded, which gives another result than a missing file. The
  // texture is still as it was made after both failures.
  EXPECT_EQ(loadimage(f, "", false, t, err), TImageResult::cannotopen);
  EXPECT_EQ(err, "Error: cannot open/write " + f);
  EXPECT_EQ(t.width, 0);
}
