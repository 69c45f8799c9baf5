/*
 * Runs an enemy and a player in a headless engine and judges the enemy from outside, by the
 * player's hit points falling or by the enemy's yaw after some simulated seconds. The enemy's AI,
 * attack and damage components share one object, and the player is a second, tagged object. Tests
 * move the player, place walls between the two and let time run. State carries over from one check
 * to the next within a test, so walls and positions have to be reset on purpose.
 */
#include "kits/EnemyAI.h"

#include <gtest/gtest.h>

#include <functional>

#include "kits/EnemyAttack.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

// An enemy soldier at the origin facing +x, and the player `distance` ahead along +z.
class EnemyAITest : public ::testing::Test {
 protected:
  EnemyAITest()
      : enemyObject(engine.CreateObject("Enemy")),
        ai(enemyObject.AddComponent<EnemyAI>()),
        attack(enemyObject.AddComponent<EnemyAttack>()),
        enemy(enemyObject.AddComponent<EnemyDamage>()),
        playerObject(engine.CreateObject("Player")),
        player(playerObject.AddComponent<FPSPlayer>()) {
    enemyObject.transform().localRotation = Quaternion::Euler(0, 90, 0);
    enemyObject.AddComponent<CapsuleCollider>().center = {0, 1, 0};
    playerObject.SetTag("Player");
    playerObject.AddComponent<CapsuleCollider>().center = {0, 1, 0};
    // Enough to outlast the shots of a whole test. Floats of this size step by 0.0625, so ordinary
    // damage still shows as a drop.
    player.hitPoints = 1e6f;
  }
  // The box is centred at height 1, like the capsules, and spans x from -3 to 3 and y from -1 to
  // 3, which covers the straight line between the two.
  void PlaceWall(float z, int layer) {
    GameObject& wall = engine.CreateObject("Wall");
    wall.SetLayer(layer);
    wall.transform().localPosition = {0, 1, z};
    wall.AddComponent<BoxCollider>().size = {6, 4, 0.5f};
  }
  // Whether the player took any damage over two seconds of play.
  bool PlayerWasShot() {
    // Asking has a side effect: the clock moves on two seconds and the player keeps the damage, so
    // just the drop since this point counts.
    const float before = player.hitPoints;
    engine.RunSeconds(2);
    return player.hitPoints < before;
  }

  // Must stay the first member: the references below are bound to objects this engine creates, and
  // members initialise in declaration order.
  Engine engine{WithHeadlessHost()};
  GameObject& enemyObject;
  EnemyAI& ai;
  EnemyAttack& attack;
  EnemyDamage& enemy;
  GameObject& playerObject;
  FPSPlayer& player;
};

TEST_F(EnemyAITest, ShootsOnlyWhileThePlayerIsInRangeAndInSight) {
  struct Case {
    const char* what;
    float distance;
    float wallAt;  // 0: no wall
    int wallLayer;
    bool shot;
  };
  // Sets every bit but that of layer 9, so colliders on that layer do not block the enemy's view.
  ai.sightMask = ~(1u << 9);
  for (const Case c : {Case{"in range, nothing between", 10, 0, 0, true}, Case{"at the edge of range", 39, 0, 0, true},
                       Case{"out of range", 45, 0, 0, false}, Case{"behind a wall", 10, 5, 0, false},
                       Case{"behind glass the eyes see through", 10, 5, 9, true}}) {
    SCOPED_TRACE(c.what);
    Engine& e = engine;
    for (GameObject* wall : e.objects())
      if (wall->name() == "Wall") e.Destroy(wall);
    // Finishes the removal before the next row is set up, or the previous row's wall could still
    // block the view.
    e.ApplyPendingDestroys();
    playerObject.transform().localPosition = {0, 0, c.distance};
    if (c.wallAt > 0) PlaceWall(c.wallAt, c.wallLayer);
    EXPECT_EQ(PlayerWasShot(), c.shot);
    // Range ignores sight: behind the wall at distance 10 the player is not shot, yet still counts
    // as in range.
    EXPECT_EQ(ai.InRange(), c.distance <= ai.attackRange);
  }
}

