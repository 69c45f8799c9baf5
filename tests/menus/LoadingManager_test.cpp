/*
 * Plays the loading scene from its first frame to the hand-over to scene 3, checking the cover,
 * the timing and the analytics report. Load builds scene 2 by hand, runs its first frame and
 * stores the real time in loadedAt, so a test calls it before it reads the panel or measures
 * anything. The expected schedule has two parts: four seconds of real time with the cover up, then
 * waitTime counted in game time. The tests tell the two apart by freezing the time scale.
 */
#include "menus/LoadingManager.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/TallowAnalytics.h"
#include "foundation/VersionCode.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

// The loading scene's controller with its cover, played without an ad manager (the break keeps
// its timing either way); the gameplay scene loads empty.
class LoadingManagerTest : public ::testing::Test {
 protected:
  LoadingManagerTest() {
    engine.CreateObject("VersionCode").AddComponent<VersionCode>();
    engine.CreateObject("TallowAnalytics").AddComponent<TallowAnalytics>();
    engine.RegisterScene(3, "Gameplay", [](Engine&) {});
    engine.Step();
  }

  // Loads a loading scene with this wait; its first frame is run.
  void Load(float waitTime) {
    // The builder runs when the load takes effect inside Step, so it takes its own copy of
    // waitTime.
    engine.LoadSceneWith(2, [waitTime](Engine& e) {
      GameObject& panel = e.CreateObject("LoadingAd_Panel");
      Text& text = e.CreateObject("LoadingAd_PanelText", &panel).AddComponent<Text>();
      // The panel starts hidden, so a visible cover after the first frame is the manager's doing.
      panel.SetActive(false);
      LoadingManager& manager = e.CreateObject("LoadingManager").AddComponent<LoadingManager>();
      manager.waitTime = waitTime;
      manager.LoadingAd_Panel = &panel;
      manager.LoadingAd_PanelText = &text;
    });
    engine.Step();
    loadedAt = engine.time().realTime();
    ASSERT_EQ(engine.loadedScene(), 2);
  }

  // Searches by name through hidden objects too, which lets a test ask about the cover after it
  // was taken down. Gives nullptr when no such object is left.
  GameObject* Panel() const {
    for (GameObject* object : engine.objects())
      if (object->name() == "LoadingAd_Panel") return object;
    return nullptr;
  }
  int EngineEvents(const std::string& name) {
    int count = 0;
    for (const auto& event : engine.analyticsRecorder().engineEvents()) count += event.name == name;
    return count;
  }
  int SdkEvents(const std::string& name) {
    int count = 0;
    for (const auto& event : engine.analyticsRecorder().sdkEvents()) count += event.name == name;
    return count;
  }
  // Real seconds from the scene's first frame until the gameplay scene is in place.
  double SecondsUntilGameplay(double limit) {
    while (engine.loadedScene() != 3 && engine.time().realTime() - loadedAt < limit) engine.Step();
    // The limit ends the loop even if scene 3 never comes, so callers check loadedScene
    // themselves.
    return engine.time().realTime() - loadedAt;
  }

  Engine engine{WithHeadlessHost()};
  double loadedAt = 0;
};

TEST_F(LoadingManagerTest, PutsUpTheCoverWithItsTextOnTheFirstFrame) {
  Load(1);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->activeInHierarchy());
  const Text* text = engine.FindObjectOfType<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Loading Ad");
}

TEST_F(LoadingManagerTest, SetsFullGameSpeedOnItsFirstFrame) {
  engine.time().SetTimeScale(0.00001f);  // as left by a menu that lost focus
  Load(0);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(LoadingManagerTest, TakesTheCoverDownFourRealSecondsInEvenWithGameTimeFrozen) {
  Load(5);
  // Frozen after Load, because the manager's first frame puts the scale back to 1.
  engine.time().SetTimeScale(0);
  engine.RunSeconds(3.9);
  EXPECT_TRUE(Panel()->activeInHierarchy());
  engine.RunSeconds(0.2);
  EXPECT_FALSE(Panel()->activeInHierarchy());
  engine.RunSeconds(10);
  EXPECT_EQ(engine.loadedScene(), 2) << "the last wait counts game time, which is frozen";
  engine.time().SetTimeScale(1);
  // None of the wait of 5 has passed while frozen, so it takes the full five game seconds from
  // here.
  engine.RunSeconds(5.1);
  EXPECT_EQ(engine.loadedScene(), 3);
}

TEST_F(LoadingManagerTest, LoadsTheGameplaySceneFourRealSecondsPlusTheWaitAfterTheStart) {
  const float waits[] = {0.0f, 1.0f, 2.5f};
  for (const float wait : waits) {
    // Each round replaces the gameplay scene left by the round before and sets loadedAt anew.
    Load(wait);
    const double seconds = SecondsUntilGameplay(20);
    EXPECT_EQ(engine.loadedScene(), 3) << "waitTime " << wait;
    // The load takes effect at the start of the frame after the request.
    EXPECT_GE(seconds, 4.0 + wait - 1e-6) << "waitTime " << wait;
    // Waits end on frame boundaries and the load needs a frame of its own, hence the slack. A wait
    // of 2.5 must land between 6.5 s and 6.5 s plus three frames.
    EXPECT_LE(seconds, 4.0 + wait + 3 * engine.frameSeconds()) << "waitTime " << wait;
  }
}

TEST_F(LoadingManagerTest, ReportsTheHandOverOnceOnBothChannelsWithoutAnEchoLine) {
  Load(1);
  // With a wait of 1 the load is due at 5 s, so 4.9 s is just short of it.
  engine.RunSeconds(4.9);
  EXPECT_EQ(EngineEvents("GameLevelLoadingV12"), 0) << "nothing is reported before the load";
  // The limit counts from the scene's first frame, not from this call.
  SecondsUntilGameplay(5);
  ASSERT_EQ(engine.loadedScene(), 3);
  // Two more seconds give a repeated report time to show up.
  engine.RunSeconds(2);
  EXPECT_EQ(EngineEvents("GameLevelLoadingV12"), 1);
  EXPECT_EQ(SdkEvents("GameLevelLoadingV12"), 1);
  for (const auto& event : engine.analyticsRecorder().engineEvents())
    if (event.name == "GameLevelLoadingV12") {
      EXPECT_TRUE(event.params.empty());
    }
  for (const auto& event : engine.analyticsRecorder().sdkEvents())
    if (event.name == "GameLevelLoadingV12") {
      EXPECT_FALSE(event.parameter.has_value());
    }
  // The name is cut before its number, so an echo line with another number would be caught as
  // well.
  EXPECT_FALSE(engine.log().Contains("GameLevelLoadingV")) << "this report writes no echo line";
}

TEST_F(LoadingManagerTest, TheBreakEndsWithItsSceneWhenAnotherSceneLoadsFirst) {
  engine.RegisterScene(1, "MainMenu", [](Engine&) {});
  Load(0);
  engine.RunSeconds(1);
  engine.LoadScene(1);
  // Nine seconds in all is well past the fourth, when a wait of 0 would have brought scene 3.
  engine.RunSeconds(8);
  EXPECT_EQ(engine.loadedScene(), 1);
  EXPECT_EQ(EngineEvents("GameLevelLoadingV12"), 0);
}

}  // namespace
}  // namespace ms
