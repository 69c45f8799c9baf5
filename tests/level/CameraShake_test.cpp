/*
 * Checks the camera's noise-driven drift by recording its path over many frames, and the Noise
 * generator by itself. The drift depends on the engine's random numbers and on game time, so a new
 * engine gives the same path again and a stopped clock holds the camera still.
 */
#include "level/CameraShake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// Builds a new engine on each call, so two paths can be compared from the same start.
std::vector<Vector3> Path(int frames) {
  Engine engine{WithHeadlessHost()};
  GameObject& camera = engine.CreateObject("Camera");
  camera.transform().localPosition = {5, 2, -3};
  camera.AddComponent<CameraShake>();
  std::vector<Vector3> path;
  for (int i = 0; i < frames; ++i) {
    engine.Step();
    path.push_back(camera.transform().position());
  }
  return path;
}

TEST(CameraShakeTest, DriftsRoundItsStartInTheScreenPlaneWithinBothRadii) {
  const std::vector<Vector3> path = Path(600);
  float reach = 0;
  for (const Vector3& p : path) {
    EXPECT_LE(std::fabs(p.x - 5), 3.5f);
    EXPECT_LE(std::fabs(p.y - 2), 3.5f);
    EXPECT_FLOAT_EQ(p.z, -3);
    reach = std::max(reach, std::fabs(p.x - 5));
  }
  // A camera that never moved would meet the limits above, so some real movement is required as
  // well.
  EXPECT_GT(reach, 0.3f);
  // Smooth: no frame jumps across the view.
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_LT((path[i] - path[i - 1]).Magnitude(), 0.5f);
  EXPECT_EQ(Path(60), std::vector<Vector3>(path.begin(), path.begin() + 60));  // the same every run
}

TEST(CameraShakeTest, StandsStillWhileGameTimeStands) {
  Engine engine{WithHeadlessHost()};
  GameObject& camera = engine.CreateObject("Camera");
  camera.AddComponent<CameraShake>();
  engine.RunFrames(10);
  engine.time().SetTimeScale(0);
  engine.Step();
  // Read one step after the clock stops, so both positions compared come from frames with no game
  // time.
  const Vector3 held = camera.transform().position();
  engine.RunFrames(10);
  EXPECT_EQ(camera.transform().position(), held);
}

TEST(NoiseTest, WalksDiagonallyAtItsSpeedAndStaysWithinMinusOneToOne) {
  Engine engine{WithHeadlessHost()};
  Noise noise(2, engine.random());
  EXPECT_GE(noise.seed.x, 0);
  EXPECT_LT(noise.seed.x, 1);
  const Vector2 start = noise.seed;
  for (int i = 0; i < 1000; ++i) {
    const float v = noise.Next(0.05f);
    EXPECT_GE(v, -1);
    EXPECT_LE(v, 1);
  }
  // 1000 steps of 0.05 s at speed 2 move each coordinate by 100. The wide tolerance allows for the
  // rounding that builds up over so many additions.
  EXPECT_NEAR(noise.seed.x - start.x, 100, 1e-2);
  EXPECT_NEAR(noise.seed.y - start.y, 100, 1e-2);
}

}  // namespace
}  // namespace ms
