/*
 * Drives the adjuster through simulated slow frames and checks how it lowers the screen
 * resolution, stores the reduction and picks it up again. Each test prepares preferences or the
 * screen size, loads a scene of one type, lets game time run and compares the resolution with the
 * stored keys. The preferences outlive a scene load, and the tests with two loads depend on that.
 */
#include "level/QualitySettingsAdjuster.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class QualitySettingsAdjusterTest : public ::testing::Test {
 protected:
  static constexpr double kSlowFrame = 0.05;  // 20 frames a second

  QualitySettingsAdjusterTest() { engine.screen().SetResolution(1280, 720); }

  // The adjuster of a freshly loaded scene of that kind, after its first frame.
  QualitySettingsAdjuster& Load(SceneType type) {
    // The adjuster is created inside the loader callback, so it has to be looked up once the frame
    // has run.
    engine.LoadSceneWith(type == SceneType::Gameplay ? 3 : 1, [type](Engine& e) {
      QualitySettingsAdjuster& adjuster = e.CreateObject("QualitySettingsAdjuster").AddComponent<QualitySettingsAdjuster>();
      adjuster.thisSceneType = type;
      adjuster.timerForFPS_Low = 5;
    });
    engine.Step(kSlowFrame);
    return *engine.FindObjectOfType<QualitySettingsAdjuster>();
  }
  void RunSlow(double seconds) {
    // Adding 0.05 repeatedly leaves a rounding error; without the small margin a sum just under
    // the limit would run one frame too many.
    for (double t = 0; t < seconds - 1e-9; t += kSlowFrame) engine.Step(kSlowFrame);
  }
  std::pair<int, int> Resolution() const { return {engine.screen().width, engine.screen().height}; }
  // The default is a value no test stores, so a missing key fails the comparison instead of
  // passing as 0.
  int Pref(const char* key) { return engine.prefs().GetInt(key, -99); }

  Engine engine{WithHeadlessHost()};
};

TEST_F(QualitySettingsAdjusterTest, AtTwentyFramesASecondEachFiveSecondsStepsTheResolutionDownFourTimes) {
  QualitySettingsAdjuster& adjuster = Load(SceneType::Gameplay);
  EXPECT_EQ(Pref("OriginalResolutionWidth"), 1280);
  EXPECT_EQ(Pref("OriginalResolutionHeight"), 720);
  EXPECT_EQ(Pref("GotOriginals"), 1);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime(), 0.0334f);

  // With the 0.05 s frame from loading this makes 4.85 s, just short of the 5 s interval. The
  // first 0.3 s in the loop crosses it.
  RunSlow(4.8);
  EXPECT_EQ(Resolution(), std::make_pair(1280, 720));
  const struct {
    // The sizes are 90, 80, 70 and 60 percent of 1280 x 720, always taken from the original and
    // not from the previous step. From the second step on, the stored counter trails the live one
    // by one: after 1024 x 576 the live counter is 2 and the stored one is 1.
    int width, height, storedCounter;
  } steps[] = {{1152, 648, 1}, {1024, 576, 1}, {896, 504, 2}, {768, 432, 3}};  // 720 x 0.7 is 504 in floats
  for (const auto& step : steps) {
    SCOPED_TRACE(step.width);
    RunSlow(0.3);
    EXPECT_EQ(Resolution(), std::make_pair(step.width, step.height));
    EXPECT_EQ(Pref("ScreenResolutionWidth"), step.width);
    EXPECT_EQ(Pref("ScreenResolutionHeight"), step.height);
    EXPECT_EQ(Pref("ScreenResolutionCounter"), step.storedCounter);
    EXPECT_FALSE(engine.screen().fullScreen);
    // Together with the 0.3 s above this fills one 5 s interval, so every check falls shortly
    // after a step.
    RunSlow(4.7);
  }
  RunSlow(20);
  EXPECT_EQ(Resolution(), std::make_pair(768, 432));
  EXPECT_EQ(adjuster.counter, 4);
  EXPECT_EQ(engine.screen().resolutionChanges, 4);
}

TEST_F(QualitySettingsAdjusterTest, ANewRunResumesFromTheStoredStepAndRepeatsItFirst) {
  engine.prefs().SetInt("GotOriginals", 1);
  engine.prefs().SetInt("OriginalResolutionWidth", 1280);
  engine.prefs().SetInt("OriginalResolutionHeight", 720);
  engine.prefs().SetInt("ScreenResolutionWidth", 1024);
  engine.prefs().SetInt("ScreenResolutionHeight", 576);
  engine.prefs().SetInt("ScreenResolutionCounter", 1);
  engine.screen().SetResolution(1080, 2340);  // the recorded native size holds, not the screen's

  QualitySettingsAdjuster& adjuster = Load(SceneType::Gameplay);
  EXPECT_EQ(Resolution(), std::make_pair(1024, 576));
  EXPECT_EQ(adjuster.counter, 1);
  // Counter 1 stands for the 80 percent step, so the first interval sets 1024 x 576 again and only
  // moves the counter to 2. The next interval then takes 70 percent.
  RunSlow(5.1);
  EXPECT_EQ(Resolution(), std::make_pair(1024, 576));
  EXPECT_EQ(adjuster.counter, 2);
  RunSlow(5);
  EXPECT_EQ(Resolution(), std::make_pair(896, 504));
}

