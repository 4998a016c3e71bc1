#include "shell/exceptions.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <typeinfo>

#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

namespace shell {
namespace {

constexpr int STACKDEPTH = 33; // return addresses a report lists (indexes 0..32)
constexpr int OWNFRAMES = 2;   // recordstack and its caller (the raise hook or capturestack), left out

std::string logpath;
bool logon = false;

// The stack recorded at the last raise of this thread, with the thrown object it belongs to (null:
// recorded by capturestack for whatever exception is reported next). Worker threads keep their own.
struct TPendingStack {
  const void* object = nullptr;
  void* frames[STACKDEPTH] = {};
  int count = 0;
};
thread_local TPendingStack pending;

[[gnu::noinline]] void recordstack(TPendingStack& p, const void* object, int skip) {
  void* frames[STACKDEPTH + 4];
  const int n = ::backtrace(frames, STACKDEPTH + 4);
  p.object = object;
  p.count = 0;
  for (int i = skip; i < n && p.count < STACKDEPTH; ++i) p.frames[p.count++] = frames[i];
}

std::string nowtext() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  char buf[64] = {};
  if (::localtime_r(&t, &local)) std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &local);
  return buf;
}

std::string demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

const char* basename(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

std::string header() {
  return "\r\n\r\nERROR IN " + platform::exename() + " " + nowtext() + " " + std::to_string(platform::gettickcount()) +
         " " + std::string(62, '-') + "\r\n\r\n";
}

// The debug text of a recorded stack: the raise location, a blank line, the stack.
std::string debugtext(const TPendingStack& p) {
  if (p.count == 0) return "";
  std::string text = describeaddress(p.frames[0]) + "\r\n\r\n";
  for (int i = 0; i < p.count; ++i) {
    const std::string where = describeaddress(p.frames[i]);
    if (!where.empty()) text += "call stack - " + std::to_string(i) + " : " + where + "\r\n";
  }
  return text + "\r\n";
}

} // namespace

void setlogfile(const std::string& path) {
  logpath = path;
  logon = platform::appendtofile(path, "");
  installcrashhandlers(); // the crash report needs the path in place before any crash
}

bool logenabled() { return logon; }

void capturestack() {
  if (pending.count == 0) recordstack(pending, nullptr, OWNFRAMES);
}

std::string describeaddress(const void* address) {
  Dl_info info{};
  if (!address || !::dladdr(address, &info) || !info.dli_fname) return "";
  const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase);
  std::string text = std::string("Module ") + basename(info.dli_fname);
  if (info.dli_sname) {
    const uintptr_t into = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_saddr);
    text += " " + demangled(info.dli_sname) + platform::format("+0x%lx", static_cast<unsigned long>(into));
  }
  return text + platform::format(" Find error: %08lX", static_cast<unsigned long>(offset & 0xFFFFFFFFu));
}

std::string exceptionclass(const std::exception& e) {
  if (auto* pe = dynamic_cast<const platform::Exception*>(&e)) return pe->classname();
  return demangled(typeid(e).name());
}

std::string reportexception(const std::exception& e, const std::string& additional) {
  if (dynamic_cast<const platform::ESocketError*>(&e)) return "";
  // Only the stack recorded for this very exception (or by capturestack) belongs to its report.
  const bool ours = pending.count > 0 && (pending.object == nullptr || pending.object == dynamic_cast<const void*>(&e));
  const std::string debug = ours ? debugtext(pending) : "";
  const std::string address = ours ? "Error address: " + describeaddress(pending.frames[0]) + "\r\n" : "";
  pending = TPendingStack();

  const std::string typemessage =
      "Type: " + exceptionclass(e) + "\r\n" + std::string("Message: ") + e.what() + "\r\n";
  std::string display = typemessage + address;
  if (!debug.empty() || !additional.empty()) display += "\r\n\r\nDebug information written to errors.txt";

  std::string report = header() + typemessage;
  if (!additional.empty()) report += "Additional: \r\n" + additional + "\r\n\r\n";
  report += address + debug;
  if (logon) platform::appendtofile(logpath, report + "\r\n");
  return display;
}

// ---- the raise hook ----

} // namespace shell

// Every throw of the program passes here first: the stack is recorded where the exception was raised,
// then the run-time library's own throw goes on. Only raw addresses are kept, so it stays cheap.
extern "C" [[noreturn]] void __cxa_throw(void* object, void* type, void (*destructor)(void*)) {
  using TThrow = void (*)(void*, void*, void (*)(void*));
  static const TThrow next = reinterpret_cast<TThrow>(::dlsym(RTLD_NEXT, "__cxa_throw"));
  shell::recordstack(shell::pending, object, shell::OWNFRAMES);
  next(object, type, destructor);
  std::abort(); // the library's throw never returns
}

// ---- crash reports: everything below runs inside a signal handler ----

