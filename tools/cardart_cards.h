// Card faces: sheets, jokers, the blank face, the face mask and the suit pictures of the info panel.
#pragma once

#include <string>

namespace cardart {

// One cell of a card sheet in pixels; the sheets hold 4 x 8 and 4 x 5 of them.
constexpr int cellw = 200;
constexpr int cellh = 256;

// Writes kb0..kb2.dat, kbp0..kbp2.dat and kbp.dat, j0.dat, j2.dat, a.bmp and s0.jpg into texdir,
// f11..f14.jpg and f21..f24.jpg into picdir.
void makecards(const std::string &texdir, const std::string &picdir);

}  // namespace cardart
