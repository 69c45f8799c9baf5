/*
 * Checks the router that starts a rewarded ad, takes the loading cover down and pays the pending
 * option when the ad finishes. Grants are registered by option number together with their owner,
 * and the tests use a small component as the owner of option 2. The usual path is to boot, enter a
 * scene with router, owner and cover, wait for the load, set the option, ask for the ad and let it
 * close; payment comes with that last step. Other tests finish an ad by hand to reach missing,
 * replaced or vanished owners.
 */
#include "ads/RewarderAds.h"

#include <gtest/gtest.h>

#include <string>

#include "AdFixture.h"
#include "ads/OrvexRewarded.h"
#include "ads/PrimaryRewardedAds.h"

namespace ms::adtest {
namespace {

constexpr int kDoubleReward = 2;

// Stands in for the mission controller: registers its double-reward grant as the real one will.
class DoubleRewardOwner final : public Component {
 public:
  int granted = 0;
  // Passing the owner along with the method lets the router notice later that the owner is gone,
  // instead of calling into a destroyed component.
  void Awake() override { RewarderAds::RegisterGrant(kDoubleReward, this, &DoubleRewardOwner::_Get2xReward); }
  void _Get2xReward() { ++granted; }
};

class RewarderAdsTest : public AdFixture {
 protected:
  static constexpr int kRewardSceneWithOwner = 3;

  RewarderAdsTest() {
    engine().RegisterScene(kRewardSceneWithOwner, "RewardsWithOwner", [](Engine& e) {
      scenes::BuildRewardedAdObjects(e);
      e.CreateObject("GameplayControl").AddComponent<DoubleRewardOwner>();
      GameObject& cover = e.CreateObject("LoadingAd_Panel");
      // The cover starts hidden and is registered by pointer, so the router does not have to find
      // it by name.
      cover.SetActive(false);
      RewarderAds::RegisterLoadingCover(&cover);
    });
  }

