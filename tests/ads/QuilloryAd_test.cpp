/*
 * Exercises the ad manager's banners, interstitials and initialisation on a headless engine whose
 * simulated network records each request and show. Boot creates the manager and, online, sends the
 * first requests; LetLoadsReport then passes the 1.0 second latency, so what a test does between
 * the two happens while the loads are still under way. The connection, fill and unlock switches
 * are set before Boot when they must affect the first requests, and later when a change during the
 * run is the point. The closing parameterised suite calls the manager's handlers in several states
 * and compares the totals.
 */
#include "ads/QuilloryAd.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdFixture.h"
#include "ads/LargeBannerCanvas.h"
#include "ads/OrvexInterstitialAds.h"
#include "ads/SmallBannerCanvas.h"

namespace ms::adtest {
namespace {

class QuilloryAdTest : public AdFixture {
 protected:
  // The backing is reached through the canvas's static instance, so a scene that builds the
  // canvases must have been loaded first.
  GameObject& SmallBG() { return *SmallBannerCanvas::instance->SmallBannerBG; }
  GameObject& LargeBG() { return *LargeBannerCanvas::instance->LargeBannerBG; }
  // The view is looked up by the manager's current unit id. In test mode both banner ids are the
  // same, so Small and Large could not be told apart there.
  std::optional<BannerState> Small() { return LiveBanner(manager().admob_BannerID); }
  std::optional<BannerState> Large() { return LiveBanner(manager().admob_LargeBannerID); }
  // Calls the loaded callback directly, which makes the secondary unit ready without adding a
  // request to the simulated network's records.
  void LoadSecondaryInterstitial() { OrvexInterstitialAds::instance->OnOrvexAdsAdLoaded("Interstitial_Android"); }
};

TEST_F(QuilloryAdTest, OnlineStartInitialisesOnceAndTheSmallBannerShowsItselfWhileTheLargeWaits) {
  Boot();
  EXPECT_TRUE(manager().isAdsInitialized);
  EXPECT_TRUE(manager().isInternetAvailable);
  EXPECT_EQ(network().initializations(), 1);
  EXPECT_EQ(Requests(AdFormat::Banner, manager().admob_BannerID), 1);
  EXPECT_EQ(Requests(AdFormat::Banner, manager().admob_LargeBannerID), 1);
  EXPECT_EQ(Requests(AdFormat::Interstitial), 1);
  EXPECT_EQ(Requests(AdFormat::Interstitial, manager().admob_Inter[0]), 1);

  LetLoadsReport();
  // Both views must exist before the optionals are dereferenced below.
  ASSERT_TRUE(Small() && Large());
  EXPECT_EQ(Small()->size, AdSize::Banner);
  EXPECT_EQ(Small()->position, AdPosition::TopRight);
  EXPECT_TRUE(Small()->visible);
  EXPECT_TRUE(SmallBG().activeSelf());
  EXPECT_EQ(Large()->size, AdSize::MediumRectangle);
  EXPECT_EQ(Large()->position, AdPosition::BottomRight);
  EXPECT_FALSE(Large()->visible);
  EXPECT_FALSE(LargeBG().activeSelf());
  EXPECT_TRUE(manager().interstitial->IsLoaded());

  // Ten further seconds show that nothing initialises again or makes more banner views once the
  // first loads have reported.
  engine().RunSeconds(10);
  EXPECT_EQ(network().initializations(), 1);
  EXPECT_EQ(network().banners().size(), 2u);
}

TEST_F(QuilloryAdTest, OfflineStartThenAHideInitialisesOfflineAndNeverRequestsBannersAgain) {
  SetOnline(false);
  Boot();
  EXPECT_FALSE(manager().isAdsInitialized);
  EXPECT_EQ(Requests(AdFormat::Banner), 0);

  // A hide is enough to initialise, even offline: it sends the two banner requests, which then
  // fail.
  manager().HideLargeAdmobBanner();
  EXPECT_TRUE(manager().isAdsInitialized);
  EXPECT_EQ(Requests(AdFormat::Banner), 2);
  // Four latencies also leave room for the interstitial to fail on its three units in turn, one
  // second each, before the connection returns.
  engine().RunSeconds(4 * kLatency);  // the offline loads fail
  EXPECT_EQ(network().Count(AdFormat::Banner, AdActivity::LoadFailed), 2);

  SetOnline(true);
  manager().ShowSmallAdmobBanner();
  manager().ShowLargeAdmobBanner();
  manager().HideSmallBanner();
  manager().HideLargeAdmobBanner();
  LetLoadsReport();
  EXPECT_EQ(Requests(AdFormat::Banner), 2);

  // The count is taken as a baseline because the offline start has already asked for this unit;
  // only the one new request matters.
  const int interstitialsBefore = Requests(AdFormat::Interstitial, manager().admob_Inter[0]);
  manager().ShowAdmobInterstitial();
  EXPECT_EQ(Requests(AdFormat::Interstitial, manager().admob_Inter[0]), interstitialsBefore + 1);
  LetLoadsReport();
  EXPECT_TRUE(manager().interstitial->IsLoaded());
}

// The hide does not outlast the load: the backing is off right after the call, but the small
// banner shows itself and its backing once its ad arrives.
TEST_F(QuilloryAdTest, AHideCalledOnlineBeforeInitialisationInitialisesAndTheSmallBannerThenShowsItself) {
  SetOnline(false);
  Boot();
  SetOnline(true);
  manager().HideSmallBanner();
  EXPECT_TRUE(manager().isAdsInitialized);
  EXPECT_FALSE(SmallBG().activeSelf());
  LetLoadsReport();
  ASSERT_TRUE(Small());
  EXPECT_TRUE(Small()->visible);
  EXPECT_TRUE(SmallBG().activeSelf());
}

// The call is spent on initialising. The large view exists afterwards because it was requested,
// but it stays hidden until a later show.
TEST_F(QuilloryAdTest, AGuardedShowBeforeInitialisationInitialisesAndDropsTheShow) {
  SetOnline(false);
  Boot();
  SetOnline(true);
  manager().ShowLargeAdmobBanner();
  EXPECT_TRUE(manager().isAdsInitialized);
  ASSERT_TRUE(Large());
  EXPECT_FALSE(Large()->visible);
  EXPECT_FALSE(LargeBG().activeSelf());
}

// The large banner hides itself when its load reports, whatever was asked before, so a show made
// during the load lasts only until then.
TEST_F(QuilloryAdTest, ALargeBannerShownBeforeItLoadedIsShownEmptyThenHiddenWhenItsAdArrives) {
  Boot();
  manager().ShowLargeAdmobBanner();
  ASSERT_TRUE(Large());
  EXPECT_TRUE(Large()->visible);
  EXPECT_TRUE(LargeBG().activeSelf());
  LetLoadsReport();
  EXPECT_FALSE(Large()->visible);
  EXPECT_FALSE(LargeBG().activeSelf());
}

// A backing shown with its banner is drawn only once the banner has had an ad: a slot the network
// never fills shows no empty box, whatever the manager shows and hides.
TEST_F(QuilloryAdTest, ABannersBackingIsDrawnOnceItsBannerHasAnAd) {
  // Looks at the image's enabled flag, not at whether the object is active: a backing can be
  // active and still draw nothing.
  const auto drawn = [](GameObject& backing) { return backing.GetComponent<Image>()->enabled(); };
  // Must precede Boot, which already sends the first banner requests.
  network().settings().fill = false;
  Boot();
  // With the one-at-a-time rule off, showing the large banner leaves the small one's backing
  // active, so both can be checked together.
  manager().OneBannerAtA_Time = false;
  LetLoadsReport();
  manager().ShowSmallAdmobBanner();
  manager().ShowLargeAdmobBanner();
  EXPECT_TRUE(SmallBG().activeSelf());
  EXPECT_TRUE(LargeBG().activeSelf());
  EXPECT_FALSE(drawn(SmallBG()));
  EXPECT_FALSE(drawn(LargeBG()));

  network().settings().fill = true;
  // Shows and hides do not ask for banners again, so the filled ads have to be requested
  // explicitly.
  manager().RequestingBanner();
  manager().RequestingMediumBanner();
  LetLoadsReport();
  EXPECT_TRUE(drawn(SmallBG()));
  // The large banner needs a new show because it hides itself when its ad arrives; the small one
  // has shown itself by now.
  manager().ShowLargeAdmobBanner();
  EXPECT_TRUE(LargeBG().activeSelf());
  EXPECT_TRUE(drawn(LargeBG()));
}

// The rule works in both directions, and each show takes away the other's view as well as its
// backing.
TEST_F(QuilloryAdTest, OneBannerAtATimeHidesTheOtherBannerAndItsBackground) {
  Boot();
  manager().OneBannerAtA_Time = true;
  LetLoadsReport();
  manager().ShowLargeAdmobBanner();
  EXPECT_TRUE(Large()->visible);
  EXPECT_FALSE(Small()->visible);
  EXPECT_FALSE(SmallBG().activeSelf());
  manager().ShowSmallAdmobBanner();
  EXPECT_TRUE(Small()->visible);
  EXPECT_TRUE(SmallBG().activeSelf());
  EXPECT_FALSE(Large()->visible);
  EXPECT_FALSE(LargeBG().activeSelf());
}

TEST_F(QuilloryAdTest, AdmobOrvexTwiceWithOneLoadedInterstitialShowsItThenAsksTheSecondaryUnit) {
  Boot();
  LetLoadsReport();
  LoadSecondaryInterstitial();

  // The first call uses up the loaded primary ad. The second finds none and turns to the secondary
  // unit, which appears in the log and not in the network's shown count.
  manager().Admob_Orvex();
  EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), 1);
  EXPECT_FALSE(engine().log().Contains("Showing Ad: "));

