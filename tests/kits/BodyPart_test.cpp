#include "kits/BodyPart.h"

#include <gtest/gtest.h>

#include "KitHookGuard.h"
#include "kits/EnemyDamage.h"
#include "platform/Engine.h"

namespace ms {
namespace {

TEST(BodyPart, ForwardsAHitToItsEnemyScaledByTheMultiplierAndCountedLikeABodyHit) {
  KitHookGuard hooks;
  Engine engine;
  GameObject& body = engine.CreateObject("Enemy");
  EnemyDamage& enemy = body.AddComponent<EnemyDamage>();  // 100 hit points
  BodyPart& head = engine.CreateObject("Head", &body).AddComponent<BodyPart>();
  head.enemy = &enemy;
  head.damageMultiplier = 2;
  int kills = 0;
  EnemyDamage::onKilledHook = [&](EnemyDamage& e) {
    EXPECT_EQ(&e, &enemy);
    ++kills;
  };

  head.ApplyDamage(30, Vector3::Forward(), Vector3::Forward(), nullptr, true, false);
  EXPECT_FLOAT_EQ(enemy.hitPoints, 40);
  head.ApplyDamage(30, Vector3::Forward(), Vector3::Forward(), nullptr, true, false);
  head.ApplyDamage(30, Vector3::Forward(), Vector3::Forward(), nullptr, true, false);
  EXPECT_EQ(kills, 1);
}

TEST(BodyPart, APartWhoseEnemyIsGoneIgnoresTheHit) {
  Engine engine;
  BodyPart& part = engine.CreateObject("Arm").AddComponent<BodyPart>();
  part.ApplyDamage(30, {}, {}, nullptr, true, false);  // no enemy set: nothing to reach, nothing breaks
  SUCCEED();
}

}  // namespace
}  // namespace ms
