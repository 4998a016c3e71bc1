/*
 * Runs the application's form from construction to shutdown. The constructor wires the handlers
 * and builds the dialogs; the first paint starts GL and then holds the main loop until the program
 * quits. Each turn goes through doframe, which waits in the background, rests on a still picture,
 * paces the menu or draws. The state in appstate steers this, while the ticks of the last input
 * and the last drawn frame decide whether a frame may rest. The game takes part through
 * raiseevent, so its events run in resting frames too.
 */
#include "framework/tessera.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/aspect.h"
#include "framework/framegaps.h"
#include "framework/host.h"
#include "framework/textureupload.h"
#include "framework/ui.h"
#include "framework/tsroptions.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

namespace framework {

using platform::gettickcount;

// Row 0 is a placeholder and the rows count from 1; row 9 is 1024 x 768, the default set in the
// constructor. Since windowres keeps a row number, a row inserted in the middle changes what the
// later numbers mean.
const TResolution windowresolutions[RESOLUTIONCOUNT + 1] = {
    {0, 0, 0},       {640, 480, 0},   {720, 540, 0},   {720, 576, 0},   {800, 600, 0},   {900, 675, 0},
    {960, 600, 0},   {1024, 576, 0},  {1024, 600, 0},  {1024, 768, 0},  {1024, 800, 0},  {1152, 720, 0},
    {1152, 864, 0},  {1200, 900, 0},  {1280, 720, 0},  {1280, 768, 0},  {1280, 800, 0},  {1280, 960, 0},
    {1280, 1024, 0}, {1366, 768, 0},  {1440, 900, 0},  {1440, 1080, 0}, {1600, 900, 0},  {1600, 1000, 0},
    {1680, 1050, 0}, {1600, 1200, 0}, {1920, 1080, 0}, {1920, 1200, 0}};

// The order matters: the folders exist before the log files are named in them, the dialog list and
// string pool are emptied before the first dialog is made, and the error and message dialogs come
// before the framework's own.
TTSRApplication::TTSRApplication(int argc, char** argv) : TTSRInput(appopt), argc_(argc), argv_(argv) {
  logprogress("Load Constructor..");
  loopstarttick = 0;
  basefolder = host.installdir();
  platform::forcedirectories(host.tempdir());
  platform::forcedirectories(host.appdatadir());
  fatalerrorbyte = quitconfirmed = exitaftererror = 0;
  messagedialog = 0;
  graphicsorigin = 0;
  host.setlogfile(host.appdatadir() + "/errors.txt");
  platform::setunshownlog(host.appdatadir() + "/errors.txt");
  auto& app = platform::Application;
  app.OnException = [this](platform::TObject* s, const std::exception& e) { appexception(s, e); };
  app.OnMessage = [this](platform::TMsg& m, bool& h) { appmessage(m, h); };
  app.OnMinimize = [this](platform::TObject*) { appminimize(); };
  app.OnRestore = [this](platform::TObject*) { apprestore(); };
  app.OnActivate = [this](platform::TObject*) { appactivate(); };
  app.OnDeactivate = [](platform::TObject*) {};
  uioverlay = 1;
  debugmode = 0;
  nothrottling = 0;
  diags = TTSRDialogList();
  scon.clear();
  uiscale = 1.14f;
  reporterror = [this](const std::string& text) { errormessage(text); };
  edithome = [this](int32_t d, int32_t e) {
    if (appstate == asRunning) textinput(d, e, 0, 36);
  };
  progress = [this](const std::string& text) { logprogress(text); };
  texts.silent = &appopt.silentmode;
  texts.onfault = [](const std::exception& e, const std::string& where) { host.reportexception(e, where); };
  logprogress("OK");

  logprogress("Reset Element Callbacks..");
  onelementactivated = onelementpressed = onelementdragged = onelemententer = onelementleave = nullptr;
  enterhandler = nullptr;
  logprogress("OK");

  logprogress("Set Custom Exception Routines..");
  appopt.datafolder = basefolder + "/data/tessera";
  programname = platform::exename();
  errordialog = newdialog(100, 200, 600, 190, 1, getfragment("f_errorin") + " " + programname, 1, 0, "", 1.0f);
  // An element goes into the dialog made last, so each dialog's elements have to follow it
  // directly.
  errortext = addelement(ekLabel, 20, 45, getfragment("f_unknownerror"));
  errorok = addelementex(ekButton, 240, 140, "!OK", 120, 32, 0, 1.0f);
  messagedialog = newdialog(100, 200, 600, 190, 1, programname, 1, 0, "", 1.8f);
  msgtext = addelement(ekLabel, 20, 60, "Messagetext");
  logprogress("OK");

  logprogress("Set Custom Callbacks..");
  fieldofview = 47;
  // Handlers set before are kept: startup calls the paint handler and formclose the close handler.
  chainedpaint = OnPaint;
  chainedclose = OnClose;
  chainedresize = OnResize;
  OnPaint = [this](platform::TObject*) {
    // A window shown again or uncovered may have lost its picture: the next frame draws it.
    if (appstate != asStarting) repaintdue = 1;
    firstpaint();
  };
  OnClose = [this](platform::TObject*) { formclose(); };
  OnMouseDown = [this](platform::TObject*, platform::TMouseButton b, platform::TShiftState s, int32_t x, int32_t y) {
    mousedown(b, s, x, y);
  };
  OnMouseUp = [this](platform::TObject*, platform::TMouseButton b, platform::TShiftState s, int32_t x, int32_t y) {
    mouseup(b, s, x, y);
  };
  OnMouseWheel = [this](platform::TObject*, platform::TShiftState s, int32_t delta, platform::TPoint pos, bool&) {
    mousewheel(s, delta, pos);
  };
  OnResize = [this](platform::TObject*) { resized(); };
  OnKeyDown = [this](platform::TObject* s, uint16_t& key, platform::TShiftState shift) { keyhandler(s, key, shift); };
  const TElementHook nothing = [](int32_t, int32_t) {};
  onelementactivated = onelementpressed = onelementdragged = nothing;
  logprogress("OK");

  logprogress("Set AppOptions..");
  appopt.fontname = "Arial";
  appopt.colfont = parsecolour("99999999");
  appopt.colfocus = parsecolour("99999999");
  appopt.coldisabled = parsecolour("99999999");
  appopt.colborder1 = parsecolour("00354570");
  appopt.colborder2 = parsecolour("00003380");
  appopt.rotspeed[0] = 550;
  appopt.rotspeed[1] = 200;
  appopt.rotspeed[2] = 50;
  // The window row and geometry until the option files say otherwise: 1024 x 768.
  appopt.windowres = 9;
  appopt.windowwidth = 1024;
  appopt.windowheight = 768;
  appopt.texdetail = 2;
  appopt.detail3d = 4;
  logprogress("OK");

  logprogress("List Resolutions..");
  logprogress("OK");

  logprogress("Create Menues..");
  buildframeworkdialogs();
  logprogress("OK");

  logprogress("Loadcompletely procedure..");
  setbounds(appopt.windowleft, appopt.windowtop, appopt.windowwidth, appopt.windowheight);
  loadgeometry();
  logprogress("OK");

  logprogress("Resolutions to dialog..");
  logprogress("INFO: appopt.di_tsrgrafik=" + std::to_string(appopt.di_tsrgrafik));
  logprogress("INFO: appopt.i_g_lbfull=" + std::to_string(appopt.i_g_lbfull));
  logprogress("INFO: fullscr.resolutionscount=" + std::to_string(fullscr.resolutionscount));
  logprogress("INFO: diags.count=" + std::to_string(diags.count));
  filldisplaymodes(*this, fullscr.kept());
  showdesktopmode();
  logprogress("OK");

  logprogress("Borderstyle..");
  if (curdialog == appopt.di_tsropt) setborder(false);
  logprogress("OK..All constructor routines done!");
}

// The application object is global and its handlers hold this form's pointer, so they are taken
// away before the form is gone.
TTSRApplication::~TTSRApplication() {
  destroy();
  platform::Application.OnException = nullptr;
  platform::Application.OnMessage = nullptr;
  platform::Application.OnMinimize = platform::Application.OnRestore = nullptr;
  platform::Application.OnActivate = platform::Application.OnDeactivate = nullptr;
}

// Runs once, however often it is called. The close event goes out first, while dialogs, texts and
// GL still exist for the game; the options are saved before the dialogs are emptied, and GL is
// given up last.
void TTSRApplication::destroy() {
  if (destroyed) return;
  destroyed = true;
  logmessage(">DESTROY_CALLUNIT1");
  raiseevent(EV_CLOSE, EV_CLOSE);
  logmessage(">OK");
  // After a fatal error the state may be broken: keep the good option files as they are.
  logmessage(">DESTROY_SAVEINC");
  if (!fatalerrorbyte) saveoptionfiles();
  logmessage(">OK");
  logmessage(">DESTROY_FINALIZE_DIALOGS");
  diags = TTSRDialogList();
  curdialog = createin = 0;
  logmessage(">OK");
  logmessage(">DESTROY_FINALIZE_SCON");
  scon.slotmap.clear();
  logmessage(">OK1");
  scon.clear();
  logmessage(">OK2");
  logmessage(">DESTROY_FINALIZE_TEXLIST");
  logmessage(">OK1");
  logmessage(">OK2");
  logmessage(">DESTROY_FINALIZE_RESOLUTIONS");
  logmessage(">OK");
  logmessage(">DESTROY_FULLSCR_FREE");
  fullscr.restore();
  logmessage(">OK");
  logmessage(">DESTROY_DONEOGL");
  doneogl();
  logmessage(">OK");
  // No game event may reach a form that is going away.
  OnMouseWheelDown = nullptr;
  logmessage(">OK_INHERITED");
}

// The framework's own dialogs, in the order their numbers are known by.
void TTSRApplication::buildframeworkdialogs() {
  appopt.di_firstpanel = newdialog(0, 0, 800, 600, 0, "#firstpanel", 0, 0, "", 1.0f);
  appopt.di_helptextpanel = newdialog(4, 6, 680, 160, 0, "", 1, 0, "", 1.0f);
  helptext = addelement(ekLabel, 4, 2, "Hilfetext");
  // The overlay of window buttons and the frame rate has no panel of its own: size 0.
  appopt.di_tsrfps = newdialog(0, 0, 0, 0, 0, "", 0, 0, "", 1.0f);
  const int32_t closebutton = addimage(ekImage, 850, 3, 39, 39, stQuit, "");
  setenabled(appopt.di_tsrfps, closebutton, 0);
  addimage(ekImage, 768, 45, 39, 39, stMinimize, "");
  addimage(ekImage, 768, 87, 39, 39, stMoveHandle, "");
  addimage(ekImage, 768, 565, 39, 39, stSizeHandle, "");
  appopt.i_fpslabel = addelement(ekLabel, 692, 29, "FPS:0");
  appopt.i_statuslabel = addelementex(ekLabel, 2, 2, "", -1, -1, 0, 0.7f);
  // Both labels start hidden; showframerate shows the first one when the option asks for it.
  setvisible(appopt.di_tsrfps, appopt.i_fpslabel, 0);
  setvisible(appopt.di_tsrfps, appopt.i_statuslabel, 0);
  showdialog(appopt.di_tsrfps);
  buildtsrdialogs(*this, fullscr.kept());
  showdialog(appopt.di_tsropt);
}

// Made once the game's dialogs exist: Center, Left, Right follow each other.
void TTSRApplication::addmessagebuttons() {
  // The test of msgcenter lets the buttons be made only once. Other dialogs were made in between,
  // so the message dialog has to be chosen again as the place for new elements.
  if (messagedialog <= 0 || msgcenter > 0) return;
  setcreatein(messagedialog);
  msgcenter = addbutton(ekButton, 215, 135, 120, 40, 0, "!Center", "", 0, 0, 0, 0, 1.0f);
  msgleft = addbutton(ekButton, 175, 135, 120, 40, 0, "!Left", "", 0, 0, 0, 0, 1.0f);
  msgright = addbutton(ekButton, 355, 135, 120, 40, 0, "!Right", "", 0, 0, 0, 0, 1.0f);
}

void TTSRApplication::loadfragments() { texts.loadfragments(host.appdatadir(), basefolder); }
void TTSRApplication::loadmessages() { texts.loadmessages(host.appdatadir(), basefolder); }

// ---- small services ----

bool TTSRApplication::isappactive() const { return platform::Application.active() || appopt.debugq; }

bool TTSRApplication::setfpsinfo(const std::string& text) {
  info.info = text;
  return true;
}

void TTSRApplication::setangle(int32_t i, int32_t value) {
  platform::checkrange(i, 1, 11, "TTSRApplication.setangle");
  angles[i] = static_cast<float>(value);
}

float TTSRApplication::getangle(int32_t i) const {
  platform::checkrange(i, 1, 11, "TTSRApplication.getangle");
  timedlook = 1; // what turns with the angles changes every frame
  return angles[i];
}

bool TTSRApplication::issoftshadow() const { return appopt.shadows && appopt.softshadows && !appopt.nostencil; }

// Reading clears the flag, so only the first caller after it was set sees it.
uint8_t TTSRApplication::fetchresetflag() {
  uint8_t f = resetflag;
  resetflag = 0;
  return f;
}

// Reads four pairs of decimal digits, 00 to 99, as parts from 0 to 1. A short text is filled up
// with zeros: "99" gives 1, 0, 0, 0. Characters past the eighth are ignored, and anything but
// digits among the first eight throws.
TTSRColour TTSRApplication::parsecolour(const std::string& text) {
  std::string s = text;
  while (s.size() < 8) s += '0';
  auto part = [&](int i) { return static_cast<float>(platform::strtoint(s.substr(static_cast<size_t>(i) * 2, 2))) / 99.0f; };
  for (int i = 0; i < 8; ++i)
    if (s[i] < '0' || s[i] > '9') throw platform::EConvertError("'" + text + "' is not a colour");
  return {part(0), part(1), part(2), part(3)};
}

bool TTSRApplication::replaceall(const std::string& pattern, const std::string& replacement, std::string& text) {
  if (pattern.empty()) return false;
  bool any = false;
  size_t from = 0;
  // One pass from left to right: a replacement is never searched again, so it may contain its pattern.
  while ((from = text.find(pattern, from)) != std::string::npos) {
    size_t len = pattern.size();
    // An "n" directly behind the pattern goes with it: for the pattern "#k", "#kn" is replaced as
    // a whole.
    if (from + len < text.size() && text[from + len] == 'n') ++len;
    text.replace(from, len, replacement);
    from += replacement.size();
    any = true;
  }
  return any;
}

void TTSRApplication::logprogress(const std::string& text) const {
  if (host.progresslog) host.progresslog(text);
}

// Events to the game travel through the mouse wheel handler, with no sender, all three button
// flags set and the code and argument as the point's x and y. The handled flag goes in with its
// last value and is kept for the next event. Without a handler, as at the end of destroy, nothing
// happens.
void TTSRApplication::raiseevent(int32_t code, int32_t arg) {
  if (!OnMouseWheelDown) return;
  bool handled = eventhandled != 0;
  OnMouseWheelDown(nullptr, platform::ssLeft | platform::ssRight | platform::ssMiddle, {code, arg}, handled);
  eventhandled = handled ? 1 : 0;
}

// Every pointer pass logs presses and releases, turns the animation angles and applies the open
// option dialog.
void TTSRApplication::pointerpass(int32_t x, int32_t y, int32_t action) {
  constexpr int32_t hoveraction = 1;
  if (action != hoveraction) {
    // The newest entry stands in front and the text is cut at 256 characters, so the oldest
    // entries fall off.
    info.info = (std::to_string(action) + "-" + std::to_string(x) + "," + std::to_string(y) + "\r\n" + info.info)
                    .substr(0, 256);
  }
  const float fps = info.safefps();
  for (int32_t i = 1; i <= 11; ++i) {
    // Speeds are degrees per second spread over the frame rate: 550 at 50 frames a second turns
    // the angle by 11 per pass. Angles 1 to 3 have speeds of their own; 4 to 11 share the second
    // one.
    const float r = static_cast<float>(appopt.rotspeed[i <= 3 ? i - 1 : 1]);
    if (appopt.debugview == 0) angles[i] += r / fps;
    else if (!animfreeze) angles[i] += r / fps * 0.5f;
    if (angles[i] > 180) angles[i] = -180;
    else if (angles[i] < -180) angles[i] = 180;
  }
  if (curdialog > 0 && (curdialog == appopt.di_tsropt || curdialog == appopt.di_tsrgrafik)) applyoptions(false);
}

// Window pixels to overlay units (807 x 607 across the viewport the overlay is drawn in, which on
// wide windows reaches past the window's sides).
void TTSRApplication::overlaypoint(int32_t x, int32_t y, int32_t& ox, int32_t& oy) const {
  const TOverlayViewport v = overlayviewport();
  // At least 1, so a viewport without size causes no division by zero. In a viewport 1614 wide
  // that starts at 0, pixel 200 becomes unit 100.
  const double vw = std::max(v.width, 1), vh = std::max(v.height, 1);
  ox = platform::pround((x - v.x) / vw * 807);
  oy = platform::pround(y / vh * 607);
}

void TTSRApplication::pointerpassdone() {
  if (info.refresh == 10) info.refresh = 0;
}

void TTSRApplication::movewindowby(int32_t dx, int32_t dy) { setposition(left() + dx, top() + dy); }

void TTSRApplication::sizewindowby(int32_t dx, int32_t dy) {
  setsize(width() + dx, height() + dy);
  clampwindow();
}

// A released window handle snaps the window to the screen edges within 12 pixels and shows the
// position in the options dialog.
void TTSRApplication::windowhandlereleased() {
  constexpr int32_t snap = 12;
  int32_t l = left(), t = top();
  const int32_t sw = platform::screenwidth(), sh = platform::screenheight();
  // The far edges are tested after the near ones and win when both are close. On a screen 1920
  // wide, a window of 1024 at 890 ends at 1914, 6 short, and moves to 896.
  if (l >= -snap && l <= snap) l = 0;
  if (t >= -snap && t <= snap) t = 0;
  if (std::abs(l + width() - sw) <= snap) l = sw - width();
  if (std::abs(t + height() - sh) <= snap) t = sh - height();
  setposition(l, t);
  const int32_t o = appopt.di_tsropt;
  if (o >= 1 && o <= diags.count) {
    const TTSRDialog& od = dialog(o);
    if (appopt.i_o_left >= 1 && appopt.i_o_left <= od.count) settext(o, appopt.i_o_left, 0, std::to_string(l));
    if (appopt.i_o_top >= 1 && appopt.i_o_top <= od.count) settext(o, appopt.i_o_top, 0, std::to_string(t));
  }
}

// Minimising keeps the frame timing of before and throttles until the window is back.
void TTSRApplication::minimizeclicked() {
  // Only the first throttled frame saves: a later one would overwrite the good timing with that of
  // the slow frames. Elapsed times are kept instead of ticks, so comeback can count them back from
  // its own moment.
  if (throttledframes == 0) {
    info.save();
    savedframes = frames200;
    savedms200 = gettickcount() - tick200;
    savedms1000 = gettickcount() - tick1000;
  }
  if (!debugmode && !nothrottling) animfreeze = 1;
  extradelay = 500;
  throttledframes = 1;
  minimize();
}

void TTSRApplication::ownelementclick(int32_t d, int32_t e) {
  if (d == errordialog && e == errorok) closedialog(errordialog);
  if (d == messagedialog) clickmessagebutton(e);
  if (d == appopt.di_tsropt || d == appopt.di_tsrgrafik) optionsaction(d, e);
}

// Both positions count from 1, as index 0 is the program itself; a missing argument or character
// gives 0.
char TTSRApplication::argchar(int index, int pos) const {
  if (index < 1 || index >= argc_ || !argv_ || !argv_[index]) return 0;
  const std::string a = argv_[index];
  return pos >= 1 && static_cast<size_t>(pos) <= a.size() ? a[static_cast<size_t>(pos) - 1] : 0;
}

// ---- start-up and the main loop ----

void TTSRApplication::firstpaint() {
  // The whole run of the program happens inside the first paint. Later paints find appstate
  // changed and return here; a failed start goes straight to the shutdown.
  if (appstate != asStarting) return;
  if (startup()) mainloop();
  shutdown();
}

// Brings the program from the first paint to a running state; false means it has to end. The steps
// build on each other: the display before the fonts, the fonts before text can be measured, and
// the game's start event before the first layout.
bool TTSRApplication::startup() {
  appopt.showfps = appopt.wireframe = appopt.nonormalpass = appopt.debug4 = appopt.debug5 = appopt.debug7 = 0;
  appopt.debugview = 0;
  appopt.nolighting = appopt.debug9 = appopt.debug0 = appopt.debugq = appopt.debugw = appopt.silentmode = 0;
  appopt.glversion = 0;
  starttick = gettickcount();
  benchwatch = -1;
  if (appopt.di_tsropt > 0) folderelementtext = gettext(appopt.di_tsropt, appopt.i_o_folder);
  // The second character of the first argument or the folder text "first" asks for the benchmark.
  // It has to be settled before the display is made.
  if (argchar(1, 2) == '1' || argchar(1, 2) == '9' || folderelementtext == "first") runbenchmark();
  applylowdetail();

  if (chainedpaint) chainedpaint(this);
  raiseevent(EV_STARTED, EV_STARTED);
  startingup = 1;
  if (!colourdeptherror) initdisplay(640, 480);

  if (colourdeptherror) {
    platform::messagebox("Error: Please change the desktop color depth to 16 Bit or more.", "Error in " + programname);
    appstate = asQuit;
    return false;
  }
  if (appstate == asQuit) return false;

  startingup = 0;
  for (int32_t slot : {0, 1, 3}) ui_Buildfont(*this, slot);
  // Slot 2 is not built but shares slot 1's texture and measures, so rebuilding slot 1 alone would
  // leave slot 2 with the old ones.
  uifonts[2].texture = uifonts[1].texture;
  uifonts[2].widths = uifonts[1].widths;
  uifonts[2].ink = uifonts[1].ink;
  currentfont = 0;
  measure = [this](const std::string& text) { return textwidth(text, false); };
  loadsurfaces();
  raiseevent(EV_INIT, EV_INIT);
  // Saved after the game's start event, so that pixels decoded during it are in the cache for the
  // next run.
  savepixelcache();
  // The game may have asked to quit during its start event; that must not be overwritten.
  if (appstate != asQuit) appstate = asRunning;
  tick200 = tick1000 = gettickcount();
  frames200 = 20;
  addmessagebuttons();
  relayout(1, -1, 0);
  host.afterfirstlayout();
  loopstarttick = gettickcount();
  return appstate == asRunning;
}

void TTSRApplication::mainloop() {
  // The form closing (after a fatal error) ends the loop as well.
  while (!(appstate == asQuit && quitconfirmed) && !closed()) doframe(0);
}

// Gives the screen back before the form closes. With "X" as the second character of argument 2,
// argument 3 names a colour depth behind its first character: "b4" means 4. Only 1, 2, 4 and 8 are
// taken.
void TTSRApplication::shutdown() {
  if (isfullscreen) restoredisplay();
  const std::string depth = argc_ > 3 && argv_ && argv_[3] ? argv_[3] : "";
  if (argchar(2, 2) == 'X' && depth.size() > 1) {
    const int32_t bits = platform::strtointdef(depth.substr(1), 0);
    if (bits == 1 || bits == 2 || bits == 4 || bits == 8) colourdepthchanged = setcolourdepth(bits) ? 1 : 0;
  }
  close();
}

// In silent mode a frame is drawn only when the count is a multiple of 200. That includes 0, to
// which doframe sets it after each rate sample, so a picture still comes from time to time.
bool TTSRApplication::silentskip() const { return appopt.silentmode && frames200 % 200 != 0; }

void TTSRApplication::showframerate() {
  // A still picture rests: its frame rate says nothing about drawing, and a new text would wake it.
  if (mayrest(gettickcount())) return;
  // Rounded to whole hundredths first, then split: 59.94 becomes 5994 and is written as "59.94".
  const int32_t hundredths = int32_t(std::lround(100.0 * double(info.fps)));
  const std::string rate = platform::format("%d.%02d", hundredths / 100, hundredths % 100);
  const auto has = [&](int32_t d, int32_t e) { return d >= 1 && d <= diags.count && e >= 1 && e <= dialog(d).count; };
  // Only texts on screen are written, and only when they change: a new caption ends a resting frame.
  const auto write = [&](int32_t d, int32_t e, const std::string& text) {
    const bool onscreen = dialog(d).visible && isfadevisible(dialog(d).fade) && element(d, e).visible;
    if (onscreen && gettext(d, e) != text) settext(d, e, 0, text);
  };
  if (has(appopt.di_tsropt, appopt.i_o_fpsvalue)) write(appopt.di_tsropt, appopt.i_o_fpsvalue, rate);
  if (!has(appopt.di_tsrfps, appopt.i_fpslabel)) return;
  setvisible(appopt.di_tsrfps, appopt.i_fpslabel, appopt.showfps);
  if (!appopt.showfps) return;
  write(appopt.di_tsrfps, appopt.i_fpslabel, "FPS " + rate + " " + info.info);
  TTSRElement& label = element(appopt.di_tsrfps, appopt.i_fpslabel);
  label.x = 620;
  label.y = 0;
}

namespace {
constexpr uint32_t WAITINGUPLOADMS = 4; // of each frame's time, for textures that wait for GL
} // namespace

// One turn of the loop. The cheaper ways out come first: throttled in the background, resting,
// paced. Only a frame that passes them all draws, presents and records what it drew for the next
// decision. Each way handles window messages, so the window keeps answering.
void TTSRApplication::doframe(uint8_t modal) {
  const TFrameEnd frameend;
  const uint32_t now = gettickcount();
  // The time at rest is no part of the frame rate: it measures drawn frames, which the animations
  // step by when they start again.
  if (restedlast) tick200 += now - laststart;
  restedlast = 0;
  laststart = now;
  ++frames200;
  ++info.framecounter;

  if (now - tick1000 > 1000) {
    if (info.framecounter > 10000) info.framecounter = 0;
    tick1000 = now;
  }

  // Runs before throttle, so a slow background frame also reaches the sample and sets the count to
  // 0, which lets that frame through.
  if (now - tick200 > 200) {
    info.sample(frames200, now - tick200);
    tick200 = now;
    showframerate();
    frames200 = 0;
  }

  if (throttle()) return;
  comeback();

  // Nothing of a hidden or minimised window is seen: its frames run their events and draw nothing.
  const bool unseen = !platform::Application.onscreen();
  if (unseen || (restallowed && !platform::manualclock() && mayrest(now))) {
    // The frame was counted above but draws nothing, so it is taken back out of the rate.
    if (frames200 > 0) --frames200;
    restedlast = 1;
    restframe(modal, unseen);
    return;
  }
  if (restallowed && !platform::manualclock()) {
    if (const uint32_t wait = pacewait(now)) {
      if (frames200 > 0) --frames200; // the paced time counts: the cards step by the drawn frames' rate
      pacedframe(modal, wait);
      return;
    }
  }
  const bool skipped = silentskip();
  // Cleared just before drawing: whatever reads a moving value, such as getangle, sets it again,
  // and the next frame then knows that the picture changes with time.
  timedlook = 0;
  drawpass(1, modal, skipped);
  drawpass(2, modal, skipped);

  if (!presentskip) {
    present();
    platform::reportfirstframe();
    // The pictures the start made but nothing drew yet go to GL a few at a time, after the frame.
    uploadwaitingtextures(WAITINGUPLOADMS);
  }
  // The skip holds for one frame only.
  presentskip = 0;
  // What mayrest and pacewait compare with. The stamp is taken after drawing because the fades
  // move on during the frame.
  lastdrawntick = now;
  drawnstamp = framestamp();
  repaintdue = 0;

  if (host.isnetgame() && minimizedbyfocus) {
    const TChosenWait wait;
    platform::sleep(50);
  }
  platform::Application.processmessages();

  benchmarkwatch();
  hover(skipped);
}

namespace {
constexpr uint32_t WAKEMS = 300;        // frames are drawn this long after the last input
constexpr uint32_t IDLEREDRAWMS = 10000; // while resting, one frame is drawn this often all the same
constexpr uint32_t RESTWAITMS = 40;     // a resting frame lasts this long, or until input comes
constexpr uint32_t MENUPACEMS = 33;     // the menu's flying cards alone move: 30 frames a second
} // namespace

// The factor keeps two equal stamps from cancelling each other out. The sum is built a second time
// in mayrest from its own look stamp, so both places must change together.
uint64_t TTSRApplication::framestamp() const { return lookstamp() ^ (host.scenestamp() * 31); }

// True when drawing again would give the same picture: no input for 300 ms, nothing moving or
// fading, and the stamps equal to those of the last drawn frame. Even then one frame is drawn
// after 10 seconds. The look stamp stays in restlook, where restframe uses it directly after a
// true answer.
bool TTSRApplication::mayrest(uint32_t now) const {
  if (now - lastinputtick < WAKEMS || now - lastdrawntick >= IDLEREDRAWMS || repaintdue) return false;
  if (timedlook || appopt.silentmode || benchwatch != -1 || fadesmoving()) return false;
  if (host.scenemoving()) return false;
  restlook = lookstamp();
  return (restlook ^ (host.scenestamp() * 31)) == drawnstamp;
}

// Milliseconds until the next menu frame is due, 0 for drawing now. It applies only outside a game
// and while nothing but the scene moves. A frame drawn 12 ms ago gives 21; from 33 ms on the
// answer is 0.
uint32_t TTSRApplication::pacewait(uint32_t now) const {
  if (gamemode != 0 || !host.scenemoving()) return 0;
  if (now - lastinputtick < WAKEMS || repaintdue || timedlook || appopt.silentmode || benchwatch != -1) return 0;
  if (fadesmoving()) return 0;
  const uint32_t since = now - lastdrawntick;
  return since < MENUPACEMS ? MENUPACEMS - since : 0;
}

// Each input handler calls this first: it keeps frames being drawn for the next 300 ms, so that
// reactions to the input appear at once.
void TTSRApplication::noteinput() {
  lastinputtick = gettickcount();
  host.markinputactivity();
}

// The frame's events run, its picture stays; the loop waits for input instead of the present.
void TTSRApplication::restframe(uint8_t modal, bool unseen) {
  // A resting window draws nothing again: its kept frame would only hold memory.
  keptframe.release();
  // The look is the drawn one here; where the fades came to rest at it too, none can start.
  if (unseen || !fadesstill(restlook)) updatefades();
  restingframe = 1;
  raiseevent(EV_FRAME, modal == 0 ? FRAME_MAINLOOP : FRAME_NESTED);
  restingframe = 0;
  {
    const TChosenWait wait;
    platform::Application.idlemessages(RESTWAITMS);
  }
  // The pointer is still followed at rest; a move found by hover counts as input and ends the
  // resting.
  benchmarkwatch();
  hover(false);
}

// The frame's events run and the loop waits for the next paced frame, or for input.
void TTSRApplication::pacedframe(uint8_t modal, uint32_t waitms) {
  restingframe = 1;
  raiseevent(EV_FRAME, modal == 0 ? FRAME_MAINLOOP : FRAME_NESTED);
  restingframe = 0;
  {
    const TChosenWait wait;
    // Input may end the wait early. The next frame then works out the remaining time anew, so no
    // paced frame is lost or doubled.
    platform::Application.idlemessages(waitms);
  }
  hover(false);
}

// True when the frame was spent waiting in the background. This starts 5 seconds after the loop
// began and leaves out silent mode, a benchmark and a running tutorial. A frame whose count is a
// multiple of 50 passes, also the one after a rate sample has set it to 0, so the game's events
// keep running slowly.
bool TTSRApplication::throttle() {
  const uint32_t now = gettickcount();
  const bool background = !isappactive() || minimizedbyfocus || !platform::Application.onscreen();
  if (!(loopstarttick != 0 && now - loopstarttick > 5000 && background && !appopt.silentmode && !appopt.debugw &&
        !nothrottling && frames200 % 50 != 0 && benchwatch == -1 && !host.tutorialrunning()))
    return false;

  {
    const TChosenWait wait;
    platform::sleep(100);
    platform::Application.handlemessage(100);
  }
  // As in minimizeclicked, only the first throttled frame keeps the timing from before.
  if (throttledframes == 0) {
    info.save();
    savedframes = frames200;
    savedms200 = gettickcount() - tick200;
    savedms1000 = gettickcount() - tick1000;
    if (!debugmode) backgroundmarker = 1;
  }
  throttledframes = std::min(throttledframes + 1, 100);
  return true;
}

// Undoes the throttling once the program is in front again. The saved timing is put back at the
// first frame and at each one in the next 200 ms, so the uneven frames of the return do not enter
// the frame rate that the animations step by.
void TTSRApplication::comeback() {
  if (!isappactive() || (minimizedbyfocus && !host.isnetgame())) return;
  const uint32_t now = gettickcount();
  const auto restoresaved = [&] {
    info.restore();
    frames200 = savedframes;
    tick200 = now - savedms200;
    tick1000 = now - savedms1000;
  };
  if (throttledframes > 0) {
    restoresaved();
    returntick = now;
  } else if (returntick != 0 && now - returntick < 200) {
    restoresaved();
  }
  throttledframes = 0;
  if (!debugmode && backgroundmarker) {
    // After the minimise button, whose handler sets a delay of 500, the marker of a windowed
    // program stays for 700 ms; in full screen it stays 600 ms longer.
    const uint32_t limit = extradelay + (isfullscreen ? 800 : 200);
    if (now - returntick > limit) backgroundmarker = 0;
  }
}

// Pass 1 draws the filled picture, pass 2 the wireframe; each returns at once when its option is
// off. In both, the scene itself is drawn by the game inside the frame event.
void TTSRApplication::drawpass(int pass, uint8_t modal, bool skipped) {
  if (pass == 1 && appopt.nonormalpass) return;
  if (pass == 2 && !appopt.wireframe) return;
  if (hascontext()) {
    if (pass == 2) {
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      glDisable(GL_TEXTURE_2D);
      glEnable(GL_LIGHTING);
    } else {
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      glEnable(GL_TEXTURE_2D);
      if (!appopt.nolighting) glEnable(GL_LIGHTING);
    }
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_LINE_SMOOTH);
    // Pass 2 clears only when there was no pass 1; otherwise its lines go over the filled picture.
    if (!skipped && (pass == 1 || appopt.nonormalpass)) glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  }
  if (!skipped && (pass == 1 || appopt.nonormalpass)) updatefades();
  // The option reads 0 during pass 1, so drawing code can tell from it which pass is running; the
  // user's value returns at the end.
  savedwireframe = appopt.wireframe;
  if (pass == 1) appopt.wireframe = 0;
  TFrameKeeping& k = framekeeping;
  k.asked = k.fromkept = k.due = false;
  // The game may use a kept frame only while this is set: in a plain, visible pass 1 without
  // wireframe. When it does, the reflection map and the dialogs are not drawn again.
  k.asking = pass == 1 && !skipped && !savedwireframe && !appopt.nonormalpass && !presentskip;
  raiseevent(EV_FRAME, modal == 0 ? FRAME_MAINLOOP : FRAME_NESTED);
  k.asking = false;
  if (!skipped && reflectionmapdue() && !k.fromkept) drawreflectionmap();
  reflectsubpass = -1;
  if (pass == 1 && uioverlay && !presentskip && !k.fromkept) drawui(0);
  appopt.wireframe = savedwireframe;
  if (pass == 1 && !skipped) keepwholeframe();
}