  manager().Admob_Orvex();
  EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), 1);
  EXPECT_TRUE(engine().log().Contains("Showing Ad: Interstitial_Android"));
  EXPECT_EQ(Requests(AdFormat::Interstitial), 1);  // neither call asks for a new one
}

// No time passes after Boot, so the primary load has not reported, and the secondary unit was
// never marked as loaded.
TEST_F(QuilloryAdTest, AdmobOrvexWithNothingLoadedShowsNothing) {
  Boot();
  manager().Admob_Orvex();
  EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), 0);
  EXPECT_FALSE(engine().log().Contains("Showing Ad: "));
}

TEST_F(QuilloryAdTest, OrvexAdmobTriesTheSecondaryUnitFirstThenThePrimary) {
  Boot();
  LetLoadsReport();
  // The secondary unit is not ready yet, so this call falls through to the primary ad.
  manager().Orvex_Admob();
  EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), 1);

  manager().ShowAdmobInterstitial();  // consumes nothing (not loaded) and requests a fresh one
  LetLoadsReport();
  LoadSecondaryInterstitial();
  // Both units are ready now. The secondary is taken, so the primary's shown count stays at 1 and
  // its ad remains loaded.
  manager().Orvex_Admob();
  EXPECT_TRUE(engine().log().Contains("Showing Ad: Interstitial_Android"));
  EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), 1);
  EXPECT_TRUE(manager().interstitial->IsLoaded());
}

