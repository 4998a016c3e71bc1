// TTSRApplication: the framework's application form. It owns the window, the OpenGL context, the
// frame loop and all framework state, and reports every event to the game through one channel: the
// form's mouse-wheel-down handler called with no sender, the shift set {left, right, middle} and the
// event pair (code, argument) as the position.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/display.h"
#include "framework/events.h"
#include "framework/frametiming.h"
#include "framework/images.h"
#include "framework/input.h"
#include "framework/keptframe.h"
#include "framework/options.h"
#include "framework/pixelcache.h"
#include "framework/projection.h"
#include "framework/texttables.h"
#include "framework/textures.h"
#include "platform/forms.h"

namespace framework {

struct TUIFont;

// One row of the window-resolution table.
struct TResolution {
  int32_t width = 0, height = 0, bits = 0;
};
constexpr int RESOLUTIONCOUNT = 27;
extern const TResolution windowresolutions[RESOLUTIONCOUNT + 1]; // row 0 stays empty

extern int32_t swapintervalread; // the interval read back in each presented frame
extern bool uiblendingoff;       // the OpenGL selector turned blending of the UI off

// The look the automatic surface choice gives a rectangle: picture, corner pieces (-1: the caller's),
// the rectangle it is drawn in and the rectangle of the glass behind it.
struct TSurfaceChoice {
  int32_t look = 0;
  int32_t cornerwidth = -1, cornerheight = -1;
  float x = 0, y = 0, width = 0, height = 0;
  float gx = 0, gy = 0, gw = 0, gh = 0;
  bool wide = false; // the slide-in panel, drawn in thirds across
};

enum TAppState : uint8_t { asStarting = 0, asResizing = 1, asRunning = 2, asQuit = 3 };

// How wide a framed dialog's frame is drawn, in units of 1/639, for a dialog `width` wide.
int32_t dialogframewidth(int32_t width);
// How high the title band of a framed dialog is drawn.
int32_t titlebandheight(const TTSRDialog& dlg);

// The dialog model and its input are bases of the form, so every dialog, element and pointer call
// is a call of the form; the model alone (without the form and its window) builds dialogs and
// takes clicks and keys headless.
inline constexpr int32_t TITLEBAND = 26; // the title band's full height

class TTSRApplication : public platform::TForm, public TTSRInput {
public:

  // argv as the program got it (the switches "/1", "/2", "/3", "/9" and "/X n" are read from it).
  TTSRApplication(int argc = 0, char** argv = nullptr);
  ~TTSRApplication() override;
  // The destructor's sequence (EV_CLOSE, saving, freeing, releasing the context); runs once. A form
  // that handles EV_CLOSE calls it from its own destructor.
  void destroy();

  // Frame loop.
  void doframe(uint8_t modal);
  void closeapp();
  bool isquitting() const { return appstate == asQuit; }
  bool isappactive() const;
  bool setfpsinfo(const std::string& text);
  void setangle(int32_t i, int32_t value);
  float getangle(int32_t i) const;
  bool issoftshadow() const;
  uint8_t fetchresetflag();
  uint8_t noquitconfirm() const { return 0; }
  void logprogress(const std::string& text) const; // to the host's progress log
  void logmessage(const std::string&) {}
  void logtrace(const std::string&) {}
  static TTSRColour parsecolour(const std::string& text);
  static bool replaceall(const std::string& pattern, const std::string& replacement, std::string& text);

  // Raises one event of the channel.
  void raiseevent(int32_t code, int32_t arg) override;

  // The first paint: runs the start-up and then the main loop until the program quits. The two
  // halves are separate so that a test can start the form and drive frames itself.
  void firstpaint();
  bool startup();  // false when the program must end at once
  void mainloop(); // doframe(0) until appstate is 3 and the quit is confirmed
  void shutdown(); // after the loop: leave full screen, close the form

  // Handlers of the form and the application.
  void mousedown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y);
  void mouseup(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y);
  void mousewheel(platform::TShiftState shift, int32_t delta, platform::TPoint pos);
  void resized();
  void formclose();
  void appmessage(platform::TMsg& msg, bool& handled);
  void appminimize();
  void apprestore();
  void appactivate();
  void appexception(platform::TObject* sender, const std::exception& e);
  void fatalerror(const std::string& text);

