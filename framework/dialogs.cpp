/*
 * Builds dialogs from numbered elements and keeps their texts, visibility, stacking and fades.
 * newdialog or setcreatein chooses the dialog in createin, and the add functions fill that one, so
 * they must follow such a call. Long captions and list strings live in the shared pool scon; an
 * element holds only the start of its block there, and readstring and writestring find the slot.
 * opendialog chains dialogs through previous, and closedialog walks back along that chain.
 * updatefades runs over everything once a frame and, when nothing moves, keeps a stamp of the
 * whole look.
 */
#include "framework/dialogs.h"

#include <algorithm>
#include <cmath>

#include "framework/host.h"
#include "platform/stamp.h"
#include "platform/ticks.h"

namespace framework {

// ---- element slots ----

int TElementSlots::slot(int i) {
  // Element numbers start at 1, while the storage behind them starts at 0. The check comes first
  // because the block arithmetic in both operators relies on a valid number.
  if (i < 1 || i > MAXELEMENTS)
    throw platform::ERangeError("Range check error: index " + std::to_string(i) + " outside 1.." +
                                std::to_string(MAXELEMENTS));
  return i - 1;
}

// Elements are stored in blocks of BLOCK, made on first access, so a dialog with few elements
// stays small. Even a mere read through this non-const form creates the block; a const reference
// avoids that.
TTSRElement& TElementSlots::operator[](int i) {
  const int s = slot(i);
  std::unique_ptr<TBlock>& b = blocks[static_cast<size_t>(s / BLOCK)];
  if (!b) b = std::make_unique<TBlock>();
  return (*b)[static_cast<size_t>(s % BLOCK)];
}

// An element whose block was never made reads as one shared default element, so looking at a const
// dialog allocates nothing.
const TTSRElement& TElementSlots::operator[](int i) const {
  static const TTSRElement fresh;
  const int s = slot(i);
  const std::unique_ptr<TBlock>& b = blocks[static_cast<size_t>(s / BLOCK)];
  return b ? (*b)[static_cast<size_t>(s % BLOCK)] : fresh;
}

// Blocks this copy already has are overwritten in place (references into them stay valid).
TElementSlots& TElementSlots::operator=(const TElementSlots& other) {
  // Without this test a self-assignment would copy each block onto itself for nothing.
  if (this == &other) return *this;
  for (size_t n = 0; n < blocks.size(); ++n) {
    // A block missing in the source means that all its elements are default. The matching block
    // here is then reset and not freed, since references may point into it.
    if (other.blocks[n]) {
      if (blocks[n]) *blocks[n] = *other.blocks[n];
      else blocks[n] = std::make_unique<TBlock>(*other.blocks[n]);
    } else if (blocks[n]) {
      *blocks[n] = TBlock{};
    }
  }
  return *this;
}

using platform::checkrange;
using platform::pround;

// Stands in a text field whose real text is in the string pool; gettext and readlong compare
// against it to decide where to read.
const char* const SCON_MARK = "@scon";

namespace {
// Raises for a value that does not fit in 16 bits, where a plain cast would wrap: 40000 would
// become -25536.
int16_t i16(int64_t v, const char* where) { return static_cast<int16_t>(checkrange(v, -32768, 32767, where)); }

// Stand-in until the font unit installs the measure of the real font: about half a unit a letter.
float plainwidth(const std::string& text) {
  float w = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    // Bytes 24 and 25 use up the byte after them and add no width. Bytes 20 to 23 count 1.95 each,
    // and the other bytes up to 30 count nothing, so "AB" measures 1.10.
    if (c == 24 || c == 25) {
      ++i;
    } else if (c >= 20 && c <= 23) {
      w += 1.95f;
    } else if (c > 30) {
      w += 0.55f;
    }
  }
  return w;
}

// Tells showdialog which elements can take the keyboard focus. Labels, groups and tabs cannot, nor
// can an element that is styled as decoration.
bool focusable(const TTSRElement& el) {
  switch (el.kind) {
  case ekButton: case ekCheckbox: case ekArrow: case ekUpDown: case ekLeftRight: case ekImage: case ekEdit:
  case ekList: case ekLongList: case ekSelector:
    return el.style != stDecoration;
  default:
    return false;
  }
}

} // namespace

TTSRDialogs::TTSRDialogs(TTSROptions& options) : measure(plainwidth), opts(options) {}

// Dialogs count from 1 and entry 0 of the list stays unused. The reference holds only until
// newdialog has to reallocate the list.
TTSRDialog& TTSRDialogs::dialog(int32_t d) {
  checkrange(d, 1, diags.count, "TTSRApplication.dialog");
  return diags.items[static_cast<size_t>(d)];
}
const TTSRDialog& TTSRDialogs::dialog(int32_t d) const {
  checkrange(d, 1, diags.count, "TTSRApplication.dialog");
  return diags.items[static_cast<size_t>(d)];
}
// Checks against the fixed limit and not against the dialog's count, so a slot that was not added
// yet can be reached too.
TTSRElement& TTSRDialogs::element(int32_t d, int32_t e) {
  checkrange(e, 1, MAXELEMENTS, "TTSRApplication.element");
  return dialog(d).el(e);
}
const TTSRElement& TTSRDialogs::element(int32_t d, int32_t e) const {
  checkrange(e, 1, MAXELEMENTS, "TTSRApplication.element");
  return dialog(d).el(e);
}

// The element e of the dialog now being built. The link and add functions go through it, so they
// act on createin whatever dialog is on screen.
TTSRElement& TTSRDialogs::building(int32_t e) { return element(createin, e); }

// The range check runs before the count is stored, so a full dialog raises and keeps its count.
// The slot may hold old values; callers reset it.
int32_t TTSRDialogs::nextelement(TTSRDialog& d) {
  d.count = static_cast<int16_t>(checkrange(d.count + 1, 1, MAXELEMENTS, "TTSRApplication.addelement"));
  return d.count;
}

// ---- creation ----

