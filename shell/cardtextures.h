// The card pictures: face cells cut out of the card sheets, the backs and the blank face.
#pragma once
#include <cstdint>
#include <string>

#include "framework/images.h"

namespace framework {
class TTSRApplication;
}

namespace shell {

// Card size in table units.
extern int32_t cardwidth, cardheight;
// Face texture per suit 1..4 and rank code 1..14 (the joker of every suit is suit 1's).
extern int32_t tex_cards[5][33];
extern int32_t tex_s0;       // the blank face
extern int32_t tex_backs[10]; // backs 1..9 from h0..h8
extern int32_t tex_backsr[10]; // their reflection copies, 0 when missing
extern int32_t tex_back;      // the back in use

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
