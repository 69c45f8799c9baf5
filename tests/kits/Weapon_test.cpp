#include "kits/Weapon.h"

#include <gtest/gtest.h>

#include <string>

#include "KitHookGuard.h"
#include "kits/CameraController.h"
#include "kits/FPSPlayer.h"
#include "kits/TouchAxes.h"
#include "platform/Engine.h"

namespace ms {
namespace {

// A player with a first-person camera and a gun, and the HUD's ammunition label.
class WeaponTest : public ::testing::Test {
 protected:
  WeaponTest()
      : player(engine.CreateObject("Player")),
        cameraObject(engine.CreateObject("FPSCamera", &player)),
        camera(cameraObject.AddComponent<Camera>()),
        gun(engine.CreateObject("Rifle", &cameraObject).AddComponent<Weapon>()),
        label(engine.CreateObject("BulletCount").AddComponent<Text>()) {
    player.SetTag("Player");
    cameraObject.transform().localPosition = {0, 1.6f, 0};
    cameraObject.AddComponent<CameraController>().mainCamera = &camera;
    label.gameObject().SetTag("bullet");
  }

  // Fires once per frame for `frames` frames and counts the shots.
  int HoldFire(int frames) {
    int shots = 0;
    for (int i = 0; i < frames; ++i) {
      engine.Step();
      if (gun.Fire()) ++shots;
    }
    return shots;
  }

