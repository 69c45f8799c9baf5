#pragma once
// The touch-controls stand-in: named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y",
// "Fire1") that the on-screen sticks, the look pad and the fire button drive. Tests, scenarios
// and the bot set them directly. Every engine has its own, each reading 0 until set.

#include <string>
#include <string_view>

namespace ms {

class Engine;

class TouchAxes {
 public:
  static float GetAxis(Engine& engine, std::string_view name);
  static void SetAxis(Engine& engine, std::string name, float value);
  static void ResetAll(Engine& engine);
};

}  // namespace ms
