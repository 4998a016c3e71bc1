// The dialog model: dialogs made of up to 180 elements, their creation calls, the element get and
// set calls, the dialog stack and the fades. Built and changed without any window or GL context.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/options.h"
#include "framework/strpool.h"
#include "platform/sysutils.h"

namespace framework {

constexpr int MAXELEMENTS = 180;
constexpr int MAXCHILDREN = 160;
constexpr int TOOLTIPSLOTS = 29; // 0..28
constexpr uint32_t FADEMS = 350;
constexpr int CAPTIONLEN = 26;
// The image field of a label whose caption sits in a dark rounded frame, readable over anything.
constexpr int16_t FRAMEDCAPTION = 123;
extern const char* const SCON_MARK; // "@scon": the text lives in the string pool

enum TTSRElementKind : uint8_t {
  ekButton = 0,
  ekLabel = 1,
  ekTextBlock = 2,
  ekCheckbox = 4,
  ekValue = 5,
  ekArrow = 7,
  ekUpDown = 8,
  ekLeftRight = 9,
  ekImage = 10,
  ekEdit = 12,
  ekList = 13,
  ekScroller = 14,
  ekLongList = 15,
  ekSelector = 17,
  ekGroup = 18,
  ekTabs = 19,
};

// Element styles with a behaviour of their own; other values only change the drawing.
enum : uint8_t {
  stQuit = 3,
  stMoveHandle = 4,
  stSizeHandle = 5,
  stMinimize = 6,
  stNoHit = 7,
  stMenuImage = 8,
  stDecoration = 9,
  stLiftedPicture = 10, // a picture that lifts under the pointer
  stMenuText = 11,      // a menu entry drawn as its caption only
  stSuitCaption = 12,   // a number caption names a suit glyph
  stTooltipToggle = 13,
};

struct TTSRFade {
  uint8_t shown = 0;
  uint8_t target = 0;
  int32_t duration = 0;
  uint32_t start = 0;
  int32_t phase = 0; // 0 idle, 1 fading in, 2 fading out
  float alpha = 0;
};

struct TTSRElement {
  uint8_t kind = 0;
  int16_t x = 0, y = 0;
  uint8_t enabled = 0, visible = 0;
  std::string caption, text2, text3; // at most 26 characters each, or "@scon"
  int16_t mousestate = 0;
  int16_t page = 0;
  int16_t lineheight = 0;
  int32_t width = 0, height = 0;
  int32_t thumb = 0;
  float effect = 0;
  uint8_t checked = 0;
  uint8_t active = 0;
  int16_t SelIndex = 0;
  int16_t TopIndex = 0;
  int16_t pagesize = 0;
  int16_t anchor = 0;
  int16_t shown = 0;
  int16_t pointerpos = 0;
  int16_t columns = 0;
  float scroll = 0;
  float textscale = 0;
  int16_t parent = 0;
  std::array<int16_t, MAXCHILDREN + 1> children{}; // 1..160
  int16_t childcount = 0;
  int32_t conpointer = 0;
  int16_t conslots = 0;
  uint8_t twotexts = 0;
  int16_t stringcount = 0;
  int16_t linecount = 0;
  int16_t image = 0;
  uint8_t style = 0;
  TTSRFade fade;
  int32_t basex = 0, basewidth = 0;
  // Own blocks of the long second and third texts (0 = none yet), apart from the list strings.
  int32_t text2pointer = 0, text3pointer = 0;
};

// A dialog's elements 1..180, made in blocks when one of them is first reached for writing: most
// dialogs hold a few dozen, and 180 fresh records each cost the start megabytes of zeroed memory.
// An element of a block never made reads as a fresh one. Blocks never move, so a reference to an
// element stays valid while its dialog lives, even when the dialog list grows.
class TElementSlots {
public:
  TElementSlots() = default;
  TElementSlots(const TElementSlots& other) { *this = other; }
  TElementSlots& operator=(const TElementSlots& other);
  TElementSlots(TElementSlots&&) noexcept = default;
  // Assigning keeps this dialog's blocks, so references to its elements stay valid.
  TElementSlots& operator=(TElementSlots&& other) { return *this = static_cast<const TElementSlots&>(other); }

