#pragma once
// Turns the player by the look pad ("Mouse X", "Mouse Y"): yaw on the body, pitch on the camera
// object this sits on.
//
// Hook for the game:
//   onUpdateHook(look) — runs every frame before the look is applied, only while the game-time
//   scale is above 0 and the smoothed frame time is above 0; the game sets `sensitivity` there.
//   The look then turns by sensitivity × sensitivityScale per unit of axis.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class MouseLook final : public Component {
 public:
  float sensitivity = 2;        // base degrees per unit of look axis
  float sensitivityScale = 1;   // the kit's own factor (lower while aiming down sights)
  float minPitch = -80;
  float maxPitch = 80;
  Ref<GameObject> playerBody;   // turned by the yaw; when unset this object takes the yaw too
  float yaw = 0;
  float pitch = 0;
  float smoothedDeltaTime = 0;  // running average of the game-time frame delta

  // The game's hook above, one per engine (a new engine starts without it).
  struct Hooks {
    std::function<void(MouseLook&)> onUpdateHook;
  };
  static Hooks& hooks(Engine& engine);

  void Update() override;

  // Turns by these look-axis amounts at the current sensitivity.
  void Look(float axisX, float axisY);
};

}  // namespace ms
