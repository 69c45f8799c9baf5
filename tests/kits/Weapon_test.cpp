/*
 * Checks the gun from its first frame to the record of its last shot: the objects it finds,
 * ammunition and reloads, rate of fire, spray, aim, automatic fire and damage. WeaponTest builds a
 * player, camera, gun and label; AutoFireTest adds a target in front of them. The first step lets
 * the gun find its camera, player and label, so tests step the engine before they fire. Shots come
 * from calling Fire, from the fire axis or from automatic fire, and mostly show as a drop in
 * bulletsLeft.
 */
#include "kits/Weapon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kits/BodyPart.h"
#include "kits/CameraController.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/TouchAxes.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

// A player with a first-person camera and a gun, and the HUD's ammunition label.
class WeaponTest : public ::testing::Test {
 protected:
  // The initialisers follow the order of the members below, as each object needs the ones before
  // it: the engine creates the player, the camera hangs on the player and the gun on the camera.
  WeaponTest()
      : player(engine.CreateObject("Player")),
        cameraObject(engine.CreateObject("FPSCamera", &player)),
        camera(cameraObject.AddComponent<Camera>()),
        gun(engine.CreateObject("Rifle", &cameraObject).AddComponent<Weapon>()),
        label(engine.CreateObject("BulletCount").AddComponent<Text>()) {
    player.SetTag("Player");
    cameraObject.transform().localPosition = {0, 1.6f, 0};
    // The gun looks here for its camera, and by the tags "Player" and "bullet" for the other two.
    cameraObject.AddComponent<CameraController>().mainCamera = &camera;
    label.gameObject().SetTag("bullet");
  }

  // Fires once per frame for `frames` frames and counts the shots.
  int HoldFire(int frames) {
    int shots = 0;
    for (int i = 0; i < frames; ++i) {
      // The step comes first, so game time has moved on by a frame before each pull of the
      // trigger.
      engine.Step();
      if (gun.Fire()) ++shots;
    }
    return shots;
  }

  Engine engine{WithHeadlessHost()};
  GameObject& player;
  GameObject& cameraObject;
  Camera& camera;
  Weapon& gun;
  Text& label;
};