bool TTSRApplication::reflectionmapdue() const {
  return appopt.reflection && (gamemode == 1 || gamemode == 2) && appopt.detail3d >= 3;
}

// The value in benchwatch is -1 when off, 1 when the count is to start with this frame, and
// otherwise the tick it started at. Frames are counted for 2 seconds; 20 or fewer, about 10 a
// second, bring up the message.
void TTSRApplication::benchmarkwatch() {
  if (benchwatch == -1) return;
  const uint32_t now = gettickcount();
  if (benchwatch == 1) {
    benchwatch = static_cast<int32_t>(now);
    benchframes = 0;
    return;
  }
  if (now - static_cast<uint32_t>(benchwatch) >= 2000) {
    benchwatch = -1;
    // Replaces "first", so that the folder text no longer asks for a benchmark at startup.
    folderelementtext = "second";
    if (appopt.di_tsropt > 0) settext(appopt.di_tsropt, appopt.i_o_folder, 0, folderelementtext);
    if (benchframes <= 20)
      msgbox("HARDWARE-GRAFIKBESCHLEUNIGUNG FÜR OPENGL MÖGLICHERWEISE NICHT AKTIV.\r"
             "INSTALLIEREN SIE DEN NEUESTEN GRAFIKKARTENTREIBER.\r\r"
             "Das Spiel kann nur stark ruckelnd ausgeführt werden.\r"
             "Hilfe zu dem Problem finden Sie im Startmenü unter \"Technische Probleme\".",
             "Achtung!", 0, "", 0, 1);
    return;
  }
  ++benchframes;
}

