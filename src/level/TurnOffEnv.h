#pragma once
// Switches scenery off on the first frame, in list order.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class TurnOffEnv final : public Component {
 public:
  std::vector<Ref<GameObject>> env;

  void Start() override;
};

}  // namespace ms
