// The still part of the table kept between frames: the colour and the depth of the room, the
// cloth, the table stacks and the other seats' hands with their mirror images and shadows, so that
// a frame in which only the own hand changes draws the own hand over it alone.
#pragma once
#include <GL/gl.h>

#include <cstdint>

#include "cardtable/screencover.h"

namespace cardtable {

// Whether the kept picture was made for this stamp, in this context and viewport.
bool stillpicturekept(uint64_t stamp);
// Keeps the back buffer's colour and depth in the viewport as the picture of stamp.
void keepstillpicture(uint64_t stamp);
// The kept colour over the whole viewport; no depth or stencil is written.
void drawstillpicture();
// The kept depth back inside the window rectangle r (clipped to the viewport).
void restorestilldepth(const TWinRect& r);
// The next frame draws the still part anew.
void forgetstillpicture();
// Counts the pictures kept: a frame drawn over one kept picture is not one drawn over the next.
uint32_t stillpicturegeneration();

// For a frame nobody sees, drawn so that the driver builds its programs: the back buffer is kept as
// the picture of stamp and drawn back at once, whatever the frames before. The picture stays kept
// for the frames after, which are drawn over it while their stamp is the same; otherwise they keep
// as though this frame had never been.
class TStillRehearsal {
public:
  explicit TStillRehearsal(uint64_t stamp);
  ~TStillRehearsal();
  TStillRehearsal(const TStillRehearsal&) = delete;
  TStillRehearsal& operator=(const TStillRehearsal&) = delete;

private:
  GLint lastasked[4] = {};
  bool settled = false;
};

} // namespace cardtable