  // A number outside 1..180 is a range error.
  TTSRElement& operator[](int i);
  const TTSRElement& operator[](int i) const;

private:
  static constexpr int BLOCK = 20;
  using TBlock = std::array<TTSRElement, BLOCK>;
  static int slot(int i);
  std::array<std::unique_ptr<TBlock>, (MAXELEMENTS + BLOCK - 1) / BLOCK> blocks;
};

struct TTSRDialog {
  uint8_t enabled = 0, visible = 0;
  int16_t x = 0, y = 0, width = 0, height = 0;
  TTSRColour colour;
  TElementSlots elements;
  int16_t count = 0;
  int16_t editelement = 0, inputelement = 0, lastfocus = 0;
  uint8_t modal = 0;
  int16_t previous = 0;
  std::string name; // at most 100 characters
  int16_t background = 0;
  uint8_t framed = 0;
  uint8_t stayopen = 0;
  int16_t border = 0;
  TTSRFade fade;
  int32_t basex = 0, basewidth = 0;

  TTSRElement& el(int32_t e) { return elements[e]; }
  const TTSRElement& el(int32_t e) const { return elements[e]; }
};

struct TTSRDialogList {
  std::vector<TTSRDialog> items{1}; // entry 0 stays empty
  int32_t count = 0;
  int32_t keydialog = 0;
};

struct TTooltipSlot {
  int32_t owner = 0; // dialog * 1000 + element; 0 or less = free
  uint8_t shown = 0;
  TTSRFade fade;
};

// The text width of the UI font (aspect flag off); the font unit installs the real measure.
using TTextWidth = std::function<float(const std::string&)>;

class TTSRDialogs {
public:
  explicit TTSRDialogs(TTSROptions& options);
  virtual ~TTSRDialogs() = default;
  TTSRDialogs(const TTSRDialogs&) = delete;
  TTSRDialogs& operator=(const TTSRDialogs&) = delete;

  // The options record the model was made with (the form's own).
  TTSROptions& options() { return opts; }

  // Records; a number outside the list or 1..180 is a range error.
  TTSRDialog& dialog(int32_t d);
  const TTSRDialog& dialog(int32_t d) const;
  TTSRElement& element(int32_t d, int32_t e);
  const TTSRElement& element(int32_t d, int32_t e) const;

  // Creation.
  int32_t newdialog(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t modal, const std::string& name,
                    uint8_t framed, int32_t border, const std::string& picture, float titlescale);
  int32_t createdialog(uint8_t type, const std::string& name);
  void setcreatein(int32_t d);
  int32_t addelementex(uint8_t kind, int32_t x, int32_t y, const std::string& caption, int32_t width, int32_t height,
                       float param, float textscale);
  int32_t addelement(uint8_t kind, int32_t x, int32_t y, const std::string& caption);
  int32_t addbutton(uint8_t kind, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t style,
                    const std::string& caption, const std::string& unused, int32_t imageparam, int32_t margin,
                    int32_t sel, int32_t top, float textscale);
  int32_t addimage(uint8_t kind, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t style,
                   const std::string& caption);
  void addchild(int32_t parent, int32_t child);
  void linkelement(int32_t parent, int32_t child);
  // Registers each of the last count elements of the options dialog that is a label, an edit or a
  // selector with its tab container, on that page.
  void putonpage(int32_t count, int16_t page);
  void setdialogstyle(int32_t d, int16_t border, const std::string& picture, float titlescale, uint8_t framed);
  void fittext(int32_t d, int32_t e, int32_t mode, float start, float minimum);

  // The dialog stack.
  void showdialog(int32_t d);
  void opendialog(int32_t d);
  void closedialog(int32_t d);
  void hidedialog(int32_t d);
  void setdialogvisible(int32_t d, uint8_t flag);

  // Fades.
  void updatefades();
  static uint8_t fadestep(TTSRFade& f, uint8_t target);
  static uint8_t fadestep(TTSRFade& f, uint8_t target, uint32_t now);
  static bool isfadevisible(const TTSRFade& f) { return f.shown == 1 || f.phase == 2; }
  // The slide of a right-hand dialog while it fades: s in scene units (what the drawing translates
  // by), the answer the same in overlay units; 0 for dialogs that do not slide.
  int32_t slideshift(int32_t d, uint8_t leftwards, float alpha, float& s) const;

  // Was a fade of a dialog, an element or a tooltip still running after the last updatefades?
  bool fadesmoving() const { return fadesrunning; }
  // Whether no fade runs and none can start at the look of stamp `look`: the fades came to rest at
  // it, and every target of a fade is part of the look.
  bool fadesstill(uint64_t look) const { return !fadesrunning && settledknown && settledlook == look; }
  // A fingerprint of everything the dialogs draw from; equal stamps draw equal pictures.
  uint64_t lookstamp() const;