  // OpenGL context and effects.
  void createglcontext(int32_t width, int32_t height);
  void doneogl();
  void setprojection(int32_t width, int32_t height);
  void setlights();
  void probegl(uint8_t withversion);
  // capped: the frame loop keeps to its frame rate; the loading screen shows at once.
  void present(bool capped = true);
  std::string glinfotext();
  void glinfo();
  void makeeffecttextures();
  // Binds effect texture i (0 the blur, 1 the glass); its window-sized storage is made at its first
  // use, since the software driver clears every byte of it and many screens use neither.
  void bindeffecttexture(int32_t i);
  bool screenblur(uint8_t soft);
  void reflectmapbegin();
  void reflectmapend();
  void reflectmapblend(uint32_t texture, float weight);
  void reflectmapfinish();
  bool hasextension(const std::string& name) const;
  void setswapinterval(uint8_t wanted);
  static bool hasextensionin(const std::string& extensions, const std::string& name);
  static int32_t parseglversion(const std::string& version);

  // Textures and the loading screen.
  // A texture straight from decoded pixels, its alpha from the mask (the card cells); with a cache
  // key its pixels are kept for the next start.
  int32_t maketexture(int32_t& id, const TBitmap& picture, const TBitmap* mask, const TPixelKey* cachekey = nullptr);
  // The texture of that key made from the pixels a former start kept, while its sources are
  // unchanged; false (nothing made) otherwise.
  bool cachedtexture(int32_t& id, const TPixelKey& cachekey);
  // Writes the pixels decoded since the last save for the next start.
  void savepixelcache();
  int32_t maketexture(int32_t& id, const std::string& file, const std::string& alphafile, bool mipmap,
                      bool forcealpha);
  int16_t maketexture16(int16_t& id, const std::string& file, const std::string& alphafile, bool mipmap,
                        bool forcealpha);
  int32_t loadtexture(int32_t& id, const std::string& file, int32_t filter = -1, bool mipmap = false);
  int16_t loadtexture16(int16_t& id, const std::string& file, int32_t filter = -1, bool mipmap = false);
  // The pixels loadtexture made of a picture file, as the pixel cache keeps them; none when it made none.
  std::optional<TPixels> loadedpixels(const std::string& file);
  int32_t deletetexture(int32_t id);
  void loadframeworktextures(const std::string& folder);
  void showloading(int32_t percent, bool clear);
  // Work that would hold a frame up, done behind the loading picture at percent (shown at once): a
  // frame nobody sees, drawn by draw with the reflection map where the frame draws one, finished by
  // the driver. The GL state and the matrices are as before, the back buffer cleared as a frame's
  // pass begins.
  void hiddenframe(int32_t percent, const std::function<void()>& draw);
  void setloadtext(const std::string& text) { loadtext = text; }
  void drawsprite(int32_t id, float x, float y, float width, float height, int32_t texeloffset = 0,
                  bool noblend = false, int32_t blendmode = 0, float blendvalue = 1, int32_t style = 0,
                  float alpha = 1, float uscale = 1, float umul = 1, float vscale = 1);
  // A picture sprite in the top view of a running game turns with the table (not while flatsprites).
  void tilttotable() const;
  bool flatsprites = false;
  void drawstrip(int32_t id, float x, float y, float width, float height, int32_t texeloffset, float u0, float u1,
                 float alpha, int32_t half);

