#include "foundation/CurrentMission.h"

#include <gtest/gtest.h>

#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// Each mode keeps its own number: storing one leaves the other as it was, and only the mission to
// play falls back to the first mission when nothing is stored.
TEST(CurrentMissionTest, EachModeReadsItsOwnKeyAndOnlyTheMissionToPlayFallsBackToTheFirst) {
  Engine engine{WithHeadlessHost()};
  PrefStore& prefs = engine.prefs();
  for (const MissionMode mode : {MissionMode::Classic, MissionMode::TimeTrial}) {
    EXPECT_EQ(CurrentMission::Number(prefs, mode), 0);
    EXPECT_EQ(CurrentMission::ToPlay(prefs, mode), 1);
  }
  CurrentMission::Store(prefs, MissionMode::TimeTrial, 12);
  EXPECT_EQ(prefs.GetInt(prefkeys::TimeTrialLevelCount), 12);
  EXPECT_EQ(CurrentMission::Number(prefs, MissionMode::TimeTrial), 12);
  EXPECT_EQ(CurrentMission::ToPlay(prefs, MissionMode::TimeTrial), 12);
  EXPECT_EQ(CurrentMission::Number(prefs, MissionMode::Classic), 0);
  prefs.SetInt(prefkeys::LevelCount, 7);
  EXPECT_EQ(CurrentMission::Number(prefs, MissionMode::Classic), 7);
}

TEST(CurrentMissionTest, OnlyZeroAndOneAreModes) {
  Engine engine{WithHeadlessHost()};
  EXPECT_EQ(CurrentMission::Mode(engine.prefs()), MissionMode::Classic);  // nothing stored
  const struct {
    int stored;
    std::optional<MissionMode> mode;
  } cases[] = {{0, MissionMode::Classic}, {1, MissionMode::TimeTrial}, {2, std::nullopt}, {-1, std::nullopt}};
  for (const auto& c : cases) {
    engine.prefs().SetInt(prefkeys::TimeMode, c.stored);
    EXPECT_EQ(CurrentMission::Mode(engine.prefs()), c.mode) << c.stored;
    EXPECT_EQ(CurrentMission::ModeOf(c.stored), c.mode) << c.stored;
  }
}

}  // namespace
}  // namespace ms
