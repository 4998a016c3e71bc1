// Two calm music tracks to play cards to: a soft pad over a slow chord progression, a round bass,
// an electric-piano melody and, in the middle parts, a quiet arpeggio.
#include "tools/soundart.h"

#include <algorithm>
#include <array>

#include "tools/soundart_dsp.h"

namespace soundart {

namespace {

constexpr double RATE = 44100;
constexpr int TABLE = 4096, BEATS = 4;
constexpr double MUSIC_PEAK = 0.8;

struct TChord {
  int root;                 // MIDI note of the bass
  std::array<int, 4> notes; // MIDI notes of the pad
};

// A section: how many bars, and which parts play in it.
struct TSection {
  int bars;
  bool melody, arpeggio;
  double level; // pad level
};

struct TTrack {
  double bpm;
  std::vector<TChord> chords; // one per bar, repeating
  std::vector<int> scale;     // melody notes (MIDI), low to high
  std::vector<TSection> form;
  uint32_t seed;
};

const TTrack tracks[] = {
  {72,
   {{36, {52, 55, 59, 64}}, {33, {52, 55, 57, 60}}, {38, {53, 57, 60, 64}}, {31, {53, 55, 59, 62}}},
   {67, 69, 72, 74, 76, 79, 81, 84},
   {{4, false, false, 0.8}, {8, true, false, 1}, {8, true, true, 1}, {8, true, false, 1}, {8, false, true, 0.9},
    {8, true, true, 1}, {4, false, false, 0.7}},
   1201},
  {66,
   {{41, {52, 57, 60, 64}}, {40, {50, 55, 59, 62}}, {38, {53, 57, 60, 65}}, {36, {52, 55, 59, 64}},
    {34, {50, 53, 57, 62}}, {33, {52, 55, 60, 64}}, {31, {50, 53, 58, 62}}, {36, {52, 55, 58, 65}}},
   {65, 67, 69, 72, 74, 77, 79, 81},
   {{4, false, false, 0.8}, {8, true, false, 1}, {8, false, true, 0.9}, {8, true, true, 1}, {8, true, false, 1},
    {8, false, true, 0.9}, {4, false, false, 0.7}},
   3407},
};

double midifreq(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// One cycle of a soft saw: few harmonics, falling fast, so the pad stays warm.
const std::vector<double>& padtable() {
  static const std::vector<double> t = [] {
    std::vector<double> w(TABLE);
    for (int i = 0; i < TABLE; ++i)
      for (int h = 1; h <= 7; ++h) w[i] += std::sin(2 * PI * h * i / TABLE) / std::pow(h, 1.6);
    return w;
  }();
  return t;
}

class TStereo {
public:
  explicit TStereo(size_t n) : l(n, 0), r(n, 0) {}
  void add(size_t i, double v, double pan) { // pan -1 left .. 1 right
    if (i >= l.size()) return;
    l[i] += v * std::sqrt((1 - pan) / 2);
    r[i] += v * std::sqrt((1 + pan) / 2);
  }
  TSignal l, r;
};

// A pad chord held from start for seconds, swelling in and dying away into the next one.
void padchord(TStereo& out, const TChord& c, double start, double seconds, double level) {
  const std::vector<double>& w = padtable();
  const double attack = 1.2, release = 1.6;
  const size_t from = static_cast<size_t>(start * RATE), n = static_cast<size_t>((seconds + release) * RATE);
  for (size_t k = 0; k < c.notes.size(); ++k) {
    for (int side : {-1, 1}) {
      const double f = midifreq(c.notes[k]) * std::pow(2.0, side * 5 / 1200.0);
      const double step = f * TABLE / RATE;
      double phase = (k * 977 + (side > 0 ? 311 : 0)) % TABLE;
      TBiquad lp(TBiquad::lowpass, 1500, 0.6, RATE);
      for (size_t i = 0; i < n; ++i) {
        const double t = i / RATE;
        const double env = std::min(1.0, t / attack) * (t > seconds ? std::exp(-(t - seconds) / (release / 3)) : 1.0);
        const double lfo = 1 + 0.08 * std::sin(2 * PI * 0.17 * t + k);
        out.add(from + i, lp(w[static_cast<size_t>(phase) % TABLE]) * env * lfo * level * 0.05, side * 0.6);
        phase += step;
        if (phase >= TABLE) phase -= TABLE;
      }
    }
  }
}

// A round bass note: sine with a touch of its octave.
void bassnote(TStereo& out, int note, double start, double seconds, double level) {
  const double f = midifreq(note);
  const size_t from = static_cast<size_t>(start * RATE), n = static_cast<size_t>(seconds * RATE);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / RATE;
    const double env = hitenvelope(t, 0.012, 1.4) * std::min(1.0, (seconds - t) / 0.08);
    out.add(from + i, (std::sin(2 * PI * f * t) + 0.25 * std::sin(4 * PI * f * t)) * env * level * 0.28, 0);
  }
}

// An electric-piano note: a bell-like FM tone that softens as it rings.
void pianonote(TStereo& out, int note, double start, double seconds, double level, double pan) {
  const double f = midifreq(note);
  const double ring = seconds + 0.8;
  const size_t from = static_cast<size_t>(start * RATE), n = static_cast<size_t>(ring * RATE);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / RATE;
    const double index = 1.2 * std::exp(-t / 0.25);
    const double env = hitenvelope(t, 0.004, 0.9) * std::min(1.0, (ring - t) / 0.15);
    const double v = std::sin(2 * PI * f * t + index * std::sin(2 * PI * f * t));
    out.add(from + i, v * env * level * 0.16, pan);
  }
}

// The melody of one bar: a rhythm and notes that move by small steps and end on a chord tone.
struct TBarTune {
  std::vector<double> beats;
  std::vector<int> notes;
};

int nearestindex(const std::vector<int>& scale, int note) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(scale.size()); ++i)
    if (std::abs(scale[i] - note) < std::abs(scale[best] - note)) best = i;
  return best;
}