void TTSRApplication::hover(bool skipped) {
  if (skipped) return;
  const platform::TPoint cursor = platform::cursorpos();
  const int32_t x = cursor.x - left(), y = cursor.y - top();
  // Finds cursor moves by comparing with the last frame, also where no move message arrived.
  if (x != hoverx || y != hovery) lastinputtick = gettickcount();
  if (isappactive()) pointer(x, y, 1, 1, x == hoverx && y == hovery ? 1 : 0, 0);
  hoverx = x;
  hovery = y;
}

void TTSRApplication::closeapp() {
  // Only marks the wish to quit: the main loop goes on drawing until quitconfirmed is set as well
  // or the form is closed.
  if (!closequery || closequery()) appstate = asQuit;
}

// ---- form and application handlers ----

void TTSRApplication::mousedown(platform::TMouseButton button, platform::TShiftState, int32_t x, int32_t y) {
  noteinput();
  ++mouseevents;
  rightheld = button == platform::TMouseButton::mbRight;
  // Stored before anything reacts, because the event below carries no position.
  lastx = x;
  lasty = y;
  // Action 2 is a press, 0 a release and 1 hovering. The dialogs are asked first, and the game
  // hears of the press only when none of them took it.
  if (!pointer(x, y, 2, 1, 0, 0)) raiseevent(EV_MOUSEDOWN, EV_MOUSEDOWN);
  buttonheld = 1;
  focusshown = 0;
  minimizedbyfocus = 0;
}

