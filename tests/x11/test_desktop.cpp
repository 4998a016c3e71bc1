// The real program on an X server: it opens its window, draws and ends when the window is closed.
// Skipped without DISPLAY.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "platform/files.h"
#include "support/testsupport.h"

namespace {

std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct TGeometry {
  int x = -1, y = -1, w = 0, h = 0;
};

TGeometry geometry(const std::string& window) {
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

// The program started with its own user folder; the window is its top-level window "Dezod".
class Desktop : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (scripts/test starts one)";
    pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("APPDATA", dir.path().c_str(), 1);
      ::setenv("SDL_VIDEODRIVER", "x11", 1);
      ::execl(DEZOD_EXE, DEZOD_EXE, static_cast<char*>(nullptr));
      ::_exit(127);
    }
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
  // Asks the window to close as a window manager does; true when the program then ends by itself
  // with exit code 0.
  bool closewindow() {
    if (std::string now = findwindow(5); !now.empty()) window = now;
    run(std::string(WMCLOSE_EXE) + " " + window);
    int status = -1;
    for (int i = 0; i < 200 && !ended; ++i) {
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) pause(50);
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
  testsupport::TempDir dir;
  pid_t pid = -1;
  bool ended = false;
  std::string window;
};

} // namespace

TEST_F(Desktop, OpensDrawsAndEndsWhenClosed) {
  pause(500);
  std::string why;
  ASSERT_TRUE(running(why)) << "the program ended on its own: " << why;
  ASSERT_TRUE(closewindow()) << "the program did not end cleanly when its window was closed";
  const auto log = platform::readfile(dir.path() + "/VOVARER272/errors.txt");
  ASSERT_TRUE(log) << "errors.txt was not created";
  EXPECT_EQ(*log, "");
}
