// Table environments env1..env5 (cloth, edge, light map, room, floor, param.txt) and the chip textures.
#pragma once

#include <string>

namespace cardart {

void makeenvironments(const std::string &texdir);
void makechips(const std::string &texdir);

}  // namespace cardart