int32_t TTSRDialogs::newdialog(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t modal,
                               const std::string& name, uint8_t framed, int32_t border, const std::string& picture,
                               float titlescale) {
  // Check before growing, so a refused dialog leaves the list as it was.
  const int16_t x16 = i16(x, "newdialog"), y16 = i16(y, "newdialog"), w16 = i16(width, "newdialog"),
                h16 = i16(height, "newdialog"), b16 = i16(border, "newdialog");
  // The new number is the old count plus one, and the list needs one entry more than that because
  // of the unused entry 0.
  const int32_t n = platform::addchecked(diags.count, 1);
  // A dialog holds its elements in place (some 100 KB): with room for every dialog the program
  // builds, the list never moves them all again as it grows.
  constexpr size_t DIALOGROOM = 128;
  // The first dialog needs 2 entries and reserves 128. Dialog 128 needs 129 and so reserves 258;
  // from that moment older references to dialogs are invalid.
  if (diags.items.capacity() < static_cast<size_t>(n) + 1)
    diags.items.reserve(std::max(DIALOGROOM, 2 * (static_cast<size_t>(n) + 1)));
  diags.items.resize(static_cast<size_t>(n) + 1);
  diags.count = n;
  // From here on, elements are added to this dialog, the title below included.
  createin = n;
  TTSRDialog& dl = diags.items[static_cast<size_t>(n)];
  if (!picture.empty()) dl.background = 0;
  dl.enabled = 1;
  dl.visible = 0;
  dl.count = 0;
  dl.x = x16;
  dl.y = y16;
  dl.width = w16;
  dl.height = h16;
  dl.colour = opts.colborder1;
  dl.editelement = dl.inputelement = dl.lastfocus = 0;
  dl.modal = modal;
  // -1 means that no dialog was open beneath this one; closedialog tests for exactly this value. 0
  // is different: opendialog stores it when nothing was current.
  dl.previous = -1;
  dl.name = name.substr(0, 100);
  dl.framed = framed;
  dl.border = b16;
  dl.stayopen = 0;
  // An empty name, "h" and names starting with "#" give no title. Otherwise the title becomes
  // element 1, which createdialog and setdialogstyle count on.
  if (!name.empty() && name != "h" && name[0] != '#') {
    // A larger title moves down: scale 1 gives 0, scale 2 gives 20.
    const int32_t ty = pround((titlescale - 1) * 20);
    const int32_t t = addelementex(ekLabel, 0, ty, name, width, 32, 1.0f, titlescale * 0.95f);
    // The title spans the dialog exactly, without the offsets a plain label gets.
    TTSRElement& title = dl.el(t);
    title.x = 0;
    title.y = i16(ty, "newdialog");
    title.width = width;
    title.height = 32;
  }
  return n;
}

// Four presets of place and size. A type above 3 makes checkrange raise, so no dialog is made for
// it.
int32_t TTSRDialogs::createdialog(uint8_t type, const std::string& name) {
  switch (type) {
  case 0: return newdialog(300, 80, 220, 410, 1, name, 1, 0, "", 1.0f);
  case 1:
  case 2: return newdialog(85, 38, 640, 530, 1, name, 1, 0, "", 1.0f);
  case 3: {
    const int32_t d = newdialog(260, 80, 300, 450, 1, name, 0, 10, "", 2.0f);
    // A name without a title leaves the dialog empty, so element 1 is touched only when it exists.
    if (dialog(d).count >= 1) {
      TTSRElement& title = dialog(d).el(1);
      title.y = 0;
      title.basewidth = 225;
      fittext(d, 1, 1, 2.2f, 1.7f);
    }
    return d;
  }
  default: checkrange(type, 0, 3, "TTSRApplication.createdialog"); return 0;
  }
}

// The call to dialog is there for its range check: a bad number raises before createin changes.
void TTSRDialogs::setcreatein(int32_t d) {
  dialog(d);
  createin = d;
}

