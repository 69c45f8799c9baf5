/*
 * Tests the extra health that EnemyToughnessHook gives an enemy each time it is enabled, written
 * to both hitPoints and initialHitPoints. The hook must be installed before Spawn: adding the
 * component to an active object enables it at once, and the tests read the result without stepping
 * a frame.
 */
#include "level/EnemyToughnessHook.h"

#include <gtest/gtest.h>

#include "kits/EnemyDamage.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class EnemyToughnessHookTest : public ::testing::Test {
 protected:
  EnemyToughnessHookTest() { EnemyToughnessHook::Install(engine); }
  // An enemy authored with 100 hit points, enabled by its creation.
  EnemyDamage& Spawn() { return engine.CreateObject("Enemy").AddComponent<EnemyDamage>(); }
  Engine engine{WithHeadlessHost()};
};

TEST_F(EnemyToughnessHookTest, AddsTwentyHitPointsPerClassicMissionAndMakesThemTheFullHealth) {
  // Level 5 gives 100 + 5 * 20 = 200, -2 lowers the health to 60, and a missing key counts as 0.
  const struct {
    bool stored;
    int levelCount;
    float hitPoints;
  } cases[] = {{true, 5, 200}, {true, 1, 120}, {false, 0, 100}, {true, -2, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelCount);
    if (c.stored) engine.prefs().SetInt("LevelCount", c.levelCount);
    else engine.prefs().DeleteKey("LevelCount");
    const EnemyDamage& enemy = Spawn();
    EXPECT_FLOAT_EQ(enemy.hitPoints, c.hitPoints);
    EXPECT_FLOAT_EQ(enemy.initialHitPoints, c.hitPoints);
  }
}

TEST_F(EnemyToughnessHookTest, ARenabledEnemyIsRaisedAgain) {
  engine.prefs().SetInt("LevelCount", 5);
  EnemyDamage& enemy = Spawn();
  // The bonus goes on top of the current health, so it piles up: 200 after creation, then 200 +
  // 100 = 300.
  enemy.gameObject().SetActive(false);
  enemy.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(enemy.hitPoints, 300);
  EXPECT_FLOAT_EQ(enemy.initialHitPoints, 300);
}

TEST_F(EnemyToughnessHookTest, TimeTrialsUseTheClassicNumberToo) {
  engine.prefs().SetInt("TimeMode", 1);
  engine.prefs().SetInt("TimeTrialLevelCount", 9);
  // This count gives 100 + 2 * 20 = 140; the time trial's 9 would give 280.
  engine.prefs().SetInt("LevelCount", 2);
  EXPECT_FLOAT_EQ(Spawn().hitPoints, 140);
}

}  // namespace
}  // namespace ms
