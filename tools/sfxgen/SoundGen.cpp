// vellora_sfxgen OUTDIR: synthesises the sound effects as mono 16-bit PCM WAVE files,
// sfx-<resource id>.wav. Every sound is made from seeded noise, filters and tones, so the same
// program always writes the same bytes. The two looped sounds (the deal and the clock) are built
// so that their last sample leads smoothly into their first.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
using Samples = std::vector<double>;

int Len(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {  // white, -1 to 1
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// A two-pole resonant band-pass filter (the usual biquad), retunable per sample.
class BandPass {
 public:
  double Run(double x, double freq, double q) {
    const double w = 2 * M_PI * freq / kRate, alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0;
    const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    const double y = b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds fn(t) (t in seconds from the start of the event) into out from `start` for `seconds`.
void Add(Samples& out, double start, double seconds, const std::function<double(double)>& fn) {
  const int s0 = Len(start), n = Len(seconds);
  for (int i = 0; i < n; ++i) {
    const int k = s0 + i;
    if (k >= 0 && k < static_cast<int>(out.size())) out[k] += fn(static_cast<double>(i) / kRate);
  }
}

double Attack(double t, double a) { return t < a ? t / a : 1.0; }

// A burst of filtered noise: a card's flick, snap or tap.
void Burst(Samples& out, double start, double seconds, double freq, double q, double decay,
           double gain, uint32_t seed) {
  Noise n(seed);
  BandPass bp;
  Add(out, start, seconds, [&](double t) {
    return gain * Attack(t, 0.0008) * std::exp(-t / decay) * bp.Run(n.Next(), freq, q);
  });
}

// A sliding rustle: noise through a band whose centre moves from f0 to f1.
void Slide(Samples& out, double start, double seconds, double f0, double f1, double gain,
           bool swell, uint32_t seed) {
  Noise n(seed);
  BandPass bp;
  Add(out, start, seconds, [&](double t) {
    const double u = t / seconds;
    const double env = swell ? std::pow(std::sin(M_PI * std::pow(u, 1.6)), 2)
                             : std::pow(std::sin(M_PI * u), 2) * std::exp(-2 * u);
    return gain * env * bp.Run(n.Next(), f0 + (f1 - f0) * u, 1.2);
  });
}

// A tone with a few harmonics and an envelope.
void Tone(Samples& out, double start, double seconds, double freq, double gain,
          std::vector<double> harmonics, double attack, double decay, double vibrato = 0) {
  Add(out, start, seconds, [=](double t) {
    double v = 0;
    const double f = freq * (1 + vibrato * std::sin(2 * M_PI * 5.5 * t));
    for (size_t h = 0; h < harmonics.size(); ++h)
      v += harmonics[h] * std::sin(2 * M_PI * f * static_cast<double>(h + 1) * t);
    const double release = std::min(1.0, (seconds - t) / 0.02);
    return gain * v * Attack(t, attack) * std::exp(-t / decay) * std::max(0.0, release);
  });
}

void Normalise(Samples& s, double peak) {
  double m = 0;
  for (double v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (double& v : s) v *= peak / m;
}

// Fades the last milliseconds to silence so that the sound ends without a click.
void FadeOut(Samples& s, double seconds) {
  const int n = std::min<int>(Len(seconds), static_cast<int>(s.size()));
  for (int i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / n;
}

bool WriteWave(const std::string& path, const Samples& s) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  auto u32 = [f](uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [f](uint32_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);  // bytes per second
  u16(2);          // block align
  u16(16);         // bits per sample
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  for (double v : s) {
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    u16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
  }
  return std::fclose(f) == 0;
}

// The deal: four quick flicks per half second, evenly spaced, so that the loop runs on.
Samples DealCard() {
  Samples s(Len(0.48), 0.0);
  for (int i = 0; i < 4; ++i) {
    Burst(s, 0.12 * i, 0.05, 2600 + 300 * (i % 2), 1.4, 0.009, 1.0, 11u + i);
    Burst(s, 0.12 * i + 0.004, 0.04, 5200, 2.0, 0.006, 0.5, 21u + i);
  }
  Normalise(s, 0.7);
  return s;
}

Samples FlipCard() {
  Samples s(Len(0.16), 0.0);
  Burst(s, 0.0, 0.06, 3400, 1.2, 0.008, 1.0, 31u);
  Burst(s, 0.045, 0.08, 1900, 1.5, 0.014, 0.8, 32u);
  Normalise(s, 0.75);
  FadeOut(s, 0.01);
  return s;
}

Samples DrawCard() {
  Samples s(Len(0.32), 0.0);
  Slide(s, 0.0, 0.26, 1800, 3600, 1.0, false, 41u);
  Burst(s, 0.24, 0.07, 2400, 1.4, 0.01, 0.7, 42u);
  Normalise(s, 0.7);
  FadeOut(s, 0.01);
  return s;
}

Samples SelectCard() {
  Samples s(Len(0.08), 0.0);
  Burst(s, 0.0, 0.05, 3000, 2.5, 0.006, 1.0, 51u);
  Tone(s, 0.0, 0.06, 1900, 0.25, {1.0}, 0.001, 0.012);
  Normalise(s, 0.7);
  FadeOut(s, 0.008);
  return s;
}

Samples DropCard() {
  Samples s(Len(0.14), 0.0);
  Burst(s, 0.0, 0.1, 900, 1.0, 0.018, 1.0, 61u);
  Burst(s, 0.0, 0.05, 3200, 1.5, 0.006, 0.5, 62u);
  Tone(s, 0.0, 0.12, 170, 0.5, {1.0, 0.3}, 0.002, 0.03);
  Normalise(s, 0.75);
  FadeOut(s, 0.01);
  return s;
}

Samples Undo() {
  Samples s(Len(0.34), 0.0);
  Slide(s, 0.0, 0.32, 4200, 1400, 1.0, true, 71u);
  Normalise(s, 0.65);
  FadeOut(s, 0.01);
  return s;
}

// A short brass-like fanfare: a rising arpeggio and a held chord, 2.2 seconds.
Samples WinGame() {
  Samples s(Len(2.2), 0.0);
  const std::vector<double> brass = {1.0, 0.6, 0.4, 0.25, 0.15, 0.08};
  const double c5 = 523.25, e5 = 659.25, g5 = 783.99, c6 = 1046.5;
  Tone(s, 0.00, 0.22, c5, 0.5, brass, 0.015, 0.5);
  Tone(s, 0.18, 0.22, e5, 0.5, brass, 0.015, 0.5);
  Tone(s, 0.36, 0.22, g5, 0.5, brass, 0.015, 0.5);
  Tone(s, 0.54, 1.6, c6, 0.5, brass, 0.02, 0.9, 0.004);
  Tone(s, 0.54, 1.6, g5, 0.35, brass, 0.03, 0.9);
  Tone(s, 0.54, 1.6, e5, 0.3, brass, 0.03, 0.9);
  Tone(s, 0.54, 1.6, c5, 0.3, brass, 0.03, 0.9);
  Normalise(s, 0.8);
  FadeOut(s, 0.1);
  return s;
}

// A soft blip, pleasant when it comes again and again.
Samples SelectGame() {
  Samples s(Len(0.09), 0.0);
  Add(s, 0.0, 0.09, [](double t) {
    const double env = std::pow(std::sin(M_PI * t / 0.09), 2);
    const double f = 880 + 400 * t / 0.09;
    return env * (std::sin(2 * M_PI * f * t) + 0.2 * std::sin(4 * M_PI * f * t));
  });
  Normalise(s, 0.5);
  return s;
}

// A descending, sad phrase of four notes, the last one wavering.
Samples LoseGame() {
  Samples s(Len(1.15), 0.0);
  const std::vector<double> horn = {1.0, 0.5, 0.3, 0.12};
  const double notes[4] = {392.0, 369.99, 349.23, 329.63};
  for (int i = 0; i < 3; ++i) Tone(s, 0.22 * i, 0.24, notes[i], 0.6, horn, 0.02, 0.4);
  Tone(s, 0.66, 0.49, notes[3], 0.6, horn, 0.02, 0.5, 0.012);
  Normalise(s, 0.7);
  FadeOut(s, 0.06);
  return s;
}

// A club's whoosh and the tick of the ball.
Samples GolfSwing() {
  Samples s(Len(0.45), 0.0);
  Slide(s, 0.0, 0.34, 600, 2600, 1.0, true, 81u);
  Burst(s, 0.33, 0.08, 2800, 3.0, 0.007, 1.4, 82u);
  Tone(s, 0.33, 0.07, 2100, 0.35, {1.0}, 0.0008, 0.01);
  Normalise(s, 0.75);
  FadeOut(s, 0.01);
  return s;
}

// Applause: many single claps whose number swells and fades, 2.6 seconds.
Samples GolfWin() {
  Samples s(Len(2.6), 0.0);
  Noise pick(91u);
  for (int i = 0; i < 260; ++i) {
    const double u = (pick.Next() + 1) / 2;
    const double t = 2.2 * std::pow(u, 0.9);
    const double density = std::sin(M_PI * std::min(1.0, t / 2.2 + 0.08));
    if ((pick.Next() + 1) / 2 > density) continue;
    const double freq = 900 + 1400 * (pick.Next() + 1) / 2;
    Burst(s, t, 0.05, freq, 1.0, 0.007, 0.6 + 0.4 * (pick.Next() + 1) / 2, 100u + i);
  }
  Normalise(s, 0.75);
  FadeOut(s, 0.3);
  return s;
}

Samples DragBack() {
  Samples s(Len(0.26), 0.0);
  Slide(s, 0.0, 0.24, 3400, 1600, 1.0, false, 111u);
  Normalise(s, 0.6);
  FadeOut(s, 0.01);
  return s;
}

// Exactly one second: a tick at 0 and a lower tock at 0.5 s; both die away well before the
// loop comes round, so the seam is silent.
Samples TickTock() {
  Samples s(kRate, 0.0);
  Burst(s, 0.0, 0.08, 2600, 8.0, 0.006, 1.0, 121u);
  Tone(s, 0.0, 0.06, 2600, 0.25, {1.0}, 0.0005, 0.008);
  Burst(s, 0.5, 0.08, 1500, 8.0, 0.008, 1.0, 122u);
  Tone(s, 0.5, 0.06, 1500, 0.25, {1.0}, 0.0005, 0.01);
  Normalise(s, 0.6);
  return s;
}

// The game menu's own effect is only ever stopped; a gentle chime stands in.
Samples GameMenu() {
  Samples s(Len(0.6), 0.0);
  Tone(s, 0.0, 0.6, 1318.5, 0.4, {1.0, 0.2}, 0.003, 0.2);
  Tone(s, 0.08, 0.52, 1975.5, 0.3, {1.0}, 0.003, 0.18);
  Normalise(s, 0.4);
  FadeOut(s, 0.05);
  return s;
}

Samples Silence() { return Samples(Len(0.05), 0.0); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vellora_sfxgen OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::pair<int, Samples (*)()> sounds[] = {
      {136, Silence},   {138, Silence},  {140, DropCard}, {143, SelectCard},
      {150, TickTock},  {151, Undo},     {152, WinGame},  {158, LoseGame},
      {160, GolfSwing}, {161, GolfWin},  {173, DragBack}, {205, SelectGame},
      {211, FlipCard},  {212, DealCard}, {213, DrawCard}, {220, GameMenu}};
  for (const auto& [id, make] : sounds) {
    const std::string path = dir + "/sfx-" + std::to_string(id) + ".wav";
    if (!WriteWave(path, make())) {
      std::fprintf(stderr, "vellora_sfxgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
