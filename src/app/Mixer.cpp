/*
 * Requests set targets and add voices; Mix then moves levels and positions on, one output sample
 * at a time.
 */
#include "app/Mixer.h"

#include <algorithm>
#include <cmath>

namespace ms {

namespace {

constexpr float kGlideStep = 1.0f / static_cast<float>(Mixer::kGlideSamples);

// Negative, not-a-number and over-full gains are heard as 0 and 1.
float Clamped(float gain) { return gain > 0 ? std::min(gain, 1.0f) : 0.0f; }

}  // namespace

float Mixer::Level::Next() {
  // The last step is cut to land exactly on the target, which lets Mix compare the faded level
  // with zero.
  now = now < target ? std::min(target, now + kGlideStep) : std::max(target, now - kGlideStep);
  return now;
}

void Mixer::PlayOnce(Effect effect, float gain) {
  // Voices are appended in order of asking, so the first is the oldest.
  if (effects_.size() >= kMaxEffects) effects_.erase(effects_.begin());
  effects_.push_back({&bank_.effect(effect), 0, Clamped(gain)});
}

void Mixer::SetMusic(bool playing, float gain) {
  // Only silent music starts over; a loop still fading out rises again from its present level.
  if (playing && !musicSounding_) {
    musicPosition_ = 0;
    music_.now = 0;
    musicSounding_ = true;
  }
  musicWanted_ = playing;
  music_.target = playing ? Clamped(gain) : 0.0f;
}

void Mixer::SetVolume(float volume) { volume_.target = Clamped(volume); }

void Mixer::Mix(std::span<std::int16_t> out) {
  const std::vector<float>& music = bank_.music();
  for (std::int16_t& sample : out) {
    float sum = 0;
    if (musicSounding_ && !music.empty()) {
      sum += music[musicPosition_] * music_.Next();
      musicPosition_ = (musicPosition_ + 1) % music.size();
      if (!musicWanted_ && music_.now == 0) musicSounding_ = false;
    }
    for (Voice& voice : effects_)
      if (voice.position < voice.samples->size()) sum += (*voice.samples)[voice.position++] * voice.gain;
    // The volume moves once per output sample, even in silence. A sum of 1.5 at full volume is
    // clipped to 1 and written as 32767.
    sample = static_cast<std::int16_t>(std::lround(std::clamp(sum * volume_.Next(), -1.0f, 1.0f) * 32767.0f));
  }
  std::erase_if(effects_, [](const Voice& voice) { return voice.position >= voice.samples->size(); });
}

}  // namespace ms
