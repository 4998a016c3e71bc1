#include "shell/exceptions.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <typeinfo>

#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/ticks.h"

namespace shell {
namespace {
std::string logpath;
bool logon = false;
std::string pendingdebug;

std::string nowtext() {
  std::time_t t = std::time(nullptr);
  char buf[64] = {};
  std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", std::localtime(&t));
  return buf;
}
} // namespace

void setlogfile(const std::string& path) {
  logpath = path;
  logon = platform::appendtofile(path, "");
}

bool logenabled() { return logon; }

void capturestack() {
  if (!pendingdebug.empty()) return;
  void* frames[33];
  int n = ::backtrace(frames, 33);
  std::unique_ptr<char*, decltype(&std::free)> names(::backtrace_symbols(frames, n), &std::free);
  if (!names) return;
  std::string text = "\r\n\r\n";
  for (int i = 0; i < n; ++i) {
    std::string where = names.get()[i];
    if (where.empty()) continue;
    text += platform::format("call stack - %d : Module %s Find error: %08lX\r\n", i, where.c_str(),
                             static_cast<unsigned long>(reinterpret_cast<uintptr_t>(frames[i]) & 0xFFFFFFFFu));
  }
  pendingdebug = text;
}

std::string exceptionclass(const std::exception& e) {
  if (auto* pe = dynamic_cast<const platform::Exception*>(&e)) return pe->classname();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

std::string reportexception(const std::exception& e, const std::string& additional) {
  if (dynamic_cast<const platform::ESocketError*>(&e)) return "";
  const std::string type = "Type: " + exceptionclass(e) + "\r\n";
  const std::string message = std::string("Message: ") + e.what() + "\r\n";
  std::string display = type + message;
  if (!pendingdebug.empty() || !additional.empty()) display += "\r\n\r\nDebug information written to errors.txt";

  std::string report = "\r\n\r\nERROR IN " + platform::exename() + " " + nowtext() + " " +
                       std::to_string(platform::gettickcount()) + " " + std::string(62, '-') + "\r\n\r\n" + type +
                       message;
  if (!additional.empty()) report += "Additional: \r\n" + additional + "\r\n\r\n";
  report += pendingdebug;
  pendingdebug.clear();
  if (logon) platform::appendtofile(logpath, report + "\r\n");
  return display;
}

} // namespace shell