  // Text: measuring and drawing with the UI fonts (markup of the texts: see ui.h).
  float textwidth(const std::string& text, bool aspectcorrection) const;
  // A text's measure in a font slot, and its width in overlay units at a scale, as the overlay draws
  // it in this window (a wide window draws narrower glyphs).
  float drawnmeasure(const std::string& text, int32_t font) const;
  float drawnwidth(const std::string& text, int32_t font, float scale) const;
  // Where a one-line text's letters begin and end (their light ink, without the glyphs' shadows), in
  // overlay units right of where the text routine starts it at size `size`, in a font slot as this
  // window draws it; {0, 0} for a text without ink.
  struct TInkExtent {
    float left = 0, right = 0;
  };
  TInkExtent inkextent(const std::string& text, int32_t font, float size) const;
  // The UI scale the glyphs are drawn with in this window (a wide window's narrower glyphs included).
  float drawnuiscale() const;
  // The width a text button needs to show caption centred at scale ts, pad units clear of each side.
  float buttonroom(const std::string& caption, float ts, float pad) const;
  void bindfont();
  void setuiorigin(float x, float y);
  void drawchar(uint8_t c, float alpha, int32_t effect, float size, bool symbol);
  // A search mark's line under the glyph drawn next: it starts at the glyph's ink when the glyph
  // begins the marked run and ends at its ink when it ends the run, else it runs on to the next.
  struct TUnderline {
    bool on = false, first = false, last = false;
  } underline;
  void drawunderline(float x0, float x1, float alpha, float size);
  void drawtimerpie(uint8_t c, float alpha, int32_t effect, float size);
  void drawtextglyphs(const std::string& text, int32_t effect, float size);
  // The overlay's text routine: fitting into widthlimit (the cut rest goes to *rest as ">" + rest
  // while pointed at or wrapping), alignment, state colours and highlight styles.
  void drawtextformatted(const std::string& text, int32_t state, float size, float x, float y, float texeloffset,
                         int32_t style, int32_t alignment, float alpha, float widthlimit, bool wrap,
                         const std::string& mask, float margin, std::string* rest);
  // Its fitting step: cuts text to the room from x to widthlimit (margin -1 already made 90); the
  // answer is the rest it offers (">" + rest), else the cut text ends in "..".
  std::string cuttext(std::string& text, float size, float x, float y, float widthlimit, bool wrap,
                      const std::string& mask, float margin) const;
  // The pointer in overlay units.
  void pointerui(float& x, float& y) const;

  // The UI overlay: every visible dialog with its panel, frame and elements (0), or only the panel
  // and frame of one dialog.
  void drawui(int32_t dialog);
  void drawdialogs(int32_t dialog);
  void wideprojection();
  void restoreprojection();
  // What the window shows of the 4:3 overlay: the units at its left and right edges, and how much
  // wider than high a unit is on screen (1 on a 4:3 window).
  struct TOverlaySpan {
    float left = 0, right = 809, stretch = 1;
    bool operator==(const TOverlaySpan&) const = default;
  };
  TOverlaySpan overlayspan() const;
  // The viewport the overlay draws in, in window pixels.
  struct TOverlayViewport {
    int32_t x, width, height;
  };
  TOverlayViewport overlayviewport() const;
  // The border round the window, along its four edges whatever its shape.
  void drawwindowframe();
  // The title band is `band` units high: it ends above the dialog's title.
  void drawdialogframe(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t unused, uint8_t titled,
                       uint8_t edges, float alpha, int32_t band = TITLEBAND);
  // One element by its kind, at overlay position (X, Y) with alpha a in the drawn state s.
  void drawelement(int32_t d, int32_t e, float X, float Y, float a, int32_t s);
  // The cells of a long list (kind 15).
  // Whether the heads of long list e are too wide for one line of columns `cellwidth` wide.
  bool headscrowd(int32_t d, int32_t e, int32_t cellwidth);
  void drawlonglist(int32_t d, int32_t e, float X, float Y, float a);
  void drawstretchbar(int32_t id, float x, float y, float width, float height, bool noblend, float alpha);

  // Surface panels (nine-slice pictures) and the glass effect behind them.
  bool drawsurface(int32_t mode, int32_t cornerwidth, int32_t cornerheight, float x, float y, float width,
                   float height, float alpha, int32_t state, int32_t dialog);
  bool loadsurfaces();
  TSurfaceChoice choosesurface(float x, float y, float width, float height, int32_t dialog, float alpha);
  void drawglass(float x, float y, float width, float height, float alpha);
  void glasscopy(int32_t px, int32_t py, int32_t pw, int32_t ph);
  int32_t listlimitshift() const;
  void listcolumnx(int32_t& x, int32_t column) const;
  bool isblackjacklist() const;

