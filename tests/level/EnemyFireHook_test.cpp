/*
 * Tests the damage an enemy gets from the stored LevelNumber through EnemyFireHook. The fixture
 * installs the hook before any enemy exists; the tests then read the damage field after a frame,
 * or measure the health a player loses to each shot.
 */
#include "level/EnemyFireHook.h"

#include <gtest/gtest.h>

#include "kits/EnemyAttack.h"
#include "kits/FPSPlayer.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class EnemyFireHookTest : public ::testing::Test {
 protected:
  EnemyFireHookTest() { EnemyFireHook::Install(engine); }
  Engine engine{WithHeadlessHost()};
};

TEST_F(EnemyFireHookTest, TheBaseDamageIsOnePlusAHundredthOfTheStoredStep) {
  // The damage is 1 + LevelNumber / 100: 50 gives 1.5, -100 cancels it to 0, and a missing key
  // counts as 0.
  const struct {
    bool stored;
    int levelNumber;
    float damage;
  } cases[] = {{false, 0, 1.0f}, {true, 50, 1.5f}, {true, -100, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelNumber);
    if (c.stored) engine.prefs().SetInt("LevelNumber", c.levelNumber);
    else engine.prefs().DeleteKey("LevelNumber");
    EnemyAttack& attack = engine.CreateObject("Enemy").AddComponent<EnemyAttack>();
    engine.Step();
    EXPECT_FLOAT_EQ(attack.damage, c.damage);
    EXPECT_EQ(attack.levelNumber, c.levelNumber);
  }
}

TEST_F(EnemyFireHookTest, WithNoStepStoredEachHitDealsBetweenOneAndTwo) {
  EnemyAttack& attack = engine.CreateObject("Enemy").AddComponent<EnemyAttack>();
  attack.fireRate = 0;
  FPSPlayer& player = engine.CreateObject("Player").AddComponent<FPSPlayer>();
  // Far more than 200 hits of at most 2 can use up. Floats just below this size are 0.0625 apart,
  // and as 1 and 2 are multiples of that, rounding cannot push a hit past the bounds.
  player.hitPoints = 1e6f;
  engine.Step();
  for (int shot = 0; shot < 200; ++shot) {
    const float before = player.hitPoints;
    ASSERT_TRUE(attack.Shoot(player));
    const float dealt = before - player.hitPoints;
    EXPECT_GE(dealt, 1.0f);
    EXPECT_LE(dealt, 2.0f);
    engine.Step();
  }
}

}  // namespace
}  // namespace ms
