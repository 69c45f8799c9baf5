#pragma once
// GameplayControl's pause-screen settings: the music and sound switches, automatic fire and the
// look sensitivity, each stored and applied at once.

#include "platform/store/PrefStore.h"

namespace ms {

class GameplayControl;

class MissionSettings {
 public:
  explicit MissionSettings(GameplayControl& control) : c_(control) {}

  // A sound or music button: stores the switch (`AudioSettings::SetSound` or `SetMusic`) and applies it.
  void SetAudioSwitch(void (*set)(PrefStore&, bool), bool on);
  // The automatic-fire toggle's state, stored and given to the mission.
  void StoreAutoFire();
  // The look slider's value, stored.
  void StoreMouseSensitivity();

 private:
  GameplayControl& c_;
};

}  // namespace ms