namespace shell {
namespace {

constexpr size_t PATHMAX = 4096;
char crashlogpath[PATHMAX] = {};
char crashexename[256] = {};
long crashutcoffset = 0; // seconds east of UTC, fixed when the handlers are installed
bool crashhandlersin = false;
constexpr int CRASHSIGNALS[] = {SIGSEGV, SIGFPE, SIGABRT, SIGBUS, SIGILL};
alignas(16) char altstack[64 * 1024]; // a stack overflow must still be reported

// A fixed buffer that formats without allocating.
class TCrashText {
public:
  void add(const char* s) {
    while (*s && used + 1 < sizeof buf) buf[used++] = *s++;
  }
  void number(unsigned long v, unsigned base = 10, int width = 0, char fill = '0') {
    char digits[32];
    int n = 0;
    do {
      digits[n++] = "0123456789ABCDEF"[v % base];
      v /= base;
    } while (v && n < 32);
    while (n < width && n < 32) digits[n++] = fill;
    while (n > 0 && used + 1 < sizeof buf) buf[used++] = digits[--n];
  }
  void flush(int fd) {
    size_t done = 0;
    while (done < used) {
      const ssize_t w = ::write(fd, buf + done, used - done);
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
    used = 0;
  }

private:
  char buf[1024];
  size_t used = 0;
};

// Local date and time without the time-zone machinery (not safe in a handler): civil date from days.
void adddatetime(TCrashText& out) {
  const long long t = static_cast<long long>(::time(nullptr)) + crashutcoffset;
  long long days = t / 86400, secs = t % 86400;
  if (secs < 0) secs += 86400, --days;
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2);
  out.number(static_cast<unsigned long>(day), 10, 2);
  out.add(".");
  out.number(static_cast<unsigned long>(month), 10, 2);
  out.add(".");
  out.number(static_cast<unsigned long>(year), 10, 4);
  out.add(" ");
  out.number(static_cast<unsigned long>(secs / 3600), 10, 2);
  out.add(":");
  out.number(static_cast<unsigned long>(secs / 60 % 60), 10, 2);
  out.add(":");
  out.number(static_cast<unsigned long>(secs % 60), 10, 2);
}

const char* signalname(int sig) {
  switch (sig) {
  case SIGSEGV: return "SIGSEGV";
  case SIGFPE: return "SIGFPE";
  case SIGABRT: return "SIGABRT";
  case SIGBUS: return "SIGBUS";
  case SIGILL: return "SIGILL";
  default: return "signal";
  }
}

// One stack line (index below 0: the raise location alone); symbol names stay mangled (demangling
// allocates).
void addframe(TCrashText& out, int index, void* address) {
  Dl_info info{};
  if (!::dladdr(address, &info) || !info.dli_fname) return;
  if (index >= 0) {
    out.add("call stack - ");
    out.number(static_cast<unsigned long>(index));
    out.add(" : ");
  }
  out.add("Module ");
  out.add(basename(info.dli_fname));
  if (info.dli_sname) {
    out.add(" ");
    out.add(info.dli_sname);
    out.add("+0x");
    out.number(reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_saddr), 16);
  }
  out.add(" Find error: ");
  out.number((reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase)) & 0xFFFFFFFFu, 16, 8);
  if (index >= 0) out.add("\r\n");
}

[[gnu::noinline]] void writecrashreport(int sig, const siginfo_t* si) {
  const int fd = ::open(crashlogpath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  TCrashText out;
  out.add("\r\n\r\nERROR IN ");
  out.add(crashexename);
  out.add(" ");
  adddatetime(out);
  out.add(" ");
  out.number(platform::gettickcount());
  out.add(" --------------------------------------------------------------\r\n\r\nType: ");
  out.add(signalname(sig));
  out.add("\r\nMessage: the program was ended by ");
  out.add(signalname(sig));
  if (sig == SIGSEGV || sig == SIGBUS) {
    out.add(" at address 0x");
    out.number(reinterpret_cast<uintptr_t>(si ? si->si_addr : nullptr), 16);
  }
  out.add("\r\n");
  out.flush(fd);

  void* frames[STACKDEPTH + 3];
  const int n = ::backtrace(frames, STACKDEPTH + 3);
  // Frames 0 and 1 are this function and the handler; 2 is the signal trampoline.
  constexpr int HANDLERFRAMES = 3;
  if (n > HANDLERFRAMES) {
    addframe(out, -1, frames[HANDLERFRAMES]);
    out.add("\r\n\r\n");
  }
  for (int i = HANDLERFRAMES; i < n; ++i) {
    addframe(out, i - HANDLERFRAMES, frames[i]);
    out.flush(fd);
  }
  out.add("\r\n\r\n");
  out.flush(fd);
  ::close(fd);
}

[[gnu::noinline]] void crashhandler(int sig, siginfo_t* si, void*) {
  static volatile sig_atomic_t inside = 0;
  if (!inside) {
    inside = 1;
    if (crashlogpath[0]) writecrashreport(sig, si);
  }
  // End as the signal would have ended the program: default action, raised again.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void copytext(char* to, size_t size, const std::string& from) {
  const size_t n = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), n);
  to[n] = 0;
}

} // namespace

void installcrashhandlers() {
  copytext(crashlogpath, sizeof crashlogpath, logon ? logpath : "");
  if (crashhandlersin) return;
  crashhandlersin = true;
  copytext(crashexename, sizeof crashexename, platform::exename());
  std::time_t t = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&t, &local)) crashutcoffset = local.tm_gmtoff;
  void* warm[1];
  ::backtrace(warm, 1); // loads the unwinder now: a handler must not be the first to need it

  stack_t ss{};
  ss.ss_sp = altstack;
  ss.ss_size = sizeof altstack;
  ::sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_sigaction = crashhandler;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int sig : CRASHSIGNALS) ::sigaction(sig, &sa, nullptr);
}

} // namespace shell
