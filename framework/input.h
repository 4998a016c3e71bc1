// Pointer, element activation, text input and keyboard focus on the dialog model alone: no window
// and no OpenGL context. The application form derives from it and answers the hooks that reach the
// window (moving, sizing, minimising, quitting), the projection and its own dialogs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/dialogs.h"
#include "platform/forms.h"

namespace framework {

// Where a selector's slider thumb lies for its entry: the first entry at the left end of the area,
// the last at the right end, so the thumb never leaves its area.
int16_t sliderthumbat(const TTSRElement& selector, const TTSRElement& area);

class TTSRInput : public TTSRDialogs {
public:
  using TElementHook = std::function<void(int32_t dialog, int32_t element)>;

  explicit TTSRInput(TTSROptions& options) : TTSRDialogs(options) {}

  // Pointer and element activation. action: 2 press, 0 release, 1 hover, else the wheel delta
  // (then wheel is 1); still: a hover whose position has not changed. True when an element took it.
  bool pointer(int32_t x, int32_t y, int32_t action, uint8_t drag, uint8_t still, uint8_t wheel);
  void elementpress(int32_t d, int32_t e);
  void elemententer(int32_t d, int32_t e);
  void elementleave(int32_t d, int32_t e);
  void elementdrag(int32_t d, int32_t e);
  void elementclick(int32_t d, int32_t e);

  // Text input and focus. typed: ch came as a typed character, never as an edit key.
  void textinput(int32_t d, int32_t e, uint8_t shift, uint8_t ch, bool typed = false);
  void keynav(uint16_t& key, platform::TShiftState shift);
  void setfocus(int32_t d, int32_t e);
  void movefocus(int32_t direction);
  void setkeydialog(int32_t d) { diags.keydialog = d; }
  bool isfocusable() const;
  bool isfocusdialogactive() const;
  int32_t findfocus(uint8_t forward, uint8_t extreme) const;
  void setenterhandler(TElementHook handler) { enterhandler = std::move(handler); }

  // Raises an event of the event channel; the model alone hands it to onevent.
  virtual void raiseevent(int32_t code, int32_t arg);
  std::function<void(int32_t code, int32_t arg)> onevent;

  // ---- state ----
  // Pointer.
  int32_t lastx = 0, lasty = 0;                     // the last pointer position (window pixels)
  int32_t pressx = 0, pressy = 0;                   // where a window handle was pressed
  int32_t lastevx = 0, lastevy = 0, lastevaction = 0; // the last pointer event
  int32_t wheeldialog = 0, wheelelement = 0;          // under the last wheel turn
  uint8_t overelement = 0;                           // the last pointer pass hit an element
  uint8_t tooltipson = 0;
  int32_t tooltipdialog = 0, tooltipelement = 0; // whose tooltip the help panel shows
  uint8_t tooltipshown = 0;
  int32_t helptext = 0;   // the label of the help panel

  // Keyboard.
  int32_t focusdirection = 4; // 2 backwards, 4 forwards
  uint8_t keyrepeat = 0;      // Enter clicked; cleared by the key going up

  // Hooks.
  TElementHook onelementactivated, onelementpressed, onelementdragged, onelemententer, onelementleave;
  TElementHook enterhandler;

protected:
  // What only the form does. The model alone: pointer positions are overlay units, the menu images
  // keep their widths, and no window moves.
  virtual void pointerpass(int32_t, int32_t, int32_t) {}
  virtual void overlaypoint(int32_t x, int32_t y, int32_t& ox, int32_t& oy) const {
    ox = x;
    oy = y;
  }
  virtual bool refreshmenuwidths() const { return false; }
  virtual void pointerpassdone() {}
  // A window handle dragged by (dx, dy) since it was pressed, or released.
  virtual void movewindowby(int32_t, int32_t) {}
  virtual void sizewindowby(int32_t, int32_t) {}
  virtual void windowhandlereleased() {}
  virtual void minimizeclicked() {}
  virtual void quitclicked() {}
  // The form's own dialogs (error box, message box, options) answer their clicks.
  virtual void ownelementclick(int32_t, int32_t) {}
};

} // namespace framework
