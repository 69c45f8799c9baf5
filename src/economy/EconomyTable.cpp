/*
 * Works out mission payouts from the table's numbers and fetches the table kept in the engine's
 * slots.
 */
#include "economy/EconomyTable.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"

namespace ms {

std::int32_t EconomyTable::MissionReward(int mission) const {
  using Limits = std::numeric_limits<std::int32_t>;
  // Summed in 64 bits so that large numbers clamp instead of overflowing; mission 3 pays 200 + 50
  // × 3 = 350 by default.
  const std::int64_t reward = std::int64_t{missionRewardBase} + std::int64_t{missionRewardPerMission} * mission;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(reward, Limits::min(), Limits::max()));
}

std::int32_t EconomyTable::SkipReward(int mission) const {
  if (mission < 1 || mission > static_cast<int>(skipRewards.size())) return 0;
  return skipRewards[static_cast<std::size_t>(mission - 1)];
}

EconomyTable& EconomyTable::Of(Engine& engine) { return engine.slots().Get<EconomyTable>(); }

}  // namespace ms
