#include "level/LookAt.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(LookAtTest, TurnsTowardsItsTargetByItsSmoothSpeedEachFrame) {
  Engine engine{WithHeadlessHost()};
  GameObject& camera = engine.CreateObject("Camera");
  LookAt& look = camera.AddComponent<LookAt>();
  GameObject& heli = engine.CreateObject("Helicopter");
  heli.transform().localPosition = {10, 0, 0};  // 90 degrees to the right
  look.Target = &heli;
  look.smoothSpeed = 3;
  engine.Step();
  // One frame turns by 3 x 1/30 of the way: 9 of the 90 degrees.
  EXPECT_NEAR(camera.transform().rotation().EulerAngles().y, 9, 1e-2);
  engine.RunSeconds(5);
  EXPECT_NEAR(camera.transform().rotation().EulerAngles().y, 90, 1e-2);

  look.Target = nullptr;
  camera.transform().SetRotation(Quaternion::Identity());
  engine.Step();
  EXPECT_EQ(camera.transform().rotation(), Quaternion::Identity());  // nothing to look at
}

}  // namespace
}  // namespace ms
