#include "app/desktop/AudioDevice.h"

#include <SDL.h>

#include <span>

namespace ms {

namespace {
// About 23 ms a buffer: short enough that a shot is heard with its muzzle flash.
constexpr Uint16 kBufferSamples = 1024;
}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure_ = std::string("no sound: ") + SDL_GetError();
    return;
  }
  subsystemStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = SoundBank::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &AudioDevice::Fill;
  wanted.userdata = this;
  // No changes allowed: SDL converts our mono samples to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    failure_ = std::string("no sound device: ") + SDL_GetError();
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Update(const std::function<void(Mixer&)>& change) {
  struct Lock {
    SDL_AudioDeviceID device;
    explicit Lock(SDL_AudioDeviceID id) : device(id) {
      if (device != 0) SDL_LockAudioDevice(device);
    }
    ~Lock() {
      if (device != 0) SDL_UnlockAudioDevice(device);
    }
  } lock(device_);
  change(mixer_);
}

void AudioDevice::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  device->mixer_.Mix(std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

}  // namespace ms
