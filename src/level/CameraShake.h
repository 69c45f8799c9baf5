#pragma once
// A hand-held drift of the camera round where it started: a big slow sway and a small quick
// tremble, each driven by two noise generators, in the screen plane.

#include <optional>

#include "level/Noise.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace ms {

class CameraShake final : public Component {
 public:
  float bigRadius = 3;
  float bigSpeed = 0.5f;
  float smallRadius = 0.5f;
  float smallSpeed = 2;
  Vector3 startPosition{};
  std::optional<Noise> bigX, bigY, smallX, smallY;

  void Start() override;
  void Update() override;

  const FieldTable& fields() const override;
};

}  // namespace ms