TBarTune inventbar(TNoise& n, const TTrack& tr, const TChord& c, int& at) {
  static const std::vector<std::vector<double>> rhythms = {{2, 2}, {1, 1, 2}, {3, 1}, {1.5, 0.5, 2}, {4}, {2, 1, 1}};
  TBarTune b;
  b.beats = rhythms[n.next() % rhythms.size()];
  const int last = static_cast<int>(tr.scale.size()) - 1;
  for (size_t k = 0; k < b.beats.size(); ++k) {
    if (k + 1 == b.beats.size()) {
      // End on the chord tone nearest to where the line is.
      at = nearestindex(tr.scale, c.notes[n.next() % 4] + 24 * (tr.scale[at] > c.notes[3] + 18 ? 1 : 0) + 12);
    } else {
      at = std::clamp(at + static_cast<int>(n.next() % 5) - 2, 0, last);
    }
    b.notes.push_back(tr.scale[at]);
  }
  return b;
}

void render(const TTrack& tr, TStereo& out) {
  const double beat = 60 / tr.bpm, bar = beat * BEATS;
  TNoise n(tr.seed);
  const size_t cycle = tr.chords.size();
  std::vector<TBarTune> motif; // the first melody section's tune comes back later, slightly changed
  int bari = 0, at = 3;
  for (const TSection& s : tr.form) {
    for (int k = 0; k < s.bars; ++k, ++bari) {
      const TChord& c = tr.chords[bari % cycle];
      const double t0 = bari * bar;
      padchord(out, c, t0, bar, s.level);
      bassnote(out, c.root, t0, beat * 2.5, 1);
      bassnote(out, c.root + 7, t0 + beat * 3, beat, 0.55);
      if (s.melody) {
        const size_t slot = static_cast<size_t>(k) % (2 * cycle);
        if (motif.size() <= slot) motif.push_back(inventbar(n, tr, c, at));
        TBarTune tune = motif[slot];
        if (n.uniform() < 0.3) tune = inventbar(n, tr, c, at);
        double t = t0;
        for (size_t i = 0; i < tune.beats.size(); ++i) {
          pianonote(out, tune.notes[i], t, tune.beats[i] * beat, n.range(0.8, 1.0), 0.25);
          t += tune.beats[i] * beat;
        }
      }
      if (s.arpeggio)
        for (int e = 0; e < BEATS * 2; ++e)
          pianonote(out, c.notes[(e * 3 + 1) % 4] + 12, t0 + e * beat / 2, beat / 2, 0.35, -0.45);
    }
  }
}

} // namespace

bool makemusic(int track, const std::string& path) {
  const TTrack& tr = tracks[(track - 1) % 2];
  int bars = 0;
  for (const TSection& s : tr.form) bars += s.bars;
  const double seconds = bars * BEATS * 60 / tr.bpm + 3;
  TStereo out(static_cast<size_t>(seconds * RATE));
  render(tr, out);
  // The last bars fade out; the two sides keep their balance.
  const size_t fade = static_cast<size_t>(6 * RATE);
  for (size_t i = 0; i < fade; ++i) {
    const double g = static_cast<double>(i) / fade;
    out.l[out.l.size() - 1 - i] *= g;
    out.r[out.r.size() - 1 - i] *= g;
  }
  double peak = 0;
  for (size_t i = 0; i < out.l.size(); ++i) peak = std::max({peak, std::abs(out.l[i]), std::abs(out.r[i])});
  for (TSignal* s : {&out.l, &out.r})
    for (double& v : *s) v *= MUSIC_PEAK / peak;
  return writewav(path, static_cast<int32_t>(RATE), {&out.l, &out.r});
}

} // namespace soundart
