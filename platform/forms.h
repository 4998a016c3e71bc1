// The window layer the framework stands on: one form (window with an OpenGL context) and the
// application object that turns the platform's events into the notifications a Windows form gets,
// in the same order and with the same values (virtual-key codes, wheel deltas of 120 a notch,
// typed characters in Windows-1252).
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace platform {

class TObject {
public:
  virtual ~TObject() = default;
};

struct TPoint {
  int32_t x = 0, y = 0;
  bool operator==(const TPoint&) const = default;
};

// A set of shift flags, bit for bit as the Windows form library numbers them.
using TShiftState = uint8_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// What the application's message hook sees before a message is dispatched.
enum class TMsgKind { None, MouseMove, KeyDown, KeyUp, Char, AppDeactivate };
struct TMsg {
  TMsgKind kind = TMsgKind::None;
  uint32_t wparam = 0; // virtual-key code or character code
  int32_t x = 0, y = 0;
};

struct TDisplayMode {
  int32_t width = 0, height = 0, bits = 0;
};

class TForm : public TObject {
public:
  TForm();
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Notifications; a handler may be empty.
  std::function<void(TObject*)> OnPaint, OnResize, OnClose;
  std::function<void(TObject*, TMouseButton, TShiftState, int32_t, int32_t)> OnMouseDown, OnMouseUp;
  std::function<void(TObject*, TShiftState, int32_t, int32_t)> OnMouseMove;
  std::function<void(TObject*, TShiftState, int32_t, TPoint, bool&)> OnMouseWheel;
  std::function<void(TObject*, TShiftState, TPoint, bool&)> OnMouseWheelDown, OnMouseWheelUp;
  std::function<void(TObject*, uint16_t&, TShiftState)> OnKeyDown, OnKeyUp;
  std::function<void(TObject*, char&)> OnKeyPress;

  // Client-area geometry in pixels; left and top on the screen.
  int32_t left() const;
  int32_t top() const;
  int32_t width() const { return w; }
  int32_t height() const { return h; }
  void setbounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void setsize(int32_t width, int32_t height);
  void setposition(int32_t left, int32_t top);
  void setcaption(const std::string& text); // Windows-1252
  const std::string& caption() const { return title; }
  void setborder(bool on);
  bool hasborder() const { return border; }

  void show();
  void hide();
  bool visible() const { return shown; }
  bool minimized() const;
  bool maximized() const;
  void minimize();
  void restore();
  void showmaximized();
  void bringtofront();

  // Runs OnClose; then the form is closed and the application's run loop ends.
  void close();
  bool closed() const { return isclosed; }

  // OpenGL: a compatibility context with the given depth and stencil bits, double-buffered.
  void createcontext(int depthbits, int stencilbits); // raises EOSError on failure
  // Counts the contexts made so far: a texture name kept from an older context names nothing.
  static uint32_t contextserial();
  void deletecontext();
  bool hascontext() const { return glcontext != nullptr; }
  void makecurrent();
  // capped: keep to about 60 frames a second where the swap interval does not (the frame loop).
  void swapbuffers(bool capped = true);
  // Window-system extension names, like WGL's extension string ("WGL_EXT_swap_control" when the
  // swap interval can be set).
  std::string glextensions() const;
  bool setswapinterval(int interval);
  int getswapinterval() const;

  // Full screen in a display mode of the screen (false when the display refuses it), and back to
  // the desktop mode.
  bool setfullscreenmode(const TDisplayMode& mode);
  void leavefullscreen();
  bool fullscreen() const;

  SDL_Window* handle() const { return window; }

  // Called by the application for each event of this window.
  void dispatch(const SDL_Event& e);

private:
  void resizedto(int32_t width, int32_t height);

  SDL_Window* window = nullptr;
  void* glcontext = nullptr;
  int32_t w = 640, h = 480;
  std::string title;
  bool border = true, shown = false, isclosed = false;
  uint32_t lastswap = 0;
};

class TApplication {
public:
  std::string Title;
  std::function<void(TObject*, const std::exception&)> OnException;
  std::function<void(TMsg&, bool&)> OnMessage;
  std::function<void(TObject*)> OnMinimize, OnRestore, OnActivate, OnDeactivate;

  // Starts the platform's video, events and timers (idempotent); raises EOSError on failure.
  void initialize();
  // Shows the main form, paints it and handles messages until the form is closed.
  void run(TForm& mainform);
  // Handles every pending message.
  void processmessages();
  // Handles one message, waiting up to maxwait ms for one when none is pending.
  void handlemessage(uint32_t maxwait = 100);
  // Waits ms, or less when a message arrives where the display can wake the wait, then handles
  // every pending message.
  void idlemessages(uint32_t ms);
  // Reports an exception that escaped a handler: OnException, or stderr without one.
  void handleexception(TObject* sender, const std::exception& e);
  bool active() const { return isactive; }
  void setactive(bool on) { isactive = on; }
  // False from the main form's window being hidden or minimised until it is shown again.
  bool onscreen() const { return isonscreen; }
  void setonscreen(bool on) { isonscreen = on; }

  TForm* mainform = nullptr;

private:
  friend class TForm;
  void handle(const SDL_Event& e);
  void deliver(TMsg& msg, const std::function<void()>& dispatch);
  bool initialized = false;
  bool isactive = true;
  bool isonscreen = true;
};

extern TApplication Application;

// Screen size and the cursor in screen pixels; modifier keys held now.
int32_t screenwidth();
int32_t screenheight();
int32_t screendepth();
TPoint cursorpos();
bool shiftdown();

// Full-screen modes of the display, by number; false past the last one.
bool enumdisplaysettings(int index, TDisplayMode& mode);
// The desktop's colour depth cannot be changed here: false, nothing changes.
bool changedesktopdepth(int bits);
// Video memory in bytes; 0 when the platform cannot tell.
int64_t videomemory();
void showcursor(bool on);
void beep();

// Message boxes. Flags and answers have the Windows values.
constexpr int MB_OK = 0, MB_YESNO = 4, MB_ICONERROR = 0x10, MB_ICONWARNING = 0x30;
constexpr int IDOK = 1, IDYES = 6, IDNO = 7;
int messagebox(const std::string& text, const std::string& caption, int flags = MB_OK);
// A message box that cannot be shown (no display, no message-box service) is appended to this file
// as well as written to stderr, so the user still finds it (empty: stderr only).
void setunshownlog(const std::string& path);
// Test seam: answers every platform message box instead of showing it (empty: show again).
void setmessageboxhook(std::function<int(const std::string& text, const std::string& caption, int flags)> hook);

// Presenting waits so that frames come no faster than about 60 a second (the swap interval cannot
// always be set); on by default, off for benchmarks.
void setframecap(bool on);

} // namespace platform
