/*
 * Fills the disk under an analytics sink between events and checks that the sink carries on, loses
 * only the events of that time, and reports the trouble briefly.
 */
#include "platform/services/AnalyticsRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/store/FileFaultInjector.h"
#include "platform/FileFaults.h"

namespace ms {
namespace {

using testing_support::InjectedFaults;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(JsonlAnalyticsSinkTest, AFullDiskDropsEventsWithOneWarningAndTheGameGoesOn) {
  InjectedFaults faults;
  TempFolder folder{"ms-analytics"};
  Clock clock;
  std::vector<std::string> reports;
  const auto file = folder.path() / "analytics.jsonl";
  JsonlAnalyticsSink sink(file, clock, [&](std::string message) { reports.push_back(message); });

  sink.CustomEvent("Before", {{"level", 1}});
  FileFaultInjector::SetDiskFull(folder.path(), true);
  // The caller is told Ok although the event is lost, so game code need not handle a full disk.
  EXPECT_EQ(sink.CustomEvent("Lost", {}), AnalyticsResult::Ok);
  sink.LogEvent("AlsoLost", SdkParameter{"n", 2});
  FileFaultInjector::SetDiskFull(folder.path(), false);
  sink.LogEvent("After", std::nullopt);

  // Exactly two reports: one at the first loss, none for the second, and one when writing works
  // again.
  EXPECT_THAT(reports, ElementsAre(HasSubstr("No space left on device"), HasSubstr("again")));
  const std::string lines = ReadBytes(file);
  EXPECT_THAT(lines, HasSubstr("\"Before\""));
  EXPECT_THAT(lines, HasSubstr("\"After\""));
  // Also matches "AlsoLost", so it covers both events.
  EXPECT_THAT(lines, ::testing::Not(HasSubstr("Lost")));
}

}  // namespace
}  // namespace ms
