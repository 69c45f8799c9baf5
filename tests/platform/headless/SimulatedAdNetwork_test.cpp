/*
 * Drives the simulated ad network through a headless engine and checks what the game would hear
 * and what the network records. Requests are made directly, but their results are delivered at the
 * start of a later frame, so the tests alternate between calling an ad and running the engine.
 * Shared fixtures fix the latency, show time and payout, and parameterised suites cover load
 * failures, reward outcomes, early closing, injected faults and malformed settings.
 */
#include "platform/headless/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"

namespace ms {
namespace {

// Gives each test its own engine and ad network with known timings: a load takes 1 second, a shown
// ad stays up for 3, and a finished rewarded ad pays 25 gold.
class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  SimulatedAdNetworkTest() {
    auto services = std::make_unique<HeadlessServices>();
    // Must be read before the move below, which leaves the local owner empty.
    services_ = services.get();
    EngineOptions options;
    options.services = std::move(services);
    engine_ = std::make_unique<Engine>(WithHeadlessHost(std::move(options)));
    SimulatedAdSettings settings;
    settings.latencySeconds = 1;
    settings.showSeconds = 3;
    settings.payout = Reward{25, "gold"};
    // Replaces the settings as a whole, so these tests do not depend on the values in the settings
    // file; single fields can still be changed through settings() afterwards.
    network().SetSettings(settings);
  }

  // The unchecked cast holds because the options name no ad network, so the headless default is
  // used; the first test below confirms its type.
  SimulatedAdNetwork& network() { return static_cast<SimulatedAdNetwork&>(engine_->ads()); }
  Engine& engine() { return *engine_; }
  void SetOffline() { services_->reachability = NetworkReachability::NotReachable; }

  // Not owned: the engine holds the services, so this is good only as long as engine_ lives.
  HeadlessServices* services_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

TEST_F(SimulatedAdNetworkTest, IsTheEnginesDefaultAdSdk) {
  EXPECT_NE(dynamic_cast<SimulatedAdNetwork*>(&engine().ads()), nullptr);
}

// Splits the 1 second latency into two halves to see the ad unloaded at 0.5 and loaded at 1, then
// runs on to show that the notification is not repeated.
TEST_F(SimulatedAdNetworkTest, ALoadReportsAfterItsLatencyAtAFrameStart) {
  auto ad = network().CreateInterstitial("unit-a");
  int loaded = 0;
  ad->OnAdLoaded.Subscribe([&] { ++loaded; });
  ad->LoadAd(AdRequest{});
  // The request is recorded at once, before a frame has run; only the outcome waits.
  EXPECT_EQ(network().Count(AdFormat::Interstitial, AdActivity::LoadRequested), 1);
  engine().RunSeconds(0.5);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(ad->IsLoaded());
  engine().RunSeconds(0.5);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ad->IsLoaded());
  engine().RunSeconds(5);
  EXPECT_EQ(loaded, 1);
}

TEST_F(SimulatedAdNetworkTest, NotificationsWaitForTheNextFrameStartEvenWithoutLatency) {
  // With no latency left, the frame boundary is the sole reason for a delay.
  network().settings().latencySeconds = 0;
  auto ad = network().CreateRewardedAd("unit-r");
  int loaded = 0;
  ad->OnAdLoaded.Subscribe([&] { ++loaded; });
  ad->LoadAd(AdRequest{});
  std::vector<AppState> states;
  network().SubscribeAppState([&](AppState s) { states.push_back(s); });
  // Two changes within one frame: both must arrive, in order, and not be merged into the final
  // state.
  engine().SetFocus(false);
  engine().SetFocus(true);
  bool initialised = false;
  network().Initialize([&] { initialised = true; });
  // Nothing may call back from inside the request itself, so game code need not expect to be
  // re-entered there.
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(states.empty());
  EXPECT_FALSE(initialised);
  engine().Step();
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
  EXPECT_TRUE(initialised);
}

// One reason for a load to fail. Each case breaks a single condition, so which reason wins when
// several apply is not covered.
struct FailureCase {
  const char* name;
  std::string unit;
  bool offline;
  bool fill;
  const char* reason;
};

class SimulatedAdNetworkFailures : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SimulatedAdNetworkFailures, FailAfterTheLatencyWithTheirReason) {
  const FailureCase& c = GetParam();
  // The connection and fill are set before the loads are requested, so both kinds of ad meet the
  // same conditions.
  if (c.offline) SetOffline();
  network().settings().fill = c.fill;
  // Creating an ad with an empty unit id succeeds; the failure shows up only when it loads.
  auto ad = network().CreateRewardedAd(c.unit);
  std::vector<std::string> failures;
  ad->OnAdFailedToLoad.Subscribe([&](const AdError& e) { failures.push_back(e.message); });
  ad->LoadAd(AdRequest{});
  std::string appOpenFailure;
  // App open ads report through one callback for both outcomes, so a failure comes as a null ad
  // plus an error, while the rewarded ad has a separate failure event.
  network().LoadAppOpenAd(c.unit, ScreenOrientation::Landscape, AdRequest{},
                          [&](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
                            EXPECT_EQ(loaded, nullptr);
                            // Leaves the callback on failure, so the null error is not read on the
                            // next line.
                            ASSERT_NE(error, nullptr);
                            appOpenFailure = error->message;
                          });
  engine().RunSeconds(1);
  // Comparing the whole list also proves that the failure was reported exactly once.
  EXPECT_EQ(failures, std::vector<std::string>{c.reason});
  EXPECT_EQ(appOpenFailure, c.reason);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(network().Count(AdFormat::Rewarded, AdActivity::LoadFailed), 1);
  EXPECT_EQ(network().Count(AdFormat::AppOpen, AdActivity::LoadFailed), 1);
}

