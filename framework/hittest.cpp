// The pointer on the dialog model: one hit test over all dialogs for presses, releases, hovers and
// wheel turns, the element steps it calls, and the activation of an element. What reaches the
// window, the form does in its hooks (tessera.cpp).
#include <algorithm>
#include <cmath>

#include "framework/events.h"
#include "framework/input.h"
#include "framework/projection.h"
#include "framework/ui.h"
#include "platform/forms.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

namespace framework {

using platform::pround;

namespace {

// With the wheel flag set, pointer's action holds the signed turn instead of one of these codes.
constexpr int32_t ACT_RELEASE = 0, ACT_HOVER = 1, ACT_PRESS = 2;

// The range is tested before the cast, since the cast alone would turn 32768 into -32768. Values
// already clamped to a count are cast directly elsewhere.
int16_t i16(int64_t v, const char* where) {
  return static_cast<int16_t>(platform::checkrange(v, -32768, 32767, where));
}

// Elements are numbered from 1, so 0 can stand for no parent or no child and fails here. Callers
// test a number with this before they pass it to el() or element().
bool validelement(const TTSRDialog& dl, int32_t e) { return e >= 1 && e <= dl.count; }

constexpr int16_t STANDALONE = -1; // a check box's image: no option of its parent's choice

// A check box is one option of a single choice when it is not stand-alone and its parent holds a
// choice: a hidden value, a group frame, or the tab container, whose only such boxes are the game
// length's two.
bool ischoice(const TTSRDialog& dl, const TTSRElement& el) {
  if (el.kind != ekCheckbox || el.image == STANDALONE || !validelement(dl, el.parent)) return false;
  const uint8_t holder = dl.el(el.parent).kind;
  return holder == ekValue || holder == ekGroup || holder == ekTabs;
}

// The third child: a list's scroll area, a selector's slider area.
int32_t thirdchild(const TTSRElement& el) { return el.childcount >= 3 ? el.children[3] : 0; }

// A selector's shown entry, cut to a caption.
void showentry(TTSRDialogs& m, int32_t d, int32_t p) {
  TTSRElement& s = m.element(d, p);
  // The caption is a copy of the entry text, so this must run after a change of TopIndex or the
  // field goes on showing the old entry.
  s.caption = m.getstring(d, p, s.TopIndex).substr(0, CAPTIONLEN);
}

// Keeps the measure in font 2 without leaving that font selected for the drawing.
struct TFontScope {
  // Member initialisers run before the constructor body, so this holds the font that was in force
  // before the slot is set. The destructor puts it back on every way out of the scope.
  int32_t saved = currentfont;
  explicit TFontScope(int32_t slot) { currentfont = slot; }
  ~TFontScope() { currentfont = saved; }
};

} // namespace

// Places a slider's thumb for the selector's entry, spreading entries 1 to stringcount evenly over
// the free width. With width 100, thumb 20 and 5 entries the room is 80, so entry 3 gives 2 / 4 *
// 80 = 40. An entry beyond the count is placed at the right end.
int16_t sliderthumbat(const TTSRElement& selector, const TTSRElement& area) {
  const int32_t room = std::max(area.width - area.thumb, 0);
  // A selector with one entry would divide by zero below.
  if (selector.stringcount <= 1 || selector.TopIndex <= 1) return 0;
  const int32_t t = std::min(static_cast<int32_t>(selector.TopIndex), static_cast<int32_t>(selector.stringcount));
  return static_cast<int16_t>(pround(static_cast<double>(t - 1) / (selector.stringcount - 1) * room));
}

void TTSRInput::raiseevent(int32_t code, int32_t arg) {
  if (onevent) onevent(code, arg);
}

// Walks the dialogs and their elements in ascending order and does not stop at a hit: each element
// under the point gets its steps. Once something has taken the pointer, no later element gets a
// leave step in this pass. The result tells whether anything took it.
bool TTSRInput::pointer(int32_t x, int32_t y, int32_t action, uint8_t drag, uint8_t still, uint8_t wheel) {
  lastevx = x;
  lastevy = y;
  lastevaction = action;
  pointerpass(x, y, action);

  bool taken = false;
  // Set before the loop because elementpress and elementdrag read them. They stay in the caller's
  // coordinates, while the hit test works with the converted ox and oy.
  lastx = x;
  lasty = y;
  int32_t ox = 0, oy = 0;
  overlaypoint(x, y, ox, oy);
  const bool hover = action == ACT_HOVER, press = action == ACT_PRESS;

  for (int32_t n = 1; n <= diags.count; ++n) {
    {
      const TTSRDialog& dl = dialog(n);
      // A modal dialog is tested only while it is the current one. A skipped dialog gets no leave
      // steps either, and its mouse states stay as they were.
      if (!dl.visible || !dl.enabled || (n != curdialog && dl.modal)) continue;
    }
    for (int32_t e = 1; e <= dialog(n).count; ++e) {
      TTSRElement* el = &element(n, e);
      if (el->kind == ekValue || el->kind == ekGroup || el->kind == ekTabs) continue;
      if (el->kind == ekImage && el->style == stMenuImage && refreshmenuwidths()) {
        const std::string c = gettext(n, e);
        // The width is renewed before the hit test, which uses it as the right edge. A text
        // measuring 10 at scale 1 gives 115 + 83 = 198, and a leading '!' adds 40 more.
        el->width = pround(measure(c) * 11.5 * el->textscale + 83) + (!c.empty() && c[0] == '!' ? 40 : 0);
      }
      if (el->enabled && el->visible && el->style != stNoHit && el->style != stDecoration) {
        const TTSRDialog& dl = dialog(n);
        int32_t ex = dl.x + el->x;
        const int32_t ey = dl.y + el->y;
        // Margins added on both sides of the rectangle; a negative one shrinks it.
        int32_t mx = 0, my = 0;
        // A held scroll bar or slider is hit up to 26 outside its edges, so that a slightly
        // wandering pointer does not drop the drag.
        if ((el->kind == ekUpDown || el->kind == ekLeftRight) && hover && el->mousestate == 2) mx = my = 26;
        if (el->kind == ekImage && el->style == stMenuImage) mx = -24;
        // A dragged window handle keeps the pointer however fast it moves.
        if (el->kind == ekImage && hover && el->mousestate == 2 &&
            (el->style == stMoveHandle || el->style == stSizeHandle))
          mx = my = 400;
        // In this window style the entries follow a sine curve, and the hit area must follow too.
        // At height 300 the sine is 1 and the entry shifts by -36 + 10 = -26; at height 0 it
        // shifts by +10.
        if (el->kind == ekImage && el->style == stMenuImage && opts.windowstyle == 3)
          ex = ex - pround(std::sin((el->y + dl.y) / 600.0 * 3.14159) * 36) + 10;
        // The right and lower edges are exclusive, so two elements that touch do not both claim
        // the shared edge.
        const bool hit = ex - mx <= ox && ox < ex + el->width + mx && ey - my <= oy && oy < ey + el->height + my;

        if (!hit) {
          // The mouse state is 0 outside, 1 over and 2 held. Dropping it to 0 on a miss ends a
          // drag, and a later release over this element no longer counts as a click.
          el->mousestate = 0;
        } else if (wheel) {
          // Stored before the event, which carries only the turn: a handler finds the element
          // under the pointer here.
          wheeldialog = n;
          wheelelement = e;
          raiseevent(EV_WHEEL, action);
          // Fetched again by number, because a handler has run since the reference was taken. The
          // same is done after the other steps below.
          el = &element(n, e);
          const TTSRDialog& wd = dialog(n);
          int32_t t = 0;
          // Finds the element that the turn acts on; t stays 0 when there is none, and
          // validelement then rejects it.
          switch (el->kind) {
          case ekList: case ekLongList: case 16: t = thirdchild(*el); break;
          case ekUpDown: case ekScroller: t = e; break;
          case ekArrow:
            if (validelement(wd, el->parent) && wd.el(el->parent).kind == ekSelector) t = el->parent;
            else t = el->checked ? e + 1 : e + 2;
            break;
          case ekImage:
            if (el->caption == "ListText" && validelement(wd, el->parent) && wd.el(el->parent).kind == ekSelector)
              t = el->parent;
            break;
          default: break;
          }
          if (validelement(wd, t)) {
            TTSRElement& target = element(n, t);
            if (target.kind == ekUpDown) {
              // The turn is played as a drag from the anchor: a turn of 120 puts the pointer 10
              // above it, and elementdrag moves the thumb up by 10 and the list with it.
              target.pointerpos = i16(target.anchor - action / 12, "TTSRApplication.pointer");
              elementdrag(n, t);
              taken = true;
            } else if (target.kind == ekSelector) {
              int32_t top = action < 1 ? target.TopIndex - 1 : target.TopIndex + 1;
              // The wheel stops at the first and last entry, where a click on the field would wrap
              // round. The lower limit is applied last, so an empty selector gets 1.
              top = std::max(std::min(top, static_cast<int32_t>(target.stringcount)), 1);
              target.TopIndex = static_cast<int16_t>(top);
              // The field shows the caption: it follows the entry.
              showentry(*this, n, t);
            } else if (target.kind == ekScroller) {
              // The sign is opposite to the bar's because elementdrag subtracts the movement from
              // scroll: a turn of 120 lowers scroll by 5.
              target.pointerpos = i16(target.anchor + action / 24, "TTSRApplication.pointer");
              elementdrag(n, t);
              taken = true;
            }
          }
        } else {
          taken = true;
          // Cleared before the press step, which then gives the element the keyboard, and before
          // the click, which then goes by the pointer position instead of stepping to the next
          // entry.
          if (press) focusshown = 0;
          if (hover && !still) elemententer(n, e);
          if (hover && drag && element(n, e).mousestate == 2) elementdrag(n, e);
          if (press) {
            elementpress(n, e);
            el = &element(n, e);
            el->mousestate = 2;
            // Keeps where a slider was pressed; elementclick compares it with the later position
            // to tell a click in place from a drag.
            if (el->kind == ekSelector && el->image < 0) el->columns = el->pointerpos;
          }
          el = &element(n, e);
          if (hover && el->mousestate == 0) el->mousestate = 1;
          // A click needs the press to have landed on this element and the pointer not to have
          // been seen outside it since.
          if (action == ACT_RELEASE && el->mousestate == 2) {
            el->mousestate = 1;
            elementclick(n, e);
          }
          el = &element(n, e);
          const TTSRDialog& cd = dialog(n);
          const int32_t ex2 = cd.x + el->x, ey2 = cd.y + el->y;
          // Stored after the press, drag and release steps above, so those work with the position
          // an earlier pass left. Vertical elements keep the distance from their top, horizontal
          // ones from their left edge.
          switch (el->kind) {
          case ekUpDown: case ekList: case ekScroller: case ekLongList:
            el->pointerpos = i16(oy - ey2, "TTSRApplication.pointer");
            break;
          case ekLeftRight: case ekEdit: case ekSelector:
            el->pointerpos = i16(ox - ex2, "TTSRApplication.pointer");
            break;
          case ekImage:
            // Dragging across a slider's field keeps picking entries.
            if (validelement(cd, el->parent) && cd.el(el->parent).kind == ekSelector && cd.el(el->parent).image < 0 &&
                ox - ex2 != el->pointerpos) {
              el->pointerpos = i16(ox - ex2, "TTSRApplication.pointer");
              if (hover && el->mousestate == 2) {
                el->TopIndex = 0;
                elementclick(n, e);
              }
            }
            break;
          default: break;
          }
        }
      }
      // Runs for each element passed before something takes the pointer, whether or not it was
      // entered, so elementleave and its hook must bear repeated calls.
      if (!taken) elementleave(n, e);
      // Handlers may have removed dialogs; without this the inner loop would ask for the count of
      // a dialog that is gone.
      if (n > diags.count) break;
    }
  }
  pointerpassdone();
  overelement = taken ? 1 : 0;
  return taken;
}

// Runs before pointer sets the held state. It notes where a drag starts, places the text cursor,
// takes the keyboard from its former element, gives it to the new one and calls the hook last, so
// the hook sees the finished state.
void TTSRInput::elementpress(int32_t d, int32_t e) {
  TTSRElement& el = element(d, e);
  switch (el.kind) {
  case ekButton: case ekCheckbox: case ekArrow: case ekUpDown: case ekLeftRight: case ekImage: case ekEdit:
  case ekList:
    raiseevent(EV_ELEMENTPRESS, e);
    break;
  default: break;
  }
  TTSRElement& p = element(d, e);
  if (p.style == stMoveHandle || p.style == stSizeHandle) {
    pressx = lastx;
    pressy = lasty;
  } else if (p.kind == ekUpDown || p.kind == ekLeftRight) {
    // A bar gets its anchor only from a press strictly inside the thumb. With the thumb at 40 and
    // 20 long, positions 41 to 59 count.
    if (p.TopIndex < p.pointerpos && p.pointerpos < p.TopIndex + p.thumb) p.anchor = p.pointerpos;
  } else if (p.kind == ekScroller) {
    p.anchor = p.pointerpos;
  }

  if (p.kind == ekEdit) {
    TFontScope font(2);
    const std::string text = gettext(d, e);
    const int32_t len = static_cast<int32_t>(text.size());
    // Keeps the start within the text, since substr throws when it begins beyond the end.
    const int32_t first = std::clamp(static_cast<int32_t>(p.TopIndex), 0, len);
    // Turns the pointer position into the units of measure. At an aspect of 4/3, position 120
    // gives 10 / 1.01 - 0.8, about 9.1.
    const double goal = p.pointerpos / 12.0 * projaspect * 3 / 4 / 1.01 - 0.8;
    int32_t i = 0;
    while (i <= len - first && measure(text.substr(static_cast<size_t>(first), static_cast<size_t>(i))) < goal) ++i;
    // The loop counts characters from the first visible one until their width reaches the goal. A
    // press right of the text leaves i one past the rest, and the clamp brings the cursor to the
    // end.
    p.SelIndex = static_cast<int16_t>(std::clamp(p.TopIndex + i, 0, len));
  }

  const int32_t k = diags.keydialog;
  if (k >= 1 && k <= diags.count) {
    const int32_t f = dialog(k).inputelement;
    if (validelement(dialog(k), f)) {
      dialog(d).editelement = 0;
      TTSRElement& fe = element(k, f);
      fe.active = 0;
      // An edit field with image 1 is not left empty or zero when it gives up the keyboard: it
      // gets "1". This also happens when the pressed element is that same field.
      if (fe.kind == ekEdit && fe.image == 1) {
        const std::string c = gettext(k, f);
        if (c.empty() || c == "0" || c == "00" || c == "000") settext(k, f, 0, "1");
      }
    }
  }

  TTSRElement& q = element(d, e);
  // An edit field takes the keyboard in any case, since typing goes to it. Other elements take it
  // in keyboard mode or while the focus is not shown.
  if (!focusshown || keyboardmode || q.kind == ekEdit) {
    diags.keydialog = d;
    dialog(d).inputelement = static_cast<int16_t>(e);
    if (q.kind == ekEdit) {
      q.active = 1;
      dialog(d).editelement = static_cast<int16_t>(e);
      focuselement = e;
    }
  }
  if (onelementpressed) onelementpressed(d, e);
}

void TTSRInput::elemententer(int32_t d, int32_t e) {
  // Dialog and element travel in one number: element 7 of dialog 3 is 307. The checked arithmetic
  // guards the product and the sum.
  raiseevent(EV_ELEMENTENTER, platform::addchecked(platform::mulchecked(d, 100), e));
  TTSRElement& el = element(d, e);
  // In keyboard mode the focus follows the pointer, except while a field of this dialog is being
  // edited.
  if (keyboardmode && el.style != stDecoration && dialog(d).editelement == 0) {
    switch (el.kind) {
    case ekButton: case ekCheckbox: case ekArrow: case ekUpDown: case ekLeftRight: case ekImage: case ekEdit:
    case ekList: case ekLongList: case ekSelector:
      focuselement = e;
      focusdialog = d;
      break;
    default: break;
    }
  }
  if (el.kind == ekScroller) el.active = 1;
  if (el.kind == ekImage && el.style == stMenuImage) dialog(d).lastfocus = static_cast<int16_t>(e);
  if (tooltipson) {
    const std::string tip = gettext2(d, e);
    const int32_t panel = opts.di_helptextpanel;
    // A tip of "0" counts as none. The panel and its text element are both checked, as their
    // numbers come from settings outside the dialog.
    if (!tip.empty() && tip != "0" && panel >= 1 && panel <= diags.count && validelement(dialog(panel), helptext)) {
      settext(panel, helptext, 0, tip);
      setdialogvisible(panel, 1);
      // The owner is remembered so that elementleave, which also runs for other elements, hides
      // the panel only for this one.
      tooltipdialog = d;
      tooltipelement = e;
      tooltipshown = 1;
    }
  }
  if (onelemententer) onelemententer(d, e);
}

void TTSRInput::elementleave(int32_t d, int32_t e) {
  raiseevent(EV_ELEMENTLEAVE, EV_ELEMENTLEAVE);
  if (d >= 1 && d <= diags.count && validelement(dialog(d), e)) {
    TTSRElement& el = element(d, e);
    if (el.kind == ekScroller) el.active = 0;
    if (tooltipshown) {
      const bool ownervalid = tooltipdialog >= 1 && tooltipdialog <= diags.count &&
                              validelement(dialog(tooltipdialog), tooltipelement);
      // The tip also goes when its owner no longer exists or is hidden. The validity test comes
      // first, so isvisible is not asked about a missing element.
      const bool gone = !ownervalid || !isvisible(tooltipdialog, tooltipelement) || !dialog(tooltipdialog).visible;
      if ((d == tooltipdialog && e == tooltipelement) || gone) {
        const int32_t panel = opts.di_helptextpanel;
        if (panel >= 1 && panel <= diags.count) setdialogvisible(panel, 0);
        tooltipshown = 0;
      }
    }
  }
  if (onelementleave) onelementleave(d, e);
}

void TTSRInput::elementdrag(int32_t d, int32_t e) {
  TTSRElement& el = element(d, e);
  if (el.style == stMoveHandle) {
    // The press point stays fixed during a move, but advances after each resize, so that a resize
    // step adds only the movement since the last one.
    movewindowby(lastx - pressx, lasty - pressy);
  } else if (el.style == stSizeHandle) {
    sizewindowby(lastx - pressx, lasty - pressy);
    pressx = lastx;
    pressy = lasty;
  }
  TTSRDialog& dl = dialog(d);
  TTSRElement& s = element(d, e);
  if (s.kind == ekLeftRight && validelement(dl, s.parent)) {
    const int32_t room = s.width - s.thumb;
    // The pointer less one thumb width becomes the thumb position. With width 100, thumb 20 and 5
    // entries, pointer 60 gives 40, and 40 / 80 * 5 + 0.5 picks entry 3, the entry for which
    // sliderthumbat returns 40.
    s.TopIndex = i16(std::clamp(s.pointerpos - s.thumb, 0, std::max(room, 0)), "TTSRApplication.elementdrag");
    TTSRElement& p = dl.el(s.parent);
    const int32_t n = room > 0 ? pround(static_cast<double>(s.TopIndex) / room * p.stringcount + 0.5) : 1;
    p.TopIndex = static_cast<int16_t>(std::max(std::min(n, static_cast<int32_t>(p.stringcount)), 1));
    showentry(*this, d, s.parent);
  } else if (s.kind == ekScroller) {
    if (s.anchor != s.pointerpos) {
      // Content moves against the pointer. The anchor then follows, so each step counts its
      // movement once.
      s.scroll -= static_cast<float>(s.pointerpos - s.anchor);
      s.anchor = s.pointerpos;
    }
  } else if (s.kind == ekUpDown && s.anchor != s.pointerpos) {
    const int32_t room = std::max(s.height - s.thumb, 0);
    s.TopIndex = i16(std::clamp(s.TopIndex + s.pointerpos - s.anchor, 0, room), "TTSRApplication.elementdrag");
    s.anchor = s.pointerpos;
    // On the bar, pagesize holds the thumb's travel; on the list it is the number of visible
    // lines.
    s.pagesize = i16(room, "TTSRApplication.elementdrag");
    if (validelement(dl, s.parent)) {
      TTSRElement& p = dl.el(s.parent);
      // Lists that fit their page do not scroll, and a bar without travel would divide by zero.
      // With travel 200, thumb at 50, 30 lines and a page of 10, the first line becomes 0.25 * 20
      // = 5.
      if (p.pagesize < p.linecount && s.pagesize > 0)
        p.TopIndex = i16(pround(static_cast<double>(s.TopIndex) / s.pagesize * (p.linecount - p.pagesize)),
                         "TTSRApplication.elementdrag");
    }
  }
  if (onelementdragged) onelementdragged(d, e);
}

// Window styles are handled first, then the model is changed by kind, and ownelementclick, the
// hook and the event follow, so they see the new state. Labels end here without any of them.
void TTSRInput::elementclick(int32_t d, int32_t e) {
  if (element(d, e).kind == ekLabel) return;
  // Copied, so that the tests do not depend on a reference held across the window calls; the
  // references below are taken after those.
  const uint8_t style = element(d, e).style;

  if (style == stMoveHandle) windowhandlereleased();
  if (style == stMinimize) minimizeclicked();
  if (style == stQuit) quitclicked();
  if (style == stTooltipToggle) tooltipson = tooltipson ? 0 : 1;

  TTSRDialog& dl = dialog(d);
  TTSRElement& el = element(d, e);
  if (el.kind == ekEdit) {
    el.active = 1;
    dl.editelement = static_cast<int16_t>(e);
  }

  if (el.kind == ekImage && validelement(dl, el.parent) && dl.el(el.parent).kind == ekSelector) {
    TTSRElement& p = dl.el(el.parent);
    // A selector without a slider, or one worked by the keyboard, steps to the next entry and
    // wraps from the last to the first.
    if (p.image >= 0 || focusshown) {
      p.TopIndex = static_cast<int16_t>(p.TopIndex + 1 > p.stringcount ? 1 : p.TopIndex + 1);
    } else {
      const int32_t old = p.TopIndex;
      // The position picks the entry: 60 of 120 with 5 entries gives 0.5 * 6 - 0.15 = 2.85, so
      // entry 3. The clamp then covers both ends.
      int32_t n = p.width != 0 ? pround(static_cast<double>(p.pointerpos) / p.width * (p.stringcount + 1) - 0.15) : 1;
      n = std::max(std::min(n, static_cast<int32_t>(p.stringcount)), 1);
      if (n == old) {
        // A click in place on the entry already shown steps back one, held at 1 below; a drag that
        // ends on the same entry changes nothing.
        if (p.columns == p.pointerpos) p.TopIndex = static_cast<int16_t>(n - 1);
      } else {
        p.TopIndex = static_cast<int16_t>(n);
      }
      if (p.TopIndex < 1) p.TopIndex = 1;
    }
    showentry(*this, d, el.parent);
  }

  if (el.kind == ekCheckbox) {
    el.checked = el.checked ? 0 : 1;
    if (!ischoice(dl, el)) {
      // A stand-alone box enables its children while it is unchecked, another box outside a choice
      // while it is checked.
      enablechildren(d, e, el.image == STANDALONE ? !el.checked : el.checked);
    } else {
      const TTSRElement& group = dl.el(el.parent);
      for (int32_t i = 1; i <= group.childcount; ++i) {
        const int32_t c = group.children[static_cast<size_t>(i)];
        // The clicked box ends up checked whatever the toggle above made of it, so clicking the
        // chosen option again cannot clear the choice.
        if (validelement(dl, c) && ischoice(dl, dl.el(c))) dl.el(c).checked = c == e ? 1 : 0;
      }
      // Only the choice's own boxes change: the group's other rows (a page's selectors and its
      // stand-alone boxes beside the game length's two boxes) keep their states and parts.
      for (int32_t i = 1; i <= group.childcount; ++i) {
        const int32_t c = group.children[static_cast<size_t>(i)];
        if (validelement(dl, c) && ischoice(dl, dl.el(c))) enablechildren(d, c, c == e ? 1 : 0);
      }
    }
  }

  if (el.kind == ekArrow && validelement(dl, el.parent)) {
    const int32_t step = el.checked ? 1 : -1;
    TTSRElement& p = dl.el(el.parent);
    if (p.kind == ekSelector) {
      int32_t top = std::min(p.TopIndex + step, static_cast<int32_t>(p.stringcount));
      p.TopIndex = static_cast<int16_t>(std::max(top, 1));
      showentry(*this, d, el.parent);
      const int32_t si = thirdchild(p);
      if (p.childcount > 2 && validelement(dl, si) && dl.el(si).kind == ekLeftRight) {
        TTSRElement& s = dl.el(si);
        // The arrow changes the entry without a drag, so the slider's thumb has to be placed here.
        s.TopIndex = sliderthumbat(p, s);
      }
    } else {
      const int32_t si = thirdchild(p);
      // The step may leave the valid range for a moment; the thumb position is limited on its own,
      // and the last line of this branch limits TopIndex.
      p.TopIndex = i16(p.TopIndex + step, "TTSRApplication.elementclick");
      if (validelement(dl, si)) {
        TTSRElement& s = dl.el(si);
        int32_t st = p.linecount == p.pagesize
                         ? 0
                         : pround(static_cast<double>(s.height - s.thumb) * p.TopIndex / (p.linecount - p.pagesize));
        st = std::max(st, 0);
        // The thumb takes the page's share of the list height less 58: height 358 with 10 of 30
        // lines gives 100. The position below is limited with this new length.
        if (p.linecount != 0) s.thumb = pround(static_cast<double>(p.height - 58) * p.pagesize / p.linecount);
        s.TopIndex = i16(std::min(st, s.height - s.thumb), "TTSRApplication.elementclick");
      }
      p.TopIndex = static_cast<int16_t>(std::max(std::min<int32_t>(p.TopIndex, p.linecount - p.pagesize), 0));
    }
  }

  if (el.kind == ekList) {
    opts.listtoggle = opts.listtoggle ? 0 : 1;
    if (focusshown) {
      el.SelIndex = static_cast<int16_t>(el.SelIndex + 1 > el.stringcount ? 1 : el.SelIndex + 1);
      // TopIndex counts the lines above the page, while SelIndex starts at 1. With a page of 10,
      // selecting 12 sets TopIndex to 2 and shows 3 to 12; wrapping to 1 brings it back to 0.
      if (el.pagesize < el.SelIndex) el.TopIndex = static_cast<int16_t>(el.SelIndex - el.pagesize);
      if (el.SelIndex < el.TopIndex) el.TopIndex = static_cast<int16_t>(el.SelIndex - 1);
      const int32_t si = thirdchild(el);
      if (si >= 1 && si < dl.count) {
        TTSRElement& s = dl.el(si);
        int32_t st = el.linecount == el.pagesize
                         ? 0
                         : pround(static_cast<double>(s.height - s.thumb) * el.TopIndex / (el.linecount - el.pagesize));
        s.TopIndex = i16(std::min(std::max(st, 0), s.height - s.thumb), "TTSRApplication.elementclick");
      }
      el.TopIndex = static_cast<int16_t>(std::min<int32_t>(std::max<int32_t>(el.TopIndex, 0), el.linecount - el.pagesize));
    } else if (el.lineheight > 0) {
      const int32_t line = (el.pointerpos - 5) / el.lineheight;
      if (el.stringcount >= line + el.TopIndex + 1 && line >= 0) {
        el.SelIndex = i16(line + el.TopIndex + 1, "TTSRApplication.elementclick");
        el.caption = getstring(d, e, el.SelIndex).substr(0, CAPTIONLEN);
      }
    }
  }

  ownelementclick(d, e);

  if (onelementactivated) onelementactivated(d, e);
  // An activation has no code of its own: the dialog number is sent as the code and the element as
  // the argument.
  raiseevent(d, e);
}

} // namespace framework
