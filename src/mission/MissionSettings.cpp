#include "mission/MissionSettings.h"

#include "foundation/AnalyticsReport.h"
#include "foundation/AudioSettings.h"
#include "foundation/PrefKeys.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"

namespace ms {

// Each button shows the switch's current state; tapping it turns the switch the other way.
void MissionSettings::MusicOn() { SetAudioSwitch(&AudioSettings::SetMusic, false); }

void MissionSettings::MusicOff() { SetAudioSwitch(&AudioSettings::SetMusic, true); }

void MissionSettings::SoundOn() { SetAudioSwitch(&AudioSettings::SetSound, false); }

void MissionSettings::SoundOff() { SetAudioSwitch(&AudioSettings::SetSound, true); }

void MissionSettings::SetAudioSwitch(void (*set)(PrefStore&, bool), bool on) {
  set(c_.engine().prefs(), on);
  c_.AdjustSound();
}

void MissionSettings::OnAutoFire() {
  const Toggle* toggle = c_.autoFire.get();
  if (!toggle) return;
  const int v = toggle->isOn() ? 1 : 0;
  c_.engine().prefs().SetInt(prefkeys::Fire, v);
  c_.fireType = v;
}

void MissionSettings::OnMouseSensitivity() {
  if (const Slider* slider = c_.mouseSlider.get())
    c_.engine().prefs().SetFloat(prefkeys::MouseSensitivity, slider->value());
}

void MissionSettings::OnMoreGames() { c_.engine().services().OpenURL(c_.developerPageAddress); }

void MissionSettings::OpenLink(std::string url) { c_.engine().services().OpenURL(url); }

void MissionSettings::Pause_Home() { AnalyticsReport::Send(c_.engine(), "Pause_HomeV"); }

void MissionSettings::Pause_Restart() { AnalyticsReport::Send(c_.engine(), "Pause_RestartV"); }

void MissionSettings::Win_Home() { AnalyticsReport::Send(c_.engine(), "Win_HomeV"); }

void MissionSettings::Win_Restart() { AnalyticsReport::Send(c_.engine(), "Win_RestartV"); }

void MissionSettings::Lose_Home() { AnalyticsReport::Send(c_.engine(), "Lose_HomeV"); }

void MissionSettings::Lose_Restart() { AnalyticsReport::Send(c_.engine(), "Lose_RestartV"); }

}  // namespace ms
