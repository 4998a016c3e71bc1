// Placing the dialogs, all built for the 4:3 overlay of 800 x 600 units, in the window in use.
#include <algorithm>

#include "framework/tessera.h"
#include "framework/ui.h"
#include "platform/sysutils.h"

namespace framework {

using platform::pround;

namespace {
int16_t i16(double v, const char* where) {
  return static_cast<int16_t>(platform::checkrange(pround(v), -32768, 32767, where));
}
constexpr double LAYOUTSCALE = 0.92; // every dialog is laid out at this share of its built size
int32_t scaled(double v) { return pround(v * LAYOUTSCALE); }
// The right edge of the 4:3 area, and where the right-hand message box ends in it.
constexpr double OVERLAYRIGHT = 809, MESSAGERIGHT = 807;
} // namespace

void TTSRApplication::relayout(uint8_t first, int32_t d, uint8_t fixed) {
  const char* where = "TTSRApplication.relayout";
  const int32_t from = d == -1 ? 1 : d, to = d == -1 ? diags.count : d;
  if (d != -1) platform::checkrange(d, 1, diags.count, where);

  if (first) {
    layoutactive = 1;
    layoutdialogs = std::max(layoutdialogs, to);
    layoutelements.resize(static_cast<size_t>(diags.count) + 1, 0);
    for (int32_t n = from; n <= to; ++n) {
      TTSRDialog& dl = dialog(n);
      layoutelements[static_cast<size_t>(n)] = dl.count;
      dl.basex = dl.x;
      dl.basewidth = dl.width;
      const bool isfixed = dl.colour.r == 77.0f;
      const int32_t bottom = dl.y + dl.height;
      const bool bottomanchored = !isfixed && bottom >= 590 && dl.y >= 120;
      const double middle = dl.y + dl.height / 2.0 - 305;
      const bool centred = !isfixed && middle * middle <= 50;
      if (bottomanchored) dl.y = i16(dl.y * 0.92 + dl.height - dl.height * 0.92, where);
      else if (centred) dl.y = i16(290 - dl.height * 0.92 * 0.55 * 0.9, where);
      else dl.y = i16(dl.y * 0.92, where);
      dl.height = i16(dl.height * 0.92, where);
      for (int32_t e = 1; e <= dl.count; ++e) {
        TTSRElement& el = dl.el(e);
        el.basex = el.x;
        el.basewidth = el.width;
        // Elements that reach the bottom edge stay on it.
        if (!isfixed && el.y + el.height >= 575) {
          if (el.height >= 5) el.y = i16(605 - 0.92 * el.height, where);
          else el.y = i16(605 - 0.92 * (605 - el.y + el.height), where);
        } else {
          el.y = i16(el.y * 0.92, where);
        }
        el.height = scaled(el.height);
      }
    }
  }
  if (!layoutactive) return;

  const double wide = (4.0 / 3.0) / projaspect;
  for (int32_t n = from; n <= to; ++n) {
    // Dialogs made after the first pass have no base to scale from.
    if (n > layoutdialogs || static_cast<size_t>(n) >= layoutelements.size()) continue;
    TTSRDialog& dl = dialog(n);
    const double f = wide;
    const bool ownpanel = n != messagedialog && n != appopt.di_tsrfps && n <= appopt.di_tsrgrafik;
    const bool leftanchored = dl.basex <= 20 && dl.basex + dl.basewidth * 0.5 < 300 && !fixed;
    const bool rightanchored = !leftanchored && dl.basex >= 20 && dl.basex + dl.basewidth * 0.5 > 500 && !fixed;
    const bool ismessage = n == messagedialog;
    // A dialog at a side keeps the distance from the window's edge it has in a 4:3 window: the wide
    // overlay shows less of the 4:3 area than all of it. Measured from its base, so that every pass
    // of the same window puts it in the same place.
    if (leftanchored) {
      dl.width = i16(dl.basewidth * f * 1.1 * 0.92, where);
      dl.x = i16(leftedgex(dl.basex * 0.92), where);
    } else if (rightanchored) {
      if (ismessage) {
        dl.width = i16(dl.basewidth * f * 0.92, where);
        dl.x = i16(rightedgex(OVERLAYRIGHT - MESSAGERIGHT, dl.width), where);
      } else {
        const int32_t square = dl.basex + dl.width - pround(dl.basewidth * 1.1 * 0.92);
        dl.x = i16(rightedgex(OVERLAYRIGHT - square - dl.width, dl.width), where);
      }
    } else {
      dl.width = i16(dl.basewidth * f * 0.92, where);
      dl.x = i16(400 - dl.width * 0.505, where);
    }
    const int32_t count = std::min<int32_t>(dl.count, layoutelements[static_cast<size_t>(n)]);
    for (int32_t e = 1; e <= count; ++e) {
      TTSRElement& el = dl.el(e);
      // Every element scales with its dialog, so it stays inside the dialog's frame (keeping the
      // element's own right edge would push it past the shrunk frame).
      if (n != appopt.di_tsrfps) el.x = i16(el.basex * f * (leftanchored ? 1.05 : 1.0) * 0.92, where);
      else el.x = i16(el.basex + pround(el.basewidth - el.basewidth * f * 0.92), where); // keeps its right edge
      // Labels keep their width; in the framework's panels a label given a width (the title band)
      // shrinks with its panel.
      if (el.kind == ekLabel && !(ownpanel && el.basewidth > 0)) continue;
      const bool widened = leftanchored && el.kind != ekImage;
      el.width = pround(el.basewidth * f * (widened ? 1.05 : 1.0) * 0.92);
    }
  }
  if (from <= appopt.di_tsrfps && appopt.di_tsrfps <= to) placewindowbuttons();
  if (d == -1) {
    layoutspan = overlayspan();
    raiseevent(EV_RELAYOUT, 0);
  }
}

double TTSRApplication::layoutscale(int32_t) const { return (4.0 / 3.0) / projaspect * LAYOUTSCALE; }

float TTSRApplication::picturestretch(int32_t d, int32_t e) const {
  const float stretch = overlayspan().stretch;
  const bool laidout = layoutactive && d >= 1 && d <= layoutdialogs && static_cast<size_t>(d) < layoutelements.size() &&
                       e <= layoutelements[static_cast<size_t>(d)];
  if (!laidout) return stretch;
  return static_cast<float>(stretch * (4.0 / 3.0) / projaspect);
}

namespace {
bool iswindowbutton(const TTSRElement& el) {
  return el.kind == ekImage &&
         (el.style == stQuit || el.style == stMinimize || el.style == stMoveHandle || el.style == stSizeHandle);
}
} // namespace

int32_t TTSRApplication::rightedgex(double gap, int32_t width) const {
  const TOverlaySpan span = overlayspan();
  return pround(span.right - gap / span.stretch) - width;
}

int32_t TTSRApplication::leftedgex(double gap) const {
  const TOverlaySpan span = overlayspan();
  return pround(span.left + gap / span.stretch);
}

void TTSRApplication::placewindowbuttons() {
  const int32_t d = appopt.di_tsrfps;
  if (!layoutactive || d < 1 || d > std::min(layoutdialogs, diags.count) ||
      static_cast<size_t>(d) >= layoutelements.size())
    return;
  const float stretch = overlayspan().stretch;
  TTSRDialog& dl = dialog(d);
  const int32_t count = std::min<int32_t>(dl.count, layoutelements[static_cast<size_t>(d)]);
  for (int32_t e = 1; e <= count; ++e) {
    TTSRElement& el = dl.el(e);
    if (!iswindowbutton(el)) continue;
    // A button as wide on screen as it is high, as far from the window's right edge as from the
    // right edge of a 4:3 window.
    const double gap = 809 - el.basex - el.basewidth;
    el.width = i16(el.basewidth * 0.92 / stretch, "TTSRApplication.placewindowbuttons");
    el.x = i16(rightedgex(gap, el.width) - dl.x, "TTSRApplication.placewindowbuttons");
  }
}

void TTSRDialogs::fittext(int32_t d, int32_t e, int32_t mode, float start, float minimum) {
  if (mode >= 2) return;
  TTSRElement& el = element(d, e);
  const int32_t font = currentfont;
  currentfont = 2;
  const float w = measure(gettext(d, e));
  currentfont = font;
  float s = start;
  while (17 * w * s > 0.88f * 0.97f * static_cast<float>(el.basewidth) && s > minimum) s -= 0.03f;
  el.textscale = s;
}

} // namespace framework
