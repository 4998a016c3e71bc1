// Decoding of the picture files (BMP, JPEG, TGA) into the pixel buffers textures are made from:
// rows bottom-up, red-green-blue(-alpha) per pixel.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace framework {

struct TTexture {
  int32_t id = 0;
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width x height x 3, bottom row first
  std::vector<uint8_t> rgba; // width x height x 4, only when alpha was asked for
};

// 24-bit pixels of a decoded file, bottom row first, blue-green-red as in a bitmap.
struct TBitmap {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> bgr;
};

enum class TImageResult {
  ok,
  missing,     // the file does not exist
  badformat,   // a TGA that is not uncompressed true colour
  readerror,   // a TGA with fewer pixel bytes than its size says
  cannotopen,  // a BMP or JPEG that cannot be decoded (the image stays empty)
};

// Decoders of whole files held in memory; they never read past the data they are given.
bool decodebmp(const std::string& data, TBitmap& out);
bool decodejpeg(const std::string& data, TBitmap& out);
// Uncompressed 24/32-bit TGA; the result tells a bad format from short data.
TImageResult decodetga(const std::string& data, TBitmap& out);

// A mask whose lowest file-size byte is the character "8" gets 54 there and 0 as the lowest
// image-size byte before it is decoded.
void fixbmpheader(std::string& data);

// The companion mask of a picture: "card.jpg" -> "carda.bmp"; "border.bmp" -> "bordera.bmp".
std::string maskname(const std::string& file);

// The pixels of a decoded picture as a texture: RGB, or RGBA with the alpha from the mask's blue
// channel (a mask of another size or none: transparent exactly where the picture is pure red).
void texturepixels(const TBitmap& pic, const TBitmap* mask, bool wantalpha, TTexture& out);

// Decodes a picture file as the texture loader does: by its extension, with the alpha channel from
// the mask's blue channel, or, without a mask, transparent exactly where the picture is pure red.
// alphafile overrides the companion mask. `error` names what went wrong.
TImageResult loadimage(const std::string& file, const std::string& alphafile, bool wantalpha, TTexture& out,
                       std::string& error);

} // namespace framework
