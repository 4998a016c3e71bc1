// Framework picture generator: fonts, symbol sheet, UI atlas, surfaces and the framework's pictures.
// Usage: uiart <tessera folder> <DejaVuSans.ttf> <DejaVuSans-Bold.ttf>
#include "uiart.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: uiart <folder> [DejaVuSans.ttf DejaVuSans-Bold.ttf]\n");
    return 2;
  }
  std::string dir = argv[1];
  if (dir.back() != '/') dir += '/';
  if (argc >= 4) {
    uiart::fontregular = argv[2];
    uiart::fontbold = argv[3];
  }
  try {
    std::filesystem::create_directories(dir);
    uiart::makefonts(dir);
    uiart::makesymbols(dir);
    uiart::makeatlas(dir);
    uiart::makesurfaces(dir);
    uiart::makepictures(dir);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "uiart: %s\n", e.what());
    return 1;
  }
  return 0;
}