void TTSRApplication::mouseup(platform::TMouseButton, platform::TShiftState, int32_t x, int32_t y) {
  noteinput();
  ++mouseevents;
  lastx = x;
  lasty = y;
  pointer(x, y, 0, 1, 0, 0);
  buttonheld = 0;
}

void TTSRApplication::mousewheel(platform::TShiftState, int32_t delta, platform::TPoint pos) {
  noteinput();
  lastx = pos.x;
  lasty = pos.y;
  pointer(pos.x, pos.y, delta, 1, 0, 1);
}

void TTSRApplication::formclose() {
  if (chainedclose) chainedclose(this);
  closeapp();
}

void TTSRApplication::appmessage(platform::TMsg& msg, bool&) {
  switch (msg.kind) {
  case platform::TMsgKind::MouseMove:
    noteinput();
    ++mouseevents;
    break;
  case platform::TMsgKind::AppDeactivate:
    // A full-screen window that loses the focus minimises itself. The flag lets throttle and
    // comeback tell this from the user's own minimising; a restore or a mouse press clears it.
    if (!isappactive() && isfullscreen && !minimized()) {
      minimize();
      minimizedbyfocus = 1;
    }
    break;
  case platform::TMsgKind::Char: {
    const int32_t k = diags.keydialog;
    // The input dialog and its element may be unset or gone, so both numbers are checked before
    // they are used.
    if (k >= 1 && k <= diags.count) {
      const int32_t f = dialog(k).inputelement;
      if (f >= 1 && f <= dialog(k).count) textinput(k, f, 0, static_cast<uint8_t>(msg.wparam), true);
    }
    break;
  }
  case platform::TMsgKind::KeyDown: {
    // Cleared before the event, so the game can claim the key by setting it; an unclaimed key
    // moves through the dialogs.
    keyhandled = 0;
    raiseevent(EV_KEYDOWN, static_cast<int32_t>(msg.wparam));
    uint16_t key = static_cast<uint16_t>(msg.wparam);
    if (!keyhandled) keynav(key, platform::shiftdown() ? platform::ssShift : 0);
    break;
  }
  case platform::TMsgKind::KeyUp:
    keyrepeat = 0;
    break;
  default:
    break;
  }
}

