#pragma once
// The end of mission 1's intro cutscene, whether it played to its end or was skipped: hands the
// mission to the player once (not at all if it was decided while the intro played) and leaves
// the stage.

#include "platform/core/Component.h"

namespace ms {

class Level1CutScene final : public Component {
 public:
  // Called by the cutscene's timeline at its end.
  void CutSceneEnd();

  const HandlerTable& handlers() const override;

 private:
  bool handedOver_ = false;
};

}  // namespace ms
