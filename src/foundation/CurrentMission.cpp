/*
 * Reads and writes the chosen mode and mission numbers. Every number access takes its key from
 * NumberKey, so what Store writes for a mode is what Number and ToPlay read back.
 */
#include "foundation/CurrentMission.h"

#include <string_view>

#include "foundation/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace ms {

namespace {
std::string_view NumberKey(MissionMode mode) {
  return mode == MissionMode::Classic ? prefkeys::LevelCount : prefkeys::TimeTrialLevelCount;
}
}  // namespace

std::optional<MissionMode> CurrentMission::Mode(const PrefStore& prefs) {
  return ModeOf(prefs.GetInt(prefkeys::TimeMode, StoredValue(MissionMode::Classic)));
}

std::optional<MissionMode> CurrentMission::ModeOf(int storedMode) {
  for (const MissionMode mode : {MissionMode::Classic, MissionMode::TimeTrial})
    if (storedMode == StoredValue(mode)) return mode;
  return std::nullopt;
}

int CurrentMission::Number(const PrefStore& prefs, MissionMode mode) {
  return prefs.GetInt(NumberKey(mode), kNoneStored);
}

// The fallback applies only when the key is absent: a stored 0 comes back as 0, not as 1.
int CurrentMission::ToPlay(const PrefStore& prefs, MissionMode mode) {
  return prefs.GetInt(NumberKey(mode), kFirstMission);
}

void CurrentMission::Store(PrefStore& prefs, MissionMode mode, int number) {
  prefs.SetInt(NumberKey(mode), number);
}

}  // namespace ms
