#pragma once
// Takes the look speed from the sensitivity setting, every frame the game is running.

namespace ms {

class MouseLook;

class LookSensitivityHook {
 public:
  static void Install();
  static void OnLook(MouseLook& look);
};

}  // namespace ms
