// A texture name of the GL context it was made in. A new context (a display switch makes one) may
// have given that name to another texture: the record then forgets it, without deleting it, and
// makes a name of its own in the new context.
#pragma once
#include <GL/gl.h>

#include <cstdint>

namespace cardtable {

class TContextTexture {
public:
  // A name was made, in a context that is no longer the current one.
  bool stale() const;
  // A name was made in the current context.
  bool current() const { return id != 0 && !stale(); }
  // The name in the current context, made anew when there is none here.
  GLuint name();

private:
  GLuint id = 0;
  uint32_t context = 0;
};

} // namespace cardtable
