/*
 * Turns SDL's window, mouse and keyboard events into the callbacks of one form, and shows message
 * boxes. The application's loop takes events off SDL's queue one at a time; its handler updates
 * the active and on-screen flags and passes mouse moves, keys and typed characters to OnMessage
 * first. What the hook does not claim goes on to the form's callbacks, while paint, size, button
 * and wheel events reach the form without the hook. Video must be started before a window is made,
 * which the form's constructor sees to, and the window must exist before an OpenGL context can be
 * created on it.
 */
#include "platform/forms.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/keys.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

namespace platform {

// Constructing this global opens nothing: SDL is started by initialize, at the latest when the
// first TForm is made.
TApplication Application;

namespace {

std::function<int(const std::string&, const std::string&, int)> boxhook;
std::string unshownlog;
bool framecap = true;

// Letters arrive as lower-case key codes and leave as the upper-case code, so 'a' (0x61) gives
// 0x41. SDL numbers keypad 1 to 9 in a row with 0 after the 9, so keypad 3 is VK_NUMPAD0 + 1 + 2
// while keypad 0 needs its own case below. The result 0 stands for a key without a counterpart,
// and the caller then drops the event.
uint16_t tovk(SDL_Keycode k) {
  if (k >= 'a' && k <= 'z') return static_cast<uint16_t>(k - 'a' + 'A');
  if (k >= '0' && k <= '9') return static_cast<uint16_t>(k);
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<uint16_t>(VK_NUMPAD0 + 1 + (k - SDLK_KP_1));
  switch (k) {
  case SDLK_BACKSPACE: return VK_BACK;
  case SDLK_TAB: return VK_TAB;
  case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
  case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
  case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
  case SDLK_LALT: case SDLK_RALT: return VK_MENU;
  case SDLK_PAUSE: return VK_PAUSE;
  case SDLK_CAPSLOCK: return VK_CAPITAL;
  case SDLK_ESCAPE: return VK_ESCAPE;
  case SDLK_SPACE: return VK_SPACE;
  case SDLK_PAGEUP: return VK_PRIOR;
  case SDLK_PAGEDOWN: return VK_NEXT;
  case SDLK_END: return VK_END;
  case SDLK_HOME: return VK_HOME;
  case SDLK_LEFT: return VK_LEFT;
  case SDLK_UP: return VK_UP;
  case SDLK_RIGHT: return VK_RIGHT;
  case SDLK_DOWN: return VK_DOWN;
  case SDLK_INSERT: return VK_INSERT;
  case SDLK_DELETE: return VK_DELETE;
  case SDLK_KP_0: return VK_NUMPAD0;
  case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
  case SDLK_KP_PLUS: return VK_ADD;
  case SDLK_KP_MINUS: return VK_SUBTRACT;
  case SDLK_KP_PERIOD: return VK_DECIMAL;
  case SDLK_KP_DIVIDE: return VK_DIVIDE;
  case SDLK_SEMICOLON: return VK_OEM_1;
  case SDLK_PLUS: case SDLK_EQUALS: return VK_OEM_PLUS;
  case SDLK_COMMA: return VK_OEM_COMMA;
  case SDLK_MINUS: return VK_OEM_MINUS;
  case SDLK_PERIOD: return VK_OEM_PERIOD;
  case SDLK_SLASH: return VK_OEM_2;
  case SDLK_BACKQUOTE: return VK_OEM_3;
  case SDLK_LEFTBRACKET: return VK_OEM_4;
  case SDLK_BACKSLASH: return VK_OEM_5;
  case SDLK_RIGHTBRACKET: return VK_OEM_6;
  case SDLK_QUOTE: return VK_OEM_7;
  case SDLK_LESS: return VK_OEM_102;
  default: return 0;
  }
}

// Reads the modifiers as SDL knows them at the time of the call, not as stored in an event, so a
// handler that runs late sees the newer state.
TShiftState keyshift() {
  SDL_Keymod m = SDL_GetModState();
  TShiftState s = 0;
  if (m & KMOD_SHIFT) s |= ssShift;
  if (m & KMOD_ALT) s |= ssAlt;
  if (m & KMOD_CTRL) s |= ssCtrl;
  return s;
}

TShiftState mouseshift() {
  uint32_t b = SDL_GetMouseState(nullptr, nullptr);
  TShiftState s = keyshift();
  if (b & SDL_BUTTON_LMASK) s |= ssLeft;
  if (b & SDL_BUTTON_RMASK) s |= ssRight;
  if (b & SDL_BUTTON_MMASK) s |= ssMiddle;
  return s;
}

// Leaves out untouched and returns false for further buttons such as the side buttons; dispatch
// then ignores the event.
bool tobutton(uint8_t b, TMouseButton& out) {
  switch (b) {
  case SDL_BUTTON_LEFT: out = TMouseButton::mbLeft; return true;
  case SDL_BUTTON_RIGHT: out = TMouseButton::mbRight; return true;
  case SDL_BUTTON_MIDDLE: out = TMouseButton::mbMiddle; return true;
  default: return false;
  }
}

// Keys that Windows turns into a character message as well.
int keychar(uint16_t vk) {
  // SDL sends no text event for these four keys, so the key handler makes the Char message itself
  // from this value. Printable keys must stay at 0 here: they arrive through SDL_TEXTINPUT and
  // would otherwise be typed twice.
  switch (vk) {
  case VK_BACK: return 8;
  case VK_TAB: return 9;
  case VK_RETURN: return 13;
  case VK_ESCAPE: return 27;
  default: return 0;
  }
}

} // namespace

// ---- form ----

namespace {
// The pixel format of the window is chosen when it is made: ask for the context's buffers before.
void glattributes(int depthbits, int stencilbits) {
  // SDL keeps these values until they are set again and uses them for the next window and context,
  // so they have to be set before either is created.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthbits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilbits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}
} // namespace

// The first form made becomes the main form, whose events the application handles. The window
// starts hidden, at the default 640 x 480 of w and h, and appears only with show.
TForm::TForm() {
  Application.initialize();
  glattributes(24, 8);
  window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window) throw EOSError(std::string("The window could not be created: ") + SDL_GetError());
  if (!Application.mainform) Application.mainform = this;
}

TForm::~TForm() {
  // The context goes first because releasing it still needs the window. Clearing mainform
  // afterwards keeps the event handler from following a dangling pointer.
  deletecontext();
  if (window) SDL_DestroyWindow(window);
  if (Application.mainform == this) Application.mainform = nullptr;
}

int32_t TForm::left() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  return x;
}

