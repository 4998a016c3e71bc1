// Conversion between the program's Windows-1252 texts and the UTF-8 of the platform's edges.
#pragma once
#include <string>

namespace platform {

std::string utf8tocp1252(const std::string& utf8); // characters outside CP1252 become '?'
std::string cp1252toutf8(const std::string& cp);

} // namespace platform