// The last argument names each case after its label, so a failing test reads as "NoFill" and not
// as a number.
INSTANTIATE_TEST_SUITE_P(Reasons, SimulatedAdNetworkFailures,
                         ::testing::Values(FailureCase{"Offline", "unit", true, true, "no connection"},
                                           FailureCase{"NoFill", "unit", false, false, "no fill"},
                                           FailureCase{"NoUnit", "", false, true, "no ad unit id"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one interstitial from a refused show, through its load, to its close 3 seconds after it
// was shown.
TEST_F(SimulatedAdNetworkTest, AShownInterstitialStaysUpForTheShowTimeAndCountsOnce) {
  auto ad = network().CreateInterstitial("unit-i");
  ad->Show();  // nothing loaded yet
  EXPECT_EQ(network().Count(AdFormat::Interstitial, AdActivity::ShowRefused), 1);
  ad->LoadAd(AdRequest{});
  engine().RunSeconds(1);
  ad->Show();
  // Showing uses the ad up: it would have to be loaded again before another show, which is why the
  // repeated call below leaves the count at 1.
  EXPECT_FALSE(ad->IsLoaded());
  ad->Show();
  EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), 1);
  // 2.5 of the 3 seconds have passed, so the ad is still up; the next half second completes them.
  engine().RunSeconds(2.5);
  EXPECT_EQ(network().Count(AdFormat::Interstitial, AdActivity::Closed), 0);
  engine().RunSeconds(0.5);
  EXPECT_EQ(network().Count(AdFormat::Interstitial, AdActivity::Closed), 1);
}

// A reward outcome with the full list of notifications it should lead to, in order.
struct OutcomeCase {
  RewardOutcome outcome;
  std::vector<std::string> notifications;
};

class SimulatedAdNetworkRewards : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SimulatedAdNetworkRewards, EndAsTheHostSaid) {
  // Read from the settings by the simulation, standing in for what a player would do with the ad.
  network().settings().reward = GetParam().outcome;
  auto ad = network().CreateRewardedAd("unit-r");
  std::vector<std::string> seen;
  ad->OnAdOpening.Subscribe([&] { seen.push_back("opening"); });
  // The cast drops the decimals that to_string would print for a fractional type, giving "earned
  // 25 gold".
  ad->OnUserEarnedReward.Subscribe([&](const Reward& r) { seen.push_back("earned " + std::to_string(int(r.amount)) + " " + r.type); });
  ad->OnAdClosed.Subscribe([&] { seen.push_back("closed"); });
  ad->LoadAd(AdRequest{});
  engine().RunSeconds(1);
  ad->Show();
  // Long enough for the opening notification to be delivered, but far short of the 3 second show
  // time.
  engine().RunSeconds(0.1);
  EXPECT_EQ(seen, std::vector<std::string>{"opening"});
  engine().RunSeconds(3);
  // Compares order as well as content: the reward must come before the close, and closing early
  // must bring no reward at all.
  EXPECT_EQ(seen, GetParam().notifications);
  EXPECT_EQ(network().ShownCount(AdFormat::Rewarded), 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SimulatedAdNetworkRewards,
                         ::testing::Values(OutcomeCase{RewardOutcome::Finish, {"opening", "earned 25 gold", "closed"}},
                                           OutcomeCase{RewardOutcome::Close, {"opening", "closed"}}));

// The player closes a full-screen ad of each kind a second into its show time.
struct EarlyCloseCase {
  const char* name;
  AdFormat format;
  std::vector<std::string> notifications;  // what the game hears of a rewarded ad
};

// Runs the same early close against each full-screen format, hiding how differently they are
// loaded and shown.
class SimulatedAdNetworkEarlyClose : public SimulatedAdNetworkTest,
                                     public ::testing::WithParamInterface<EarlyCloseCase> {
 protected:
  // Loads and shows an ad of the case's kind; the handle is kept so the game still listens.
  std::shared_ptr<void> Show(std::vector<std::string>& seen) {
    // Each branch runs the engine for the 1 second latency between load and show, since showing
    // before that would be refused. The shared_ptr<void> result lets three unrelated ad types be
    // returned while each is still destroyed as its own type.
    switch (GetParam().format) {
      case AdFormat::Interstitial: {
        auto ad = network().CreateInterstitial("unit-i");
        ad->LoadAd(AdRequest{});
        engine().RunSeconds(1);
        ad->Show();
        return ad;
      }
      case AdFormat::Rewarded: {
        auto ad = network().CreateRewardedAd("unit-r");
        // Captures the caller's list by reference, so that list has to outlive the ad; the test
        // declares it before the handle for this reason.
        ad->OnUserEarnedReward.Subscribe([&](const Reward&) { seen.push_back("earned"); });
        ad->OnAdClosed.Subscribe([&] { seen.push_back("closed"); });
        ad->LoadAd(AdRequest{});
        engine().RunSeconds(1);
        ad->Show();
        return ad;
      }
      case AdFormat::AppOpen: {
        std::shared_ptr<AppOpenAd> ad;
        // Fills the local variable by reference, which works because the callback arrives during
        // the RunSeconds call below, before this function returns.
        network().LoadAppOpenAd("unit-o", ScreenOrientation::Landscape, AdRequest{},
                                [&](std::shared_ptr<AppOpenAd> loaded, const AdError*) { ad = std::move(loaded); });
        engine().RunSeconds(1);
        // Stays null if the load failed; the null result then stops the test at its own check.
        if (ad) ad->Show();
        return ad;
      }
      // Banners are not full-screen ads and have no show time to cut short, so they end in the
      // null return.
      case AdFormat::Banner: break;
    }
    return nullptr;
  }
  int Closed() { return network().Count(GetParam().format, AdActivity::Closed); }
};

TEST_P(SimulatedAdNetworkEarlyClose, ClosesAtTheNextFrameStartOnceAndPaysNothing) {
  // Finish would pay out if the ad ran its course, so the absence of a reward at the end is due to
  // the early close alone.
  network().settings().reward = RewardOutcome::Finish;
  EXPECT_FALSE(network().CloseShowingAd()) << "nothing is up to close";
  std::vector<std::string> seen;
  const auto ad = Show(seen);
  ASSERT_NE(ad, nullptr);
  // One second into the show time of three, leaving two for the timer that must later find nothing
  // to do.
  engine().RunSeconds(1);
  ASSERT_TRUE(network().fullScreenAdShowing());
  EXPECT_TRUE(network().CloseShowingAd());
  EXPECT_EQ(Closed(), 0) << "notifications wait for the frame start";
  engine().Step();
  EXPECT_EQ(Closed(), 1);
  EXPECT_FALSE(network().fullScreenAdShowing());
  // The close has been delivered, so there is nothing left to close and the call reports false.
  EXPECT_FALSE(network().CloseShowingAd());
  // Its show time runs out later: nothing more comes of it.
  engine().RunSeconds(5);
  // Five seconds is well past the original end, so a leftover timer would have counted a second
  // close by now.
  EXPECT_EQ(Closed(), 1);
  EXPECT_EQ(network().Count(AdFormat::Rewarded, AdActivity::RewardEarned), 0);
  EXPECT_EQ(seen, GetParam().notifications);
}

// Only the rewarded case expects a notification, as Show subscribes to events for that format
// alone; the other two are checked through the recorded close count.
INSTANTIATE_TEST_SUITE_P(Kinds, SimulatedAdNetworkEarlyClose,
                         ::testing::Values(EarlyCloseCase{"Interstitial", AdFormat::Interstitial, {}},
                                           EarlyCloseCase{"Rewarded", AdFormat::Rewarded, {"closed"}},
                                           EarlyCloseCase{"AppOpen", AdFormat::AppOpen, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two ads overlap here. Closing takes the one shown last, and the earlier one keeps its own timer.
TEST_F(SimulatedAdNetworkTest, ThePlayerClosesTheLatestAdAndTheOneUnderneathRunsItsTime) {
  auto first = network().CreateInterstitial("unit-first");
  auto second = network().CreateRewardedAd("unit-second");
  int closed = 0;
  second->OnAdClosed.Subscribe([&] { ++closed; });
  first->LoadAd(AdRequest{});
  second->LoadAd(AdRequest{});
  engine().RunSeconds(1);
  // The order of these two calls decides which ad is on top and therefore which one is closed.
  first->Show();
  second->Show();
  EXPECT_TRUE(network().CloseShowingAd());
  engine().Step();
  EXPECT_EQ(closed, 1);
  // The counts are kept per format, which is why the two ads are of different kinds: the closes
  // can be told apart.
  EXPECT_EQ(network().Count(AdFormat::Interstitial, AdActivity::Closed), 0);
  EXPECT_TRUE(network().fullScreenAdShowing());
  // Brings the first ad past its 3 seconds; it closes by itself and no full-screen ad remains.
  engine().RunSeconds(3);
  EXPECT_EQ(network().Count(AdFormat::Interstitial, AdActivity::Closed), 1);
  EXPECT_FALSE(network().fullScreenAdShowing());
}

// Unlike the interstitial, whose refusal is checked through the records, a rewarded ad tells the
// game through an event, delivered at the next frame start.
TEST_F(SimulatedAdNetworkTest, ARewardedAdShownUnloadedFailsToShow) {
  auto ad = network().CreateRewardedAd("unit-r");
  std::string failure;
  ad->OnAdFailedToShow.Subscribe([&](const AdError& e) { failure = e.message; });
  ad->Show();
  engine().Step();
  EXPECT_EQ(failure, "no ad loaded");
  // A failed show must not count as shown.
  EXPECT_EQ(network().ShownCount(AdFormat::Rewarded), 0);
}

// Releasing the last handle during the latency cancels the load.
TEST_F(SimulatedAdNetworkTest, AnAdLetGoOfBeforeItLoadedNeverReports) {
  auto ad = network().CreateInterstitial("unit-i");
  int loaded = 0;
  ad->OnAdLoaded.Subscribe([&] { ++loaded; });
  ad->LoadAd(AdRequest{});
  ad.reset();
  engine().RunSeconds(2);
  EXPECT_EQ(loaded, 0);
  // No Loaded record either, so the load was really dropped and did not merely go unheard.
  EXPECT_EQ(network().Count(AdFormat::Interstitial, AdActivity::Loaded), 0);
}

// The counterpart to the previous test: once an ad is on screen, releasing the handle no longer
// ends it, and its subscribers still hear the close.
TEST_F(SimulatedAdNetworkTest, AShownRewardedAdRunsToItsEndAfterTheGameLetsGo) {
  auto ad = network().CreateRewardedAd("unit-r");
  int closed = 0;
  ad->OnAdClosed.Subscribe([&] { ++closed; });
  ad->LoadAd(AdRequest{});
  engine().RunSeconds(1);
  ad->Show();
  // The game's only handle goes here, so something else has to keep the ad and its subscriptions
  // alive until the close.
  ad.reset();
  engine().RunSeconds(3);
  EXPECT_EQ(closed, 1);
}

// Walks one banner through load, show, hide, move and destroy, reading its state from the
// network's list after each step.
TEST_F(SimulatedAdNetworkTest, BannerViewsKeepTheirStateAndAreRecorded) {
  auto banner = network().CreateBannerView("unit-b", AdSize::MediumRectangle, AdPosition::BottomRight);
  int loaded = 0;
  banner->OnAdLoaded.Subscribe([&] { ++loaded; });
  banner->LoadAd(AdRequest{});
  // The newest record after the load request names the banner size in its detail.
  EXPECT_EQ(network().records().back().detail, "MediumRectangle");
  banner->Show();
  ASSERT_EQ(network().banners().size(), 1u);
  EXPECT_TRUE(network().banners()[0].visible);
  // Visible and loaded are separate: a banner may be shown while its load is still pending, and
  // then becomes loaded without a second Show.
  EXPECT_FALSE(network().banners()[0].loaded);
  engine().RunSeconds(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(network().banners()[0].loaded);
  banner->Hide();
  EXPECT_FALSE(network().banners()[0].visible);
  banner->SetPosition(AdPosition::Top);
  EXPECT_EQ(network().banners()[0].position, AdPosition::Top);
  banner->Destroy();
  // Showing a destroyed banner is refused and recorded, and leaves it invisible. Its entry stays
  // in the list, so index 0 can still be read below.
  banner->Show();
  EXPECT_TRUE(network().banners()[0].destroyed);
  EXPECT_FALSE(network().banners()[0].visible);
  EXPECT_EQ(network().Count(AdFormat::Banner, AdActivity::ShowRefused), 1);
  EXPECT_EQ(network().Count(AdFormat::Banner, AdActivity::Moved), 1);
}

// There is no object to hold until the load succeeds; the callback delivers it, and the test keeps
// it alive by moving it out.
TEST_F(SimulatedAdNetworkTest, AnAppOpenAdIsHandedToItsCallbackAndShowsOnce) {
  std::shared_ptr<AppOpenAd> ad;
  network().LoadAppOpenAd("unit-o", ScreenOrientation::Portrait, AdRequest{},
                          [&](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
                            EXPECT_EQ(error, nullptr);
                            ad = std::move(loaded);
                          });
  // Read before a frame runs, so the newest record is still the one from the load request, with
  // the orientation as its detail.
  EXPECT_EQ(network().records().back().detail, "Portrait");
  engine().RunSeconds(1);
  ASSERT_NE(ad, nullptr);
  ad->Show();
  // The first call used the ad up, so this one adds a refusal instead of a second show.
  ad->Show();
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 1);
  EXPECT_EQ(network().Count(AdFormat::AppOpen, AdActivity::ShowRefused), 1);
}

TEST_F(SimulatedAdNetworkTest, AFailingNotificationHandlerIsLoggedAndTheOthersStillRun) {
  // Makes both loads due at the same frame start, so the throwing handler and the counting one run
  // within a single step.
  network().settings().latencySeconds = 0;
  auto first = network().CreateInterstitial("a");
  auto second = network().CreateInterstitial("b");
  // This ad is loaded first, so that its failure could cut off the second one's notification if
  // exceptions were not contained.
  first->OnAdLoaded.Subscribe([] { throw std::runtime_error("handler broke"); });
  int loaded = 0;
  second->OnAdLoaded.Subscribe([&] { ++loaded; });
  first->LoadAd(AdRequest{});
  second->LoadAd(AdRequest{});
  EXPECT_NO_THROW(engine().Step());
  EXPECT_EQ(loaded, 1);
  // The exception's own text has to appear in the log, since the game gets no other sign of the
  // failure.
  EXPECT_TRUE(engine().log().Contains("An ad notification handler failed: handler broke"));
}

// Each operation, set to throw, throws a fault that names it.
struct FaultCase {
  AdOperation operation;
  // Does all that is needed to reach the operation, creating the ad included. It takes the network
  // as an argument because the cases are built before any fixture exists.
  std::function<void(SimulatedAdNetwork&)> call;
};

class SimulatedAdNetworkFaults : public SimulatedAdNetworkTest, public ::testing::WithParamInterface<FaultCase> {};

// Makes the call twice, first with the fault set and then with it cleared, so the second run
// proves that the injected fault was what threw.
TEST_P(SimulatedAdNetworkFaults, ThrowNamingTheOperation) {
  network().InjectFault(GetParam().operation);
  try {
    GetParam().call(network());
    // Reached only if the call returned normally; it records a failure and leaves the test.
    FAIL() << "no fault was thrown";
  } catch (const SimulatedAdFault& fault) {
    // The full text is compared, so a fault thrown by another step, such as creating the ad, would
    // not pass for the right one.
    EXPECT_EQ(std::string(fault.what()),
              "simulated SDK fault in " + std::string(AdOperationName(GetParam().operation)));
  }
  network().ClearFaults();
  // Several cases show an ad that was never loaded; that must end in a refusal or an event, not in
  // an exception.
  EXPECT_NO_THROW(GetParam().call(network()));
}

// Gives the banner cases a fresh view each, as every banner operation needs one to act on.
std::shared_ptr<BannerView> Banner(SimulatedAdNetwork& n) {
  return n.CreateBannerView("b", AdSize::Banner, AdPosition::TopRight);
}

// Each case arms one operation only, so the steps before it still succeed. The ads are temporaries
// that go away at the end of the statement, which is enough because the fault is thrown inside the
// call and no frame has to run.
INSTANTIATE_TEST_SUITE_P(
    Operations, SimulatedAdNetworkFaults,
    ::testing::Values(
        FaultCase{AdOperation::Initialize, [](SimulatedAdNetwork& n) { n.Initialize([] {}); }},
        FaultCase{AdOperation::SubscribeAppState, [](SimulatedAdNetwork& n) { n.SubscribeAppState([](AppState) {}); }},
        FaultCase{AdOperation::CreateBannerView, [](SimulatedAdNetwork& n) { Banner(n); }},
        FaultCase{AdOperation::LoadBanner, [](SimulatedAdNetwork& n) { Banner(n)->LoadAd(AdRequest{}); }},
        FaultCase{AdOperation::ShowBanner, [](SimulatedAdNetwork& n) { Banner(n)->Show(); }},
        FaultCase{AdOperation::HideBanner, [](SimulatedAdNetwork& n) { Banner(n)->Hide(); }},
        FaultCase{AdOperation::DestroyBanner, [](SimulatedAdNetwork& n) { Banner(n)->Destroy(); }},
        FaultCase{AdOperation::MoveBanner, [](SimulatedAdNetwork& n) { Banner(n)->SetPosition(AdPosition::Top); }},
        FaultCase{AdOperation::CreateInterstitial, [](SimulatedAdNetwork& n) { n.CreateInterstitial("i"); }},
        FaultCase{AdOperation::LoadInterstitial,
                  [](SimulatedAdNetwork& n) { n.CreateInterstitial("i")->LoadAd(AdRequest{}); }},
        FaultCase{AdOperation::InterstitialIsLoaded, [](SimulatedAdNetwork& n) { (void)n.CreateInterstitial("i")->IsLoaded(); }},
        FaultCase{AdOperation::ShowInterstitial, [](SimulatedAdNetwork& n) { n.CreateInterstitial("i")->Show(); }},
        FaultCase{AdOperation::CreateRewardedAd, [](SimulatedAdNetwork& n) { n.CreateRewardedAd("r"); }},
        FaultCase{AdOperation::LoadRewardedAd, [](SimulatedAdNetwork& n) { n.CreateRewardedAd("r")->LoadAd(AdRequest{}); }},
        FaultCase{AdOperation::RewardedIsLoaded, [](SimulatedAdNetwork& n) { (void)n.CreateRewardedAd("r")->IsLoaded(); }},
        FaultCase{AdOperation::ShowRewardedAd, [](SimulatedAdNetwork& n) { n.CreateRewardedAd("r")->Show(); }},
        FaultCase{AdOperation::LoadAppOpenAd,
                  [](SimulatedAdNetwork& n) {
                    n.LoadAppOpenAd("o", ScreenOrientation::Landscape, AdRequest{}, [](auto, const AdError*) {});
                  }}),
    [](const auto& info) {
      std::string name(AdOperationName(info.param.operation));
      // Test names may hold only letters, digits and underscores, so the dots in operation names
      // have to go.
      std::erase(name, '.');
      return name;
    });

// Kept out of the table above because an app open ad exists only after its load has been
// delivered, which takes a running engine, and the table's calls receive just the network.
TEST_F(SimulatedAdNetworkTest, AnAppOpenShowCanBeMadeToThrow) {
  std::shared_ptr<AppOpenAd> ad;
  network().LoadAppOpenAd("o", ScreenOrientation::Landscape, AdRequest{},
                          [&](std::shared_ptr<AppOpenAd> loaded, const AdError*) { ad = std::move(loaded); });
  engine().RunSeconds(1);
  ASSERT_NE(ad, nullptr);
  // Armed only after the load has finished, so the show is the one step that can meet it.
  network().InjectFault(AdOperation::ShowAppOpenAd);
  EXPECT_THROW(ad->Show(), SimulatedAdFault);
  // The fault strikes before the show is counted.
  EXPECT_EQ(network().ShownCount(AdFormat::AppOpen), 0);
}

// --- Settings -------------------------------------------------------------------------------------

TEST(SimulatedAdSettings, TheShippedFileParses) {
  const std::filesystem::path file = std::filesystem::path(MISSIONSHOOTER_ASSETS_DIR) / "ads.json";
  std::ifstream in(file);
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NO_THROW(SimulatedAdNetwork::ParseSettings(text, file.string()));
}

TEST(SimulatedAdSettings, AreReadFromTheFileWithEveryKey) {
  // Every value differs from what the fixture uses, and the words "none" and "close" have to be
  // turned into a false fill and an outcome.
  const SimulatedAdSettings s = SimulatedAdNetwork::ParseSettings(
      R"({"network": {"latencySeconds": 0.25, "showSeconds": 7, "fill": "none", "reward": "close",
                      "rewardAmount": 2.5, "rewardType": "coins"}})",
      "ads.json");
  EXPECT_DOUBLE_EQ(s.latencySeconds, 0.25);
  EXPECT_DOUBLE_EQ(s.showSeconds, 7);
  EXPECT_FALSE(s.fill);
  EXPECT_EQ(s.reward, RewardOutcome::Close);
  EXPECT_DOUBLE_EQ(s.payout.amount, 2.5);
  EXPECT_EQ(s.payout.type, "coins");
}

// A malformed settings text and the start of the message it should produce.
struct BadSettingsCase {
  const char* name;
  const char* text;
  const char* message;
};

class SimulatedAdBadSettings : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(SimulatedAdBadSettings, NameTheFileAndTheKey) {
  try {
    SimulatedAdNetwork::ParseSettings(GetParam().text, "assets/ads.json");
    FAIL() << "accepted";
  } catch (const AdSettingsError& e) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. It lets the parser add detail after the expected words.
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().message, 0), 0u) << e.what();
  }
}

