/*
 * Checks which ad objects survive a scene change and what happens when ads.json is missing or
 * malformed. The first test plays the real boot scene through to the main menu. The
 * AdObjectsBadFile tests build only the ad objects, from a temporary assets folder, and look for
 * the logged error and for a manager that still exists. The last test uses the shared ad fixture
 * to follow the secondary network's units from scene to scene.
 */
#include "scenes/AdObjects.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ads/AdFixture.h"
#include "ads/OrvexAdsInitializer.h"
#include "ads/OrvexInterstitialAds.h"
#include "ads/QuilloryAd.h"
#include "economy/WeaponData.h"
#include "platform/core/Engine.h"
#include "platform/FileFaults.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"
#include "scenes/Scenes.h"

namespace ms {
namespace {

// Looks through the whole log for an error line containing the fragment. An empty fragment is
// found in every text, so passing one asks whether any error was logged at all.
bool LoggedError(Engine& engine, const std::string& fragment) {
  for (const LogLine& line : engine.log().lines())
    if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(AdObjects, TheBootScenesAdObjectsOutliveItAndTheVersionProviderStaysFirst) {
  EngineOptions options;
  options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
  Engine engine(WithHeadlessHost(std::move(options)));
  const testing_support::TempFolder data;  // where the menu's weapon store keeps its file
  WeaponData::SetEnginePersistentDataPath(data.path().string());
  scenes::RegisterAll(engine);
  engine.LoadScene(scenes::kBoot);
  // The boot scene moves on to the main menu by itself; three seconds are enough for that, and the
  // assertion below stops the test if it has not happened.
  engine.RunSeconds(3);
  ASSERT_EQ(engine.loadedScene(), scenes::kMainMenu);
  EXPECT_EQ(engine.objects().front()->name(), "VersionCode");
  for (const char* name : {"QuilloryAd", "SmallBannerCanvas", "LargeBannerCanvas"}) {
    SCOPED_TRACE(name);
    GameObject* object = engine.Find(name);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->persistent());
  }
  // The boot scene's secondary-network units went with it; the menu's own may stand in their place.
  for (const char* name : {"OrvexAdsInitializer", "OrvexInterstitialAds"})
    for (GameObject* object : engine.objects())
      if (object->name() == name) {
        // Goes through all objects instead of using Find, because several may share the name and
        // none of them may be persistent. Finding none at all also passes.
        EXPECT_FALSE(object->persistent()) << name;
      }
  EXPECT_NE(engine.Find("SmallBannerCanvas")->FindChild("SmallBannerBG"), nullptr);
  EXPECT_NE(engine.Find("LargeBannerCanvas")->FindChild("LargeBannerBG"), nullptr);
  EXPECT_FALSE(LoggedError(engine, ""));
}

class AdObjectsBadFile : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run at the same time from sharing
  // or deleting each other's files.
  AdObjectsBadFile() : folder_(std::filesystem::temp_directory_path() / ("ads_objects_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
  }
  ~AdObjectsBadFile() override { std::filesystem::remove_all(folder_); }

  // Builds the boot scene's ad objects from an assets folder holding `text` as ads.json (none if empty).
  std::unique_ptr<Engine> BootWith(const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the engine is built and reads the file.
    if (!text.empty()) std::ofstream(folder_ / "ads.json") << text;
    EngineOptions options;
    options.assetsRoot = folder_;
    auto engine = std::make_unique<Engine>(WithHeadlessHost(std::move(options)));
    engine->LoadSceneWith(0, scenes::BuildAdManagerObjects);
    engine->Step();
    return engine;
  }

  std::filesystem::path folder_;
};

TEST_F(AdObjectsBadFile, AMissingFileIsNamedAndTheManagerStillServes) {
  auto engine = BootWith("");
  EXPECT_TRUE(LoggedError(*engine, "ads.json was not found in the assets folder \"" + folder_.string() + "\""));
  ASSERT_TRUE(QuilloryAd::Instance);
  // The manager has no settings from a file here, so this checks that game code can still call it
  // without an exception.
  EXPECT_NO_THROW(QuilloryAd::Instance->ShowSmallAdmobBanner());
  EXPECT_NE(engine->Find("SmallBannerCanvas"), nullptr);
}

TEST_F(AdObjectsBadFile, AMissingKeyIsNamedWithItsFile) {
  // Every key is present, but admob_Inter lists two units where three are required.
  auto engine = BootWith(R"({"manager": {"isTestAds": false, "OneBannerAtA_Time": true, "rewardedDebugLog": false},
                             "units": {"admob_AppID": "a", "admob_BannerID": "b", "admob_LargeBannerID": "c",
                                       "admob_Inter": ["d", "e"]}})");
  EXPECT_TRUE(LoggedError(*engine, (folder_ / "ads.json").string() + ": key \"units.admob_Inter\" must list exactly 3 units"));
  ASSERT_TRUE(QuilloryAd::Instance);
  // The file does give a valid admob_BannerID, "b". It must stay unset all the same: a file with
  // one bad entry is not applied in part.
  EXPECT_TRUE(QuilloryAd::Instance->admob_BannerID.empty());
}

}  // namespace
}  // namespace ms

namespace ms::adtest {
namespace {

// Only the ad manager and the banner canvases outlive their scene: each scene that falls back on
// the secondary network holds its own interstitial unit, and a scene without one falls through.
TEST_F(AdFixture, TheSecondaryNetworkUnitsLiveWithTheirScene) {
  Boot();
  // Keeps its own reference to the boot scene's unit, because the static instance is taken over by
  // the next scene's unit.
  const Ref<OrvexInterstitialAds> bootUnit = OrvexInterstitialAds::instance;
  ASSERT_TRUE(bootUnit);
  EXPECT_FALSE(bootUnit->gameObject().persistent());

  Load(kRewardScene);
  // The reference turns null when its object is destroyed, which shows that the old unit is really
  // gone and not merely replaced as the instance.
  EXPECT_FALSE(bootUnit);
  ASSERT_TRUE(OrvexInterstitialAds::instance);
  EXPECT_FALSE(OrvexInterstitialAds::instance->gameObject().persistent());
  EXPECT_EQ(OrvexInterstitialAds::instance->_adUnitInterstitalId, "Interstitial_Android");
  auto* initializer = engine().FindObjectOfType<OrvexAdsInitializer>();
  ASSERT_NE(initializer, nullptr);
  EXPECT_FALSE(initializer->gameObject().persistent());
  // The initializer is new with this scene, yet it must be linked to the manager that came over
  // from the boot scene.
  EXPECT_EQ(initializer->quilloryAd.get(), &manager());

  Load(kOtherScene);
  EXPECT_FALSE(OrvexInterstitialAds::instance);
  // Passing true includes inactive objects, so an initializer that was only hidden would be found
  // too.
  EXPECT_EQ(engine().FindObjectOfType<OrvexAdsInitializer>(true), nullptr);
  // Both fallback orders are called while no secondary unit exists; the missing unit must be
  // passed over without an error in the log.
  manager().Orvex_Admob();
  manager().Admob_Orvex();
  EXPECT_FALSE(LoggedError(""));
}

}  // namespace
}  // namespace ms::adtest
