// The world as the GPU draws it, in small pictures: fog over distance and past the far plane,
// the environments' light, the greyscale pass, which camera is seen, the intro's own camera and a
// dead enemy's fall.
#include "app/render/PictureKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>

#include "app/GameSession.h"
#include "app/glhost/OffscreenContext.h"
#include "app/glhost/SystemFont.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneIndices.h"
#include "kits/EnemyDamage.h"
#include "kits/EnemyFall.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

using namespace picturekit;
using WorldPicture = Picture;
using SmallPictures = Pictures;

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
    WorldPicture picture = pictures.Draw(engine);
    EXPECT_TRUE(picture.seen);
    return picture;
  }

  Engine engine{WithHeadlessHost()};
  Camera* camera = nullptr;
  SmallPictures pictures{64, 32};
};


constexpr std::uint32_t kFog = 0xFF1A9933u;  // the fog colour above, packed
// At the horizon the sky is the fog's colour; rounding and the sky's gradient leave a shade.
constexpr int kFogShade = 12;

TEST_F(WorldViewTest, TheFogColourTakesOverWithDistanceAndFillsWhatNothingMeets) {
  const WorldPicture picture = Draw();
  const std::uint32_t near = picture.at(8, 16), far = picture.at(56, 16);
  EXPECT_GT(Distance(near, kFog), 150);
  EXPECT_LT(Distance(far, kFog), Distance(near, kFog) / 2);
  // Past the far plane the far wall is not drawn: only fog.
  camera->farClipPlane = 50;
  EXPECT_LT(Distance(Draw().at(56, 16), kFog), kFogShade);
  EXPECT_GT(Distance(Draw().at(8, 16), kFog), 150);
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

  camera->SetEnabled(false);
  EXPECT_FALSE(pictures.Draw(engine).seen);
}

// A cutscene's camera of greater depth covers the player's while it is on; one that only adds to
// the picture (a UI camera clearing depth) does not.
TEST_F(WorldViewTest, ADeeperCameraThatPaintsTheScreenIsTheOneSeen) {
  const WorldPicture player = Draw();
  GameObject& cut = engine.CreateObject("CutSceneCamera");
  cut.transform().LookAt({0, 0, -10});  // away from both walls: only fog
  Camera& cutscene = cut.AddComponent<Camera>();
  cutscene.depth = 2;
  GameObject& ui = engine.CreateObject("UICam");
  Camera& overlay = ui.AddComponent<Camera>();
  overlay.depth = 5;
  overlay.clearFlags = CameraClearFlags::Depth;
  engine.Step(0.02);
  EXPECT_LT(Distance(Draw().at(8, 16), kFog), kFogShade);
  EXPECT_LT(Distance(Draw().at(56, 16), kFog), kFogShade);
  cutscene.SetEnabled(false);
  EXPECT_EQ(Draw().pixels, player.pixels);
}

// Mission 1 opens with a sweep of the arena through the intro's camera: the window shows it
// moving, without the player's gun and sight, and hands back to the player's view at its end.
TEST(WorldViewMissionTest, TheMissionOneIntroIsSeenThroughItsOwnCamera) {
  SessionOptions options;
  options.screen.SetResolution(128, 72);
  GameSession session(std::move(options));
  Engine& engine = session.engine();
  // No full-screen ad comes over the sweep.
  if (auto* network = dynamic_cast<SimulatedAdNetwork*>(&engine.ads())) network->settings().fill = false;
  engine.prefs().SetInt(prefkeys::LevelCount, 1);
  session.StartScene(scenes::kGameplay);
  SmallPictures pictures(128, 72);
  // The world alone: the mission's canvases (its opening cover, its HUD) are left out.
  const auto draw = [&] {
    std::vector<Canvas*> shown;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
      if (canvas->enabled()) shown.push_back(canvas), canvas->SetEnabled(false);
    WorldPicture picture = pictures.Draw(engine);
    for (Canvas* canvas : shown) canvas->SetEnabled(true);
    EXPECT_TRUE(picture.seen);
    return picture;
  };
  engine.RunSeconds(1);
  const WorldPicture early = draw();
  engine.RunSeconds(2);
  const WorldPicture later = draw();
  EXPECT_FALSE(early.firstPerson);
  EXPECT_FALSE(later.firstPerson);
  int moved = 0;
  for (std::size_t i = 0; i < early.pixels.size(); ++i) moved += Distance(early.pixels[i], later.pixels[i]) > 12 ? 1 : 0;
  EXPECT_GT(moved, static_cast<int>(early.pixels.size()) / 20) << "the intro's camera stood still";

  engine.RunSeconds(8);  // past the intro
  EXPECT_TRUE(draw().firstPerson) << "the player's view is back";
}

