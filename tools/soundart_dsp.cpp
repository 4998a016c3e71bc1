/*
 * Shapes sampled sounds and stores them as 16-bit PCM WAV. Signals hold doubles and are changed in
 * place, so mixing may push samples past 1. The writer clips such peaks, so a mix has to go
 * through normalize first to keep its shape.
 */
#include "tools/soundart_dsp.h"

#include <algorithm>
#include <cstdio>

namespace soundart {

void TBiquad::set(TKind kind, double freq, double q, double rate) {
  // Held below half the rate, where sin(w) and so alpha stay positive: at rate 44100, freq 30000
  // becomes 19845.
  const double w = 2 * PI * std::min(freq, rate * 0.45) / rate;
  const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  double n0 = 0, n1 = 0, n2 = 0;
  switch (kind) {
  case lowpass: n0 = n2 = (1 - c) / 2; n1 = 1 - c; break;
  case highpass: n0 = n2 = (1 + c) / 2; n1 = -(1 + c); break;
  case bandpass: n0 = alpha; n1 = 0; n2 = -alpha; break;
  }
  const double d0 = 1 + alpha;
  b0 = n0 / d0;
  b1 = n1 / d0;
  b2 = n2 / d0;
  a1 = -2 * c / d0;
  a2 = (1 - alpha) / d0;
}

// Rises linearly to 1, then falls to about 0.37 after each further decay; an attack of 0 skips the
// division.
double hitenvelope(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

void mixinto(TSignal& dst, const TSignal& src, size_t at, double gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void normalize(TSignal& s, double peak) {
  double m = 0;
  for (double v : s) m = std::max(m, std::abs(v));
  // Silence stays as it is instead of being divided by zero.
  if (m > 0)
    for (double& v : s) v *= peak / m;
}

void fadeedges(TSignal& s, double rate, double ms) {
  // At most half the signal, so the two ramps never overlap.
  const size_t n = std::min(s.size() / 2, static_cast<size_t>(rate * ms / 1000));
  for (size_t i = 0; i < n; ++i) {
    const double g = static_cast<double>(i) / n;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

namespace {

void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

} // namespace

// Needs at least one channel, and none shorter than the first, whose length sets the frame count.
bool writewav(const std::string& path, int32_t rate, const std::vector<const TSignal*>& channels) {
  const uint32_t nch = static_cast<uint32_t>(channels.size()), frames = static_cast<uint32_t>(channels[0]->size());
  const uint32_t databytes = frames * nch * 2;
  std::string out = "RIFF";
  put32(out, 36 + databytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, nch);
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate) * nch * 2);
  put16(out, nch * 2);
  put16(out, 16);
  out += "data";
  put32(out, databytes);
  out.reserve(out.size() + databytes);
  for (uint32_t i = 0; i < frames; ++i)
    for (const TSignal* c : channels) {
      const double v = std::clamp((*c)[i], -1.0, 1.0);
      // Negative samples keep their two's complement bits: -1.0 gives -32767, stored as 0x8001.
      put16(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(v * 32767))) & 0xFFFF);
    }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Closes even after a short write, and a failed final flush counts as failure.
  return std::fclose(f) == 0 && ok;
}

} // namespace soundart
