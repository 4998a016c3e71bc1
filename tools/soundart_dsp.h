// Small building blocks of the sound generator: a repeatable noise source, filters, envelopes,
// and writing PCM WAV files.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace soundart {

constexpr double PI = 3.14159265358979323846;

using TSignal = std::vector<double>;

// xorshift: the same noise on every machine and every build.
class TNoise {
public:
  explicit TNoise(uint32_t seed) : state(seed ? seed : 1) {}
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  double uniform() { return next() / 4294967296.0; }         // [0, 1)
  double white() { return uniform() * 2 - 1; }               // [-1, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
  uint32_t state;
};

// Second-order filter (the usual cookbook shapes).
class TBiquad {
public:
  enum TKind { lowpass, highpass, bandpass };
  TBiquad(TKind kind, double freq, double q, double rate) { set(kind, freq, q, rate); }
  void set(TKind kind, double freq, double q, double rate);
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

private:
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Attack then exponential decay: 0 before start, peak 1 at start + attack.
double hitenvelope(double t, double attack, double decay);

// Adds src into dst from sample at, scaled.
void mixinto(TSignal& dst, const TSignal& src, size_t at, double gain = 1);
// Scales to the given peak (linear, below 1).
void normalize(TSignal& s, double peak);
// Short fades at both ends so that no sound starts or stops with a click.
void fadeedges(TSignal& s, double rate, double ms);

// 16-bit PCM WAV, mono (one signal) or stereo (two of equal length).
bool writewav(const std::string& path, int32_t rate, const std::vector<const TSignal*>& channels);

} // namespace soundart
