// The whole frame kept, the table with the overlay over it, while neither changes: a frame that
// would draw the same picture draws it back in one copy.
#pragma once
#include <GL/gl.h>

#include <cstdint>

namespace framework {

class TKeptFrame {
public:
  // The picture kept was made for key in this context and window size, and may serve once more.
  bool serves(uint64_t key, int32_t width, int32_t height);
  // Keeps the back buffer's window of width x height as the picture of key.
  void keep(uint64_t key, int32_t width, int32_t height);
  // The kept picture over the whole window; only colour is written.
  void draw() const;
  void forget() { kept = false; }
  // Forgets the picture and gives its storage back.
  void release();

private:
  GLuint tex = 0;
  uint32_t context = 0;
  int32_t texw = 0, texh = 0;
  int32_t w = 0, h = 0;
  uint64_t key = 0;
  int32_t uses = 0;
  bool kept = false;
};

// The side of a texture that holds n pixels of the window: n itself where the driver allows.
int32_t windowtexturesize(int32_t n);

// The table's drawing in a frame of the main form asks first: when the frame kept was made for
// tablekey (what the table draws) and the overlay as it stands, it is drawn and the rest of the frame
// draws nothing; otherwise the frame is kept under tablekey once it is whole.
bool drawkeptframe(uint64_t tablekey);

} // namespace framework