  // Panels and frames of the overlay.
  void drawtexquad(int32_t texture, int32_t width, int32_t height, float alpha, int32_t x, int32_t y);
  void drawtexpiece(int32_t texture, int32_t width, int32_t height, float alpha, int32_t x, int32_t y);
  // `left` is the frame's x in overlay units (0 where it does not matter): a tall, wide frame on the
  // right is drawn narrower.
  void drawframe(int32_t texture, int32_t left, int32_t spare, int32_t width, int32_t height, int32_t border,
                 float alpha, uint8_t small);
  void drawcurvedpanel(int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height, float alpha);
  // The panel a sprite is drawn on: width x height centred on the current origin, in the colour set,
  // showing the piece (u0, v0, uw, vh) of its texture when textured. The stock button face is shaded
  // from its top-left corner at `alpha` and keeps the ends of a narrow face at their own size.
  void drawroundpanel(float width, float height, float alpha, int32_t texture, float u0, float v0, float uw,
                      float vh, bool buttonface);
  // The value for 16:9, for 16:10 and for other windows (free windows interpolate).
  float aspectpick(float wide169, float wide1610, float normal) const;
  float aspectfactor() const;

  // Text tables.
  void setlanguage(const std::string& name, int32_t index) { texts.setlanguage(name, index); }
  void loadfragments();
  void loadmessages();
  TTSRMessage getmessage(int32_t id) const { return texts.getmessage(id); }
  std::string getfragment(const std::string& key, const std::string& s1 = "", const std::string& s2 = "",
                          const std::string& s3 = "", const std::string& s4 = "", bool alt = false) const {
    return texts.getfragment(key, s1, s2, s3, s4, alt);
  }
  static std::string replacesuits(const std::string& text) { return TTSRTextTables::replacesuits(text); }

  // Message boxes and modal dialogs.
  void rundialog();
  int32_t msgbox(const std::string& text, const std::string& title, int32_t kind, const std::string& buttontext,
                 int32_t layout, uint8_t nomodal);
  int32_t msgboxid(int32_t id, const std::string& p1 = "", const std::string& p2 = "", const std::string& p3 = "",
                   const std::string& p4 = "");
  int32_t settextdialog(int32_t d, int32_t e, const std::string& text, uint8_t noshow);
  void errormessage(const std::string& text);
  void showerror(const std::string& text, const std::string& title);
  void showinfo(const std::string& text, const std::string& title);
  void showexception(const std::exception& e, const std::string& title);
  // Makes a right-hand dialog slide in while it fades (the overlay calls it while drawing).
  int32_t slideoffset(int32_t d, uint8_t leftwards, float alpha);
  // What a click on a button of the message dialog does: take its answer and close the box.
  void clickmessagebutton(int32_t e);

  // The keyboard: typed codes, debug keys, then the focus walk and the edits of the model.
  void keyhandler(platform::TObject* sender, uint16_t& key, platform::TShiftState shift);

  // Dialog-state files.
  bool savedco(int32_t d, const std::string& path);
  void loaddco(int32_t d, const std::string& path, int32_t group);
  void saveall();
  void loadall();
  void saveoptionfiles();
  void loadoptionfiles();
  void savedialograw(int32_t d, const std::string& path);
  void loaddialograw(int32_t d, const std::string& path);
  // Tells the player once that the settings could not be written to file (err: the errno).
  void tellsavefailure(const std::string& file, int err);
  uint8_t savefailuretold = 0; // until a whole save succeeds again

  // Framework options.
  void applyoptions(bool remember);
  void loadgeometry();
  void showgrafikpage();
  void showsoundpage();
  void markturnstart();
  // The actions of the two option dialogs for a click on (d, e); false when (d, e) has none.
  bool optionsaction(int32_t d, int32_t e);

