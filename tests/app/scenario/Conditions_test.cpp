/*
 * Puts an engine into a known state, then splits, parses and evaluates condition lines against it.
 * A check ends in one of two ways: an outcome with holds and found, or a thrown Failure when the
 * condition cannot be evaluated. That split matters under "not", which turns a false outcome into
 * true but leaves a Failure standing. Tables cover comparisons and event matching, while the
 * single tests also pin the found text a script author reads.
 */
#include "app/scenario/Conditions.h"

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/scenario/AdSteps.h"
#include "app/scenario/Format.h"
#include "app/scenario/Grammar.h"
#include "app/scenario/Tokens.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms::scenario {
namespace {

// A session kept in memory, with conditions checked as `expect` would.
class ScenarioConditionsTest : public ::testing::Test {
 protected:
  ConditionOutcome Check(const std::string& condition) {
    return context.Evaluate(ParseCondition(SplitLine(condition), 1));
  }
  // A Failure passes through here uncaught and fails the test, so false means the condition was
  // evaluated and did not hold.
  bool Holds(const std::string& condition) { return Check(condition).holds; }
  // The found text of a condition that cannot be checked at all.
  std::string FailureOf(const std::string& condition) {
    // The fixed text is returned when nothing is thrown, so a missing Failure shows up as a
    // readable mismatch.
    try {
      Check(condition);
      return "no failure";
    } catch (const Failure& failure) {
      return failure.found;
    }
  }
  Engine& engine() { return session.engine(); }

