/*
 * Turns picture files into texture pixels. loadimage reads the file, picks a decoder by extension
 * and, when alpha is wanted, looks for a second bitmap as the mask; texturepixels then combines
 * both into RGB or RGBA. The decoders meet in one form, tightly packed blue-green-red rows, with
 * BMP and JPEG rows ordered from the bottom up. Each decoder empties its output first and fills it
 * only after its checks have passed, so a failure leaves an empty bitmap. No state is kept between
 * calls.
 */
#include "framework/images.h"

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace framework {
namespace {

// Each byte goes through uint8_t because a plain char may be signed and would spread its sign over
// the upper bits. The caller must have checked that the bytes exist.
uint32_t le16(const std::string& d, size_t at) {
  return static_cast<uint8_t>(d[at]) | static_cast<uint32_t>(static_cast<uint8_t>(d[at + 1])) << 8;
}
uint32_t le32(const std::string& d, size_t at) { return le16(d, at) | le16(d, at + 2) << 16; }

std::string upperext(const std::string& file) {
  const size_t dot = file.rfind('.');
  const size_t slash = file.find_last_of("/\\");
  // A dot before the last slash belongs to a folder name: "a.b/c" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = file.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

struct JpegError {
  // Must stay the first member: the callbacks get a pointer to it and cast that to the whole
  // struct.
  jpeg_error_mgr mgr;
  jmp_buf jump;
  bool cutshort = false; // the data ended before the picture did
};

// The largest picture the program ships is 1024 x 1024; anything far larger is a damaged or foreign
// file whose declared size would cost hundreds of megabytes to decode.
constexpr JDIMENSION MAXJPEGSIDE = 4096;

// libjpeg requires that error_exit does not return; the jump goes back to the setjmp in
// decodejpeg, which cleans up.
void jpegfail(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(err->jump, 1);
}

// Warnings stay quiet, but a premature end of the data means a damaged file: libjpeg would fill
// the rest of the picture with grey and report success.
void jpegquiet(j_common_ptr info, int level) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  if (level < 0 && err->mgr.msg_code == JWRN_JPEG_EOF) err->cutshort = true;
}

} // namespace

// Accepts uncompressed bitmaps of 1 to 32 bits, and compression 3 at 16 or 32 bits. All sizes are
// checked against the data before a pixel is read, so the loops need no bounds tests.
bool decodebmp(const std::string& d, TBitmap& out) {
  out = {};
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
  const uint32_t offset = le32(d, 10);
  const uint32_t headersize = le32(d, 14);
  // Added in 64 bits, since a huge header size would wrap in 32 and pass.
  if (headersize < 40 || 14 + static_cast<uint64_t>(headersize) > d.size()) return false;
  const int32_t w = static_cast<int32_t>(le32(d, 18));
  const int32_t rawh = static_cast<int32_t>(le32(d, 22));
  const uint32_t bits = le16(d, 28), compression = le32(d, 30);
  uint32_t colours = le32(d, 46);
  // The lower limit also keeps the negation of a top-down height from overflowing.
  if (w <= 0 || rawh == 0 || w > 16384 || rawh > 16384 || rawh < -16384) return false;
  if (compression != 0 && !(compression == 3 && (bits == 32 || bits == 16))) return false; // no RLE
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  const bool topdown = rawh < 0;
  const int32_t h = topdown ? -rawh : rawh;

  const size_t palat = 14 + headersize;
  if (bits <= 8) {
    // A count of 0 means the full palette, 256 colours at 8 bits; a larger count than the depth
    // can address is cut to that.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    if (palat + colours * 4 > d.size()) return false;
  }
  // File rows are padded to four bytes: 5 pixels of 24 bits are 15 bytes and take (120 + 31) / 32
  // * 4 = 16.
  const uint64_t stride = ((static_cast<uint64_t>(w) * bits + 31) / 32) * 4;
  if (offset < 14 + headersize || offset + stride * static_cast<uint64_t>(h) > d.size()) return false;

  out.width = w;
  out.height = h;
  out.bgr.resize(static_cast<size_t>(w) * h * 3);
  for (int32_t row = 0; row < h; ++row) {
    // Output row 0 is the bottom of the picture.
    const int32_t filerow = topdown ? h - 1 - row : row;
    const auto* src = reinterpret_cast<const uint8_t*>(d.data() + offset + stride * static_cast<uint64_t>(filerow));
    uint8_t* dst = out.bgr.data() + static_cast<size_t>(row) * w * 3;
    for (int32_t x = 0; x < w; ++x, dst += 3) {
      switch (bits) {
      case 24: std::memcpy(dst, src + x * 3, 3); break;
      case 32: std::memcpy(dst, src + x * 4, 3); break;
      case 16: {
        const uint32_t v = src[x * 2] | src[x * 2 + 1] << 8; // 5-5-5
        // Five bits are stretched to the full range: 31 becomes 255 and 16 becomes 131.
        dst[0] = static_cast<uint8_t>((v & 31) * 255 / 31);
        dst[1] = static_cast<uint8_t>(((v >> 5) & 31) * 255 / 31);
        dst[2] = static_cast<uint8_t>(((v >> 10) & 31) * 255 / 31);
        break;
      }
      default: {
        const uint32_t perbyte = 8 / bits;
        const uint32_t byte = src[x / perbyte];
        // The leftmost pixel sits in the highest bits: at 4 bits, pixel 0 is shifted by 4 and
        // pixel 1 by 0.
        const uint32_t shift = (perbyte - 1 - x % perbyte) * bits;
        const uint32_t index = (byte >> shift) & ((1u << bits) - 1);
        // An index beyond a short palette takes its last colour, which keeps the read inside the
        // range checked above.
        const size_t p = palat + std::min(index, colours - 1) * 4;
        std::memcpy(dst, d.data() + p, 3);
        break;
      }
      }
    }
  }
  return true;
}

bool decodejpeg(const std::string& d, TBitmap& out) {
  out = {};
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegfail;
  err.mgr.emit_message = jpegquiet;
  // Declared before setjmp, so that the jump back does not pass over its destructor.
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  // Any libjpeg error below comes back here with a nonzero value.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(d.data()), static_cast<unsigned long>(d.size()));
  jpeg_read_header(&info, TRUE);
  // Tested right after the header, before decompression starts and before the pixel buffer is
  // allocated.
  if (info.image_width > MAXJPEGSIDE || info.image_height > MAXJPEGSIDE) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  w = static_cast<int>(info.output_width);
  h = static_cast<int>(info.output_height);
  if (info.output_components != 3 || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  pixels.resize(static_cast<size_t>(w) * h * 3);
  while (info.output_scanline < info.output_height) {
    // Bottom row first, as a bitmap holds it.
    JSAMPROW row = pixels.data() + static_cast<size_t>(h - 1 - static_cast<int>(info.output_scanline)) * w * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // Can be judged only after the whole picture is read, as the warning may come with any row.
  if (err.cutshort) return false;
  // libjpeg delivers red first; the bitmap holds blue first.
  for (size_t i = 0; i < pixels.size(); i += 3) std::swap(pixels[i], pixels[i + 2]);
  out.width = w;
  out.height = h;
  out.bgr = std::move(pixels);
  return true;
}

// Takes only uncompressed true-colour files without a colour map. Rows are copied in file order,
// and the fourth byte of a 32-bit pixel is dropped.
TImageResult decodetga(const std::string& d, TBitmap& out) {
  out = {};
  if (d.size() < 18) return TImageResult::readerror;
  const auto b = [&](size_t i) { return static_cast<uint8_t>(d[i]); };
  const uint32_t bits = b(16);
  if (b(1) != 0 || b(2) != 2 || (bits != 24 && bits != 32)) return TImageResult::badformat;
  const int32_t w = static_cast<int32_t>(le16(d, 12)), h = static_cast<int32_t>(le16(d, 14));
  const size_t bpp = bits / 8;
  // Byte 0 gives the length of an identification field between the header and the pixels.
  const size_t start = 18 + b(0);
  const uint64_t need = static_cast<uint64_t>(w) * h * bpp;
  // The start is tested first, because the unsigned subtraction would wrap if it lay beyond the
  // end.
  if (start > d.size() || d.size() - start < need) return TImageResult::readerror;
  out.width = w;
  out.height = h;
  out.bgr.resize(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) std::memcpy(&out.bgr[i * 3], d.data() + start + i * bpp, 3);
  return TImageResult::ok;
}

void fixbmpheader(std::string& data) {
  // The length test keeps both writes inside the data.
  if (data.size() > 34 && data[2] == '8') {
    data[2] = 54;
    data[34] = 0;
  }
}

// Counts on an extension of three letters: "card.jpg" gives "carda.bmp", while "card.BMP" keeps
// its own spelling and gives "carda.BMP".
std::string maskname(const std::string& file) {
  if (file.size() < 4) return file + "a.bmp";
  const std::string stem = file.substr(0, file.size() - 4);
  if (upperext(file) == ".BMP") return stem + "a" + file.substr(file.size() - 4);
  return stem + "a.bmp";
}

// A file that is absent or a TGA that fails returns at once with an empty texture. A failed BMP or
// JPEG still runs to the end, with the result and error text telling of it.
TImageResult loadimage(const std::string& file, const std::string& alphafile, bool wantalpha, TTexture& out,
                       std::string& error) {
  out.width = out.height = 0;
  out.rgb.clear();
  out.rgba.clear();
  error.clear();
  auto data = platform::readfile(file);
  if (!data || !platform::fileexists(file)) {
    error = file + " not found";
    return TImageResult::missing;
  }

  const std::string ext = upperext(file);
  TBitmap pic, mask;
  bool havemask = false;
  TImageResult result = TImageResult::ok;
  std::string maskfile = maskname(file);
  // Naming a mask file asks for alpha by itself, whatever the caller passed.
  if (!alphafile.empty()) {
    maskfile = alphafile;
    wantalpha = true;
  }
  // The extensions TMP and DAT are decoded as JPEG.
  if (ext == ".BMP" || ext == ".JPG" || ext == ".TMP" || ext == ".DAT") {
    const bool ok = ext == ".BMP" ? decodebmp(*data, pic) : decodejpeg(*data, pic);
    if (!ok) {
      error = "Error: cannot open/write " + file;
      result = TImageResult::cannotopen;
    }
    if (wantalpha) {
      if (auto m = platform::readfile(maskfile)) {
        if (ext == ".BMP") fixbmpheader(*m);
        // The first error is kept: a bad mask does not replace the picture's own. With a good
        // picture the result reports failure, yet the picture is still converted, using the colour
        // key.
        if (!decodebmp(*m, mask) && error.empty()) {
          error = "Error: cannot open/write " + file;
          result = TImageResult::cannotopen;
        }
        // A mask of another size cannot be laid over the picture: the colour key applies.
        havemask = mask.width == pic.width && mask.height == pic.height && !mask.bgr.empty();
      }
    }
  } else if (ext == ".TGA") {
    result = decodetga(*data, pic);
    if (result == TImageResult::badformat) error = file + " - unrecognized format";
    if (result == TImageResult::readerror) error = file + " - read error";
    if (result != TImageResult::ok) return result;
    wantalpha = false; // a TGA's own alpha is dropped
  } else {
    return TImageResult::ok; // no image data
  }

  texturepixels(pic, havemask ? &mask : nullptr, wantalpha, out);
  return result;
}

void texturepixels(const TBitmap& pic, const TBitmap* mask, bool wantalpha, TTexture& out) {
  // Checked here as well, since the function can be called directly and the alpha loop would read
  // past the end of a smaller mask.
  if (mask && (mask->width != pic.width || mask->height != pic.height || mask->bgr.empty())) mask = nullptr;
  out.width = pic.width;
  out.height = pic.height;
  out.rgb.clear();
  out.rgba.clear();
  const size_t n = static_cast<size_t>(pic.width) * pic.height;
  // Plain pointers: byte stores through the vectors would make the compiler reload their data
  // pointers on every pixel (start-up converts some millions of them).
  const uint8_t* src = pic.bgr.data();
  // Exactly one of the two arrays is filled for a picture with pixels, so the filled one shows the
  // format.
  if (!wantalpha) {
    out.rgb.resize(n * 3);
    uint8_t* dst = out.rgb.data();
    for (size_t i = 0; i < n; ++i, src += 3, dst += 3) dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
    return;
  }
  out.rgba.resize(n * 4);
  uint8_t* dst = out.rgba.data();
  if (mask) {
    // The first byte of a mask pixel, its blue, serves as alpha; in a grey mask all three are
    // equal.
    const uint8_t* alpha = mask->bgr.data();
    for (size_t i = 0; i < n; ++i, src += 3, dst += 4, alpha += 3)
      dst[0] = src[2], dst[1] = src[1], dst[2] = src[0], dst[3] = alpha[0];
    return;
  }
  // Without a mask pure red is the colour key.
  for (size_t i = 0; i < n; ++i, src += 3, dst += 4) {
    // The match is exact: 255, 0, 0 becomes transparent, while 254, 0, 0 stays opaque.
    const uint8_t r = src[2], g = src[1], b = src[0];
    dst[0] = r, dst[1] = g, dst[2] = b, dst[3] = r == 255 && g == 0 && b == 0 ? 0 : 255;
  }
}

} // namespace framework
