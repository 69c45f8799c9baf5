#pragma once
// The player's sound and music switches, as the main menu and the mission read and store them:
// 1 is on, 0 is off. Sound on sets the listener's volume to a fixed level, not to full.

#include <optional>

namespace ms {

class PrefStore;

class AudioSettings {
 public:
  static constexpr float kSoundOnVolume = 0.7f;

  // The stored switch; nothing when the store holds neither 1 nor 0.
  static std::optional<bool> Sound(const PrefStore& prefs);
  static std::optional<bool> Music(const PrefStore& prefs);
  static void SetSound(PrefStore& prefs, bool on);
  static void SetMusic(PrefStore& prefs, bool on);

  static float ListenerVolume(bool soundOn) { return soundOn ? kSoundOnVolume : 0.0f; }
};

}  // namespace ms
