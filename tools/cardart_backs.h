// Card backs h0..h8.jpg, their softened mirror pictures hr0..hr8.jpg and the back mask ha.bmp.
#pragma once

#include <string>

namespace cardart {

constexpr int backw = 180;
constexpr int backh = 258;
constexpr int backcount = 9;

void makebacks(const std::string &texdir);

}  // namespace cardart
