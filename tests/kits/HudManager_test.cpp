/*
 * Checks that enabling the HUD shows its canvas and disabling it hides the canvas, and that the
 * health text and bar are refreshed on each frame while it is enabled.
 */
#include "kits/HudManager.h"

#include <gtest/gtest.h>

#include "kits/FPSPlayer.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(HudManager, ShowsThePlayersHudWhileEnabledAndKeepsTheHealthCurrent) {
  Engine engine{WithHeadlessHost()};
  GameObject& canvas = engine.CreateObject("PlayerHud");
  Text& health = engine.CreateObject("Health", &canvas).AddComponent<Text>();
  Image& bar = engine.CreateObject("HealthBar", &canvas).AddComponent<Image>();
  FPSPlayer& player = engine.CreateObject("Player").AddComponent<FPSPlayer>();
  GameObject& system = engine.CreateObject("HudSystem");
  // Kept hidden while the fields are filled in, so the HUD is first enabled with its canvas
  // already set.
  system.SetActive(false);
  HudManager& hud = system.AddComponent<HudManager>();
  hud.playerHudCanvas = &canvas;
  hud.player = &player;
  hud.healthText = &health;
  hud.healthBar = &bar;
  canvas.SetActive(false);
  system.SetActive(true);
  EXPECT_TRUE(canvas.activeSelf());

  player.ApplyDamage(37.5f);
  engine.Step();
  // 100 - 37.5 is 62.5: the text drops the fraction, while the bar keeps it as 0.625.
  EXPECT_EQ(health.text, "62");
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.625f);

  hud.SetEnabled(false);
  EXPECT_FALSE(canvas.activeSelf());
  // Takes the health to -137.5, which the HUD shows as 0 once it is enabled again.
  player.ApplyDamage(200);
  engine.Step();
  EXPECT_EQ(health.text, "62") << "a disabled HUD is not refreshed";

  hud.SetEnabled(true);
  EXPECT_TRUE(canvas.activeSelf());
  engine.Step();
  EXPECT_EQ(health.text, "0") << "never below 0";
  EXPECT_FLOAT_EQ(bar.fillAmount, 0);
}

}  // namespace
}  // namespace ms
