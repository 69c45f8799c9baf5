/*
 * Pins the reward formula at sample missions and at the integer limit, and keeps one engine's
 * table apart from another's.
 */
#include "economy/EconomyTable.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(EconomyTable, AMissionPaysItsBaseAndItsShareOfTheNumberWithoutWrapping) {
  EconomyTable economy;
  // The expected rewards follow 200 + 50 × mission: mission 10 gives 200 + 500 = 700.
  const struct {
    int mission, reward;
  } cases[] = {{1, 250}, {10, 700}, {60, 3200}};
  for (const auto& c : cases) EXPECT_EQ(economy.MissionReward(c.mission), c.reward) << "mission " << c.mission;
  // Adding mission 90's share would overflow from here, so the sum must stop at the maximum.
  economy.missionRewardBase = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(economy.MissionReward(90), std::numeric_limits<std::int32_t>::max());
}

TEST(EconomyTable, EachEngineHasItsOwnStartingFromTheDefaults) {
  Engine engine{WithHeadlessHost()};
  EXPECT_EQ(EconomyTable::Of(engine), EconomyTable{});
  EconomyTable::Of(engine).continueBonus = 1;
  Engine other{WithHeadlessHost()};
  EXPECT_EQ(EconomyTable::Of(other).continueBonus, 400);
  EXPECT_EQ(EconomyTable::Of(engine).continueBonus, 1);
}

}  // namespace
}  // namespace ms