int32_t TForm::top() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  return y;
}

void TForm::setbounds(int32_t l, int32_t t, int32_t width, int32_t height) {
  setposition(l, t);
  setsize(width, height);
}

// Sizes below 1 are raised to 1, and an unchanged size returns without any callback. The size is
// read back after the request because the window system may grant another one; that real size is
// what the form stores and announces.
void TForm::setsize(int32_t width, int32_t height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (width == w && height == h) return;
  SDL_SetWindowSize(window, width, height);
  int aw = width, ah = height;
  SDL_GetWindowSize(window, &aw, &ah);
  if (glcontext && std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
    // The offscreen driver's drawing surface keeps the size the window was made with: move the
    // context to a new window of the new size.
    const uint32_t flags = SDL_GetWindowFlags(window) & (SDL_WINDOW_SHOWN | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (SDL_Window* bigger = SDL_CreateWindow(title.c_str(), 0, 0, aw, ah, SDL_WINDOW_OPENGL | flags)) {
      // The context is bound to the new window before the old one is destroyed, so its textures
      // live on. The new window has another id, but the event handler asks for the id each time
      // and so follows the change. If no new window can be made, the old one stays in use.
      SDL_GL_MakeCurrent(bigger, glcontext);
      SDL_DestroyWindow(window);
      window = bigger;
    }
  }
  // Like a Windows form, the new size is known and announced at once.
  resizedto(aw, ah);
}

void TForm::setposition(int32_t l, int32_t t) { SDL_SetWindowPosition(window, l, t); }

void TForm::setcaption(const std::string& text) {
  // The title is kept in Windows-1252, as caption() returns it; only SDL's copy is UTF-8.
  title = text;
  SDL_SetWindowTitle(window, cp1252toutf8(text).c_str());
}

void TForm::setborder(bool on) {
  border = on;
  SDL_SetWindowBordered(window, on ? SDL_TRUE : SDL_FALSE);
}

void TForm::show() {
  SDL_ShowWindow(window);
  // This flag follows show and hide only; minimising the window leaves visible() true.
  shown = true;
}

void TForm::hide() {
  SDL_HideWindow(window);
  shown = false;
}

bool TForm::minimized() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0; }
// A full-screen form covers the screen as a maximized Windows form does.
bool TForm::maximized() const {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0;
}
bool TForm::fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool TForm::setfullscreenmode(const TDisplayMode& mode) {
  // Some drivers list a placeholder mode of size 0 that no screen can take.
  if (mode.width <= 0 || mode.height <= 0) return false;
  // A failed query gives a negative index, which is taken as display 0.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_DisplayMode m{};
  bool found = false;
  // The search stops at the first match so that m still holds that mode when it is set below.
  for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n && !found; ++i) {
    if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
    // Formats of 24 bits or more count as 32, the way enumdisplaysettings reports them, so a mode
    // taken from there is found again here. A 16-bit format stays 16.
    const int bits = static_cast<int>(SDL_BITSPERPIXEL(m.format));
    found = m.w == mode.width && m.h == mode.height && (bits >= 24 ? 32 : bits) == mode.bits;
  }
  if (!found && SDL_GetDesktopDisplayMode(display, &m) == 0) { // the mode a placeholder list stands for
    const int bits = static_cast<int>(SDL_BITSPERPIXEL(m.format));
    found = m.w == mode.width && m.h == mode.height && (bits >= 24 ? 32 : bits) == mode.bits;
  }
  // The mode must be set before the switch, since SDL takes it up when the window goes full
  // screen. The chain stops at the first failure, so an unknown mode leaves the window untouched.
  if (!found || SDL_SetWindowDisplayMode(window, &m) != 0 || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)
    return false;
  int aw = mode.width, ah = mode.height;
  SDL_GetWindowSize(window, &aw, &ah);
  resizedto(aw, ah);
  return true;
}