  // Display set-up, full-screen modes and the first-run benchmark.
  void initdisplay(int32_t width, int32_t height);
  void setdisplaymode(int32_t mode, uint8_t interactive);
  void applywindowmode();
  int32_t fitwindowheight(int32_t height);
  // The full-screen list shows the desktop's own mode while no row of it was chosen yet.
  void showdesktopmode();
  void restoredisplay();
  void clampwindow();
  void showwindowbuttons();
  bool setcolourdepth(int32_t bits);
  void seteffectsbydepth(int32_t bits);
  int64_t videomemory() const;
  static bool vidmemclass64(int32_t mb);
  static bool vidmemclass128(int32_t mb);
  static bool vidmemclass256(int32_t mb);
  void runbenchmark();
  void applylowdetail();
  // The profiler.
  void inittimer(int32_t count);
  void starttimer(int32_t i);
  void stoptimer(int32_t i);
  void showtimer();

  // Layout of the dialogs for the window.
  void relayout(uint8_t first, int32_t d, uint8_t fixed);
  void relayoutall() { relayout(0, -1, 0); }
  // The window's own buttons at the window's right edge, at their 4:3 screen size.
  void placewindowbuttons();
  // The x at which an element `width` units wide ends `gap` units (as on a 4:3 window) short of the
  // window's right edge.
  int32_t rightedgex(double gap, int32_t width) const;
  // The x `gap` units (as on a 4:3 window) in from the window's left edge.
  int32_t leftedgex(double gap) const;
  // What the layout multiplies the base x and width of an element of centred dialog d by in this window.
  double layoutscale(int32_t d) const;
  // How much wider than high, against its shape on a 4:3 window, a picture of element e of dialog d
  // comes out on screen: the overlay's stretch times the layout's scaling of its width.
  float picturestretch(int32_t d, int32_t e) const;

  // ---- state ----
  uint8_t appstate = asStarting;
  uint8_t quitconfirmed = 0;
  uint8_t fatalerrorbyte = 0;
  uint8_t exitaftererror = 0;
  uint8_t keyhandled = 0;
  uint8_t eventhandled = 0;
  uint8_t startingup = 0;      // the start-up sequence runs
  uint8_t debugmode = 0;
  uint8_t nothrottling = 0;
  uint8_t uioverlay = 1;       // draw the UI overlay
  uint8_t presentskip = 0;     // the next frame must not be shown
  // Resting: a frame that would draw what is on screen runs its events but draws and presents
  // nothing (restingframe is set while its events run); restallowed switches resting off.
  uint8_t restingframe = 0;
  uint8_t restallowed = 1;
  // The table in this frame: when the frame kept for tablekey with the overlay as it stands serves,
  // it is drawn, and the rest of the frame draws nothing (keptframe.h).
  bool tablekeptframe(uint64_t tablekey);
  bool framefromkept() const { return framekeeping.fromkept; }
  void forgetkeptframe() { keptframe.forget(); }
  uint8_t backgroundmarker = 0;
  uint8_t minimizedbyfocus = 0;
  uint8_t isfullscreen = 0;
  tFullScreen fullscr;
  TTSRTimer timer;
  int32_t videomemorymb = 0;
  TBenchChoice firstrun; // what the first-run benchmark chose
  // Layout: active after the first pass, which records how many dialogs and elements it based.
  uint8_t layoutactive = 0;
  int32_t layoutdialogs = 0;
  std::vector<int16_t> layoutelements;
  TOverlaySpan layoutspan; // what the last pass over every dialog laid them out for
  uint8_t windowed = 1;
  uint8_t buttonheld = 0, rightheld = 0;
  uint8_t colourdeptherror = 0, colourdepthchanged = 0;
  int32_t desktopdepth = 32;
  int32_t lowdetail = 0; // windowed low-detail start from "/2" or "/3"
  int32_t graphicsorigin = 0;

  TTSROptions appopt;
  TTSRInfo info;
  std::string loadtext;
  uint32_t loadingtick = 0; // when the loading screen was last drawn
  bool loadingshown = false;
  uint32_t loadingpictures = 0; // how many loading pictures were drawn
  std::string basefolder;
  std::string programname;
  std::string folderelementtext; // the framework-folder text of the options dialog

