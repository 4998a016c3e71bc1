// Golden pictures of the drawing tests: PNG files, RGB, top row first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

bool writepng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);
bool readpng(const std::string& path, std::vector<uint8_t>& rgb, int& width, int& height);

} // namespace testsupport
