/*
 * Checks the timing of a label that types out a list of tips in turn, one every three seconds of
 * game time, and begins again after the last. The fixture keeps the object inactive until Begin,
 * so a test can stop time or change fields before the first frame. After that, exact frame counts
 * or RunTo move the clock.
 */
#include "level/TextArray.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

class TextArrayTest : public ::testing::Test {
 protected:
  TextArrayTest() {
    tips.SetActive(false);
    label.text = "placeholder";
  }
  void Begin() {
    tips.SetActive(true);
    engine.Step();
  }
  // Runs to `seconds` of game time after the first frame.
  void RunTo(double seconds) { engine.RunSeconds(seconds - engine.time().gameTime()); }

  // The members below are built from this engine and from each other, so their order matters.
  Engine engine{WithHeadlessHost()};
  GameObject& tips = engine.CreateObject("Tips");
  Text& label = tips.AddComponent<Text>();
  TextArray& typer = tips.AddComponent<TextArray>();
};

TEST_F(TextArrayTest, TypesOneLetterEveryTwoFramesFromATenthOfASecondOn) {
  Begin();
  EXPECT_FLOAT_EQ(typer.letterPause, -1);
  EXPECT_EQ(typer.text, (std::vector<std::string>{"Upgrade your Weapons", "Buy new weapons", "Spin every 12 hour",
                                                  "Get Daily Bonus"}));
  engine.RunFrames(2);
  EXPECT_EQ(label.text, "placeholder");
  engine.Step();  // 0.1 s of game time has passed
  EXPECT_EQ(label.text, "U");
  EXPECT_EQ(typer.textComp.get(), &label);
  engine.Step();
  EXPECT_EQ(label.text, "U");
  engine.Step();
  EXPECT_EQ(label.text, "Up");
  // The tip has 20 letters and two are showing; the other 18 take two frames each.
  engine.RunFrames(2 * 18);
  EXPECT_EQ(label.text, "Upgrade your Weapons");
  EXPECT_EQ(typer.i, 0);
  engine.RunFrames(2);
  EXPECT_EQ(typer.i, 1);  // moved on once the last letter's two frames have passed
}

TEST_F(TextArrayTest, TheTipsComeEveryThreeSecondsAndStartOverAfterTheFourth) {
  Begin();
  const char* expected[] = {"Upgrade your Weapons", "Buy new weapons", "Spin every 12 hour", "Get Daily Bonus",
                            "Upgrade your Weapons"};
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE(run);
    // The longest tip needs 20 x 2 = 40 frames, about 1.33 s, and the next one starts after 3 s,
    // so at 2 s the finished text is standing.
    RunTo(0.1 + 3 * run + 2);  // each tip is typed out within 2 s
    EXPECT_EQ(label.text, expected[run]);
  }
  EXPECT_EQ(typer.i, 1);
}

TEST_F(TextArrayTest, NothingIsTypedWhileGameTimeStands) {
  engine.time().SetTimeScale(0);
  Begin();
  engine.RunSeconds(10);
  EXPECT_EQ(label.text, "placeholder");
  engine.time().SetTimeScale(1);
  // The delay before the first letter counts in game time, so it starts only now.
  engine.RunSeconds(0.1);
  EXPECT_EQ(label.text, "U");
}

TEST_F(TextArrayTest, AShortTipListWarnsOnceAndKeepsTheLastMessage) {
  Begin();
  typer.text.resize(2);
  // The third and fourth turns, at 6.1 s and 9.1 s, both find no tip, yet only one warning is
  // expected.
  RunTo(0.1 + 3 * 3 + 2);
  EXPECT_EQ(label.text, "Buy new weapons");
  int warnings = 0;
  for (const LogLine& line : engine.log().lines()) warnings += line.text.find("has no tip") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace ms