// For most kinds -1 as w or h asks for the kind's own default, and param means something else for
// each kind. The steps run in a fixed order: slot reset, string block, caption, size, then
// sub-elements. The answer is the number of the main element; its sub-elements take the numbers
// right after it.
int32_t TTSRDialogs::addelementex(uint8_t kind, int32_t x, int32_t y, const std::string& caption, int32_t w,
                                  int32_t h, float param, float textscale) {
  TTSRDialog& dl = dialog(createin);
  // A label is shifted by 2 and -5, and a given width is stretched twice, here and in its case
  // below: 88 becomes 100, then 122 at a uiscale of 1.
  if (kind == ekLabel) {
    x += 2;
    y -= 5;
    if (w != -1) w = pround(w / 0.88);
  }
  // Both coordinates are checked before nextelement counts up, so a refused position adds no
  // element.
  const int16_t x16 = i16(x, "addelementex"), y16 = i16(y, "addelementex");
  const int32_t e = nextelement(dl);
  TTSRElement& el = dl.el(e);
  el = TTSRElement();
  el.kind = kind;
  // The number of pool slots depends on how many strings the kind can hold: lists get 200, long
  // lists 2000, and a plain element 1.
  switch (kind) {
  case ekLabel: el.conslots = 2; break;
  case ekTextBlock: el.conslots = 4; break;
  case ekList: case ekScroller: case ekSelector: el.conslots = 200; break;
  case ekLongList: case 16: el.conslots = 2000; break;
  default: el.conslots = 1; break;
  }
  // Block, slot count and twotexts must be set before settext, which may already write a long
  // caption into the block.
  el.conpointer = scon.reserveslots(el.conslots);
  // With two texts for each entry, the strings lie in pairs in the block, and readstring and
  // writestring step by two.
  el.twotexts = caption == "highlight";
  el.x = x16;
  el.y = y16;
  el.enabled = el.visible = 1;
  settext(createin, e, 0, caption);
  el.effect = 0.05f;
  el.textscale = textscale;
  el.scroll = -100;
  el.fade = {1, 1, 0, 0, 0, 1.0f};

  const float u = uiscale;
  switch (kind) {
  case ekButton:
    el.width = w != -1 ? w : 140;
    el.height = h != -1 ? h : 36;
    // 0 keeps the 0.05 set above, -1 switches the effect to 0, and any other value becomes the
    // effect.
    if (param != 0) el.effect = param;
    if (param == -1) el.effect = 0;
    break;
  case ekLabel:
  case ekTextBlock:
    el.width = w != -1 ? pround(w / u * 1.22) : pround(58 / u * 1.22);
    el.height = h != -1 ? h : 17;
    el.TopIndex = param == 1.0f ? 1 : 0;
    el.effect = 0;
    break;
  case ekCheckbox:
    // The width follows the caption, and w is ignored. With the initial measure, "AB" gives 1.10 *
    // 11.5 + 42 = 54.65, so 55.
    el.width = pround(measure(caption) * 11.5 + 42);
    el.height = h != -1 ? h : 28;
    el.checked = 0;
    el.effect = 0.015f;
    break;
  case ekArrow:
    el.width = el.height = 25;
    el.effect = 0.01f;
    break;
  case ekUpDown:
    el.width = 25;
    // The height is taken as given; -1 has no default for this kind.
    el.height = h;
    el.effect = 0.01f;
    break;
  case ekLeftRight:
    el.width = w;
    el.height = h;
    el.effect = 0.01f;
    break;
  case ekImage:
    el.width = w != -1 ? w : 0;
    // h serves twice: as the height, where 0 makes the image square, and unchanged as the image
    // value.
    el.height = h == 0 ? el.width : h;
    el.image = i16(h, "addelementex");
    if (param != 0) el.effect = param;
    if (param == -1) el.effect = 0;
    break;
  case ekEdit:
    el.width = w != -1 ? w : 200;
    // An edit has a fixed height, so h is free to carry the image value instead.
    el.height = 26;
    // Derived from the width at 13 a step: the default 200 gives 15. The page size is param, or 20
    // when param is 0, and shown starts out equal to it.
    el.anchor = i16(el.width / 13, "addelementex");
    el.pagesize = param == 0 ? 20 : i16(pround(param), "addelementex");
    el.shown = el.pagesize;
    el.image = i16(h, "addelementex");
    el.effect = 0.015f;
    break;
  case ekList:
  case ekScroller:
  case ekLongList:
  case ekSelector: {
    el.width = w != -1 ? w : 200;
    el.height = h != -1 ? h : 128;
    el.lineheight = textscale <= 0.9f ? 19 : 24;
    // The lines that fit, corrected for narrow lists. The defaults give 128 / 24 * 0.98 / 0.88 =
    // 5.94, and a width under 380 divides this by 1.3 to 4.57, so 5 lines.
    double p = static_cast<double>(el.height) / el.lineheight * 0.98 / 0.88;
    if (el.width < 380) p /= 1.3;
    el.pagesize = i16(pround(p), "addelementex");
    if (kind == ekSelector) el.pagesize = 1;
    el.effect = 0.015f;
    // Long lists and scrollers take their column count from param. It is 0 when they come through
    // addelement, which is why addstring guards its division.
    el.columns = kind == ekList || kind == ekSelector ? 1 : i16(pround(param), "addelementex");
    // Runs after the page size, which therefore still counts with the larger line height: in a
    // small list 24 becomes 21 here.
    if (kind == ekList && el.width + el.height < 700) el.lineheight = static_cast<int16_t>(pround(el.lineheight * 0.88));
    break;
  }
  case ekGroup:
  case ekTabs:
    el.width = w != -1 ? w : 100;
    el.height = h != -1 ? h : 100;
    el.TopIndex = param == 1.0f ? 1 : 0;
    if (kind == ekTabs) {
      el.pagesize = 2;
      el.image = i16(pround(param), "addelementex");
    }
    el.effect = 0;
    el.textscale = 1.4f;
    break;
  default:
    el.width = el.height = 0;
    break;
  }

  // Sub-elements follow their owner directly: the wheel handling counts on their numbers.
  const int32_t d = createin;
  // Adds one arrow and links it to the element e. The checked flag marks the second direction,
  // Right or Down.
  auto arrow = [&](int32_t ax, int32_t ay, const char* name, bool checked) {
    const int32_t a = addelement(ekArrow, ax, ay, name);
    if (checked) element(d, a).checked = 1;
    addchild(e, a);
  };
  if (kind == ekSelector) {
    const int32_t sx = el.x, sy = el.y, sw = el.width, sh = el.height;
    // The caption picks the layout: "HorList2" has the arrows level with the text, "HorList3" has
    // no arrows, and any other caption puts arrows and a slide area 28 below the text.
    if (caption == "HorList2") {
      arrow(sx + 6, sy, "Left", false);
      arrow(sx + sw + 6, sy, "Right", true);
      addchild(e, addimage(ekImage, sx + 35, sy, sw - 29, 25, 0, "ListText"));
    } else if (caption == "HorList3") {
      addchild(e, addimage(ekImage, sx + 35, sy, sw - 29, 25, 0, "ListText"));
      // A very narrow selector moves onto its own text image: with a width of 60 it shifts right
      // by 35 and shrinks to 31 by 25.
      if (sw <= 60) {
        TTSRElement& s = element(d, e);
        s.x = i16(sx + 35, "addelementex");
        s.width = sw - 29;
        s.height = 25;
      }
    } else {
      arrow(sx + 6, sy + 28, "Left", false);
      arrow(sx + sw + 6, sy + 28, "Right", true);
      addchild(e, addelementex(ekLeftRight, sx + 34, sy + 28, "LeftRight", sw - 30, sh + 4, 0, 1.0f));
      addchild(e, addimage(ekImage, sx + 36, sy, sw - 30, sh + 4, 0, "ListText"));
    }
  } else if (kind == ekList || kind == ekLongList) {
    // The page size was worked out from the full height before this cut. Afterwards the
    // sub-elements are placed from the reduced values.
    el.height -= 30;
    el.x = i16(el.x + 2, "addelementex");
    const int32_t lx = el.x, ly = el.y, lw = el.width, lh = el.height;
    // di_spielliste is 0 or less until that dialog is known, and then no list may match it.
    if (kind == ekLongList && di_spielliste > 0 && d == di_spielliste) {
      // Dezod and Canasta score sheets have a narrower last column.
      const int32_t k = host.gamelook().scorearrowgap;
      arrow(lx + lw + k, ly + 2, "Up", false);
      arrow(lx + lw + k + 1, ly + lh + 24, "Down", true);
      addchild(e, addelementex(ekUpDown, lx + lw + k + 2, ly + 25, "UpDown", 26, lh, 0, 1.0f));
      // The arrows are placed by now, so the cut in height and the shift in x are taken back.
      TTSRElement& l = element(d, e);
      l.height += 30;
      l.x = i16(l.x - 2, "addelementex");
    } else {
      // Up, Down and UpDown become e+1, e+2 and e+3. In a default list of height 128, lh is 98: Up
      // covers 2 to 27, the slide area 28 to 68 and Down 71 to 96, so they do not overlap.
      arrow(lx + lw, ly + 2, "Up", false);
      arrow(lx + lw, ly + lh - 27, "Down", true);
      addchild(e, addelementex(ekUpDown, lx + lw + 2, ly + 28, "UpDown", 26, lh - 58, 0, 1.0f));
    }
  }
  return e;
}

