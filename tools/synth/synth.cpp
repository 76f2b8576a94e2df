// popsling-synth: writes every sound clip of Popsling, and its music loop, as WAV files.
//
// Usage: popsling-synth OUT_DIR
//
// Everything is built from a few plain building blocks (oscillators, envelopes, noise,
// filters); each clip is one function that describes it. Noise uses fixed seeds, so the
// same build always writes the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kEffectRate = 44100;
// The music is long; half the rate keeps the file small and a calm tune loses nothing.
constexpr int kMusicRate = 22050;
constexpr double kEffectPeak = 0.708;  // -3 dBFS
// The music sits under the effects, so it leaves room for them.
constexpr double kMusicPeak = 0.5;  // -6 dBFS
constexpr double kFadeInSeconds = 0.002;
constexpr double kFadeOutSeconds = 0.012;
constexpr double kPi = 3.14159265358979323846;

// A value over time, in seconds from the start of a sound: a pitch, a gain, a cutoff.
using Curve = std::function<double(double)>;

struct Sound {
  int rate = kEffectRate;
  std::vector<double> samples;  // -1 .. 1
};

double timeOf(const Sound& sound, std::size_t index) { return double(index) / sound.rate; }

Sound silence(double seconds, int rate = kEffectRate) {
  return Sound{rate, std::vector<double>(std::size_t(std::lround(seconds * rate)), 0.0)};
}

double noteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// ============================================================================================
// [SECTION] Curves and envelopes
// ============================================================================================

Curve constant(double value) {
  return [value](double) { return value; };
}

// Exponential slide, which the ear hears as an even pitch sweep; holds `to` afterwards.
Curve glide(double from, double to, double seconds) {
  return [=](double t) { return from * std::pow(to / from, std::clamp(t / seconds, 0.0, 1.0)); };
}

Curve wobble(Curve base, double rateHz, double depth) {
  return [=](double t) { return base(t) * (1.0 + depth * std::sin(2.0 * kPi * rateHz * t)); };
}

// Quick linear rise, then exponential fall: plucks, hits, drops.
Curve percussive(double attack, double decay) {
  return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

// Held notes; the release factor always brings the sound to zero at `length`.
Curve adsr(double attack, double decay, double sustain, double release, double length) {
  return [=](double t) {
    double held = sustain;
    if (t < attack) {
      held = t / attack;
    } else if (t < attack + decay) {
      held = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    }
    return held * std::clamp((length - t) / release, 0.0, 1.0);
  };
}

void applyGain(Sound& sound, const Curve& gain) {
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    sound.samples[i] *= gain(timeOf(sound, i));
  }
}

// A percussive shape that also closes to silence at the sound's end, so a cut tail never clicks.
void applyStrike(Sound& sound, double attack, double decay) {
  double length = timeOf(sound, sound.samples.size());
  double close = std::min(0.008, length / 4.0);
  Curve shape = percussive(attack, decay);
  applyGain(sound, [=](double t) { return shape(t) * std::min(1.0, (length - t) / close); });
}

// ============================================================================================
// [SECTION] Oscillators
// ============================================================================================

enum class Wave { Sine, Triangle, Square, Saw };

// Smooths the jump of a square or saw wave, which would otherwise alias into harsh tones.
double polyBlep(double phase, double step) {
  if (phase < step) {
    double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

double waveSample(Wave wave, double phase, double step) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0 * kPi * phase);
    case Wave::Triangle:
      return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Square: {
      double edgeAtHalf = polyBlep(std::fmod(phase + 0.5, 1.0), step);
      return (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, step) - edgeAtHalf;
    }
    case Wave::Saw:
      return 2.0 * phase - 1.0 - polyBlep(phase, step);
  }
  return 0.0;
}

Sound oscillator(Wave wave, const Curve& hz, double seconds, int rate = kEffectRate) {
  Sound sound = silence(seconds, rate);
  double phase = 0.0;
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    double step = std::min(hz(timeOf(sound, i)) / rate, 0.5);
    sound.samples[i] = waveSample(wave, phase, step);
    phase += step;
    phase -= std::floor(phase);
  }
  return sound;
}

// ============================================================================================
// [SECTION] Noise
// ============================================================================================

// xorshift32: tiny and the same on every compiler, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}

  double uniform() {  // 0 .. 1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 4294967296.0;
  }

  double between(double low, double high) { return low + (high - low) * uniform(); }

 private:
  std::uint32_t state_;
};

