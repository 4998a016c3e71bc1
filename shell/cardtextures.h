// The card pictures: face cells cut out of the card sheets, the backs and the blank face.
#pragma once
#include <cstdint>
#include <string>

#include "cardtable/tablestate.h"
#include "controller/central.h"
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
// face textures. A missing sheet, joker or mask is reported with its file name; faces it should give
// show the blank face instead.
void kbladen(framework::TTSRApplication& form);

// The German-suited deck is in use (deck 2, not in Canasta).
bool kartende();
// One word pair: every occurrence of search (and an "n" right after it) becomes replacement.
bool replaceword(std::string& text, const std::string& search, const std::string& replacement);
// The text with the card, suit and poker words of the deck and the poker-terms option.
std::string filtertext(const std::string& text, controller::TGameType game, int32_t deck, bool germanterms);
// The same for the current game and deck.
std::string filtertext(const std::string& text);
// Filters the texts on screen again after a deck change.
void bildrebuild(framework::TTSRApplication& form);

} // namespace shell