TEST_F(QuilloryAdTest, ShowAdmobInterstitialShowsWhatIsLoadedAndAlwaysReplacesTheHandleWithAFreshRequest) {
  Boot();
  // A weak pointer watches the handle without keeping it alive, so its expiry proves that the
  // manager let go of the old one.
  const std::weak_ptr<InterstitialAd> loading = manager().interstitial;
  manager().ShowAdmobInterstitial();
  EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), 0);
  EXPECT_TRUE(loading.expired());
  EXPECT_EQ(Requests(AdFormat::Interstitial), 2);
  LetLoadsReport();
  EXPECT_EQ(network().Count(AdFormat::Interstitial, AdActivity::Loaded), 1);  // the dropped load never reports

  manager().ShowAdmobInterstitial();
  EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), 1);
  EXPECT_EQ(Requests(AdFormat::Interstitial), 3);
  // The handle now belongs to the third request, which has had no time to report.
  EXPECT_FALSE(manager().interstitial->IsLoaded());
}

TEST_F(QuilloryAdTest, AFailedInterstitialLoadFallsBackOnTheSecondAndThirdUnitThenStops) {
  network().settings().fill = false;
  Boot();
  // The three units fail at about 1, 2 and 3 seconds, so 3.5 seconds covers the whole chain.
  engine().RunSeconds(3 * kLatency + 0.5);
  for (const std::string& unit : manager().admob_Inter) EXPECT_EQ(Requests(AdFormat::Interstitial, unit), 1) << unit;
  EXPECT_EQ(manager().Interstital_IDCounter, 3);
  // Five more latencies show that the chain ends after the third unit instead of starting over.
  engine().RunSeconds(5 * kLatency);
  EXPECT_EQ(Requests(AdFormat::Interstitial), 3);

  network().settings().fill = true;
  manager().ShowAdmobInterstitial();
  // A new show resets the counter, so the next request starts again from the first unit, which has
  // now been asked twice.
  EXPECT_EQ(manager().Interstital_IDCounter, 0);
  EXPECT_EQ(Requests(AdFormat::Interstitial, manager().admob_Inter[0]), 2);
  LetLoadsReport();
  EXPECT_TRUE(manager().interstitial->IsLoaded());
}