int32_t TTSRDialogs::addelement(uint8_t kind, int32_t x, int32_t y, const std::string& caption) {
  return addelementex(kind, x, y, caption, -1, -1, 0, 1.0f);
}

// Adds a button through addelementex and then overwrites its fields. The second string is not
// used.
int32_t TTSRDialogs::addbutton(uint8_t kind, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t style,
                               const std::string& caption, const std::string&, int32_t imageparam, int32_t margin,
                               int32_t sel, int32_t top, float textscale) {
  // A menu image asked for here becomes an ordinary button with a fixed height of 40 and slightly
  // larger text.
  if (style == stMenuImage) {
    kind = ekButton;
    style = 0;
    height = 40;
    textscale *= 1.08f;
  }
  // The margin widens the button to the left and keeps its right edge: x 100, width 140 and margin
  // 20 give 80 to 240.
  const int32_t e = addelementex(kind, x - margin, y, caption, width + margin, height, 0.04f, 1.0f);
  TTSRElement& el = building(e);
  // A button has no list position, so these fields carry its image value and margin instead.
  el.anchor = i16(imageparam, "addbutton");
  el.pagesize = i16(margin, "addbutton");
  el.SelIndex = i16(sel, "addbutton");
  el.TopIndex = i16(top, "addbutton");
  el.textscale = textscale;
  el.style = style;
  // A decoration passes its effect in hundredths: 5 becomes 0.05. This replaces the 0.04 given to
  // addelementex.
  if (style == stDecoration) el.effect = static_cast<float>(imageparam) / 100;
  return e;
}

// A shorter way than addelementex: it reserves no string block up front and adds no sub-elements.
int32_t TTSRDialogs::addimage(uint8_t kind, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t style,
                              const std::string& caption) {
  TTSRDialog& dl = dialog(createin);
  const int16_t x16 = i16(x, "addimage"), y16 = i16(y, "addimage");
  const int32_t e = nextelement(dl);
  TTSRElement& el = dl.el(e);
  el = TTSRElement();
  el.kind = kind;
  el.x = x16;
  el.y = y16;
  el.visible = el.enabled = 1;
  settext(createin, e, 0, caption);
  el.effect = 0.05f;
  el.style = style;
  el.textscale = 1.0f;
  el.width = width;
  el.height = height;
  if (kind == ekImage) {
    // Style 12 gets a fixed size and the default button texture, whatever size was asked for.
    if (style == 12) {
      el.width = el.height = 39;
      el.textscale = 1.35f;
      el.image = defaultbuttontexture;
      el.effect = 0.01f;
    } else if (style == stNoHit) {
      el.effect = 0.0001f;
    } else if (caption != "ListText" && style != 2) {
      el.width = el.height = 39;
      el.effect = 0.005f;
    } else {
      el.effect = 0.01f;
      el.image = -1;
    }
  }
  return e;
}

// Links both ways: the parent lists the child, and the child names its parent. The list entry
// comes first, so a full parent raises before the child is changed.
void TTSRDialogs::addchild(int32_t parent, int32_t child) {
  linkelement(parent, child);
  building(child).parent = static_cast<int16_t>(checkrange(parent, 1, MAXELEMENTS, "TTSRApplication.addchild"));
}

// Links one way only and leaves the child's parent field alone, so an element can be listed by
// tabs and still belong to a check box.
void TTSRDialogs::linkelement(int32_t parent, int32_t child) {
  checkrange(child, 1, MAXELEMENTS, "TTSRApplication.linkelement");
  TTSRElement& p = building(parent);
  // Checked before the count is stored. Children are numbered from 1, and entry 0 of the array is
  // unused.
  const int32_t n = checkrange(p.childcount + 1, 1, MAXCHILDREN, "TTSRApplication.addchild");
  p.childcount = static_cast<int16_t>(n);
  p.children[static_cast<size_t>(n)] = static_cast<int16_t>(child);
}

void TTSRDialogs::putonpage(int32_t count, int16_t page) {
  const int32_t d = opts.di_tsropt;
  const int32_t saved = createin;
  // linkelement works on createin, so the options dialog takes its place for the loop and the
  // former value returns afterwards.
  createin = d;
  const int32_t last = dialog(d).count;
  // Takes the last count elements: of 10 elements with count 3 these are 8 to 10. Arrows and other
  // sub-elements count too, though the kind test passes over them, because they follow their
  // owner.
  for (int32_t e = std::max(1, last - count + 1); e <= last; ++e) {
    TTSRElement& el = element(d, e);
    if (el.kind != ekLabel && el.kind != ekEdit && el.kind != ekSelector) continue;
    linkelement(opts.i_o_tabs, e);
    el.page = page;
  }
  createin = saved;
}

void TTSRDialogs::setdialogstyle(int32_t d, int16_t border, const std::string& picture, float titlescale,
                                 uint8_t framed) {
  TTSRDialog& dl = dialog(d);
  dl.border = border;
  // Without a picture only the border changes.
  if (picture.empty()) return;
  dl.background = 0;
  dl.framed = framed;
  // Scale 2 gives 12: the title, taken to be element 1, moves down by 18 and all others by 12. A
  // second call would move them again.
  const int32_t c = pround((titlescale - 1) * 12);
  for (int32_t e = 1; e <= dl.count; ++e) {
    TTSRElement& el = dl.el(e);
    if (e == 1) el.textscale = titlescale;
    el.y = i16(el.y + (e == 1 ? pround(c * 1.5) : c), "setdialogstyle");
  }
}

// ---- the dialog stack ----

void TTSRDialogs::showdialog(int32_t d) {
  // Makes d the current dialog but does not touch previous; the chain is the work of opendialog.
  TTSRDialog& dl = dialog(d);
  dl.visible = 1;
  curdialog = diags.keydialog = d;
  if (!keyboardmode) return;
  for (int32_t e = 1; e <= dl.count; ++e) {
    const TTSRElement& el = dl.el(e);
    if (!focusable(el)) continue;
    // While no focus is shown, only a menu image can start it. Once it is shown, the first
    // focusable element gets it.
    if ((el.kind == ekImage && el.style == stMenuImage) || focusshown) {
      focusshown = 1;
      focuselement = e;
      focusdialog = d;
      dl.lastfocus = static_cast<int16_t>(e);
      return;
    }
  }
}

