#include "app/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "platform/core/RandomStream.h"

namespace ms {

namespace {

constexpr double kRate = SoundBank::kSampleRate;
constexpr double kTwoPi = 2 * std::numbers::pi;

std::vector<float> Silence(double seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate)); }

// A fast rise and a linear fade over the last few milliseconds, so no sound starts or ends
// with a crack.
double Edges(std::size_t i, std::size_t length) {
  constexpr double kEdgeSamples = 0.004 * kRate;
  const double in = static_cast<double>(i) / kEdgeSamples;
  const double out = static_cast<double>(length - i) / kEdgeSamples;
  return std::min({1.0, in, out});
}

// A struck sound: a burst of filtered noise over a tone that falls in pitch, both dying away.
struct Strike {
  double seconds;
  std::uint64_t seed;
  double noiseLevel, noiseDecay;
  double brightness, brightnessDecay, dullest;  // the noise filter: open at first, closing to `dullest`
  double toneLevel, toneDecay;
  double lowHz, sweepHz, sweepDecay;  // the tone starts `sweepHz` above `lowHz`
};

std::vector<float> Struck(const Strike& s) {
  std::vector<float> samples = Silence(s.seconds);
  RandomStream noise(s.seed);
  double filtered = 0, phase = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    filtered += (s.brightness * std::exp(-t / s.brightnessDecay) + s.dullest) * (noise.Range(-1, 1) - filtered);
    phase += kTwoPi * (s.lowHz + s.sweepHz * std::exp(-t / s.sweepDecay)) / kRate;
    const double value = s.noiseLevel * filtered * std::exp(-t / s.noiseDecay) +
                         s.toneLevel * std::sin(phase) * std::exp(-t / s.toneDecay);
    samples[i] = static_cast<float>(value * Edges(i, samples.size()));
  }
  return samples;
}

// A short bright tick: a high tone dying out in a few milliseconds.
std::vector<float> Click() {
  return Struck({.seconds = 0.04, .seed = 0, .noiseLevel = 0, .noiseDecay = 1, .brightness = 0, .brightnessDecay = 1,
                 .dullest = 0, .toneLevel = 0.5, .toneDecay = 0.006, .lowHz = 1700, .sweepHz = 0, .sweepDecay = 1});
}

// A rifle crack: a burst of noise that darkens as it fades, over a falling low thump.
std::vector<float> Shot() {
  return Struck({.seconds = 0.35, .seed = 0x5307, .noiseLevel = 0.6, .noiseDecay = 0.07, .brightness = 0.9,
                 .brightnessDecay = 0.05, .dullest = 0.05, .toneLevel = 0.5, .toneDecay = 0.09, .lowHz = 45,
                 .sweepHz = 110, .sweepDecay = 0.03});
}

// A bullet striking: a dull knock, shorter and lower than the shot.
std::vector<float> Hit() {
  return Struck({.seconds = 0.15, .seed = 0x417, .noiseLevel = 0.35, .noiseDecay = 0.015, .brightness = 0,
                 .brightnessDecay = 1, .dullest = 0.3, .toneLevel = 0.45, .toneDecay = 0.03, .lowHz = 90,
                 .sweepHz = 140, .sweepDecay = 0.02});
}

double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// Adds one note from `start` for `seconds`, its tone made of a few harmonics, dying away and
// faded to nothing by its end.
void AddNote(std::vector<float>& samples, double start, double seconds, int midiNote, double level, double decay,
             int harmonics) {
  const std::size_t first = static_cast<std::size_t>(start * kRate);
  const std::size_t length = static_cast<std::size_t>(seconds * kRate);
  const double frequency = NoteFrequency(midiNote);
  for (std::size_t i = 0; i < length && first + i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double tone = 0;
    for (int h = 1; h <= harmonics; ++h) tone += std::sin(kTwoPi * frequency * h * t) / (h * h);
    samples[first + i] += static_cast<float>(level * tone * std::exp(-t / decay) * Edges(i, length));
  }
}

// Four bars in A minor (Am, F, C, G) at 100 beats a minute: a bass note on every beat, a rising
// arpeggio in eighths and a soft held chord.
std::vector<float> Music() {
  constexpr double kBeat = 0.6;
  constexpr int kBeatsPerBar = 4;
  constexpr int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  constexpr int kArpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
  std::vector<float> samples = Silence(kBeat * kBeatsPerBar * 4);
  for (int bar = 0; bar < 4; ++bar) {
    const double barStart = bar * kBeat * kBeatsPerBar;
    const int* chord = kChords[bar];
    for (int beat = 0; beat < kBeatsPerBar; ++beat)
      AddNote(samples, barStart + beat * kBeat, kBeat, chord[0] - 24, 0.22, 0.25, 3);
    for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth)
      AddNote(samples, barStart + eighth * kBeat / 2, kBeat / 2, chord[kArpeggio[eighth]] + 12, 0.09, 0.12, 2);
    for (int tone = 0; tone < 3; ++tone)
      AddNote(samples, barStart, kBeat * kBeatsPerBar, chord[tone], 0.04, 1.5, 1);
  }
  return samples;
}

}  // namespace

SoundBank::SoundBank() : click_(Click()), shot_(Shot()), hit_(Hit()), music_(Music()) {}

const std::vector<float>& SoundBank::effect(Effect effect) const {
  switch (effect) {
    case Effect::Click: return click_;
    case Effect::Shot: return shot_;
    case Effect::Hit: return hit_;
  }
  return click_;
}

}  // namespace ms
