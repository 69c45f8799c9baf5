#include "level/ImprovisedOcclusionCulling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

// A camera at the origin looking down +z. Its field of view is a sliver, so every ray of the grid
// meets a wall across the view at the wall's own distance.
class ImprovisedOcclusionCullingTest : public ::testing::Test {
 protected:
  static constexpr int kSweepFrames = 23;

  ImprovisedOcclusionCullingTest() {
    eye.SetActive(false);
    camera.fieldOfView = 0.01f;
  }
  GameObject& Wall(float distance) {
    GameObject& wall = engine.CreateObject("Wall");
    wall.transform().localPosition = {0, 0, distance + 0.5f};
    wall.AddComponent<BoxCollider>().size = {1000, 1000, 1};
    return wall;
  }
  void Begin() {
    eye.SetActive(true);
    engine.Step();
  }
  float farPlane() const { return camera.farClipPlane; }

  Engine engine{WithHeadlessHost()};
  GameObject& eye = engine.CreateObject("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  ImprovisedOcclusionCulling& culling = eye.AddComponent<ImprovisedOcclusionCulling>();
};

// What the default grids are for: the top edge of the view is looked at first, then the middle of
// the screen row by row, closely enough to find a slit there, and the bottom edge last; a view
// open only between the top edge and the middle is never looked into. A camera with a 60 degree
// view faces a wall 30 units away that is open only in a band of viewport heights; the sky
// through it lifts the far plane to 200 on the frame its row is swept.
TEST(ImprovisedOcclusionCullingGridTest, TheTopEdgeIsSweptFirstThenTheMiddleClosebyAndTheBottomEdgeLast) {
  constexpr float kWall = 30;
  constexpr float kFov = 60;
  const float tanHalf = std::tan(kFov / 2 * std::numbers::pi_v<float> / 180);
  const auto heightAt = [&](float viewportY) { return kWall * (2 * viewportY - 1) * tanHalf; };
  const struct {
    const char* what;
    float openFrom, openTo;  // viewport heights of the opening
    int foundOnFrame;        // 0: never, the far plane recedes after the sweep
  } cases[] = {{"the top edge", 0.97f, 1.2f, 1},
               {"a slit across the middle", 0.497f, 0.503f, 12},
               {"the bottom edge", -0.2f, 0.03f, 23},
               {"between the top edge and the middle", 0.75f, 0.85f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine{WithHeadlessHost()};
    GameObject& eye = engine.CreateObject("MainCamera");
    eye.SetActive(false);
    eye.AddComponent<Camera>().fieldOfView = kFov;
    eye.AddComponent<ImprovisedOcclusionCulling>();
    const float below = heightAt(c.openFrom), above = heightAt(c.openTo);
    for (const auto& [bottom, top] : {std::pair{below - 1000, below}, std::pair{above, above + 1000}}) {
      BoxCollider& wall = engine.CreateObject("Wall").AddComponent<BoxCollider>();
      wall.center = {0, (bottom + top) / 2, kWall + 0.5f};
      wall.size = {1000, top - bottom, 1};
    }
    eye.SetActive(true);
    const Camera& camera = *eye.GetComponent<Camera>();
    for (int frame = 1; frame <= 24; ++frame) {
      engine.Step();
      const bool found = c.foundOnFrame > 0 && frame >= c.foundOnFrame;
      ASSERT_FLOAT_EQ(camera.farClipPlane, found ? 200 : frame == 24 ? 84 : 100) << "frame " << frame;
    }
  }
}

TEST_F(ImprovisedOcclusionCullingTest, ARayCountsItsHitPlusTheBufferUpToTheLongestDistance) {
  const struct {
    float wall;  // 0: nothing in the way
    int distance;
  } cases[] = {{0, 200}, {30, 40}, {30.9f, 40}, {199.5f, 209}, {200, 200}, {250, 200}};
  Begin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wall);
    GameObject* wall = c.wall > 0 ? &Wall(c.wall) : nullptr;
    EXPECT_EQ(culling.CastOcclusionRay(0.5f, 0.5f), c.distance);
    if (wall) engine.Destroy(wall);
    engine.ApplyPendingDestroys();
  }
}

TEST_F(ImprovisedOcclusionCullingTest, OpenSkyReachesTheLongestDistanceAtOnceAndIsPushedBackAfterEachSweep) {
  Begin();
  EXPECT_FLOAT_EQ(farPlane(), 200);  // the first open ray returns 200 >= 110
  engine.RunFrames(40);
  EXPECT_FLOAT_EQ(farPlane(), 200);  // each recession to 184 is undone by the next sweep's first ray

  // With the view shut for one sweep, the recession shows: 200 - 16.
  GameObject& wall = Wall(30);
  engine.RunFrames(kSweepFrames);
  EXPECT_FLOAT_EQ(farPlane(), 184);
  engine.Destroy(&wall);
  engine.ApplyPendingDestroys();
  engine.Step();
  EXPECT_FLOAT_EQ(farPlane(), 200);
}

