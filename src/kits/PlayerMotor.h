#pragma once
// Walks the player object by the move stick ("Horizontal", "Vertical") at a fixed speed along the
// object's own heading, with simple gravity down to a flat ground height.

#include "platform/core/Component.h"

namespace ms {

class PlayerMotor final : public Component {
 public:
  float walkSpeed = 4;         // units per second at full stick
  bool useGravity = true;
  float gravity = 20;          // units per second squared
  float groundHeight = 0;      // world height the feet stop at
  float verticalSpeed = 0;

  void Update() override;

  // Moves by `input` (x sideways, y forward, each -1 … 1) over `deltaTime` seconds.
  void Move(float inputX, float inputY, float deltaTime);
};

}  // namespace ms
