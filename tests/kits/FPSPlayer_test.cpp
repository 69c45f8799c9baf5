/*
 * Checks when the player counts as dead and what happens at that moment. Damage that brings the
 * hit points below 1 runs the game's hook, then the death event, and leaves walking and looking
 * disabled; later damage changes nothing.
 */
#include "kits/FPSPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/MouseLook.h"
#include "kits/PlayerMotor.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class FPSPlayerTest : public ::testing::Test {
 protected:
  FPSPlayerTest()
      : object(engine.CreateObject("Player")),
        player(object.AddComponent<FPSPlayer>()),
        motor(object.AddComponent<PlayerMotor>()),
        look(engine.CreateObject("Camera", &object).AddComponent<MouseLook>()) {}

  Engine engine{WithHeadlessHost()};
  GameObject& object;
  FPSPlayer& player;
  PlayerMotor& motor;
  MouseLook& look;
};

TEST_F(FPSPlayerTest, TheDeathHookRunsOnceAfterTheDamageAndBeforeTheKitsDeath) {
  std::vector<std::string> steps;
  FPSPlayer::hooks(engine).onDeathHook = [&](FPSPlayer& p) {
    // 100 - 60 leaves 40, so the first hit records nothing; 40 - 50 gives -10. At that point the
    // hook still sees isDead() as false and the motor enabled.
    steps.push_back("hook at " + std::to_string(static_cast<int>(p.hitPoints)) + (p.isDead() ? " dead" : " alive") +
                    (motor.enabled() ? " walking" : " still"));
  };
  player.deathEvent.AddListener("Scene.OnPlayerDeath", [&] { steps.push_back("death message"); });

  player.ApplyDamage(60);
  EXPECT_TRUE(steps.empty());
  player.ApplyDamage(50);
  player.ApplyDamage(50);  // already below 1: nothing runs again
  player.ApplyDamage(0);

  EXPECT_EQ(steps, (std::vector<std::string>{"hook at -10 alive walking", "death message"}));
  EXPECT_TRUE(player.isDead());
  EXPECT_FLOAT_EQ(player.hitPoints, -10) << "a call on a dead player takes nothing off";
  EXPECT_FALSE(motor.enabled());
  EXPECT_FALSE(look.enabled());
}

TEST_F(FPSPlayerTest, HitPointsBelowOneAreDeathEvenAboveZero) {
  int deaths = 0;
  FPSPlayer::hooks(engine).onDeathHook = [&](FPSPlayer&) { ++deaths; };
  // 100 - 99.5 leaves 0.5, which is above 0 but below the limit of 1.
  player.ApplyDamage(99.5f);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(player.isDead());
}

TEST_F(FPSPlayerTest, APlayerAuthoredBelowOneHitPointCannotDie) {
  int deaths = 0;
  FPSPlayer::hooks(engine).onDeathHook = [&](FPSPlayer&) { ++deaths; };
  // Already under the limit before the hit, so the hit is ignored like one on a dead player: no
  // hook runs and isDead() stays false.
  player.hitPoints = 0.5f;
  player.ApplyDamage(10);
  EXPECT_EQ(deaths, 0);
  EXPECT_FALSE(player.isDead());
}

}  // namespace
}  // namespace ms