void TTSRDialogs::opendialog(int32_t d) {
  TTSRDialog& target = dialog(d);
  // Follows the chain down from the current dialog to see whether d is already open in it. The
  // limit of 100 steps ends the search if the chain runs in a circle.
  int32_t b = curdialog;
  for (int steps = 0; steps < 100 && b >= 1 && b <= diags.count && dialog(b).visible && b != d; ++steps)
    b = dialog(b).previous;
  // Opening a dialog that lies further down closes those above it, since chaining it again would
  // make a ring. If 3 opened 5 and 5 opened 7, all modal, opening 3 closes 7, then 5. A dialog
  // with stayopen ends this, and d goes on top as usual.
  if (b == d && target.visible) {
    for (int steps = 0; steps < 100; ++steps) {
      if (curdialog == d) return;
      if (curdialog < 1 || curdialog > diags.count || dialog(curdialog).stayopen) break;
      closedialog(curdialog);
    }
  }
  // Must come before showdialog, which overwrites curdialog with d.
  target.previous = i16(curdialog, "opendialog");
  showdialog(d);
}

void TTSRDialogs::closedialog(int32_t d) {
  TTSRDialog& dl = dialog(d);
  dl.visible = 0;
  // The link is used once and then cleared, so closing the same dialog again does not bring the
  // older one back.
  if (dl.previous != -1) {
    curdialog = diags.keydialog = dl.previous;
    dl.previous = -1;
    focusshown = 0;
    // Keyboard focus returns to the element that last had it in the dialog beneath.
    if (keyboardmode && curdialog >= 1 && curdialog <= diags.count) {
      focusdialog = curdialog;
      focuselement = dialog(curdialog).lastfocus;
      focusshown = 1;
    }
  }
  // Only a visible modal dialog stays current; in every other case there is no current dialog
  // afterwards.
  const bool keep = curdialog >= 1 && curdialog <= diags.count && dialog(curdialog).visible && dialog(curdialog).modal;
  if (!keep) curdialog = diags.keydialog = 0;
}

// Leaves curdialog and the chain as they are, unlike closedialog.
void TTSRDialogs::hidedialog(int32_t d) { dialog(d).visible = 0; }

// Any flag other than 1 hides the dialog.
void TTSRDialogs::setdialogvisible(int32_t d, uint8_t flag) { dialog(d).visible = flag == 1; }

// ---- fades ----

uint8_t TTSRDialogs::fadestep(TTSRFade& f, uint8_t target) { return fadestep(f, target, platform::gettickcount()); }

// Compares the new target with the one of the last call, kept in shown, and starts a fade when
// they differ: phase 1 for appearing, 2 for vanishing. A quarter of the way through FADEMS alpha
// is 0.25 or 0.75. Phase 0 means at rest.
uint8_t TTSRDialogs::fadestep(TTSRFade& f, uint8_t target, uint32_t now) {
  f.target = target;
  if (target == 1 && f.shown == 0) {
    f.start = now;
    f.duration = FADEMS;
    f.phase = 1;
  } else if (target == 0 && f.shown == 1) {
    f.start = now;
    f.duration = FADEMS;
    f.phase = 2;
  }
  if (f.phase != 0) {
    // A duration of 0 counts as finished and avoids the division.
    double c = f.duration > 0 ? static_cast<double>(now - f.start) / f.duration : 1.0;
    c = std::clamp(c, 0.0, 1.0);
    f.alpha = static_cast<float>(f.phase == 1 ? c : 1 - c);
    if (c > 0.99999) f.phase = 0;
  }
  // Stored last, because the tests above need the former value.
  f.shown = f.target;
  return f.shown;
}

void TTSRDialogs::updatefades() {
  // One clock reading for the frame; a fade still running afterwards keeps the frames coming.
  const uint32_t now = platform::gettickcount();
  bool moving = false;
  for (int32_t n = 1; n <= diags.count; ++n) {
    TTSRDialog& dl = dialog(n);
    // A modal dialog shows only while it is current, and one named "#" does not show at all.
    const uint8_t target = dl.name != "#" && (n == curdialog || !dl.modal) && dl.enabled && dl.visible;
    fadestep(dl.fade, target, now);
    moving = moving || dl.fade.phase != 0;
    for (int32_t e = 1; e <= dl.count; ++e) {
      TTSRElement& el = dl.el(e);
      // An element fades with its dialog, even when its own visible flag stays set.
      fadestep(el.fade, target && el.visible, now);
      moving = moving || el.fade.phase != 0;
    }
  }
  for (TTooltipSlot& t : tooltips) {
    if (t.owner <= 0) continue;
    // The owner is dialog * 1000 + element: 12034 is element 34 of dialog 12.
    const int32_t d = t.owner / 1000, e = t.owner % 1000;
    const bool ownervisible = d >= 1 && d <= diags.count && e >= 1 && e <= MAXELEMENTS && dialog(d).el(e).visible;
    // Once the owner is hidden the flag stays off, so the tooltip does not return by itself when
    // the owner does.
    t.shown = t.shown && ownervisible;
    fadestep(t.fade, t.shown, now);
    moving = moving || t.fade.phase != 0;
  }
  fadesrunning = moving;
  settledknown = !moving;
  // Taken only at rest: alpha is part of the stamp and would change it on each frame of a fade.
  if (!moving) settledlook = lookstamp();
}

namespace {

using platform::TStamp;

// Adds what an element shows to the stamp. A new field that alters the drawing has to be added
// here, or a change of it goes unnoticed.
void stampelement(TStamp& st, const TTSRElement& el) {
  st.add(el.visible), st.add(el.fade.shown), st.add(el.fade.alpha);
  // A hidden element draws nothing, whatever its texts (the frame-rate label is written hidden too).
  if (!el.visible && !TTSRDialogs::isfadevisible(el.fade)) return;
  st.add(el.kind), st.add(el.x), st.add(el.y), st.add(el.enabled);
  st.add(el.caption), st.add(el.text2), st.add(el.text3);
  st.add(el.mousestate), st.add(el.page), st.add(el.width), st.add(el.height), st.add(el.thumb);
  st.add(el.effect), st.add(el.checked), st.add(el.active), st.add(el.SelIndex), st.add(el.TopIndex);
  st.add(el.shown), st.add(el.pointerpos), st.add(el.scroll), st.add(el.image), st.add(el.style);
}

} // namespace

