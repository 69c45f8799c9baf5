/*
 * Exercises the ad steps of the scenario language at two levels. The first test parses a whole
 * script and lets Runner collect outcomes; the second feeds single lines through SplitLine,
 * ParseStep and Vocabulary::Run against one live session. That session is shared by its steps, so
 * settings made by one line stay until another changes them.
 */
#include "app/scenario/AdSteps.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/scenario/DataDirectory.h"
#include "app/scenario/Format.h"
#include "app/scenario/Grammar.h"
#include "app/scenario/Parser.h"
#include "app/scenario/Runner.h"
#include "app/scenario/Tokens.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms::scenario {
namespace {

TEST(ScenarioAdSteps, AMissedCountSaysHowManyWereShown) {
  const Script file = ParseText(R"(scenario "counts"
boot
wait 2
expect ads 2 appopen shown
)",
                                "counts.scenario");
  const Vocabulary vocabulary = StandardVocabulary();
  const DataDirectory folder;
  std::vector<Outcome> outcomes;
  Runner(vocabulary).Run(file, 0, folder.path(), [&](const Outcome& outcome) { outcomes.push_back(outcome); });
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].passed);
  EXPECT_EQ(outcomes[0].expected, "ads 2 appopen shown");
  EXPECT_EQ(outcomes[0].found, "1 appopen ad shown");
}

TEST(ScenarioAdSteps, FillAndRewardSetTheNetworkForTheLoadsAndShowsThatFollow) {
  GameSession session(SessionOptions{});
  const Vocabulary vocabulary = StandardVocabulary();
  Context context(session, vocabulary);
  // The cast is unchecked: it relies on a session with default options using the simulated
  // network.
  auto& network = static_cast<SimulatedAdNetwork&>(session.engine().ads());
  const auto run = [&](const std::string& line) { vocabulary.Run(context, ParseStep(SplitLine(line), 1)); };
  run("ads fill none");
  run("ads reward close");
  EXPECT_FALSE(network.settings().fill);
  EXPECT_EQ(network.settings().reward, RewardOutcome::Close);
  // Both settings are switched back, which shows that the steps can undo as well as set.
  run("ads fill all");
  run("ads reward finish");
  EXPECT_TRUE(network.settings().fill);
  EXPECT_EQ(network.settings().reward, RewardOutcome::Finish);
}

}  // namespace
}  // namespace ms::scenario
