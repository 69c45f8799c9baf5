#pragma once
// Swings its object's local scale round where it started, on three sine waves of game time, at
// every physics step.

#include "platform/Component.h"
#include "platform/Math.h"

namespace ms {

class LeftRightScale final : public Component {
 public:
  float delta = 1.5f;
  float Xspeed = 0;  // radians per second
  float Yspeed = 0;
  float Zspeed = 0;
  Vector3 start{};   // the local scale on the first frame

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace ms
