/*
 * Checks that CamWait switches on a disabled PlayerMotor two seconds into the game, counted in
 * game time, unless the player has died by then.
 */
#include "level/CamWait.h"

#include <gtest/gtest.h>

#include "kits/FPSPlayer.h"
#include "kits/PlayerMotor.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(CamWaitTest, EnablesThePlayerMotorAfterTwoSecondsOfGameTime) {
  Engine engine{WithHeadlessHost()};
  GameObject& player = engine.CreateObject("Player");
  PlayerMotor& motor = player.AddComponent<PlayerMotor>();
  motor.SetEnabled(false);
  player.AddComponent<CamWait>();
  engine.time().SetTimeScale(0);
  engine.RunSeconds(5);
  // Five seconds of frames at time scale 0 do not count towards the wait.
  EXPECT_FALSE(motor.enabled());
  engine.time().SetTimeScale(1);
  engine.RunSeconds(1.9);
  EXPECT_FALSE(motor.enabled());
  // 1.9 + 0.15 = 2.05 s, so the two checks enclose the two-second mark.
  engine.RunSeconds(0.15);
  EXPECT_TRUE(motor.enabled());
}

TEST(CamWaitTest, LeavesTheMotorOfAPlayerWhoDiedDuringTheWaitOff) {
  Engine engine{WithHeadlessHost()};
  GameObject& player = engine.CreateObject("Player");
  FPSPlayer& body = player.AddComponent<FPSPlayer>();
  PlayerMotor& motor = player.AddComponent<PlayerMotor>();
  motor.SetEnabled(false);
  player.AddComponent<CamWait>();
  engine.RunSeconds(1);
  // Damage equal to the hit points is enough to kill. The run then goes on to 3 s, well past the
  // moment the motor would have come on.
  body.ApplyDamage(body.hitPoints);
  engine.RunSeconds(2);
  EXPECT_FALSE(motor.enabled());
}

}  // namespace
}  // namespace ms
