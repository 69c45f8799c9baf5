/*
 * Opens and closes the settings panel, stores its switches and slider, and applies the stored
 * audio settings to the menu. A switch is written to the preference store first and then read back
 * to set images, music and volume, so the store is the one source for all of them.
 */
#include "menus/MenuSettings.h"

#include "ads/AdCalls.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/AudioSettings.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneRefs.h"
#include "menus/MainMenuUI.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
using scene_refs::Show;
}  // namespace

void MenuSettings::Open() {
  c_.PlayClick();
  Show(c_.settingPanel, true);
  SetSettingImages();
  AdCalls::ShowLargeAdmobBanner();
  AdCalls::HideSmallBanner();
  AnalyticsReport::Send(c_.engine(), "OnSettingV");
}

void MenuSettings::Close() {
  c_.PlayClick();
  Show(c_.settingPanel, false);
  // The panel is hidden before the break starts, so the menu is what the cover uncovers.
  c_.StartSequence(c_.ShowLoadingAd_Admob_Setting_Close());
  AdCalls::HideLargeBannerBackground();
  AnalyticsReport::Send(c_.engine(), "OnCrossSettingV");
}

// One path serves both switches: the caller picks the setter. Storing must come before
// ApplyAudioSettings, which reads the stored values.
void MenuSettings::SetAudioSwitch(void (*set)(PrefStore&, bool), bool on) {
  c_.PlayClick();
  set(c_.engine().prefs(), on);
  ApplyAudioSettings();
}

void MenuSettings::StoreMouseSensitivity() {
  // Without a slider the stored sensitivity stays unchanged.
  if (Slider* s = c_.slider.get()) c_.engine().prefs().SetFloat(prefkeys::MouseSensitivity, s->value());
}

// Anything but a stored "on" counts as off here.
void MenuSettings::ApplyAudioSettings() {
  const bool music = AudioSettings::Music(c_.engine().prefs()).value_or(false);
  Show(c_.musicOnImage, music);
  Show(c_.musicOffImage, !music);
  // Music is switched by showing or hiding its object, sound by the listener volume.
  Show(c_.backGroundMusic, music);
  const bool sound = AudioSettings::Sound(c_.engine().prefs()).value_or(false);
  Show(c_.soundOnImage, sound);
  Show(c_.soundOffImage, !sound);
  c_.engine().audio().SetListenerVolume(AudioSettings::ListenerVolume(sound));
}

// Sets the images only; music and volume are left alone.
void MenuSettings::SetSettingImages() {
  const bool music = AudioSettings::Music(c_.engine().prefs()).value_or(false);
  Show(c_.musicOnImage, music);
  Show(c_.musicOffImage, !music);
  const bool sound = AudioSettings::Sound(c_.engine().prefs()).value_or(false);
  Show(c_.soundOnImage, sound);
  Show(c_.soundOffImage, !sound);
}

}  // namespace ms