Sound whiteNoise(double seconds, std::uint32_t seed, int rate = kEffectRate) {
  Sound sound = silence(seconds, rate);
  Random random(seed);
  for (double& sample : sound.samples) sample = random.between(-1.0, 1.0);
  return sound;
}

// ============================================================================================
// [SECTION] Filters
// ============================================================================================

double onePoleFactor(double cutoffHz, int rate) {
  return 1.0 - std::exp(-2.0 * kPi * std::min(cutoffHz, 0.45 * rate) / rate);
}

void lowPass(Sound& sound, const Curve& cutoffHz) {
  double state = 0.0;
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    state += onePoleFactor(cutoffHz(timeOf(sound, i)), sound.rate) * (sound.samples[i] - state);
    sound.samples[i] = state;
  }
}

void highPass(Sound& sound, const Curve& cutoffHz) {
  double low = 0.0;
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    low += onePoleFactor(cutoffHz(timeOf(sound, i)), sound.rate) * (sound.samples[i] - low);
    sound.samples[i] -= low;
  }
}

// Two-pole resonant band pass with 0 dB at the centre; the centre may move over time.
void bandPass(Sound& sound, const Curve& centerHz, double q) {
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  for (std::size_t i = 0; i < sound.samples.size(); ++i) {
    double w0 = 2.0 * kPi * std::min(centerHz(timeOf(sound, i)), 0.45 * sound.rate) / sound.rate;
    double alpha = std::sin(w0) / (2.0 * q);
    double a0 = 1.0 + alpha;
    double x0 = sound.samples[i];
    double y0 = (alpha * x0 - alpha * x2 + 2.0 * std::cos(w0) * y1 - (1.0 - alpha) * y2) / a0;
    x2 = x1;
    x1 = x0;
    y2 = y1;
    y1 = y0;
    sound.samples[i] = y0;
  }
}

// ============================================================================================
// [SECTION] Mixing and finishing
// ============================================================================================

void mixAt(Sound& into, const Sound& part, double atSeconds = 0.0, double gain = 1.0) {
  std::size_t start = std::size_t(std::lround(atSeconds * into.rate));
  if (into.samples.size() < start + part.samples.size()) {
    into.samples.resize(start + part.samples.size(), 0.0);
  }
  for (std::size_t i = 0; i < part.samples.size(); ++i) {
    into.samples[start + i] += gain * part.samples[i];
  }
}

// Tails that run past the end come back in at the start, so the loop joins without a seam.
void mixWrapped(Sound& loop, const Sound& part, double atSeconds, double gain) {
  std::size_t start = std::size_t(std::lround(atSeconds * loop.rate));
  for (std::size_t i = 0; i < part.samples.size(); ++i) {
    loop.samples[(start + i) % loop.samples.size()] += gain * part.samples[i];
  }
}

void fadeEdges(Sound& sound) {
  double length = timeOf(sound, sound.samples.size());
  applyGain(sound, [length](double t) {
    return std::min({1.0, t / kFadeInSeconds, (length - t) / kFadeOutSeconds});
  });
}

// Rounds off the few peaks where many parts happen to line up, so a dense sound is not
// made quiet by normalizing to them.
void saturate(Sound& sound, double drive) {
  for (double& sample : sound.samples) sample = std::tanh(drive * sample);
}

void normalize(Sound& sound, double peak) {
  double loudest = 0.0;
  for (double sample : sound.samples) loudest = std::max(loudest, std::abs(sample));
  if (loudest == 0.0) return;
  for (double& sample : sound.samples) sample *= peak / loudest;
}

// ============================================================================================
// [SECTION] Instruments
// ============================================================================================

// Harmonics that die faster the higher they are: a soft kalimba-like pluck that has
// faded out by `seconds`. `brightness` (0 .. 1) sets how strong the upper harmonics start.
Sound pluck(double hz, double seconds, double brightness, int rate = kEffectRate) {
  Sound sound = silence(seconds, rate);
  for (int harmonic = 1; harmonic <= 6 && harmonic * hz < 0.45 * rate; ++harmonic) {
    Sound partial = oscillator(Wave::Sine, constant(hz * harmonic), seconds, rate);
    double level = std::pow(brightness, harmonic - 1) / harmonic;
    applyStrike(partial, 0.004, seconds / (2.5 + 1.6 * harmonic));
    mixAt(sound, partial, 0.0, level);
  }
  return sound;
}

