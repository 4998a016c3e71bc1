// The real program on an X server, started with a user folder of its own: the fixtures of the tests
// that drive it. Skipped without DISPLAY.
#pragma once
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "controller/central.h"
#include "framework/dco.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "shell/dialogids.h"
#include "shell/gamenames.h"
#include "shell/gameoptions.h"
#include "support/testsupport.h"
#include "tests/shell/shellform.h"

namespace xdesktop {

inline std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

inline void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct TGeometry {
  int x = -1, y = -1, w = 0, h = 0;
};

inline TGeometry geometry(const std::string& window) {
  TGeometry g;
  std::istringstream in(run("xdotool getwindowgeometry --shell " + window));
  for (std::string line; std::getline(in, line);) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = line.substr(0, eq);
    const int v = std::atoi(line.c_str() + eq + 1);
    if (name == "X") g.x = v;
    else if (name == "Y") g.y = v;
    else if (name == "WIDTH") g.w = v;
    else if (name == "HEIGHT") g.h = v;
  }
  return g;
}

using TEnvironment = std::vector<std::pair<std::string, std::string>>;

// Starts the program with the user folder folder and the further environment variables env.
inline pid_t startprogram(const std::string& folder, const TEnvironment& env = {}) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    ::setenv("APPDATA", folder.c_str(), 1);
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1); // the saved games stay in the test's folder
    ::unsetenv("USERPROFILE");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::execl(DEZOD_EXE, DEZOD_EXE, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Waits up to ms for the process to end; its wait status, or -1 while it still runs.
inline int waitend(pid_t pid, int ms) {
  int status = 0;
  for (int waited = 0; waited <= ms; waited += 10) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    pause(10);
  }
  return -1;
}

inline double filetime(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
}

// A plain window over the whole screen, for as long as the object lives.
class TCoverWindow {
public:
  TCoverWindow() {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      ::execl(XSTACK_EXE, XSTACK_EXE, "cover", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    keep = in[1];
    char buf[32] = {};
    const ssize_t n = ::read(out[0], buf, sizeof buf - 1);
    ::close(out[0]);
    if (n > 0) id = std::strtoul(buf, nullptr, 10);
  }
  ~TCoverWindow() {
    if (keep >= 0) ::close(keep); // the window goes when its input ends
    if (pid > 0) ::waitpid(pid, nullptr, 0);
  }
  unsigned long id = 0;

private:
  pid_t pid = -1;
  int keep = -1;
};

// The tests share one display, its stacking order and its pointer: one at a time, whatever the test
// runner does (its serial flag does not hold for tests it discovers at test time).
class TDisplayLock {
public:
  TDisplayLock() {
    const std::string name = "/tmp/dezod-x11-" + std::string(std::getenv("DISPLAY")) + ".lock";
    fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) ::flock(fd, LOCK_EX);
  }
  ~TDisplayLock() {
    if (fd >= 0) ::close(fd);
  }
  TDisplayLock(const TDisplayLock&) = delete;
  TDisplayLock& operator=(const TDisplayLock&) = delete;

private:
  int fd = -1;
};

