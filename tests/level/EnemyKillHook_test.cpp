/*
 * Tests the kill count that EnemyKillHook keeps in the EnemyKilled pref, and that a kill sets the
 * time scale back to 1. Damage goes straight into EnemyDamage or through a BodyPart linked to it,
 * and the count is read back right after the hit, with no frame in between.
 */
#include "level/EnemyKillHook.h"

#include <gtest/gtest.h>

#include "kits/BodyPart.h"
#include "kits/EnemyDamage.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class EnemyKillHookTest : public ::testing::Test {
 protected:
  EnemyKillHookTest() { EnemyKillHook::Install(engine); }
  EnemyDamage& Spawn(const char* name) { return engine.CreateObject(name).AddComponent<EnemyDamage>(); }
  static void Hit(EnemyDamage& enemy, float damage) {
    enemy.ApplyDamage(damage, Vector3::Forward(), {}, nullptr, true, false, nullptr, 0);
  }
  int Killed() { return engine.prefs().GetInt("EnemyKilled", 0); }
  Engine engine{WithHeadlessHost()};
};

TEST_F(EnemyKillHookTest, EachEnemyIsCountedOnceHoweverOftenItIsHit) {
  EnemyDamage& enemy = Spawn("Enemy");
  Hit(enemy, 60);
  EXPECT_EQ(Killed(), 0);
  // The first 60 left the enemy alive; this one brings the total to 120 and kills it.
  Hit(enemy, 60);
  EXPECT_EQ(Killed(), 1);
  Hit(enemy, 60);
  Hit(enemy, 1000);
  EXPECT_EQ(Killed(), 1) << "hits on the dead change nothing";
}

TEST_F(EnemyKillHookTest, KillsInOneFrameAndThroughBodyPartsAllAddUp) {
  // Starting at 4 shows that kills add to the stored count, 4 + 2 = 6, and do not overwrite it.
  engine.prefs().SetInt("EnemyKilled", 4);
  EnemyDamage& first = Spawn("First");
  EnemyDamage& second = Spawn("Second");
  BodyPart& head = engine.CreateObject("Head", &second.gameObject()).AddComponent<BodyPart>();
  head.enemy = &second;
  Hit(first, 500);
  head.ApplyDamage(500, Vector3::Forward(), {}, nullptr, true, false);
  EXPECT_EQ(Killed(), 6);
}

TEST_F(EnemyKillHookTest, AKillEndsSlowMotionBeforeTheDeathListenersRun) {
  EnemyDamage& enemy = Spawn("Enemy");
  // A kill gives neither value as -1, so the checks below also fail if the listener never runs.
  float scaleSeenByListener = -1;
  int countSeenByListener = -1;
  enemy.deathEvent.AddListener("probe", [&] {
    scaleSeenByListener = engine.time().timeScale();
    countSeenByListener = Killed();
  });
  engine.time().SetTimeScale(0.0001f);
  Hit(enemy, 500);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(scaleSeenByListener, 1);
  EXPECT_EQ(countSeenByListener, 1);
}

}  // namespace
}  // namespace ms
