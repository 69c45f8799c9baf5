/*
 * Checks that one Send() call adds the version code to an event name, delivers it to the engine's
 * analytics and to the SDK, and then echoes it to the log. The fixture adds the version provider
 * and the SDK wrapper and steps one frame, so both are ready before a test sends. The engine's
 * recorder collects what each channel received. The last tests take the providers away or add a
 * failing receiver, and the rest of the report must still go out.
 */
#include "foundation/AnalyticsReport.h"

#include <gtest/gtest.h>

#include "foundation/TallowAnalytics.h"
#include "foundation/VersionCode.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"

namespace ms {
namespace {

// An engine whose version provider and SDK wrapper have run their first frame.
class AnalyticsReportTest : public ::testing::Test {
 protected:
  // The version is a parameter so that a derived fixture can start the same engine with another
  // one; it has to be set before the first frame runs.
  explicit AnalyticsReportTest(const char* version = "1.2") : engine_(WithHeadlessHost(Options(version))) {
    engine_.CreateObject("VersionCode").AddComponent<VersionCode>();
    engine_.CreateObject("TallowAnalytics").AddComponent<TallowAnalytics>();
    engine_.Step();
  }
  static EngineOptions Options(const char* version) {
    auto services = std::make_unique<HeadlessServices>();
    services->version = version;
    EngineOptions options;
    options.services = std::move(services);
    return options;
  }
  const AnalyticsRecorder& recorded() { return engine_.analyticsRecorder(); }
  Engine engine_;
};

TEST_F(AnalyticsReportTest, SendsBothChannelsAndEchoesInOrder) {
  AnalyticsReport::Send(engine_, "GameStartv", {{"level", 3}, {"TimeTriallevel", 3}}, SdkParameter{"level", 3});
  ASSERT_EQ(recorded().engineEvents().size(), 1u);
  const auto& event = recorded().engineEvents()[0];
  // The code is the version times ten, written without needless decimals: "1.2" gives 12.
  EXPECT_EQ(event.name, "GameStartv12");
  EXPECT_EQ(event.params, (EventParams{{"level", 3}, {"TimeTriallevel", 3}}));
  ASSERT_EQ(recorded().sdkEvents().size(), 1u);
  EXPECT_EQ(recorded().sdkEvents()[0].name, "GameStartv12");
  EXPECT_EQ(recorded().sdkEvents()[0].parameter, (SdkParameter{"level", 3}));
  // The echo is the last log line.
  EXPECT_EQ(engine_.log().lines().back().text, "<color=#00B5FF><b>GameStartv12</b></color>");
}

TEST_F(AnalyticsReportTest, SimpleEventHasNoSdkParameter) {
  AnalyticsReport::Send(engine_, "OnPlayV");
  EXPECT_EQ(recorded().engineEvents().at(0).name, "OnPlayV12");
  EXPECT_TRUE(recorded().engineEvents().at(0).params.empty());
  EXPECT_EQ(recorded().sdkEvents().at(0).name, "OnPlayV12");
  EXPECT_FALSE(recorded().sdkEvents().at(0).parameter.has_value());
}

class AnalyticsReportDecimalVersion : public AnalyticsReportTest {
 protected:
  AnalyticsReportDecimalVersion() : AnalyticsReportTest("1.25") {}
};

TEST_F(AnalyticsReportDecimalVersion, NamesEndInTheDecimalCode) {
  AnalyticsReport::Send(engine_, "OnPlayV");
  // 1.25 times ten is 12.5, so the fraction stays in the name and is not rounded away.
  EXPECT_EQ(recorded().engineEvents().at(0).name, "OnPlayV12.5");
}

TEST_F(AnalyticsReportTest, WithoutProvidersTheReportStillGoesOutAndTheCallerGoesOn) {
  for (GameObject* object : engine_.objects()) engine_.Destroy(object);
  // The objects are really removed here, so the instance checks have to follow. They are
  // assertions that end the test, because with a provider still alive the rest would prove
  // nothing.
  engine_.ApplyPendingDestroys();
  ASSERT_FALSE(VersionCode::instance);
  ASSERT_FALSE(TallowAnalytics::instance);

  AnalyticsReport::Send(engine_, "OnShopV");
  EXPECT_EQ(recorded().engineEvents().at(0).name, "OnShopV12") << "the code comes from the app's version name";
  // The SDK is reached through the wrapper, so its channel stays empty, while the engine's channel
  // works without it.
  EXPECT_TRUE(recorded().sdkEvents().empty());
  EXPECT_TRUE(engine_.log().Contains("OnShopV12 was not sent to the SDK"));
}

// Implements both interfaces, so a single object can be registered as the receiver for either
// channel.
class ThrowingChannel final : public EngineAnalyticsService, public AnalyticsSdk {
 public:
  AnalyticsResult CustomEvent(std::string_view, const EventParams&) override { throw std::runtime_error("down"); }
  void LogEvent(std::string_view, const std::optional<SdkParameter>&) override { throw std::runtime_error("down"); }
};

TEST_F(AnalyticsReportTest, AFailingChannelDoesNotStopTheReport) {
  ThrowingChannel broken;
  engine_.AddAnalyticsSink(&broken, &broken);
  AnalyticsReport::Send(engine_, "OnPlayV");
  // The recorder stays registered beside the broken receiver and still gets the event.
  EXPECT_EQ(recorded().engineEvents().size(), 1u);
  EXPECT_TRUE(engine_.log().Contains("<color=#00B5FF><b>OnPlayV12</b></color>")) << "the echo came after the failure";
  EXPECT_TRUE(engine_.log().Contains("failed: down"));
}

}  // namespace
}  // namespace ms
