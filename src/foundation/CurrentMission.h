#pragma once
// The mission the player chose in the menu, as the store hands it to the gameplay scene: the mode
// under "TimeMode" (0 classic, 1 time trial) and each mode's own mission number. A number not
// stored yet is the first mission.

#include <optional>

namespace ms {

class PrefStore;

enum class MissionMode { Classic, TimeTrial };

class CurrentMission {
 public:
  static constexpr int kDefaultNumber = 1;

  // The stored mode; nothing when the store holds neither 0 nor 1.
  static std::optional<MissionMode> Mode(const PrefStore& prefs);
  static int Number(const PrefStore& prefs, MissionMode mode);
};

}  // namespace ms
