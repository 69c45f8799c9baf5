#include "app/scenario/Vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/scenario/Format.h"
#include "app/scenario/Grammar.h"
#include "app/scenario/Tokens.h"

namespace ms::scenario {
namespace {

// Entries run on a session kept in memory, as the runner runs them.
class VocabularyTest : public ::testing::Test {
 protected:
  Step Parse(const std::string& line) { return ParseStep(SplitLine(line), 3); }
  // The failure of a step, as "expected | found".
  std::string FailureOf(const std::string& line) {
    try {
      vocabulary.Run(context, Parse(line));
      return "no failure";
    } catch (const Failure& failure) {
      return failure.expected + " | " + failure.found;
    }
  }

  GameSession session{SessionOptions{}};
  Vocabulary vocabulary = StandardVocabulary();
  Context context{session, vocabulary};
};

TEST_F(VocabularyTest, AReplacedStepGetsTheArgumentsItsEntryRead) {
  std::vector<std::string> shots;
  vocabulary.ReplaceStep<std::string>("shot", [&shots](Context&, const std::string& name) { shots.push_back(name); });
  vocabulary.Run(context, Parse("shot menu"));
  vocabulary.Run(context, Parse(R"(shot "win panel")"));
  EXPECT_EQ(shots, (std::vector<std::string>{"menu", "win panel"}));
}

// A failure that names no expectation reads as the step, or inside `expect` as the condition.
TEST_F(VocabularyTest, AFailureWithoutAnExpectationNamesTheStepOrTheCondition) {
  EXPECT_EQ(FailureOf("kill player"), "kill player | no live player in the scene (none shown, or already dead)");
  EXPECT_EQ(FailureOf("expect not render far-clip >= 1"),
            "not render far-clip >= 1 | no main camera (an enabled camera on an active object tagged MainCamera)");
  EXPECT_EQ(FailureOf("wait until render far-clip >= 1 within 0.1"),
            "render far-clip >= 1 within 0.1 s | no main camera (an enabled camera on an active object tagged "
            "MainCamera) (after 0.100 s)");
}

}  // namespace
}  // namespace ms::scenario