void TForm::leavefullscreen() {
  // Without this test a windowed form would go through the switch and the size query for nothing.
  if (!fullscreen()) return;
  SDL_SetWindowFullscreen(window, 0);
  int aw = w, ah = h;
  SDL_GetWindowSize(window, &aw, &ah);
  resizedto(aw, ah);
}
void TForm::minimize() { SDL_MinimizeWindow(window); }
void TForm::restore() { SDL_RestoreWindow(window); }
void TForm::showmaximized() {
  show();
  // A full-screen window already covers the screen; maximizing it would leave the mode.
  if (!fullscreen()) SDL_MaximizeWindow(window);
}
void TForm::bringtofront() { SDL_RaiseWindow(window); }

void TForm::close() {
  if (isclosed) return;
  if (OnClose) OnClose(this);
  // Set only once OnClose has returned: a handler that throws leaves the form open and the run
  // loop going.
  isclosed = true;
}

// The one place where w and h change. Both are stored before OnResize runs, so the handler reads
// the new width() and height(). SDL's own size event, arriving after setsize has already announced
// the same size, ends at the first test and does not call OnResize again.
void TForm::resizedto(int32_t width, int32_t height) {
  if (width == w && height == h) return;
  w = width;
  h = height;
  if (OnResize) OnResize(this);
}

namespace {
// Shared by all forms and never reset when a context is deleted; the first context made gives 1.
uint32_t contextsmade = 0;
} // namespace

uint32_t TForm::contextserial() { return contextsmade; }

// Any earlier context is destroyed first, with its textures. On failure the form is left without a
// context and the serial does not move.
void TForm::createcontext(int depthbits, int stencilbits) {
  deletecontext();
  glattributes(depthbits, stencilbits);
  glcontext = SDL_GL_CreateContext(window);
  if (!glcontext) throw EOSError(std::string("The OpenGL context could not be created: ") + SDL_GetError());
  ++contextsmade;
  makecurrent();
}

void TForm::deletecontext() {
  if (!glcontext) return;
  // The context is released from the thread before it is deleted, so that no deleted context stays
  // current.
  SDL_GL_MakeCurrent(window, nullptr);
  SDL_GL_DeleteContext(glcontext);
  glcontext = nullptr;
}

void TForm::makecurrent() {
  if (glcontext) SDL_GL_MakeCurrent(window, glcontext);
}

void TForm::swapbuffers(bool capped) {
  if (!glcontext) return;
  SDL_GL_SwapWindow(window);
  if (capped && framecap && !manualclock()) {
    // Where the interval is not honoured, keep to about 60 frames a second instead of burning a core.
    uint32_t now = SDL_GetTicks();
    // Unsigned subtraction stays right when the millisecond counter wraps round. With the last
    // swap at 1000 and now at 1005, spent is 5 and the delay 11 ms, which makes 16 ms a frame.
    uint32_t spent = now - lastswap;
    if (spent < 16) SDL_Delay(16 - spent);
    // Read again after the delay, so the next frame is measured from the end of this wait.
    lastswap = SDL_GetTicks();
  }
}

