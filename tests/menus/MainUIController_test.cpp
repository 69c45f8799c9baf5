/*
 * Opens the main menu with different stored "Tutorial" values and checks which overlays show. Each
 * case also checks that opening the menu starts the weapon store, which writes Weapons.xml and
 * sets FirstXML, and that it puts the game back to full speed.
 */
#include "menus/MainUIController.h"

#include <gtest/gtest.h>

#include <optional>

#include "economy/WeaponData.h"
#include "economy/WeaponStoreScene.h"
#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/FileFaults.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

struct TutorialCase {
  std::optional<int> stored;  // "Tutorial", none when absent
  bool overlays;
};

class MainUIControllerTest : public ::testing::TestWithParam<TutorialCase> {
 protected:
  // The store's folder is redirected before the menu opens, so Weapons.xml lands in the temporary
  // folder.
  MainUIControllerTest() : engine(WithHeadlessHost(Options())) { WeaponData::SetEnginePersistentDataPath(data.path().string()); }
  static EngineOptions Options() {
    EngineOptions options;
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    return options;
  }
  bool Shown(const char* name) {
    for (GameObject* object : engine.objects())
      if (object->name() == name) return object->activeSelf();
    // A missing object is a failure of its own; otherwise it would pass for a hidden overlay.
    ADD_FAILURE() << "no " << name;
    return false;
  }

  Engine engine;
  testing_support::TempFolder data;
};

TEST_P(MainUIControllerTest, ShowsTheTutorialUntilAMissionStartedAndStartsTheStore) {
  if (GetParam().stored) engine.prefs().SetInt(prefkeys::Tutorial, *GetParam().stored);
  // Frozen first, so the 1 checked at the end must come from opening the menu.
  engine.time().SetTimeScale(0);
  testing_support::OpenMainMenu(engine);
  for (const char* overlay : {"TutorialScene1", "TutorialScene2", "ShopTutorial", "ModeSelectionTutorial"})
    EXPECT_EQ(Shown(overlay), GetParam().overlays) << overlay;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "Weapons.xml"));
  EXPECT_EQ(engine.prefs().GetInt(prefkeys::FirstXML), 1);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

// Absent, 0 and 1 all show the overlays; -1, the value gameplay stores in its first mission, hides
// them.
INSTANTIATE_TEST_SUITE_P(Stored, MainUIControllerTest,
                         ::testing::Values(TutorialCase{std::nullopt, true}, TutorialCase{0, true},
                                           TutorialCase{1, true}, TutorialCase{-1, false}));

}  // namespace
}  // namespace ms
