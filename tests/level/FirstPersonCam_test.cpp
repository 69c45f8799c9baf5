/*
 * Checks that the look pad turns this camera by a fixed amount each frame and that its pitch has
 * no limit, by comparing both angles and the resulting view direction after six frames.
 */
#include "level/FirstPersonCam.h"

#include <gtest/gtest.h>

#include "kits/TouchAxes.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(FirstPersonCamTest, TurnsByTheLookPadWithoutClampingThePitch) {
  Engine engine{WithHeadlessHost()};
  GameObject& camera = engine.CreateObject("Camera");
  FirstPersonCam& look = camera.AddComponent<FirstPersonCam>();
  TouchAxes::SetAxis(engine, "Mouse X", 1.5f);
  TouchAxes::SetAxis(engine, "Mouse Y", 10);
  engine.RunFrames(6);
  // Each frame turns by twice the pad's value: 6 × 1.5 × 2 = 18 here, and 6 × 10 × 2 = 120 upwards
  // below.
  EXPECT_FLOAT_EQ(look.yaw, 18);
  EXPECT_FLOAT_EQ(look.pitch, -120);  // past straight up: nothing holds it
  const Vector3 forward = camera.transform().forward();
  const Vector3 expected = Quaternion::Euler(-120, 18, 0) * Vector3::Forward();
  EXPECT_NEAR(forward.x, expected.x, 1e-5);
  EXPECT_NEAR(forward.y, expected.y, 1e-5);
  EXPECT_NEAR(forward.z, expected.z, 1e-5);
  TouchAxes::ResetAll(engine);
}

}  // namespace
}  // namespace ms
