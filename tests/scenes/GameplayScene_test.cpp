/*
 * Builds the gameplay scene in a headless engine and checks what the builder wired: the objects
 * behind the controller's fields, the enemy group of each mission, the listeners on the buttons
 * and the links. The fixture loads the scene and runs one frame in its constructor, so its tests
 * begin with a live GameplayControl and reach most of the scene through it. Expected counts and
 * links are read from the same resources as the scene's. One test goes on to fire the weapon at an
 * enemy, and the last does without the fixture, building from a temporary folder with a broken
 * mission table.
 */
#include "scenes/GameplayScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "kits/BodyPart.h"
#include "kits/EnemyDamage.h"
#include "kits/HudManager.h"
#include "kits/Weapon.h"
#include "mission/GameplayControl.h"
#include "mission/TimeModeManager.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "scenes/LinkSettings.h"
#include "scenes/MissionTable.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

// The default is the assets folder fixed at build time. The malformed table test passes a folder
// of its own instead.
EngineOptions WithAssets(fs::path root = MISSIONSHOOTER_ASSETS_DIR) {
  EngineOptions options;
  options.assetsRoot = std::move(root);
  return options;
}

// The gameplay scene after its first frame (mission 1 of a fresh store).
class GameplaySceneTest : public ::testing::Test {
 protected:
  GameplaySceneTest() : engine(WithHeadlessHost(WithAssets())) {
    engine.LoadSceneWith(3, scenes::BuildGameplayScene);
    engine.Step();
  }
  // Relies on the constructor having built the scene: after a failed build the instance is empty,
  // as the last test checks.
  GameplayControl& control() { return *GameplayControl::instance; }
  Engine engine;
};

TEST_F(GameplaySceneTest, EverySceneObjectTheControllerNamesIsNamedAfterItsField) {
  GameplayControl& g = control();
  EXPECT_EQ(g.gameObject().tag(), "GameUI");
  // Object is the common base, so fields that hold game objects and fields that hold components
  // fit one list. HudSystem is listed twice, once for the object and once for the script, whose
  // object must bear the same name.
  const std::vector<std::pair<const char*, Object*>> fields = {
      {"GameplayCanvas", g.GameplayCanvas.get()}, {"WinCanvas", g.WinCanvas.get()},
      {"PauseCanvas", g.PauseCanvas.get()},       {"LoseCanvas", g.LoseCanvas.get()},
      {"PlayerMain", g.PlayerMain.get()},         {"HudSystem", g.HudSystem.get()},
      {"Environment", g.Environment.get()},       {"LevelSpawner", g.LevelSpawner.get()},
      {"bgMusic", g.bgMusic.get()},               {"loadingPanel", g.loadingPanel.get()},
      {"soundOn", g.soundOn.get()},               {"soundOff", g.soundOff.get()},
      {"musicOn", g.musicOn.get()},               {"musicOff", g.musicOff.get()},
      {"minimap", g.minimap.get()},               {"MiniMap", g.MiniMap.get()},
      {"SmallEnv", g.SmallEnv.get()},             {"BigEnv", nullptr},  // destroyed on the first frame
      {"tutorial", g.tutorial.get()},             {"GiftGunPanel", g.GiftGunPanel.get()},
      {"ExtraGoldBar", g.ExtraGoldBar.get()},     {"DoubleRewardRecievedPanel", g.DoubleRewardRecievedPanel.get()},
      {"CustomRateUsPanel", g.CustomRateUsPanel.get()},
      {"CustomRateUsPanelThanks", g.CustomRateUsPanelThanks.get()},
      {"CongradulationsPanel", g.CongradulationsPanel.get()},
      {"DoubleRewardButton", g.DoubleRewardButton.get()},
      {"TapToContinueNext", g.TapToContinueNext.get()},
      {"TapToContinueHome", g.TapToContinueHome.get()},
      {"TapToContinueRestart", g.TapToContinueRestart.get()},
      {"Level_3_Heli", g.Level_3_Heli.get()},     {"Level_4_Helicopter", g.Level_4_Helicopter.get()},
      {"LoadingAd_Panel", g.LoadingAd_Panel.get()}, {"SkipLevelButton", g.SkipLevelButton.get()},
      {"mouseSlider", g.mouseSlider.get()},       {"autoFire", g.autoFire.get()},
      {"objective", g.objective.get()},           {"levelObject", g.levelObject.get()},
      {"scoreText", g.scoreText.get()},           {"totalGoldText", g.totalGoldText.get()},
      {"numberEnemies", g.numberEnemies.get()},   {"extraGoldText", g.extraGoldText.get()},
      {"doubleRewardPanelText", g.doubleRewardPanelText.get()},
      {"LoadingAd_PanelText", g.LoadingAd_PanelText.get()},
      {"BlackImage", g.BlackImage.get()},         {"WinPanel", g.WinPanel.get()},
      {"WinPanelButtons", g.WinPanelButtons.get()}, {"TimeModeManager", g.TimeModeManager.get()},
      {"HudSystem", g.HudSystemScript.get()},
  };
  for (const auto& [field, target] : fields) {
    // Converted to a string because comparing two character pointers would compare addresses, not
    // text. The entry has no target, so it must be passed over before the null check.
    if (std::string(field) == "BigEnv") continue;
    ASSERT_NE(target, nullptr) << field << " is not wired";
    // A failed cast means that the field holds a component, which is then judged by the name of
    // the object it sits on.
    const GameObject* object = dynamic_cast<GameObject*>(target);
    if (!object) object = &dynamic_cast<Component*>(target)->gameObject();
    EXPECT_EQ(object->name(), field);
  }
  EXPECT_EQ(g.TimeModeManager->Timer->gameObject().name(), "Timer");
}

