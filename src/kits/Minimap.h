#pragma once
// The minimap camera: it hangs above its target (the player) at a fixed height, looking down and
// turning with the target's heading. FindTarget() looks the player up again by its tag, for when
// the player object was hidden or replaced.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class Minimap final : public Component {
 public:
  Ref<GameObject> target;
  std::string targetTag = "Player";
  float height = 60;
  bool rotateWithTarget = true;

  void Start() override;
  void LateUpdate() override;

  void FindTarget();

  const HandlerTable& handlers() const override;
};

}  // namespace ms
