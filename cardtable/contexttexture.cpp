/*
 * Stores the context serial beside each texture name, so a changed serial makes name() generate
 * and record a new one.
 */
#include "cardtable/contexttexture.h"

#include "platform/forms.h"

namespace cardtable {

bool TContextTexture::stale() const { return id != 0 && context != platform::TForm::contextserial(); }

GLuint TContextTexture::name() {
  if (stale()) id = 0;
  if (id == 0) {
    glGenTextures(1, &id);
    context = platform::TForm::contextserial();
  }
  return id;
}

} // namespace cardtable
