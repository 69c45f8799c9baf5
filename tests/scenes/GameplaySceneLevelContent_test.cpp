// The level content the gameplay and menu scenes hold, wired as a mission plays it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kits/CameraController.h"
#include "kits/FPSPlayer.h"
#include "kits/PlayerMotor.h"
#include "kits/TouchAxes.h"
#include "level/CameraSelection.h"
#include "level/EnemiesSpawn.h"
#include "level/FirstPersonCam.h"
#include "level/GameSound.h"
#include "level/Greyscale.h"
#include "level/HeliTrigger.h"
#include "level/Level2EndCutScene.h"
#include "level/LookAt.h"
#include "level/QualitySettingsAdjuster.h"
#include "level/SpawnPlayer.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "scenes/GameplayScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"

namespace ms {
namespace {

// Each test gets its own engine on the headless host, with no scene loaded until the body asks for
// one, so a test can set the screen size or a preference first.
class GameplaySceneLevelContentTest : public ::testing::Test {
 protected:
  static EngineOptions WithAssets() {
    EngineOptions options;
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    return options;
  }
  // The mission number goes into the preferences before the scene is built, so it is in place when
  // the scene starts. The single Step means that callers look at the scene after its first frame.
  void Load(int mission) {
    engine.prefs().SetInt("LevelCount", mission);
    engine.LoadSceneWith(3, scenes::BuildGameplayScene);
    engine.Step();
  }
  Engine engine{WithHeadlessHost(WithAssets())};
};

TEST_F(GameplaySceneLevelContentTest, TheSweepDrivesTheFarPlaneOfTheCameraTheFrameDrawsFrom) {
  Load(6);
  Camera* main = engine.mainCamera();
  ASSERT_TRUE(main);
  EXPECT_EQ(main, CameraController::instance->mainCamera.get());
  // Above the arena's walls the sky is open: the far plane reaches the longest distance.
  EXPECT_FLOAT_EQ(main->farClipPlane, 200);
  EXPECT_FLOAT_EQ(main->layerCullDistances[13], 120);
  // Another writer (the lose screen's cover) holds until the running sweep ends, no longer.
  main->farClipPlane = 1;
  // These counts pin the length of the sweep. After the frame that Load ran, 22 more leave the
  // foreign value of 1 standing and the 23rd writes 200 back, so a sweep one frame shorter or
  // longer fails one of the two checks.
  engine.RunFrames(22);
  EXPECT_FLOAT_EQ(main->farClipPlane, 1);
  engine.Step();
  EXPECT_FLOAT_EQ(main->farClipPlane, 200);
}

TEST_F(GameplaySceneLevelContentTest, ObjectsTheLevelComponentsReferToAreNamedAfterTheirFields) {
  Load(3);
  const CameraSelection& selection = *engine.FindObjectOfType<CameraSelection>();
  EXPECT_EQ(selection.dayCamera->name(), "dayCamera");
  EXPECT_EQ(selection.nightCamera->name(), "nightCamera");
  const EnemiesSpawn& spawn = *engine.FindObjectOfType<EnemiesSpawn>();
  // A fatal check, because the lines below index elements 29 and 2.
  ASSERT_EQ(spawn.spawnLevels.size(), 30u);
  EXPECT_EQ(spawn.spawnLevels[29]->name(), "spawnLevels[29]");
  EXPECT_TRUE(spawn.spawnLevels[2]->activeSelf());
  EXPECT_EQ(engine.FindObjectOfType<GameSound>()->music->name(), "music");
  for (const HeliTrigger* trigger : engine.FindObjectsOfType<HeliTrigger>(true))
    EXPECT_EQ(trigger->Helimodel->name(), "Helimodel");
  const Level2EndCutScene& ending = *engine.FindObjectOfType<Level2EndCutScene>(true);
  EXPECT_EQ(ending.Helicopter->name(), "Helicopter");
  // The cast yields null both for an empty reference and for a component of another type, so this
  // one check covers the wiring and the type.
  EXPECT_TRUE(dynamic_cast<LookAt*>(CameraController::instance->lookAt.get()));
}

TEST_F(GameplaySceneLevelContentTest, BothScenesHoldTheQualityAdjusterOfTheirKind) {
  engine.screen().SetResolution(1280, 720);
  Load(6);
  EXPECT_EQ(engine.FindObjectOfType<QualitySettingsAdjuster>()->thisSceneType, SceneType::Gameplay);
  // Stored only after the first gameplay load, so the menu is the first scene to start with this
  // size in the preferences. It leaves the width at 1280, and the second gameplay load is the one
  // that applies 896 by 504.
  engine.prefs().SetInt("ScreenResolutionWidth", 896);
  engine.prefs().SetInt("ScreenResolutionHeight", 504);

  engine.LoadSceneWith(1, scenes::BuildMainMenuScene);
  engine.Step();
  EXPECT_EQ(engine.FindObjectOfType<QualitySettingsAdjuster>()->thisSceneType, SceneType::Mainmenu);
  EXPECT_EQ(engine.screen().width, 1280);

  Load(6);
  EXPECT_EQ(engine.screen().width, 896);
  EXPECT_EQ(engine.screen().height, 504);
}

TEST_F(GameplaySceneLevelContentTest, ThePlayerMovesOnceTheViewHasSettled) {
  Load(5);
  const PlayerMotor& motor = *engine.FindObjectOfType<PlayerMotor>(true);
  EXPECT_FALSE(motor.enabled());
  // The two checks bracket the delay: the motor is off after the first frame and must be on 2.1
  // seconds later, so a longer settling time fails here.
  engine.RunSeconds(2.1);
  EXPECT_TRUE(motor.enabled());
}

TEST_F(GameplaySceneLevelContentTest, TheLoseScreenShowsTheArenaInGreyAndTheLookPadTurnsIt) {
  Load(5);
  // The argument admits inactive objects. It is needed here because the lose camera is not active
  // in the hierarchy until the player has died.
  FirstPersonCam* look = engine.FindObjectOfType<FirstPersonCam>(true);
  ASSERT_TRUE(look);
  GameObject* view = &look->gameObject();
  EXPECT_EQ(view->name(), "LoseCamera");
  EXPECT_FALSE(view->activeInHierarchy());
  FPSPlayer& player = *engine.FindObjectOfType<FPSPlayer>();
  // Damage equal to all the remaining hit points, so one hit is enough whatever health the mission
  // starts with.
  player.ApplyDamage(player.hitPoints);
  engine.RunSeconds(12);
  ASSERT_TRUE(view->activeInHierarchy());
  const Greyscale& grey = *view->GetComponent<Greyscale>();
  EXPECT_FLOAT_EQ(grey.mat->GetFloat("_Power"), 1);
  engine.Step();
  bool drawnGrey = false;
  // The power set on the material does not show that anything is drawn with it, so the passes of
  // the frame are searched for that very material.
  for (const ImagePass& pass : engine.rendering().imagePasses()) drawnGrey |= pass.material == grey.mat;
  EXPECT_TRUE(drawnGrey);

  // Read after the last Step, so only the axis can account for the difference: a value of 1 held
  // for one frame turns the view by 2 degrees.
  const float yaw = view->transform().rotation().EulerAngles().y;
  TouchAxes::SetAxis(engine, "Mouse X", 1);
  engine.Step();
  EXPECT_NEAR(view->transform().rotation().EulerAngles().y, yaw + 2, 1e-3);
}

TEST_F(GameplaySceneLevelContentTest, TheMenuBackdropDriftsRoundWhereItsCameraStands) {
  engine.LoadSceneWith(1, scenes::BuildMainMenuScene);
  engine.Step();
  // A reference, so it follows the camera as it moves, while the start position below is a copy
  // that stays put.
  const Transform& camera = engine.mainCamera()->transform();
  const Vector3 start = camera.position();
  float farthest = 0;
  for (int frame = 0; frame < 300; ++frame) {
    engine.Step();
    const Vector3 offset = camera.position() - start;
    EXPECT_FLOAT_EQ(offset.z, 0);
    farthest = std::max({farthest, std::abs(offset.x), std::abs(offset.y)});
  }
  // The lower bound proves that the camera moved at all within the 300 frames, and the upper one
  // keeps the drift on either axis to 0.15 plus a margin of 0.02.
  EXPECT_GT(farthest, 0.01f);
  EXPECT_LE(farthest, 0.15f + 0.02f);
}

TEST_F(GameplaySceneLevelContentTest, TheMenuBackdropHoldsThePlayersSoldierFacingTheCamera) {
  engine.LoadSceneWith(1, scenes::BuildMainMenuScene);
  engine.Step();
  const GameObject* soldier = engine.Find("Soldier");
  ASSERT_TRUE(soldier);
  const Transform& spot = engine.Find("PlayerSpawn")->transform();
  EXPECT_FLOAT_EQ(soldier->transform().position().x, spot.position().x);
  EXPECT_FLOAT_EQ(soldier->transform().position().z, spot.position().z);
  // The absolute value is taken because 180 and -180 degrees are the same heading and either may
  // come back from the rotation.
  EXPECT_NEAR(std::abs(soldier->transform().rotation().EulerAngles().y), 180, 1e-3);  // turned round to the camera
}

TEST_F(GameplaySceneLevelContentTest, TheLoadingScreenHandsTheMainCameraToItsUiCameraAndShowsTheSoldier) {
  engine.LoadSceneWith(2, scenes::BuildLoadingScene);
  engine.Step();
  const SpawnPlayer* spawn = engine.FindObjectOfType<SpawnPlayer>();
  ASSERT_TRUE(spawn);
  EXPECT_EQ(spawn->player->name(), "player");
  EXPECT_TRUE(spawn->player->activeSelf());
  ASSERT_TRUE(engine.mainCamera());
  // Names and tags cross here. The object named UICam is the main camera, the one named MainCamera
  // is found under the tag Stone, and no object answers to the tag UICam.
  EXPECT_EQ(engine.mainCamera()->gameObject().name(), "UICam");
  EXPECT_EQ(engine.FindWithTag("Stone")->name(), "MainCamera");
  EXPECT_FALSE(engine.FindWithTag("UICam"));
}

}  // namespace
}  // namespace ms
