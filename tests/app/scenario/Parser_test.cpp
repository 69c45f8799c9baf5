/*
 * Turns scenario text into a Script and checks what it holds, then feeds in broken texts and
 * checks where parsing stops. ParseText works on a string and takes the path as a label; ParseFile
 * reads from disk. Broken texts are table-driven: each BadFile names the line and message that
 * SyntaxError must report, and one parameterized test runs them all.
 */
#include "app/scenario/Parser.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/FileFaults.h"

namespace ms::scenario {
namespace {

// ParseText never needs this file to exist; the path comes back in Script::path and at the start
// of error messages.
const std::filesystem::path kFile = "menus/flow.scenario";

TEST(ParseScenarioText, ReadsScenariosWithTheirStepsAndLines) {
  const Script file = ParseText(R"(# The menu flow.

scenario "first run"   # a comment after the name
boot
  wait 5

scenario second
keep
expect pref int gold == 500
)",
                                kFile);
  EXPECT_EQ(file.path, kFile);
  ASSERT_EQ(file.scenarios.size(), 2u);

  const Scenario& first = file.scenarios[0];
  EXPECT_EQ(first.name, "first run");
  EXPECT_EQ(first.line, 3);
  EXPECT_FALSE(first.keep);
  ASSERT_EQ(first.steps.size(), 2u);
  EXPECT_EQ(first.steps[0].keyword, "boot");
  EXPECT_EQ(first.steps[0].line, 4);
  EXPECT_EQ(first.steps[1].text, "wait 5");
  EXPECT_EQ(first.steps[1].line, 5);

  const Scenario& second = file.scenarios[1];
  EXPECT_EQ(second.name, "second");
  EXPECT_TRUE(second.keep);
  ASSERT_EQ(second.steps.size(), 1u);
  EXPECT_EQ(second.steps[0].line, 9);
  EXPECT_EQ(second.steps[0].ArgumentsAs<Condition>().keyword, "pref");
}

TEST(ParseScenarioText, AcceptsWindowsLineEndingsAndAnEmptyScenario) {
  // A carriage return left in place would become part of the word before it, such as the step boot
  // or the name b.
  const Script file = ParseText("scenario \"a\"\r\nboot\r\nscenario b\r\n", kFile);
  ASSERT_EQ(file.scenarios.size(), 2u);
  EXPECT_EQ(file.scenarios[0].steps.size(), 1u);
  EXPECT_TRUE(file.scenarios[1].steps.empty());
}

// A text that must be refused, the line the error must name, counted from 1, and a fragment of its
// message.
struct BadFile {
  const char* text;
  int line;
  const char* message;
};

// GoogleTest finds this function by its name and uses it to show the parameter. Line breaks are
// written as \n so that a case stays on one line.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << '\'';
  for (const char* p = c.text; *p; ++p) *os << (*p == '\n' ? std::string("\\n") : std::string(1, *p));
  *os << '\'';
}

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, StopsAtTheLineWithFileAndLine) {
  try {
    ParseText(GetParam().text, kFile);
    FAIL() << "accepted:\n" << GetParam().text;
  } catch (const SyntaxError& e) {
    EXPECT_EQ(e.line(), GetParam().line);
    const std::string prefix = "menus/flow.scenario:" + std::to_string(GetParam().line) + ": ";
    // Searching backwards from position 0 can match only there, so this tests that the message
    // starts with the prefix.
    EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
    EXPECT_NE(e.message().find(GetParam().message), std::string::npos) << e.what();
  }
}

// A text without a scenario is reported at its last line: two lines give 2, and an empty text
// still gives 1.
INSTANTIATE_TEST_SUITE_P(
    Structure, BadFileTest,
    ::testing::Values(BadFile{"# setup\nboot\nscenario a\n", 2, "'boot' comes before any scenario"},
                      BadFile{"keep\n", 1, "'keep' comes before any scenario"},
                      BadFile{"scenario a\nkeep\n", 2, "keep needs a previous scenario"},
                      BadFile{"scenario a\nscenario b\nkeep now\n", 3, "too many arguments (usage: keep)"},
                      BadFile{"scenario\n", 1, "a scenario needs one name"},
                      BadFile{"scenario \"\"\n", 1, "a scenario needs one name"},
                      BadFile{"scenario two words\n", 1, "a scenario needs one name"},
                      BadFile{"scenario a\nboot\nscenario a\n", 3, "scenario \"a\" is already defined at line 1"},
                      BadFile{"# nothing but comments\n\n", 2, "no scenario in this file"},
                      BadFile{"", 1, "no scenario in this file"}));

// Faults inside a line. The quote case has two blank lines before it, which must be counted to
// arrive at 4.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadFileTest,
    ::testing::Values(BadFile{"scenario a\nboot\nwait soon\nboot\n", 3, "bad number 'soon'"},
                      BadFile{"scenario a\n\n\nexpect text T == \"open\n", 4, "unterminated quote"},
                      BadFile{"scenario \"open\n", 1, "unterminated quote"},
                      BadFile{"scenario a\nboot\nscenario b\nfly away\n", 4, "unknown step 'fly'"}));

TEST(ParseScenarioFile, ReadsAFileAndNamesAMissingOne) {
  const testing_support::TempFolder temp("ScenarioParser");
  const std::filesystem::path& folder = temp.path();
  const auto path = folder / "one.scenario";
  std::ofstream(path) << "scenario one\nboot\n";
  EXPECT_EQ(ParseFile(path).scenarios.at(0).name, "one");

  const auto missing = folder / "missing.scenario";
  try {
    ParseFile(missing);
    FAIL() << "a missing file must be rejected";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
  }
  // On Linux a stream may open a folder and fail only when reading, so checking that the path
  // exists or opens is not enough.
  EXPECT_THROW(ParseFile(folder), std::runtime_error);
}

}  // namespace
}  // namespace ms::scenario