  GameSession session{SessionOptions{}};
  Vocabulary vocabulary = CoreVocabulary();
  // Members are built in the order they are declared, and the context takes the session and the
  // vocabulary, so it has to stay below both.
  Context context{session, vocabulary};
};

// Before anything is loaded even scene 0 is false, so index 0 cannot pass for a default. Boot and
// one Step come before the scene is expected to be there.
TEST_F(ScenarioConditionsTest, SceneIsTheLoadedOne) {
  EXPECT_EQ(Check("scene 0").found, "no scene is loaded yet");
  EXPECT_FALSE(Holds("scene 0"));
  session.Boot();
  engine().Step();
  EXPECT_TRUE(Holds("scene 0"));
  EXPECT_TRUE(Holds("not scene 1"));
  EXPECT_EQ(Check("scene 1").found, "scene 0 (Boot) is loaded");
}

struct PrefCase {
  const char* condition;
  bool holds;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter, so a failing
// case shows its condition instead of raw bytes.
void PrintTo(const PrefCase& c, std::ostream* os) { *os << '\'' << c.condition << '\''; }

// WithParamInterface adds GetParam without a second Test base, which lets the table reuse the
// session and helpers of the fixture.
class PrefConditionTest : public ScenarioConditionsTest, public ::testing::WithParamInterface<PrefCase> {};

TEST_P(PrefConditionTest, ComparesTheStoredValue) {
  PrefStore& prefs = engine().prefs();
  prefs.SetInt("gold", 500);
  prefs.SetFloat("volume", 0.1f);
  prefs.SetString("name", "bravo");
  EXPECT_EQ(Holds(GetParam().condition), GetParam().holds) << GetParam().condition;
}

// The tolerance applies to every operator tried on the float: 0.1 counts as equal, so <= holds
// while < and != do not. A gap of about 0.0000009 is still equal, one of 0.0001 is not. For the
// absent key silver both == 0 and != 0 are false, so != is not the same as putting "not" in front
// of ==. Strings compare by character and case.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefConditionTest,
    ::testing::Values(PrefCase{"pref int gold == 500", true}, PrefCase{"pref int gold != 500", false},
                      PrefCase{"pref int gold < 500", false}, PrefCase{"pref int gold <= 500", true},
                      PrefCase{"pref int gold > 499", true}, PrefCase{"pref int gold >= 501", false},
                      PrefCase{"not pref int gold == 500", false},
                      // 0.1 stored in 32 bits is not 0.1, but within the tolerance.
                      PrefCase{"pref float volume == 0.1", true}, PrefCase{"pref float volume == 0.1000009", true},
                      PrefCase{"pref float volume == 0.1001", false}, PrefCase{"pref float volume < 0.1", false},
                      PrefCase{"pref float volume <= 0.1", true}, PrefCase{"pref float volume > 0.0999", true},
                      PrefCase{"pref float volume != 0.1", false},
                      PrefCase{"pref string name == bravo", true}, PrefCase{"pref string name < charlie", true},
                      PrefCase{"pref string name == Bravo", false},
                      // Another type or no key at all does not compare.
                      PrefCase{"pref float gold == 500", false}, PrefCase{"pref int volume == 0", false},
                      PrefCase{"pref string gold == 500", false}, PrefCase{"pref int silver == 0", false},
                      PrefCase{"pref int silver != 0", false}, PrefCase{"pref present gold", true},
                      PrefCase{"pref present silver", false}, PrefCase{"not pref present silver", true}));

TEST_F(ScenarioConditionsTest, PrefSaysWhatIsStored) {
  engine().prefs().SetFloat("volume", 0.5f);
  EXPECT_EQ(Check("pref int gold == 500").found, "gold is not stored");
  // The stored type is part of the answer, since an int condition on a float key fails whatever
  // the value is.
  EXPECT_EQ(Check("pref int volume == 1").found, "volume is float 0.5");
}

// The volume 0.3 has no exact 32-bit form, so the ==, >= and != checks on it depend on the
// tolerance, while 0.5 is exact.
TEST_F(ScenarioConditionsTest, TimeScaleAndVolumeCompareWithTolerance) {
  engine().time().SetTimeScale(0.5f);
  engine().audio().SetListenerVolume(0.3f);
  EXPECT_TRUE(Holds("timescale == 0.5"));
  EXPECT_TRUE(Holds("timescale < 1"));
  EXPECT_FALSE(Holds("timescale > 0.5"));
  EXPECT_TRUE(Holds("volume == 0.3"));
  EXPECT_TRUE(Holds("volume >= 0.3"));
  EXPECT_FALSE(Holds("volume != 0.3"));
  EXPECT_EQ(Check("timescale == 1").found, "timescale is 0.5");
}

// A log condition matches part of an entry, but a plain url condition needs the whole address: the
// opened one without its query does not match. Only the contains form accepts a fragment of a URL.
TEST_F(ScenarioConditionsTest, LogAndUrlLookForTheirText) {
  EXPECT_EQ(Check(R"(log "anything")").found, "the log is empty");
  engine().log().Info("Application.version: 12");
  EXPECT_TRUE(Holds(R"(log "version: 12")"));
  EXPECT_FALSE(Holds(R"(log "version: 13")"));

  EXPECT_EQ(Check(R"(url "https://a.example/x")").found, "no URL was opened");
  session.services().OpenURL("https://a.example/store?id=1");
  EXPECT_TRUE(Holds(R"(url "https://a.example/store?id=1")"));
  EXPECT_FALSE(Holds(R"(url "https://a.example/store")"));
  EXPECT_TRUE(Holds(R"(url contains "store?id")"));
  EXPECT_FALSE(Holds(R"(url contains "rate")"));
  EXPECT_EQ(Check(R"(url contains "rate")").found, "opened: https://a.example/store?id=1");
}

struct EventCase {
  const char* condition;
  bool holds;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << '\'' << c.condition << '\''; }

class EventConditionTest : public ScenarioConditionsTest, public ::testing::WithParamInterface<EventCase> {};

// Two GameWinv12 events with different parameters are sent, so a case can tell matching within one
// event from matching across both. The SDK channel gets one event with a parameter and one
// without.
TEST_P(EventConditionTest, MatchesNameParametersAndCount) {
  engine().analyticsService().CustomEvent("GameWinv12", {{"level", 1}, {"time", 2.5f}});
  engine().analyticsService().CustomEvent("GameWinv12", {{"level", 2}, {"time", 4.0f}});
  engine().analyticsService().CustomEvent("GameOverv12", {{"level", 1}});
  engine().analyticsSdk().LogEvent("Level", SdkParameter{"level", 3});
  engine().analyticsSdk().LogEvent("Start", std::nullopt);
  EXPECT_EQ(Holds(GetParam().condition), GetParam().holds) << GetParam().condition;
}

// All parameters must match in the same event: level=1 and time=4 both occur, but in different
// events, so the pair is false. Without a count one match is enough; with it the number must be
// exact, so two wins fail count 1. Parameters filter first, which makes level=2 count 1 true. A
// word compared with a number is a plain mismatch and not a Failure, so "not" turns it true.
INSTANTIATE_TEST_SUITE_P(
    EngineChannel, EventConditionTest,
    ::testing::Values(EventCase{"event GameWinv12", true}, EventCase{"event GameWinv12 level=1", true},
                      EventCase{"event GameWinv12 level=1 time=2.5", true},
                      EventCase{"event GameWinv12 time=2.500001", true}, EventCase{"event GameWinv12 time=2.6", false},
                      EventCase{"event GameWinv12 level=1 time=4", false},
                      EventCase{"event GameWinv12 level=1.5", false}, EventCase{"event GameWinv12 stars=1", false},
                      EventCase{"event GameWinv12 count 2", true}, EventCase{"event GameWinv12 count 1", false},
                      EventCase{"event GameWinv12 level=2 count 1", true}, EventCase{"event GameWinv13", false},
                      EventCase{"event GameWinv13 count 0", true}, EventCase{"not event GameWinv13", true},
                      EventCase{"event GameWinv12 level=high", false},
                      EventCase{"not event GameWinv12 level=high", true}));

// An SDK event here carries one parameter or none, and each P=V is tested against it. Repeating
// level=3 therefore still matches, while adding stage=3 cannot. GameWinv12 went to the engine
// channel and is not seen from this one.
INSTANTIATE_TEST_SUITE_P(
    SdkChannel, EventConditionTest,
    ::testing::Values(EventCase{"sdk-event Level", true}, EventCase{"sdk-event Level level=3", true},
                      EventCase{"sdk-event Level level=4", false}, EventCase{"sdk-event Level stage=3", false},
                      EventCase{"sdk-event Start", true}, EventCase{"sdk-event Start level=3", false},
                      EventCase{"sdk-event Start count 1", true}, EventCase{"sdk-event GameWinv12", false},
                      EventCase{"sdk-event Level level=3 level=3", true},
                      EventCase{"sdk-event Level level=3 stage=3", false},
                      EventCase{"not sdk-event Level level=3 stage=3", true},
                      EventCase{"sdk-event Level level=three", false}));

TEST_F(ScenarioConditionsTest, EventsSayWhatWasReceived) {
  EXPECT_EQ(Check("event GameWinv12").found, "no events were received");
  engine().analyticsService().CustomEvent("GameWinv12", {{"level", 2}});
  engine().analyticsService().CustomEvent("GameOverv12", {});
  // The name was received but no parameters matched, so the found text lists the parameters that
  // did arrive.
  EXPECT_EQ(Check("event GameWinv12 level=1").found, "1 GameWinv12 event(s), none matching: {level=2}");
  // With no event of that name, the received names are offered instead, the nearest spelling
  // first.
  EXPECT_EQ(Check("event GameWinv21").found, "no GameWinv21 event (closest received: GameWinv12, GameOverv12)");
  EXPECT_EQ(Check("event GameWinv12 count 3").found, "1 matching GameWinv12 event(s)");
}

TEST_F(ScenarioConditionsTest, ObjectConditionsReadTheirWidgets) {
  GameObject& canvas = engine().CreateObject("WinCanvas");
  canvas.AddComponent<Canvas>();
  GameObject& play = engine().CreateObject("OnPlay", &canvas);
  play.AddComponent<Button>().interactable = false;
  engine().CreateObject("objective", &canvas).AddComponent<Text>().text = "Kill 2 Terrorist";

  EXPECT_TRUE(Holds("active OnPlay"));
  EXPECT_TRUE(Holds("canvas enabled WinCanvas"));
  EXPECT_FALSE(Holds("interactable OnPlay"));
  EXPECT_TRUE(Holds(R"(text objective == "Kill 2 Terrorist")"));
  EXPECT_TRUE(Holds(R"(text WinCanvas/objective contains "2 Terr")"));
  EXPECT_FALSE(Holds(R"(text objective == "Kill 2")"));
  // The condition gave only the object's name, yet the found text gives its full path.
  EXPECT_EQ(Check(R"(text objective == "x")").found, "the text of WinCanvas/objective is \"Kill 2 Terrorist\"");

  canvas.GetComponent<Canvas>()->SetEnabled(false);
  // Only the parent is hidden. OnPlay's own flag is untouched, but active asks about the whole
  // chain of ancestors, while exists does not.
  canvas.SetActive(false);
  EXPECT_FALSE(Holds("canvas enabled WinCanvas"));
  EXPECT_FALSE(Holds("active OnPlay"));
  EXPECT_TRUE(Holds("exists OnPlay")) << "hidden objects exist";
  EXPECT_EQ(Check("active OnPlay").found, "OnPlay is not active in the hierarchy: its ancestor WinCanvas is hidden");
}

// If a missing object merely counted as false, a misspelt name under "not" would pass unnoticed.
// These conditions throw instead, and the message offers the closest name.
TEST_F(ScenarioConditionsTest, AMisspeltObjectFailsEvenUnderNot) {
  engine().CreateObject("OnPlay").AddComponent<Button>();
  for (const char* condition : {"active OnPaly", "not active OnPaly", "not interactable OnPaly",
                                "not canvas enabled OnPaly", R"(not text OnPaly == "x")"})
    EXPECT_NE(FailureOf(condition).find("no object named 'OnPaly' (closest names: OnPlay)"), std::string::npos)
        << condition;
}

// The object is found but lacks the component to read. That is a Failure and not a false outcome,
// so it cannot pass under "not" either.
TEST_F(ScenarioConditionsTest, ObjectsWithoutTheWidgetFail) {
  engine().CreateObject("Plain");
  EXPECT_EQ(FailureOf("canvas enabled Plain"), "Plain has no Canvas");
  EXPECT_EQ(FailureOf("interactable Plain"), "Plain has no Button, Toggle or Slider");
  EXPECT_EQ(FailureOf(R"(text Plain == "")"), "Plain has no Text");
}

TEST_F(ScenarioConditionsTest, ExistsIsFalseForADestroyedObjectButAmbiguityFails) {
  GameObject& enemy = engine().CreateObject("Enemy");
  EXPECT_TRUE(Holds("exists Enemy"));
  engine().Destroy(&enemy);
  // Destroy only marks the object; the pending destroys have to be applied before a lookup stops
  // finding it.
  engine().ApplyPendingDestroys();
  EXPECT_TRUE(Holds("not exists Enemy"));
  EXPECT_EQ(Check("exists Enemy").found, "no object named Enemy");

  engine().CreateObject("Enemy", &engine().CreateObject("A"));
  engine().CreateObject("Enemy", &engine().CreateObject("B"));
  // Two objects share the name, one under A and one under B, so the bare name cannot be settled
  // and throws even for exists. The path B/Enemy picks one of them.
  EXPECT_NE(FailureOf("not exists Enemy").find("2 objects match 'Enemy'"), std::string::npos);
  EXPECT_TRUE(Holds("exists B/Enemy"));
}

// The grammar can read an ads condition before anything is able to evaluate it. The parse
// succeeds, and the Failure comes from the vocabulary, which has no entry for the word.
TEST_F(ScenarioConditionsTest, LaterConditionsAreNotAvailableUntilRegistered) {
  EXPECT_EQ(FailureOf("ads 1 rewarded shown"), "the condition 'ads' is not available in this build");
  EXPECT_EQ(FailureOf("not ads 1 rewarded shown"), "the condition 'ads' is not available in this build");

  Vocabulary ads;
  AddAdSteps(ads);
  // The words are added to the vocabulary the existing context was built with, and the checks
  // below expect that context to see them.
  vocabulary.Add(ads);
  EXPECT_TRUE(Holds("ads 0 rewarded shown"));
  EXPECT_EQ(Check("ads 1 rewarded shown").found, "0 rewarded ads shown");
  EXPECT_TRUE(Holds("not ads 1 interstitial shown"));
}

}  // namespace
}  // namespace ms::scenario
