#pragma once
// Shows the player that waits hidden in the scene, on the first frame.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace ms {

class SpawnPlayer final : public Component {
 public:
  Ref<GameObject> player;

  void Start() override;
};

}  // namespace ms
