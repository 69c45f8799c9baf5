// What a player must see in the pictures the renderer draws, checked by their properties: a
// soldier is a figure of some size that lies flat once dead, a shot flashes at the muzzle, the
// fog reaches the far wall, the minimap has a dot for every live enemy, a hurt player sees red at
// the edges, and nothing of the world shows over the win screen.
#include "app/render/PictureKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopScreen.h"
#include "app/GameSession.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneIndices.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

using namespace picturekit;

// --- A soldier alone, 10 m ahead of a camera at eye height ---------------------------------

class SoldierPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;
  SoldierPictureTest() {
    engine.screen().SetResolution(kWidth, kHeight);
    EyeCamera(engine);
    enemy = &SoldierAhead(engine, 10);
    engine.Step(0.02);
  }
  // The pixels the figure changes, and the rows and columns they span.
  struct Coverage {
    int pixels = 0, rows = 0, columns = 0;
  };
  Coverage Covered() {
    const Picture with = pictures.Draw(engine);
    enemy->gameObject().SetActive(false);
    const Picture without = pictures.Draw(engine);
    enemy->gameObject().SetActive(true);
    Coverage c;
    int top = kHeight, bottom = -1, left = kWidth, right = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (Distance(with.at(x, y), without.at(x, y)) > 30) {
          ++c.pixels;
          top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
        }
    c.rows = bottom - top + 1;
    c.columns = right - left + 1;
    return c;
  }

  Engine engine{WithHeadlessHost()};
  EnemyDamage* enemy = nullptr;
  Pictures pictures{kWidth, kHeight};
};

TEST_F(SoldierPictureTest, ASoldierAtTenMetresIsAFigureOfHundredsOfPixelsThatLiesFlatOnceDead) {
  const Coverage standing = Covered();
  EXPECT_GT(standing.pixels, 300);
  EXPECT_GT(standing.rows, standing.columns * 2) << "a standing figure is tall";
  enemy->ApplyDamage(1000, {}, {}, nullptr, true, false, nullptr, 0);
  engine.Step(0.1);
  EXPECT_GT(Covered().pixels, 100) << "it flashes as it is hit and goes on being drawn";
  engine.Step(1);
  const Coverage lying = Covered();
  EXPECT_GT(lying.pixels, 50) << "the body stays where it fell";
  EXPECT_LT(lying.rows * 3, standing.rows) << "it lies flat";
}

// --- The fog over distance ------------------------------------------------------------------

TEST(FogPictureTest, TheFogColourReachesTheFarWallAndLeavesTheNearOneItsOwn) {
  Engine engine{WithHeadlessHost()};
  engine.screen().SetResolution(160, 90);
  EyeCamera(engine);
  for (const auto& [name, at] : {std::pair{"WallNear", Vector3{-40, 4, 6}}, std::pair{"WallFar", Vector3{40, 4, 180}}}) {
    GameObject& wall = engine.CreateObject(name);
    wall.transform().localPosition = at;
    wall.AddComponent<BoxCollider>().size = Vector3{80, 8, 1};
  }
  RenderSettings& render = engine.renderSettings();
  render.fog = true;
  render.fogColor = {0.38f, 0.47f, 0.55f, 1};
  render.fogDensity = 0.015f;
  engine.Step(0.02);
  Pictures pictures(160, 90);
  const Picture picture = pictures.Draw(engine);
  constexpr std::uint32_t kFog = 0xFF61788Cu;
  // Just above the horizon, where only the walls stand: the near one at the left, the far one at the right.
  EXPECT_GT(Distance(picture.at(20, 44), kFog), 60);
  EXPECT_LT(Distance(picture.at(140, 44), kFog), 12);
  // The far wall is drawn there, only fogged: past it, the sky is the fog's colour as well.
  EXPECT_EQ(pictures.world().solids.size(), 2u);
}

// --- A mission in play ----------------------------------------------------------------------

class MissionPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;
  MissionPictureTest() {
    SessionOptions options;
    options.screen = DesktopScreen(kWidth, kHeight);
    session_.emplace(std::move(options));
    if (auto* network = dynamic_cast<SimulatedAdNetwork*>(&engine().ads())) network->settings().fill = false;
  }
  Engine& engine() { return session_->engine(); }
  void Start(int mission) {
    engine().prefs().SetInt(prefkeys::LevelCount, mission);
    session_->StartScene(scenes::kGameplay);
    engine().RunSeconds(7);  // past the camera wait and the opening fade
  }
  Weapon& WeaponInHand() {
    for (Weapon* weapon : engine().FindObjectsOfType<Weapon>())
      if (weapon->isActiveAndEnabled()) return *weapon;
    throw std::runtime_error("no weapon in hand");
  }
  UiRect RectOf(const std::string& name) { return ScreenRectOf(engine(), *engine().Find(name)); }
  // Separate patches of the minimap's enemy red in the rectangle.
  int RedDots(const Picture& picture, const UiRect& r) {
    const int x0 = static_cast<int>(r.xMin), x1 = static_cast<int>(r.xMax);
    const int y0 = kHeight - static_cast<int>(r.yMax), y1 = kHeight - static_cast<int>(r.yMin);
    std::vector<bool> seen(static_cast<std::size_t>(kWidth * kHeight));
    const auto red = [&](int x, int y) {
      const std::uint32_t p = picture.at(x, y);
      return R(p) > 200 && G(p) < 90 && B(p) < 90;
    };
    int dots = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        if (!red(x, y) || seen[static_cast<std::size_t>(y * kWidth + x)]) continue;
        ++dots;
        std::vector<std::pair<int, int>> open{{x, y}};
        seen[static_cast<std::size_t>(y * kWidth + x)] = true;
        while (!open.empty()) {
          const auto [px, py] = open.back();
          open.pop_back();
          for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = px + dx, ny = py + dy;
            if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1 || seen[static_cast<std::size_t>(ny * kWidth + nx)] || !red(nx, ny)) continue;
            seen[static_cast<std::size_t>(ny * kWidth + nx)] = true;
            open.emplace_back(nx, ny);
          }
        }
      }
    return dots;
  }

  std::optional<GameSession> session_;
  Pictures pictures_{kWidth, kHeight};
};