uint64_t TTSRDialogs::lookstamp() const {
  TStamp st;
  // List strings are not part of the elements, so the write counter poolwrites stands for any
  // change to them.
  st.add(diags.count), st.add(curdialog), st.add(poolwrites), st.add(focusshown), st.add(keyboardmode);
  for (int32_t n = 1; n <= diags.count; ++n) {
    const TTSRDialog& dl = dialog(n);
    st.add(dl.enabled), st.add(dl.visible), st.add(dl.x), st.add(dl.y), st.add(dl.width), st.add(dl.height);
    st.add(dl.modal), st.add(dl.fade.shown), st.add(dl.fade.alpha), st.add(dl.count), st.add(dl.name);
    // Only what the overlay draws counts (its rule in drawdialogs).
    const bool fading = isfadevisible(dl.fade);
    // A fading dialog counts in any case. One at rest must be enabled and visible, not be named
    // "#", and be current if it is modal.
    const bool drawn = ((dl.enabled && dl.visible) || fading) && (fading || !(dl.name == "#" || (dl.modal && n != curdialog)));
    if (!drawn) continue;
    for (int32_t e = 1; e <= dl.count; ++e) stampelement(st, dl.el(e));
  }
  // A tooltip fades out when its owner hides, whether or not the owner's dialog is drawn.
  for (const TTooltipSlot& t : tooltips) {
    st.add(t.owner), st.add(t.shown), st.add(t.fade.alpha);
    const int32_t d = t.owner / 1000, e = t.owner % 1000;
    if (t.owner > 0 && d >= 1 && d <= diags.count && e >= 1 && e <= MAXELEMENTS) st.add(dialog(d).el(e).visible);
  }
  return st.h;
}

// Answers how far a dialog is shifted sideways while it fades, and gives the same as a fraction in
// s. At alpha 1 both are 0.
int32_t TTSRDialogs::slideshift(int32_t d, uint8_t leftwards, float alpha, float& s) const {
  s = 0;
  const TTSRDialog& dl = dialog(d);
  if (d == opts.di_tsrfps || d == opts.di_firstpanel || d == 43 || d == 1 || d == 2) return 0;
  // Only dialogs that start between 401 and 519 and reach beyond 800 slide.
  if (dl.basex + dl.basewidth <= 800 || dl.basex <= 400 || dl.basex >= 520) return 0;
  // At alpha 0.5 this is 0.55, which gives a shift of 351, or -351 when leftwards is set.
  s = (1 - alpha) * 1.1f;
  if (leftwards) s = -s;
  return pround(s * 639);
}

// ---- the string pool of an element ----

std::string TTSRDialogs::readstring(int32_t d, int32_t e, int32_t i) {
  // A dialog number raised by 1000 asks for the second text of an entry: 1012 is the second text
  // in dialog 12.
  const int32_t c = d >= 1000 ? 1 : 0;
  if (c) d -= 1000;
  const TTSRElement& el = element(d, e);
  // With two texts, entry 3 has its first text at 6 and its second at 7. The 64-bit sum keeps a
  // huge i from overflowing before the range test.
  const int64_t k = el.twotexts ? 2LL * i + c : static_cast<int64_t>(i) + c;
  // A position outside the block gives the error text and does not raise, so callers test for it
  // with issconerror.
  if (el.conpointer < 0 || el.conpointer > scon.slotcount - 1 || i < 0 || k < 0 || k > el.conslots) return SCON_ERROR;
  // Blocks run downwards: string k lies k slots below conpointer.
  return scon.getslot(el.conpointer - static_cast<int32_t>(k));
}

void TTSRDialogs::writestring(const std::string& text, int32_t d, int32_t e, int32_t i) {
  // Changes the stamp of lookstamp, which cannot see the pool itself.
  ++poolwrites;
  const int32_t c = d >= 1000 ? 1 : 0;
  if (c) d -= 1000;
  const TTSRElement& el = element(d, e);
  const int64_t k = el.twotexts ? 2LL * i + c : static_cast<int64_t>(i) + c;
  // The same limits as in readstring. A write outside them is reported if a handler is set, and
  // dropped.
  if (el.conpointer < 0 || el.conpointer > scon.slotcount - 1 || i < 0 || k < 0 || k > el.conslots) {
    if (reporterror)
      reporterror("TSRStringContainer Error: \rOverflow at d" + std::to_string(d) + ".e" + std::to_string(e) + ".i" +
                  std::to_string(el.conpointer));
    return;
  }
  scon.setslot(text, el.conpointer - static_cast<int32_t>(k));
}

// ---- element fields ----

bool TTSRDialogs::isvisible(int32_t d, int32_t e) const {
  // An element that is still fading out counts as visible.
  const TTSRElement& el = element(d, e);
  return el.visible || isfadevisible(el.fade);
}

// Sets the fade's shown and target along with the flag, so the next fadestep sees no change and
// starts no fade.
void TTSRDialogs::setvisiblenow(int32_t d, int32_t e, uint8_t v) {
  TTSRElement& el = element(d, e);
  el.visible = el.fade.shown = el.fade.target = v;
}

// For a selector the index is first brought into 0 to stringcount and stored back, so this read
// can change the element. The answer and n are the same value.
int32_t TTSRDialogs::getselindex(int32_t d, int32_t e, int32_t& n) {
  TTSRElement& el = element(d, e);
  if (el.kind == ekSelector) el.SelIndex = static_cast<int16_t>(std::clamp<int32_t>(el.SelIndex, 0, el.stringcount));
  return n = el.SelIndex;
}

int32_t TTSRDialogs::gettopindex(int32_t d, int32_t e, int32_t& n) {
  TTSRElement& el = element(d, e);
  if (el.kind == ekSelector) el.TopIndex = static_cast<int16_t>(std::clamp<int32_t>(el.TopIndex, 0, el.stringcount));
  return n = el.TopIndex;
}

