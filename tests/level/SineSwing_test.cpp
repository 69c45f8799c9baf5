/*
 * Runs a position swing and a scale swing on one object for two seconds and compares both with
 * sine waves computed from the engine's game time.
 */
#include "level/LeftRightMove.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level/LeftRightScale.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(SineSwingTest, MovesAndScalesOnSineWavesOfGameTimeRoundTheStart) {
  Engine engine{WithHeadlessHost()};
  GameObject& prop = engine.CreateObject("Prop");
  prop.transform().localPosition = {1, 2, 3};
  prop.transform().localScale = {2, 2, 2};
  LeftRightMove& move = prop.AddComponent<LeftRightMove>();
  move.Xspeed = 2;
  LeftRightScale& scale = prop.AddComponent<LeftRightScale>();
  scale.Yspeed = 1;
  scale.delta = 0.5f;
  engine.RunSeconds(2);
  // Read from the engine because the waves follow its clock. The speed multiplies the time inside
  // the sine; 1.5 is the mover's default reach, since only the scaler's delta is set here.
  const double t = engine.time().gameTime();
  EXPECT_NEAR(prop.transform().localPosition.x, 1 + 1.5 * std::sin(2 * t), 1e-2);
  EXPECT_FLOAT_EQ(prop.transform().localPosition.y, 2);
  EXPECT_FLOAT_EQ(prop.transform().localPosition.z, 3);
  EXPECT_NEAR(prop.transform().localScale.y, 2 + 0.5 * std::sin(t), 1e-2);
  EXPECT_FLOAT_EQ(prop.transform().localScale.x, 2);
  EXPECT_EQ(move.start, (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace ms
