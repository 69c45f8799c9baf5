/*
 * Steps a label through its typing effect frame by frame and checks that the component takes over
 * the label's text, retypes it once and does nothing while game time stands.
 */
#include "level/TextArray1.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

TEST(TextArray1Test, TypesOutTheLabelsOwnTextOnceAtTwoFramesALetter) {
  Engine engine{WithHeadlessHost()};
  GameObject& object = engine.CreateObject("Intro");
  // Kept inactive while it is wired, so the text is in place before the typer wakes.
  object.SetActive(false);
  Text& label = object.AddComponent<Text>();
  label.text = "Go!";
  TextArray1& typer = object.AddComponent<TextArray1>();
  object.SetActive(true);
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(typer.letterPause, -1);
  EXPECT_EQ(label.text, "Go!");  // not yet taken
  engine.Step();
  EXPECT_EQ(typer.message, "Go!");
  // The first letter is already showing after the step above, so each entry is compared before the
  // next frame runs.
  const char* frames[] = {"G", "G", "Go", "Go", "Go!", "Go!"};
  for (const char* expected : frames) {
    EXPECT_EQ(label.text, expected);
    engine.Step();
  }
  engine.RunSeconds(5);
  EXPECT_EQ(label.text, "Go!");
}

TEST(TextArray1Test, StandsStillWhileGameTimeStands) {
  Engine engine{WithHeadlessHost()};
  GameObject& object = engine.CreateObject("Intro");
  object.AddComponent<Text>().text = "Go!";
  object.AddComponent<TextArray1>();
  engine.time().SetTimeScale(0);
  engine.RunSeconds(5);
  // Had the typer taken the text, the label would no longer read in full.
  EXPECT_EQ(object.GetComponent<Text>()->text, "Go!");
  EXPECT_EQ(object.GetComponent<TextArray1>()->message, "");
}

}  // namespace
}  // namespace ms
