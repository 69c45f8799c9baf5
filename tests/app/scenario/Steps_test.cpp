/*
 * Runs single scenario steps against an in-memory game session and checks their effect on widgets,
 * components, clocks, saved values and focus. Run splits a line into words, parses it, lets the
 * Vocabulary execute it on the shared Context and then applies pending destroys. FailureOf goes
 * the same way and turns a thrown Failure into text, so both the expected and the found half can
 * be compared. The Shop component stands in for a game controller whose handlers and fields are
 * reached by name.
 */
#include "app/scenario/Steps.h"

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/scenario/AdSteps.h"
#include "app/scenario/Format.h"
#include "app/scenario/MissionSteps.h"
#include "app/scenario/Grammar.h"
#include "app/scenario/Tokens.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms::scenario {
namespace {

// A component with public handlers, as the game's controllers offer them.
class Shop final : public Component {
 public:
  int gold = 0;
  std::string title;
  // Starts true, so that the focus test can see the loss as a change.
  bool focused = true;

  void Add(int amount) { gold += amount; }
  // std::to_string prints six decimals, so a scale of 0.5 ends the title in @0.500000. The result
  // shows that both arguments arrived in order and were converted.
  void Rename(std::string name, float scale) { title = name + "@" + std::to_string(scale); }
  void OnApplicationFocus(bool hasFocus) override { focused = hasFocus; }

  // The table is built on the first call and shared by the instances, so the returned reference
  // stays valid. Its order shows in failures: "its handlers: Add, Rename".
  const HandlerTable& handlers() const override {
    static const HandlerTable table = {MS_HANDLER(Shop, Add), MS_HANDLER(Shop, Rename)};
    return table;
  }
  // These entries are what set and expect field can reach. Their order is also the order in the
  // "its fields:" message.
  const FieldTable& fields() const override {
    static const FieldTable table = {MS_FIELD(Shop, gold), MS_FIELD(Shop, title), MS_FIELD(Shop, focused)};
    return table;
  }
};

// Steps run as the runner runs them, on a session kept in memory.
class ScenarioStepsTest : public ::testing::Test {
 protected:
  void Run(const std::string& line) {
    vocabulary.Run(context, ParseStep(SplitLine(line), 1));
    engine().ApplyPendingDestroys();
  }
  // The failure of a step, as "expected | found".
  std::string FailureOf(const std::string& line) {
    // Only Failure is turned into text. Another exception leaves this method and fails the test,
    // so it cannot pass for an ordinary step failure.
    try {
      Run(line);
      return "no failure";
    } catch (const Failure& failure) {
      return failure.expected + " | " + failure.found;
    }
  }
  Engine& engine() { return session.engine(); }