// An enemy standing 4 m in front of a camera at eye height, shot dead: its figure tips over
// backwards on game time and lies there, still in the body colour.
class FallingEnemyTest : public ::testing::Test {
 protected:
  FallingEnemyTest() {
    engine.screen().SetResolution(kSize, kSize);
    camera = &EyeCamera(engine);
    camera->fieldOfView = 70;
    enemy = &SoldierAhead(engine, 4);
    fall = enemy->gameObject().GetComponent<EnemyFall>();
    engine.Step(0.02);
  }
  // The topmost picture row the figure reaches, or kSize when it is out of sight: the first row
  // that differs from the picture without it.
  int TopRow() {
    const WorldPicture with = pictures.Draw(engine);
    enemy->gameObject().SetActive(false);
    const WorldPicture without = pictures.Draw(engine);
    enemy->gameObject().SetActive(true);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (Distance(with.at(x, y), without.at(x, y)) > 30) return y;
    return kSize;
  }
  void Kill() { enemy->ApplyDamage(1000, {}, {}, nullptr, true, false, nullptr, 0); }

  static constexpr int kSize = 64;
  Engine engine{WithHeadlessHost()};
  Camera* camera = nullptr;
  EnemyDamage* enemy = nullptr;
  EnemyFall* fall = nullptr;
  SmallPictures pictures{kSize, kSize};
};

TEST_F(FallingEnemyTest, ADeadEnemyTipsOverOnItsBackWithinHalfASecondAndLiesThere) {
  const int standing = TopRow();
  ASSERT_LT(standing, kSize / 2) << "a standing enemy's head is above the eye line";
  Kill();
  engine.Step(0.25);
  const int falling = TopRow();
  EXPECT_GT(falling, standing);
  EXPECT_GT(fall->progress(), 0.3f);
  EXPECT_LT(fall->progress(), 0.7f);
  engine.Step(0.3);
  const int lying = TopRow();
  EXPECT_GT(lying, falling);
  EXPECT_GT(lying, kSize / 2 + 4) << "a lying body stays well under the eye line";
  // Flat on its back: its up points away from the camera, its front to the sky.
  const Transform& body = enemy->transform();
  EXPECT_GT(body.up().z, 0.95f);
  EXPECT_GT(body.forward().y, 0.95f);
  engine.Step(2);
  EXPECT_EQ(TopRow(), lying);
}

TEST_F(FallingEnemyTest, TheFallRunsOnGameTimeAndARevivedEnemyStandsAgain) {
  const int standing = TopRow();
  const Quaternion upright = enemy->transform().rotation();
  engine.time().SetTimeScale(0);
  Kill();
  engine.Step(1);
  EXPECT_EQ(TopRow(), standing) << "a paused game does not let the body fall";
  engine.time().SetTimeScale(1);
  engine.Step(1);
  EXPECT_GT(TopRow(), standing);

  enemy->hitPoints = 100;
  engine.Step(0.02);
  EXPECT_EQ(TopRow(), standing);
  EXPECT_EQ(enemy->transform().rotation(), upright);
}

}  // namespace
}  // namespace ms
