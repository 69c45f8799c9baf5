/*
 * Follows an enemy from being enabled to its death: how hit points fall, when a kill is reported,
 * in which order the death steps run and what happens to the body. The tests install hooks on
 * their engine, hit the enemy directly and look at the result, mostly without running a frame, so
 * these effects have to happen inside the call itself.
 */
#include "kits/EnemyDamage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/EnemyAI.h"
#include "kits/EnemyAttack.h"
#include "platform/core/Audio.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// Each test gets its own engine, and the hooks are kept per engine, so a hook set in one test
// needs no clearing for the next.
class EnemyDamageTest : public ::testing::Test {
 protected:
  EnemyDamage& MakeEnemy(float hitPoints) {
    // Authored while hidden, as a scene builds it, so that the engine wakes it with these values.
    GameObject& object = engine.CreateObject("Enemy");
    object.SetActive(false);
    EnemyDamage& enemy = object.AddComponent<EnemyDamage>();
    enemy.hitPoints = hitPoints;
    object.SetActive(true);
    return enemy;
  }
  static void Hit(EnemyDamage& enemy, float damage) {
    enemy.ApplyDamage(damage, Vector3::Forward(), {}, nullptr, true, false, nullptr, 0);
  }

  Engine engine{WithHeadlessHost()};
};

TEST_F(EnemyDamageTest, AKillIsCountedOnceHoweverOftenTheBodyIsHit) {
  int kills = 0;
  EnemyDamage::hooks(engine).onKilledHook = [&](EnemyDamage&) { ++kills; };
  EnemyDamage& enemy = MakeEnemy(50);

  Hit(enemy, 30);
  EXPECT_EQ(kills, 0);
  EXPECT_FLOAT_EQ(enemy.hitPoints, 20);
  Hit(enemy, 20);  // exactly 0 is dead
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(enemy.isDead());
  Hit(enemy, 20);
  Hit(enemy, 1000);
  EXPECT_EQ(kills, 1);
  EXPECT_FLOAT_EQ(enemy.hitPoints, 0) << "a dead enemy takes no more damage";
}

TEST_F(EnemyDamageTest, TheGamesHooksBelongToTheEngineTheyWereSetOn) {
  int kills = 0;
  EnemyDamage::hooks(engine).onKilledHook = [&](EnemyDamage&) { ++kills; };
  {
    // Kept in an inner scope so that this engine is gone before the last hit, which then shows
    // that its end left the first engine's hook in place.
    Engine other{WithHeadlessHost()};
    EXPECT_FALSE(EnemyDamage::hooks(other).onKilledHook) << "a new engine starts without the game's hooks";
    GameObject& object = other.CreateObject("Elsewhere");
    Hit(object.AddComponent<EnemyDamage>(), 1000);
    EXPECT_EQ(kills, 0) << "a kill in another engine does not reach this engine's hook";
  }
  Hit(MakeEnemy(10), 10);
  EXPECT_EQ(kills, 1) << "this engine keeps its hook after the other one is gone";
}

TEST_F(EnemyDamageTest, TwoEnemiesKilledInTheSameFrameAreTwoKills) {
  int kills = 0;
  EnemyDamage::hooks(engine).onKilledHook = [&](EnemyDamage&) { ++kills; };
  EnemyDamage& first = MakeEnemy(10);
  EnemyDamage& second = MakeEnemy(10);
  Hit(first, 10);
  // No frame runs between the two hits, and this one takes more than the enemy has left: 10 - 15
  // is below 0 and still counts as one kill.
  Hit(second, 15);
  EXPECT_EQ(kills, 2);
}

TEST_F(EnemyDamageTest, DeathStepsRunInOrder) {
  std::vector<std::string> steps;
  GameObject& object = engine.CreateObject("Enemy");
  GameObject& rig = engine.CreateObject("Spine", &object);
  rig.SetTag("Flesh");
  AudioSource& voice = object.AddComponent<AudioSource>();
  // The voice must be playing and the rig tagged before the hit, or the recorded steps could not
  // show when each of them changes.
  voice.Play();
  EnemyAI& ai = object.AddComponent<EnemyAI>();
  EnemyAttack& attack = object.AddComponent<EnemyAttack>();
  EnemyDamage& enemy = object.AddComponent<EnemyDamage>();
  enemy.enemiesRig.push_back(&rig);
  // The corpse template is built during the kit's death handling: what it sees is the state
  // between the audio stop and the rig untagging.
  engine.resources().RegisterTemplate("Corpse", [&](Engine& e, GameObject* parent) -> GameObject& {
    steps.push_back(std::string("death handling, voice ") + (voice.isPlaying() ? "on" : "off") + ", rig " + rig.tag());
    return e.CreateObject("Corpse", parent);
  });
  // Has to match the name registered above: the third step is recorded only when the corpse is
  // built.
  enemy.deadReplacement = "Corpse";

  EnemyDamage::hooks(engine).onKilledHook = [&](EnemyDamage& e) {
    EXPECT_EQ(&e, &enemy);
    steps.push_back(std::string("killed, voice ") + (voice.isPlaying() ? "on" : "off") + ", rig " + rig.tag());
  };
  enemy.deathEvent.AddListener("Scene.OnEnemyDeath", [&] {
    steps.push_back(std::string("death event, voice ") + (voice.isPlaying() ? "on" : "off") + ", rig " + rig.tag());
  });

  Hit(enemy, 1000);

  // The game's hook comes first, then the scene's event, and both still see the enemy as it was.
  // The voice stops before the corpse is built, and the rig loses its tag only after that.
  EXPECT_EQ(steps, (std::vector<std::string>{"killed, voice on, rig Flesh", "death event, voice on, rig Flesh",
                                             "death handling, voice off, rig Flesh"}));
  EXPECT_EQ(rig.tag(), "Untagged");
  EXPECT_FALSE(ai.enabled());
  EXPECT_FALSE(attack.enabled());
  EXPECT_FALSE(object.activeSelf()) << "the corpse takes the enemy's place";
  ASSERT_NE(engine.Find("Corpse"), nullptr);
}

TEST_F(EnemyDamageTest, WithoutACorpseTemplateTheBodyStaysWhereItFell) {
  // MakeEnemy leaves deadReplacement at its default, so there is no corpse to take the body's
  // place and the body must stay active.
  EnemyDamage& enemy = MakeEnemy(10);
  Hit(enemy, 10);
  EXPECT_TRUE(enemy.gameObject().activeSelf());
}

TEST_F(EnemyDamageTest, TheEnabledHookRunsOnEveryEnableAfterTheAuthoredValuesAreTaken) {
  // The hook adds to the current value instead of setting it, so the total shows how often it ran:
  // 100 becomes 200 on the first enable and 300 on the second.
  EnemyDamage::hooks(engine).onEnabledHook = [](EnemyDamage& e) {
    e.hitPoints += 100;
    e.initialHitPoints = e.hitPoints;
  };
  GameObject& object = engine.CreateObject("Enemy");
  // Hidden before the component is added, so the hook first runs when the object is shown.
  object.SetActive(false);
  EnemyDamage& enemy = object.AddComponent<EnemyDamage>();  // authored with 100
  object.SetActive(true);
  EXPECT_FLOAT_EQ(enemy.hitPoints, 200);
  EXPECT_FLOAT_EQ(enemy.initialHitPoints, 200);

  object.SetActive(false);
  object.SetActive(true);
  EXPECT_FLOAT_EQ(enemy.hitPoints, 300) << "an enemy enabled again is raised again";
}

}  // namespace
}  // namespace ms
