/*
 * Runs the mission clock inside a whole gameplay scene. Preferences pick time trial or classic
 * play and must be set before Load, which starts the mission and runs its first frame. The tests
 * then advance the engine and read the clock through the controller, so expected times include the
 * frame that Load ran.
 */
#include "mission/TimeModeManager.h"

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

TEST(TimeModeManagerFormat, ShowsTheSpanRoundedToMillisecondsAsHoursMinutesAndWholeSeconds) {
  // Rounding comes before the cut to whole seconds: 89.98 s stays 89.980 s and shows 29 seconds,
  // while 89.9996 s becomes 90.000 s and shows 30.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {90.0f, "00:01:30"},     {89.98f, "00:01:29"},   {89.9996f, "00:01:30"},  // rounds to 90.000 s
      {0.0f, "00:00:00"},      {-0.02f, "00:00:00"},   {-61.0f, "00:01:01"},    // no sign
      {3723.4f, "01:02:03"},   {86400.0f + 5, "00:00:05"},                      // hours within the day
  };
  for (const auto& c : cases) EXPECT_EQ(TimeModeManager::FormatTimeSpan(c.seconds), c.text) << c.seconds;
}

class TimeModeManagerTest : public MissionTestScene {};

TEST_F(TimeModeManagerTest, ATrialMissionCountsItsLimitDownAndShowsItsLabel) {
  engine.prefs().SetInt("TimeMode", 1);
  // The count is one-based, so mission 2 gets the second limit, 40 s.
  engine.prefs().SetInt("TimeTrialLevelCount", 2);
  Load({2, 3, 4}, {90, 40, 50});
  TimeModeManager& clock = *control().TimeModeManager;
  EXPECT_TRUE(clock.decreaseTimer);
  EXPECT_TRUE(clock.Timer->gameObject().activeSelf()) << "the label stays visible whichever first frame ran first";
  engine.Step();
  // Load ran one frame and Step another; the label drops the fraction of what is left and shows
  // 39.
  EXPECT_NEAR(clock.timeLeft, 40 - 2 * engine.frameSeconds(), 1e-4);
  EXPECT_EQ(clock.Timer->text, "00:00:39");
}

TEST_F(TimeModeManagerTest, AClassicMissionLeavesTheClockStoppedAndItsLabelHidden) {
  Load({2, 3}, {90, 90});
  const TimeModeManager& clock = *control().TimeModeManager;
  engine.RunFrames(10);
  EXPECT_FALSE(clock.decreaseTimer);
  EXPECT_FLOAT_EQ(clock.timeLeft, 0);
  EXPECT_FALSE(clock.Timer->gameObject().activeSelf());
}

TEST_F(TimeModeManagerTest, FreezesWhileGameTimeStandsStillAndFailsOnceWhenTimeIsUp) {
  engine.prefs().SetInt("TimeMode", 1);
  engine.prefs().SetInt("TimeTrialLevelCount", 1);
  Load({5}, {1});
  TimeModeManager& clock = *control().TimeModeManager;
  engine.time().SetTimeScale(0);
  engine.RunFrames(30);
  // Thirty frames at time scale 0 must cost nothing of the 1 s limit.
  const float frozen = clock.timeLeft;
  EXPECT_GT(frozen, 0.9f);
  engine.time().SetTimeScale(1);
  engine.RunSeconds(1.0);
  EXPECT_FALSE(clock.decreaseTimer) << "LevelFailed stopped the clock";
  EXPECT_EQ(clock.Timer->text, "00:00:00");
  EXPECT_FALSE(control().GameplayCanvas->enabled()) << "the player lost the controls";
  EXPECT_LE(clock.timeLeft, 0);
  const float stoppedAt = clock.timeLeft;
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(clock.timeLeft, stoppedAt) << "it keeps its last value once stopped";
}

TEST_F(TimeModeManagerTest, AMissionWithoutALimitLeavesTheClockStopped) {
  engine.prefs().SetInt("TimeMode", 1);
  Load({5}, {30});
  TimeModeManager& clock = *control().TimeModeManager;
  // Cleared by hand so that the check below sees only what StartTimer does.
  clock.decreaseTimer = false;
  control().levelNumber = 4;  // past the table
  clock.StartTimer();
  EXPECT_FALSE(clock.decreaseTimer);
  EXPECT_TRUE(engine.log().Contains("no time limit for mission 4"));
}

}  // namespace
}  // namespace ms
