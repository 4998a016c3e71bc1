// The exception log: report format, the stack recorded where an exception was thrown, and the report
// a crashing process leaves before it ends.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "platform/sysutils.h"
#include "shell/exceptions.h"
#include "support/testsupport.h"

// Named, exported and never inlined, so the report must show them in its stack. The sanitizers'
// checks stay out of the two faults, which must reach the program's own signal handler.
[[gnu::noinline]] void throwfromnamedfunction() { throw platform::ERangeError("Range check error in test"); }
[[gnu::noinline, gnu::no_sanitize("null")]] void crashinnamedfunction() {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}
[[gnu::noinline, gnu::no_sanitize("integer-divide-by-zero")]] void dividebyzeroinnamedfunction() {
  volatile int zero = 0;
  volatile int n = 7 / zero;
  (void)n;
}

namespace {

class ExceptionLog : public ::testing::Test {
protected:
  void SetUp() override {
    log = dir.path() + "/errors.txt";
    shell::setlogfile(log);
  }
  std::string logtext() const { return platform::readfile(log).value_or(""); }
  testsupport::TempDir dir;
  std::string log;
};

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST_F(ExceptionLog, ThrownExceptionReportsWhereItWasRaised) {
  std::string display;
  try {
    throwfromnamedfunction();
  } catch (const std::exception& e) {
    shell::capturestack(); // what the application's handler does: keeps the stack of the raise
    display = shell::reportexception(e, "");
  }
  const std::string text = logtext();
  EXPECT_EQ(text.rfind("\r\n\r\nERROR IN " + platform::exename() + " ", 0), 0u) << text;
  EXPECT_NE(text.find(" " + std::string(62, '-') + "\r\n\r\nType: ERangeError\r\nMessage: Range check error in test\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Error address: Module "), std::string::npos);
  EXPECT_NE(text.find("call stack - 0 : Module "), std::string::npos);
  EXPECT_NE(text.find("throwfromnamedfunction()"), std::string::npos) << text;
  EXPECT_NE(text.find(" Find error: "), std::string::npos);
  EXPECT_EQ(display.rfind("Type: ERangeError\r\nMessage: Range check error in test\r\nError address: ", 0), 0u);
  EXPECT_NE(display.find("\r\n\r\nDebug information written to errors.txt"), std::string::npos);
}

TEST_F(ExceptionLog, ReportWithoutRaiseHasNoAddressNorStack) {
  // A caught throw earlier must not lend its stack to an unrelated report.
  try {
    throwfromnamedfunction();
  } catch (const std::exception&) {
  }
  const std::string display = shell::reportexception(std::runtime_error("plain"), "");
  EXPECT_EQ(display, "Type: std::runtime_error\r\nMessage: plain\r\n");
  const std::string text = logtext();
  EXPECT_EQ(text.find("Error address"), std::string::npos);
  EXPECT_EQ(text.find("call stack"), std::string::npos);

  const std::string withextra = shell::reportexception(std::runtime_error("again"), "loaddco x.dco");
  EXPECT_NE(withextra.find("Debug information written to errors.txt"), std::string::npos);
  EXPECT_NE(logtext().find("Additional: \r\nloaddco x.dco\r\n\r\n"), std::string::npos);
}

TEST_F(ExceptionLog, EachReportCarriesOnlyItsOwnStack) {
  for (int i = 0; i < 2; ++i) {
    try {
      throwfromnamedfunction();
    } catch (const std::exception& e) {
      shell::reportexception(e, "");
    }
  }
  const std::string text = logtext();
  EXPECT_EQ(count(text, "ERROR IN "), 2u);
  EXPECT_EQ(count(text, "Error address: "), 2u);
  EXPECT_EQ(count(text, "call stack - 0 : "), 2u);
}

TEST_F(ExceptionLog, SocketErrorsAreNotLogged) {
  EXPECT_EQ(shell::reportexception(platform::ESocketError("reset"), ""), "");
  EXPECT_EQ(logtext(), "");
}

TEST_F(ExceptionLog, UnwritableLogLosesTheReportButAnswersTheText) {
  shell::setlogfile(dir.path() + "/missing/folder/errors.txt");
  EXPECT_FALSE(shell::logenabled());
  EXPECT_EQ(shell::reportexception(std::runtime_error("lost"), ""), "Type: std::runtime_error\r\nMessage: lost\r\n");
}

// A crash in a child process: the report is in the log, with function names, and the child still ends
// by its signal.
TEST_F(ExceptionLog, CrashSignalsLeaveAReportBeforeTheEnd) {
  struct Case {
    void (*crash)();
    int signal;
    const char* function;
  };
  const Case cases[] = {{crashinnamedfunction, SIGSEGV, "crashinnamedfunction"},
                        {dividebyzeroinnamedfunction, SIGFPE, "dividebyzeroinnamedfunction"},
                        {[] { std::abort(); }, SIGABRT, "abort"}};
  for (const Case& c : cases) {
    platform::writefileatomic(log, "");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      shell::setlogfile(log);
      c.crash();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << c.function;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    const std::string text = logtext();
    EXPECT_EQ(text.rfind("\r\n\r\nERROR IN ", 0), 0u) << text;
    EXPECT_NE(text.find(" " + std::string(62, '-') + "\r\n\r\nType: "), std::string::npos);
    EXPECT_NE(text.find("call stack - 0 : Module "), std::string::npos) << text;
    EXPECT_NE(text.find(c.function), std::string::npos) << text;
    
  }
}

} // namespace