void TTSRApplication::appminimize() {
  host.pausemusic();
}

void TTSRApplication::apprestore() {
  host.resumemusicnow();
  minimizedbyfocus = 0;
}

void TTSRApplication::appactivate() {
  if (!minimized()) host.resumemusic();
}

void TTSRApplication::appexception(platform::TObject*, const std::exception& e) {
  // System and socket errors are passed over here; any other exception that gets this far ends the
  // program.
  if (dynamic_cast<const platform::EOSError*>(&e) || dynamic_cast<const platform::ESocketError*>(&e)) return;
  host.capturestack();
  fatalerror(host.reportexception(e, ""));
}

void TTSRApplication::fatalerror(const std::string& text) {
  // Set before anything else can go wrong, because destroy leaves the option files alone when it
  // sees this.
  fatalerrorbyte = 1;
  const size_t dll = text.find(".dll'");
  if (dll == std::string::npos) {
    platform::messagebox(text, "Error in " + programname, platform::MB_OK | platform::MB_ICONERROR);
  } else {
    // Cuts the module's name out from between the quotes: in "in 'abc.dll'" the quote is at 3 and
    // ".dll'" at 7, which gives the 7 characters "abc.dll".
    const size_t quote = text.rfind('\'', dll);
    const std::string module = quote == std::string::npos ? text.substr(0, dll + 4) : text.substr(quote + 1, dll + 4 - quote - 1);
    const size_t type = text.find("Type: ");
    if (type != std::string::npos) {
      // Takes the line up to the carriage return, or the rest of the text when there is none.
      const std::string line = text.substr(type, text.find('\r', type) - type);
      platform::messagebox(line + " in external module '" + module + "'", "Error", platform::MB_OK | platform::MB_ICONERROR);
    } else {
      platform::messagebox(text, "Error in " + module, platform::MB_OK | platform::MB_ICONERROR);
    }
  }
  exitaftererror = 1;
  appstate = asQuit;
  close();
}

