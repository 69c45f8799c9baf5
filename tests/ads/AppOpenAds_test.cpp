/*
 * Runs the app-open ad against the simulated network and checks when it is requested, shown, kept
 * or refused. A test boots the engine, then moves time on by the fixture's latency or show length,
 * and reads the network's records and the log. Loads at start and on a return ask for landscape
 * and show the ad on arrival, while a load made because no ad is held asks for portrait and only
 * keeps it.
 */
#include "ads/AppOpenAds.h"

#include <gtest/gtest.h>

#include "AdFixture.h"
#include "platform/headless/HeadlessHost.h"

namespace ms::adtest {
namespace {

class AppOpenAdsTest : public AdFixture {
 protected:
  // A step follows each focus change so that the engine handles leaving and returning separately;
  // the last wait lets the load started by the return report.
  void LeaveAndReturn() {
    engine().SetFocus(false);
    engine().Step();
    engine().SetFocus(true);
    engine().Step();
    LetLoadsReport();
  }
  int Landscape() { return Orientation("Landscape"); }
  int Portrait() { return Orientation("Portrait"); }
  int Orientation(const std::string& orientation) {
    int count = 0;
    // Each comparison adds 0 or 1, so only app-open load requests recorded with this orientation
    // count.
    for (const AdRecord& r : network().records())
      count += r.format == AdFormat::AppOpen && r.activity == AdActivity::LoadRequested && r.detail == orientation;
    return count;
  }
};

TEST_F(AppOpenAdsTest, IsShownAtStartAndOnEveryReturnToTheForeground) {
  Boot();
  LetLoadsReport();
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 1);
  LeaveAndReturn();
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 2);
  LeaveAndReturn();
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 3);
  EXPECT_EQ(Landscape(), 3);
  EXPECT_TRUE(engine().log().Contains("ShowAdIfAvailable: False - False"));
}

TEST_F(AppOpenAdsTest, ADismissedAdIsKeptAndNoExtraLoadFollowsIt) {
  Boot();
  LetLoadsReport();
  LetAdsClose();
  EXPECT_EQ(network().Count(AdFormat::AppOpen, AdActivity::Closed), 1);
  EXPECT_TRUE(AppOpenAds::Instance(engine()).IsAdAvailable());
  EXPECT_FALSE(AppOpenAds::Instance(engine()).isShowingAd);
  EXPECT_EQ(Portrait(), 0);
  EXPECT_EQ(Requests(AdFormat::AppOpen), 1);
}

// Both returns record a failed load, yet neither logs the message that a failed LoadAd does.
TEST_F(AppOpenAdsTest, ReturnsWhileNoAdCanLoadFailSilently) {
  Boot();
  LetLoadsReport();
  SetOnline(false);
  LeaveAndReturn();
  LeaveAndReturn();
  EXPECT_EQ(network().Count(AdFormat::AppOpen, AdActivity::LoadFailed), 2);
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 1);
  EXPECT_FALSE(engine().log().Contains("Failed to load the ad."));
}

TEST_F(AppOpenAdsTest, ShowingWithNoAdHeldLoadsOneToHoldAndALoadFailureIsLogged) {
  Boot();
  LetLoadsReport();
  LetAdsClose();
  AppOpenAds& ads = AppOpenAds::Instance(engine());
  // Dropping the held ad forces the load path: the shown count stays 1 when the new ad arrives and
  // reaches 2 only on the explicit show.
  ads.ad.reset();
  ads.ShowAdIfAvailable();
  EXPECT_TRUE(engine().log().Contains("ShowAdIfAvailable: True - False"));
  EXPECT_EQ(Portrait(), 1);
  LetLoadsReport();
  EXPECT_TRUE(ads.IsAdAvailable());
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 1);
  ads._ShowAppOpenAd();
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 2);

  SetOnline(false);
  ads.LoadAd();
  LetLoadsReport();
  EXPECT_TRUE(engine().log().Contains("Failed to load the ad. (reason: no connection)"));
}

TEST_F(AppOpenAdsTest, TakesTheProductionUnitWhateverTheTestMode) {
  // Registering the boot index again before Boot lets the flag be set before the manager starts.
  engine().RegisterScene(kBootScene, "Boot", [](Engine& e) {
    scenes::BuildAdManagerObjects(e);
    e.FindObjectOfType<QuilloryAd>(true)->isTestAds = true;
  });
  Boot();
  const std::string& unit = AppOpenAds::productionUnitId;
  EXPECT_FALSE(unit.empty());
  EXPECT_EQ(AppOpenAds::Instance(engine()).AD_UNIT_ID, unit);
  EXPECT_EQ(Requests(AdFormat::AppOpen, unit), 1);
}

TEST_F(AppOpenAdsTest, AdsUnlockedChangesNothing) {
  UnlockAds();
  Boot();
  LetLoadsReport();
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 1);
  LeaveAndReturn();
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 2);
}

TEST_F(AppOpenAdsTest, IsMadeOnceForEachEngine) {
  AppOpenAds& first = AppOpenAds::Instance(engine());
  EXPECT_EQ(&AppOpenAds::Instance(engine()), &first);
  // Setting the flag on one instance shows that the other engine's instance has state of its own.
  first.isShowingAd = true;
  Engine other{WithHeadlessHost()};  // another run
  EXPECT_NE(&AppOpenAds::Instance(other), &first);
  EXPECT_FALSE(AppOpenAds::Instance(other).isShowingAd);
  EXPECT_TRUE(AppOpenAds::Instance(engine()).isShowingAd);
}

}  // namespace
}  // namespace ms::adtest
