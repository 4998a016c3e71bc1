// The card pictures: face cells cut out of the card sheets, the backs and the blank face.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/tablestate.h"
#include "framework/images.h"

namespace framework {
class TTSRApplication;
}

namespace shell {

using cardtable::cardwidth;
using cardtable::cardheight;
using cardtable::tex_cards;
using cardtable::tex_s0;
using cardtable::tex_backs;
using cardtable::tex_backsr;
using cardtable::tex_back;

// The cell of (suit, rank) in a sheet: left and top pixel; false for a rank no sheet holds.
// Ranks 1..8 lie on the main sheet, 9..13 on the second sheet, 14 (joker) in its own picture.
bool cardcell(int32_t suit, int32_t rank, float cellwidth, float cellheight, int32_t& x, int32_t& y);
// Copies a w x h block whose top-left pixel is (x, y) out of a bottom-up bitmap.
framework::TBitmap cutcell(const framework::TBitmap& sheet, int32_t x, int32_t y, int32_t w, int32_t h);
// Encodes a bitmap as a baseline JPEG file (the cache files the face textures are made from).
bool writejpeg(const std::string& path, const framework::TBitmap& bmp, int quality = 92);

// Cuts the faces of the current deck, writes their cache files and makes the face, back and blank
// face textures. Missing pictures leave their textures at 0.
void kbladen(framework::TTSRApplication& form);

} // namespace shell