std::string TForm::glextensions() const {
  if (!glcontext) return "";
  // Setting the interval to the value it already has tests whether it can be set at all, without
  // changing it.
  int current = SDL_GL_GetSwapInterval();
  return SDL_GL_SetSwapInterval(current) == 0 ? "WGL_EXT_extensions_string WGL_EXT_swap_control"
                                              : "WGL_EXT_extensions_string";
}

bool TForm::setswapinterval(int interval) { return glcontext && SDL_GL_SetSwapInterval(interval) == 0; }
int TForm::getswapinterval() const { return glcontext ? SDL_GL_GetSwapInterval() : 0; }

// Reached through the application's handler, which has already dealt with focus, minimising and
// keys. Exceptions from the callbacks are left to that handler.
void TForm::dispatch(const SDL_Event& e) {
  switch (e.type) {
  case SDL_WINDOWEVENT:
    switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      if (OnPaint) OnPaint(this);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      resizedto(e.window.data1, e.window.data2);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // The window's close button asks; the form closes only when its handler lets it.
      if (OnClose) OnClose(this);
      break;
    default:
      break;
    }
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    TMouseButton b;
    if (!tobutton(e.button.button, b)) break;
    TShiftState s = mouseshift();
    // A double click is marked on the press only, never on the release; third and later quick
    // clicks carry the mark too.
    if (e.button.clicks >= 2 && e.type == SDL_MOUSEBUTTONDOWN) s |= ssDouble;
    auto& handler = e.type == SDL_MOUSEBUTTONDOWN ? OnMouseDown : OnMouseUp;
    if (handler) handler(this, b, s, e.button.x, e.button.y);
    break;
  }
  case SDL_MOUSEMOTION:
    if (OnMouseMove) OnMouseMove(this, mouseshift(), e.motion.x, e.motion.y);
    break;
  case SDL_MOUSEWHEEL: {
    // One notch is 120, so y = -2 gives -240, a turn downwards. A flipped direction is turned back
    // so that the sign means the same on each system. A purely sideways turn has y = 0 and is
    // dropped.
    int32_t delta = e.wheel.y * 120;
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
    if (delta == 0) break;
    TPoint pos;
    SDL_GetMouseState(&pos.x, &pos.y);
    TShiftState s = mouseshift();
    bool handled = false;
    // The general wheel handler comes first; the up or down handler runs only if it left handled
    // false.
    if (OnMouseWheel) OnMouseWheel(this, s, delta, pos, handled);
    if (!handled) {
      auto& handler = delta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
      if (handler) handler(this, s, pos, handled);
    }
    break;
  }
  default:
    break;
  }
}

// ---- application ----

void TApplication::initialize() {
  if (initialized) return;
  // SDL would otherwise turn SIGINT and SIGTERM into SDL_QUIT, which the event handler ignores, so
  // Ctrl+C could not end the program. The hint has to be set before SDL_Init.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Keeps a full-screen window from being minimised when it loses the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
    throw EOSError(std::string("The display could not be opened: ") + SDL_GetError());
  // Typed characters reach OnKeyPress through text events, which SDL sends only while text input
  // is on.
  SDL_StartTextInput();
  // Set last, so that after a failed start the next call tries again.
  initialized = true;
}

// The first paint is called directly instead of waiting for an expose event, and an exception from
// it is reported without ending the program. The loop then waits at most 100 ms at a time, so
// closed() is tested again even when no event comes.
void TApplication::run(TForm& form) {
  mainform = &form;
  form.show();
  isactive = isonscreen = true;
  try {
    if (form.OnPaint) form.OnPaint(&form);
  } catch (const std::exception& e) {
    handleexception(&form, e);
  }
  while (!form.closed()) handlemessage(100);
}

void TApplication::processmessages() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void TApplication::handlemessage(uint32_t maxwait) {
  SDL_Event e;
  // Under the manual clock this only polls and returns at once when the queue is empty; otherwise
  // it sleeps up to maxwait.
  bool got = manualclock() ? SDL_PollEvent(&e) != 0 : SDL_WaitEventTimeout(&e, static_cast<int>(maxwait)) != 0;
  if (got) handle(e);
}

namespace {
// Whether a wait on the event queue sleeps until a message comes: SDL waits so on these drivers
// and polls every millisecond on the others.
bool waitwakes() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}
} // namespace

