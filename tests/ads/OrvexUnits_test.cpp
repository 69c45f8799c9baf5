/*
 * Drives the interstitial and rewarded units by calling their notification methods directly, as
 * the network would, and reads the outcome from flags, counters, the log and the loading cover.
 * The fixture sets the ids and the cover before the first frame, on which the rewarded unit
 * already selects and loads the placement at its counter. Counters are set to a value other than 0
 * before a loaded notification, so that the return to 0 can be seen.
 */
#include <gtest/gtest.h>

#include "ads/OrvexInterstitialAds.h"
#include "ads/OrvexRewarded.h"
#include "ads/RewarderAds.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// The secondary network's units, with no SDK behind them: flags stay as the notifications set them.
class OrvexUnitsTest : public ::testing::Test {
 protected:
  OrvexUnitsTest() {
    engine_.LoadSceneWith(0, [](Engine& e) {
      auto& interstitial = e.CreateObject("OrvexInterstitialAds").AddComponent<OrvexInterstitialAds>();
      interstitial._adUnitInterstitalId = "Interstitial_Android";
      auto& rewarded = e.CreateObject("OrvexRewarded").AddComponent<OrvexRewarded>();
      rewarded.OrvexRewarded_PlacementIDs = {"Rewarded_Android", "Rewarded_Backup"};
      rewarded.OrvexRewarded_IDCounter = 0;
      GameObject& cover = e.CreateObject("LoadingAd_Panel");
      RewarderAds::RegisterLoadingCover(&cover);
    });
    engine_.Step();
  }
  Engine engine_{WithHeadlessHost()};
};

TEST_F(OrvexUnitsTest, TheInterstitialShowsOnlyOnceTheNetworkReportedOneLoaded) {
  OrvexInterstitialAds& unit = *OrvexInterstitialAds::instance;
  EXPECT_FALSE(unit.isOrvexInterstitialLoaded);
  unit.ShowOrvexInterstitialAd();
  EXPECT_FALSE(engine_.log().Contains("Showing Ad: "));
  unit.OrvexInterstitial_IDCounter = 1;
  unit.OnOrvexAdsAdLoaded("Interstitial_Android");
  EXPECT_TRUE(unit.isOrvexInterstitialLoaded);
  EXPECT_EQ(unit.OrvexInterstitial_IDCounter, 0);
  unit.ShowOrvexInterstitialAd();
  EXPECT_TRUE(engine_.log().Contains("Showing Ad: Interstitial_Android"));
}

TEST_F(OrvexUnitsTest, TheRewardedUnitSelectsItsPlacementAndReloadsWhenAskedToShowWithNothingLoaded) {
  OrvexRewarded& unit = *OrvexRewarded::instance;
  EXPECT_EQ(unit._adUnitRewardedId, "Rewarded_Android");
  EXPECT_TRUE(engine_.log().Contains("Loading Rewarded Ad Index: 0"));
  // Moving the counter alone selects nothing; the show, finding no ad loaded, loads again and so
  // takes the placement at index 1.
  unit.OrvexRewarded_IDCounter = 1;
  unit.ShowOrvexRewarded();
  EXPECT_EQ(unit._adUnitRewardedId, "Rewarded_Backup");
  EXPECT_TRUE(engine_.Find("LoadingAd_Panel"));
}

TEST_F(OrvexUnitsTest, ALoadedRewardedAdTakesTheLoadingCoverAwayAndGrantsNothing) {
  OrvexRewarded& unit = *OrvexRewarded::instance;
  unit.OrvexRewarded_IDCounter = 1;
  unit.OnOrvexAdsAdLoaded("Rewarded_Android");
  EXPECT_TRUE(unit.isOrvexRewardLoaded);
  EXPECT_EQ(unit.OrvexRewarded_IDCounter, 0);
  unit.ShowOrvexRewarded();
  EXPECT_FALSE(engine_.Find("LoadingAd_Panel"));
  // Nothing reports the ad as finished, so showing it must not be enough to grant the reward.
  EXPECT_FALSE(engine_.log().Contains("AdFinished Called"));
}

TEST_F(OrvexUnitsTest, APlacementIndexOutsideTheListKeepsThePlacementAndWarns) {
  OrvexRewarded& unit = *OrvexRewarded::instance;
  // The list holds two placements, so 0 and 1 are its valid indices.
  unit.OrvexRewarded_IDCounter = 5;
  unit.LoadRewardedOrvexAd();
  EXPECT_EQ(unit._adUnitRewardedId, "Rewarded_Android");
  EXPECT_TRUE(engine_.log().Contains("has no placement at index 5"));
}

}  // namespace
}  // namespace ms
