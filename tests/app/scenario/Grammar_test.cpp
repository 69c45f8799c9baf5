/*
 * Checks the scenario language by its form alone: lines are split and parsed with no session
 * behind them, so object, scene and type names need not exist. One table holds lines that must
 * parse, and a separate test looks at the typed arguments and text kept in the Step. The other
 * tables hold lines that must raise a LineError, each with a fragment of the expected message, so
 * a line refused for a different reason also fails.
 */
#include "app/scenario/Grammar.h"

#include <gtest/gtest.h>

#include "app/scenario/Tokens.h"

namespace ms::scenario {
namespace {

// The fixed line number 7 lets a test check that it reaches both the step and the condition inside
// it.
Step Parse(const std::string& line) { return ParseStep(SplitLine(line), 7); }

// Every step and condition form of the format reads, later layers' ones included.
class ValidLineTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ValidLineTest, Parses) { EXPECT_NO_THROW(Parse(GetParam())) << GetParam(); }

// Both limits are tried at their last accepted value: 86400 seconds and 2592000 frames, which is
// one day at 30 frames a second. The tables of bad lines hold values just above them. A clock
// value may be quoted or bare, and its UTC offset may be left out.
INSTANTIATE_TEST_SUITE_P(
    Steps, ValidLineTest,
    ::testing::Values("version 1.3", "pref set int gold 500", "pref set float volume 0.5",
                      R"(pref set string name "Big Boss")", "pref delete gold", "boot", "start scene 3", "wait 5",
                      "wait 0.5", "wait 86400", "frames 2", "frames 2592000", "wait until scene 3 within 20", "press OnPlay",
                      "press PauseCanvas/OnMainMenu", "toggle Music", "slide Sensitivity 0.75", "call MainMenuUI.OnPlay",
                      "call LevelController.OpenClassicLevel 1", R"(call Shop.Rename "new name" 2 0.5)",
                      "kill enemies all", "kill enemies 2", "kill player", "damage player 25", "focus lost",
                      "focus gained", "network offline", "network online", "ads fill none", "ads fill all",
                      "ads reward finish", "ads reward close", "set MainMenuUI.ShowPlayAdInterstital false",
                      "set LoadingManager.waitTime 0", "timescale 0.5", R"(clock set "2026-12-24T10:00:00+01:00")",
                      "clock set 2026-12-24T10:00", "timezone -05:30", "analytics fail engine", "analytics fail none",
                      R"(file write persistent/Weapons.xml "<Weapons/>")", "file delete prefs.sqlite",
                      "file corrupt persistent/Weapons.xml", "disk full", "disk ok", "shot menu"));

// The conditions are tried through expect and through wait until, since both steps carry one. Some
// parts are optional: event takes P=V pairs, a count, both or neither, and "only" may stand with
// nothing after it. A preference may be compared with a negative number, although several steps
// refuse one.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ValidLineTest,
    ::testing::Values("expect scene 1", "expect not scene 1", "expect pref int gold == 750",
                      "expect pref int gold != -1", "expect pref float volume <= 0.5", "expect pref string name >= abc",
                      "expect pref present gold", "expect not pref present GameStart", "expect active WinCanvas",
                      "expect exists A/B/C", "expect canvas enabled WinCanvas", "expect interactable OnPlay",
                      R"(expect text objective == "Kill 2 Terrorist")", R"(expect text objective contains "Kill")",
                      "expect timescale == 1", "expect volume < 0.2", "expect event GameWinv12",
                      "expect event GameWinv12 level=1 time=2.5", "expect event GameWinv12 level=1 count 2",
                      "expect event GameWinv12 count 0", "expect sdk-event Start", "expect sdk-event Level level=3 count 1",
                      R"(expect log "Application.version: 12")", R"(expect url "https://example.com/a")",
                      R"(expect url contains "example")", "expect ads 2 interstitial shown", "expect ads 0 rewarded shown",
                      "expect not ads 1 appopen shown", "wait until not exists Enemy within 3",
                      "expect event GameWinv12 only level=1 time=2", "expect event MainStartv12 only",
                      "expect sdk-event OnSkipLevelV12 only level=3", "expect event OnModeV12 before OnModeSelecitonV12",
                      "expect sound click", "expect sound click count 2", "expect field LoadingManager.waitTime == 0",
                      R"(expect field MainMenuUI.storeDetailsAddress == "https://x")", "expect position Player y > 1",
                      "expect rotation MainCamera x == 10", "expect scale LevelsImages[1] z == 1.2", "expect fill Bar < 0.5",
                      "expect color BlackImage == #000000FF", R"(expect material LevelsImages[0] == "BlinkMaterial")",
                      "expect slider slider == 0.35", "expect toggle autoFire on", "expect pressable OnPlay",
                      "expect hp Player == 100", "expect render fog == #808080FF", "expect render far-clip >= 850",
                      "expect render fog-density == 0.01", "expect banner small shown", "expect banner large none",
                      "expect backgrounded", "expect backgrounded count 1", R"(expect shared "Play this")",
                      "expect file persistent/Weapons.xml exists", R"(expect file analytics.jsonl contains "Win")",
                      "expect file prefs.sqlite moved-aside", "expect frame-rate == 30", "expect warnings == 0",
                      "expect errors <= 2"));

