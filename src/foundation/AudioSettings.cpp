/*
 * Keeps both switches as integers and reads them through one helper, so sound and music follow the
 * same mapping.
 */
#include "foundation/AudioSettings.h"

#include <string_view>

#include "foundation/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace ms {

namespace {
// A missing key reads as 0 and so as off; a stored 2 gives nothing, leaving the choice to the
// caller.
std::optional<bool> ReadSwitch(const PrefStore& prefs, std::string_view key) {
  const int stored = prefs.GetInt(key, 0);
  if (stored == 1) return true;
  if (stored == 0) return false;
  return std::nullopt;
}
}  // namespace

std::optional<bool> AudioSettings::Sound(const PrefStore& prefs) { return ReadSwitch(prefs, prefkeys::Sound); }
std::optional<bool> AudioSettings::Music(const PrefStore& prefs) { return ReadSwitch(prefs, prefkeys::Music); }
void AudioSettings::SetSound(PrefStore& prefs, bool on) { prefs.SetInt(prefkeys::Sound, on ? 1 : 0); }
void AudioSettings::SetMusic(PrefStore& prefs, bool on) { prefs.SetInt(prefkeys::Music, on ? 1 : 0); }

}  // namespace ms
