#include "testsupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "platform/forms.h"
#include "shell/unit1.h"

namespace testsupport {
namespace {
std::vector<ShownBox> shown;
int nextanswer = platform::IDOK;

// A consistency message ("ACHTUNG!") is a fault of the program: it fails the test that caused it.
int answer(const std::string& text, const std::string& caption, int) {
  shown.push_back({text, caption});
  if (text.rfind("ACHTUNG!", 0) == 0 || text.rfind("ATTENTION!", 0) == 0)
    ADD_FAILURE() << "consistency message: " << text;
  return nextanswer;
}
} // namespace

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "dezodtest-XXXXXX").string();
  char* made = ::mkdtemp(tmpl.data());
  dir = made ? made : tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

const TempDir& runhome() {
  static TempDir home;
  return home;
}

void leaveprocess(int code) {
  std::error_code ec;
  std::filesystem::remove_all(runhome().path(), ec);
  ::_exit(code);
}

const std::vector<ShownBox>& messages() { return shown; }
void clearmessages() { shown.clear(); }
void answermessages(int a) { nextanswer = a; }
void recordboxes() { platform::setmessageboxhook(answer); }

FileSizeLimit::FileSizeLimit(long limit) {
  rlimit now{};
  ::getrlimit(RLIMIT_FSIZE, &now);
  oldsoft = static_cast<long>(now.rlim_cur);
  hard = static_cast<long>(now.rlim_max);
  oldsignal = std::signal(SIGXFSZ, SIG_IGN);
  now.rlim_cur = static_cast<rlim_t>(limit);
  ::setrlimit(RLIMIT_FSIZE, &now);
}

FileSizeLimit::~FileSizeLimit() {
  const rlimit back{static_cast<rlim_t>(oldsoft), static_cast<rlim_t>(hard)};
  ::setrlimit(RLIMIT_FSIZE, &back);
  std::signal(SIGXFSZ, oldsignal);
}

} // namespace testsupport

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::recordboxes();
  // Per-user files of a test run never touch the real user folders.
  const testsupport::TempDir& home = testsupport::runhome();
  ::setenv("APPDATA", home.path().c_str(), 1);
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
  ::unsetenv("USERPROFILE");
  // No account name: what the program fills from it must not depend on the machine's login.
  platform::forcedirectories(home.path() + "/vezozez");
  platform::writefileatomic(home.path() + "/vezozez/kartenspiele272.ini", "Username=\nComputername=\n");
  // Sound plays on SDL's dummy device: every sound path runs, nothing is heard, nothing waits.
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The layers are wired as the program's start wires them.
  shell::connectlayers();
  return RUN_ALL_TESTS();
}
