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
  return ModeOf(prefs.GetInt(prefkeys::TimeMode, 0));
}

std::optional<MissionMode> CurrentMission::ModeOf(int storedMode) {
  switch (storedMode) {
    case 0: return MissionMode::Classic;
    case 1: return MissionMode::TimeTrial;
    default: return std::nullopt;
  }
}

int CurrentMission::Number(const PrefStore& prefs, MissionMode mode) {
  return prefs.GetInt(NumberKey(mode), kNoneStored);
}

int CurrentMission::ToPlay(const PrefStore& prefs, MissionMode mode) {
  return prefs.GetInt(NumberKey(mode), kFirstMission);
}

void CurrentMission::Store(PrefStore& prefs, MissionMode mode, int number) {
  prefs.SetInt(NumberKey(mode), number);
}

}  // namespace ms
