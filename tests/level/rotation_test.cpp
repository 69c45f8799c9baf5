/*
 * Spins an object that lies on its side for one second and compares its direction with a computed
 * turn, then stops game time and checks that it stays put.
 */
#include "level/rotation.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(RotationTest, SpinsFiftyDegreesASecondAboutItsOwnUpAxisOnGameTime) {
  Engine engine{WithHeadlessHost()};
  GameObject& fan = engine.CreateObject("Fan");
  fan.transform().localRotation = Quaternion::Euler(0, 0, 90);  // lying on its side: its own up is world -x
  fan.AddComponent<rotation>();
  engine.RunSeconds(1);
  // Multiplying on the right turns about the object's own axis; the other order would turn it
  // about the world's up axis.
  const Quaternion expected = Quaternion::Euler(0, 0, 90) * Quaternion::AngleAxis(50, {0, 1, 0});
  const Vector3 f = fan.transform().rotation() * Vector3::Forward();
  const Vector3 e = expected * Vector3::Forward();
  EXPECT_NEAR(f.x, e.x, 1e-4);
  EXPECT_NEAR(f.y, e.y, 1e-4);
  EXPECT_NEAR(f.z, e.z, 1e-4);
  engine.time().SetTimeScale(0);
  engine.RunSeconds(1);
  const Vector3 still = fan.transform().rotation() * Vector3::Forward();
  EXPECT_NEAR(still.x, e.x, 1e-4);
}

}  // namespace
}  // namespace ms