void TTSRDialogs::settext(int32_t d, int32_t e, uint8_t flag, const std::string& text) {
  TTSRElement& el = element(d, e);
  // A text of up to CAPTIONLEN characters fits in the element. A longer one goes to the pool in
  // pieces of 255: 600 characters fill strings 0, 1 and 2 with 255, 255 and 90.
  if (text.size() <= CAPTIONLEN) {
    el.caption = text;
  } else {
    // Labels and plain elements have too few slots for the pieces, so they move to a new block of
    // 4.
    if (el.conslots < 4) {
      el.conpointer = scon.reserveslots(4);
      el.conslots = 4;
    }
    el.caption = SCON_MARK;
    int32_t i = 0;
    for (size_t at = 0; at < text.size(); at += 255, ++i) writestring(text.substr(at, 255), d, e, i);
    // The error text marks the end; without it gettext would go on into pieces of an earlier,
    // longer caption.
    writestring(SCON_ERROR, d, e, i);
  }
  // A menu image grows with its caption but is at least 140 wide: a measured 6 at scale 1 gives 6
  // * 11.5 + 83 = 152.
  if (el.kind == ekImage && el.style == stMenuImage)
    el.width = std::max(140, pround(measure(text) * 11.5 * el.textscale + 83));
  // With flag 1 an edit also takes the text's length as shown, and the edithome handler is called
  // if one is set.
  if (flag == 1 && el.kind == ekEdit) {
    el.shown = i16(static_cast<int64_t>(text.size()), "settext");
    if (edithome) edithome(d, e);
  }
}

// The second and third texts keep their long forms in blocks of their own, so a long tooltip never
// overwrites list strings or caption chunks.
void TTSRDialogs::writelong(int32_t d, int32_t e, int32_t& block, std::string& field, const std::string& text) {
  ++poolwrites;
  if (text.size() <= CAPTIONLEN) {
    field = text;
    return;
  }
  // The block is reserved once and kept in the element, so later long texts reuse it.
  if (block == 0) block = scon.reserveslots(4);
  field = SCON_MARK;
  // Five pieces of 255 make 1275 characters at most; the rest is dropped and reported below. A
  // text of 600 characters fills three slots and clears the two after them if they are in use.
  for (int32_t i = 0; i < 5; ++i) {
    const size_t at = static_cast<size_t>(i) * 255;
    const int32_t slot = block - i;
    if (at < text.size())
      scon.setslot(text.substr(at, 255), slot);
    else if (scon.slotmap[static_cast<size_t>(slot)] != 0)
      scon.setslot("", slot); // a shorter text must not read the tail of the longer one before it
  }
  if (text.size() > 5 * 255 && reporterror)
    reporterror("TSRStringContainer Error: \rOverflow at d" + std::to_string(d) + ".e" + std::to_string(e) + ".i" +
                std::to_string(block));
}

// Returns the field itself unless it holds the mark. Otherwise it joins the pieces up to the first
// empty one, which is why writelong clears what follows a shorter text.
std::string TTSRDialogs::readlong(int32_t, int32_t, int32_t block, const std::string& field) const {
  if (field != SCON_MARK) return field;
  std::string text;
  if (block <= 0) return text;
  for (int32_t i = 0; i < 5; ++i) {
    const std::string chunk = scon.getslot(block - i);
    if (chunk.empty()) break;
    text += chunk;
  }
  return text;
}

void TTSRDialogs::settext2(int32_t d, int32_t e, const std::string& text) {
  TTSRElement& el = element(d, e);
  writelong(d, e, el.text2pointer, el.text2, text);
}

void TTSRDialogs::settext3(int32_t d, int32_t e, const std::string& text) {
  TTSRElement& el = element(d, e);
  writelong(d, e, el.text3pointer, el.text3, text);
}

// With a slot of 0 or less only the second text is set. The slot is checked before the text is
// stored, so a refused call changes nothing.
void TTSRDialogs::settooltip(int32_t d, int32_t e, int32_t slot, const std::string& text) {
  if (slot > 0) checkrange(slot, 1, TOOLTIPSLOTS - 1, "TTSRApplication.settooltip");
  settext2(d, e, text);
  if (slot <= 0) return;
  tooltips[static_cast<size_t>(slot)].owner = platform::addchecked(platform::mulchecked(d, 1000), e);
  // The element keeps its tooltip slot in lineheight, a field that otherwise serves lists.
  element(d, e).lineheight = static_cast<int16_t>(slot);
}

// Joins the pieces written by settext until the error text turns up, whether as the stored end
// mark or as the answer for a position outside the block.
std::string TTSRDialogs::gettext(int32_t d, int32_t e) {
  const TTSRElement& el = element(d, e);
  if (el.caption != SCON_MARK) return el.caption;
  std::string text;
  for (int32_t i = 0; i <= 5; ++i) {
    const std::string chunk = readstring(d, e, i);
    if (issconerror(chunk)) break;
    text += chunk;
  }
  return text;
}

std::string TTSRDialogs::gettext2(int32_t d, int32_t e) {
  const TTSRElement& el = element(d, e);
  return readlong(d, e, el.text2pointer, el.text2);
}

std::string TTSRDialogs::gettext3(int32_t d, int32_t e) {
  const TTSRElement& el = element(d, e);
  return readlong(d, e, el.text3pointer, el.text3);
}

namespace {
// An empty text becomes "0" only when the flag asks for it.
std::string or0(std::string s, bool flag) { return flag && s.empty() ? "0" : s; }
} // namespace

std::string TTSRDialogs::gettextor0(int32_t d, int32_t e, bool flag) { return or0(gettext(d, e), flag); }
std::string TTSRDialogs::gettext2or0(int32_t d, int32_t e, bool flag) { return or0(gettext2(d, e), flag); }
std::string TTSRDialogs::gettext3or0(int32_t d, int32_t e, bool flag) { return or0(gettext3(d, e), flag); }

// The selected entry is the one at TopIndex, not at SelIndex.
std::string TTSRDialogs::getselectedtext(int32_t d, int32_t e) {
  int32_t top = 0;
  gettopindex(d, e, top);
  return getstring(d, e, top);
}

std::string TTSRDialogs::getselectedtextor0(int32_t d, int32_t e, bool flag) {
  return or0(getselectedtext(d, e), flag);
}

// Turns the pool's error text into an empty string. List entries count from 1.
std::string TTSRDialogs::getstring(int32_t d, int32_t e, int32_t n) {
  std::string s = readstring(d, e, n);
  return issconerror(s) ? std::string() : s;
}

