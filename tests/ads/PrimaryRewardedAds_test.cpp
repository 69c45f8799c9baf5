/*
 * Tests the rewarded unit after the boot scene has made the ad manager and a second scene has made
 * the unit itself. Boot comes before Load, because the unit is expected to be wired to the live
 * manager and requests its ad on its first frame. What it did is read from the network's records
 * and from a debug label to which it appends.
 */
#include "ads/PrimaryRewardedAds.h"

#include <gtest/gtest.h>

#include "AdFixture.h"
#include "ads/RewarderAds.h"

namespace ms::adtest {
namespace {

class PrimaryRewardedAdsTest : public AdFixture {
 protected:
  PrimaryRewardedAds& unit() { return *PrimaryRewardedAds::instance; }
  // Registering the scene again under its index lets the flag be set before the unit's first
  // frame, whose message would be lost otherwise.
  void EnterWithDebugLog() {
    engine().RegisterScene(kRewardScene, "Rewards", [](Engine& e) {
      scenes::BuildRewardedAdObjects(e);
      e.FindObjectOfType<PrimaryRewardedAds>(true)->isDebugLog = true;
    });
    Boot();
    Load(kRewardScene);
  }
  const std::string& DebugText() { return unit().Admob_DebugText->text; }
};

TEST_F(PrimaryRewardedAdsTest, IsWiredToTheLiveManagerAndItsRouterAndLoadsOnItsFirstFrame) {
  Boot();
  Load(kRewardScene);
  EXPECT_EQ(unit().quillory.get(), QuilloryAd::Instance.get());
  EXPECT_EQ(unit().RewarderAds.get(), RewarderAds::instance.get());
  EXPECT_EQ(RewarderAds::instance->PrimaryRewardedAds.get(), &unit());
  EXPECT_FALSE(unit().AdUnitId.empty());
  EXPECT_EQ(Requests(AdFormat::Rewarded, unit().AdUnitId), 1);
}

TEST_F(PrimaryRewardedAdsTest, TestModeRequestsTheTestRewardedUnit) {
  engine().RegisterScene(kBootScene, "Boot", [](Engine& e) {
    scenes::BuildAdManagerObjects(e);
    e.FindObjectOfType<QuilloryAd>(true)->isTestAds = true;
  });
  Boot();
  Load(kRewardScene);
  EXPECT_FALSE(unit().testAdUnitId.empty());
  EXPECT_EQ(Requests(AdFormat::Rewarded, unit().testAdUnitId), 1);
  EXPECT_EQ(Requests(AdFormat::Rewarded, unit().AdUnitId), 0);
}

TEST_F(PrimaryRewardedAdsTest, TheDebugLabelFollowsTheAdWithoutSeparators) {
  EnterWithDebugLog();
  EXPECT_EQ(DebugText(), "CreateAndLoadRewardedAd()");
  LetLoadsReport();
  unit().ShowAdmobRewarded();
  // Three messages run together; the double space and the trailing space are part of the text
  // compared.
  EXPECT_EQ(DebugText(), "CreateAndLoadRewardedAd()HandleRewardedAdLoaded event received WAS  LOADED ");
}

TEST_F(PrimaryRewardedAdsTest, AFailedLoadIsWrittenToTheDebugLabelAndNotRetried) {
  SetOnline(false);
  EnterWithDebugLog();
  // Five times the latency leaves room for a retry to show up.
  engine().RunSeconds(5 * kLatency);
  EXPECT_EQ(DebugText(), "CreateAndLoadRewardedAd()HandleRewardedAdFailedToLoad event received with message: no connection");
  EXPECT_EQ(Requests(AdFormat::Rewarded), 1);
}

TEST_F(PrimaryRewardedAdsTest, ShowAdmobRewardedShowsOnlyALoadedAd) {
  Boot();
  Load(kRewardScene);
  unit().ShowAdmobRewarded();
  // No refusal is recorded: the unit holds the show back itself instead of asking the network for
  // it.
  EXPECT_EQ(network().Count(AdFormat::Rewarded, AdActivity::ShowRefused), 0);
  LetLoadsReport();
  unit().ShowAdmobRewarded();
  EXPECT_EQ(network().ShownCount(AdFormat::Rewarded), 1);
}

}  // namespace
}  // namespace ms::adtest
