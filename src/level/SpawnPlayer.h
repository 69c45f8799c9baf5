#pragma once
// Shows the player that waits hidden in the scene, on the first frame.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class SpawnPlayer final : public Component {
 public:
  Ref<GameObject> player;

  void Start() override;
};

}  // namespace ms
