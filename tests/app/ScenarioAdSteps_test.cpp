/*
 * Tests the ad steps from two sides: one test parses and runs a whole scenario and reads its
 * failure report, the other runs single steps on a live session and reads the simulated network's
 * settings back.
 */
#include "app/ScenarioAdSteps.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScenarioActions.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms {
namespace {

TEST(ScenarioAdSteps, AMissedCountSaysHowManyWereShown) {
  const ScenarioFile file = ParseScenarioText(R"(scenario "counts"
boot
wait 2
expect ads 2 appopen shown
)",
                                              "counts.scenario");
  std::ostringstream out;
  const ScenarioActions actions = StandardScenarioActions();
  const ScenarioFileOutcome outcome = ScenarioRunner(actions, out).Run(file);
  // One app-open ad is shown by then, so asking for two misses. This must hold before the first
  // scenario's report is read.
  ASSERT_EQ(outcome.failures(), 1);
  EXPECT_EQ(outcome.scenarios[0].expected, "ads 2 appopen shown");
  EXPECT_EQ(outcome.scenarios[0].found, "1 appopen ad shown");
}

TEST(ScenarioAdSteps, FillAndRewardSetTheNetworkForTheLoadsAndShowsThatFollow) {
  GameSession session(SessionOptions{});
  const ScenarioActions actions = StandardScenarioActions();
  ScenarioContext context(session, actions);
  // The cast is unchecked: it relies on a session with default options using the simulated
  // network.
  auto& network = static_cast<SimulatedAdNetwork&>(session.engine().ads());
  const auto run = [&](const char* keyword, const char* arg) {
    ScenarioStep step;
    step.keyword = keyword;
    step.args = {arg};
    actions.Run(context, step);
  };
  run("ads fill", "none");
  run("ads reward", "close");
  EXPECT_FALSE(network.settings().fill);
  EXPECT_EQ(network.settings().reward, RewardOutcome::Close);
  // Setting both back shows that the steps work in each direction, whatever the settings were at
  // the start.
  run("ads fill", "all");
  run("ads reward", "finish");
  EXPECT_TRUE(network.settings().fill);
  EXPECT_EQ(network.settings().reward, RewardOutcome::Finish);
}

}  // namespace
}  // namespace ms
