/*
 * Turns text into 32-bit integers and back, formats printf-style strings and hands web addresses
 * to the desktop's opener. Parsing failures travel as EConvertError, which strtointdef turns into
 * its default; the opener reports failure by returning false.
 */
#include "platform/sysutils.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace platform {

int32_t strtoint(const std::string& s) {
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '\0') throw EConvertError("'" + s + "' is not a valid integer value");
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(p, &end, 10);
  while (*end == ' ' || *end == '\t') ++end;
  // strtoll stops at the first character it can't use, so "12 " passes once blanks are skipped,
  // while "12x" leaves end on the x and throws.
  if (end == p || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    throw EConvertError("'" + s + "' is not a valid integer value");
  return static_cast<int32_t>(v);
}

int32_t strtointdef(const std::string& s, int32_t def) {
  try {
    return strtoint(s);
  } catch (const EConvertError&) {
    return def;
  }
}

std::string inttostr(int64_t v) { return std::to_string(v); }

std::string format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list copy;
  // Measuring consumes a va_list, so the first pass runs on a copy and ap stays fresh for the
  // writing pass.
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, ap);
    out.assign(buf.data(), static_cast<size_t>(n));
  }
  va_end(ap);
  return out;
}

bool iswebaddress(const std::string& address) {
  const bool scheme = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
  if (!scheme || address.size() > 2000) return false;
  // The unsigned cast keeps bytes above 0x7F from comparing as negative; non-ASCII letters must
  // arrive percent-encoded.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) return false;
  return true;
}

extern "C" char** environ;

bool openwebpage(const std::string& address) {
  if (!iswebaddress(address)) return false;
  std::string program = "xdg-open", arg = address;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // The opener ends on its own; reap it without holding up the frame loop.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

} // namespace platform