void TApplication::idlemessages(uint32_t ms) {
  SDL_Event e;
  // Where a wait would only poll, a plain sleep of the full ms replaces it, and messages that
  // arrive meanwhile are handled after it.
  if (manualclock() || !waitwakes()) {
    sleep(ms);
  } else if (SDL_WaitEventTimeout(&e, static_cast<int>(ms)) != 0) {
    // The wait has already taken this event off the queue, so it must be handled here before the
    // rest.
    handle(e);
  }
  processmessages();
}

void TApplication::handleexception(TObject* sender, const std::exception& e) {
  if (OnException) {
    OnException(sender, e);
    return;
  }
  std::fprintf(stderr, "%s\n", e.what());
}

// The hook swallows a message by setting handled; an empty dispatch means there is nothing to do
// after it. The callers' dispatch functions use their own captured values, so a hook that changes
// msg does not change what the form receives.
void TApplication::deliver(TMsg& msg, const std::function<void()>& dispatch) {
  bool handled = false;
  if (OnMessage) OnMessage(msg, handled);
  if (!handled && dispatch) dispatch();
}

// Handles one event completely. The try block surrounds all of it, so an exception derived from
// std::exception ends this event only and the loop goes on. The instance requests are delivered
// before the event's type is looked at, which is why an otherwise empty user event is enough to
// trigger them.
void TApplication::handle(const SDL_Event& e) {
  TForm* form = mainform;
  try {
    deliverinstancerequests();
    switch (e.type) {
    case SDL_USEREVENT:
      return; // only wakes the loop for the requests above
    case SDL_QUIT:
      // The last window asked to close: the window event already asked the form.
      return;
    case SDL_WINDOWEVENT:
      // Events of any other window are dropped, and so are all window events while there is no
      // main form.
      if (!form || SDL_GetWindowID(form->handle()) != e.window.windowID) return;
      switch (e.window.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
        isonscreen = false;
        if (OnMinimize) OnMinimize(form);
        return;
      case SDL_WINDOWEVENT_RESTORED:
        isonscreen = true;
        if (OnRestore) OnRestore(form);
        return;
      case SDL_WINDOWEVENT_HIDDEN:
        isonscreen = false;
        return;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED:
        isonscreen = true;
        form->dispatch(e);
        return;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        isactive = true;
        if (OnActivate) OnActivate(form);
        return;
      case SDL_WINDOWEVENT_FOCUS_LOST: {
        // Cleared before the hook runs, so it already finds active() false. The hook cannot hold
        // back OnDeactivate, because its answer is not used here.
        isactive = false;
        TMsg msg{TMsgKind::AppDeactivate, 0, 0, 0};
        deliver(msg, nullptr);
        if (OnDeactivate) OnDeactivate(form);
        return;
      }
      default:
        form->dispatch(e);
        return;
      }
    case SDL_MOUSEMOTION: {
      TMsg msg{TMsgKind::MouseMove, 0, e.motion.x, e.motion.y};
      deliver(msg, [&] { if (form) form->dispatch(e); });
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      uint16_t vk = tovk(e.key.keysym.sym);
      if (vk == 0 || !form) return;
      bool down = e.type == SDL_KEYDOWN;
      TMsg msg{down ? TMsgKind::KeyDown : TMsgKind::KeyUp, vk, 0, 0};
      deliver(msg, [&] {
        // The handler gets a copy it may change; the Char message below is still made from vk.
        uint16_t key = vk;
        auto& handler = down ? form->OnKeyDown : form->OnKeyUp;
        if (handler) handler(form, key, keyshift());
      });
      // Return, for example, gives KeyDown with VK_RETURN and then Char 13. The Char message is
      // sent even if the hook swallowed the KeyDown, so a hook that wants to block the key must
      // claim both.
      if (int c = down ? keychar(vk) : 0) {
        TMsg cm{TMsgKind::Char, static_cast<uint32_t>(c), 0, 0};
        deliver(cm, [&] {
          char ch = static_cast<char>(c);
          if (form->OnKeyPress) form->OnKeyPress(form, ch);
        });
      }
      return;
    }
    case SDL_TEXTINPUT: {
      if (!form) return;
      // One text event can hold several characters, and each becomes a message of its own that the
      // hook may claim.
      for (char c : utf8tocp1252(e.text.text)) {
        // The cast keeps codes above 127 positive: 0xE4 gives 228, where a signed char would be
        // widened to a huge number.
        TMsg cm{TMsgKind::Char, static_cast<uint8_t>(c), 0, 0};
        deliver(cm, [&] {
          char ch = c;
          if (form->OnKeyPress) form->OnKeyPress(form, ch);
        });
      }
      return;
    }
    default:
      if (form) form->dispatch(e);
      return;
    }
  } catch (const std::exception& ex) {
    handleexception(form, ex);
  }
}

