/*
 * Opens the main menu on top of the boot scene's objects and presses its buttons by calling their
 * handlers. Results are read from four places: panel states, the simulated ad network, the
 * analytics recorder's two channels and the preference store. The recorder and the network keep
 * everything since the boot scene, so tests take a count first and look at what came after it. The
 * last test reaches the menu through MenuHooks instead, before and after the menu is destroyed.
 */
#include "menus/MainMenuUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/QuilloryAd.h"
#include "economy/MenuHooks.h"
#include "economy/WeaponData.h"
#include "platform/core/Engine.h"
#include "platform/FileFaults.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "scenes/Scenes.h"

namespace ms {
namespace {

// The main menu as a developer plays it: the boot scene's long-lived objects (ad manager and
// banners, analytics) run and their loads report, then the menu scene opens and runs its first frame.
class MainMenuUITest : public ::testing::Test {
 protected:
  // The order matters. The weapon store's folder is set before a scene can use it, the boot scene
  // runs 1.5 s so that its ads are loaded, and the menu opens last, finding the ad manager and
  // analytics already running.
  MainMenuUITest() : engine(WithHeadlessHost(WithAssets())) {
    WeaponData::SetEnginePersistentDataPath(data.path().string());
    scenes::RegisterAll(engine);
    engine.LoadSceneWith(scenes::kBoot, scenes::BuildLongLivedObjects);
    // Carries out the requested load at once, so the Step that follows is the new scene's first
    // frame.
    engine.ApplyPendingLoadNow();
    engine.Step();
    engine.RunSeconds(1.5);
    engine.LoadScene(scenes::kMainMenu);
    engine.ApplyPendingLoadNow();
    engine.Step();
  }
  // Static because it is called in the initialiser list, before the fixture's members exist.
  static EngineOptions WithAssets() {
    EngineOptions options;
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    return options;
  }
  // Needs a living menu; after the menu is destroyed a test must ask MainMenuUI::instance itself.
  MainMenuUI& menu() { return *MainMenuUI::instance; }
  SimulatedAdNetwork& network() { return static_cast<SimulatedAdNetwork&>(engine.ads()); }
  // The network's list can hold destroyed and hidden banners, so a match needs the small banner's
  // unit id and both flags.
  bool SmallBannerVisible() {
    const std::string& unit = QuilloryAd::Instance->admob_BannerID;
    for (const BannerState& banner : network().banners())
      if (banner.unit == unit && !banner.destroyed && banner.visible) return true;
    return false;
  }
  // Names on the engine channel in the order sent, from the boot scene on.
  std::vector<std::string> EngineEventsSoFar() {
    std::vector<std::string> names;
    for (const auto& e : engine.analyticsRecorder().engineEvents()) names.push_back(e.name);
    return names;
  }
  std::vector<std::string> SdkEventsSoFar() {
    std::vector<std::string> names;
    for (const auto& e : engine.analyticsRecorder().sdkEvents()) names.push_back(e.name);
    return names;
  }

