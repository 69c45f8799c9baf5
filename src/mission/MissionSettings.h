#pragma once
// GameplayControl's pause-screen settings and links: the music and sound switches, automatic
// fire, the look sensitivity, the more-games link, and the buttons that only report.

#include <string>

#include "platform/store/PrefStore.h"

namespace ms {

class GameplayControl;

class MissionSettings {
 public:
  explicit MissionSettings(GameplayControl& control) : c_(control) {}

  // Each icon is the one visible in its state: pressing "on" turns the setting off.
  void MusicOn();
  void MusicOff();
  void SoundOn();
  void SoundOff();
  void OnAutoFire();
  void OnMouseSensitivity();
  void OnMoreGames();
  void OpenLink(std::string url);
  void Pause_Home();
  void Pause_Restart();
  void Win_Home();
  void Win_Restart();
  void Lose_Home();
  void Lose_Restart();

 private:
  // A sound or music button: stores the switch (`AudioSettings::SetSound` or `SetMusic`) and applies it.
  void SetAudioSwitch(void (*set)(PrefStore&, bool), bool on);

  GameplayControl& c_;
};

}  // namespace ms