// The program started with its own user folder; the window is its top-level window "Dezod".
class Desktop : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (scripts/test starts one)";
    displaylock = std::make_unique<TDisplayLock>();
    user = dir.path() + "/VOVARER272";
    pid = startprogram(dir.path(), environment);
    ASSERT_GE(pid, 0);
    window = findwindow(20);
    ASSERT_FALSE(window.empty()) << "no window titled Dezod";
  }
  void TearDown() override {
    if (pid <= 0) return;
    int status = 0;
    if (!ended && ::waitpid(pid, &status, WNOHANG) != pid) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
  }
  // The program's visible window "Dezod" once it has stayed the same for half a second (the start-up
  // may make the window anew); waits up to `seconds`.
  std::string findwindow(int seconds) {
    const std::string search =
        "xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name '^Dezod$' 2>/dev/null | tail -n 1";
    std::string last;
    for (int i = 0; i < seconds * 4; ++i) {
      const std::string now = run(search);
      if (!now.empty() && now == last && geometry(now).h > 0) return now;
      last = now;
      pause(250);
    }
    return "";
  }
  // Asks the window to close as a window manager does until the program has ended: the first request
  // opens the exit dialog, the next is agreed. A busy machine (or a program still starting) may let a
  // request pass unseen, so they go on every 1.5 s for half a minute at most. True when the program
  // then ends by itself with exit code 0.
  bool closewindow() {
    constexpr int REQUESTS = 20, WAITS = 30; // of 50 ms between two requests
    if (std::string now = findwindow(5); !now.empty()) window = now;
    int status = -1;
    for (int request = 1; request <= REQUESTS && !ended; ++request) {
      run(std::string(WMCLOSE_EXE) + " " + window + " 2>/dev/null");
      for (int i = 0; i < WAITS && !ended; ++i) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) pause(50);
      }
    }
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // True while the program runs; once it has ended, `why` tells how, with its error log.
  bool running(std::string& why) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == 0) return true;
    ended = true;
    why = WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                            : "signal " + std::to_string(WTERMSIG(status));
    if (auto log = platform::readfile(dir.path() + "/VOVARER272/errors.txt")) why += "\n" + *log;
    return false;
  }
  std::unique_ptr<TDisplayLock> displaylock; // released last, after the program has gone
  std::string errors() const { return platform::readfile(user + "/errors.txt").value_or("missing"); }
  // A screenshot of the program's window in the build's x11shots folder; its path goes to the output.
  void snapshot(const std::string& name) {
    const std::string folder = std::string(DEZOD_DATA_DIR) + "/../x11shots";
    run("mkdir -p '" + folder + "'");
    const std::string file = folder + "/" + name + ".png";
    run("import -window " + window + " '" + file + "' 2>/dev/null");
    std::printf("screenshot: %s\n", file.c_str());
  }
  testsupport::TempDir dir;
  TEnvironment environment; // for the program, set before SetUp
  std::string user;
  pid_t pid = -1;
  bool ended = false;
  std::string window;
};


// The window's picture as RGB bytes (empty when it could not be taken).
inline std::string shot(const std::string& window, const std::string& file) {
  run(std::string(XSTACK_EXE) + " shot " + window + " " + file);
  const std::string ppm = platform::readfile(file).value_or("");
  // The header is three lines: "P6", the size, the largest value.
  size_t p = std::string::npos;
  for (int lines = 0; lines < 3; ++lines) p = ppm.find('\n', p + 1);
  return p == std::string::npos ? "" : ppm.substr(p + 1);
}


inline constexpr int FIRSTROW = 12;
inline constexpr int RESTSHOTS = 6; // pictures half a second apart, each the same as the one before: the
                              // computer players think for less than that // design units from a list's top to the middle of its first row

// The share of pixels that differ by more than a little between two pictures of one size.
inline double differing(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a.empty()) return 1;
  size_t off = 0;
  for (size_t i = 0; i + 2 < a.size(); i += 3) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(int(static_cast<unsigned char>(a[i + c])) - int(static_cast<unsigned char>(b[i + c]))));
    off += worst > 40;
  }
  return double(off) / double(a.size() / 3);
}

// The same dialogs built in this process at the program's start-up size tell where each element is.
constexpr int ARROWPAUSE = 250; // ms after a selector's arrow

