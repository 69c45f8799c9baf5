#include "foundation/CurrentMission.h"

#include "foundation/PrefKeys.h"
#include "platform/store/PrefStore.h"

namespace ms {

std::optional<MissionMode> CurrentMission::Mode(const PrefStore& prefs) {
  switch (prefs.GetInt(prefkeys::TimeMode, 0)) {
    case 0: return MissionMode::Classic;
    case 1: return MissionMode::TimeTrial;
    default: return std::nullopt;
  }
}

int CurrentMission::Number(const PrefStore& prefs, MissionMode mode) {
  return prefs.GetInt(mode == MissionMode::Classic ? prefkeys::LevelCount : prefkeys::TimeTrialLevelCount,
                      kDefaultNumber);
}

}  // namespace ms