  // Boots, enters the scene with the router and waits until its rewarded ad has loaded.
  void EnterWithALoadedAd() {
    Boot();
    Load(kRewardSceneWithOwner);
    LetLoadsReport();
    // A fatal assertion leaves this helper but not the calling test, which then runs on.
    ASSERT_TRUE(router().PrimaryRewardedAds->rewardedAd->IsLoaded());
  }
  RewarderAds& router() { return *RewarderAds::instance; }
  DoubleRewardOwner& owner() { return *engine().FindObjectOfType<DoubleRewardOwner>(); }
  // Null while no scene with the cover is loaded; AskForDoubleReward dereferences the result, so
  // such a scene has to be entered first.
  GameObject* CoverObject() {
    for (GameObject* object : engine().objects())
      if (object->name() == "LoadingAd_Panel") return object;
    return nullptr;
  }
  // Puts the "Loading Ad" cover up and asks for a double reward, as the mission's button does.
  bool AskForDoubleReward() {
    CoverObject()->SetActive(true);
    // The option has to be set before the ad is requested, because it decides what is paid when
    // the ad finishes.
    router().option = kDoubleReward;
    return router().ViewRewarded_Admob_Orvex();
  }
};

TEST_F(RewarderAdsTest, AWatchedAdPaysItsOptionOnceAndTheUnitReloads) {
  EnterWithALoadedAd();
  EXPECT_TRUE(AskForDoubleReward());
  EXPECT_FALSE(CoverObject()->activeSelf());
  EXPECT_EQ(network().ShownCount(AdFormat::Rewarded), 1);
  // Starting the ad pays nothing; the grant waits for the finished report.
  EXPECT_EQ(owner().granted, 0);

  LetAdsClose();
  EXPECT_EQ(owner().granted, 1);
  EXPECT_TRUE(engine().log().Contains("HandleRewardedAdRewarded event received for 10 coins"));
  EXPECT_TRUE(engine().log().Contains("AdFinished Called"));
  EXPECT_EQ(router().option, kDoubleReward);  // kept after the grant
  // The first request came with the scene, the second with the closing of the ad.
  EXPECT_EQ(Requests(AdFormat::Rewarded), 2);

  LetLoadsReport();
  // Runs on for another show's length to catch a second payment for the same ad.
  engine().RunSeconds(kShowSeconds);
  EXPECT_EQ(owner().granted, 1);
  EXPECT_TRUE(router().PrimaryRewardedAds->rewardedAd->IsLoaded());
}

TEST_F(RewarderAdsTest, AnAdClosedEarlyPaysNothingAndTheUnitReloads) {
  network().settings().reward = RewardOutcome::Close;
  EnterWithALoadedAd();
  EXPECT_TRUE(AskForDoubleReward());
  LetAdsClose();
  EXPECT_EQ(owner().granted, 0);
  EXPECT_FALSE(engine().log().Contains("AdFinished Called"));
  EXPECT_EQ(Requests(AdFormat::Rewarded), 2);
  LetLoadsReport();
  EXPECT_TRUE(router().PrimaryRewardedAds->rewardedAd->IsLoaded());
}

TEST_F(RewarderAdsTest, WithNoAdLoadedNothingStartsAndTheCoverStillGoesAway) {
  Boot();
  Load(kRewardSceneWithOwner);
  // The ad has been requested but has not reported yet, so the router finds none ready.
  EXPECT_FALSE(AskForDoubleReward());
  EXPECT_FALSE(CoverObject()->activeSelf());
  LetAdsClose();
  EXPECT_EQ(network().ShownCount(AdFormat::Rewarded), 0);
  EXPECT_EQ(owner().granted, 0);
}

TEST_F(RewarderAdsTest, AdsUnlockedLeavesRewardedAdsAsTheyAre) {
  UnlockAds();
  EnterWithALoadedAd();
  EXPECT_TRUE(AskForDoubleReward());
  LetAdsClose();
  EXPECT_EQ(owner().granted, 1);
}

TEST_F(RewarderAdsTest, TheSecondaryNetworkIsTriedFirstAndThePrimaryUnitReloads) {
  EnterWithALoadedAd();
  OrvexRewarded::instance->OnOrvexAdsAdLoaded("Rewarded_Android");
  EXPECT_TRUE(AskForDoubleReward());
  EXPECT_FALSE(CoverObject()->activeSelf());
  EXPECT_EQ(network().ShownCount(AdFormat::Rewarded), 0);
  // The primary ad was not shown, yet a new one is requested: start-up's request plus this one.
  EXPECT_EQ(Requests(AdFormat::Rewarded), 2);
  LetAdsClose();
  EXPECT_EQ(owner().granted, 0);
}

TEST_F(RewarderAdsTest, OptionsNobodyRegisteredAndOwnersThatAreGoneGrantNothing) {
  EnterWithALoadedAd();
  router().option = 0;
  router().AdFinished();
  // Option 5 is within 1 to 9, so the router looks for a grant and logs that there is none.
  router().option = 5;
  router().AdFinished();
  EXPECT_TRUE(engine().log().Contains("No grant is registered for reward option 5"));
  EXPECT_EQ(owner().granted, 0);

  // The registration outlives the scene that made it, so option 2 is still known here although its
  // owner was destroyed.
  Load(kRewardScene);  // a scene with a router but without the owner of option 2
  RewarderAds::instance->option = kDoubleReward;
  RewarderAds::instance->AdFinished();
  EXPECT_TRUE(engine().log().Contains("The owner of reward option 2 is gone; nothing granted"));
}

class RewarderAdsOutOfRange : public RewarderAdsTest, public ::testing::WithParamInterface<int> {};

TEST_P(RewarderAdsOutOfRange, AnOptionOutsideOneToNineGrantsNothingAndNeedsNoGrant) {
  EnterWithALoadedAd();
  router().option = GetParam();
  router().AdFinished();
  EXPECT_TRUE(engine().log().Contains("AdFinished Called"));
  EXPECT_EQ(owner().granted, 0);
  // An option outside the range ends before the look-up. The values 0 and 10 lie right next to the
  // limits 1 and 9.
  EXPECT_FALSE(engine().log().Contains("No grant is registered"));
  EXPECT_EQ(router().option, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Options, RewarderAdsOutOfRange, ::testing::Values(0, -1, 10, 12));

TEST_F(RewarderAdsTest, ALaterRegistrationOfAnOptionReplacesTheEarlierOne) {
  EnterWithALoadedAd();
  // Adding the component runs its Awake, which registers option 2 again, this time for the new
  // owner.
  auto& later = engine().CreateObject("LaterOwner").AddComponent<DoubleRewardOwner>();
  router().option = kDoubleReward;
  router().AdFinished();
  EXPECT_EQ(later.granted, 1);
  EXPECT_EQ(engine().FindObjectsOfType<DoubleRewardOwner>().front()->granted, 0);
}

TEST_F(RewarderAdsTest, AnAdThatClosesAfterItsSceneWasLeftReachesNothing) {
  EnterWithALoadedAd();
  EXPECT_TRUE(AskForDoubleReward());
  // Router and owner go away while the ad is still on screen, so its closing report finds no one
  // to pay and requests no reload.
  Load(kOtherScene);
  EXPECT_NO_THROW(LetAdsClose());
  EXPECT_FALSE(LoggedError(""));
  EXPECT_EQ(Requests(AdFormat::Rewarded), 1);
}

struct RouterFault {
  const char* name;
  AdOperation fault;
  const char* trace;
};

class RewarderAdsFaults : public RewarderAdsTest, public ::testing::WithParamInterface<RouterFault> {};

TEST_P(RewarderAdsFaults, StartNoAdReportNoSuccessAndTakeTheCoverAway) {
  EnterWithALoadedAd();
  // Armed only after the helper has returned, since the helper itself asks IsLoaded, which one of
  // the two faults breaks.
  network().InjectFault(GetParam().fault);
  // Starts as true so that the check below fails unless the call really returned false; an
  // exception would leave it unchanged.
  bool started = true;
  EXPECT_NO_THROW(started = AskForDoubleReward());
  EXPECT_FALSE(started);
  EXPECT_FALSE(CoverObject()->activeSelf());
  EXPECT_TRUE(LoggedError(GetParam().trace));
  // Cleared before time runs on, so that a late payment could not be hidden by the fault.
  network().ClearFaults();
  LetAdsClose();
  EXPECT_EQ(owner().granted, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RewarderAdsFaults,
    ::testing::Values(RouterFault{"IsLoaded", AdOperation::RewardedIsLoaded,
                                  "Ad error in RewarderAds.ViewRewarded_Admob_Orvex: simulated SDK fault in RewardedAd.IsLoaded"},
                      RouterFault{"Show", AdOperation::ShowRewardedAd,
                                  "Ad error in PrimaryRewardedAds.ShowAdmobRewarded_NoCheck: simulated SDK fault in "
                                  "RewardedAd.Show"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ms::adtest