TEST_F(QuilloryAdTest, ABannerRequestWhileAViewOfThatSizeExistsReplacesTheView) {
  Boot();
  LetLoadsReport();
  manager().RequestingBanner();
  // The network keeps destroyed views in its list: two from Boot plus the replacement make three,
  // of which one is destroyed.
  EXPECT_EQ(network().banners().size(), 3u);
  EXPECT_EQ(network().Count(AdFormat::Banner, AdActivity::Destroyed), 1);
  int liveSmall = 0;
  for (const BannerState& b : network().banners()) liveSmall += b.unit == manager().admob_BannerID && !b.destroyed;
  EXPECT_EQ(liveSmall, 1);
  LetLoadsReport();
  EXPECT_TRUE(Small()->visible);

  // The large slot is replaced in the same way, bringing the destroyed views to two, and its new
  // view stays hidden after loading.
  manager().RequestingMediumBanner();
  LetLoadsReport();
  EXPECT_EQ(network().Count(AdFormat::Banner, AdActivity::Destroyed), 2);
  EXPECT_FALSE(Large()->visible);
}

// An index passed to ChangeBannerPosition and the place the small banner must then have; TopRight
// means that it did not move.
struct PositionCase {
  int index;
  AdPosition expected;
};

class QuilloryAdPosition : public QuilloryAdTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(QuilloryAdPosition, MovesTheSmallBannerOnlyForIndexOneOrTwo) {
  // No load needs to report first, since the view exists from the moment it is requested.
  Boot();
  manager().ChangeBannerPosition(GetParam().index);
  EXPECT_EQ(Small()->position, GetParam().expected);
}

// Besides the two accepted indices, 0 and 3 test the values on either side of them and -1 a
// negative one.
INSTANTIATE_TEST_SUITE_P(Indices, QuilloryAdPosition,
                         ::testing::Values(PositionCase{1, AdPosition::Top}, PositionCase{2, AdPosition::Bottom},
                                           PositionCase{0, AdPosition::TopRight}, PositionCase{3, AdPosition::TopRight},
                                           PositionCase{-1, AdPosition::TopRight}));

// Unlocking before Boot holds back the banner and interstitial requests from the start, and the
// explicit calls below must not bring them back. Initialisation and the app-open ad are
// unaffected.
TEST_F(QuilloryAdTest, AdsUnlockedRequestsNoBannerOrInterstitialButStillInitialisesAndShowsTheAppOpenAd) {
  UnlockAds();
  Boot();
  EXPECT_EQ(network().initializations(), 1);
  EXPECT_TRUE(manager().isAdsInitialized);
  manager().ShowSmallAdmobBanner();
  manager().ShowLargeAdmobBanner();
  manager().ShowAdmobInterstitial();
  manager().Admob_Orvex();
  manager().Orvex_Admob();
  manager().RequestingBanner();
  manager().RequestInterstitial();
  LetLoadsReport();
  EXPECT_EQ(Requests(AdFormat::Banner), 0);
  EXPECT_EQ(Requests(AdFormat::Interstitial), 0);
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 1);
}

