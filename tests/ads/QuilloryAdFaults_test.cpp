/*
 * Makes the simulated ad network throw in one SDK operation at a time and checks that the ad
 * manager catches the fault, logs it under the operation it was in, and keeps the state it had
 * reached. One parameterized test serves the whole table: it arms the row's fault, boots, makes
 * the row's manager call if there is one, and then runs the row's own check. The moment of arming
 * decides what the fault hits, start-up itself or a later call on a manager whose ads have loaded.
 * A separate test clears a start-up fault and shows that a later call initialises after all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AdFixture.h"
#include "ads/LargeBannerCanvas.h"
#include "ads/QuilloryAd.h"
#include "ads/SmallBannerCanvas.h"

namespace ms::adtest {
namespace {

// An SDK operation that throws: the manager's operation logs the trace, ends, and changes nothing
// beyond what it had done before the failing call.
struct FaultCase {
  const char* name;
  AdOperation fault;
  bool fromStart;  // failing already at start-up, or only once the first ads have loaded
  // Empty for faults that start-up runs into by itself; the test then goes straight from booting
  // to the checks.
  std::function<void(QuilloryAd&)> call;
  const char* trace;
  std::function<void(QuilloryAd&, SimulatedAdNetwork&)> check;
};

class QuilloryAdFaults : public AdFixture, public ::testing::WithParamInterface<FaultCase> {};

// A start-up fault has to be armed before Boot, because initialisation and the first requests
// happen there. The other faults wait until the loads have reported, so that start-up passes
// untouched and the fault hits the row's call.
TEST_P(QuilloryAdFaults, AreLoggedWithTheirOperationAndChangeNothingElse) {
  const FaultCase& c = GetParam();
  if (c.fromStart) network().InjectFault(c.fault);
  Boot();
  LetLoadsReport();
  if (!c.fromStart) network().InjectFault(c.fault);
  if (c.call) {
    EXPECT_NO_THROW(c.call(manager()));
  }
  EXPECT_TRUE(LoggedError(c.trace)) << "expected an error line containing: " << c.trace;
  c.check(manager(), network());
}

// Index 0 is the small banner and 1 the large, the order in which start-up creates them. A
// replaced view keeps its entry and its successor gets another, so these indices fit rows in which
// no view is replaced; at() throws if the view was not created.
BannerState SmallState(SimulatedAdNetwork& network) { return network.banners().at(0); }
BannerState LargeState(SimulatedAdNetwork& network) { return network.banners().at(1); }

INSTANTIATE_TEST_SUITE_P(
    Operations, QuilloryAdFaults,
    ::testing::Values(
        FaultCase{"Initialize", AdOperation::Initialize, true, nullptr,
                  "Ad error in QuilloryAd.InitializeAds: simulated SDK fault in Initialize",
                  [](QuilloryAd& m, SimulatedAdNetwork& n) {
                    EXPECT_FALSE(m.isAdsInitialized);
                    EXPECT_EQ(n.Count(AdFormat::Banner, AdActivity::LoadRequested), 0);
                    EXPECT_EQ(n.Count(AdFormat::Interstitial, AdActivity::LoadRequested), 0);
                  }},
        FaultCase{"CreateBannerView", AdOperation::CreateBannerView, true, nullptr,
                  "Ad error in QuilloryAd.RequestingMediumBanner: simulated SDK fault in CreateBannerView",
                  [](QuilloryAd& m, SimulatedAdNetwork& n) {
                    // The fault stays armed, so neither view comes into being, yet initialisation
                    // completes and still asks for one interstitial. The show that follows has to
                    // cope with the missing view and leave the background off.
                    EXPECT_TRUE(m.isAdsInitialized);
                    EXPECT_FALSE(m.smallBannerView);
                    EXPECT_FALSE(m.largeBannerView);
                    EXPECT_EQ(n.Count(AdFormat::Interstitial, AdActivity::LoadRequested), 1);
                    m.ShowSmallAdmobBanner();
                    EXPECT_FALSE(SmallBannerCanvas::instance->SmallBannerBG->activeSelf());
                  }},
        FaultCase{"LoadBanner", AdOperation::LoadBanner, true, nullptr,
                  "Ad error in QuilloryAd.RequestingBanner: simulated SDK fault in BannerView.LoadAd",
                  [](QuilloryAd& m, SimulatedAdNetwork& n) {
                    EXPECT_TRUE(m.isAdsInitialized);
                    // A load that throws is not counted as requested, which is why this is zero
                    // although start-up tried.
                    EXPECT_EQ(n.Count(AdFormat::Banner, AdActivity::LoadRequested), 0);
                  }},
        FaultCase{"SubscribeAppState", AdOperation::SubscribeAppState, true, nullptr,
                  "Ad error in QuilloryAd.Start: simulated SDK fault in SubscribeAppState",
                  [](QuilloryAd& m, SimulatedAdNetwork& n) {
                    EXPECT_TRUE(m.isAdsInitialized);
                    // Start-up's app-open ad does not depend on the subscription, so it is still
                    // shown once.
                    EXPECT_EQ(n.ShownCount(AdFormat::AppOpen), 1);
                  }},
        FaultCase{"LoadAppOpenAd", AdOperation::LoadAppOpenAd, true, nullptr,
                  "Ad error in AppOpenAds.LoadAd_Show: simulated SDK fault in LoadAppOpenAd",
                  [](QuilloryAd& m, SimulatedAdNetwork& n) {
                    EXPECT_TRUE(m.isAdsInitialized);
                    EXPECT_EQ(n.ShownCount(AdFormat::AppOpen), 0);
                  }},
        FaultCase{"ShowBanner", AdOperation::ShowBanner, false, [](QuilloryAd& m) { m.ShowLargeAdmobBanner(); },
                  "Ad error in QuilloryAd.ShowLargeAdmobBanner: simulated SDK fault in BannerView.Show",
                  [](QuilloryAd&, SimulatedAdNetwork& n) {
                    EXPECT_FALSE(LargeState(n).visible);
                    // The background goes up after a successful Show, so a throwing one must leave
                    // it off as well.
                    EXPECT_FALSE(LargeBannerCanvas::instance->LargeBannerBG->activeSelf());
                  }},
        FaultCase{"HideBanner", AdOperation::HideBanner, false, [](QuilloryAd& m) { m.HideSmallBanner(); },
                  "Ad error in QuilloryAd.HideSmallBanner: simulated SDK fault in BannerView.Hide",
                  [](QuilloryAd&, SimulatedAdNetwork& n) {
                    // The small banner came up by itself when it loaded. A failed Hide leaves both
                    // the view and its background up, so the two stay in step.
                    EXPECT_TRUE(SmallState(n).visible);
                    EXPECT_TRUE(SmallBannerCanvas::instance->SmallBannerBG->activeSelf());
                  }},
        FaultCase{"MoveBanner", AdOperation::MoveBanner, false, [](QuilloryAd& m) { m.ChangeBannerPosition(2); },
                  "Ad error in QuilloryAd.ChangeBannerPosition: simulated SDK fault in BannerView.SetPosition",
                  [](QuilloryAd&, SimulatedAdNetwork& n) { EXPECT_EQ(SmallState(n).position, AdPosition::TopRight); }},
        FaultCase{"DestroyBanner", AdOperation::DestroyBanner, false, [](QuilloryAd& m) { m.RequestingBanner(); },
                  "Ad error in QuilloryAd.RequestingBanner: simulated SDK fault in BannerView.Destroy",
                  [](QuilloryAd& m, SimulatedAdNetwork& n) {
                    // Destroying the old view throws before a new one is created: the list still
                    // has the two entries from start-up, and the manager keeps its handle to the
                    // visible banner.
                    EXPECT_EQ(n.banners().size(), 2u);
                    EXPECT_TRUE(m.smallBannerView);
                    EXPECT_TRUE(SmallState(n).visible);
                  }},
        FaultCase{"InterstitialIsLoaded", AdOperation::InterstitialIsLoaded, false,
                  [](QuilloryAd& m) { m.ShowAdmobInterstitial(); },
                  "Ad error in QuilloryAd.ShowAdmobInterstitial: simulated SDK fault in InterstitialAd.IsLoaded",
                  [](QuilloryAd&, SimulatedAdNetwork& n) {
                    EXPECT_EQ(n.ShownCount(AdFormat::Interstitial), 0);
                    // The one request is from start-up; the readiness query throws before a
                    // replacement is requested.
                    EXPECT_EQ(n.Count(AdFormat::Interstitial, AdActivity::LoadRequested), 1);
                  }},
        FaultCase{"ShowInterstitial", AdOperation::ShowInterstitial, false, [](QuilloryAd& m) { m.Admob_Orvex(); },
                  "Ad error in QuilloryAd.Admob_Orvex: simulated SDK fault in InterstitialAd.Show",
                  [](QuilloryAd& m, SimulatedAdNetwork& n) {
                    EXPECT_EQ(n.ShownCount(AdFormat::Interstitial), 0);
                    // A failed show does not use the ad up, so it can still be shown later.
                    EXPECT_TRUE(m.interstitial->IsLoaded());
                  }},
        FaultCase{"CreateInterstitial", AdOperation::CreateInterstitial, false,
                  [](QuilloryAd& m) { m.ShowAdmobInterstitial(); },
                  "Ad error in QuilloryAd.RequestInterstitial: simulated SDK fault in CreateInterstitial",
                  [](QuilloryAd& m, SimulatedAdNetwork& n) {
                    // The show comes before the request for the next ad, so it has already counted
                    // when the creation throws, and the manager still holds a handle.
                    EXPECT_EQ(n.ShownCount(AdFormat::Interstitial), 1);
                    EXPECT_TRUE(m.interstitial);
                  }}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(AdFixture, AFailedInitialisationIsTriedAgainByTheNextGuardedCall) {
  network().InjectFault(AdOperation::Initialize);
  Boot();
  EXPECT_FALSE(manager().isAdsInitialized);
  network().ClearFaults();
  manager().ShowSmallAdmobBanner();
  EXPECT_TRUE(manager().isAdsInitialized);
  // The failed attempt is not counted, so one means that the retry got through. The two banner
  // requests come from that initialisation, one small and one large.
  EXPECT_EQ(network().initializations(), 1);
  EXPECT_EQ(Requests(AdFormat::Banner), 2);
}

}  // namespace
}  // namespace ms::adtest
