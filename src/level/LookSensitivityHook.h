#pragma once
// Takes the look speed from the sensitivity setting, every frame the game is running.

namespace ms {

class Engine;
class MouseLook;

class LookSensitivityHook {
 public:
  static void Install(Engine& engine);
  static void OnLook(MouseLook& look);
};

}  // namespace ms
