#pragma once
// A free-look camera: turns by the look pad's axes; the pitch is left unclamped.

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace ms {

class FirstPersonCam final : public Component {
 public:
  float speedH = 2;
  float speedV = 2;
  float yaw = 0;    // degrees
  float pitch = 0;  // degrees

  void Update() override;

  const FieldTable& fields() const override;
};

}  // namespace ms
