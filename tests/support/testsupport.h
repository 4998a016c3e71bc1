// Shared test helpers: a temporary user folder, the hand-driven clock, and answering message boxes.
#pragma once
#include <string>
#include <vector>

namespace testsupport {

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return dir; }

private:
  std::string dir;
};

// The test program's own user folder, made by its main; removed at the end of the run.
const TempDir& runhome();
// Ends a process started to play one part of a test (a network seat) at once, as _exit does, but
// without leaving its user folder behind.
[[noreturn]] void leaveprocess(int code);

// While it lives, every file this process writes stops at limit bytes, as on a full disk (the
// write fails with "file too large" instead of raising the size-limit signal).
class FileSizeLimit {
public:
  explicit FileSizeLimit(long limit);
  ~FileSizeLimit();

private:
  long oldsoft = 0, hard = 0;
  void (*oldsignal)(int) = nullptr;
};

// Every platform message box shown so far (text and caption); cleared by clearmessages().
struct ShownBox {
  std::string text, caption;
};
const std::vector<ShownBox>& messages();
void clearmessages();
// The answer the next message boxes give (IDOK by default).
void answermessages(int answer);
// Message boxes go to the record instead of the screen, as every test program starts.
void recordboxes();

} // namespace testsupport