  Engine engine;
  testing_support::TempFolder data;  // the weapon store's folder
};

TEST_F(MainMenuUITest, TheMenuOpensWithTheSmallBannerShown) {
  ASSERT_TRUE(MainMenuUI::instance);
  EXPECT_TRUE(SmallBannerVisible());
}

// What one press of Play should lead to for one value of ShowPlayAdInterstital.
struct PlayAdBreakCase {
  bool showPlayAd;
  bool coverShown;           // "Loading Ad" panel during the first 3 s
  bool bannerDuringBreak;    // the small banner while the cover is up
  int interstitialsAfter4s;  // interstitials shown by 4 s after Play
};

class PlayAdBreak : public MainMenuUITest, public ::testing::WithParamInterface<PlayAdBreakCase> {};

TEST_P(PlayAdBreak, PlayOpensTheModeChoiceWithOrWithoutAnAdBreak) {
  const PlayAdBreakCase c = GetParam();
  // Set before OnPlay, which decides on the break.
  menu().ShowPlayAdInterstital = c.showPlayAd;
  // The boot scene and the menu's opening may have shown ads already, so the difference is
  // checked.
  const int before = network().ShownCount(AdFormat::Interstitial);
  menu().OnPlay();
  engine.Step();
  EXPECT_TRUE(menu().ModeSelectionPanel->activeSelf());
  EXPECT_FALSE(menu().MainPanel1->activeSelf());
  EXPECT_TRUE(menu().IsPlayPath);
  EXPECT_EQ(menu().LoadingAd_Panel->activeSelf(), c.coverShown);
  EXPECT_EQ(SmallBannerVisible(), c.bannerDuringBreak);
  // Still inside the three seconds of the cover; the next 1.5 s take the test to about 4 s, when
  // the cover must be down and the interstitial counted.
  engine.RunSeconds(2.5);
  EXPECT_EQ(menu().LoadingAd_Panel->activeSelf(), c.coverShown);
  engine.RunSeconds(1.5);
  EXPECT_EQ(network().ShownCount(AdFormat::Interstitial) - before, c.interstitialsAfter4s);
  EXPECT_FALSE(menu().LoadingAd_Panel->activeSelf());
  EXPECT_TRUE(menu().ModeSelectionPanel->activeSelf());
}

// Without the break there is no cover, the banner stays and no interstitial comes. With it the
// cover is up, the banner is hidden and exactly one interstitial is shown.
INSTANTIATE_TEST_SUITE_P(MainMenuUI, PlayAdBreak,
                         ::testing::Values(PlayAdBreakCase{false, false, true, 0},
                                           PlayAdBreakCase{true, true, false, 1}));

TEST_F(MainMenuUITest, ClassicReportsTheModeBeforeTheModeChoice) {
  // Both sizes are taken before OnPlay, so its own report is part of the expected list.
  const std::size_t engineBefore = EngineEventsSoFar().size();
  const std::size_t sdkBefore = SdkEventsSoFar().size();
  menu().OnPlay();
  menu().OnMode1();
  std::vector<std::string> sent = EngineEventsSoFar();
  // Cuts off what was sent before the test's first press, leaving only the new names.
  sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(engineBefore));
  EXPECT_EQ(sent, (std::vector<std::string>{"OnPlayV12", "OnModeV12", "OnModeSelecitonV12"}));
  std::vector<std::string> heard = SdkEventsSoFar();
  heard.erase(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(sdkBefore));
  EXPECT_EQ(heard, (std::vector<std::string>{"OnPlayV12", "OnModeV12", "OnModeSelecitonV12"}));
  // The default of -5 tells a stored 0, which is classic, from a missing key.
  EXPECT_EQ(engine.prefs().GetInt("TimeMode", -5), 0);
}

TEST_F(MainMenuUITest, TimeTrialReportsOnlyTheModeChoice) {
  menu().OnPlay();
  // Taken after OnPlay here, so "OnPlayV12" is left out and OnMode2 accounts for the whole list.
  const std::size_t engineBefore = EngineEventsSoFar().size();
  const std::size_t sdkBefore = SdkEventsSoFar().size();
  menu().OnMode2();
  std::vector<std::string> sent = EngineEventsSoFar();
  sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(engineBefore));
  EXPECT_EQ(sent, (std::vector<std::string>{"OnModeSelecitonV12"}));
  std::vector<std::string> heard = SdkEventsSoFar();
  heard.erase(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(sdkBefore));
  EXPECT_EQ(heard, (std::vector<std::string>{"OnModeSelecitonV12"}));
  EXPECT_EQ(engine.prefs().GetInt("TimeMode", -5), 1);
}

TEST_F(MainMenuUITest, BackFromTheModeChoiceTellsTheSdkBothNamesInOrder) {
  menu().OnPlay();
  const std::size_t engineBefore = EngineEventsSoFar().size();
  const std::size_t sdkBefore = SdkEventsSoFar().size();
  menu().OnBackModes();
  std::vector<std::string> sent = EngineEventsSoFar();
  sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(engineBefore));
  // The engine channel gets one name where the SDK gets two, so the channels are compared
  // separately.
  EXPECT_EQ(sent, (std::vector<std::string>{"OnBackModesVff12"}));
  std::vector<std::string> heard = SdkEventsSoFar();
  heard.erase(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(sdkBefore));
  EXPECT_EQ(heard, (std::vector<std::string>{"OnBackModesVff12", "OnBackModesV12"}));
}

TEST_F(MainMenuUITest, GiveCoinsAddsGiftsAndRefusesANegativeAmount) {
  engine.prefs().SetInt("gold", 100);
  menu().GiveCoins(6000);
  EXPECT_EQ(engine.prefs().GetInt("gold"), 6100);
  // Taken as a plain sum this would leave -900; the balance must stay at 6100.
  menu().GiveCoins(-7000);
  EXPECT_EQ(engine.prefs().GetInt("gold"), 6100);
  EXPECT_EQ(menu().coinsTexts[0]->text, "6100");
}

// The stores below the menus reach its gold and panels through the hooks it fills, and only while
// it is there: once the menu is gone the same calls change nothing.
TEST_F(MainMenuUITest, TheStoresReachTheMenuThroughItsHooksWhileItIsThere) {
  // The reference is held across the menu's destruction, so the later calls go through the same
  // hooks object.
  const MenuHooks& hooks = MenuHooks::Of(engine);
  engine.prefs().SetInt("gold", 100);
  MenuHooks::Run(hooks.giveCoins, 6000);
  MenuHooks::Run(hooks.showNotEnoughCoins);
  EXPECT_EQ(engine.prefs().GetInt("gold"), 6100);
  EXPECT_TRUE(menu().NotEnoughCoinsPanel->activeSelf());

  engine.Destroy(&menu().gameObject());
  // The destruction is carried out in this frame; after it, instance tests false.
  engine.Step();
  ASSERT_FALSE(MainMenuUI::instance);
  MenuHooks::Run(hooks.giveCoins, 6000);
  MenuHooks::Run(hooks.showLoadingAdPanel, true);
  EXPECT_EQ(engine.prefs().GetInt("gold"), 6100);
}

}  // namespace
}  // namespace ms