TEST_F(QuilloryAdTest, AdsUnlockedDuringTheRunStopsEveryInterstitialShowThoughOneIsLoaded) {
  Boot();
  LetLoadsReport();
  LoadSecondaryInterstitial();
  ASSERT_TRUE(manager().interstitial->IsLoaded());
  // Taken before unlocking, so that the loop can show that no path asks for a replacement, as
  // ShowAdmobInterstitial would otherwise do.
  const int requests = Requests(AdFormat::Interstitial);
  UnlockAds();  // a purchase or a restore mid-run

  // Member pointers let one loop put the three show paths through the same checks, and the name
  // tells which path failed.
  const struct {
    const char* name;
    void (QuilloryAd::*show)();
  } paths[] = {{"ShowAdmobInterstitial", &QuilloryAd::ShowAdmobInterstitial},
               {"Admob_Orvex", &QuilloryAd::Admob_Orvex},
               {"Orvex_Admob", &QuilloryAd::Orvex_Admob}};
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    (manager().*path.show)();
    EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), 0);
    EXPECT_FALSE(engine().log().Contains("Showing Ad: "));
    EXPECT_EQ(Requests(AdFormat::Interstitial), requests);
    EXPECT_TRUE(manager().interstitial->IsLoaded());
  }
}

// Once ads are unlocked, showing the small banner still clears the large one's backing but neither
// shows the small view nor hides the large one.
TEST_F(QuilloryAdTest, AdsUnlockedShowSmallHidesTheLargeBackgroundAndLeavesTheLargeViewAlone) {
  Boot();
  manager().OneBannerAtA_Time = true;
  LetLoadsReport();
  manager().ShowLargeAdmobBanner();
  UnlockAds();
  manager().ShowSmallAdmobBanner();
  EXPECT_FALSE(LargeBG().activeSelf());
  EXPECT_TRUE(Large()->visible);
  EXPECT_EQ(network().Count(AdFormat::Banner, AdActivity::Shown), 2);  // the small banner's own show, the large

  manager().HideSmallBanner();  // hides still hide what exists
  EXPECT_FALSE(Small()->visible);
  EXPECT_FALSE(SmallBG().activeSelf());
}

TEST_F(QuilloryAdTest, ASecondManagerInALaterSceneRemovesItselfAndTheFirstStaysInCharge) {
  Boot();
  LetLoadsReport();
  QuilloryAd* first = &manager();
  // Replaces the fixture's empty scene at this index with one that brings a manager of its own.
  engine().RegisterScene(kOtherScene, "WithAnotherManager",
                         [](Engine& e) { e.CreateObject("QuilloryAd").AddComponent<QuilloryAd>(); });
  Load(kOtherScene);
  // Gives the newcomer a few frames to start and remove itself. The unchanged totals show that it
  // neither initialised nor requested anything on the way.
  engine().RunFrames(3);
  EXPECT_EQ(QuilloryAd::Instance.get(), first);
  EXPECT_EQ(engine().FindObjectsOfType<QuilloryAd>(true).size(), 1u);
  EXPECT_EQ(network().initializations(), 1);
  EXPECT_EQ(Requests(AdFormat::AppOpen), 1);
  EXPECT_EQ(network().banners().size(), 2u);
  EXPECT_TRUE(Small()->visible);
  EXPECT_TRUE(SmallBG().activeSelf());
}

TEST_F(QuilloryAdTest, TestModeReplacesTheSixIdentifiersWithTheTestOnes) {
  // The flag has to be set while the scene is being built, because the manager chooses its
  // identifiers when it starts in Boot's first frame.
  engine().RegisterScene(kBootScene, "Boot", [](Engine& e) {
    scenes::BuildAdManagerObjects(e);
    e.FindObjectOfType<QuilloryAd>(true)->isTestAds = true;
  });
  Boot();
  EXPECT_EQ(manager().admob_AppID, manager().testAppID);
  EXPECT_EQ(manager().admob_BannerID, manager().testBannerID);
  EXPECT_EQ(manager().admob_LargeBannerID, manager().testBannerID);
  EXPECT_EQ(manager().admob_Inter, manager().testInter);
  EXPECT_FALSE(manager().testBannerID.empty());
  // Both banner slots use the single test banner id, so it receives two requests.
  EXPECT_EQ(Requests(AdFormat::Banner, manager().testBannerID), 2);
  EXPECT_EQ(Requests(AdFormat::Interstitial, manager().testInter[0]), 1);
}

