#include "app/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// A short bright tick: a high tone dying out in a few milliseconds.
std::vector<float> Click() {
  std::vector<float> samples = Silence(0.04);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    samples[i] = static_cast<float>(0.5 * std::sin(kTwoPi * 1700 * t) * std::exp(-t / 0.006) * Edges(i, samples.size()));
  }
  return samples;
}

// A rifle crack: a burst of noise that darkens as it fades, over a falling low thump.
std::vector<float> Shot() {
  std::vector<float> samples = Silence(0.35);
  RandomStream noise(0x5307);
  double filtered = 0, phase = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double brightness = 0.9 * std::exp(-t / 0.05) + 0.05;
    filtered += brightness * (noise.Range(-1, 1) - filtered);
    phase += kTwoPi * (45 + 110 * std::exp(-t / 0.03)) / kRate;
    const double value = 0.6 * filtered * std::exp(-t / 0.07) + 0.5 * std::sin(phase) * std::exp(-t / 0.09);
    samples[i] = static_cast<float>(value * Edges(i, samples.size()));
  }
  return samples;
}

// A bullet striking: a dull knock, shorter and lower than the shot.
std::vector<float> Hit() {
  std::vector<float> samples = Silence(0.15);
  RandomStream noise(0x417);
  double filtered = 0, phase = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    filtered += 0.3 * (noise.Range(-1, 1) - filtered);
    phase += kTwoPi * (90 + 140 * std::exp(-t / 0.02)) / kRate;
    const double value = 0.45 * std::sin(phase) * std::exp(-t / 0.03) + 0.35 * filtered * std::exp(-t / 0.015);
    samples[i] = static_cast<float>(value * Edges(i, samples.size()));
  }
  return samples;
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
