#include "foundation/Progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "foundation/PrefKeys.h"

namespace ms {
namespace {

using Limits = std::numeric_limits<std::int32_t>;

struct GoldCase {
  std::int32_t stored;
  std::int32_t amount;
  std::int32_t expected;
};

// Gold adds up as integers do until the stored integer's limits, where it stays.
TEST(ProgressTest, GoldAddsAndStopsAtTheLimitsInsteadOfWrapping) {
  const GoldCase cases[] = {
      {500, 250, 750},
      {500, -600, -100},
      {Limits::max() - 10, 1'000'000, Limits::max()},
      {Limits::max(), Limits::max(), Limits::max()},
      {Limits::min() + 5, -100, Limits::min()},
  };
  for (const GoldCase& c : cases) {
    PrefStore prefs;
    prefs.SetInt(prefkeys::Gold, c.stored);
    Progress(prefs).AddGold(c.amount);
    EXPECT_EQ(prefs.GetInt(prefkeys::Gold), c.expected) << c.stored << " + " << c.amount;
  }
}

TEST(ProgressTest, NothingStoredCountsAsNoGold) {
  PrefStore prefs;
  EXPECT_EQ(Progress(prefs).Gold(), 0);
  Progress(prefs).AddGold(200);
  EXPECT_EQ(prefs.GetInt(prefkeys::Gold), 200);
}

// Whoever writes the gold, through the progress or straight into the store (a scenario's `pref
// set`, the first boot's erase), the screens that watch it hear of it, and the stamp moves.
TEST(ProgressTest, EveryChangeOfTheGoldIsHeardAndStamped) {
  PrefStore prefs;
  const Progress reading(static_cast<const PrefStore&>(prefs));
  std::vector<std::int32_t> heard;
  const PrefStore::Watch watch = reading.WatchGold([&] { heard.push_back(reading.Gold()); });
  std::uint64_t stamp = reading.GoldStamp();
  Progress progress(prefs);
  progress.SetGold(500);
  progress.AddGold(0);
  prefs.SetInt(prefkeys::Gold, 900);
  prefs.SetInt(prefkeys::Cash, 1);
  prefs.DeleteAll();
  EXPECT_EQ(heard, (std::vector<std::int32_t>{500, 900, 0})) << "an unchanged sum and other keys are no change";
  EXPECT_NE(reading.GoldStamp(), stamp);
  stamp = reading.GoldStamp();
  prefs.SetInt(prefkeys::Cash, 2);
  EXPECT_EQ(reading.GoldStamp(), stamp);
}

TEST(ProgressTest, ClearedMissionsAreEachModesOwnFlags) {
  PrefStore prefs;
  Progress progress(prefs);
  progress.MarkCleared(MissionMode::Classic, 7);
  progress.MarkCleared(MissionMode::TimeTrial, 3);
  EXPECT_EQ(prefs.GetInt("level7"), 1);
  EXPECT_EQ(prefs.GetInt("TimeTrialLevel3"), 1);
  EXPECT_TRUE(progress.Cleared(MissionMode::Classic, 7));
  EXPECT_FALSE(progress.Cleared(MissionMode::TimeTrial, 7));
  EXPECT_FALSE(progress.Cleared(MissionMode::Classic, 3));
  prefs.SetInt("level8", 2);
  EXPECT_FALSE(progress.Cleared(MissionMode::Classic, 8)) << "only 1 marks a mission cleared";
}

// Each mode keeps its own number: storing one leaves the other as it was. No number stored means
// no mission chosen: the mission to play is then the first, and the number the level content
// reads is none.
TEST(ProgressTest, EachModeReadsItsOwnKeyAndOnlyTheMissionToPlayFallsBackToTheFirst) {
  PrefStore prefs;
  Progress progress(prefs);
  for (const MissionMode mode : {MissionMode::Classic, MissionMode::TimeTrial}) {
    EXPECT_EQ(progress.ChosenMission(mode), std::nullopt);
    EXPECT_EQ(progress.MissionNumber(mode), Progress::kNoMission);
    EXPECT_EQ(progress.MissionToPlay(mode), Progress::kFirstMission);
  }
  progress.ChooseMission(MissionMode::TimeTrial, 12);
  EXPECT_EQ(prefs.GetInt(prefkeys::TimeTrialLevelCount), 12);
  EXPECT_EQ(progress.MissionNumber(MissionMode::TimeTrial), 12);
  EXPECT_EQ(progress.MissionToPlay(MissionMode::TimeTrial), 12);
  EXPECT_EQ(progress.MissionNumber(MissionMode::Classic), Progress::kNoMission);
  prefs.SetInt(prefkeys::LevelCount, 7);
  EXPECT_EQ(progress.MissionNumber(MissionMode::Classic), 7);
  prefs.SetInt(prefkeys::LevelCount, 0);
  EXPECT_EQ(progress.MissionToPlay(MissionMode::Classic), 0) << "a stored number is played as stored";
}

TEST(ProgressTest, OnlyZeroAndOneAreModes) {
  PrefStore prefs;
  Progress progress(prefs);
  EXPECT_EQ(progress.Mode(), MissionMode::Classic);  // nothing stored
  const struct {
    int stored;
    std::optional<MissionMode> mode;
  } cases[] = {{0, MissionMode::Classic}, {1, MissionMode::TimeTrial}, {2, std::nullopt}, {-1, std::nullopt}};
  for (const auto& c : cases) {
    prefs.SetInt(prefkeys::TimeMode, c.stored);
    EXPECT_EQ(progress.Mode(), c.mode) << c.stored;
    EXPECT_EQ(Progress::ModeOf(c.stored), c.mode) << c.stored;
  }
  progress.ChooseMode(MissionMode::TimeTrial);
  EXPECT_EQ(prefs.GetInt(prefkeys::TimeMode), 1);
}

}  // namespace
}  // namespace ms