TEST_F(QuilloryAdTest, EveryReturnToTheForegroundIsLoggedAndAsksForAnAppOpenAd) {
  Boot();
  engine().SetFocus(false);
  engine().Step();
  EXPECT_TRUE(engine().log().Contains("App State is Background"));
  // Going to the background asks for nothing: the one request is from the start, and the return
  // adds the second.
  EXPECT_EQ(Requests(AdFormat::AppOpen), 1);
  engine().SetFocus(true);
  engine().Step();
  EXPECT_TRUE(engine().log().Contains("App State is Foreground"));
  EXPECT_EQ(Requests(AdFormat::AppOpen), 2);
}

// Every operation, in every state a caller may meet: none throws, none logs an error, and each
// state shows and requests only what it allows: nothing offline, no banner or interstitial while
// ads are unlocked (the app-open ad still comes when online).
enum class CallState { OfflineBeforeInitialisation, OnlineBeforeTheFirstLoads, OnlineInAnotherScene, AdsUnlocked, AdsUnlockedOffline };

// A state and the totals expected after Boot and all the handler calls together. Online with ads
// locked, for instance, there are 2 initialisations, Boot's and the handler's, and 6 banner
// requests: two from each initialisation and two from the Requesting calls.
struct CallStateCase {
  CallState state;
  int initialisations;
  int bannerRequests;
  int interstitialRequests;
  int bannersShown;
  int appOpenShown;
};

class QuilloryAdAnyState : public QuilloryAdTest, public ::testing::WithParamInterface<CallStateCase> {
 protected:
  // The unlock and the connection are set before Boot because its first frame already acts on
  // them. The other-scene state waits for the loads before leaving, so the small banner has shown
  // itself once before the handlers run, hence 4 banner shows against 3.
  void Enter(CallState state) {
    if (state == CallState::AdsUnlocked || state == CallState::AdsUnlockedOffline) UnlockAds();
    if (state == CallState::OfflineBeforeInitialisation || state == CallState::AdsUnlockedOffline) SetOnline(false);
    Boot();
    if (state == CallState::OnlineInAnotherScene) {
      LetLoadsReport();
      Load(kOtherScene);
    }
  }
};

TEST_P(QuilloryAdAnyState, EveryOperationReturnsQuietlyAndShowsOnlyWhatTheStateAllows) {
  const CallStateCase& c = GetParam();
  Enter(c.state);
  for (const Handler& handler : manager().handlers()) {
    SCOPED_TRACE(handler.name);
    // Each handler gets as many arguments as it declares, all given as the text "1", which for
    // ChangeBannerPosition is an index that moves the banner.
    const std::vector<std::string> args(handler.parameterTypes.size(), "1");
    EXPECT_NO_THROW(handler.invoke(manager(), args));
  }
  EXPECT_NO_THROW(manager().CheckInitialization());
  // Five seconds let the loads still under way, and the fallbacks that follow a failure, report
  // before the totals are read.
  EXPECT_NO_THROW(engine().RunSeconds(kShowSeconds));
  EXPECT_FALSE(LoggedError(""));

  EXPECT_EQ(network().initializations(), c.initialisations);
  EXPECT_EQ(Requests(AdFormat::Banner), c.bannerRequests);
  EXPECT_EQ(Requests(AdFormat::Interstitial), c.interstitialRequests);
  EXPECT_EQ(network().ShownCount(AdFormat::Banner), c.bannersShown);
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), c.appOpenShown);
  // The handlers' own InitializeAds replaces any loaded interstitial before the shows run.
  EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), 0);
  EXPECT_FALSE(engine().log().Contains("Showing Ad: "));
}

// Offline, InitializeAds is the only way in: its requests and the two Requesting calls, with the
// failed interstitial falling back on the other units; online, boot initialises too.
INSTANTIATE_TEST_SUITE_P(States, QuilloryAdAnyState,
                         ::testing::Values(CallStateCase{CallState::OfflineBeforeInitialisation, 1, 4, 4, 0, 0},
                                           CallStateCase{CallState::OnlineBeforeTheFirstLoads, 2, 6, 4, 3, 1},
                                           CallStateCase{CallState::OnlineInAnotherScene, 2, 6, 4, 4, 1},
                                           CallStateCase{CallState::AdsUnlocked, 2, 0, 0, 0, 1},
                                           CallStateCase{CallState::AdsUnlockedOffline, 1, 0, 0, 0, 0}));

}  // namespace
}  // namespace ms::adtest