// Works on the dialog in createin. Mode 0 appends, -1 inserts in front, a positive mode sets the
// second text of that entry, and anything below -1 does nothing more.
void TTSRDialogs::addstring(int32_t e, const std::string& text, int32_t mode) {
  ++poolwrites;
  const int32_t d = createin;
  TTSRElement& el = building(e);
  if (mode == -1) {
    el.stringcount = i16(el.stringcount + 1, "addstring");
    // Moves the strings from the end forwards so that none is overwritten before it is copied:
    // with two entries, 2 goes to 3, then 1 to 2. The new text then takes place 1.
    for (int32_t k = el.stringcount; k >= 1; --k) writestring(readstring(d, e, k - 1), d, e, k);
    writestring(text, d, e, 1);
    el.linecount = el.stringcount;
    return;
  }
  if (mode < -1) return;
  log("_addstring: !do with " + std::to_string(d) + ", " + std::to_string(e));
  log("_addstring: setlength to " + std::to_string(el.stringcount + (mode == 0 ? 1 : 0)));
  log("_addstring: OK");
  log("_addstring: strings:=" + text);
  if (mode == 0) {
    el.stringcount = i16(el.stringcount + 1, "addstring");
    writestring(text, d, e, el.stringcount);
  } else {
    // The added 1000 directs writestring to the second text; the number of entries stays the same.
    writestring(text, d + 1000, e, mode);
  }
  log("_addstring: OK");
  // A long list built without a column count counts one entry a line.
  el.linecount = el.kind == ekLongList ? static_cast<int16_t>(el.stringcount / std::max<int16_t>(el.columns, 1) - 2)
                                       : el.stringcount;
}

void TTSRDialogs::clearlist(int32_t d, int32_t e, uint8_t reset) {
  // No string is written here, but the count of entries is not part of the stamp, so the counter
  // has to show the change.
  ++poolwrites;
  TTSRDialog& dl = dialog(d);
  TTSRElement& el = element(d, e);
  if (reset) {
    el.TopIndex = el.SelIndex = el.anchor = 0;
    // The arrows and the slide area of a list keep positions of their own, which go back to 0 with
    // it.
    if (el.kind == ekList)
      for (int32_t i = 1; i <= el.childcount; ++i) {
        TTSRElement& c = dl.el(el.children[static_cast<size_t>(i)]);
        c.TopIndex = c.SelIndex = c.anchor = 0;
      }
  }
  // Only the counts are cleared. The old strings stay in the pool until new ones overwrite them.
  el.linecount = el.stringcount = 0;
}

void TTSRDialogs::setpage(int32_t d, int32_t e, int16_t page) {
  TTSRDialog& dl = dialog(d);
  TTSRElement& el = element(d, e);
  el.page = page;
  // Any element can carry a page number, but only tabs switch their children by it.
  if (el.kind != ekTabs) return;
  for (int32_t i = 1; i <= el.childcount; ++i) {
    const int32_t c = el.children[static_cast<size_t>(i)];
    const TTSRElement& ch = dl.el(c);
    // Page 0 belongs to no single tab, so such children keep their state.
    if (ch.page == 0) continue;
    const uint8_t on = page == ch.page;
    setvisible(d, c, on);
    showchildren(d, c, on);
    // Children of an element that hangs on a check box follow the state of that box, which
    // switching pages would not restore by itself.
    if (ch.parent >= 1 && dl.el(ch.parent).kind == ekCheckbox) enablechildren(d, c, dl.el(ch.parent).checked);
  }
}

namespace {
// Children may be linked into a ring: every element is handled once per call.
using TSeen = std::array<bool, MAXELEMENTS + 1>;

// Sets a flag on every child below e: `apply` sets it on one child and answers the flag its own
// children get.
template <typename Apply>
void walkchildren(TTSRDialog& dl, int32_t e, uint8_t flag, TSeen& seen, const Apply& apply) {
  // Marked on entry, so a ring of links ends here and the recursion cannot run on forever.
  if (seen[static_cast<size_t>(e)]) return;
  seen[static_cast<size_t>(e)] = true;
  const TTSRElement& el = dl.el(e);
  for (int32_t i = 1; i <= el.childcount; ++i) {
    const int32_t ci = el.children[static_cast<size_t>(i)];
    TTSRElement& c = dl.el(ci);
    // The child's own flag and the flag passed further down can differ; the two callers below use
    // this.
    const uint8_t next = apply(c, flag);
    if (c.childcount > 0) walkchildren(dl, ci, next, seen, apply);
  }
}
} // namespace

void TTSRDialogs::enablechildren(int32_t d, int32_t e, uint8_t flag) {
  // walkchildren uses e as an index into seen before any other check, so the range is tested here.
  checkrange(e, 1, MAXELEMENTS, "TTSRApplication.enablechildren");
  TSeen seen{};
  // An unchecked check box keeps its own children disabled.
  walkchildren(dialog(d), e, flag, seen, [](TTSRElement& c, uint8_t f) -> uint8_t {
    c.enabled = f;
    return c.kind == ekCheckbox && !c.checked ? 0 : f;
  });
}

void TTSRDialogs::showchildren(int32_t d, int32_t e, uint8_t flag) {
  checkrange(e, 1, MAXELEMENTS, "TTSRApplication.showchildren");
  TSeen seen{};
  // Grandchildren are hidden; they show again through their own parent.
  walkchildren(dialog(d), e, flag, seen, [](TTSRElement& c, uint8_t f) -> uint8_t {
    // Only the visible flag changes, so updatefades still fades the child in or out.
    c.visible = f;
    return 0;
  });
}

// ---- text helpers ----

int32_t TTSRDialogs::glyphindex(uint8_t c) {
  // Maps a character code to its place in the font. Most codes from 32 on sit at code minus 32, so
  // "A" (65) is 33; the cases listed have places of their own. Control codes share place 0 with
  // the space.
  switch (c) {
  case 0xD6: return 113; // Ö
  case 0xC4: return 112; // Ä
  case '-': return 108;
  case 0x80: return 99;  // €
  case 0xA2: return 97;  // ¢
  case 0xE9: return 101; // é
  case '_': return 119;
  case 0xDF: return 118; // ß
  case 0xFC: return 117; // ü
  case 0xF6: return 116; // ö
  case 0xE4: return 115; // ä
  case 0xDC: return 114; // Ü
  default: return c < 32 ? 0 : c - 32;
  }
}

// Picks field n of a text divided by "|", counting from 1; 0 or less gives the whole text. In
// "a|b|c" field 2 is "b", and field 5 gives the last one, "c".
std::string TTSRDialogs::textfield(const std::string& text, int32_t n) {
  if (n <= 0) return text;
  size_t from = 0;
  for (int32_t i = 1; i < n; ++i) {
    const size_t bar = text.find('|', from);
    if (bar == std::string::npos) break; // fewer fields: the last one
    from = bar + 1;
  }
  const size_t end = text.find('|', from);
  return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

} // namespace framework