// The partials of a struck metal bar: sparkles, chimes, stars.
Sound chime(double hz, double seconds) {
  constexpr std::array<double, 4> kRatios = {1.0, 2.76, 5.40, 8.93};
  constexpr std::array<double, 4> kLevels = {1.0, 0.45, 0.22, 0.1};
  Sound sound = silence(seconds);
  for (std::size_t i = 0; i < kRatios.size() && hz * kRatios[i] < 0.45 * kEffectRate; ++i) {
    Sound partial = oscillator(Wave::Sine, constant(hz * kRatios[i]), seconds);
    applyStrike(partial, 0.002, seconds / (2.0 + 2.0 * i));
    mixAt(sound, partial, 0.0, kLevels[i]);
  }
  return sound;
}

// A saw whose filter opens with its loudness, like a horn.
Sound brass(double hz, double seconds) {
  Curve loudness = adsr(0.03, 0.12, 0.75, 0.2, seconds);
  Sound sound = oscillator(Wave::Saw, wobble(constant(hz), 5.5, 0.006), seconds);
  lowPass(sound, [=](double t) { return hz * (1.2 + 5.0 * loudness(t)); });
  applyGain(sound, loudness);
  return sound;
}

// A bubble's pitch rises as it closes, which is what makes it sound like a bubble.
Sound bubble(double fromHz, double toHz, double seconds) {
  Sound sound = oscillator(Wave::Sine, glide(fromHz, toHz, seconds * 0.6), seconds);
  applyStrike(sound, 0.002, seconds / 4.0);
  return sound;
}

Sound noiseBurst(double seconds, double decay, std::uint32_t seed, double centerHz, double q) {
  Sound sound = whiteNoise(seconds, seed);
  bandPass(sound, constant(centerHz), q);
  applyStrike(sound, 0.001, decay);
  return sound;
}

Sound thump(double fromHz, double toHz, double seconds) {
  Sound sound = oscillator(Wave::Sine, glide(fromHz, toHz, seconds * 0.5), seconds);
  applyStrike(sound, 0.002, seconds / 4.0);
  return sound;
}

Sound whoosh(double fromHz, double toHz, double seconds, double peakAt, std::uint32_t seed) {
  Sound sound = whiteNoise(seconds, seed);
  bandPass(sound, glide(fromHz, toHz, seconds), 1.4);
  applyGain(sound, [=](double t) {
    return t < peakAt ? std::pow(t / peakAt, 2.0)
                      : std::pow((seconds - t) / (seconds - peakAt), 1.5);
  });
  return sound;
}

// ============================================================================================
// [SECTION] Effect clips
// ============================================================================================

Sound clickClip() {
  Sound sound = silence(0.06);
  Sound tick = oscillator(Wave::Sine, glide(1900, 1500, 0.01), 0.06);
  applyStrike(tick, 0.001, 0.008);
  mixAt(sound, tick);
  Sound body = oscillator(Wave::Sine, constant(620), 0.06);
  applyStrike(body, 0.001, 0.012);
  mixAt(sound, body, 0.0, 0.5);
  mixAt(sound, noiseBurst(0.02, 0.003, 11, 3500, 1.0), 0.0, 0.5);
  return sound;
}

Sound popClip() {
  Sound sound = bubble(520, 1500, 0.14);
  Sound sparkle = oscillator(Wave::Triangle, glide(1040, 3000, 0.08), 0.14);
  applyStrike(sparkle, 0.002, 0.02);
  mixAt(sound, sparkle, 0.0, 0.25);
  Sound snap = whiteNoise(0.02, 21);
  highPass(snap, constant(2500));
  applyStrike(snap, 0.0005, 0.003);
  mixAt(sound, snap, 0.0, 0.6);
  return sound;
}

// A ball splashing into a pot: a plop, a spray, then a few bubbles coming up.
Sound popsClip() {
  Sound sound = thump(300, 140, 0.45);
  Sound spray = whiteNoise(0.45, 31);
  bandPass(spray, glide(2600, 900, 0.3), 0.8);
  applyStrike(spray, 0.004, 0.07);
  mixAt(sound, spray, 0.0, 1.2);
  Random random(32);
  for (int i = 0; i < 5; ++i) {
    double from = random.between(600, 1300);
    mixAt(sound, bubble(from, from * 2.2, 0.08), random.between(0.04, 0.3), 0.45);
  }
  return sound;
}

// A cartoon bug squeaks when struck: a buzzy, wobbling chirp over a soft bonk.
Sound bugClip() {
  Sound sound = thump(200, 90, 0.3);
  Sound squeak = oscillator(Wave::Square, wobble(glide(1100, 620, 0.22), 28, 0.07), 0.3);
  lowPass(squeak, constant(2600));
  applyGain(squeak, adsr(0.01, 0.05, 0.6, 0.12, 0.28));
  mixAt(sound, squeak, 0.0, 0.55);
  return sound;
}

