#pragma once
// The in-mission HUD: while enabled it shows the player's HUD canvas object and keeps the health
// label and bar current; disabling it (pause, leaving the mission) hides that canvas object.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class FPSPlayer;

class HudManager final : public Component {
 public:
  Ref<GameObject> playerHudCanvas;  // the player's HUD canvas object
  Ref<FPSPlayer> player;
  Ref<Text> healthText;             // hit points, whole, never below 0
  Ref<Image> healthBar;             // fill = hit points / maximum

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace ms
