/*
 * Checks that a body part passes its hits to the EnemyDamage it refers to, multiplied by its own
 * factor, and that it does nothing once that enemy is destroyed. Kills are counted through the
 * engine's kill hook, the same one a direct hit on the body reaches.
 */
#include "kits/BodyPart.h"

#include <gtest/gtest.h>

#include "kits/EnemyDamage.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(BodyPart, ForwardsAHitToItsEnemyScaledByTheMultiplierAndCountedLikeABodyHit) {
  Engine engine{WithHeadlessHost()};
  GameObject& body = engine.CreateObject("Enemy");
  EnemyDamage& enemy = body.AddComponent<EnemyDamage>();  // 100 hit points
  BodyPart& head = engine.CreateObject("Head", &body).AddComponent<BodyPart>();
  head.enemy = &enemy;
  head.damageMultiplier = 2;
  int kills = 0;
  EnemyDamage::hooks(engine).onKilledHook = [&](EnemyDamage& e) {
    EXPECT_EQ(&e, &enemy);
    ++kills;
  };

  // 30 × 2 = 60 leaves 40 of the 100 hit points. The second hit takes another 60 and kills; the
  // third lands on a dead enemy and must not count again.
  head.ApplyDamage(30, Vector3::Forward(), Vector3::Forward(), nullptr, true, false);
  EXPECT_FLOAT_EQ(enemy.hitPoints, 40);
  head.ApplyDamage(30, Vector3::Forward(), Vector3::Forward(), nullptr, true, false);
  head.ApplyDamage(30, Vector3::Forward(), Vector3::Forward(), nullptr, true, false);
  EXPECT_EQ(kills, 1);
}

TEST(BodyPart, APartWhoseEnemyIsGoneIgnoresTheHit) {
  Engine engine{WithHeadlessHost()};
  GameObject& body = engine.CreateObject("Enemy");
  EnemyDamage& enemy = body.AddComponent<EnemyDamage>();
  BodyPart& arm = engine.CreateObject("Arm").AddComponent<BodyPart>();  // not a child: it outlives the body
  arm.enemy = &enemy;
  int kills = 0;
  EnemyDamage::hooks(engine).onKilledHook = [&](EnemyDamage&) { ++kills; };
  engine.Destroy(&body);
  // Carries out the destroy without running a frame, so the part's reference reads null before the
  // first hit.
  engine.ApplyPendingDestroys();
  ASSERT_EQ(arm.enemy.get(), nullptr);

  for (int hit = 0; hit < 5; ++hit) arm.ApplyDamage(1000, Vector3::Forward(), Vector3::Forward(), nullptr, true, false);
  // Gives any delayed effect of the five hits time to show up in the kill count, the store or the
  // log.
  engine.RunFrames(2);
  EXPECT_EQ(kills, 0);
  EXPECT_TRUE(engine.prefs().Entries().empty());  // no kill reached the store
  for (const LogLine& line : engine.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace ms