// The spider zips away: a rising whistle and a puff of air.
Sound bugDissapierClip() {
  Sound sound = silence(0.6);
  Sound zip = oscillator(Wave::Triangle, wobble(glide(500, 2200, 0.35), 18, 0.05), 0.6);
  applyGain(zip, adsr(0.02, 0.1, 0.7, 0.25, 0.45));
  mixAt(sound, zip);
  mixAt(sound, whoosh(800, 3500, 0.5, 0.12, 41), 0.02, 0.8);
  return sound;
}

Sound boilingClip() {
  constexpr double kSeconds = 0.8;
  Sound sound = whiteNoise(kSeconds, 51);
  lowPass(sound, constant(350));
  Random random(52);
  for (int i = 0; i < 28; ++i) {
    double from = random.between(250, 700);
    double length = random.between(0.05, 0.11);
    mixAt(sound, bubble(from, from * 1.8, length), random.between(0.0, kSeconds - length), 0.5);
  }
  applyGain(sound, adsr(0.12, 0.0, 1.0, 0.25, kSeconds));
  return sound;
}

// A star landing on the won-level panel, or a firework: a thud with a bright ring.
Sound hitClip() {
  Sound sound = thump(160, 60, 0.4);
  mixAt(sound, noiseBurst(0.1, 0.02, 61, 1800, 0.7), 0.0, 0.8);
  mixAt(sound, chime(noteHz(91), 0.4), 0.005, 0.45);  // G6
  return sound;
}

// Wood rubbing on wood sticks and slips: a wobbling train of clicks through a hollow resonance.
Sound kreakWheelClip() {
  constexpr double kSeconds = 0.7;
  Sound clicks = silence(kSeconds);
  Random random(71);
  Curve slipRate = wobble(glide(110, 230, kSeconds), 2.5, 0.25);
  double phase = 0.0;
  for (std::size_t i = 0; i < clicks.samples.size(); ++i) {
    phase += slipRate(timeOf(clicks, i)) / kEffectRate;
    if (phase >= 1.0) {
      phase -= 1.0;
      clicks.samples[i] = random.between(0.5, 1.0);
    }
  }
  Sound sound = clicks;
  bandPass(sound, constant(900), 6.0);
  Sound upper = clicks;
  bandPass(upper, constant(2100), 8.0);
  mixAt(sound, upper, 0.0, 0.6);
  lowPass(sound, constant(4000));
  applyGain(sound, adsr(0.06, 0.0, 1.0, 0.2, kSeconds));
  return sound;
}

// Electric crackle with a falling zap: the light ball bursting.
Sound sparkClip() {
  constexpr double kSeconds = 0.35;
  Sound sound = silence(kSeconds);
  Random random(81);
  for (int i = 0; i < 40; ++i) {
    double at = kSeconds * std::pow(random.uniform(), 2.0) * 0.85;
    Sound crack = whiteNoise(0.01, 82 + std::uint32_t(i));
    highPass(crack, constant(3000));
    applyStrike(crack, 0.0003, random.between(0.0008, 0.0025));
    mixAt(sound, crack, at, random.between(0.4, 1.0));
  }
  Sound zap = oscillator(Wave::Saw, glide(2400, 300, 0.2), kSeconds);
  lowPass(zap, constant(5000));
  applyStrike(zap, 0.002, 0.05);
  mixAt(sound, zap, 0.0, 0.5);
  normalize(sound, 1.0);
  saturate(sound, 2.0);
  return sound;
}

// A rising horn call into a held major chord, with sparkles on top.
Sound winSoundClip() {
  constexpr std::array<int, 4> kCall = {72, 76, 79, 84};   // C5 E5 G5 C6
  constexpr std::array<int, 4> kChord = {60, 64, 67, 72};  // C4 E4 G4 C5
  Sound sound = silence(2.2);
  for (std::size_t i = 0; i < kCall.size(); ++i) {
    mixAt(sound, brass(noteHz(kCall[i]), 0.2), 0.13 * double(i), 0.5);
  }
  for (int note : kChord) mixAt(sound, brass(noteHz(note), 1.6), 0.55, 0.3);
  mixAt(sound, brass(noteHz(84), 1.6), 0.55, 0.4);
  for (int i = 0; i < 6; ++i) {
    mixAt(sound, chime(noteHz(96 + 4 * (i % 3)), 0.5), 0.55 + 0.09 * i, 0.18);
  }
  return sound;
}