  int32_t exitdialog = 0;
  int32_t errordialog = 0, errortext = 0, errorok = 0;
  int32_t messagedialog = 0, msgtext = 0, msgcenter = 0, msgleft = 0, msgright = 0;
  int32_t centeranswer = 1, leftanswer = 6, rightanswer = 7;
  int32_t lastanswer = 0; // the answer of the last message box
  // Test seam: answers a message box by code after each of its frames (the answer; -1 = not yet).
  std::function<int32_t(const std::string& text, const std::string& title, int32_t kind)> answerhook;
  // Game dialogs the framework treats apart (set by the main form when it builds them).
  int32_t di_gamemessage = 0, di_letzterstich = 0, di_internetspiel = 0, di_mainmenu = 0;
  int32_t di_hilfe = 0, di_helppanel = 0, di_tutorialpanel = 0;
  uint32_t turnstarttick = 0;
  TTSRTextTables texts;

  // Overlay state kept between frames.
  uint32_t hoverstart = 0; // the tooltip hover began (0 = none)
  int32_t hoverseen = 0;   // an element with a tooltip was under the pointer in the last pass
  uint8_t blinkon = 0;     // caret phase
  mutable uint8_t timedlook = 0; // the frame drawn last depends on the clock (pulse, rotation, caret)
  int32_t blinkms = 0;
  uint32_t blinktick = 0;
  uint8_t wideapplied = 0;
  float plainuiscale = 0; // the text width factor outside the wide viewport, kept while it is applied
  int32_t surfaces[12] = {};

  TTSRColour textcolour{1, 1, 1, 1}; // colour of the glyphs being drawn
  // Plain glyphs of one text collected into one draw: x, y, u, v per vertex; pen = the x reached.
  struct TGlyphBatch {
    bool active = false;
    uint32_t texture = 0;
    TTSRColour colour;
    float pen = 0;
    std::vector<float> vertices;
  } glyphs;
  float glowalpha = 1;                 // alpha of the glow effects of the glyphs

  TCustomTextureList texlist;
  TPixelCache pixelcache; // in the user's folder, named at the first texture
  // The framework's own pictures.
  int32_t tex_load0 = 0, tex_load1 = 0, tex_back = 0, tex_titel = 0, tex_titel2 = 0, tex_cm1 = 0, tex_elem = 0,
          tex_logo = 0, tex_logo2 = 0, tex_font = 0, tex_detail = 0;
  int32_t loadertexdetail = 2, loaderdetail3d = 4; // the detail the texture loader works with
  uint8_t noloadevent = 0; // the first display set-up loads the game's textures itself later

  // Pointer.
  int32_t hoverx = -1, hovery = -1;
  uint32_t mouseevents = 0; // mouse moves, presses and releases so far
  uint8_t animfreeze = 0;

  // Keyboard.
  std::string typedkeys;      // the last three keys
  std::string fpscode = "FPS"; // typed, it switches the frame-rate label

  std::function<bool()> closequery;

  // Frame timing.
  int32_t throttledframes = 0;
  uint32_t returntick = 0;
  uint32_t extradelay = 0;
  int32_t savedframes = 0;
  uint32_t savedms200 = 0, savedms1000 = 0;
  int32_t frames200 = 0;
  uint32_t tick200 = 0, tick1000 = 0;
  uint32_t loopstarttick = 0;
  uint8_t savedwireframe = 0;
  int32_t benchwatch = -1;
  int32_t benchframes = 0;
  int32_t reflectsubpass = -1;
  uint8_t reflectdrawing = 0;

  // OpenGL.
  uint8_t swapcontrol = 0;
  uint8_t wantedinterval = 0;
  uint32_t effecttex[2] = {0, 0};
  bool effectstorage[2] = {false, false};
  uint32_t reflectmaptex = 0;
  int32_t effectw = 0, effecth = 0;

protected:
  // The input model's hooks: the window, the projection and the form's own dialogs.
  void pointerpass(int32_t x, int32_t y, int32_t action) override;
  void overlaypoint(int32_t x, int32_t y, int32_t& ox, int32_t& oy) const override;
  bool refreshmenuwidths() const override { return info.refresh == 10; }
  void pointerpassdone() override;
  void movewindowby(int32_t dx, int32_t dy) override;
  void sizewindowby(int32_t dx, int32_t dy) override;
  void windowhandlereleased() override;
  void minimizeclicked() override;
  void quitclicked() override { closeapp(); }
  void ownelementclick(int32_t d, int32_t e) override;