bool MuzzleFlash(std::uint32_t p) { return R(p) > 230 && G(p) > 170 && B(p) < 170 && R(p) - B(p) > 90; }

TEST_F(MissionPictureTest, TheFrameAfterAShotHasAMuzzleFlashAndNoneLongAfter) {
  Start(3);
  // Where the gun is held; a stray pixel of the sand may come near the flash's colour.
  const UiRect lowerRight{kWidth / 2.0f, 0, kWidth, kHeight / 2.0f};
  constexpr int kStray = 5;
  EXPECT_LT(pictures_.Draw(engine()).CountIn(lowerRight, MuzzleFlash), kStray);
  ASSERT_TRUE(WeaponInHand().Fire());
  engine().Step(1.0 / 30);
  EXPECT_GT(pictures_.Draw(engine()).CountIn(lowerRight, MuzzleFlash), 40);
  EXPECT_GT(pictures_.world().glows.size(), 0u) << "the flash and the tracer glow";
  engine().RunSeconds(0.5);
  EXPECT_LT(pictures_.Draw(engine()).CountIn(lowerRight, MuzzleFlash), kStray);
}

TEST_F(MissionPictureTest, TheMinimapHasOneDotForEveryLiveEnemy) {
  Start(5);
  const UiRect map = RectOf("MiniMap");
  EXPECT_EQ(RedDots(pictures_.Draw(engine()), map), 5);
  int killed = 0;
  for (EnemyDamage* enemy : engine().FindObjectsOfType<EnemyDamage>())
    if (killed < 2) enemy->ApplyDamage(1e6f, {}, {}, nullptr, true, false, nullptr, 0), ++killed;
  engine().Step(1.0 / 30);
  EXPECT_EQ(RedDots(pictures_.Draw(engine()), map), 3);
}

TEST_F(MissionPictureTest, AHurtPlayerSeesARedEdgeThatFades) {
  Start(3);
  const auto redEdge = [&](const Picture& p) {
    const UiRect left{0, kHeight * 0.3f, 12, kHeight * 0.7f};
    return p.CountIn(left, [](std::uint32_t c) { return R(c) > G(c) + 60 && R(c) > B(c) + 60; });
  };
  const Picture before = pictures_.Draw(engine());
  engine().FindObjectOfType<FPSPlayer>()->ApplyDamage(10);
  engine().Step(1.0 / 30);
  const Picture hurt = pictures_.Draw(engine());
  engine().RunSeconds(1);
  const Picture later = pictures_.Draw(engine());
  EXPECT_EQ(redEdge(before), 0);
  EXPECT_GT(redEdge(hurt), 300);
  EXPECT_EQ(redEdge(later), 0);
}

TEST_F(MissionPictureTest, NothingOfTheWorldShowsOverTheWinScreen) {
  Start(3);
  for (EnemyDamage* enemy : engine().FindObjectsOfType<EnemyDamage>())
    enemy->ApplyDamage(1e6f, {}, {}, nullptr, true, false, nullptr, 0);
  const Canvas& win = *engine().Find("WinCanvas")->GetComponent<Canvas>();
  for (int frame = 0; frame < 300 && !win.enabled(); ++frame) engine().Step(1.0 / 30);
  ASSERT_TRUE(win.enabled());
  engine().RunSeconds(2.5);  // the panel slid in and settled, its buttons grown
  const Picture settled = pictures_.Draw(engine());
  EXPECT_FALSE(pictures_.world().firstPerson) << "no gun or sight over the win screen";
  // Turn the view and paint the world another colour: the win screen does not change.
  engine().mainCamera()->transform().localRotation = Quaternion::Euler(0, 120, 0);
  engine().renderSettings().fogColor = {1, 0, 1, 1};
  engine().renderSettings().ambientLight = {1, 0, 0, 1};
  EXPECT_EQ(pictures_.Draw(engine()).pixels, settled.pixels);
}

}  // namespace
}  // namespace ms
