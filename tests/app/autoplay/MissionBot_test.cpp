/*
 * Lets a MissionBot play mission 3 to its end in both of its modes, fighting and throwing the
 * mission away. Play alternates the bot's Act with an engine step until the preferences say the
 * mission is over or time runs out, and the tests then read the outcome from those preferences and
 * the player.
 */
#include "app/autoplay/MissionBot.h"

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "foundation/PrefKeys.h"
#include "kits/FPSPlayer.h"
#include "mission/GameplayControl.h"
#include "platform/core/RandomStream.h"

namespace ms {
namespace {

// Mission 3 of the real gameplay scene, armed, with the bot's hands on the controls.
class MissionBotTest : public ::testing::Test {
 protected:
  MissionBotTest() {
    engine().prefs().SetInt(prefkeys::LevelCount, 3);
    session_.StartScene(3);
    engine().RunFrames(2);
    GameplayControl& control = *GameplayControl::instance;
    // Spawn points count from zero, so mission 3 uses index 2.
    bot_.Begin(control.levelSpawn[2].get());
  }
  Engine& engine() { return session_.engine(); }
  // Plays until the mission is won or lost, or `seconds` of real time have passed.
  void Play(bool throwing, double seconds) {
    const double end = engine().time().realTime() + seconds;
    while (engine().time().realTime() < end && !Over()) {
      bot_.Act(throwing);
      engine().Step();
    }
    bot_.Release();
  }
  // With no enemies counted yet, zero kills would already equal the total and end Play at once.
  bool Over() { return Kills() == Pref(prefkeys::TotalEnemies) || Pref(prefkeys::PlayerKill) == 1; }
  int Kills() { return Pref(prefkeys::EnemyKilled); }
  int Pref(std::string_view key) { return engine().prefs().GetInt(key); }

  // Declared before the bot, which is built on this session's engine and on random_.
  GameSession session_{SessionOptions{}};
  RandomStream random_{SubsystemSeed(1, RandomSubsystem::Bot)};
  MissionBot bot_{session_.engine(), random_};
};

TEST_F(MissionBotTest, FightingItKillsEveryEnemyWithoutBeingHit) {
  ASSERT_EQ(Pref(prefkeys::TotalEnemies), 4);
  Play(false, 60);
  EXPECT_EQ(Kills(), 4);
  EXPECT_EQ(engine().FindObjectOfType<FPSPlayer>()->hitPoints, 100);
  // One more frame lets the game act on the last kill before isCleared is read.
  engine().Step();
  EXPECT_TRUE(GameplayControl::instance->isCleared);
}

TEST_F(MissionBotTest, ThrowingItWalksIntoTheEnemiesFireAndFalls) {
  Play(true, 400);
  EXPECT_EQ(Pref(prefkeys::PlayerKill), 1);
  EXPECT_LT(Kills(), 4);
}

}  // namespace
}  // namespace ms
