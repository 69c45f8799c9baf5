/*
 * Checks an enemy's shots at a player in a headless engine: how much each takes off, how soon the
 * next may follow, and that a disabled attack deals nothing. The fixture makes one enemy and one
 * player; each test steps the engine so that the attack has its first frame, then calls Shoot and
 * reads its result or the player's hit points.
 */
#include "kits/EnemyAttack.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kits/FPSPlayer.h"
#include "kits/KitRandom.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class EnemyAttackTest : public ::testing::Test {
 protected:
  EnemyAttackTest()
      : attack(engine.CreateObject("Enemy").AddComponent<EnemyAttack>()),
        player(engine.CreateObject("Player").AddComponent<FPSPlayer>()) {}

  // Declared before the references: members are built in this order, and both objects are created
  // in the engine.
  Engine engine{WithHeadlessHost()};
  EnemyAttack& attack;
  FPSPlayer& player;
};

TEST_F(EnemyAttackTest, EachShotDealsBetweenTheBaseSetOnTheFirstFrameAndTwiceTheBase) {
  for (const float base : {1.0f, 1.5f, 0.25f, 7.0f}) {
    SCOPED_TRACE(base);
    KitRandom::SetSeed(engine, KitRandom::kDefaultSeed);
    EnemyAttack::hooks(engine).onStartHook = [base](EnemyAttack& a) { a.damage = base; };
    EnemyAttack& fresh = engine.CreateObject("Enemy").AddComponent<EnemyAttack>();
    engine.Step();
    ASSERT_FLOAT_EQ(fresh.damage, base);

    // Starts above the largest roll allowed, 2 * base, so the first shot replaces it.
    float lowest = 3 * base, highest = 0;
    for (int shot = 0; shot < 2000; ++shot) {
      engine.RunSeconds(fresh.fireRate);
      // Refilled before each shot, so that 100 minus what is left is this shot's damage alone.
      player.hitPoints = 100;
      ASSERT_TRUE(fresh.Shoot(player));
      const float dealt = 100 - player.hitPoints;
      ASSERT_GE(dealt, base - 1e-4f) << "shot " << shot;
      ASSERT_LE(dealt, 2 * base + 1e-4f) << "shot " << shot;
      lowest = std::min(lowest, dealt);
      highest = std::max(highest, dealt);
    }
    // The rolls spread over the whole range, not a fixed amount.
    EXPECT_LT(lowest, base * 1.05f);
    EXPECT_GT(highest, base * 1.95f);
  }
}

TEST_F(EnemyAttackTest, ShotsFollowTheRateOfFire) {
  attack.fireRate = 0.5f;
  engine.Step();
  EXPECT_TRUE(attack.Shoot(player));
  EXPECT_FALSE(attack.Shoot(player)) << "a second shot in the same instant";
  engine.RunSeconds(0.4);
  EXPECT_FALSE(attack.Shoot(player));
  engine.RunSeconds(0.1);
  EXPECT_TRUE(attack.Shoot(player));
}

TEST_F(EnemyAttackTest, AStoppedAttackDoesNotShoot) {
  engine.Step();
  attack.SetEnabled(false);
  EXPECT_FALSE(attack.Shoot(player));
  EXPECT_FLOAT_EQ(player.hitPoints, 100);
}

}  // namespace
}  // namespace ms