TEST(ParseScenarioStep, KeepsKeywordArgumentsAndCondition) {
  // The arguments come out as the values the step's action takes.
  const Step kill = Parse("kill enemies all");
  // The keyword is the two-word form, and what follows becomes a typed argument. The word "all"
  // turns into an empty optional and "2" into the number 2, so an action must read an empty value
  // as no limit and not as zero.
  EXPECT_EQ(kill.keyword, "kill enemies");
  EXPECT_EQ(kill.ArgumentsAs<std::optional<std::int32_t>>(), std::nullopt);
  EXPECT_EQ(kill.line, 7);
  EXPECT_EQ(Parse("kill enemies 2").ArgumentsAs<std::optional<std::int32_t>>(), 2);
  EXPECT_DOUBLE_EQ(Parse("wait 2.5").ArgumentsAs<double>(), 2.5);

  const Step expect = Parse("expect not text Title contains \"Win now\"");
  EXPECT_EQ(expect.keyword, "expect");
  const Condition& condition = expect.ArgumentsAs<Condition>();
  // The word "not" becomes a flag and is not part of the keyword, so "text" is looked up the same
  // way with or without it.
  EXPECT_TRUE(condition.negated);
  EXPECT_EQ(condition.keyword, "text");
  EXPECT_EQ(condition.line, 7);
  // The text keeps the condition as written, with "not" and the quotes, but without the leading
  // "expect".
  EXPECT_EQ(condition.text, R"(not text Title contains "Win now")");

  const Step wait = Parse("wait until not text Title contains \"Win now\" within 2.5");
  EXPECT_EQ(wait.keyword, "wait until");
  // For a step the text is the whole line, including the time limit at its end.
  EXPECT_EQ(wait.text, R"(wait until not text Title contains "Win now" within 2.5)");
}

struct BadLine {
  const char* line;
  const char* message;  // a fragment the complaint must hold
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << '\'' << c.line << '\''; }

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

// Only a LineError counts as a refusal. Any other exception leaves the test body and is reported
// by GoogleTest as a failure.
TEST_P(BadLineTest, IsRejectedWithItsReason) {
  try {
    Parse(GetParam().line);
    // Reached only when the line was accepted, because Parse throws for a refused one.
    FAIL() << "accepted: " << GetParam().line;
  } catch (const LineError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos)
        << GetParam().line << "\n  said: " << e.what();
  }
}

// The message depends on how far the line was understood. An unknown first word gets a suggestion
// when a known one is close, as wiat does with wait. "kill enemy all" is compared with the
// two-word steps, so both kill forms are offered. Once the step is known, as with "focus away",
// the message lists the words allowed at that place.
INSTANTIATE_TEST_SUITE_P(
    UnknownWords, BadLineTest,
    ::testing::Values(BadLine{"wiat 5", "unknown step 'wiat' (did you mean wait?)"},
                      BadLine{"explode", "unknown step 'explode'"},
                      BadLine{"kill enemy all", "did you mean kill enemies, kill player?"},
                      BadLine{"expect scenee 1", "unknown condition 'scenee' (did you mean scene?)"},
                      BadLine{"focus away", "expected lost or gained"},
                      BadLine{"ads fill some", "expected none or all"},
                      BadLine{"expect ads 1 banner shown", "expected interstitial or rewarded or appopen"},
                      BadLine{"expect ads 1 rewarded seen", "expected 'shown', got 'seen'"},
                      BadLine{"expect canvas shown WinCanvas", "expected 'enabled'"},
                      BadLine{"expect url has \"x\"", "expected 'contains', got 'has'"},
                      BadLine{"expect pref bool gold == 1", "expected int or float or string or present"},
                      BadLine{"analytics fail both", "expected engine or sdk or none"},
                      BadLine{"disk empty", "expected full or ok"},
                      BadLine{"expect toggle autoFire yes", "expected on or off"},
                      BadLine{"expect position Player w == 1", "expected x or y or z"},
                      BadLine{"expect render sky == #000000FF", "expected fog or ambient or fog-density or far-clip"},
                      BadLine{"expect banner tiny shown", "expected small or large"},
                      BadLine{"expect file a.txt grows", "expected exists or contains or moved-aside"}));

