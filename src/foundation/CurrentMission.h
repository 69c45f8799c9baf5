#pragma once
// The mission the player chose in the menu, as the store hands it to the gameplay scene: the mode
// under "TimeMode" (0 classic, 1 time trial) and each mode's own mission number.
//
// A number not stored reads as 0, as every reader but one sees it: the level scripts, the enemy
// toughness and the countdown read the classic number in both modes, so in a time-trial mission
// on a fresh store they see 0 and leave the mission as the scene has it. Only the mission to play
// falls back to the first mission (`ToPlay`), which the mission controller starts and the autoplay
// bot predicts.

#include <optional>

#include "foundation/MissionModes.h"

namespace ms {

class PrefStore;

class CurrentMission {
 public:
  static constexpr int kNoneStored = 0;
  static constexpr int kFirstMission = 1;

  // The stored mode; nothing when the store holds neither 0 nor 1.
  static std::optional<MissionMode> Mode(const PrefStore& prefs);
  // The mode a stored "TimeMode" value stands for; nothing for any value but 0 and 1.
  static std::optional<MissionMode> ModeOf(int storedMode);
  // The value "TimeMode" holds for `mode`.
  static constexpr int StoredValue(MissionMode mode) { return mode == MissionMode::Classic ? 0 : 1; }
  // The mode's stored mission number, `kNoneStored` when there is none.
  static int Number(const PrefStore& prefs, MissionMode mode);
  // The mission the gameplay scene plays in this mode: the stored number, else the first mission.
  static int ToPlay(const PrefStore& prefs, MissionMode mode);
  static void Store(PrefStore& prefs, MissionMode mode, int number);
};

}  // namespace ms
