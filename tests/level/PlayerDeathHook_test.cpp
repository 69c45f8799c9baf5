/*
 * Damages a player in two hits to find when the hook writes PlayerKill, with a deathEvent listener
 * recording what that preference holds at the moment of death.
 */
#include "level/PlayerDeathHook.h"

#include <gtest/gtest.h>

#include "kits/FPSPlayer.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(PlayerDeathHook, WritesPlayerKillOncePerDeathBeforeTheKitsDeathHandling) {
  Engine engine{WithHeadlessHost()};
  PlayerDeathHook::Install(engine);
  FPSPlayer& player = engine.CreateObject("Player").AddComponent<FPSPlayer>();
  // Neither 0 nor 1, so a listener that was not called cannot pass for one that read the flag.
  int seenByDeathMessage = -1;
  player.deathEvent.AddListener("probe", [&] { seenByDeathMessage = engine.prefs().GetInt("PlayerKill", 0); });

  player.ApplyDamage(98.5f);
  EXPECT_FALSE(engine.prefs().HasKey("PlayerKill")) << "one and a half hit points left is still alive";
  // This leaves 0.9 of 100 hit points, which already counts as dead.
  player.ApplyDamage(0.6f);
  EXPECT_EQ(engine.prefs().GetInt("PlayerKill", 0), 1);
  EXPECT_EQ(seenByDeathMessage, 1);

  engine.prefs().SetInt("PlayerKill", 0);  // as a new mission start would
  player.ApplyDamage(50);
  EXPECT_EQ(engine.prefs().GetInt("PlayerKill", 0), 0) << "a dead player's later hits write nothing";
}

}  // namespace
}  // namespace ms