// The keys are checked in the order they are written here, and the first bad one is reported: a
// negative latency is named although showSeconds is missing as well. For that reason each later
// case supplies valid values for the keys ahead of its own. 1e500 does not fit a double and fails
// as JSON, while 1e300 does fit and is caught by the limit of 3600 seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedAdBadSettings,
    ::testing::Values(
        BadSettingsCase{"NotJson", "{network", "assets/ads.json: not valid JSON"},
        BadSettingsCase{"NoNetwork", "{}", "assets/ads.json: key \"network\" is missing or not an object"},
        BadSettingsCase{"MissingKey", R"({"network": {"latencySeconds": 1}})",
                        "assets/ads.json: key \"network.showSeconds\" is missing"},
        BadSettingsCase{"NegativeLatency", R"({"network": {"latencySeconds": -1}})",
                        "assets/ads.json: key \"network.latencySeconds\" must be a number of seconds from 0 to 3600"},
        // An ad that would never arrive within the run.
        BadSettingsCase{"NumberPastDouble", R"({"network": {"latencySeconds": 1e500}})",
                        "assets/ads.json: not valid JSON"},
        BadSettingsCase{"EndlessLatency", R"({"network": {"latencySeconds": 1e300}})",
                        "assets/ads.json: key \"network.latencySeconds\" must be a number of seconds from 0 to 3600"},
        BadSettingsCase{"BadFill", R"({"network": {"latencySeconds": 1, "showSeconds": 5, "fill": "some"}})",
                        "assets/ads.json: key \"network.fill\" must be \"all\" or \"none\""},
        BadSettingsCase{"BadReward",
                        R"({"network": {"latencySeconds": 1, "showSeconds": 5, "fill": "all", "reward": true}})",
                        "assets/ads.json: key \"network.reward\" must be \"finish\" or \"close\""},
        BadSettingsCase{"NoRewardType",
                        R"({"network": {"latencySeconds": 1, "showSeconds": 5, "fill": "all", "reward": "finish", "rewardAmount": 1}})",
                        "assets/ads.json: key \"network.rewardType\" is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses a plain test without the fixture, whose constructor supplies settings and would hide the
// missing file.
TEST(SimulatedAdSettings, AMissingFileIsReportedByTheFirstOperationThatNeedsIt) {
  EngineOptions options;
  options.assetsRoot = "/nonexistent/assets";
  // Building the engine and creating the ad must both succeed without the file, as they stand
  // outside the try block; only the load needs the settings.
  Engine engine(WithHeadlessHost(std::move(options)));
  auto& network = static_cast<SimulatedAdNetwork&>(engine.ads());
  auto ad = network.CreateInterstitial("i");
  try {
    ad->LoadAd(AdRequest{});
    FAIL() << "loaded without settings";
  } catch (const AdSettingsError& e) {
    // The message has to name the file and the folder searched, so a wrong assets path can be
    // spotted from it.
    EXPECT_NE(std::string(e.what()).find("ads.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("/nonexistent/assets"), std::string::npos);
  }
}

}  // namespace
}  // namespace ms