TEST_F(EnemyAITest, TurnsToFaceThePlayerAtItsTurnSpeed) {
  // At 90 degrees per second the yaw falls from 90 to 45 in half a second. The next full second
  // needs just half of its time to reach 0, so the check there also shows that the turn does not
  // overshoot.
  ai.turnSpeed = 90;
  playerObject.transform().localPosition = {0, 0, 10};  // 90 degrees to the enemy's left
  engine.RunSeconds(0.5);
  EXPECT_NEAR(enemyObject.transform().rotation().EulerAngles().y, 45, 1.0f);
  engine.RunSeconds(1);
  EXPECT_NEAR(enemyObject.transform().rotation().EulerAngles().y, 0, 1e-3f);
  // Come to rest, it turns again as soon as the player moves.
  playerObject.transform().localPosition = {-10, 0, 0};
  engine.RunSeconds(0.5);
  EXPECT_NEAR(enemyObject.transform().rotation().EulerAngles().y, -45, 1.0f);
}

// An enemy that keeps looking along the same line at the same wall sees the player the moment the
// wall stops blocking it, however it stops, and loses sight again when it blocks once more.
TEST_F(EnemyAITest, SeesPastAWallTheFrameItStopsBlocking) {
  ai.sightMask = ~(1u << 9);
  playerObject.transform().localPosition = {0, 0, 10};
  PlaceWall(5, 0);
  GameObject& wall = *engine.Find("Wall");
  BoxCollider& box = *wall.GetComponent<BoxCollider>();
  struct Case {
    const char* what;
    std::function<void()> clear;
    std::function<void()> block;
  };
  // Each pair changes one property and puts it back. The low box spans heights 0.75 to 1.25, and
  // the sight line must pass outside that band.
  const Case cases[] = {
      {"switched off", [&] { box.SetEnabled(false); }, [&] { box.SetEnabled(true); }},
      {"hidden", [&] { wall.SetActive(false); }, [&] { wall.SetActive(true); }},
      {"on a layer the eyes see through", [&] { wall.SetLayer(9); }, [&] { wall.SetLayer(0); }},
      {"made a trigger", [&] { box.isTrigger = true; }, [&] { box.isTrigger = false; }},
      {"moved aside", [&] { wall.transform().localPosition = {20, 1, 5}; }, [&] { wall.transform().localPosition = {0, 1, 5}; }},
      {"made low", [&] { box.size = {6, 0.5f, 0.5f}; }, [&] { box.size = {6, 4, 0.5f}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // From the second row on, this also proves that the previous row's block took effect; the
    // check after the loop does so for the last row.
    EXPECT_FALSE(PlayerWasShot());
    c.clear();
    EXPECT_TRUE(PlayerWasShot());
    c.block();
  }
  EXPECT_FALSE(PlayerWasShot());
}

TEST_F(EnemyAITest, TheFightEndsWithEitherDeath) {
  playerObject.transform().localPosition = {0, 0, 10};
  enemy.ApplyDamage(1000, {}, {}, nullptr, true, false, nullptr, 0);
  EXPECT_FALSE(PlayerWasShot()) << "a dead enemy";

  // With the first enemy hidden, Enemy2 is the one left that could shoot.
  EnemyAITest::enemyObject.SetActive(false);
  GameObject& other = engine.CreateObject("Enemy2");
  other.AddComponent<EnemyAttack>();
  other.AddComponent<EnemyAI>();
  // Gives the new enemy a frame with a living player before that player dies.
  engine.Step();
  player.hitPoints = 50;
  player.ApplyDamage(60);
  // Reads the value left by the fatal hit instead of assuming 50 - 60 = -10, so the test does not
  // depend on clamping.
  const float afterDeath = player.hitPoints;
  engine.RunSeconds(2);
  EXPECT_FLOAT_EQ(player.hitPoints, afterDeath) << "no shots at a dead player";
}

}  // namespace
}  // namespace ms