TEST_F(WeaponTest, FindsItsCameraPlayerAndAmmoLabelOnTheFirstFrameBeforeTheGamesHook) {
  bool hookSawLabel = false;
  // The hook checks the label from inside, which shows that the gun's own search is done by the
  // time the game's code runs.
  Weapon::hooks(engine).onStartHook = [&](Weapon& w) {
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
  Weapon::hooks(engine).onUpdateHook = [&](Weapon&) { ++updates; };
  engine.time().SetTimeScale(0);
  // Changed during the pause, so a label that was still being refreshed would read 11.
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
    // Longer than the slowest rate, 2 s, so that the first pull of each case fires.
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
  // 25 frames are about 0.83 s of the 1 s reload; the 0.2 s that follow carry it past the end.
  EXPECT_EQ(HoldFire(25), 0) << "no shots during the reload";
  engine.RunSeconds(0.2);
  EXPECT_FALSE(gun.isReloading());
  EXPECT_EQ(gun.bulletsLeft, 5);
  // Filling the empty magazine takes 5 of the 7 spare bullets.
  EXPECT_EQ(gun.ammo, 2);

  // A reload that cannot fill the magazine takes what is left.
  EXPECT_EQ(HoldFire(5), 5);
  // Only 2 spare bullets are left for a magazine of 5, so the reload ends with 2 loaded and none
  // spare.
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
  TouchAxes::SetAxis(engine, "Fire1", 1);
  engine.RunFrames(30);
  EXPECT_EQ(gun.bulletsLeft, before) << "held down during the pause";
  engine.time().SetTimeScale(1);
  engine.RunFrames(30);
  TouchAxes::SetAxis(engine, "Fire1", 0);
  engine.RunFrames(30);
  // One second held at a shot every 0.1 s makes 10; the second after the release adds none.
  EXPECT_EQ(before - gun.bulletsLeft, 10);
}

TEST_F(WeaponTest, SprayGrowsWithEachShotUpToItsLimitAndSettlesAgain) {
  gun.fireRate = 0.02f;
  gun.sprayPerShot = 0.01f;
  gun.maxSpray = 0.03f;
  gun.sprayRecovery = 0.1f;
  engine.Step();
  EXPECT_EQ(gun.currentSpray, Vector3{});

  // Twenty shots of 0.01 could add up to 0.2, so the limit of 0.03 has to hold the spray back.
  HoldFire(20);
  const float spray = gun.currentSpray.Magnitude();
  EXPECT_GT(spray, 0);
  EXPECT_LE(spray, 0.03f + 1e-6f);
  engine.RunSeconds(0.1);
  EXPECT_LT(gun.currentSpray.Magnitude(), spray);
  engine.RunSeconds(1);
  // Exactly zero: the recovery stops at the centre and does not swing past it or stay just short
  // of it.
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
  // About 2.154, which puts the start of the ray at z = -2 + 2.154 = 0.154, level with the player
  // and not at the camera behind.
  const float along = std::sqrt(0.8f * 0.8f + 2 * 2);
  EXPECT_NEAR(ray->origin.x, 0, 1e-5f);
  EXPECT_NEAR(ray->origin.y, 1.6f, 1e-5f);
  EXPECT_NEAR(ray->origin.z, -2 + along, 1e-5f);
  EXPECT_NEAR(ray->direction.z, 1, 1e-6f);
  EXPECT_FLOAT_EQ(ray->length, 120);

  // The player's up is its own: a player lying on its side puts the chest point sideways.
  player.transform().localRotation = Quaternion::AngleAxis(90, {0, 0, 1});
  // Set after the step, so no recovery wears it down before the ray is taken. The spray is added
  // to the view direction in world axes: the camera now lies on its side, yet 0.1 still points up
  // in the world.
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
  // The living player's one shot came out of a magazine of 30; the refused one cost no bullet.
  EXPECT_EQ(gun.bulletsLeft, 29);
}

TEST_F(WeaponTest, WithoutACameraItNeitherFiresNorAims) {
  gun.weaponCamera = nullptr;
  // Both are cleared before the first frame, when the gun looks for its camera, so that it has
  // none to find.
  CameraController::instance->mainCamera = nullptr;
  engine.Step();
  EXPECT_FALSE(gun.Fire());
  EXPECT_FALSE(gun.AimingRay());
  EXPECT_EQ(gun.bulletsLeft, 30);
}

// The player stands at the origin, the camera 1.6 up looking along +z; in front of it stands a
// target box, 10 ahead at eye height.
class AutoFireTest : public WeaponTest {
 protected:
  // The player gets a collider of its own. With the eye at 1.6 and the chest at 0.8, the aiming
  // ray starts 0.8 ahead of the camera, on its way to the target.
  AutoFireTest() : target(engine.CreateObject("Target")) {
    player.AddComponent<CapsuleCollider>().center = {0, 1, 0};
    target.transform().localPosition = {0, 1.6f, 10};
    target.AddComponent<BoxCollider>();
    gun.fireRate = 0.1f;
    gun.bulletsLeft = gun.bulletsPerMag = 100;
  }
  // Shots fired by the automatic fire alone over a second of play.
  int ShotsInOneSecond() {
    // Lets the case's new settings take effect; a shot fired in this frame is not counted. The 30
    // frames after it are one second, 10 shots at a rate of 0.1 s.
    engine.Step();
    const int before = gun.bulletsLeft;
    engine.RunFrames(30);
    return before - gun.bulletsLeft;
  }

  GameObject& target;
};

TEST_F(AutoFireTest, FiresAtShootableTargetsAsOftenAsTheRateAllowsAndOnlyWhenTheGameSaysSo) {
  struct Case {
    const char* what;
    std::string tag;
    std::function<bool(Weapon&)> query;
    int layer;
    float range;
    int shots;
  };
  const auto on = [](Weapon&) { return true; };
  const auto off = [](Weapon&) { return false; };
  // The first three cases fire and differ by tag. Each of the others changes one thing that must
  // hold the fire: the tag, the game's answer, the layer or the range. A missing query counts as a
  // no. With a range of 5 the ray ends at z = 5.8, short of the target's face at 9.5.
  const Case cases[] = {
      {"enemy flesh", "Flesh", on, 0, 250, 10},
      {"an enemy's hit box", "HitBox", on, 0, 250, 10},
      {"metal", "Metal", on, 0, 250, 10},
      {"an untagged wall", "Untagged", on, 0, 250, 0},
      {"another tag", "Player", on, 0, 250, 0},
      {"automatic fire off", "Flesh", off, 0, 250, 0},
      {"no one asked", "Flesh", nullptr, 0, 250, 0},
      {"a layer bullets pass through", "Flesh", on, 9, 250, 0},
      {"out of range", "Flesh", on, 0, 5, 0},
  };
  // Every layer but 9, whose bit is cleared, stops a bullet.
  gun.bulletMask = ~(1u << 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target.SetTag(c.tag);
    target.SetLayer(c.layer);
    gun.range = c.range;
    Weapon::hooks(engine).autoFireQuery = c.query;
    EXPECT_EQ(ShotsInOneSecond(), c.shots);
  }
}

TEST_F(AutoFireTest, AWallInFrontOfTheEnemyHoldsTheFire) {
  Weapon::hooks(engine).autoFireQuery = [](Weapon&) { return true; };
  target.SetTag("Flesh");
  GameObject& wall = engine.CreateObject("Wall");
  // Nearer than the target on the same line, so the ray meets the wall first and never gets to the
  // flesh behind it.
  wall.transform().localPosition = {0, 1.6f, 5};
  wall.AddComponent<BoxCollider>().size = {4, 4, 0.2f};
  EXPECT_EQ(ShotsInOneSecond(), 0);
  wall.SetActive(false);
  EXPECT_EQ(ShotsInOneSecond(), 10);
}

TEST_F(AutoFireTest, TheAimFollowsTheSpray) {
  Weapon::hooks(engine).autoFireQuery = [](Weapon&) { return true; };
  target.SetTag("Flesh");
  engine.Step();
  gun.sprayRecovery = 0;
  gun.maxSpray = 1;
  // From z = 0.8 to the target's face at 9.5 the ray drifts 8.7 × 0.5 = 4.35 sideways. It is set
  // after the step, because automatic fire may have added spray of its own during it.
  gun.currentSpray = {0.5f, 0, 0};  // about 27 degrees to the right: past the target
  EXPECT_FALSE(gun.AimIsOnTarget());
  gun.currentSpray = {};
  EXPECT_TRUE(gun.AimIsOnTarget());
}

TEST_F(AutoFireTest, BulletsDamageTheEnemyTheyHitThroughItsBodyOrABodyPart) {
  GameObject& enemyObject = engine.CreateObject("Enemy");
  EnemyDamage& enemy = enemyObject.AddComponent<EnemyDamage>();
  target.SetTag("HitBox");
  // The target has no hit points yet, so damage has to go through this link to the enemy: 100 - 15
  // = 85.
  target.AddComponent<BodyPart>().enemy = &enemy;
  gun.sprayPerShot = 0;
  engine.Step();
  gun.damage = 15;

  EXPECT_TRUE(gun.Fire());
  EXPECT_FLOAT_EQ(enemy.hitPoints, 85);

  target.SetTag("Flesh");
  // Now the target has both its own hit points and the link. Only its own may drop, 40 - 15 = 25,
  // or one bullet would hurt two enemies.
  target.AddComponent<EnemyDamage>().hitPoints = 40;
  engine.RunSeconds(0.2);
  EXPECT_TRUE(gun.Fire());
  EXPECT_FLOAT_EQ(target.GetComponent<EnemyDamage>()->hitPoints, 25) << "the body itself before its parts";
  EXPECT_FLOAT_EQ(enemy.hitPoints, 85);

  // The hit points are still there, so it is the tag that keeps this bullet from doing damage.
  target.SetTag("Metal");
  engine.RunSeconds(0.2);
  EXPECT_TRUE(gun.Fire());
  EXPECT_FLOAT_EQ(target.GetComponent<EnemyDamage>()->hitPoints, 25) << "metal only rings";
}

// Each shot is kept for the frontend: when it left, where it started and stopped, whether it
// struck an enemy; a strike kicks up the impact effect where it landed.
TEST_F(AutoFireTest, TheLastShotIsRecordedAndItsStrikeKicksUpTheImpactEffect) {
  ParticleSystem& sparks = engine.CreateObject("BulletImpact").AddComponent<ParticleSystem>();
  // Kept from starting by itself, so that isPlaying below can only come from the strike.
  sparks.playOnAwake = false;
  sparks.duration = 0.05f;
  sparks.emissionRate = 200;
  gun.impactEffect = &sparks;
  gun.sprayPerShot = 0;
  engine.Step();
  EXPECT_LT(gun.lastShot().time, 0) << "no shot yet";

  target.SetTag("Flesh");
  target.AddComponent<EnemyDamage>();
  ASSERT_TRUE(gun.Fire());
  const Weapon::ShotRecord& hit = gun.lastShot();
  EXPECT_DOUBLE_EQ(hit.time, engine.time().gameTime());
  EXPECT_TRUE(hit.hitEnemy);
  // The box is centred at z = 10 and its near face is half a unit closer.
  EXPECT_NEAR(hit.to.z, 9.5f, 1e-3f) << "it stops on the target's face";
  EXPECT_NEAR((sparks.transform().position() - hit.to).Magnitude(), 0, 1e-4f);
  EXPECT_TRUE(sparks.isPlaying());
  // Still inside the 0.05 s burst; at 200 a second about 6 particles are due by now.
  engine.RunSeconds(0.03);
  EXPECT_GT(sparks.particleCount(), 0);

  // With the target hidden nothing is in the way, and the 0.2 s wait outlasts the 0.1 s rate of
  // fire.
  target.SetActive(false);
  engine.RunSeconds(0.2);
  ASSERT_TRUE(gun.Fire());
  EXPECT_FALSE(gun.lastShot().hitEnemy);
  EXPECT_NEAR((gun.lastShot().to - gun.lastShot().from).Magnitude(), gun.range, 1e-3f) << "a miss flies its range";
}

}  // namespace
}  // namespace ms
