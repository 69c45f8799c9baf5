// The level content the gameplay and menu scenes hold, wired as a mission plays it.

#include <gtest/gtest.h>

#include <string>

#include "kits/CameraController.h"
#include "kits/KitHookGuard.h"
#include "level/CameraSelection.h"
#include "level/EnemiesSpawn.h"
#include "level/GameSound.h"
#include "level/HeliTrigger.h"
#include "level/Level2EndCutScene.h"
#include "level/LookAt.h"
#include "level/QualitySettingsAdjuster.h"
#include "platform/Engine.h"
#include "scenes/GameplayScene.h"
#include "scenes/MainMenuScene.h"

namespace ms {
namespace {

class GameplaySceneLevelContentTest : public ::testing::Test {
 protected:
  static EngineOptions WithAssets() {
    EngineOptions options;
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    return options;
  }
  void Load(int mission) {
    engine.prefs().SetInt("LevelCount", mission);
    engine.LoadSceneWith(3, scenes::BuildGameplayScene);
    engine.Step();
  }
  KitHookGuard hooks;
  Engine engine{WithAssets()};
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
  ASSERT_EQ(spawn.spawnLevels.size(), 30u);
  EXPECT_EQ(spawn.spawnLevels[29]->name(), "spawnLevels[29]");
  EXPECT_TRUE(spawn.spawnLevels[2]->activeSelf());
  EXPECT_EQ(engine.FindObjectOfType<GameSound>()->music->name(), "music");
  for (const HeliTrigger* trigger : engine.FindObjectsOfType<HeliTrigger>(true))
    EXPECT_EQ(trigger->Helimodel->name(), "Helimodel");
  const Level2EndCutScene& ending = *engine.FindObjectOfType<Level2EndCutScene>(true);
  EXPECT_EQ(ending.Helicopter->name(), "Helicopter");
  EXPECT_TRUE(dynamic_cast<LookAt*>(CameraController::instance->lookAt.get()));
}

TEST_F(GameplaySceneLevelContentTest, BothScenesHoldTheQualityAdjusterOfTheirKind) {
  engine.screen().SetResolution(1280, 720);
  Load(6);
  EXPECT_EQ(engine.FindObjectOfType<QualitySettingsAdjuster>()->thisSceneType, SceneType::Gameplay);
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

}  // namespace
}  // namespace ms