// The sad "wah wah wah waaah": four falling horn notes, each opening and closing its filter.
Sound gameOverClip() {
  constexpr std::array<int, 4> kNotes = {67, 66, 65, 64};  // G4 F#4 F4 E4
  constexpr std::array<double, 4> kLengths = {0.42, 0.42, 0.42, 1.0};
  Sound sound = silence(2.4);
  double at = 0.0;
  for (std::size_t i = 0; i < kNotes.size(); ++i) {
    double length = kLengths[i];
    bool last = i + 1 == kNotes.size();
    Curve pitch = constant(noteHz(kNotes[i]));
    if (last) pitch = wobble(glide(noteHz(64), noteHz(62), length), 5.0, 0.02);
    Sound note = oscillator(Wave::Saw, pitch, length);
    double wah = 0.8 * length;
    lowPass(note, [=](double t) { return 350 + 1500 * std::sin(kPi * std::min(t / wah, 1.0)); });
    applyGain(note, adsr(0.03, 0.1, 0.8, last ? 0.5 : 0.08, length));
    mixAt(sound, note, at);
    at += length + 0.05;
  }
  return sound;
}

Sound scoringStarClip() {
  constexpr std::array<int, 4> kTwinkle = {84, 88, 91, 96};  // C6 E6 G6 C7
  Sound sound = silence(0.6);
  for (std::size_t i = 0; i < kTwinkle.size(); ++i) {
    mixAt(sound, chime(noteHz(kTwinkle[i]), 0.45), 0.05 * double(i), 0.6);
  }
  Sound shimmer = oscillator(Wave::Sine, constant(noteHz(103)), 0.6);
  applyGain(shimmer, [](double t) {
    return (0.5 + 0.5 * std::sin(2 * kPi * 22 * t)) * std::exp(-t / 0.15);
  });
  mixAt(sound, shimmer, 0.1, 0.15);
  return sound;
}

// A coin-like "bling": a short note and a higher one right after.
Sound scoringClip() {
  Sound sound = silence(0.28);
  Sound low = oscillator(Wave::Square, constant(noteHz(83)), 0.07);  // B5
  applyGain(low, adsr(0.002, 0.02, 0.7, 0.01, 0.07));
  mixAt(sound, low);
  Sound high = oscillator(Wave::Square, constant(noteHz(88)), 0.21);  // E6
  applyStrike(high, 0.002, 0.06);
  mixAt(sound, high, 0.07);
  lowPass(sound, constant(4500));
  return sound;
}

Sound alertClip() {
  Sound sound = silence(0.5);
  for (int i = 0; i < 2; ++i) {
    Sound beep = oscillator(Wave::Square, constant(noteHz(81)), 0.14);  // A5
    lowPass(beep, constant(2500));
    applyGain(beep, adsr(0.005, 0.03, 0.7, 0.03, 0.14));
    mixAt(sound, beep, 0.2 * i);
  }
  return sound;
}

// A crowd clapping: many hands, each clap a short band of noise at its own pitch and time.
Sound aplaudsClip() {
  constexpr double kSeconds = 2.5;
  constexpr int kClaps = 420;
  Sound sound = silence(kSeconds);
  Random random(91);
  for (int i = 0; i < kClaps; ++i) {
    double at = random.between(0.0, kSeconds - 0.06);
    double loudness = at < 0.15 ? at / 0.15 : std::min(1.0, (kSeconds - 0.06 - at) / 1.2);
    Sound clap = noiseBurst(0.05, random.between(0.006, 0.014), 100 + std::uint32_t(i),
                            random.between(900, 2600), 1.3);
    mixAt(sound, clap, at, loudness * random.between(0.5, 1.0));
  }
  normalize(sound, 1.0);
  saturate(sound, 2.5);
  return sound;
}

// "Uh-oh": a higher note and a lower one that sags at the end.
Sound outOfMovesClip() {
  Sound sound = silence(0.8);
  Sound uh = oscillator(Wave::Triangle, wobble(constant(noteHz(76)), 6, 0.01), 0.22);  // E5
  applyGain(uh, adsr(0.01, 0.05, 0.8, 0.05, 0.22));
  mixAt(sound, uh);
  Sound oh = oscillator(Wave::Triangle, wobble(glide(noteHz(72), noteHz(68), 0.5), 6, 0.015), 0.5);
  applyGain(oh, adsr(0.01, 0.1, 0.7, 0.25, 0.5));
  mixAt(sound, oh, 0.26);
  return sound;
}

