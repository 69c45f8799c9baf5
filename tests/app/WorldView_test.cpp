#include "app/WorldView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

// A camera looking down +z at a wall filling its left half near by and its right half far off.
class WorldViewTest : public ::testing::Test {
 protected:
  WorldViewTest() {
    engine.screen().SetResolution(64, 32);
    GameObject& eye = engine.CreateObject("Eye");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<Camera>();
    Wall({-50, 0, 5});
    Wall({50, 0, 120});
    render().fog = true;
    render().fogColor = {0.1f, 0.6f, 0.2f, 1};
    render().fogDensity = 0.01f;
    render().ambientLight = {0.9f, 0.9f, 0.9f, 1};
  }
  void Wall(Vector3 at) {
    GameObject& wall = engine.CreateObject("Wall");
    wall.transform().localPosition = at;
    wall.AddComponent<BoxCollider>().size = Vector3{100, 100, 1};
  }
  RenderSettings& render() { return engine.renderSettings(); }
  WorldPicture Draw() {
    WorldPicture picture;
    EXPECT_TRUE(DrawWorld(engine, 64, 32, picture));
    return picture;
  }

  Engine engine{WithHeadlessHost()};
  Camera* camera = nullptr;
};

int Distance(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift : {0, 8, 16}) sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  return sum;
}

constexpr std::uint32_t kFog = 0xFF1A9933u;  // the fog colour above, packed

TEST_F(WorldViewTest, TheFogColourTakesOverWithDistanceAndFillsWhatNothingMeets) {
  const WorldPicture picture = Draw();
  const std::uint32_t near = picture.at(8, 16), far = picture.at(56, 16);
  EXPECT_GT(Distance(near, kFog), 150);
  EXPECT_LT(Distance(far, kFog), Distance(near, kFog) / 2);
  // Past the far plane the far wall is not drawn: only fog.
  camera->farClipPlane = 50;
  EXPECT_EQ(Draw().at(56, 16), kFog);
  EXPECT_NE(Draw().at(8, 16), kFog);
}

TEST_F(WorldViewTest, EnvironmentsWithOtherFogAndAmbientLookDifferent) {
  const WorldPicture first = Draw();
  render().fogColor = {0.7f, 0.5f, 0.3f, 1};
  render().ambientLight = {0.3f, 0.3f, 0.5f, 1};
  const WorldPicture second = Draw();
  EXPECT_GT(Distance(first.at(8, 16), second.at(8, 16)), 60);
  EXPECT_GT(Distance(first.at(56, 16), second.at(56, 16)), 60);
}

TEST_F(WorldViewTest, TheGreyscalePassTakesTheColourOutAndNoCameraDrawsNothing) {
  auto material = std::make_shared<Material>();
  material->SetFloat("_Power", 1);
  engine.rendering().Blit(*camera, material);
  const std::uint32_t grey = Draw().at(8, 16);
  EXPECT_EQ((grey >> 16) & 0xFF, grey & 0xFF);
  EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);

  camera->gameObject().SetTag("Untagged");
  WorldPicture untouched;
  EXPECT_FALSE(DrawWorld(engine, 64, 32, untouched));
  EXPECT_TRUE(untouched.pixels.empty());
}

}  // namespace
}  // namespace ms
