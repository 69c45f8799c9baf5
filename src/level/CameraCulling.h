#pragma once
// Gives its camera a short cull distance for the small props of layer 13; every other layer is
// drawn out to the far plane.

#include "platform/core/Component.h"

namespace ms {

class CameraCulling final : public Component {
 public:
  static constexpr int kPropLayer = 13;
  static constexpr float kPropDistance = 120;

  void Start() override;
};

}  // namespace ms
