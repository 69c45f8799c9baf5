/*
 * Tests which enemy group a spawner shows for the stored LevelCount: level n shows entry n - 1,
 * for 1 to 30 only, and a table too short for the level logs a warning instead. Run stores the
 * level, loads a scene holding the spawner and its hidden groups and steps one frame; ShownGroups
 * then counts the active groups.
 */
#include "level/EnemiesSpawn.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class EnemiesSpawnTest : public ::testing::Test {
 protected:
  // A spawner with `groups` hidden enemy groups, run for its first frame at "LevelCount" = level.
  EnemiesSpawn& Run(int groups, std::optional<int> level) {
    // With no level given the key is left as it is, so a caller that wants it absent must clear
    // the prefs first.
    if (level) engine.prefs().SetInt("LevelCount", *level);
    engine.LoadSceneWith(3, [groups](Engine& e) {
      EnemiesSpawn& spawn = e.CreateObject("EnemiesSpawn").AddComponent<EnemiesSpawn>();
      for (int i = 0; i < groups; ++i) {
        GameObject& group = e.CreateObject("spawnLevels[" + std::to_string(i) + "]");
        group.SetActive(false);
        spawn.spawnLevels.emplace_back(&group);
      }
    });
    engine.Step();
    return *engine.FindObjectOfType<EnemiesSpawn>();
  }
  int ShownGroups(const EnemiesSpawn& spawn) {
    int shown = 0;
    for (const auto& group : spawn.spawnLevels) shown += group->activeSelf();
    return shown;
  }
  Engine engine{WithHeadlessHost()};
};

TEST_F(EnemiesSpawnTest, ShowsTheGroupOfLevelsOneToThirtyOnly) {
  const struct {
    std::optional<int> stored;
    std::optional<std::size_t> shown;
  } cases[] = {{std::nullopt, std::nullopt}, {0, std::nullopt}, {1, 0},         {17, 16},
               {30, 29},                     {31, std::nullopt}, {-4, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-99));
    engine.prefs().DeleteAll();
    EnemiesSpawn& spawn = Run(30, c.stored);
    EXPECT_EQ(spawn.levelNumber, c.stored.value_or(0));
    EXPECT_EQ(ShownGroups(spawn), c.shown ? 1 : 0);
    // The count shows that no second group is active, the index that it is the right one: level 17
    // gives entry 16.
    if (c.shown) {
      EXPECT_TRUE(spawn.spawnLevels[*c.shown]->activeSelf());
    }
  }
}

TEST_F(EnemiesSpawnTest, ALevelPastAShortTableWarnsAndShowsNothing) {
  // Level 12 asks for index 11, but ten groups end at index 9.
  EnemiesSpawn& spawn = Run(10, 12);
  EXPECT_EQ(ShownGroups(spawn), 0);
  EXPECT_TRUE(engine.log().Contains("EnemiesSpawn on EnemiesSpawn has no spawnLevels[11] for level 12"));
}

}  // namespace
}  // namespace ms