Sound boomClip() {
  constexpr double kSeconds = 0.9;
  Sound sound = whiteNoise(kSeconds, 111);
  lowPass(sound, glide(3500, 120, 0.6));
  applyStrike(sound, 0.003, 0.22);
  mixAt(sound, thump(110, 32, kSeconds), 0.0, 0.9);
  Sound crack = whiteNoise(0.03, 112);
  highPass(crack, constant(2000));
  applyStrike(crack, 0.0005, 0.006);
  mixAt(sound, crack, 0.0, 0.5);
  return sound;
}

// Being sucked in: a swirling tone and a rush of air both spiral down.
Sound blackHoleClip() {
  constexpr double kSeconds = 0.9;
  Sound sound = silence(kSeconds);
  Sound swirl = oscillator(Wave::Triangle, glide(1300, 70, 0.8), kSeconds);
  applyGain(swirl, [](double t) { return 0.6 + 0.4 * std::sin(2 * kPi * (6 * t + 10 * t * t)); });
  applyGain(swirl, adsr(0.08, 0.0, 1.0, 0.35, kSeconds));
  mixAt(sound, swirl);
  mixAt(sound, whoosh(3000, 200, kSeconds, 0.25, 121), 0.0, 0.9);
  return sound;
}

// Six stingers for combos 1 .. 6; each starts a step higher, plucks brighter and
// adds more on top, so a growing combo is heard growing.
Sound comboClip(int level) {
  constexpr std::array<int, 6> kRoots = {72, 74, 76, 79, 81, 84};  // C5 D5 E5 G5 A5 C6
  constexpr std::array<int, 4> kMajorArpeggio = {0, 4, 7, 12};
  int root = kRoots[std::size_t(level)];
  double brightness = 0.35 + 0.1 * level;
  int notes = level < 2 ? 3 : 4;
  Sound sound = silence(0.5);
  for (int i = 0; i < notes; ++i) {
    mixAt(sound, pluck(noteHz(root + kMajorArpeggio[std::size_t(i)]), 0.4, brightness), 0.045 * i);
  }
  if (level >= 3) mixAt(sound, chime(noteHz(root + 24), 0.35), 0.045 * notes, 0.08 * level);
  return sound;
}

// Panel shown, ball launched.
Sound swishUpClip() { return whoosh(450, 4200, 0.3, 0.2, 131); }

// Panel closed: the same air, falling, and quicker to arrive.
Sound swishDownClip() { return whoosh(4200, 450, 0.3, 0.08, 132); }

// ============================================================================================
// [SECTION] Music
// ============================================================================================

constexpr int kBeatsPerBar = 4;

struct Chord {
  int bass;
  std::vector<int> tones;
};

struct MelodyNote {
  double beat;
  double beats;
  int midi;
};

// One loop: its pace, its chords (one a bar) and its tune.
struct Tune {
  double beatSeconds;
  std::vector<Chord> chords;
  std::vector<MelodyNote> melody;
};

// The level: C  Am  F  G  |  C  Am  Dm  G7 at 100 beats a minute; the last G leads back
// into the first C when the loop restarts.
const Tune& levelTune() {
  static const Tune tune = {
      0.6,
      {
          {48, {60, 64, 67}},
          {45, {57, 60, 64}},
          {41, {57, 60, 65}},
          {43, {55, 59, 62}},
          {48, {60, 64, 67}},
          {45, {57, 60, 64}},
          {50, {57, 62, 65}},
          {43, {55, 59, 62, 65}},
      },
      {
          {0, 1, 76},    {1, 1, 79},      {2, 1.5, 84}, {3.5, 0.5, 83},  // C
          {4, 1, 81},    {5, 1, 76},      {6, 2, 72},                    // Am
          {8, 1, 77},    {9, 1, 81},      {10, 1, 84},  {11, 1, 81},     // F
          {12, 1.5, 79}, {13.5, 0.5, 77}, {14, 1, 76},  {15, 1, 74},     // G
          {16, 1, 76},   {17, 1, 79},     {18, 1, 84},  {19, 1, 88},     // C
          {20, 1.5, 86}, {21.5, 0.5, 84}, {22, 2, 81},                   // Am
          {24, 1, 77},   {25, 1, 81},     {26, 1, 86},  {27, 1, 84},     // Dm
          {28, 1, 83},   {29, 1, 79},     {30, 1, 77},  {31, 1, 74},     // G7
      },
  };
  return tune;
}

