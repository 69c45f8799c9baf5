#include "app/desktop/AudioDevice.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ms {
namespace {

// A machine with no sound plays on silently: the device says why, and the mixer still follows the game.
TEST(AudioDeviceTest, NoSoundDeviceSaysWhyAndStillUpdatesTheMixer) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  setenv("SDL_AUDIODRIVER", "ms-no-such-driver", 1);
  {
    const SoundBank bank;
    Mixer mixer(bank);
    AudioDevice device(mixer);
    EXPECT_NE(device.failure(), "");
    device.Update([](Mixer& m) { m.SetMusic(true, 1); });
    EXPECT_TRUE(mixer.musicPlaying());
  }
  if (saved) setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace ms