TEST_F(GameplaySceneTest, EachMissionOfTheTableHasItsSetUpAndEnemyGroup) {
  // Loaded again from the engine's own resources, so a change to the mission table needs no change
  // here.
  const MissionTable table = MissionTable::Load(engine.resources());
  GameplayControl& g = control();
  EXPECT_EQ(g.TotalEnemies, table.totalEnemies);
  EXPECT_EQ(g.TimeModeManager->LevelTimerAmount, table.levelTimerAmount);
  // Both sizes are fatal checks because the loop uses one index for the two lists and the table.
  ASSERT_EQ(g.playerMain.size(), table.totalEnemies.size());
  ASSERT_EQ(g.levelSpawn.size(), table.totalEnemies.size());
  for (std::size_t i = 0; i < g.levelSpawn.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.playerMain[i]->name(), "playerMain[" + std::to_string(i) + "]");
    EXPECT_EQ(g.levelSpawn[i]->name(), "levelSpawn[" + std::to_string(i) + "]");
    std::vector<EnemyDamage*> enemies;
    // Inactive objects are included, so the count does not depend on which mission's group is
    // switched on.
    g.levelSpawn[i]->GetComponentsInChildren(enemies, true);
    EXPECT_EQ(static_cast<std::int32_t>(enemies.size()), table.totalEnemies[i]);
  }
}

TEST_F(GameplaySceneTest, TheWinScreenButtonsCallTheirHandlers) {
  // The number in brackets belongs to the object's name only. A listener's name carries no
  // argument, so EquipGiftGun(1) and EquipGiftGun(0) expect the same handler.
  const std::vector<std::pair<const char*, const char*>> buttons = {
      {"DoubleRewardButton", "GameplayControl.Get2xReward"}, {"GiftGun", "GameplayControl.GiftGun"},
      {"EquipGiftGun(1)", "GameplayControl.EquipGiftGun"},   {"EquipGiftGun(0)", "GameplayControl.EquipGiftGun"},
      {"CustomRate(1)", "GameplayControl.CustomRate"},       {"CustomRate(4)", "GameplayControl.CustomRate"},
  };
  for (const auto& [name, listener] : buttons) {
    const GameObject* object = nullptr;
    // The search runs through all the objects and keeps the last match, so these names need to be
    // unique in the scene.
    for (const GameObject* o : engine.objects())
      if (o->name() == name) object = o;
    ASSERT_NE(object, nullptr) << name;
    const Button* button = object->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << name;
    ASSERT_EQ(button->onClick.listeners().size(), 1u) << name;
    EXPECT_EQ(button->onClick.listeners()[0].name, listener);
  }
}

