// Exceptions and the arithmetic helpers the program's rules are written in.
#pragma once
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// Base of the program's own exceptions; classname() is what the error report names.
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& msg) : std::runtime_error(msg) {}
  virtual const char* classname() const { return "Exception"; }
};

#define PLATFORM_EXCEPTION(name)                                          \
  class name : public Exception {                                         \
  public:                                                                 \
    explicit name(const std::string& msg) : Exception(msg) {}             \
    const char* classname() const override { return #name; }              \
  };

PLATFORM_EXCEPTION(ERangeError)   // an index or value outside its declared range
PLATFORM_EXCEPTION(EIntOverflow)  // checked integer arithmetic overflowed
PLATFORM_EXCEPTION(EInOutError)   // a file could not be read or written
PLATFORM_EXCEPTION(EConvertError) // a text is not a number
PLATFORM_EXCEPTION(EOSError)      // a system call failed; the application ignores it
PLATFORM_EXCEPTION(ESocketError)  // a socket failed; the application ignores it
#undef PLATFORM_EXCEPTION

// Nearest integer, halves to the even neighbour.
inline int32_t pround(double x) {
  double r = std::nearbyint(x); // default rounding mode is to nearest, ties to even
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw ERangeError("round: value out of range");
  return static_cast<int32_t>(r);
}

// Integer division truncating toward zero and its remainder (what C++ does, spelled out for readers).
inline int32_t idiv(int32_t a, int32_t b) {
  if (b == 0) throw ERangeError("division by zero");
  return a / b;
}
inline int32_t imod(int32_t a, int32_t b) {
  if (b == 0) throw ERangeError("division by zero");
  return a % b;
}

// value must lie in lo..hi, else a range error naming where.
inline int32_t checkrange(int64_t value, int64_t lo, int64_t hi, const char* where) {
  if (value < lo || value > hi)
    throw ERangeError(std::string("Range check error in ") + where + ": " + std::to_string(value));
  return static_cast<int32_t>(value);
}

// Checked 32-bit arithmetic.
inline int32_t addchecked(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow("Integer overflow");
  return r;
}
inline int32_t mulchecked(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow("Integer overflow");
  return r;
}

// An array indexed Lo..Hi whose every access is range-checked.
template <typename T, int Lo, int Hi>
class TRangeArray {
public:
  static constexpr int low = Lo, high = Hi, count = Hi - Lo + 1;
  T& operator[](int i) { return items[slot(i)]; }
  const T& operator[](int i) const { return items[slot(i)]; }
  T* begin() { return items; }
  T* end() { return items + count; }
  const T* begin() const { return items; }
  const T* end() const { return items + count; }
  T items[count]{};

private:
  static int slot(int i) {
    if (i < Lo || i > Hi)
      throw ERangeError("Range check error: index " + std::to_string(i) + " outside " +
                        std::to_string(Lo) + ".." + std::to_string(Hi));
    return i - Lo;
  }
};

// Decimal integer of a whole text (leading/trailing blanks allowed); EConvertError otherwise.
int32_t strtoint(const std::string& s);
// Like strtoint, but answers the default for anything that is not a number.
int32_t strtointdef(const std::string& s, int32_t def);
std::string inttostr(int64_t v);
// printf-style formatting into a string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Opens a web page in the desktop's browser: xdg-open started directly with the address as its one
// argument, never through a shell. Only http and https addresses of printable characters are
// passed; false when the address is refused or the opener cannot be started.
bool openwebpage(const std::string& address);
// The check openwebpage makes before it starts anything.
bool iswebaddress(const std::string& address);

} // namespace platform
