/*
 * Checks that the health bars hang under one shared root object and follow their enemies. The
 * first bar to start looks for the root by name and creates it if there is none, reporting it
 * through a hook; later bars reuse it. Each bar then tracks its enemy's position, health,
 * visibility and end.
 */
#include "kits/HealthBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/EnemyDamage.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class HealthBarTest : public ::testing::Test {
 protected:
  HealthBar& MakeEnemy(const std::string& name) {
    GameObject& object = engine.CreateObject(name);
    object.AddComponent<EnemyDamage>();
    return object.AddComponent<HealthBar>();
  }

  Engine engine{WithHeadlessHost()};
  // The roots passed to the hook, in order; it stays empty if an existing root was used.
  std::vector<GameObject*> registered;
};

TEST_F(HealthBarTest, TheFirstBarCreatesTheSharedRootAndRegistersItOnce) {
  HealthBar::hooks(engine).onRootCreatedHook = [&](GameObject& root) { registered.push_back(&root); };
  HealthBar& first = MakeEnemy("Enemy1");
  HealthBar& second = MakeEnemy("Enemy2");
  // The first two bars start in the same frame, so the second must find the root the first has
  // just made. The third starts a frame later.
  engine.Step();
  HealthBar& later = MakeEnemy("Enemy3");
  engine.Step();

  ASSERT_EQ(registered.size(), 1u);
  GameObject* root = registered.front();
  EXPECT_EQ(root->name(), "HealthbarRoot");
  for (HealthBar* bar : {&first, &second, &later}) {
    ASSERT_TRUE(bar->bar);
    EXPECT_EQ(bar->bar->parent(), root);
  }
}

TEST_F(HealthBarTest, ARootAlreadyInPlaceIsUsedAndNotRegistered) {
  HealthBar::hooks(engine).onRootCreatedHook = [&](GameObject& root) { registered.push_back(&root); };
  GameObject& authored = engine.CreateObject("HealthbarRoot");
  authored.SetActive(false);  // hidden, but still in place
  HealthBar& bar = MakeEnemy("Enemy");
  engine.Step();
  EXPECT_TRUE(registered.empty());
  EXPECT_EQ(bar.bar->parent(), &authored);
}

TEST_F(HealthBarTest, TheBarFollowsItsEnemysHealthAndGoesWithItsDeath) {
  HealthBar& bar = MakeEnemy("Enemy");
  EnemyDamage& enemy = *bar.gameObject().GetComponent<EnemyDamage>();
  enemy.transform().localPosition = {3, 0, 4};
  engine.Step();
  ASSERT_TRUE(bar.fill);
  EXPECT_FLOAT_EQ(bar.fill->fillAmount, 1);
  // The enemy stands at height 0 and the bar floats 2.2 above it.
  EXPECT_EQ(bar.bar->transform().position(), (Vector3{3, 2.2f, 4}));

  enemy.ApplyDamage(25, {}, {}, nullptr, true, false, nullptr, 0);
  engine.Step();
  // 100 - 25 leaves 75 of the initial 100.
  EXPECT_FLOAT_EQ(bar.fill->fillAmount, 0.75f);

  bar.gameObject().SetActive(false);
  // Hiding takes effect at once, with no frame in between.
  EXPECT_FALSE(bar.bar->activeSelf()) << "a hidden enemy hides its bar";
  bar.gameObject().SetActive(true);
  engine.Step();
  EXPECT_TRUE(bar.bar->activeSelf());

  enemy.ApplyDamage(100, {}, {}, nullptr, true, false, nullptr, 0);
  engine.Step();
  EXPECT_FALSE(bar.bar->activeSelf());

  // A copy of the reference, because the component that holds the original is destroyed together
  // with the enemy.
  const Ref<GameObject> made = bar.bar;
  engine.Destroy(&bar.gameObject());
  engine.ApplyPendingDestroys();
  EXPECT_EQ(made, nullptr) << "the bar goes with its enemy";
}

}  // namespace
}  // namespace ms
