// Display modes, window sizing, the first display set-up, the first-run benchmark and the profiler.
#include "framework/display.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "framework/tessera.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

namespace framework {

using platform::gettickcount;

// ---- the mode list ----

namespace {
// Asks for mode 0, 1, 2 and so on until the platform answers false, so the list keeps the reported
// order and may hold unusable or repeated modes; filter sorts those out.
std::vector<platform::TDisplayMode> reportedmodes() {
  std::vector<platform::TDisplayMode> all;
  platform::TDisplayMode m;
  for (int i = 0; platform::enumdisplaysettings(i, m); ++i) all.push_back(m);
  return all;
}
bool samemode(const TModeEntry& a, const TModeEntry& b) {
  return a.width == b.width && a.height == b.height && a.bits == b.bits;
}
} // namespace

// Both constructors go through filter; the second takes its modes from the caller instead of the
// platform.
tFullScreen::tFullScreen() { filter(reportedmodes()); }
tFullScreen::tFullScreen(const std::vector<platform::TDisplayMode>& reported) { filter(reported); }

// Leaves full screen if it is still on. The form given to setmode must still exist then, because
// restore reaches it through the stored pointer.
tFullScreen::~tFullScreen() { restore(); }

// Rebuilds the list from scratch: widths 512 to 6000 with 16 or 32 bits stay, in reported order.
// Selector rows and stored mode numbers refer to positions in this list, so its order matters.
void tFullScreen::filter(const std::vector<platform::TDisplayMode>& reported) {
  switched = 0;
  modes.clear();
  for (const platform::TDisplayMode& m : reported) modes.push_back({m.width, m.height, m.bits});
  size_t i = 0;
  while (i < modes.size()) {
    const TModeEntry& m = modes[i];
    const bool unusable = m.width == 0 || m.width > 6000 || m.width < 512 || (m.bits != 16 && m.bits != 32);
    // A repeat is dropped only when it equals the last kept mode. After an erase i stays put,
    // because the next entry has moved into its place: 800x600x32, 800x600x32, 1024x768x32 leaves
    // two entries.
    if (unusable || (i > 0 && samemode(m, modes[i - 1])))
      modes.erase(modes.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  // Counted before the closing zero entry is added, so resolutionscount covers the usable modes
  // only and kept() can cut the closing entry off.
  resolutionscount = static_cast<int32_t>(modes.size());
  modes.push_back({0, 0, 0});
}

std::vector<TModeEntry> tFullScreen::kept() const {
  return {modes.begin(), modes.begin() + resolutionscount};
}

// The answer is a position from 1, with 0 for "not in the list". It serves directly as a selector
// row, but setdisplaymode counts from 0, so callers pass the position minus one.
int32_t tFullScreen::getmode(int32_t width, int32_t height, int32_t bits) const {
  for (int32_t i = 0; i <= resolutionscount && i < static_cast<int32_t>(modes.size()); ++i)
    if (samemode(modes[static_cast<size_t>(i)], {width, height, bits})) return i + 1;
  return 0;
}

bool tFullScreen::hasmode(const TModeEntry& mode) const { return getmode(mode.width, mode.height, mode.bits) > 0; }

// A mode outside the filtered list is refused with a beep before anything changes. Callers read
// success from the answer or from switched.
bool tFullScreen::setmode(const TModeEntry& mode, platform::TForm& form, uint8_t hidecursor) {
  if (!hasmode(mode)) {
    platform::beep();
    return false;
  }
  window = &form;
  // Bounds are saved only when coming from a window; a change from one full-screen mode to the
  // next would otherwise overwrite them with full-screen bounds.
  if (!switched) {
    savedleft = form.left();
    savedtop = form.top();
    savedwidth = form.width();
    savedheight = form.height();
  }
  if (!form.setfullscreenmode({mode.width, mode.height, mode.bits})) {
    switched = 0;
    return false;
  }
  if (hidecursor) platform::showcursor(false);
  switched = 1;
  return true;
}

void tFullScreen::restore() {
  if (!switched) return;
  // Cleared before the window calls, so a repeated restore, such as the one from the destructor,
  // returns at once.
  switched = 0;
  if (!window) return;
  window->leavefullscreen();
  window->setbounds(savedleft, savedtop, savedwidth, savedheight);
  window->show();
  window->bringtofront();
  platform::showcursor(true);
}

// ---- selectors of the graphics dialog ----

namespace {
// Row r of a selector, shown as its caption as the dialog's own selectors do.
void selectrow(TTSRApplication& app, int32_t d, int32_t e, int32_t r) {
  // The row is stored even when it has no string; the old caption then stays. The caption is cut
  // to 26 characters, the limit of an element's caption field.
  app.settopindex(d, e, static_cast<int16_t>(r));
  if (r >= 1 && r <= app.element(d, e).stringcount) app.settext(d, e, 0, app.getstring(d, e, r).substr(0, CAPTIONLEN));
}

// Keeps the two checkboxes opposite and enables only the controls under the chosen one. Only the
// dialog changes, so callers must set or apply the options themselves, and they check first that
// the dialog exists.
void choosewindowed(TTSRApplication& app, bool windowed) {
  const TTSROptions& o = app.appopt;
  const int32_t g = o.di_tsrgrafik;
  app.setchecked(g, o.i_g_fullscreen, windowed ? 0 : 1);
  app.enablechildren(g, o.i_g_fullscreen, windowed ? 0 : 1);
  app.setchecked(g, o.i_g_window, windowed ? 1 : 0);
  app.enablechildren(g, o.i_g_window, windowed ? 1 : 0);
}

// Reads the form's present size, so it has to follow setsize.
void showwindowsize(TTSRApplication& app) {
  const TTSROptions& o = app.appopt;
  if (o.di_tsropt <= 0) return;
  app.settext(o.di_tsropt, o.i_o_width, 0, std::to_string(app.width()));
  app.settext(o.di_tsropt, o.i_o_height, 0, std::to_string(app.height()));
}
} // namespace

// ---- switching the display ----

void TTSRApplication::setdisplaymode(int32_t m, uint8_t interactive) {
  // m is an index from 0 into fullscr.modes; -1 takes the mode stored in the options. With
  // interactive 0 a failure shows no message and changes no options, which lets the benchmark
  // carry on.
  if (m == -1) m = appopt.fullscreenmode;
  applyoptions(false);
  loadertexdetail = appopt.texdetail;
  // A quit already under way is never overwritten; the same test guards the later state changes
  // here and in applywindowmode.
  if (appstate != asQuit) appstate = asResizing;

  bool failed = false;
  std::string failure;
  try {
    // The old context goes before the window and mode change. A range error or a failed context
    // creation ends in the catch below and is treated like a refused mode.
    doneogl();
    platform::checkrange(m, 0, fullscr.resolutionscount, "TTSRApplication.setdisplaymode");
    const TModeEntry mode = fullscr.modes[static_cast<size_t>(m)];
    if (fullscr.switched) fullscr.restore();
    // The border goes so that the client area is the whole screen.
    setbounds(0, 0, mode.width, mode.height);
    setborder(true);
    setborder(false);
    setbounds(0, 0, mode.width, mode.height);
    if (!colourdeptherror) fullscr.setmode(mode, *this, 1);
    // With a colour depth error no mode change is tried, and that does not count as a failure. A
    // refused mode does, yet the context is still made afterwards.
    if (colourdeptherror) {
      isfullscreen = 0;
    } else if (fullscr.switched) {
      isfullscreen = 1;
      hide();
      showmaximized();
      bringtofront();
    } else {
      failed = true;
      failure = platform::format("Could not change screen resolution to %d x %d", mode.width, mode.height);
    }
    createglcontext(width(), height());
    probegl(0);
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  }

  if (interactive && failed) {
    TTSROptions& o = appopt;
    const int32_t g = o.di_tsrgrafik;
    o.fullscreen = 0;
    o.windowres = 4;
    if (g > 0) {
      choosewindowed(*this, true);
      setenabled(g, o.i_g_lbfull, 0);
      setenabled(g, o.i_g_lbwindow, 1);
      selectrow(*this, g, o.i_g_lbwindow, 4);
    }
    setsize(640, 480);
    showwindowsize(*this);
    // Saved before the message and the close, so the option files already hold the windowed choice
    // at the next start.
    saveoptionfiles();
    platform::messagebox("Could not change screen resolution.\rError message: " + failure + " Error No.:0\r" +
                             "Screen resolution has been reset.",
                         "Error in " + programname, platform::MB_OK | platform::MB_ICONERROR);
    exitaftererror = 1;
    appstate = asQuit;
    close();
    return;
  }
  // Recorded only after a real success, so appliedmode keeps its earlier value when the switch
  // failed.
  if (!colourdeptherror && !failed) appopt.appliedmode = appopt.modekey;
  // The new context needs its textures again, and setmode hid the cursor. Benchmark switches skip
  // both.
  if (interactive && !colourdeptherror && !failed) {
    loadframeworktextures(appopt.datafolder);
    platform::showcursor(true);
  }
  // A call with interactive 0 leaves the state at asResizing; in the benchmark the following
  // applywindowmode sets it back to asRunning.
  if (interactive && !colourdeptherror) {
    if (appstate != asQuit) appstate = asRunning;
    showwindowbuttons();
  }
}

void TTSRApplication::applywindowmode() {
  applyoptions(false);
  applyoptions(false);
  loadertexdetail = appopt.texdetail;
  // Rows outside the table come only from damaged option files: the row itself is mended, so
  // neither the height fit below nor the next save sees the bad one.
  if (appopt.windowres < 1 || appopt.windowres > RESOLUTIONCOUNT) {
    appopt.windowres = std::clamp(appopt.windowres, 1, RESOLUTIONCOUNT);
    if (appopt.di_tsrgrafik > 0) selectrow(*this, appopt.di_tsrgrafik, appopt.i_g_lbwindow, appopt.windowres);
  }
  const int32_t r = appopt.windowres;
  // A table height below 200 is replaced by 480.
  int32_t h = windowresolutions[r].height < 200 ? 480 : windowresolutions[r].height;
  int32_t w = windowresolutions[r].width;
  const int32_t sw = platform::screenwidth();
  // A row wider than the screen is scaled with its proportions kept: 1280 x 960 on a screen 1024
  // wide becomes 1024 x 768. The height comes first because it needs the old width.
  if (sw < w) {
    h = platform::pround(static_cast<double>(sw) * h / w);
    w = sw;
  }
  appopt.windowwidth = w;
  appopt.windowheight = h;
  if (sw < w + left()) setposition(0, top());
  // Leaving full screen makes a new context: it is probed and the textures are made again in it.
  const bool newcontext = fullscr.switched;
  if (newcontext) {
    fullscr.restore();
    isfullscreen = 0;
    doneogl();
    setborder(true);
    setborder(false);
    createglcontext(width(), height());
    probegl(0);
  }
  // Done after full screen has been left, because it compares with the current screen height and
  // may move the window or lower the row.
  h = fitwindowheight(h);
  if (appstate != asQuit) appstate = asResizing;
  setsize(w, h);
  if (appstate != asQuit) appstate = asRunning;
  resized();
  showwindowbuttons();
  appopt.appliedmode = appopt.modekey;
  if (newcontext && !colourdeptherror && appstate != asQuit) loadframeworktextures(appopt.datafolder);
}

// Gives the full-screen list a selection only when it has rows and none is chosen; a valid row
// stays. The desktop's own mode is preferred, row 1 is the fallback.
void TTSRApplication::showdesktopmode() {
  const int32_t g = appopt.di_tsrgrafik, e = appopt.i_g_lbfull;
  if (g <= 0 || e <= 0) return;
  const TTSRElement& list = element(g, e);
  if (list.stringcount <= 0 || (list.TopIndex >= 1 && list.TopIndex <= list.stringcount)) return;
  const int32_t desktop = fullscr.getmode(platform::screenwidth(), platform::screenheight(), platform::screendepth());
  // The drawing shows the row's text.
  settopindex(g, e, static_cast<int16_t>(desktop >= 1 && desktop <= list.stringcount ? desktop : 1));
}

// Steps down the table until the height fits. The first test uses the h passed in, not the row's
// own height, and an equal height fits. Row 0 ends the search even if it is still too tall.
TWindowFit fitwindowrow(int32_t screenh, int32_t h, int32_t row) {
  row = std::clamp(row, 0, RESOLUTIONCOUNT);
  while (screenh < h && row > 0) h = windowresolutions[--row].height;
  return {row, h};
}

int32_t TTSRApplication::fitwindowheight(int32_t h) {
  if (platform::screenheight() >= top() + h) return h;
  // Moving to the top left corner may be enough: with screen height 768, top 100 and h 700, the
  // bottom would be at 800, but from 0 it fits and the row stays.
  setposition(0, 0);
  const TWindowFit fit = fitwindowrow(platform::screenheight(), h, appopt.windowres);
  // The option, the dialog row and the stored height move together, so the next save holds the
  // size really used.
  if (fit.row != appopt.windowres) {
    appopt.windowres = fit.row;
    if (appopt.di_tsrgrafik > 0) selectrow(*this, appopt.di_tsrgrafik, appopt.i_g_lbwindow, fit.row);
    appopt.windowheight = fit.height;
  }
  return fit.height;
}

void TTSRApplication::initdisplay(int32_t w, int32_t h) {
  colourdeptherror = colourdepthchanged = 0;
  setsize(w, h);
  restore();
  if (appopt.fullscreen) {
    setdisplaymode(-1, 1);
    // A failed switch has already saved the options, shown its message and asked to close, so
    // nothing more is set up.
    if (appstate == asQuit) return;
  } else {
    createglcontext(w, h);
    if (!colourdeptherror) applywindowmode();
  }
  probegl(1);
  if (!colourdeptherror) {
    // The game's own textures load later, once its dialogs exist.
    noloadevent = 1;
    loadframeworktextures(appopt.datafolder);
    noloadevent = 0;
    setprojection(width(), height());
  }
}

// Leaving full screen puts the saved bounds back, so the final shrink to 1 x 1 has to come after
// it. The state ends as asQuit whatever it was before.
void TTSRApplication::restoredisplay() {
  if (appstate != asQuit) appstate = asRunning;
  setsize(1, height());
  resized();
  fullscr.restore();
  isfullscreen = 0;
  setsize(1, 1);
  resized();
  appstate = asQuit;
}

// Reads fullscr.switched, so it must run after the switch. Elements 2 and 3 show only in a window,
// element 4 is hidden in both cases.
void TTSRApplication::showwindowbuttons() {
  const int32_t d = appopt.di_tsrfps;
  if (d <= 0 || dialog(d).count < 4) return;
  const uint8_t windowed = fullscr.switched ? 0 : 1;
  setvisible(d, 2, windowed);
  setvisible(d, 3, windowed);
  setvisible(d, 4, 0);
}

bool TTSRApplication::setcolourdepth(int32_t bits) { return platform::changedesktopdepth(bits); }

// Below 32 bits the options go to 0 and the checkboxes are disabled but keep their ticks, so a
// later call with 32 bits reads the user's choice back from them.
void TTSRApplication::seteffectsbydepth(int32_t bits) {
  TTSROptions& o = appopt;
  const int32_t g = o.di_tsrgrafik;
  if (g <= 0) return;
  if (bits > 31) {
    setenabled(g, o.i_g_shadows, 1);
    setenabled(g, o.i_g_reflection, 1);
    setenabled(g, o.i_g_softshadows, getchecked(g, o.i_g_shadows) && !o.nostencil);
    o.softshadows = getchecked(g, o.i_g_softshadows);
    o.shadows = getchecked(g, o.i_g_shadows);
    o.reflection = getchecked(g, o.i_g_reflection);
    o.depth16 = 0;
  } else {
    o.softshadows = o.shadows = o.reflection = 0;
    for (int32_t e : {o.i_g_shadows, o.i_g_reflection, o.i_g_softshadows}) setenabled(g, e, 0);
    o.depth16 = 1;
  }
}

// ---- video memory and the first-run benchmark ----

int64_t TTSRApplication::videomemory() const { return platform::videomemory(); }

namespace {
// Band ends are inclusive, and 2032 or more matches whatever the bands. A value between bands
// matches none: 300 belongs to no class.
bool inbands(int32_t mb, std::initializer_list<std::pair<int32_t, int32_t>> bands) {
  if (mb >= 2032) return true;
  for (const auto& [lo, hi] : bands)
    if (mb >= lo && mb <= hi) return true;
  return false;
}
} // namespace

// The classes are nested: whatever passes 256 also passes 128 and 64. Callers therefore test the
// largest first, and this one alone answers "any known class".
bool TTSRApplication::vidmemclass64(int32_t mb) {
  return inbands(mb, {{62, 68}, {126, 134}, {253, 268}, {508, 528}, {1016, 1056}, {1524, 1584}});
}
bool TTSRApplication::vidmemclass128(int32_t mb) {
  return inbands(mb, {{126, 134}, {253, 268}, {508, 528}, {1016, 1056}, {1524, 1584}});
}
bool TTSRApplication::vidmemclass256(int32_t mb) {
  return inbands(mb, {{253, 268}, {508, 528}, {1016, 1056}, {1524, 1584}});
}

// The first matching line wins, from the most demanding down; c counts only when b is too low, and
// a only after both. p lowers the limits, except the 30 for a: b = 145 misses 150 with p = 0, but
// passes with p = 8, where the limit is 142. All zeros give the last line.
TBenchChoice benchmarkchoice(const TBenchCounts& n, bool nostencil) {
  const int32_t b = n.b, c = n.c, a = n.a, p = n.p;
  const uint8_t soft = nostencil ? 0 : 1;
  if (b >= 150 - p) return {1, 1, soft, 4, b >= 180 - p ? 5 : 4, 2};
  if (b >= 100 - p) return {1, 1, soft, 3, b >= 130 - p ? 4 : 3, b >= 130 - p ? 2 : 1};
  if (b >= 50 - p) return {1, 1, 0, 2, 2, 1};
  if (c >= 160 - p) return {1, 0, 0, 3, 4, 1};
  if (c >= 80 - p) return {1, 0, 0, 2, 3, 1};
  if (a >= 90 - p) return {0, 0, 0, 2, 4, 1};
  if (a >= 30) return {0, 0, 0, 1, 2, 1};
  return {0, 0, 0, 1, 1, 1};
}

void TTSRApplication::runbenchmark() {
  benchwatch = 1;
  raiseevent(EV_SPLASH, EV_SPLASH);
  setborder(true);
  setborder(false);
  raiseevent(EV_SPLASH, EV_SPLASH);

  const auto pump = [](uint32_t ms) {
    const uint32_t from = gettickcount();
    while (gettickcount() - from < ms) {
      platform::Application.processmessages();
      platform::sleep(10);
    }
  };
  // Counts the frames drawn in about one second, present included. A frame that has begun is
  // finished, so even a very slow scene yields 1; that is why later tests ask for more than 1.
  const auto scene = [this](int32_t number) {
    int32_t frames = 0;
    const uint32_t from = gettickcount();
    while (gettickcount() - from < 1000) {
      raiseevent(EV_BENCHMARK, number);
      present();
      ++frames;
    }
    return frames;
  };
  // Tells only whether at least one of the wanted modes is listed; their order does not affect the
  // answer.
  const auto firstof = [this](std::initializer_list<TModeEntry> wanted) {
    for (const TModeEntry& m : wanted)
      if (fullscr.hasmode(m)) return true;
    return false;
  };

  TBenchCounts n;
  if (!colourdeptherror) {
    // Counted in millions of bytes: 268435456 bytes give 268, the upper end of the lowest band of
    // vidmemclass256.
    videomemorymb = static_cast<int32_t>(videomemory() / 1000000);
    const int32_t mb = videomemorymb;
    bool found = false;
    if (vidmemclass256(mb)) {
      found = firstof({{1280, 1024, 32}, {1024, 768, 32}, {800, 600, 32}, {800, 600, 16}, {640, 480, 16}});
      // A known memory class gets an assumed count instead of a measured one. In benchmarkchoice
      // 200 reaches the first line, 120 the second and 60 the third.
      n.b = 200;
    } else if (vidmemclass128(mb)) {
      found = firstof({{1024, 768, 32}, {800, 600, 32}, {800, 600, 16}, {640, 480, 16}});
      n.b = 120;
    } else if (vidmemclass64(mb)) {
      found = firstof({{800, 600, 32}, {800, 600, 16}, {640, 480, 16}});
      n.b = 60;
    }
    // Measuring is skipped only when the class is known and a wanted mode exists. Otherwise the
    // assumed count is cleared first, so it cannot mix with measured ones.
    if (!(vidmemclass64(mb) && found)) {
      n = {};
      if (const int32_t pos = fullscr.getmode(640, 480, 16)) {
        setdisplaymode(pos - 1, 0);
        setprojection(640, 480);
        raiseevent(EV_SPLASH, EV_SPLASH);
        pump(200);
        n.a = scene(1);
        applywindowmode();
      }
      if (const int32_t pos = fullscr.getmode(800, 600, 32)) {
        setdisplaymode(pos - 1, 0);
        setprojection(800, 600);
        raiseevent(EV_SPLASH, EV_SPLASH);
        pump(200);
        n.b = scene(2);
        n.c = scene(1);
        // Scene 3 runs only if scene 2 managed more than one frame; otherwise d stays at its
        // initial value.
        if (n.b > 1) n.d = scene(3);
      }
      // The more memory, the fewer frames of scene 3 are needed to raise b: d = 30 gives 200 in
      // the 128 class, but only 120 in the 64 class. A known class with too few frames gets eased
      // limits through p instead.
      if (n.d >= 40) n.b = 200;
      else if (vidmemclass128(mb) && n.d >= 28) n.b = 200;
      else if (vidmemclass64(mb) && n.d >= 16) n.b = 120;
      else if (vidmemclass64(mb)) n.p = 8;
    }
  }
  // Stands in for a missing 640x480 count when the 800x600 scenes ran: b = 20, c = 40, d = 10 make
  // a = 70, which passes the limit of 30.
  if (n.a <= 1 && n.b > 1 && n.c > 1) n.a = n.b + n.c + n.d;

  raiseevent(EV_SPLASHEND, EV_SPLASHEND);
  if (!colourdeptherror) {
    // The 800x600 test does not leave full screen by itself, so the window comes back here.
    applywindowmode();
    if (argchar(1, 2) == '9')
      platform::messagebox(platform::format("640x480x16:%d\n\r800x600x32(shadow):%d\n\r800x600x32:%d\n\r"
                                            "800x600x32(shadowHIGH):%d\n\rVideoMemory:%d(%d)",
                                            n.a, n.b, n.c, n.d, videomemorymb, videomemorymb / 1000000),
                           programname);
  }
  probegl(0);
  const TBenchChoice ch = firstrun = benchmarkchoice(n, appopt.nostencil != 0);

  int32_t bits = ch.bit32 ? 32 : 16;
  int32_t w = 640, h = 480;
  if (ch.sizeclass == 2) w = 800, h = 600;
  else if (ch.sizeclass == 3) w = 1024, h = 768;
  else if (ch.sizeclass == 4) w = platform::screenwidth(), h = platform::screenheight();
  // Falls back step by step, size before colour depth: an unlisted 1920x1080x32 tries 1024x768x32,
  // 800x600x32, 800x600x16 and last 640x480x16. w and h are changed inside the calls, so each step
  // starts from the previous size. If pos is still 0, the window is chosen.
  int32_t pos = fullscr.getmode(w, h, bits);
  if (!pos && w > 1024) pos = fullscr.getmode(w = 1024, h = 768, bits);
  if (!pos && w > 800) pos = fullscr.getmode(w = 800, h = 600, bits);
  if (!pos && bits == 32) pos = fullscr.getmode(w, h, bits = 16);
  if (!pos) pos = fullscr.getmode(640, 480, 16);

  const TTSROptions& o = appopt;
  const int32_t g = o.di_tsrgrafik;
  if (g > 0) {
    choosewindowed(*this, pos == 0);
    if (pos) {
      selectrow(*this, g, o.i_g_lbfull, pos);
      setchecked(g, o.i_g_shadows, ch.effects);
      setchecked(g, o.i_g_reflection, ch.effects);
      setchecked(g, o.i_g_softshadows, ch.effects && ch.softshadows && !o.nostencil);
      selectrow(*this, g, o.i_g_texdetail, 2);
      selectrow(*this, g, o.i_g_detail3d, ch.detail3d);
      selectrow(*this, g, o.i_g_effectdetail, ch.effectdetail);
    }
  }
  applyoptions(true);
}

// Recomputed on each call: other argument characters leave lowdetail at 0. Both '2' and '3' choose
// a window and reduced details; '3' also unticks shadows and reflection.
void TTSRApplication::applylowdetail() {
  lowdetail = 0;
  const char c = argchar(1, 2);
  if (c != '2' && c != '3') return;
  lowdetail = 1;
  graphicsorigin = 1;
  const TTSROptions& o = appopt;
  const int32_t g = o.di_tsrgrafik;
  if (g <= 0) return;
  choosewindowed(*this, true);
  selectrow(*this, g, o.i_g_lbwindow, platform::screenwidth() >= 800 ? 3 : 1);
  if (c == '3')
    for (int32_t e : {o.i_g_shadows, o.i_g_reflection, o.i_g_softshadows}) setchecked(g, e, 0);
  selectrow(*this, g, o.i_g_texdetail, 2);
  selectrow(*this, g, o.i_g_detail3d, 3);
  selectrow(*this, g, o.i_g_effectdetail, 1);
  applyoptions(true);
}

// ---- the profiler ----

void TTSRApplication::inittimer(int32_t count) {
  platform::checkrange(count, 0, 20, "TTSRApplication.inittimer");
  timer.starts[0] = static_cast<int32_t>(gettickcount());
  timer.count = count;
  for (int32_t i = 1; i <= count; ++i) timer.sums[i] = 0;
}

void TTSRApplication::starttimer(int32_t i) {
  platform::checkrange(i, 0, 20, "TTSRApplication.starttimer");
  timer.starts[i] = static_cast<int32_t>(gettickcount());
}

// Adds to the sum, so repeated start and stop pairs of one slot accumulate. Differences of zero or
// less are dropped.
void TTSRApplication::stoptimer(int32_t i) {
  platform::checkrange(i, 0, 20, "TTSRApplication.stoptimer");
  const int32_t ms = static_cast<int32_t>(gettickcount()) - timer.starts[i];
  if (ms > 0) timer.sums[i] += ms;
}

// Shares are of the whole time since inittimer: 50 of 200 ms show as 25 %. They need not add up to
// 100, since untimed work counts in the total and measurements may overlap.
void TTSRApplication::showtimer() {
  const int32_t total = static_cast<int32_t>(gettickcount()) - timer.starts[0];
  std::string text = "Zeit gesamt: " + std::to_string(total) + " ms";
  for (int32_t i = 1; i <= timer.count; ++i) {
    // A measurement shorter than a tick has no shares.
    const int32_t share = total > 0 ? platform::pround(100.0 * timer.sums[i] / total) : 0;
    text += "\n\rNr. " + std::to_string(i) + " " + timer.names[i] + ": " + std::to_string(share) + " %";
  }
  msgbox(text, getfragment("f_dialog_spielergebnis"), 0, "!" + getfragment("f_dialog_weiter"), 0, 0);
}

} // namespace framework