// The one object named `name` with an ancestor named `ancestor` (any depth).
const GameObject* FindUnder(const Engine& engine, const std::string& ancestor, const std::string& name) {
  const GameObject* found = nullptr;
  for (const GameObject* o : engine.objects()) {
    if (o->name() != name) continue;
    // Starts at the parent, so an object never counts as its own ancestor.
    for (const GameObject* up = o->parent(); up; up = up->parent())
      if (up->name() == ancestor) {
        // A non-fatal check, since a fatal one cannot be used in a function that returns a value.
        // A second match is reported as a failure and then takes the place of the first.
        EXPECT_EQ(found, nullptr) << ancestor << "/" << name << " is not unique";
        found = o;
        // Leaves only the climb, so an object below two ancestors of the same name is still
        // counted once.
        break;
      }
  }
  return found;
}

// Names such as OnMainMenu occur under the pause, win and lose canvases alike, so each button is
// looked up by ancestor and name together.
TEST_F(GameplaySceneTest, TheNavigationButtonsCallTheirHandlersThenTheirScreensReport) {
  struct Case {
    const char* ancestor;
    const char* name;
    std::vector<std::string> listeners;
  };
  const Case cases[] = {
      {"GameplayCanvas", "OnPause", {"GameplayControl.OnPause"}},
      {"PauseCanvas", "OnResume", {"GameplayControl.OnResume"}},
      {"PauseCanvas", "OnMainMenu", {"GameplayControl.OnMainMenu", "GameplayControl.Pause_Home"}},
      {"PauseCanvas", "OnRestart", {"GameplayControl.OnRestart", "GameplayControl.Pause_Restart"}},
      {"PauseCanvas", "soundOn", {"GameplayControl.SoundOn"}},
      {"PauseCanvas", "soundOff", {"GameplayControl.SoundOff"}},
      {"PauseCanvas", "musicOn", {"GameplayControl.MusicOn"}},
      {"PauseCanvas", "musicOff", {"GameplayControl.MusicOff"}},
      {"PauseCanvas", "OnMoreGames", {"GameplayControl.OnMoreGames"}},
      {"WinPanelButtons", "OnWinNext", {"GameplayControl.OnWinNext"}},
      {"WinCanvas", "OnMainMenu", {"GameplayControl.OnMainMenu", "GameplayControl.Win_Home"}},
      {"WinCanvas", "OnRestart", {"GameplayControl.OnRestart", "GameplayControl.Win_Restart"}},
      {"LoseCanvas", "SkipLevelButton", {"GameplayControl.SkipLevel"}},
      {"LoseCanvas", "OnMainMenu", {"GameplayControl.OnMainMenu", "GameplayControl.Lose_Home"}},
      {"LoseCanvas", "OnRestart", {"GameplayControl.OnRestart", "GameplayControl.Lose_Restart"}},
      {"TapToContinueNext", "TapToContinue_Next", {"GameplayControl.TapToContinue_Next"}},
      {"TapToContinueHome", "TapToContinue_Home", {"GameplayControl.TapToContinue_Home"}},
      {"TapToContinueRestart", "TapToContinue_Restart", {"GameplayControl.TapToContinue_Restart"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ancestor) + "/" + c.name);
    const GameObject* object = FindUnder(engine, c.ancestor, c.name);
    ASSERT_NE(object, nullptr);
    const Button* button = object->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    std::vector<std::string> names;
    for (const auto& listener : button->onClick.listeners()) names.push_back(listener.name);
    // Whole lists are compared, so a missing, extra or reordered listener fails. OnMainMenu under
    // PauseCanvas, for example, must call GameplayControl.OnMainMenu first and
    // GameplayControl.Pause_Home second.
    EXPECT_EQ(names, c.listeners);
  }
  // These two controls report through onValueChanged instead of onClick, so they cannot go in the
  // table above.
  ASSERT_EQ(control().autoFire->onValueChanged.listeners().size(), 1u);
  EXPECT_EQ(control().autoFire->onValueChanged.listeners()[0].name, "GameplayControl.OnAutoFire");
  ASSERT_EQ(control().mouseSlider->onValueChanged.listeners().size(), 1u);
  EXPECT_EQ(control().mouseSlider->onValueChanged.listeners()[0].name, "GameplayControl.OnMouseSensitivity");
}