TEST_F(ImprovisedOcclusionCullingTest, AWallRecedesTheFarPlaneEachSweepDownToTheNearest) {
  const struct {
    float wall;
    std::vector<float> afterEachSweep;
  } cases[] = {
      // Down to 20, where the threshold of 30 lets the wall's 40 in again; from then on each
      // sweep's recession to 24 is lifted back to 40 in the same frame.
      {30, {84, 68, 52, 36, 40, 40, 40}},
      // The wall's 22 stays under the threshold of 30: the far plane rests at the nearest.
      {12, {84, 68, 52, 36, 20, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wall);
    Engine fresh{WithHeadlessHost()};
    GameObject& eyeObject = fresh.CreateObject("MainCamera");
    eyeObject.SetActive(false);
    Camera& cam = eyeObject.AddComponent<Camera>();
    cam.fieldOfView = 0.01f;
    eyeObject.AddComponent<ImprovisedOcclusionCulling>();
    GameObject& wall = fresh.CreateObject("Wall");
    wall.transform().localPosition = {0, 0, c.wall + 0.5f};
    wall.AddComponent<BoxCollider>().size = {1000, 1000, 1};
    eyeObject.SetActive(true);
    fresh.Step();
    float previous = 100;
    EXPECT_FLOAT_EQ(cam.farClipPlane, previous);
    for (float expected : c.afterEachSweep) {
      fresh.RunFrames(kSweepFrames - 1);
      EXPECT_FLOAT_EQ(cam.farClipPlane, previous);  // a sweep holds the far plane until it ends
      fresh.Step();
      EXPECT_FLOAT_EQ(cam.farClipPlane, expected);
      previous = expected;
    }
  }
}

TEST_F(ImprovisedOcclusionCullingTest, AnExtensionRestartsTheSweepInTheSameFrame) {
  culling.makeRaysVisible = true;
  Wall(30);
  Begin();
  EXPECT_EQ(engine.rendering().debugLines().size(), 31u);  // one row of rays a frame
  const DebugLine& line = engine.rendering().debugLines().front();
  EXPECT_FLOAT_EQ((line.end - line.start).Magnitude(), 20);
  EXPECT_EQ(line.color, (Color{1, 0, 0, 1}));
  // Sweeps end on frames 24, 47, 70, 93 and 116; the fifth reaches 20, whose threshold of 30 the
  // very next ray (40) passes: one ray, then the whole first row of the restarted sweep.
  engine.RunFrames(5 * kSweepFrames);
  EXPECT_FLOAT_EQ(farPlane(), 40);
  EXPECT_EQ(engine.rendering().debugLines().size(), 32u);
  engine.Step();
  EXPECT_EQ(engine.rendering().debugLines().size(), 31u);
}

// A margin of 0 or less lets the far plane found be found again at once: the sweep would restart
// in the same frame for ever. It warns once and starts over on the next frame instead, holding
// the far plane at what it found.
TEST_F(ImprovisedOcclusionCullingTest, AMarginOfZeroOrLessWarnsOnceAndLeavesEachFrameFinite) {
  const struct {
    int margin;
    float wall;  // 0: open sky
    float farPlane;
  } cases[] = {{0, 0, 200}, {0, 30, 30}, {-10, 30, 20}, {-300, 0, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "margin " << c.margin << ", wall " << c.wall);
    Engine fresh{WithHeadlessHost()};
    GameObject& eyeObject = fresh.CreateObject("MainCamera");
    eyeObject.SetActive(false);
    Camera& cam = eyeObject.AddComponent<Camera>();
    cam.fieldOfView = 0.01f;
    eyeObject.AddComponent<ImprovisedOcclusionCulling>().farPlaneBuffer = c.margin;
    if (c.wall > 0) {
      GameObject& wall = fresh.CreateObject("Wall");
      wall.transform().localPosition = {0, 0, c.wall + 0.5f};
      wall.AddComponent<BoxCollider>().size = {1000, 1000, 1};
    }
    eyeObject.SetActive(true);
    fresh.RunFrames(8 * kSweepFrames);
    EXPECT_FLOAT_EQ(cam.farClipPlane, c.farPlane);
    const auto warnings = std::count_if(fresh.log().lines().begin(), fresh.log().lines().end(), [](const LogLine& line) {
      return line.level == LogLevel::Warning && line.text.find("farPlaneBuffer") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
  }
}

TEST_F(ImprovisedOcclusionCullingTest, WithoutRowsTheSweepStopsInsteadOfHangingTheFrame) {
  culling.rayGridY.clear();
  Begin();
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(farPlane(), 100);
  EXPECT_TRUE(engine.log().Contains("has no ray rows"));
}

TEST_F(ImprovisedOcclusionCullingTest, ARowWithoutColumnsOnlyWaitsAFrame) {
  culling.rayGridX.clear();
  Begin();
  engine.RunFrames(kSweepFrames);
  EXPECT_FLOAT_EQ(farPlane(), 84);
}

}  // namespace
}  // namespace ms
