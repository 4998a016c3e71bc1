// Full-screen display modes, the first-run benchmark's choice and the small profiler.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/tsroptions.h"
#include "platform/forms.h"

namespace framework {

// The display modes the program offers, and switching into one and back.
class tFullScreen {
public:
  tFullScreen(); // asks the platform for its modes
  explicit tFullScreen(const std::vector<platform::TDisplayMode>& reported);
  ~tFullScreen();
  tFullScreen(const tFullScreen&) = delete;
  tFullScreen& operator=(const tFullScreen&) = delete;

  // 1-based position of the mode among entries 0..resolutionscount, 0 when absent.
  int32_t getmode(int32_t width, int32_t height, int32_t bits) const;
  bool hasmode(const TModeEntry& mode) const;
  static TModeEntry makemode(int32_t width, int32_t height, int32_t bits) { return {width, height, bits}; }
  bool setmode(const TModeEntry& mode, platform::TForm& window, uint8_t hidecursor);
  void restore();
  // Entries 0..resolutionscount-1, without the closing zero entry.
  std::vector<TModeEntry> kept() const;

  uint8_t switched = 0;
  int32_t resolutionscount = 0;
  std::vector<TModeEntry> modes; // resolutionscount + 1 entries, the last all 0

private:
  void filter(const std::vector<platform::TDisplayMode>& reported);
  platform::TForm* window = nullptr;
  int32_t savedleft = 0, savedtop = 0, savedwidth = 0, savedheight = 0;
};

// What the first-run benchmark sets, from its frame counts.
struct TBenchCounts {
  int32_t a = 0; // scene 1 at 640 x 480 x 16
  int32_t b = 0; // scene 2 at 800 x 600 x 32
  int32_t c = 0; // scene 1 at 800 x 600 x 32
  int32_t d = 0; // scene 3 at 800 x 600 x 32
  int32_t p = 0; // penalty
};
struct TBenchChoice {
  uint8_t bit32 = 0, effects = 0, softshadows = 0;
  int32_t sizeclass = 1, detail3d = 2, effectdetail = 1; // size class 1..4: 640, 800, 1024, desktop
  bool operator==(const TBenchChoice&) const = default;
};
TBenchChoice benchmarkchoice(const TBenchCounts& counts, bool nostencil);

// Where the window-size fit ends for a window h high on a screen screenh high: the rows step down
// until the height fits, down to row 0 (height 0) on a screen lower than the smallest row.
struct TWindowFit {
  int32_t row = 0, height = 0;
};
TWindowFit fitwindowrow(int32_t screenh, int32_t h, int32_t row);

struct TTSRTimer {
  int32_t starts[21] = {}; // starts[0]: the start of the measurement
  int32_t sums[21] = {};
  int32_t count = 0;
  std::string names[21];
};

} // namespace framework
