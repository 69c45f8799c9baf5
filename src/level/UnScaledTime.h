#pragma once
// Runs the particle effect on its object on real time, so it keeps moving while the game-time
// scale is 0 (behind the pause and lose screens).

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/ParticleSystem.h"

namespace ms {

class UnScaledTime final : public Component {
 public:
  Ref<ParticleSystem> particles;
  double lastTime = 0;  // real time of the last advance

  void Awake() override;
  void Start() override;
  void Update() override;

  const FieldTable& fields() const override;
};

}  // namespace ms