  GameSession session{SessionOptions{}};
  Vocabulary vocabulary = CoreVocabulary();
  // Must stay below session and vocabulary: members are initialised in the order of declaration,
  // and this one is built from both.
  Context context{session, vocabulary};
};

TEST_F(ScenarioStepsTest, PressRunsTheClickHandlersOfAUsableButton) {
  GameObject& panel = engine().CreateObject("Panel");
  Button& play = engine().CreateObject("OnPlay", &panel).AddComponent<Button>();
  int clicks = 0;
  play.onClick.AddListener("count", [&] { ++clicks; });

  Run("press OnPlay");
  Run("press Panel/OnPlay");
  EXPECT_EQ(clicks, 2);

  // Each obstacle is lifted before the next one is set, so every failure has a single possible
  // cause: first interactable, then the component, then the parent object.
  play.interactable = false;
  EXPECT_EQ(FailureOf("press OnPlay"),
            "Panel/OnPlay pressable by a player | Panel/OnPlay is not interactable");
  play.interactable = true;
  play.SetEnabled(false);
  EXPECT_NE(FailureOf("press OnPlay").find("the Button of Panel/OnPlay is disabled"), std::string::npos);
  play.SetEnabled(true);
  panel.SetActive(false);
  EXPECT_NE(FailureOf("press OnPlay").find("its ancestor Panel is hidden"), std::string::npos);
  EXPECT_EQ(clicks, 2) << "no failed press may click";

  // Panel is still hidden at this point, yet the failure names the missing Button.
  EXPECT_NE(FailureOf("press Panel").find("Panel has no Button"), std::string::npos);
  EXPECT_NE(FailureOf("press OnPaly").find("closest names: OnPlay"), std::string::npos);
}

TEST_F(ScenarioStepsTest, ToggleAndSlideChangeTheWidgetAsAPlayer) {
  Toggle& music = engine().CreateObject("Music").AddComponent<Toggle>();
  std::vector<bool> heard;
  music.onValueChanged.AddListener("record", [&](bool on) { heard.push_back(on); });
  Run("toggle Music");
  Run("toggle Music");
  // The first toggle reports false, so a new Toggle starts switched on.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  music.interactable = false;
  EXPECT_NE(FailureOf("toggle Music").find("Music is not interactable"), std::string::npos);

  Slider& sensitivity = engine().CreateObject("Sensitivity").AddComponent<Slider>();
  float last = -1;
  sensitivity.onValueChanged.AddListener("record", [&](float v) { last = v; });
  Run("slide Sensitivity 0.25");
  EXPECT_FLOAT_EQ(last, 0.25f);
  // The value 7 is above the range and ends at 1, with no failure of the step.
  Run("slide Sensitivity 7");
  EXPECT_FLOAT_EQ(sensitivity.value(), 1.0f) << "a slider keeps to its range";
  EXPECT_NE(FailureOf("slide Music 0.5").find("Music has no Slider"), std::string::npos);
}

TEST_F(ScenarioStepsTest, CallInvokesAHandlerOfTheLiveInstanceWithTextArguments) {
  Shop& shop = engine().CreateObject("Shop").AddComponent<Shop>();
  // The word after call is TYPE.HANDLER and the rest are arguments, converted to the parameter
  // types. 250 and then -50 leave 200.
  Run("call Shop.Add 250");
  Run("call Shop.Add -50");
  EXPECT_EQ(shop.gold, 200);
  // The quotes keep Big Shop together as one argument, so the call has two arguments and not
  // three.
  Run(R"(call Shop.Rename "Big Shop" 0.5)");
  EXPECT_EQ(shop.title, "Big Shop@" + std::to_string(0.5f));

  shop.gameObject().SetActive(false);
  Run("call Shop.Add 1");
  EXPECT_EQ(shop.gold, 201) << "a hidden controller can still be called";
}

TEST_F(ScenarioStepsTest, CallFailuresNameWhatExists) {
  // Comes before the Shop is created: with no instance alive, even a correctly spelt type fails.
  EXPECT_NE(FailureOf("call Shop.Add 1").find("no live component of type Shop"), std::string::npos);
  engine().CreateObject("Shop").AddComponent<Shop>();
  EXPECT_NE(FailureOf("call Shpo.Add 1").find("(closest types: Shop)"), std::string::npos);
  EXPECT_NE(FailureOf("call Shop.Buy 1").find("Shop has no handler Buy; its handlers: Add, Rename"), std::string::npos);
  // The next three failures quote the handler's signature. They cover a value of the wrong type, a
  // missing argument, and a second argument that does not fit.
  EXPECT_NE(FailureOf("call Shop.Add lots").find("Shop.Add(int): expected int, got \"lots\""), std::string::npos);
  EXPECT_NE(FailureOf("call Shop.Add").find("Shop.Add(int): takes 1 argument(s), got 0"), std::string::npos);
  EXPECT_NE(FailureOf("call Shop.Rename a b").find("Shop.Rename(string, float): expected float"), std::string::npos);

  engine().CreateObject("Button").AddComponent<Button>();
  EXPECT_NE(FailureOf("call Button.Press").find("Button offers no handlers"), std::string::npos);

  // With two instances alive the step refuses to choose, and the failure lists the objects that
  // carry them.
  engine().CreateObject("Shop2").AddComponent<Shop>();
  EXPECT_NE(FailureOf("call Shop.Add 1").find("2 live instances, on Shop, Shop2"), std::string::npos);
}

TEST_F(ScenarioStepsTest, SessionStepsDriveClocksStoreFocusAndNetwork) {
  Run("frames 3");
  EXPECT_EQ(engine().time().frameCount(), 3u);
  Run("wait 1");
  // The 3 frames from before plus 30 for the second make 33.
  EXPECT_EQ(engine().time().frameCount(), 33u) << "one second is 30 frames";

  // The word after set picks the type in the store, so the same type has to be used to read the
  // value back.
  Run("pref set int gold 5");
  Run("pref set float volume 0.5");
  Run(R"(pref set string name "Big Boss")");
  EXPECT_EQ(engine().prefs().GetInt("gold"), 5);
  EXPECT_FLOAT_EQ(engine().prefs().GetFloat("volume"), 0.5f);
  EXPECT_EQ(engine().prefs().GetString("name"), "Big Boss");
  Run("pref delete gold");
  EXPECT_FALSE(engine().prefs().HasKey("gold"));

  Run("version 1.3");
  EXPECT_EQ(session.services().versionName(), "1.3");

  Shop& shop = engine().CreateObject("Shop").AddComponent<Shop>();
  // The loss has to arrive in two places: in the component through OnApplicationFocus, and in the
  // engine's own flag.
  Run("focus lost");
  EXPECT_FALSE(shop.focused);
  EXPECT_FALSE(engine().hasFocus());
  Run("focus gained");
  EXPECT_TRUE(shop.focused);

  Run("network offline");
  EXPECT_EQ(session.services().internetReachability(), NetworkReachability::NotReachable);
  Run("network online");
  EXPECT_EQ(session.services().internetReachability(), NetworkReachability::ReachableViaLocalArea);
}

TEST_F(ScenarioStepsTest, WaitUntilStepsFrameByFrameUntilTheConditionHolds) {
  // A limit of 0 leaves no time to wait, so this passes because the condition is checked before a
  // frame is run. Nothing is booted yet, so scene 1 is not loaded.
  Run("wait until not scene 1 within 0");
  EXPECT_EQ(engine().time().frameCount(), 0u) << "a condition that holds already costs no frame";

  Run("boot");
  Run("wait until active GameStart within 1");
  EXPECT_EQ(engine().time().frameCount(), 0u) << "boot puts the boot scene in place before its first frame";
  Run("wait until scene 1 within 3");
  // The 2 s take 60 frames at 30 a second, and scene 1 is seen at frame 62, well inside the 3 s
  // limit of 90 frames. A change in when scenes load or when the condition is checked shifts this
  // number.
  EXPECT_EQ(engine().time().frameCount(), 62u) << "the menu loads in the frame after the 2 s real wait ends";
}

TEST_F(ScenarioStepsTest, WaitUntilFailsOnceTheTimeIsUp) {
  Run("boot");
  // Half a second is 15 frames, far too few for the menu to load. The failure gives the condition
  // with its limit, then the state at the end and the time spent.
  const std::string failure = FailureOf("wait until scene 1 within 0.5");
  EXPECT_NE(failure.find("scene 1 within 0.5 s | scene 0 (Boot) is loaded (after 0.500 s)"), std::string::npos)
      << failure;
  EXPECT_EQ(engine().time().frameCount(), 15u);

  // A name that matches nothing ends in a Failure with suggestions, just as in a direct lookup.
  const std::string missing = FailureOf("wait until active Nowhere within 0.1");
  EXPECT_NE(missing.find("no object named 'Nowhere' (closest names:"), std::string::npos) << missing;
}

TEST_F(ScenarioStepsTest, ExpectReportsTheConditionAndWhatWasFound) {
  engine().prefs().SetInt("gold", 500);
  Run("expect pref int gold == 500");
  EXPECT_EQ(FailureOf("expect not pref int gold == 500"), "not pref int gold == 500 | gold is int 500");
  // The core vocabulary has no ads condition, so waiting could not help. Five seconds would be 150
  // frames, and the count below stays at 0.
  EXPECT_EQ(FailureOf("wait until ads 1 rewarded shown within 5"),
            "ads 1 rewarded shown | the condition 'ads' is not available in this build");
  EXPECT_EQ(engine().time().frameCount(), 0u) << "an unavailable condition is not waited for";
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in ::testing::Test a
// second time, next to the one from ScenarioStepsTest.
class LaterStepTest : public ScenarioStepsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LaterStepTest, FailsAsNotAvailableUntilSomethingRegistersIt) {
  const std::string line = GetParam();
  const std::string keyword = ParseStep(SplitLine(line), 1).keyword;
  // The expected half is the step written back as text, so each line in the table must already be
  // in the form the parser gives back.
  EXPECT_EQ(FailureOf(line), line + " | the step '" + keyword + "' is not available in this build");

