// The keyboard: the form's key handler (typed codes, debug keys, edit keys), the navigation of the
// focus with Tab, the arrows and Enter, and the text input of text edits.
#include <algorithm>
#include <cctype>

#include "framework/events.h"
#include "framework/host.h"
#include "framework/input.h"
#include "framework/tessera.h"
#include "framework/ui.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/sysutils.h"

namespace framework {

namespace {

// As characters, 34 to 37 and 39 are the double quote, hash, dollar, percent and apostrophe. The
// same byte can thus be an edit key or a typed character, and only the typed flag of textinput
// tells them apart.
constexpr uint8_t CH_BACK = 8, CH_RETURN = 13, CH_DELETE = 34, CH_END = 35, CH_HOME = 36, CH_LEFT = 37,
                  CH_RIGHT = 39;

// Elements are numbered from 1, so the 0 that stands for no element fails here.
bool validelement(const TTSRDialog& dl, int32_t e) { return e >= 1 && e <= dl.count; }

// Characters a file name cannot hold.
bool filenamechar(uint8_t c) {
  switch (c) {
  case 34: case 42: case 47: case 58: case 60: case 62: case 63: case 92: case 124: return false;
  default: return true;
  }
}

// The mode is the image field of the edit element: 0 takes any character, 1 and 2 digits only, 3
// what a file name may hold, and other values nothing.
bool accepted(int16_t mode, uint8_t c) {
  switch (mode) {
  case 0: return true;
  case 1: case 2: return c >= '0' && c <= '9';
  case 3: return filenamechar(c);
  default: return false;
  }
}

// The ANSI upper case of Windows-1252: the letters with accents too, but not ß and ÿ.
uint8_t ansiupper(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
  // Capitals lie 32 below their small letters: 0xE9 becomes 0xC9. 0xF7 is the division sign in the
  // middle of that run and must stay as it is.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<uint8_t>(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<uint8_t>(c - 16);
  // This capital lies outside both runs, so it needs its own case.
  if (c == 0xFF) return 0x9F;
  return c;
}

// Reading order: by y, then x, then number.
bool before(const TTSRDialog& dl, int32_t a, int32_t b) {
  // The number breaks ties, so two different elements never count as equal; otherwise findfocus
  // could skip one that lies exactly on another.
  const TTSRElement &ea = dl.el(a), &eb = dl.el(b);
  if (ea.y != eb.y) return ea.y < eb.y;
  if (ea.x != eb.x) return ea.x < eb.x;
  return a < b;
}

// Selects a font for measure and puts the previous one back on every way out of the scope.
struct TFontScope {
  int32_t saved = currentfont;
  explicit TFontScope(int32_t slot) { currentfont = slot; }
  ~TFontScope() { currentfont = saved; }
};

} // namespace

// Edits the text at the caret, then scrolls the view so that the caret stays in sight. SelIndex is
// the caret (0 to the length), TopIndex the first character in view and shown how many fit from
// there. An element of another kind only gets the event.
void TTSRInput::textinput(int32_t d, int32_t e, uint8_t shift, uint8_t ch, bool typed) {
  TTSRElement& el = element(d, e);
  uint8_t raised = ch;
  if (el.kind == ekEdit) {
    TFontScope font(2);
    std::string text = gettext(d, e);
    const int32_t len = static_cast<int32_t>(text.size());
    // The stored positions may lie beyond a text that has become shorter, and erase, insert and
    // substr need them inside it.
    int32_t caret = std::clamp(static_cast<int32_t>(el.SelIndex), 0, len);
    int32_t first = std::clamp(static_cast<int32_t>(el.TopIndex), 0, len);
    const bool editkey = !typed && (ch == CH_DELETE || ch == CH_END || ch == CH_HOME || ch == CH_LEFT || ch == CH_RIGHT);
    if (ch == CH_BACK) {
      if (caret > 0) {
        text.erase(static_cast<size_t>(caret - 1), 1);
        settext(d, e, 0, text);
        --caret;
        // The view moves back along with the caret, so as many characters as before stay visible
        // to its left.
        if (first > 0) --first;
      }
    } else if (editkey) {
      if (ch == CH_DELETE && caret < len) {
        text.erase(static_cast<size_t>(caret), 1);
        settext(d, e, 0, text);
      } else if (ch == CH_END) {
        caret = len;
      } else if (ch == CH_HOME) {
        caret = first = 0;
      } else if (ch == CH_LEFT && caret > 0) {
        --caret;
      } else if (ch == CH_RIGHT && caret < len) {
        ++caret;
      }
    } else {
      // Only the inserted character is raised; the checks below look at ch as it came.
      if (shift) raised = ansiupper(ch);
      // Control codes (Tab, Escape, the font markup) never become part of a text.
      const bool insert = len < el.pagesize && accepted(el.image, ch) && ch != CH_RETURN && ch >= 32;
      // pagesize is the greatest length: a full text takes no more characters, though the event is
      // still raised.
      if (insert) {
        text.insert(static_cast<size_t>(caret), 1, static_cast<char>(raised));
        settext(d, e, 0, text);
        ++caret;
      }
    }

    TTSRElement& ed = element(d, e);
    const int32_t n = static_cast<int32_t>(text.size());
    if (caret < first) --first;
    const double limit = (ed.anchor - 0.6347826) * 0.92;
    auto span = [&](int32_t from, int32_t count) {
      return static_cast<double>(measure(text.substr(static_cast<size_t>(from), static_cast<size_t>(count))));
    };
    // The search restarts at 0 and drops characters from the left until the part before the caret
    // fits. With a limit of 10, characters 3 wide and the caret at 5, the widths are 15, 12 and 9,
    // so first becomes 2.
    if (span(first, caret - first) > limit) {
      first = 0;
      while (first < caret && span(first, caret - first) >= limit) ++first;
    }
    // Now the right end is cut: in the same example a text of 7 characters has 5 from first on, of
    // which 3 fit.
    int32_t shown = n - first;
    while (shown > 0 && span(first, shown) > limit) --shown;
    ed.SelIndex = static_cast<int16_t>(caret);
    ed.TopIndex = static_cast<int16_t>(first);
    ed.shown = static_cast<int16_t>(shown);
  }
  // Reached for refused characters and edit keys too, by then with the caller's font restored.
  raiseevent(EV_TEXTINPUT, raised);
}

void TTSRApplication::keyhandler(platform::TObject*, uint16_t& key, platform::TShiftState shift) {
  noteinput();
  minimizedbyfocus = 0;

  // The last three key codes slide through typedkeys: after X, A, B, C it holds ABC. The
  // comparison is made in upper case, so letters match with or without Shift.
  typedkeys += static_cast<char>(key & 0xFF);
  if (typedkeys.size() > 3) typedkeys.erase(0, typedkeys.size() - 3);
  std::string upper = typedkeys;
  for (char& c : upper) c = static_cast<char>(ansiupper(static_cast<uint8_t>(c)));
  if (upper == fpscode) appopt.showfps = appopt.showfps ? 0 : 1;

  if (debugmode) {
    TTSROptions& o = appopt;
    const auto flip = [](uint8_t& b) { b = b ? 0 : 1; };
    if (shift & platform::ssShift) {
      switch (key) {
      case 220:
        if (o.di_tsropt >= 1 && o.di_tsropt <= diags.count) {
          if (dialog(o.di_tsropt).visible) {
            closedialog(o.di_tsropt);
          } else {
            if (validelement(dialog(o.di_tsropt), o.i_o_tabs)) setpage(o.di_tsropt, o.i_o_tabs, 1);
            opendialog(o.di_tsropt);
          }
        }
        break;
      case '1': flip(o.showfps); break;
      case '2': flip(o.wireframe); break;
      case '3':
        flip(o.nonormalpass);
        o.wireframe = o.nonormalpass;
        break;
      case '4': flip(o.debug4); break;
      case '5': flip(o.debug5); break;
      case '6': o.debugview = (o.debugview + 1) % 4; break;
      case '7': flip(o.debug7); break;
      case '8': flip(o.nolighting); break;
      case '9': flip(o.debug9); break;
      case '0': flip(o.debug0); break;
      case 'Q': flip(o.debugq); break;
      case 'W':
        flip(o.debugw);
        o.debugq = o.debugw;
        break;
      case 'S':
        flip(o.silentmode);
        o.debugq = o.silentmode;
        break;
      case 'D':
        // All three take the opposite of silentmode, which brings them into step whatever debugq
        // and debug7 were before.
        o.silentmode = o.debugq = o.debug7 = o.silentmode ? 0 : 1;
        break;
      default: break;
      }
    }
    if (key == platform::VK_SPACE) flip(animfreeze);
  }

  // The label is set on every key, because both the typed code and the debug keys can change
  // showfps.
  const int32_t fps = appopt.di_tsrfps;
  if (fps >= 1 && fps <= diags.count && validelement(dialog(fps), appopt.i_fpslabel))
    setvisible(fps, appopt.i_fpslabel, appopt.showfps);

  // Only the edit keys go on to the text from here. VK_DELETE has to be translated, as textinput
  // knows Delete by its own code.
  const int32_t k = diags.keydialog;
  if (k >= 1 && k <= diags.count && validelement(dialog(k), dialog(k).inputelement)) {
    switch (key) {
    case platform::VK_END: case platform::VK_HOME: case platform::VK_LEFT: case platform::VK_RIGHT:
      textinput(k, dialog(k).inputelement, (shift & platform::ssShift) ? 1 : 0, static_cast<uint8_t>(key));
      break;
    case platform::VK_DELETE:
      textinput(k, dialog(k).inputelement, (shift & platform::ssShift) ? 1 : 0, CH_DELETE);
      break;
    default: break;
    }
  }
}

void TTSRInput::keynav(uint16_t& key, platform::TShiftState) {
  using namespace platform;
  if (!focusshown) focusshown = keyboardmode;

  // While a text is being edited, Enter, Space, Left and Right are left to it; Tab, Up and Down
  // end the editing and go on to move the focus.
  const int32_t k = diags.keydialog;
  if (k >= 1 && k <= diags.count) {
    const int32_t f = dialog(k).inputelement;
    if (validelement(dialog(k), f) && element(k, f).active) {
      if (key == VK_RETURN || key == VK_SPACE || key == VK_LEFT || key == VK_RIGHT) return;
      if (key == VK_TAB || key == VK_UP || key == VK_DOWN) {
        element(k, f).active = 0;
        dialog(k).editelement = 0;
      }
    }
  }
  if (key != VK_TAB && key != VK_RETURN && key != VK_SPACE && (key < VK_LEFT || key > VK_DOWN)) return;

  // The first key only brings the focus into view, on the last element for Left or Up and on the
  // first otherwise. If that one cannot take it, movefocus looks further.
  if (!focusshown) {
    focusshown = 1;
    focusdialog = curdialog;
    const bool back = key == VK_LEFT || key == VK_UP;
    focuselement = findfocus(back ? 1 : 0, 1);
    if (!isfocusable()) movefocus(back ? 2 : 4);
    return;
  }

  switch (key) {
  case VK_TAB: case VK_RIGHT: case VK_DOWN: movefocus(4); break;
  case VK_LEFT: case VK_UP: movefocus(2); break;
  case VK_RETURN: {
    const bool list = focusdialog >= 1 && focusdialog <= diags.count &&
                      validelement(dialog(focusdialog), focuselement) && element(focusdialog, focuselement).kind == ekList;
    // Lists, and Enter with no dialog in focus, go to the handler if one is set; the rest are
    // clicked below.
    if (enterhandler && (focusdialog < 1 || list)) {
      enterhandler(focusdialog, focuselement);
      return;
    }
    if (focusdialog >= 1 && focusdialog <= diags.count && validelement(dialog(focusdialog), focuselement)) {
      // Copies, because the press may move the focus before the click is made.
      const int32_t d = focusdialog, e = focuselement;
      const TTSRElement& el = element(d, e);
      if (!keyrepeat && el.enabled && el.visible && dialog(d).visible) {
        keyrepeat = 1;
        elementpress(d, e);
        elementclick(d, e);
      }
      // Also set when nothing was clicked, so an element that becomes enabled while Enter is held
      // down does not fire.
      keyrepeat = 1;
    }
    break;
  }
  default: break;
  }
}

bool TTSRInput::isfocusable() const {
  if (focusdialog < 1 || focusdialog > diags.count) return false;
  const TTSRDialog& dl = dialog(focusdialog);
  if (!validelement(dl, focuselement)) return false;
  const TTSRElement& el = dl.el(focuselement);
  if (!el.enabled || !el.visible) return false;
  switch (el.kind) {
  case ekLabel: case ekTextBlock: case 3: case ekValue: case 6: case ekArrow: case ekUpDown: case ekLeftRight:
  case ekLongList: case 16: case ekSelector: case ekGroup:
    return false;
  default: break;
  }
  if ((el.kind == ekButton || el.kind == ekImage) && el.style == stDecoration) return false;
  return el.style != stMoveHandle && el.style != stSizeHandle;
}

bool TTSRInput::isfocusdialogactive() const {
  if (focusdialog < 1 || focusdialog > diags.count) return false;
  const TTSRDialog& dl = dialog(focusdialog);
  return dl.visible && (focusdialog == curdialog || !dl.modal);
}

// Goes by reading order alone and ignores whether an element can take the focus; the callers test
// that. With extreme set, forward gives the last element and otherwise the first. Without it the
// result is the nearest neighbour, or 0 at the end of the dialog or when no valid element has the
// focus.
int32_t TTSRInput::findfocus(uint8_t forward, uint8_t extreme) const {
  if (focusdialog < 1 || focusdialog > diags.count) return 0;
  const TTSRDialog& dl = dialog(focusdialog);
  int32_t best = 0;
  for (int32_t e = 1; e <= dl.count; ++e) {
    if (extreme) {
      if (best == 0 || (forward ? before(dl, best, e) : before(dl, e, best))) best = e;
    } else if (validelement(dl, focuselement) && e != focuselement) {
      // The nearest one after (or before) the focused element.
      if (forward ? before(dl, focuselement, e) && (best == 0 || before(dl, e, best))
                  : before(dl, e, focuselement) && (best == 0 || before(dl, best, e)))
        best = e;
    }
  }
  return best;
}

// Ends any editing in the current dialog, then steps through elements and dialogs until one can
// take the focus. Only a successful search calls elemententer.
void TTSRInput::movefocus(int32_t direction) {
  if (curdialog >= 1 && curdialog <= diags.count) {
    TTSRDialog& cd = dialog(curdialog);
    if (validelement(cd, cd.editelement)) cd.el(cd.editelement).active = 0;
    cd.editelement = 0;
  }
  focusdirection = direction;
  const bool forward = direction != 2;
  const int32_t oldd = focusdialog, olde = focuselement;
  // Each element of each dialog once, and a round of empty dialogs on top.
  int32_t budget = (diags.count + 2) * (MAXELEMENTS + 2) * 2;
  do {
    focuselement = findfocus(forward, 0);
    while (focuselement == 0 && --budget > 0) {
      focusdialog += forward ? 1 : -1;
      if (focusdialog > diags.count) focusdialog = 1;
      // Going backwards passes through 0, which is no dialog and costs one turn: with 3 dialogs, 1
      // leads to 0 and then to 3.
      if (focusdialog < 0) focusdialog = diags.count;
      // The flag is reversed on purpose: going forwards a dialog is entered at its first element,
      // going backwards at its last.
      if (isfocusdialogactive()) focuselement = findfocus(forward ? 0 : 1, 1);
    }
  } while (--budget > 0 && !(isfocusable() && isfocusdialogactive()));
  if (budget <= 0) {
    // Nothing anywhere takes the focus: it stays where it was.
    focusdialog = oldd;
    focuselement = olde;
    return;
  }
  elemententer(focusdialog, focuselement);
}

// Takes the element asked for if it can have the focus, else the nearest suitable one before it,
// going back through the dialogs. Unlike movefocus it does not call elemententer.
void TTSRInput::setfocus(int32_t d, int32_t e) {
  if (curdialog >= 1 && curdialog <= diags.count) {
    TTSRDialog& cd = dialog(curdialog);
    if (validelement(cd, cd.editelement)) cd.el(cd.editelement).active = 0;
    cd.editelement = 0;
  }
  focuselement = e;
  focusdialog = d;
  if (isfocusdialogactive() && isfocusable()) return;
  // This is the pair just asked for, not the earlier focus, so a search that finds nothing leaves
  // the focus on d and e.
  const int32_t oldd = focusdialog, olde = focuselement;
  int32_t budget = (diags.count + 2) * (MAXELEMENTS + 2) * 2;
  do {
    focuselement = findfocus(0, 0);
    while (focuselement == 0 && --budget > 0) {
      --focusdialog;
      if (focusdialog < 0) focusdialog = diags.count;
      if (isfocusdialogactive()) focuselement = findfocus(1, 1);
    }
  } while (--budget > 0 && !(isfocusable() && isfocusdialogactive()));
  if (budget <= 0) {
    focusdialog = oldd;
    focuselement = olde;
  }
}

} // namespace framework