TEST_F(QualitySettingsAdjusterTest, TheMainMenuRestoresTheNativeResolutionAndNeverStepsDown) {
  engine.prefs().SetInt("GotOriginals", 1);
  engine.prefs().SetInt("OriginalResolutionWidth", 1280);
  engine.prefs().SetInt("OriginalResolutionHeight", 720);
  engine.prefs().SetInt("ScreenResolutionWidth", 768);
  engine.prefs().SetInt("ScreenResolutionHeight", 432);
  engine.screen().SetResolution(768, 432);
  Load(SceneType::Mainmenu);
  // The menu ignores the stored 768 x 432 but leaves it in the preferences, which the second load
  // below needs.
  EXPECT_EQ(Resolution(), std::make_pair(1280, 720));
  EXPECT_FALSE(engine.screen().fullScreen);
  RunSlow(12);
  EXPECT_EQ(Resolution(), std::make_pair(1280, 720));

  // Back in a mission, the reduction comes back.
  Load(SceneType::Gameplay);
  EXPECT_EQ(Resolution(), std::make_pair(768, 432));
}

TEST_F(QualitySettingsAdjusterTest, QualityChangeGoesNativeAndForgetsTheReduction) {
  QualitySettingsAdjuster& adjuster = Load(SceneType::Gameplay);
  // Two intervals have passed, so the screen is at 80 percent.
  RunSlow(10.1);
  ASSERT_EQ(Resolution(), std::make_pair(1024, 576));
  adjuster.QualityChange();
  EXPECT_EQ(Resolution(), std::make_pair(1280, 720));
  EXPECT_FALSE(engine.prefs().HasKey("ScreenResolutionWidth"));
  EXPECT_FALSE(engine.prefs().HasKey("ScreenResolutionCounter"));
  EXPECT_TRUE(engine.prefs().HasKey("ScreenResolutionHeight"));  // unread without the width
  EXPECT_EQ(adjuster.counter, 0);
  EXPECT_FLOAT_EQ(adjuster.timer, 0);

  // A fresh adjuster finds no stored width and therefore stays at the native size.
  Load(SceneType::Gameplay);
  EXPECT_EQ(Resolution(), std::make_pair(1280, 720));
}

TEST_F(QualitySettingsAdjusterTest, StoppedGameTimeGivesNoRateAndNoStep) {
  QualitySettingsAdjuster& adjuster = Load(SceneType::Gameplay);
  RunSlow(1);
  const float rate = adjuster.currentFrameRate;
  engine.time().SetTimeScale(0);
  // The frames still run, but game time does not advance, so the last measured rate has to stand.
  RunSlow(30);
  EXPECT_EQ(Resolution(), std::make_pair(1280, 720));
  EXPECT_FLOAT_EQ(adjuster.currentFrameRate, rate);
  // The interval that held the stop is dropped; the next one measures afresh (30 a second here).
  engine.time().SetTimeScale(1);
  engine.RunSeconds(3);
  EXPECT_NEAR(adjuster.currentFrameRate, 30, 0.01);
  EXPECT_EQ(Resolution(), std::make_pair(1280, 720));
}

TEST_F(QualitySettingsAdjusterTest, BadStoredValuesNeverTakeTheResolutionBelowTheSmallestStep) {
  // A stored size of zero or less falls back to the smallest step, 60 percent of the original. The
  // counter is brought into 0 to 4, so 9 becomes 4 and -3 becomes 0.
  const struct {
    const char* what;
    int storedWidth, storedHeight, storedCounter;
    std::pair<int, int> atStart;
    int counter;
  } cases[] = {
      {"zero size", 0, 0, 1, {768, 432}, 1},
      {"negative size", -5, -5, 1, {768, 432}, 1},
      {"counter past the last step", 768, 432, 9, {768, 432}, 4},
      {"negative counter", 1152, 648, -3, {1152, 648}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the adjuster stored during the previous case.
    engine.prefs().DeleteAll();
    engine.prefs().SetInt("GotOriginals", 1);
    engine.prefs().SetInt("OriginalResolutionWidth", 1280);
    engine.prefs().SetInt("OriginalResolutionHeight", 720);
    engine.prefs().SetInt("ScreenResolutionWidth", c.storedWidth);
    engine.prefs().SetInt("ScreenResolutionHeight", c.storedHeight);
    engine.prefs().SetInt("ScreenResolutionCounter", c.storedCounter);
    QualitySettingsAdjuster& adjuster = Load(SceneType::Gameplay);
    EXPECT_EQ(Resolution(), c.atStart);
    EXPECT_EQ(adjuster.counter, c.counter);
    // Six intervals, more than the four steps there are.
    RunSlow(30);
    EXPECT_GE(engine.screen().width, 768);
    EXPECT_GE(engine.screen().height, 432);
  }
}

TEST_F(QualitySettingsAdjusterTest, ATinyScreenStopsAtOnePixel) {
  engine.screen().SetResolution(1, 1);
  Load(SceneType::Gameplay);
  // Long enough for all four steps; 60 percent of 1 is 0.6, which must not end up as a size of 0.
  RunSlow(25);
  EXPECT_EQ(Resolution(), std::make_pair(1, 1));
  EXPECT_EQ(Pref("ScreenResolutionWidth"), 1);
}

}  // namespace
}  // namespace ms
