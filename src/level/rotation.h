#pragma once
// Spins its object steadily about its own axes: 50 degrees a second about each axis of
// `upVector`, on game time.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ms {

class rotation final : public Component {
 public:
  static constexpr float kDegreesPerSecond = 50;

  Vector3 upVector{0, 1, 0};

  void Update() override;
};

}  // namespace ms