  // String pool access of an element (d + 1000 selects the second column).
  std::string readstring(int32_t d, int32_t e, int32_t i);
  void writestring(const std::string& text, int32_t d, int32_t e, int32_t i);

  // Element fields.
  uint8_t getchecked(int32_t d, int32_t e) const { return element(d, e).checked; }
  uint8_t getenabled(int32_t d, int32_t e) const { return element(d, e).enabled; }
  uint8_t readchecked(int32_t d, int32_t e, uint8_t& b) const { return b = getchecked(d, e); }
  bool isvisible(int32_t d, int32_t e) const;
  void setchecked(int32_t d, int32_t e, uint8_t v) { element(d, e).checked = v; }
  void setenabled(int32_t d, int32_t e, uint8_t v) { element(d, e).enabled = v; }
  void setvisible(int32_t d, int32_t e, uint8_t v) { element(d, e).visible = v; }
  void setvisiblenow(int32_t d, int32_t e, uint8_t v);
  void setimage(int32_t d, int32_t e, int16_t id) { element(d, e).image = id; }
  void setselindex(int32_t d, int32_t e, int16_t n) { element(d, e).SelIndex = n; }
  void settopindex(int32_t d, int32_t e, int16_t n) { element(d, e).TopIndex = n; }
  int32_t getselindex(int32_t d, int32_t e, int32_t& n);
  int32_t gettopindex(int32_t d, int32_t e, int32_t& n);
  void settext(int32_t d, int32_t e, uint8_t flag, const std::string& text);
  void settext2(int32_t d, int32_t e, const std::string& text);
  void settext3(int32_t d, int32_t e, const std::string& text);
  void settooltip(int32_t d, int32_t e, int32_t slot, const std::string& text);
  std::string gettext(int32_t d, int32_t e);
  std::string gettext2(int32_t d, int32_t e);
  std::string gettext3(int32_t d, int32_t e);
  std::string gettextor0(int32_t d, int32_t e, bool flag);
  std::string gettext2or0(int32_t d, int32_t e, bool flag);
  std::string gettext3or0(int32_t d, int32_t e, bool flag);
  std::string getselectedtext(int32_t d, int32_t e);
  std::string getselectedtextor0(int32_t d, int32_t e, bool flag);
  std::string getstring(int32_t d, int32_t e, int32_t n);
  void addstring(int32_t e, const std::string& text, int32_t mode);
  void clearlist(int32_t d, int32_t e, uint8_t reset);
  void setpage(int32_t d, int32_t e, int16_t page);
  void enablechildren(int32_t d, int32_t e, uint8_t flag);
  void showchildren(int32_t d, int32_t e, uint8_t flag);

  static int32_t glyphindex(uint8_t c);
  static std::string textfield(const std::string& text, int32_t n);

  // ---- state ----
  TTSRDialogList diags;
  TTSRStringContainer scon;
  uint32_t poolwrites = 0; // list and long-text writes, which the stamp does not read back
  bool fadesrunning = false;
  bool settledknown = false; // settledlook holds the look the fades came to rest at
  uint64_t settledlook = 0;
  int32_t curdialog = 0;
  int32_t createin = 0;
  uint8_t keyboardmode = 0;
  uint8_t focusshown = 0;
  int32_t focuselement = 0, focusdialog = 0;
  std::array<TTooltipSlot, TOOLTIPSLOTS> tooltips{};
  uint8_t modalloop = 0; // a modal loop runs; clearing it ends the loop after the current frame
  float uiscale = 1.14f; // the UI scale factor
  // The dialog whose kind-15 lists place their arrows beside a score column (0 = none).
  int32_t di_spielliste = 0;
  int16_t defaultbuttontexture = 0; // the texture of style-12 image buttons (set by the texture list)

  TTextWidth measure;
  // Shows a framework error (the error dialog once the form exists); counted by tests.
  std::function<void(const std::string&)> reporterror;
  // A text edit got a new text while the program runs: caret and first character to 0 (Home key).
  std::function<void(int32_t d, int32_t e)> edithome;
  // The log hook of list filling and the state files.
  std::function<void(const std::string&)> progress;

protected:
  TTSROptions& opts;

private:
  TTSRElement& building(int32_t e);
  int32_t nextelement(TTSRDialog& d);
  void writelong(int32_t d, int32_t e, int32_t& block, std::string& field, const std::string& text);
  std::string readlong(int32_t d, int32_t e, int32_t block, const std::string& field) const;
  void log(const std::string& text) {
    if (progress) progress(text);
  }
};

} // namespace framework
