#pragma once
// The loading spinner: turns its object about its own z axis in game time, so it stands still
// while the game is frozen.

#include "platform/core/Component.h"

namespace ms {

class CircleLoading final : public Component {
 public:
  static constexpr float kDegreesPerSecond = 120;

  void Update() override;
};

}  // namespace ms