// Some lines have the right shape but an impossible value: 30 February is no date, and +15:00 is
// beyond the accepted offsets. After "only" each word is read as P=V, so "count" is refused there.
// A file path is followed step by step: persistent/../../x goes down one folder and up two, which
// ends above the data directory. A path ending in a slash names a folder, and these steps work on
// files.
INSTANTIATE_TEST_SUITE_P(
    SecondEditionForms, BadLineTest,
    ::testing::Values(BadLine{"set MainMenuUI", "expected TYPE.FIELD, got 'MainMenuUI'"},
                      BadLine{"set MainMenuUI.IsPlayPath", "missing VALUE"},
                      BadLine{"expect field .x == 1", "expected TYPE.FIELD"},
                      BadLine{"clock set 2026-02-30T10:00", "bad date and time '2026-02-30T10:00'"},
                      BadLine{"timezone +5", "bad UTC offset '+5'"}, BadLine{"timezone +15:00", "bad UTC offset"},
                      BadLine{"expect color BlackImage == #000000", "bad colour '#000000', expected #RRGGBBAA"},
                      BadLine{"expect render fog > #000000FF", "expected '=='"},
                      BadLine{"expect event A only count 1", "expected P=V, got 'count'"},
                      BadLine{"expect event A before", "missing B"},
                      BadLine{"expect sdk-event A before B", "expected P=V or count N, got 'before'"},
                      BadLine{"expect sound click 2", "expected 'count', got '2'"},
                      BadLine{"timescale -1", "bad number '-1'"},
                      BadLine{"file delete /etc/passwd", "must be relative to the data directory"},
                      BadLine{"file write ../outside.txt x", "may not climb out of the data directory"},
                      BadLine{"expect file persistent/../../x exists", "may not climb out"},
                      BadLine{"file corrupt persistent/", "names a folder"}));

// A missing argument is reported by its placeholder from the usage text, and a surplus one by the
// first word left over. The count closes an event condition, so level=1 after "count 1" is too
// many. "wait until" is recognised before plain "wait", so a line without "within" is told about
// that and not about a bad number. A dot alone is not enough for TYPE.HANDLER, as .OnPlay has an
// empty type.
INSTANTIATE_TEST_SUITE_P(
    Arity, BadLineTest,
    ::testing::Values(BadLine{"wait", "missing S (usage: wait S)"}, BadLine{"wait 5 6", "too many arguments (from '6')"},
                      BadLine{"boot now", "too many arguments"}, BadLine{"start scene", "missing N"},
                      BadLine{"press", "missing NAME"}, BadLine{"pref set int gold", "missing VALUE"},
                      BadLine{"expect", "missing condition"}, BadLine{"expect not", "missing condition"},
                      BadLine{"expect scene 1 2", "too many arguments"}, BadLine{"expect event Win count", "missing N"},
                      BadLine{"expect event Win count 1 level=1", "too many arguments"},
                      BadLine{"wait until scene 1", "missing 'within S'"},
                      BadLine{"wait until within 2", "missing condition"},
                      BadLine{"call MainMenuUI", "expected TYPE.HANDLER, got 'MainMenuUI'"},
                      BadLine{"call .OnPlay", "expected TYPE.HANDLER"}));

// A number must use up its whole word, so 0.5x is refused and not read as 0.5. Integers must fit
// 32 bits: 3000000000 is above 2147483647 and is refused instead of wrapping. The word inf is no
// number here. In contrast 1e9 is read correctly and then stopped by the limit of one day, so its
// message names the limit. "kill enemies some" is neither "all" nor a count and is reported as a
// number.
INSTANTIATE_TEST_SUITE_P(
    Numbers, BadLineTest,
    ::testing::Values(BadLine{"wait five", "bad number 'five' for S"}, BadLine{"wait -1", "bad number '-1'"},
                      BadLine{"wait inf", "bad number 'inf'"}, BadLine{"frames 1.5", "bad number '1.5'"},
                      BadLine{"frames -2", "bad number '-2'"}, BadLine{"start scene one", "bad number 'one'"},
                      BadLine{"pref set int gold lots", "bad number 'lots' for VALUE"},
                      BadLine{"pref set int gold 3000000000", "bad number '3000000000'"},
                      BadLine{"pref set float volume 0.5x", "bad number '0.5x'"},
                      BadLine{"slide Volume loud", "bad number 'loud'"}, BadLine{"kill enemies some", "bad number 'some'"},
                      BadLine{"damage player -5", "bad number '-5'"},
                      BadLine{"wait until scene 1 within soon", "bad number 'soon' for S"},
                      BadLine{"expect pref int gold == 5.5", "bad number '5.5'"},
                      BadLine{"expect timescale == fast", "bad number 'fast'"},
                      BadLine{"expect event Win level", "expected P=V or count N, got 'level'"},
                      BadLine{"expect ads many rewarded shown", "bad number 'many'"},
                      BadLine{"wait 86400.5", "at most 86400 (one day)"},
                      BadLine{"frames 2592001", "at most 2592000 (one day)"},
                      BadLine{"wait until scene 1 within 1e9", "at most 86400 (one day)"}));

// The word in the operator's place is judged before the value is looked for. "expect volume 1" is
// therefore told that 1 is an unknown operator, and not that a value is missing. The spelling has
// to be exact, so => does not pass for >=. Text conditions have their own shorter list, == and
// contains, and their message names that list.
INSTANTIATE_TEST_SUITE_P(
    Operators, BadLineTest,
    ::testing::Values(BadLine{"expect pref int gold = 5", "unknown operator '=' (use == != < <= > >=)"},
                      BadLine{"expect timescale => 1", "unknown operator '=>'"},
                      BadLine{"expect volume 1", "unknown operator '1'"},
                      BadLine{"expect text Title is \"x\"", "unknown operator 'is' (use == or contains)"}));

}  // namespace
}  // namespace ms::scenario