TEST_F(GameplaySceneTest, TheLinksComeFromTheLinkSettings) {
  const LinkSettings links = LinkSettings::Load(engine.resources());
  EXPECT_EQ(control().developerPageAddress, links.developerPage);
  const GameObject* privacy = FindUnder(engine, "PauseCanvas", "OpenLink(privacyPolicy)");
  ASSERT_NE(privacy, nullptr);
  ASSERT_EQ(privacy->GetComponent<Button>()->onClick.listeners().size(), 1u);
  EXPECT_EQ(privacy->GetComponent<Button>()->onClick.listeners()[0].name, "GameplayControl.OpenLink");
}

TEST_F(GameplaySceneTest, TheSceneInstallsTheGamesHooksAndTheBulletTemplate) {
  // The hooks are looked up by engine. They are only tested for being set and are not called here.
  EXPECT_TRUE(EnemyDamage::hooks(engine).onEnabledHook);
  EXPECT_TRUE(EnemyDamage::hooks(engine).onKilledHook);
  EXPECT_TRUE(engine.resources().HasTemplate("Bullet/Bullet"));
}

// The player's gun fired from a few steps in front of an enemy, straight at a point of it: a shot
// at the head costs the enemy the head's share, one at the chest a plain bullet.
TEST_F(GameplaySceneTest, AShotAtAnEnemysHeadLandsOnTheHeadAndOneAtTheChestOnTheBody) {
  engine.RunFrames(3);
  std::vector<EnemyDamage*> enemies;
  control().levelSpawn[0]->GetComponentsInChildren(enemies, true);
  ASSERT_FALSE(enemies.empty());
  EnemyDamage& enemy = *enemies.front();
  enemy.hitPoints = 1e6f;  // lives through both shots
  const GameObject* head = enemy.gameObject().FindChild("Head");
  ASSERT_TRUE(head);
  const BodyPart* part = head->GetComponent<BodyPart>();
  ASSERT_TRUE(part);
  Weapon* weapon = engine.FindObjectOfType<Weapon>();
  ASSERT_TRUE(weapon && weapon->weaponCamera);
  // A mutable reference to the weapon camera's own transform: moving it below is how the test
  // aims.
  Transform& eye = weapon->weaponCamera->transform();

  const Transform& body = enemy.transform();
  const struct {
    const char* aim;
    Vector3 point;
    float share;
  } cases[] = {{"head", head->transform().position(), part->damageMultiplier},
               {"chest", body.position() + Vector3{0, 1.1f, 0}, 1}};
  // With a multiplier of 1 both cases would expect the same loss, and the test could not tell a
  // head hit from a body hit.
  ASSERT_GT(part->damageMultiplier, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aim);
    engine.RunSeconds(0.5);  // the rate of fire allows the next shot
    // Stands the eye 4 units out along the enemy's forward direction, so the shot comes from the
    // front. The position must be set before the rotation, which is worked out from it.
    eye.SetPosition(c.point + body.forward() * 4);
    eye.SetRotation(Quaternion::LookRotation(c.point - eye.position()));
    // Clears the spray left by earlier shots, so that this one goes where the eye points.
    weapon->currentSpray = {};
    const float before = enemy.hitPoints;
    ASSERT_TRUE(weapon->Fire());
    // Measured against the value read just before this shot, since the losses add up. Near a
    // million a float moves in steps of 0.0625, so the loss comes out exact only if damage times
    // share is a multiple of that.
    EXPECT_FLOAT_EQ(before - enemy.hitPoints, weapon->damage * c.share);
  }
}

TEST(GameplaySceneData, AMalformedMissionTableStopsTheSceneWithTheFileAndLine) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("gameplay-scene-assets-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  // The links file is a good copy, which leaves the mission table as the only broken input.
  fs::copy_file(fs::path(MISSIONSHOOTER_ASSETS_DIR) / "links.json", root / "links.json");
  std::ofstream(root / "missions.json") << "{\n  \"totalEnemies\": [2, 3,,]\n}\n";
  {
    // Lives in an inner block, so the engine is gone before its assets folder is deleted.
    Engine engine(WithHeadlessHost(WithAssets(root)));
    engine.LoadSceneWith(3, scenes::BuildGameplayScene);
    engine.Step();
    // The failed build shows up as log entries, not as an exception out of the load or the step,
    // and leaves no controller behind.
    EXPECT_TRUE(engine.log().Contains("Building scene 3 failed"));
    EXPECT_TRUE(engine.log().Contains("missions.json:2: not valid JSON"));
    EXPECT_FALSE(GameplayControl::instance);
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace ms
