#pragma once
// MainMenuUI's settings panel: the sound and music switches with their images, the look
// sensitivity slider, and the settings applied to the menu's audio.

#include "platform/store/PrefStore.h"

namespace ms {

class MainMenuUI;

class MenuSettings {
 public:
  explicit MenuSettings(MainMenuUI& menu) : c_(menu) {}

  // The settings panel, opened with the switches' images as stored, and closed behind an ad break.
  void Open();
  void Close();
  // A sound or music button: stores the switch (`AudioSettings::SetSound` or `SetMusic`) and applies it.
  void SetAudioSwitch(void (*set)(PrefStore&, bool), bool on);
  // The look slider's value, stored.
  void StoreMouseSensitivity();
  // The stored switches on the images, the menu's music and the listener volume.
  void ApplyAudioSettings();

 private:
  void SetSettingImages();

  MainMenuUI& c_;
};

}  // namespace ms
