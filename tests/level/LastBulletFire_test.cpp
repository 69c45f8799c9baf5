/*
 * Tests the trigger that fires the final bullet from the main camera once EnemyKilled has reached
 * TotalEnemies and oneshot is set to 1. The bullet is built from the template registered under
 * Bullet/Bullet, so the tests can count bullets by name. The once flag starts true and drops to
 * false with the shot.
 */
#include "level/LastBulletFire.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// A main camera and the trigger; the bullet template is a plain marker object.
class LastBulletFireTest : public ::testing::Test {
 protected:
  LastBulletFireTest() {
    GameObject& view = engine.CreateObject("MainCamera");
    view.SetTag("MainCamera");
    view.transform().localPosition = {1, 2, 3};
    view.AddComponent<Camera>();
    engine.resources().RegisterTemplate("Bullet/Bullet", [](Engine& e, GameObject* parent) -> GameObject& {
      return e.CreateObject("Bullet", parent);
    });
    trigger = &engine.CreateObject("LastBulletFire").AddComponent<LastBulletFire>();
  }
  int Bullets() {
    int count = 0;
    // The comparison adds 1 for each match; Find returns a single object and could not reveal a
    // second bullet.
    for (const GameObject* object : engine.objects()) count += object->name() == "Bullet";
    return count;
  }
  Engine engine{WithHeadlessHost()};
  LastBulletFire* trigger = nullptr;
};

TEST_F(LastBulletFireTest, FiresOneBulletFromTheCameraOnceTheLastEnemyIsDownAndTheSwitchIsOn) {
  engine.prefs().SetInt("TotalEnemies", 3);
  engine.prefs().SetInt("EnemyKilled", 2);
  engine.prefs().SetInt("oneshot", 1);
  engine.RunFrames(2);
  EXPECT_TRUE(trigger->once);
  EXPECT_EQ(Bullets(), 0);
  engine.prefs().SetInt("EnemyKilled", 3);
  // The conditions hold for all three frames, so a trigger that stayed armed would leave more than
  // one bullet.
  engine.RunFrames(3);
  EXPECT_FALSE(trigger->once);
  ASSERT_EQ(Bullets(), 1);
  const GameObject* bullet = engine.Find("Bullet");
  EXPECT_EQ(bullet->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(bullet->transform().rotation(), Quaternion::Identity());
}

TEST_F(LastBulletFireTest, WithTheSwitchAbsentNoBulletIsFired) {
  // The counts match, but oneshot is not stored, so the trigger must stay armed.
  engine.prefs().SetInt("TotalEnemies", 2);
  engine.prefs().SetInt("EnemyKilled", 2);
  engine.RunFrames(3);
  EXPECT_TRUE(trigger->once);
  EXPECT_EQ(Bullets(), 0);
}

}  // namespace
}  // namespace ms