// The title and the map: a calmer F  Dm  Bb  C  |  F  Gm  Bb  C7 at 84 beats a minute,
// with a tune that leaves more air between its notes.
const Tune& menuTune() {
  static const Tune tune = {
      0.714,
      {
          {41, {57, 60, 65}},
          {50, {57, 62, 65}},
          {46, {58, 62, 65}},
          {48, {55, 60, 64}},
          {41, {57, 60, 65}},
          {43, {58, 62, 67}},
          {46, {58, 62, 65}},
          {48, {55, 58, 60, 64}},
      },
      {
          {0, 1.5, 72},  {1.5, 0.5, 74},  {2, 2, 77},                // F
          {4, 1, 74},    {5, 1, 72},      {6, 2, 69},                // Dm
          {8, 1.5, 70},  {9.5, 0.5, 72},  {10, 1, 74}, {11, 1, 77},  // Bb
          {12, 3, 76},                                               // C
          {16, 1.5, 72}, {17.5, 0.5, 74}, {18, 2, 77},               // F
          {20, 1, 79},   {21, 1, 77},     {22, 2, 74},               // Gm
          {24, 1, 74},   {25, 1, 77},     {26, 1, 81}, {27, 1, 79},  // Bb
          {28, 2, 76},   {30, 1, 72},     {31, 1, 70},               // C7
      },
  };
  return tune;
}

// A soft sustained chord tone: two slightly detuned triangles, dulled.
Sound padTone(int midi, double seconds) {
  double hz = noteHz(midi);
  Sound sound = oscillator(Wave::Triangle, constant(hz * 1.002), seconds, kMusicRate);
  mixAt(sound, oscillator(Wave::Triangle, constant(hz * 0.998), seconds, kMusicRate));
  lowPass(sound, constant(1400));
  applyGain(sound, adsr(0.3, 0.3, 0.8, 0.6, seconds));
  return sound;
}

// A round bass note; the second harmonic keeps it audible on a phone speaker.
Sound bassNote(int midi, double seconds) {
  double hz = noteHz(midi);
  Sound sound = oscillator(Wave::Sine, constant(hz), seconds, kMusicRate);
  mixAt(sound, oscillator(Wave::Sine, constant(2 * hz), seconds, kMusicRate), 0.0, 0.35);
  mixAt(sound, oscillator(Wave::Triangle, constant(3 * hz), seconds, kMusicRate), 0.0, 0.08);
  applyGain(sound, adsr(0.012, 0.25, 0.55, 0.1, seconds));
  return sound;
}

void addPads(Sound& loop, const Tune& tune) {
  double barSeconds = kBeatsPerBar * tune.beatSeconds;
  for (std::size_t bar = 0; bar < tune.chords.size(); ++bar) {
    for (int tone : tune.chords[bar].tones) {
      mixWrapped(loop, padTone(tone, barSeconds + 0.3), double(bar) * barSeconds, 0.1);
    }
  }
}

void addBass(Sound& loop, const Tune& tune) {
  struct Step {
    double beat;
    double beats;
    int interval;
  };
  constexpr std::array<Step, 3> kPattern = {{{0, 1.5, 0}, {2, 1, 7}, {3, 1, 0}}};
  for (std::size_t bar = 0; bar < tune.chords.size(); ++bar) {
    for (const Step& step : kPattern) {
      double at = (double(bar) * kBeatsPerBar + step.beat) * tune.beatSeconds;
      Sound note =
          bassNote(tune.chords[bar].bass + step.interval, step.beats * tune.beatSeconds * 0.9);
      mixWrapped(loop, note, at, 0.34);
    }
  }
}

// Quiet eighth-note chord tones between the melody notes keep the tune moving.
void addArpeggio(Sound& loop, const Tune& tune) {
  constexpr std::array<int, 8> kOrder = {0, 1, 2, 1, 0, 1, 2, 1};
  for (std::size_t bar = 0; bar < tune.chords.size(); ++bar) {
    const std::vector<int>& tones = tune.chords[bar].tones;
    for (std::size_t eighth = 0; eighth < kOrder.size(); ++eighth) {
      double at = (double(bar) * kBeatsPerBar + 0.5 * double(eighth)) * tune.beatSeconds;
      Sound note =
          pluck(noteHz(tones[std::size_t(kOrder[eighth]) % tones.size()]), 0.5, 0.3, kMusicRate);
      mixWrapped(loop, note, at, eighth % 2 == 0 ? 0.11 : 0.07);
    }
  }
}

