#pragma once
// Reveals a button 3 seconds of real time after the first frame, also while the game is paused.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class LaterDelay final : public Component {
 public:
  static constexpr double kDelay = 3;

  Ref<GameObject> laterButton;

  void Start() override;

 private:
  Sequence Reveal();
};

}  // namespace ms