class MenuToGame : public Desktop {
protected:
  void SetUp() override {
    Desktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ::setenv("APPDATA", layoutdir.path().c_str(), 1);
    platform::setmanualclock(true);
    platform::Application.Title = "Dezod"; // as the program entry names it
    layout = testsupport::startshellform("");
  }
  void TearDown() override {
    layout.reset();
    platform::setmanualclock(false);
    Desktop::TearDown();
  }
  // Clicks the middle of element e of dialog d in the program's window.
  // The pause after the press lets a menu fade; a selector's arrow needs less.
  void click(int32_t d, int32_t e, int after = 900) {
    const framework::TTSRDialog& dl = layout->dialog(d);
    const framework::TTSRElement& el = dl.el(e);
    const TGeometry g = geometry(window);
    const int x = int((dl.x + el.x + el.width / 2.0) * g.w / 807.0);
    const int y = int((dl.y + el.y + el.height / 2.0) * g.h / 607.0);
    // The pointer rests over the element for a few frames before it presses, as a hand does.
    run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    pause(400);
    run("xdotool click 1");
    pause(after);
  }
  void key(const char* name) {
    run(std::string("xdotool key --window ") + window + " " + name);
    pause(600);
  }
  // Clicks the first row of list element e of dialog d.
  void clickfirstrow(int32_t d, int32_t e) {
    const framework::TTSRDialog& dl = layout->dialog(d);
    const framework::TTSRElement& el = dl.el(e);
    const TGeometry g = geometry(window);
    const int x = int((dl.x + el.x + el.width / 2.0) * g.w / 807.0);
    const int y = int((dl.y + el.y + FIRSTROW) * g.h / 607.0);
    run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
    pause(400);
    run("xdotool click 1");
    pause(900);
  }
  // Answers the message box on screen as the keyboard does: the first Return shows the focus on
  // its button, the second presses it.
  void answermessage() {
    key("Return");
    key("Return");
  }
  // Types text into edit e of dialog d in place of what it holds.
  void typeinto(int32_t d, int32_t e, const std::string& text) {
    click(d, e);
    run("xdotool key --window " + window + " End");
    run("xdotool key --window " + window + " --repeat 30 BackSpace");
    run("xdotool type --window " + window + " --delay 60 '" + text + "'");
    pause(400);
  }
  // The selector right of the label with the caption in dialog d.
  int32_t selectorafter(const std::string& caption, int32_t d) {
    for (int32_t e = 1; e < layout->dialog(d).count; ++e)
      if (layout->gettext(d, e) == caption) return e + 1;
    return 0;
  }
  // Steps selector s of dialog d to its entry, through its arrows.
  void choose(int32_t s, int16_t entry, int32_t d) {
    ASSERT_GT(s, 0);
    ASSERT_EQ(layout->element(d, s + 1).kind, framework::ekArrow);
    const bool firstright = layout->element(d, s + 1).x > layout->element(d, s + 2).x;
    const int16_t now = layout->element(d, s).TopIndex;
    const int32_t arrow = (entry > now) == firstright ? s + 1 : s + 2;
    for (int i = 0; i < std::abs(entry - now); ++i) click(d, arrow, ARROWPAUSE);
  }
  // From the game menu: the cards fly at their fastest and the computer players answer at once
  // ("Anzeige"); back at the game menu.
  void fastplay() {
    using namespace shell;
    click(di_gamemenue, 5); // "Optionen"
    click(di_optionen, 5);  // "Anzeige"
    choose(selectorafter("Geschwindigkeit", di_anzeige), 6, di_anzeige); // "Blitzschnell"
    choose(selectorafter("Anzeigedauer", di_anzeige), 1, di_anzeige);    // "Minimal"
    click(di_anzeige, 2);  // "Zurück"
    click(di_optionen, 2); // "Zurück"
  }
  // From the main menu through "Neues Spiel" and "Einzelspiel" to a started Dezod deal.
  void startdezod() {
    using namespace shell;
    const uint8_t g = controller::gtRomme;
    click(di_mainmenu, mainmenubuttons[g]);
    click(di_gamemenue, 3);  // "Neues Spiel"
    click(di_neuesspiel, 3); // "Einzelspiel"
    click(di_gamesettings[g], 2); // "Starten"
  }
  // The window's picture once two pictures a moment apart are the same: the table is at rest and
  // waits for the player. Empty when it never came to rest within seconds.
  std::string atrest(int seconds) {
    std::string last;
    int same = 0;
    for (int i = 0; i < seconds * 2; ++i) {
      const std::string now = shot(window, dir.path() + "/rest.ppm");
      same = !now.empty() && now == last ? same + 1 : 0;
      if (same == RESTSHOTS) return now;
      last = now;
      pause(500);
    }
    return "";
  }
  testsupport::TempDir layoutdir;
  std::unique_ptr<shell::Tglapp> layout;
};

} // namespace xdesktop
