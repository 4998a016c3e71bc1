// Golden pictures of the drawing tests: PNG files, RGB, top row first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

bool writepng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);
bool readpng(const std::string& path, std::vector<uint8_t>& rgb, int& width, int& height);
// The back buffer of the current OpenGL context as RGB, top row first.
std::vector<uint8_t> readback(int width, int height);
// Pixels that differ by more than 24 levels in a channel: rasteriser versions differ in the last
// bits of antialiased edges.
size_t changedpixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
// Compares shot with the stored picture at path, allowing 0.2 % changed pixels (writes
// <name>-actual.png when it differs); with DEZOD_WRITE_GOLDEN=1 stores shot there instead.
void expectgolden(const std::string& path, const std::string& name, const std::vector<uint8_t>& shot, int width,
                  int height);

} // namespace testsupport
