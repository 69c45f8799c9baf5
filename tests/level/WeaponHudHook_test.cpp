/*
 * Checks what the installed hook adds to a weapon: finding the mission controller, firing by
 * itself at certain targets and showing the ammunition on the HUD label. The fixture lines up
 * camera and target, and a test places the controller, sets tags or bullet counts and runs frames.
 */
#include "level/WeaponHudHook.h"

#include <gtest/gtest.h>

#include "kits/CameraController.h"
#include "kits/Weapon.h"
#include "mission/GameplayControl.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

// A player with a camera and a gun aimed at a target 10 units ahead, and the HUD's ammo label.
class WeaponHudHookTest : public ::testing::Test {
 protected:
  WeaponHudHookTest()
      : player(engine.CreateObject("Player")),
        view(engine.CreateObject("FPSCamera", &player)),
        gun(engine.CreateObject("Rifle", &view).AddComponent<Weapon>()),
        target(engine.CreateObject("Enemy")),
        label(engine.CreateObject("bulletCount").AddComponent<Text>()) {
    WeaponHudHook::Install(engine);
    player.SetTag("Player");
    player.AddComponent<CapsuleCollider>().center = {0, 1, 0};
    view.transform().localPosition = {0, 1.6f, 0};
    view.AddComponent<CameraController>().mainCamera = &view.AddComponent<Camera>();
    // The same height as the camera, so a level look straight ahead meets the box.
    target.transform().localPosition = {0, 1.6f, 10};
    target.AddComponent<BoxCollider>();
    label.gameObject().SetTag("bullet");
    // One shot every 0.1 s gives ten in a second, and 100 bullets outlast the three firing cases,
    // which use about 30.
    gun.fireRate = 0.1f;
    gun.bulletsLeft = gun.bulletsPerMag = 100;
  }
  // The mission controller on the object tagged "GameUI"; its own steps do not run here.
  GameplayControl& PlaceController(int fireType) {
    GameObject& ui = engine.CreateObject("GameplayControl");
    ui.SetTag("GameUI");
    GameplayControl& control = ui.AddComponent<GameplayControl>();
    // Only the component is disabled; the object stays active and can still be found by its tag.
    control.SetEnabled(false);
    control.fireType = fireType;
    return control;
  }
  int ShotsInOneSecond() {
    // Lets a changed tag or fireType take effect before the count begins, so a shot in this frame
    // is not counted.
    engine.Step();
    const int before = gun.bulletsLeft;
    engine.RunFrames(30);
    return before - gun.bulletsLeft;
  }

  Engine engine{WithHeadlessHost()};
  GameObject& player;
  GameObject& view;
  Weapon& gun;
  GameObject& target;
  Text& label;
};

TEST_F(WeaponHudHookTest, EachWeaponFindsTheMissionControllerByItsTag) {
  GameplayControl& control = PlaceController(1);
  engine.Step();
  EXPECT_EQ(gun.mainController.get(), &control);
}

TEST_F(WeaponHudHookTest, AutomaticFireShootsWhatTheCrosshairRestsOnOnlyWhileItIsSwitchedOn) {
  GameplayControl& control = PlaceController(1);
  // Three tags draw fire and Untagged does not. The last row repeats Flesh with fireType 0 to show
  // that the switch alone stops it.
  const struct {
    const char* tag;
    int fireType, shots;
  } cases[] = {{"Flesh", 1, 10}, {"HitBox", 1, 10}, {"Metal", 1, 10}, {"Untagged", 1, 0}, {"Flesh", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " fireType " + std::to_string(c.fireType));
    target.SetTag(c.tag);
    control.fireType = c.fireType;
    EXPECT_EQ(ShotsInOneSecond(), c.shots);
  }
}

TEST_F(WeaponHudHookTest, WithoutAMissionControllerNothingFiresByItself) {
  target.SetTag("Flesh");
  EXPECT_EQ(ShotsInOneSecond(), 0);
}

TEST_F(WeaponHudHookTest, TheAmmoCounterReadsBulletsLeftOverMagazineSize) {
  // With automatic fire off, none of the 12 bullets is spent before the label is read.
  PlaceController(0);
  gun.bulletsPerMag = 30;
  gun.bulletsLeft = 12;
  engine.Step();
  EXPECT_EQ(label.text, "12 / 30");
}

}  // namespace
}  // namespace ms
