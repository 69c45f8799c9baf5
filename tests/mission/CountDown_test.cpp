/*
 * Checks the mission countdown: the limit table, the label's format and the running clock. The
 * clock's state (stop, timeLeft, finalState) is static and shared by all instances, and each new
 * engine resets it. On its first frame the component takes the limit for "LevelCount" and starts
 * itself; tests that want another time call startTimer after that frame.
 */
#include "mission/CountDown.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(CountDownTable, ChoosesTheLimitByClassicMissionAndNoneOutsideOneToThirty) {
  const struct {
    // The rows take both ends of the longer ranges, such as 8 and 12 for 250 s, and the numbers
    // just outside the table, 0 and 31, which give 0.
    int level, seconds;
  } cases[] = {{0, 0},    {1, 180},  {2, 180},  {3, 200},  {4, 200},  {5, 220},  {6, 230},  {7, 230},
               {8, 250},  {12, 250}, {13, 300}, {14, 400}, {15, 400}, {16, 450}, {23, 450}, {24, 500},
               {25, 600}, {30, 600}, {31, 0},   {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(CountDown::LimitFor(c.level), c.seconds) << "LevelCount " << c.level;
}

// 9.5 becomes 10 and 9.49 becomes 09. Label takes minutes and seconds apart and carries nothing
// over; keeping the seconds below 60 is the caller's job.
TEST(CountDownLabel, RoundsTheSecondsHalvesAwayFromZeroToTwoDigits) {
  const struct {
    float minutes, seconds;
    const char* text;
  } cases[] = {{4, 5.0f, "4:05"}, {4, 9.5f, "4:10"}, {4, 9.49f, "4:09"}, {0, 0.5f, "0:01"},
               {0, 59.0f, "0:59"}, {12, 30.2f, "12:30"}, {0, 0.0f, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(CountDown::Label(c.minutes, c.seconds), c.text);
}

class CountDownTest : public ::testing::Test {
 protected:
  // label refers to an object owned by engine, so engine must be declared before it.
  CountDownTest() : label(engine.CreateObject("CountDownLabel").AddComponent<Text>()) {}
  CountDown& Place() {
    CountDown& countDown = engine.CreateObject("CountDown").AddComponent<CountDown>();
    countDown.text = &label;
    return countDown;
  }
  Engine engine{WithHeadlessHost()};
  Text& label;
};

TEST_F(CountDownTest, StartsFromTheTableOnItsFirstFrameAndWritesTheLimit) {
  // Mission 9 has a limit of 250 s, which is 4 minutes and 10 seconds.
  engine.prefs().SetInt("LevelCount", 9);
  Place();
  engine.Step();
  EXPECT_FALSE(CountDown::stop);
  EXPECT_EQ(engine.prefs().GetInt("Time"), 250);
  EXPECT_EQ(label.text, "4:10");
  EXPECT_NEAR(CountDown::timeLeft, 250 - 2 * engine.frameSeconds(), 1e-3) << "the start runs one step at once";
}

TEST_F(CountDownTest, StaysIdleWithoutATableEntry) {
  engine.prefs().SetInt("LevelCount", 31);
  Place();
  engine.RunFrames(3);
  EXPECT_TRUE(CountDown::stop);
  EXPECT_TRUE(CountDown::finalState) << "a stopped countdown marks its final state";
  EXPECT_FALSE(engine.prefs().HasKey("Time"));
  EXPECT_EQ(label.text, "");
}

TEST_F(CountDownTest, CapsTheSecondsAtFiftyNineBeforeRounding) {
  CountDown& countDown = Place();
  engine.time().SetTimeScale(0);  // no time passes in the step that startTimer runs
  engine.Step();
  // 59.7 would round to 60, so it is capped at 59 first. 60.2 is one minute and 0.2 seconds and
  // reads 1:00.
  countDown.startTimer(59.7f);
  EXPECT_EQ(label.text, "0:59");
  countDown.startTimer(60.2f);
  EXPECT_EQ(label.text, "1:00");
}

TEST_F(CountDownTest, RefreshesEveryFifthOfAGameSecondAndStopsAtZeroWithoutWritingAgain) {
  CountDown& countDown = Place();
  // Lets the component's own start go by first, so it cannot replace the time set next.
  engine.Step();
  countDown.startTimer(10.7f);
  EXPECT_EQ(label.text, "0:11");
  engine.RunFrames(3);  // 0.1 s: no refresh yet
  EXPECT_EQ(label.text, "0:11");
  // Seven frames are about 0.23 s, past the first refresh, and what is left of 10.7 then rounds to
  // 10.
  engine.RunFrames(4);
  EXPECT_EQ(label.text, "0:10");
  engine.RunSeconds(11);
  EXPECT_TRUE(CountDown::stop);
  EXPECT_TRUE(CountDown::finalState);
  EXPECT_FLOAT_EQ(countDown.minutes, 0);
  EXPECT_FLOAT_EQ(countDown.seconds, 0);
  // Any later write to the label would replace this text.
  label.text = "untouched";
  engine.RunSeconds(1);
  EXPECT_EQ(label.text, "untouched");
}

TEST_F(CountDownTest, ItsStateIsSharedAndANewEngineStartsAfresh) {
  engine.prefs().SetInt("LevelCount", 1);
  Place();
  engine.Step();
  EXPECT_FALSE(CountDown::stop);
  {
    // Creating an engine resets the statics even while the first one still exists.
    Engine another{WithHeadlessHost()};
    EXPECT_TRUE(CountDown::stop);
    EXPECT_FLOAT_EQ(CountDown::timeLeft, 300);
    EXPECT_FALSE(CountDown::finalState);
  }
}

}  // namespace
}  // namespace ms
