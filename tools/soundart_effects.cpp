// The table's sound effects: cards on cloth, chips, knocks and applause, from filtered noise.
#include "tools/soundart.h"

#include <functional>

#include "tools/soundart_dsp.h"

namespace soundart {

namespace {

constexpr double RATE = 44100;
constexpr double EFFECT_PEAK = 0.7; // about -3 dB: loud enough, never clipped

size_t samples(double seconds) { return static_cast<size_t>(seconds * RATE); }

// A burst of filtered noise shaped by a hit envelope.
TSignal noiseburst(TNoise& n, double seconds, TBiquad::TKind kind, double freq, double q, double attack, double decay) {
  TSignal s(samples(seconds));
  TBiquad f(kind, freq, q, RATE);
  for (size_t i = 0; i < s.size(); ++i) s[i] = f(n.white()) * hitenvelope(i / RATE, attack, decay);
  return s;
}

// A decaying resonance (the body of a chip or a wooden table).
TSignal resonance(double seconds, double freq, double decay, double phase = 0) {
  TSignal s(samples(seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = std::sin(2 * PI * freq * i / RATE + phase) * std::exp(-(i / RATE) / decay);
  return s;
}

// A card laid on cloth: a soft thud of low noise with a little paper slap on top.
TSignal cardlay(uint32_t seed, double body, double slap, double decay) {
  TNoise n(seed);
  TSignal s = noiseburst(n, 0.16, TBiquad::lowpass, body, 0.7, 0.002, decay);
  mixinto(s, noiseburst(n, 0.05, TBiquad::bandpass, slap, 1.2, 0.0008, decay * 0.35), 0, 0.6);
  return s;
}

// A card sliding over cloth: friction noise whose colour rises as the card speeds up.
TSignal cardslide(uint32_t seed, double seconds, double from, double to) {
  TNoise n(seed);
  TSignal s(samples(seconds));
  TBiquad f(TBiquad::bandpass, from, 0.9, RATE);
  TBiquad grain(TBiquad::lowpass, 60, 0.7, RATE);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / RATE, x = t / seconds;
    if (i % 64 == 0) f.set(TBiquad::bandpass, from + (to - from) * x, 0.9, RATE);
    const double rough = 0.6 + 0.4 * std::abs(grain(n.white()) * 8);
    const double env = std::min(1.0, t / 0.03) * std::pow(1 - x, 1.5);
    s[i] = f(n.white()) * rough * env;
  }
  return s;
}

// A card picked up or raised: a short light swish.
TSignal cardlift(uint32_t seed, double freq, double seconds) {
  TNoise n(seed);
  TSignal s = noiseburst(n, seconds, TBiquad::bandpass, freq, 1.5, seconds * 0.3, seconds * 0.25);
  TBiquad hp(TBiquad::highpass, 900, 0.7, RATE);
  for (double& v : s) v = hp(v);
  return s;
}

// A riffle shuffle: many small flicks, faster towards the end, then the pack squared up.
TSignal riffle(uint32_t seed) {
  TNoise n(seed);
  TSignal s(samples(1.0));
  double t = 0.02;
  while (t < 0.75) {
    mixinto(s, noiseburst(n, 0.012, TBiquad::bandpass, n.range(2500, 4200), 2.0, 0.0005, 0.0025), samples(t),
            n.range(0.5, 1.0));
    t += 0.028 - 0.018 * (t / 0.75) + n.range(0, 0.004);
  }
  mixinto(s, cardlay(seed + 7, 900, 1800, 0.03), samples(0.8), 0.8);
  return s;
}

// Clay chips: each click is a short noise tick over the bright ring of the chip.
TSignal chips(uint32_t seed, int clicks, double spacing) {
  TNoise n(seed);
  TSignal s(samples(spacing * clicks + 0.1));
  for (int k = 0; k < clicks; ++k) {
    TSignal c = noiseburst(n, 0.03, TBiquad::highpass, 2500, 0.7, 0.0003, 0.002);
    for (double f : {2900.0, 4300.0, 6100.0}) mixinto(c, resonance(0.04, f * n.range(0.95, 1.05), 0.006), 0, 0.25);
    mixinto(s, c, samples(k * spacing * n.range(0.8, 1.2)), k == 0 ? 1.0 : n.range(0.4, 0.8));
  }
  return s;
}

// Knuckles on the wooden table: a dull knock with the table's low ring.
TSignal knock(uint32_t seed, int knocks) {
  TNoise n(seed);
  TSignal s(samples(0.2 * knocks + 0.25));
  for (int k = 0; k < knocks; ++k) {
    TSignal c = noiseburst(n, 0.2, TBiquad::lowpass, 900, 0.8, 0.001, 0.012);
    mixinto(c, resonance(0.2, 170 * n.range(0.97, 1.03), 0.05), 0, 0.7);
    mixinto(c, resonance(0.2, 410 * n.range(0.97, 1.03), 0.025), 0, 0.35);
    mixinto(s, c, samples(0.19 * k + n.range(0, 0.015)), k == 0 ? 1.0 : 0.85);
  }
  return s;
}

// A room of people clapping, each at an own pace and with own hands.
TSignal applause(uint32_t seed, int people, double seconds) {
  TNoise n(seed);
  TSignal s(samples(seconds));
  for (int p = 0; p < people; ++p) {
    const double rate = n.range(3.5, 5.5), hand = n.range(900, 2600), level = n.range(0.4, 1.0);
    double t = n.range(0, 0.4);
    const double stop = seconds - n.range(0.3, 1.2);
    while (t < stop) {
      const double fade = std::min(1.0, (stop - t) / 0.8);
      mixinto(s, noiseburst(n, 0.03, TBiquad::bandpass, hand * n.range(0.9, 1.1), 1.1, 0.0008, 0.006), samples(t),
              level * fade);
      t += 1 / rate * n.range(0.85, 1.15);
    }
  }
  return s;
}

struct TEffectFile {
  const char* name;
  std::function<TSignal()> make;
};

} // namespace

bool makeeffects(const std::string& dir) {
  const TEffectFile files[] = {
    {"up", [] { TNoise n(11); return noiseburst(n, 0.05, TBiquad::bandpass, 2600, 2.5, 0.001, 0.008); }},
    {"down", [] { TNoise n(12); return noiseburst(n, 0.07, TBiquad::bandpass, 1500, 2.0, 0.001, 0.012); }},
    {"over", [] { return cardlift(13, 3800, 0.05); }},
    {"_leg", [] { return cardlay(21, 1100, 2200, 0.035); }},
    {"_leg2", [] { return cardlay(22, 950, 2000, 0.04); }},
    {"_leg3", [] { return cardlay(23, 1250, 2500, 0.03); }},
    {"_sel", [] { return cardlift(31, 3200, 0.07); }},
    {"_sel2", [] { return cardlift(32, 2800, 0.08); }},
    {"_zieh", [] { return cardslide(41, 0.2, 1400, 3000); }},
    {"_zieh2", [] { return cardslide(42, 0.24, 1200, 2700); }},
    {"_zieh3", [] { return cardslide(43, 0.18, 1600, 3300); }},
    {"_x", [] { return riffle(51); }},
    {"applaus", [] { return applause(61, 14, 3.0); }},
    {"applaushigh", [] { return applause(62, 40, 5.0); }},
    {"_cleg", [] { return chips(71, 3, 0.045); }},
    {"_cleg2", [] { return chips(72, 2, 0.05); }},
    {"_eleg", [] { return chips(81, 1, 0.04); }},
    {"poch", [] { return knock(91, 2); }},
    {"poch2", [] { return knock(92, 1); }},
    {"poch3", [] { return knock(93, 3); }},
  };
  for (const TEffectFile& f : files) {
    TSignal s = f.make();
    normalize(s, EFFECT_PEAK);
    fadeedges(s, RATE, 1);
    if (!writewav(dir + "/" + f.name + ".wav", static_cast<int32_t>(RATE), {&s})) return false;
  }
  return true;
}

} // namespace soundart
