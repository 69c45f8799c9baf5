#pragma once
// Lifts a helicopter 3 units over 5 seconds when the player steps into this trigger, once.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class HeliTrigger final : public Component {
 public:
  static constexpr float kLift = 3;
  static constexpr float kLiftSeconds = 5;

  Ref<GameObject> Helimodel;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace ms
