/*
 * Runs the two cooldown timers on a headless engine and follows the loop between a preference
 * flag, the countdown and its label. Clearing the flag to 0 starts a cooldown on the next frame,
 * game time counts it down, and its end sets the flag back to 1. The shared cycle is a
 * parameterized test over both timer types; the remaining tests cover rounding, a flag cleared too
 * early and a direct start.
 */
#include "economy/CooldownTimer.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/StaticTime.h"
#include "economy/VideoTime.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class CooldownTimerTest : public ::testing::Test {
 protected:
  // Returns a timer that has already had its first frame. A flag that must be in place before that
  // frame has to be set before this call.
  template <class T>
  T& Place() {
    GameObject& object = engine.CreateObject("Timer");
    T& timer = object.AddComponent<T>();
    timer.Statictext = &engine.CreateObject("Statictext", &object).AddComponent<Text>();
    engine.Step();  // the first frame
    return timer;
  }
  std::string Label(const CooldownTimer& timer) { return timer.Statictext->text; }

  Engine engine{WithHeadlessHost()};
};

struct CooldownCase {
  const char* name;
  const char* flag;
  // A plain function pointer lets a table row choose the timer type, which is otherwise a template
  // argument.
  CooldownTimer& (*place)(CooldownTimerTest&);
  double duration;
  const char* firstShown;
};

class CooldownKinds : public CooldownTimerTest, public ::testing::WithParamInterface<CooldownCase> {
 public:
  template <class T>
  static CooldownTimer& PlaceAs(CooldownTimerTest& test) {
    // Place is protected, so it can be reached here only through a CooldownKinds object. The cast
    // holds because the TEST_P fixtures passed in derive from CooldownKinds.
    return static_cast<CooldownKinds&>(test).Place<T>();
  }
};

TEST_P(CooldownKinds, AClearedFlagRunsTheCooldownOnGameTimeAndSetsTheFlagAgain) {
  const CooldownCase& c = GetParam();
  CooldownTimer& timer = c.place(*this);
  EXPECT_EQ(engine.prefs().GetInt(c.flag, -1), 1);
  EXPECT_TRUE(timer.stop);

  engine.prefs().SetInt(c.flag, 0);
  engine.Step();
  EXPECT_FALSE(timer.stop);
  EXPECT_EQ(Label(timer), "0:00");  // the previous text until the first refresh
  engine.RunSeconds(0.2);
  EXPECT_EQ(Label(timer), c.firstShown);

  // Frozen game time freezes the countdown and its label.
  engine.time().SetTimeScale(0);
  const float frozenAt = timer.timeLeft;
  const std::string frozenText = Label(timer);
  engine.RunSeconds(30);
  EXPECT_FLOAT_EQ(timer.timeLeft, frozenAt);
  EXPECT_EQ(Label(timer), frozenText);
  engine.time().SetTimeScale(1);

  // About 0.2 s have run and the frozen 30 s do not count, so 120 - 0.2 - 118.5 leaves about 1.3
  // s, shown as 0:01. The next 1.5 s pass the end.
  engine.RunSeconds(c.duration - 1.5);
  EXPECT_FALSE(timer.stop);
  EXPECT_EQ(engine.prefs().GetInt(c.flag, -1), 0);
  EXPECT_EQ(Label(timer), "0:01");
  engine.RunSeconds(1.5);
  EXPECT_TRUE(timer.stop);
  EXPECT_EQ(engine.prefs().GetInt(c.flag, -1), 1);
  const std::string last = Label(timer);
  engine.RunSeconds(5);
  EXPECT_EQ(Label(timer), last);  // the label keeps its last text

  // Idle again: the next clearing starts a fresh cooldown.
  engine.prefs().SetInt(c.flag, 0);
  engine.RunSeconds(1);
  EXPECT_FALSE(timer.stop);
  // The tolerance leaves room for the frame on which the cleared flag is noticed.
  EXPECT_NEAR(timer.timeLeft, c.duration - 1, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CooldownKinds,
                         ::testing::Values(CooldownCase{"StaticTime", "StaticAllow", &CooldownKinds::PlaceAs<StaticTime>,
                                                        120, "1:59"},
                                           CooldownCase{"VideoTime", "VideoAllow", &CooldownKinds::PlaceAs<VideoTime>,
                                                        300, "4:59"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CooldownTimerTest, TheLabelShowsMinutesAndRoundedSecondsOfTheTimeLeft) {
  const struct {
    float timeLeft;
    // Seconds round to the nearest but stop at 59: 30.5 gives 31, while 119.7 is 1 min 59.7 s and
    // shows 1:59, not 1:60 or 2:00.
    const char* shown;
  } cases[] = {{119.7f, "1:59"}, {30.5f, "0:31"}, {65, "1:05"}, {60, "1:00"}, {59.6f, "0:59"}, {0.4f, "0:00"}};
  StaticTime& timer = Place<StaticTime>();
  engine.time().SetTimeScale(0);  // no game time passes: the frame reads exactly the time given
  for (const auto& c : cases) {
    timer.startTimer(c.timeLeft);
    engine.Step();
    EXPECT_EQ(CooldownTimer::FormatTimeLeft(timer.minutes, timer.seconds), c.shown) << c.timeLeft;
  }
}

TEST_F(CooldownTimerTest, AFlagClearedBeforeTheFirstFrameIsSetBackWithoutACooldown) {
  engine.prefs().SetInt("StaticAllow", 0);
  StaticTime& timer = Place<StaticTime>();
  engine.RunSeconds(1);
  EXPECT_TRUE(timer.stop);
  EXPECT_EQ(engine.prefs().GetInt("StaticAllow", -1), 1);
}

TEST_F(CooldownTimerTest, StartTimerCountsFromTheGivenTimeAndLeavesTheFlagSet) {
  VideoTime& timer = Place<VideoTime>();
  timer.startTimer(10);
  engine.RunSeconds(5.1);
  // 10 - 5.1 leaves 4.9 s, which rounds to 5. Another 5 s make 10.1 and end the countdown.
  EXPECT_EQ(Label(timer), "0:05");
  EXPECT_EQ(engine.prefs().GetInt("VideoAllow", -1), 1);
  engine.RunSeconds(5);
  EXPECT_TRUE(timer.stop);
}

}  // namespace
}  // namespace ms
