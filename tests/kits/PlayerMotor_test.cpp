/*
 * Checks where a player ends up after walking by the stick or falling under gravity. Each walking
 * case gets its own engine, so position and stick values start afresh; the motor is then run for a
 * second and its position compared with speed times time.
 */
#include "kits/PlayerMotor.h"

#include <gtest/gtest.h>

#include "kits/TouchAxes.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(PlayerMotor, WalksAlongItsHeadingAtItsSpeedWhateverTheSticksDiagonal) {
  struct Case {
    float yaw, x, y;
    Vector3 after1s;
  };
  // A full diagonal (1, 1) is √2 long and is cut back to length 1, so 4 units a second become
  // about 2.83 on each axis. A half-pushed stick is not stretched to full: 0.5 gives 2 units.
  const float d = 4 / std::sqrt(2.0f);
  for (const Case c : {Case{0, 0, 1, {0, 0, 4}}, Case{0, 1, 0, {4, 0, 0}}, Case{90, 0, 1, {4, 0, 0}},
                       Case{0, 1, 1, {d, 0, d}}, Case{0, 0, 0.5f, {0, 0, 2}}}) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " stick " << c.x << "," << c.y);
    Engine engine{WithHeadlessHost()};
    PlayerMotor& motor = engine.CreateObject("Player").AddComponent<PlayerMotor>();
    // A quarter turn to the right makes the heading +x, so pushing the stick forward moves along
    // x.
    motor.transform().localRotation = Quaternion::Euler(0, c.yaw, 0);
    TouchAxes::SetAxis(engine, "Horizontal", c.x);
    TouchAxes::SetAxis(engine, "Vertical", c.y);
    engine.RunSeconds(1);
    const Vector3 at = motor.transform().position();
    EXPECT_NEAR(at.x, c.after1s.x, 1e-3f);
    EXPECT_NEAR(at.y, c.after1s.y, 1e-3f);
    EXPECT_NEAR(at.z, c.after1s.z, 1e-3f);
  }
}

TEST(PlayerMotor, FallsToTheGroundAndStaysOnIt) {
  Engine engine{WithHeadlessHost()};
  PlayerMotor& motor = engine.CreateObject("Player").AddComponent<PlayerMotor>();
  motor.groundHeight = 1;
  motor.transform().localPosition = {0, 6, 0};
  engine.RunFrames(3);
  // After a tenth of a second it must be on its way, neither still at 6 nor already on the ground
  // at 1.
  const float falling = motor.transform().position().y;
  EXPECT_LT(falling, 6);
  EXPECT_GT(falling, 1);
  engine.RunSeconds(2);
  EXPECT_FLOAT_EQ(motor.transform().position().y, 1);
  EXPECT_FLOAT_EQ(motor.verticalSpeed, 0);

  motor.useGravity = false;
  motor.transform().localPosition = {0, 6, 0};
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(motor.transform().position().y, 6);
}

}  // namespace
}  // namespace ms