void addMelody(Sound& loop, const Tune& tune) {
  for (const MelodyNote& note : tune.melody) {
    double seconds = std::max(note.beats * tune.beatSeconds, 0.5) + 0.5;
    mixWrapped(loop, pluck(noteHz(note.midi), seconds, 0.55, kMusicRate),
               note.beat * tune.beatSeconds, 0.42);
  }
}

Sound musicClip(const Tune& tune) {
  double loopSeconds = double(tune.chords.size() * kBeatsPerBar) * tune.beatSeconds;
  Sound loop = silence(loopSeconds, kMusicRate);
  addPads(loop, tune);
  addBass(loop, tune);
  addArpeggio(loop, tune);
  addMelody(loop, tune);
  return loop;
}

// ============================================================================================
// [SECTION] Clip table and WAV output
// ============================================================================================

struct Clip {
  std::string name;  // the file name, which is also the clip's field name in the game
  std::function<Sound()> make;
  bool loops = false;
};

std::vector<Clip> allClips() {
  std::vector<Clip> clips = {
      {"click", clickClip},
      {"bug", bugClip},
      {"bugDissapier", bugDissapierClip},
      {"pops", popsClip},
      {"boiling", boilingClip},
      {"hit", hitClip},
      {"kreakWheel", kreakWheelClip},
      {"spark", sparkClip},
      {"winSound", winSoundClip},
      {"gameOver", gameOverClip},
      {"scoringStar", scoringStarClip},
      {"scoring", scoringClip},
      {"alert", alertClip},
      {"aplauds", aplaudsClip},
      {"OutOfMoves", outOfMovesClip},
      {"Boom", boomClip},
      {"black_hole", blackHoleClip},
      {"swish0", swishUpClip},
      {"swish1", swishDownClip},
      {"pop", popClip},
  };
  for (int level = 0; level < 6; ++level) {
    clips.push_back({"combo" + std::to_string(level), [level] { return comboClip(level); }});
  }
  clips.push_back({"music", [] { return musicClip(levelTune()); }, true});
  clips.push_back({"music_menu", [] { return musicClip(menuTune()); }, true});
  return clips;
}

// Turning the loop by a few samples keeps it seamless and lets its very first play start
// from silence instead of with a step.
void startAtZeroCrossing(Sound& loop) {
  const std::vector<double>& s = loop.samples;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if ((s[i - 1] <= 0.0) != (s[i] <= 0.0)) {
      std::size_t quieter = std::abs(s[i - 1]) < std::abs(s[i]) ? i - 1 : i;
      std::rotate(loop.samples.begin(), loop.samples.begin() + std::ptrdiff_t(quieter),
                  loop.samples.end());
      return;
    }
  }
}

void finish(Sound& sound, bool loops) {
  if (loops) {
    // A fade would put a dip at the loop point; the wrapped mix already joins the ends.
    startAtZeroCrossing(sound);
    normalize(sound, kMusicPeak);
    return;
  }
  fadeEdges(sound);
  normalize(sound, kEffectPeak);
}

void writeLittleEndian(std::ostream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

// 16-bit PCM mono WAV: a RIFF header, a "fmt " chunk and a "data" chunk.
bool writeWav(const Sound& sound, const std::filesystem::path& path) {
  constexpr std::uint32_t kBytesPerSample = 2;
  std::uint32_t dataBytes = std::uint32_t(sound.samples.size()) * kBytesPerSample;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  writeLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  writeLittleEndian(out, 16, 4);  // fmt chunk size
  writeLittleEndian(out, 1, 2);   // PCM
  writeLittleEndian(out, 1, 2);   // mono
  writeLittleEndian(out, std::uint32_t(sound.rate), 4);
  writeLittleEndian(out, std::uint32_t(sound.rate) * kBytesPerSample, 4);
  writeLittleEndian(out, kBytesPerSample, 2);
  writeLittleEndian(out, 8 * kBytesPerSample, 2);
  out.write("data", 4);
  writeLittleEndian(out, dataBytes, 4);
  for (double sample : sound.samples) {
    auto value = std::int16_t(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
    writeLittleEndian(out, std::uint16_t(value), 2);
  }
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: popsling-synth OUT_DIR\n";
    return 2;
  }
  std::filesystem::path outDir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  for (const Clip& clip : allClips()) {
    Sound sound = clip.make();
    finish(sound, clip.loops);
    std::filesystem::path path = outDir / (clip.name + ".wav");
    if (!writeWav(sound, path)) {
      std::cerr << "popsling-synth: cannot write " << path << "\n";
      return 1;
    }
    std::cout << path.string() << "  " << double(sound.samples.size()) / sound.rate << " s\n";
  }
  return 0;
}
