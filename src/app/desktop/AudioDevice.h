#pragma once
// The window's loudspeaker: an SDL audio device that pulls its samples from the mixer on SDL's
// audio thread. Changes to the mixer go through `Update`, under the device's lock. A machine with
// no sound card still plays the game, silently: opening fails with a reason, and `Update` then
// changes the mixer alone.

#include <cstdint>
#include <functional>
#include <string>

#include "app/Mixer.h"

namespace ms {

class AudioDevice {
 public:
  explicit AudioDevice(Mixer& mixer);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Why no device plays, or empty when one does.
  const std::string& failure() const { return failure_; }
  // Runs `change` on the mixer while the audio thread keeps off it.
  void Update(const std::function<void(Mixer&)>& change);

 private:
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  Mixer& mixer_;
  std::uint32_t device_ = 0;
  bool subsystemStarted_ = false;
  std::string failure_;
};

}  // namespace ms