  // The layers are merged into the vocabulary in use, and the same line is run again. The step may
  // still fail, as this session has no enemies or player set up, but no longer for being
  // unavailable.
  Vocabulary layers;
  AddAdSteps(layers);
  AddMissionSteps(layers);
  vocabulary.Add(layers);
  const std::string failure = FailureOf(line);
  EXPECT_EQ(failure.find("not available"), std::string::npos) << failure;
}

INSTANTIATE_TEST_SUITE_P(Steps, LaterStepTest,
                         ::testing::Values("kill enemies all", "kill enemies 3", "kill player", "damage player 25",
                                           "ads fill none", "ads reward close"));

TEST_F(ScenarioStepsTest, SetAndFieldReachPublicFieldsByNameAndType) {
  Shop& shop = engine().CreateObject("Shop").AddComponent<Shop>();
  // Each value is converted to the type of the field it goes to: int, string and bool.
  Run("set Shop.gold 250");
  Run(R"(set Shop.title "Big Store")");
  Run("set Shop.focused false");
  EXPECT_EQ(shop.gold, 250);
  EXPECT_EQ(shop.title, "Big Store");
  EXPECT_FALSE(shop.focused);

  struct Case {
    const char* line;
    const char* failure;  // "no failure" when the condition holds
  };
  // The cases share one Shop and run in order, so the conditions rely on the values set above. An
  // int field is compared with decimals unrounded: 250 is greater than 249.5 and not equal to
  // 250.5. Setting is stricter, and 1.5 is refused for an int. Text and bools do not convert
  // loosely either: < is refused for a string and yes for a bool.
  const Case cases[] = {
      {"expect field Shop.gold == 250", "no failure"},
      {"expect field Shop.gold > 249.5", "no failure"},
      {"expect field Shop.gold == 250.5", "field Shop.gold == 250.5 | Shop.gold is 250"},
      {R"(expect field Shop.title == "Big Store")", "no failure"},
      {"expect field Shop.focused == false", "no failure"},
      {"expect field Shop.focused != false", "field Shop.focused != false | Shop.focused is false"},
      {"expect field Shop.title < a", "field Shop.title < a | Shop.title is string: expected == or != for a string, got \"a\""},
      {"expect field Shop.focused == maybe", "field Shop.focused == maybe | Shop.focused is bool: expected true or false, got \"maybe\""},
      {"expect field Shop.gold == many", "field Shop.gold == many | Shop.gold is int: expected a number, got \"many\""},
      {"set Shop.gold 1.5", "set Shop.gold 1.5 | Shop.gold is int: expected int, got \"1.5\""},
      {"set Shop.focused yes", "set Shop.focused yes | Shop.focused is bool: expected true or false, got \"yes\""},
      {"set Shop.price 5", "a field price on Shop | Shop has no field price; its fields: gold, title, focused"},
      {"set Shp.gold 5", "one live Shp | no live component of type Shp (closest types: Shop)"},
  };
  // The whole text is compared, so the wording on both sides of the bar is fixed here.
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.line), c.failure) << c.line;
  EXPECT_EQ(shop.gold, 250) << "a value that does not fit leaves the field as it was";
}

}  // namespace
}  // namespace ms::scenario