  KitHookGuard hooks;
  Engine engine;
  GameObject& player;
  GameObject& cameraObject;
  Camera& camera;
  Weapon& gun;
  Text& label;
};

TEST_F(WeaponTest, FindsItsCameraPlayerAndAmmoLabelOnTheFirstFrameBeforeTheGamesHook) {
  bool hookSawLabel = false;
  Weapon::onStartHook = [&](Weapon& w) {
    hookSawLabel = w.bulletCount.get() == &label;
    w.mainController = &label;  // any component stands in for the mission controller
  };
  engine.Step();
  EXPECT_TRUE(hookSawLabel);
  EXPECT_EQ(gun.weaponCamera.get(), &camera);
  EXPECT_EQ(gun.playerObject.get(), &player);
  EXPECT_EQ(gun.mainController.get(), &label);
}

TEST_F(WeaponTest, TheAmmoLabelReadsBulletsLeftOverMagazineSizeWhileTheGameRuns) {
  gun.bulletsPerMag = 30;
  gun.bulletsLeft = 12;
  engine.Step();
  EXPECT_EQ(label.text, "12 / 30");

  int updates = 0;
  Weapon::onUpdateHook = [&](Weapon&) { ++updates; };
  engine.time().SetTimeScale(0);
  gun.bulletsLeft = 11;
  engine.RunFrames(3);
  EXPECT_EQ(label.text, "12 / 30") << "paused: the label and the game's hook wait";
  EXPECT_EQ(updates, 0);

  engine.time().SetTimeScale(1);
  engine.Step();
  EXPECT_EQ(label.text, "11 / 30");
  EXPECT_EQ(updates, 1);
}

TEST_F(WeaponTest, TheRateOfFireLimitsShotsHoweverOftenTheTriggerIsPulled) {
  struct Case {
    float fireRate;
    int frames;
    int shots;
  };
  // 30 frames a second: one shot every 1, 3 or 10 frames.
  for (const Case c : {Case{0.02f, 30, 30}, Case{0.1f, 30, 10}, Case{1.0f / 3, 30, 3}, Case{2.0f, 30, 1}}) {
    SCOPED_TRACE(c.fireRate);
    gun.fireRate = c.fireRate;
    gun.bulletsLeft = gun.bulletsPerMag = 1000;
    engine.RunSeconds(3);  // whatever the last case left, the gun is ready again
    EXPECT_EQ(HoldFire(c.frames), c.shots);
  }
}

TEST_F(WeaponTest, AnEmptyMagazineReloadsFromTheSpareAmmunition) {
  gun.bulletsPerMag = 5;
  gun.bulletsLeft = 2;
  gun.ammo = 7;
  gun.fireRate = 0.02f;
  gun.reloadTime = 1;
  engine.Step();

  EXPECT_EQ(HoldFire(2), 2);
  EXPECT_EQ(gun.bulletsLeft, 0);
  EXPECT_TRUE(gun.isReloading()) << "the last bullet starts a reload";
  EXPECT_EQ(HoldFire(25), 0) << "no shots during the reload";
  engine.RunSeconds(0.2);
  EXPECT_FALSE(gun.isReloading());
  EXPECT_EQ(gun.bulletsLeft, 5);
  EXPECT_EQ(gun.ammo, 2);

  // A reload that cannot fill the magazine takes what is left.
  EXPECT_EQ(HoldFire(5), 5);
  engine.RunSeconds(1.1);
  EXPECT_EQ(gun.bulletsLeft, 2);
  EXPECT_EQ(gun.ammo, 0);
  EXPECT_EQ(HoldFire(2), 2);
  EXPECT_FALSE(gun.Reload()) << "nothing to reload with";
  EXPECT_EQ(HoldFire(5), 0);
}

TEST_F(WeaponTest, AReloadIsRefusedWhenItWouldChangeNothing) {
  engine.Step();
  EXPECT_FALSE(gun.Reload()) << "magazine full";
  gun.bulletsLeft = 10;
  EXPECT_TRUE(gun.Reload());
  EXPECT_FALSE(gun.Reload()) << "already reloading";
}

TEST_F(WeaponTest, TheFireAxisShootsWhileHeldAndTheGameRuns) {
  gun.fireRate = 0.1f;
  engine.Step();
  const int before = gun.bulletsLeft;
  engine.time().SetTimeScale(0);
  TouchAxes::SetAxis("Fire1", 1);
  engine.RunFrames(30);
  EXPECT_EQ(gun.bulletsLeft, before) << "held down during the pause";
  engine.time().SetTimeScale(1);
  engine.RunFrames(30);
  TouchAxes::SetAxis("Fire1", 0);
  engine.RunFrames(30);
  EXPECT_EQ(before - gun.bulletsLeft, 10);
}

TEST_F(WeaponTest, SprayGrowsWithEachShotUpToItsLimitAndSettlesAgain) {
  gun.fireRate = 0.02f;
  gun.sprayPerShot = 0.01f;
  gun.maxSpray = 0.03f;
  gun.sprayRecovery = 0.1f;
  engine.Step();
  EXPECT_EQ(gun.currentSpray, Vector3{});

  HoldFire(20);
  const float spray = gun.currentSpray.Magnitude();
  EXPECT_GT(spray, 0);
  EXPECT_LE(spray, 0.03f + 1e-6f);
  engine.RunSeconds(0.1);
  EXPECT_LT(gun.currentSpray.Magnitude(), spray);
  engine.RunSeconds(1);
  EXPECT_EQ(gun.currentSpray, Vector3{});
}

TEST_F(WeaponTest, TheAimingRayStartsOnTheViewLineAtTheDistanceToThePlayersChest) {
  gun.range = 120;
  // The camera sits 1.6 above the player's feet, 2 behind along its own view: the chest point
  // (0.8 up the player) is sqrt(0.8² + 2²) from the camera.
  cameraObject.transform().localPosition = {0, 1.6f, -2};
  engine.Step();
  const std::optional<AimRay> ray = gun.AimingRay();
  ASSERT_TRUE(ray);
  const float along = std::sqrt(0.8f * 0.8f + 2 * 2);
  EXPECT_NEAR(ray->origin.x, 0, 1e-5f);
  EXPECT_NEAR(ray->origin.y, 1.6f, 1e-5f);
  EXPECT_NEAR(ray->origin.z, -2 + along, 1e-5f);
  EXPECT_NEAR(ray->direction.z, 1, 1e-6f);
  EXPECT_FLOAT_EQ(ray->length, 120);

  // The player's up is its own: a player lying on its side puts the chest point sideways.
  player.transform().localRotation = Quaternion::AngleAxis(90, {0, 0, 1});
  gun.currentSpray = {0, 0.1f, 0};
  const std::optional<AimRay> tilted = gun.AimingRay();
  ASSERT_TRUE(tilted);
  const Vector3 dir = (camera.transform().forward() + Vector3{0, 0.1f, 0}).Normalized();
  EXPECT_NEAR(tilted->direction.x, dir.x, 1e-6f);
  EXPECT_NEAR(tilted->direction.y, dir.y, 1e-6f);
  EXPECT_NEAR(tilted->direction.z, dir.z, 1e-6f);
}

TEST_F(WeaponTest, ADeadPlayerDoesNotShoot) {
  FPSPlayer& shooter = player.AddComponent<FPSPlayer>();
  engine.Step();
  EXPECT_TRUE(gun.Fire());
  shooter.ApplyDamage(1000);
  engine.RunSeconds(1);
  EXPECT_FALSE(gun.Fire());
  EXPECT_EQ(gun.bulletsLeft, 29);
}

TEST_F(WeaponTest, WithoutACameraItNeitherFiresNorAims) {
  gun.weaponCamera = nullptr;
  CameraController::instance->mainCamera = nullptr;
  engine.Step();
  EXPECT_FALSE(gun.Fire());
  EXPECT_FALSE(gun.AimingRay());
  EXPECT_EQ(gun.bulletsLeft, 30);
}

}  // namespace
}  // namespace ms
