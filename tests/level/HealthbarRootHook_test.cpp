/*
 * Tests that the root object made for the first health bar is registered with GameplayControl, and
 * that bars also work in a scene without that controller. Each test adds bars to enemies and steps
 * one frame, after which the root can be found by its name.
 */
#include "level/HealthbarRootHook.h"

#include <gtest/gtest.h>

#include "kits/EnemyDamage.h"
#include "kits/HealthBar.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(HealthbarRootHook, TheFirstBarRegistersTheRootAndLaterBarsLeaveItSo) {
  Engine engine{WithHeadlessHost()};
  HealthbarRootHook::Install(engine);
  GameObject& ui = engine.CreateObject("GameplayControl");
  GameplayControl& control = ui.AddComponent<GameplayControl>();
  control.SetEnabled(false);  // only its registration is under test
  for (const char* name : {"First", "Second"}) {
    GameObject& enemy = engine.CreateObject(name);
    enemy.AddComponent<EnemyDamage>();
    enemy.AddComponent<HealthBar>();
  }
  engine.Step();
  GameObject* root = engine.Find("HealthbarRoot");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(control.HealthbarRoot.get(), root);

  GameObject& stranger = engine.CreateObject("HealthbarRoot (other)");
  // Serves as a marker: if the third bar registered the root again, it would replace this value.
  control.HealthbarRoot = &stranger;
  GameObject& third = engine.CreateObject("Third");
  third.AddComponent<EnemyDamage>();
  third.AddComponent<HealthBar>();
  engine.Step();
  EXPECT_EQ(control.HealthbarRoot.get(), &stranger) << "a root found in place is not registered again";
}

TEST(HealthbarRootHook, WithoutAMissionControllerTheBarsStillGetTheirRoot) {
  Engine engine{WithHeadlessHost()};
  HealthbarRootHook::Install(engine);
  GameObject& enemy = engine.CreateObject("Enemy");
  enemy.AddComponent<EnemyDamage>();
  enemy.AddComponent<HealthBar>();
  // With no GameplayControl there is nothing to register with, yet the root must be created all
  // the same.
  engine.Step();
  EXPECT_NE(engine.Find("HealthbarRoot"), nullptr);
}

}  // namespace
}  // namespace ms
