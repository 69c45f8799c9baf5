#pragma once
// Mixes the game's sounds into the samples an audio device plays: one-shot effects over the music
// loop, all scaled by the listener volume. Volume and music changes glide over a few milliseconds
// instead of jumping, so muting on pause or stopping the music makes no crack. It keeps no clock
// of its own, so it can be driven sample by sample in tests; the window's audio device calls `Mix`
// from its own thread under the device's lock.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/SoundBank.h"

namespace ms {

class Mixer {
 public:
  // Effects heard at once; a new one past this takes the place of the oldest.
  static constexpr std::size_t kMaxEffects = 16;
  // Samples a level change takes from full to nothing (10 ms).
  static constexpr std::size_t kGlideSamples = SoundBank::kSampleRate / 100;

  explicit Mixer(const SoundBank& bank) : bank_(bank) {}

  // Plays `effect` once from its start at `gain` (1 as recorded).
  void PlayOnce(Effect effect, float gain);
  // Starts the music loop from its beginning, or fades it out; while it plays (or fades), asking
  // again or for a new gain keeps its place in the loop.
  void SetMusic(bool playing, float gain);
  // The listener volume over everything, from 0 (silence) to 1.
  void SetVolume(float volume);

  // Fills `out` with the next mono samples: what plays, summed, scaled and clipped to the range.
  void Mix(std::span<std::int16_t> out);

  std::size_t effectsPlaying() const { return effects_.size(); }
  // Asked to play (a fade out may still be heard for a moment after it is not).
  bool musicPlaying() const { return musicWanted_; }

 private:
  struct Voice {
    const std::vector<float>* samples;
    std::size_t position;
    float gain;
  };
  // A level that moves to its target by at most one glide step a sample.
  struct Level {
    float now;
    float target;
    float Next();
  };

  const SoundBank& bank_;
  std::vector<Voice> effects_;
  bool musicWanted_ = false;
  bool musicSounding_ = false;  // playing or fading out
  std::size_t musicPosition_ = 0;
  Level music_{0, 0};
  Level volume_{1, 1};
};

}  // namespace ms
