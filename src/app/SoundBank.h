#pragma once
// The game's sounds, synthesised when the window opens so the game ships no audio files: a button
// click, a shot, a bullet's hit and a music loop, as mono samples in [-1, 1] at one sample rate.

#include <vector>

namespace ms {

// The short sounds that play once over whatever else plays.
enum class Effect { Click, Shot, Hit };

class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;

  SoundBank();

  const std::vector<float>& effect(Effect effect) const;
  // Loops without a seam: every note ends inside the loop.
  const std::vector<float>& music() const { return music_; }

 private:
  std::vector<float> click_;
  std::vector<float> shot_;
  std::vector<float> hit_;
  std::vector<float> music_;
};

}  // namespace ms
