#pragma once
// Turns its object smoothly towards a target after every frame's updates; the cutscenes point
// the player's camera with it.

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class LookAt final : public Component {
 public:
  Ref<GameObject> Target;
  float smoothSpeed = 0;  // share of the remaining turn per second of game time

  void LateUpdate() override;

  const FieldTable& fields() const override;
};

}  // namespace ms