// ---- window size and aspect ----

void TTSRApplication::clampwindow() {
  if (isfullscreen) return;
  int32_t w = std::max(width(), 400), h = std::max(height(), 300);
  if (platform::screenheight() < h) {
    h = platform::screenheight();
    const double ratio = appopt.aspectratio > 0 ? appopt.aspectratio : 4.0 / 3.0;
    w = platform::pround(h * ratio);
  }
  // Sets only a size that differs, since resized calls this method and a needless change could ask
  // for another resize.
  if (w != width() || h != height()) setsize(w, h);
}

void TTSRApplication::applyaspect() {
  const TAspectClass c = classifyaspect(width(), height(), projaspect);
  appopt.aspect169 = c.aspect == TAspect::a169;
  appopt.aspect1610 = c.aspect == TAspect::a1610;
  appopt.aspect43 = c.aspect == TAspect::a43;
  appopt.aspect54 = c.aspect == TAspect::a54;
  appopt.aspectfree = c.aspect == TAspect::free;
  appopt.aspectratio = c.ratio;
  appopt.extendx = c.extendx;
  appopt.extendy = c.extendy;
  appopt.shifty = c.shifty;
}

// Brings a window the user has sized back to its aspect ratio, then passes the final size to the
// projection, the options and the options dialog. Before the program runs, only the limits and the
// aspect are updated.
void TTSRApplication::resized() {
  noteinput();
  clampwindow();
  applyaspect();
  if (appstate != asRunning) return;
  // A full-screen window covers the screen at the size the display gives it (a mode changed from
  // outside, a window manager's resize): shaping it would only ask the old mode back.
  if (isfullscreen) {
    setprojection(width(), height());
    return;
  }

  // Setting the size below may raise this handler again; in this state the inner call returns
  // early and does not shape the window a second time.
  appstate = asResizing;
  const double ratio = appopt.aspectratio;
  // Meets halfway between the height given and the height that fits the width: 1000 x 600 at 4:3
  // gives (600 + 750) / 2 = 675 and a width of 900.
  int32_t h = platform::pround((height() + width() / ratio) / 2);
  int32_t w = platform::pround(h * ratio);
  const int32_t sw = platform::screenwidth(), sh = platform::screenheight();
  // Within 30 pixels of the screen's size the window is fitted to the screen, and edges that lie
  // within 10 pixels of the right or bottom side are put on it.
  if (w + 30 > sw || h + 30 > sh) {
    int32_t l = left(), t = top();
    if (std::abs(l + w - sw) <= 10) l = sw - w;
    if (std::abs(t + h - sh) <= 10) t = sh - h;
    w = std::min(w, sw);
    // The height follows the limited width and the width then follows the limited height, so the
    // ratio holds whichever side was too large.
    h = std::min(sh, platform::pround(w / ratio));
    w = platform::pround(h * ratio);
    setposition(std::max(l, 0), std::max(t, 0));
  }
  setsize(w, h);
  clampwindow();
  // A quit that came in during the resize must stay.
  if (appstate != asQuit) appstate = asRunning;
  setprojection(width(), height());
  appopt.windowwidth = width();
  appopt.windowheight = height();
  if (appopt.di_tsropt > 0) {
    settext(appopt.di_tsropt, appopt.i_o_width, 0, std::to_string(width()));
    settext(appopt.di_tsropt, appopt.i_o_height, 0, std::to_string(height()));
  }
}

// Before the main form exists, or when it is of another type, the cast gives null and the callers
// read default options, so the reference is valid at any time.
const TTSROptions& appoptions() {
  static const TTSROptions noform;
  auto* form = dynamic_cast<TTSRApplication*>(platform::Application.mainform);
  return form ? form->appopt : noform;
}

} // namespace framework
