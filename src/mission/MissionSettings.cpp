/*
 * Writes the pause screen's audio, fire and look settings to the PrefStore and passes on to
 * GameplayControl what the running mission needs.
 */
#include "mission/MissionSettings.h"

#include "foundation/PrefKeys.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"

namespace ms {

void MissionSettings::SetAudioSwitch(void (*set)(PrefStore&, bool), bool on) {
  set(c_.engine().prefs(), on);
  // Has to follow the store, because MissionSetup::ApplySound works from the stored switches.
  c_.AdjustSound();
}

void MissionSettings::StoreAutoFire() {
  const Toggle* toggle = c_.autoFire.get();
  if (!toggle) return;
  const int v = toggle->isOn() ? 1 : 0;
  c_.engine().prefs().SetInt(prefkeys::Fire, v);
  c_.fireType = v;
}

void MissionSettings::StoreMouseSensitivity() {
  if (const Slider* slider = c_.mouseSlider.get())
    c_.engine().prefs().SetFloat(prefkeys::MouseSensitivity, slider->value());
}

}  // namespace ms