// ---- screen, cursor, message boxes ----

int32_t screenwidth() {
  SDL_DisplayMode m;
  // Falls back to 1024, and to 768 for the height, when the desktop mode cannot be read.
  return SDL_GetDesktopDisplayMode(0, &m) == 0 ? m.w : 1024;
}

int32_t screenheight() {
  SDL_DisplayMode m;
  return SDL_GetDesktopDisplayMode(0, &m) == 0 ? m.h : 768;
}

int32_t screendepth() {
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(0, &m) != 0) return 32;
  int bits = static_cast<int>(SDL_BITSPERPIXEL(m.format));
  return bits >= 24 ? 32 : bits;
}

TPoint cursorpos() {
  TPoint p;
  // The global query follows the pointer only where the X server reports raw motion, which not
  // every server does (nor for moves made by other programs); over our own window its motion
  // events always tell where the pointer is.
  if (SDL_Window* focus = SDL_GetMouseFocus()) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(focus, &wx, &wy);
    SDL_GetMouseState(&p.x, &p.y);
    // The mouse state is relative to the window, so the window's place is added: a window at (100,
    // 50) with the pointer at (20, 30) gives (120, 80).
    p.x += wx, p.y += wy;
    return p;
  }
  SDL_GetGlobalMouseState(&p.x, &p.y);
  return p;
}

bool shiftdown() { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

bool enumdisplaysettings(int index, TDisplayMode& mode) {
  SDL_DisplayMode m;
  // Numbers run from 0 on the first display; a caller can count upwards until false comes back.
  if (index < 0 || index >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, index, &m) != 0) return false;
  // A driver that lists only a placeholder still shows the desktop: that is its mode.
  if ((m.w <= 0 || m.h <= 0) && SDL_GetDesktopDisplayMode(0, &m) != 0) return false;
  int bits = static_cast<int>(SDL_BITSPERPIXEL(m.format));
  mode = {m.w, m.h, bits >= 24 ? 32 : bits};
  return true;
}

bool changedesktopdepth(int) { return false; }

int64_t videomemory() { return 0; }

void showcursor(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

void beep() {
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

int messagebox(const std::string& text, const std::string& caption, int flags) {
  // The hook gets the text still in Windows-1252 and the flags unchanged, and its answer is
  // returned unchecked.
  if (boxhook) return boxhook(text, caption, flags);
  // The low four bits hold the button set and the icon sits above them: MB_YESNO with MB_ICONERROR
  // is 0x14, and 0x14 & 0x0F is 4. Every other set is shown with a single OK button.
  bool yesno = (flags & 0x0F) == MB_YESNO;
  std::string t = cp1252toutf8(text), c = cp1252toutf8(caption);
  for (char& ch : t)
    if (ch == '\r') ch = '\n';
  // The button ids are the Windows answers, so the id SDL reports can be returned as it is. Return
  // chooses "Ja" and Escape "Nein".
  SDL_MessageBoxButtonData yn[2] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Ja"},
                                    {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "Nein"}};
  SDL_MessageBoxButtonData ok[1] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                     IDOK, "OK"}};
  SDL_MessageBoxData data{};
  data.flags = (flags & MB_ICONERROR) == MB_ICONERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  data.window = Application.mainform ? Application.mainform->handle() : nullptr;
  data.title = c.c_str();
  data.message = t.c_str();
  data.numbuttons = yesno ? 2 : 1;
  data.buttons = yesno ? yn : ok;
  // The button ids are all above 0, so 0 or a negative value means that no button was chosen.
  int answer = 0;
  if (SDL_ShowMessageBox(&data, &answer) != 0 || answer <= 0) {
    // No display to show it on: the text still reaches the user's terminal and the log.
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    // The log receives the text as it was passed in, in Windows-1252 with its own line ends, while
    // stderr gets the UTF-8 copy.
    if (!unshownlog.empty()) appendtofile(unshownlog, "\r\n" + caption + ": " + text + "\r\n");
    // A question without an answer counts as No, so nothing is agreed to that the user has not
    // confirmed.
    answer = yesno ? IDNO : IDOK;
  }
  return answer;
}

void setunshownlog(const std::string& path) { unshownlog = path; }

void setmessageboxhook(std::function<int(const std::string&, const std::string&, int)> hook) {
  boxhook = std::move(hook);
}

void setframecap(bool on) { framecap = on; }

} // namespace platform
