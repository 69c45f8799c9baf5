#pragma once
// The two play modes and how many missions each has: the level list's chapters, the mission table's
// limits, the last classic mission that moves on, and the autoplay bot's campaign all count these.

namespace ms {

enum class MissionMode { Classic, TimeTrial };

inline constexpr int kClassicMissions = 90;
inline constexpr int kTimeTrialMissions = 60;

constexpr int MissionCount(MissionMode mode) {
  return mode == MissionMode::Classic ? kClassicMissions : kTimeTrialMissions;
}

}  // namespace ms