  // Chained handlers assigned before the framework installed its own (none in this program).
  std::function<void(platform::TObject*)> chainedpaint, chainedclose, chainedresize;

public:
  // Would the frame at now draw exactly the last drawn one? (No input for a moment, no fade,
  // pulse or caret, an unchanged stamp of dialogs and table, and a drawn frame not too long ago.)
  bool mayrest(uint32_t now) const;
  // The milliseconds the frame at now waits before it draws: the main menu's flying cards alone
  // move (no input for a moment, no fade, pulse or caret) and are drawn at a gentler pace.
  uint32_t pacewait(uint32_t now) const;
  // Input arrived: the next frames are drawn.
  void noteinput();

private:
  void texturename(int32_t& id);
  void uploadtexture(int32_t id, const TPixels& pixels, bool mipmap, bool maygenerate, TDecodeAgain decode = {});
  // A picture file as maketexture reads it: the path after the folder fallback, whether it gets an
  // alpha channel, and its entry in the pixel cache.
  struct TPicture {
    std::string path;
    bool alpha = false;
    TPixelKey key;
  };
  TPicture picture(const std::string& file, const std::string& alphafile, bool forcealpha) const;
  TPixelCache& pixels();
  void restframe(uint8_t modal, bool unseen);
  void pacedframe(uint8_t modal, uint32_t waitms);
  uint64_t framestamp() const;
  uint32_t lastinputtick = 0, lastdrawntick = 0;
  uint8_t repaintdue = 0; // the window system asked for its picture
  uint8_t restedlast = 0; // the frame before rested
  uint32_t laststart = 0; // when the frame before began
  uint64_t drawnstamp = 0;
  // The whole frame kept while the table and the overlay stand still.
  TKeptFrame keptframe;
  struct TFrameKeeping {
    bool asking = false;   // the frame's table may ask for the kept frame
    bool asked = false;    // it asked in this frame
    bool fromkept = false; // this frame is the kept one drawn back
    bool due = false;      // this frame is kept under lastkey once it is whole
    uint64_t lastkey = 0;  // the key the table asked with last
    uint64_t tablekey = 0;
  } framekeeping;
  uint64_t keptframekey(uint64_t tablekey) const;
  void keepwholeframe();
  mutable uint64_t restlook = 0; // the dialogs' look stamp mayrest read last
  bool throttle();
  // Writes the frame rate into the options dialog and the overlay's frame-rate label.
  void showframerate();
  void comeback();
  void drawpass(int pass, uint8_t modal, bool skipped);
  bool reflectionmapdue() const;
  void drawreflectionmap();
  void benchmarkwatch();
  void hover(bool skipped);
  bool silentskip() const;
  float textpulse(int32_t effect) const;
  void drawpanel(int32_t d);
  void drawelements(int32_t d);
  void restoretextstate();
  void flushglyphs();
  // A plain glyph into the batch, its quad (x, y, w, h) and texture rectangle cut to where it is inked.
  struct TGlyphRect {
    float x, y, w, h;
  };
  void batchglyph(const TUIFont& font, uint8_t c, const TGlyphRect& quad, const TGlyphRect& tex);
  void applyaspect();
  void buildframeworkdialogs();
  void addmessagebuttons();
  void fillerrordialog(const std::string& text, const std::string& title);
  void showoptionpage(int16_t page);
  std::string dcopath(int32_t n) const;
  void optionfilepaths(std::string& opt, std::string& graph) const;

  int argc_ = 0;
  char** argv_ = nullptr;
  char argchar(int index, int pos) const; // character pos (1-based) of argument index, or 0
  float angles[12] = {};
  uint8_t resetflag = 0;
  bool destroyed = false;
  uint32_t starttick = 0;
};

// The options of the running application form; defaults while no form exists.
const TTSROptions& appoptions();

} // namespace framework
