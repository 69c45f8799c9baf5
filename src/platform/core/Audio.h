#pragma once
// Audio as the game drives it: one-shot sounds on audio sources and the listener volume. The
// headless host records each one-shot; music objects are plain objects shown and hidden.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ms {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
};

struct PlayedOneShot {
  std::string sourceObject;
  std::string clip;
  float volumeScale;
  std::uint64_t frame;
};

class AudioState {
 public:
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume) { listenerVolume_ = volume; }
  const std::vector<PlayedOneShot>& oneShots() const { return oneShots_; }
  void Record(PlayedOneShot shot) { oneShots_.push_back(std::move(shot)); }

 private:
  float listenerVolume_ = 1.0f;
  std::vector<PlayedOneShot> oneShots_;
};

class AudioSource final : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  float volume = 1.0f;

  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  // Playing and audible: started, and its object shown.
  bool isPlaying() const;

  void OnEnable() override {
    if (playOnAwake && clip) playing_ = true;
  }

 private:
  bool playing_ = false;
};

}  // namespace ms
