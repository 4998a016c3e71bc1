// The texture list: which file each texture id holds, so loads are cached and every listed texture
// can be made again after a new OpenGL context.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace framework {

struct TCustomTextureList {
  std::vector<std::string> names{""}; // 1-based; index 0 unused
  std::vector<int32_t> ids{0};
  int32_t count = 0;

  // The entry whose id is `id` (first match), or 0.
  int32_t find(int32_t id) const;
  int32_t append();
  void clear();
};

// Ids below this are cells of the UI atlas; loaded pictures get ids from here up.
constexpr int32_t FIRSTTEXTUREID = 40;

// A missing picture in a folder "1" is looked for in folder "2" beside it, and one in "2" in "3".
std::string fallbackfolder(const std::string& file);

} // namespace framework
