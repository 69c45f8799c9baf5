/*
 * Copies the player's hit points into a label and a bar each frame, and ties the visibility of the
 * HUD canvas object to this component being enabled.
 */
#include "kits/HudManager.h"

#include <algorithm>
#include <string>

#include "kits/FPSPlayer.h"

namespace ms {

void HudManager::OnEnable() {
  if (GameObject* canvas = playerHudCanvas.get()) canvas->SetActive(true);
}

void HudManager::Update() {
  const FPSPlayer* shown = player.get();
  if (!shown) return;
  const float hitPoints = std::max(0.0f, shown->hitPoints);
  if (Text* label = healthText.get()) label->text = std::to_string(static_cast<int>(hitPoints));
  // 75 of 150 hit points fill half the bar; more than the maximum stays at full, and a maximum of
  // 0 gives an empty bar instead of a division by zero.
  if (Image* bar = healthBar.get())
    bar->fillAmount = shown->maxHitPoints > 0 ? std::min(1.0f, hitPoints / shown->maxHitPoints) : 0.0f;
}

void HudManager::OnDisable() {
  if (GameObject* canvas = playerHudCanvas.get()) canvas->SetActive(false);
}

}  // namespace ms
