/*
 * Tests that a dialogue waits out the length of its clip in game time, runs its end actions once
 * and then removes its object. The fixture prepares a hidden object with a 4.5 second clip, and
 * each test starts the wait by activating it.
 */
#include "level/Dialogue.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class DialogueTest : public ::testing::Test {
 protected:
  static GameObject& Hidden(GameObject& o) {
    o.SetActive(false);
    return o;
  }
  DialogueTest() {
    dialogue.audioClip = std::make_shared<AudioClip>(AudioClip{"Briefing", 4.5f});
    dialogue.OnDialogueEndFunction.AddListener("Briefed", [this] { ++actions; });
  }
  // Members initialise in this order: the object needs the engine, and the component needs the
  // hidden object.
  Engine engine{WithHeadlessHost()};
  GameObject& object = Hidden(engine.CreateObject("Dialogue"));  // enabled only once its clip is set
  Dialogue& dialogue = object.AddComponent<Dialogue>();
  int actions = 0;
};

TEST_F(DialogueTest, RunsItsActionsWhenTheLineHasPlayedThenRemovesItself) {
  engine.Step();
  object.SetActive(true);
  engine.RunSeconds(4.4);
  EXPECT_EQ(actions, 0);
  engine.RunSeconds(0.1);
  EXPECT_EQ(actions, 1);
  engine.Step();
  EXPECT_FALSE(engine.Find("Dialogue"));
}

TEST_F(DialogueTest, TheLineWaitsOnGameTime) {
  engine.time().SetTimeScale(0);
  object.SetActive(true);
  engine.RunSeconds(10);
  EXPECT_EQ(actions, 0);
  engine.time().SetTimeScale(1);
  engine.RunSeconds(4.5);
  EXPECT_EQ(actions, 1);
}

}  // namespace
}  // namespace ms
