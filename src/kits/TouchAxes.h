#pragma once
// The touch-controls stand-in: named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y",
// "Fire1") that the on-screen sticks, the look pad and the fire button drive. Tests, scenarios
// and the bot set them directly. Every axis reads 0 until set; a new engine clears them all.

#include <string>
#include <string_view>

namespace ms {

class TouchAxes {
 public:
  static float GetAxis(std::string_view name);
  static void SetAxis(std::string name, float value);
  static void ResetAll();
};

}  // namespace ms
