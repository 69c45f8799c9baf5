#pragma once
// The end of mission 1's intro cutscene: hands the mission to the player (unless it was decided
// while the intro played) and leaves the stage.

#include "platform/core/Component.h"

namespace ms {

class Level1CutScene final : public Component {
 public:
  // Called by the cutscene's timeline at its end.
  void CutSceneEnd();

  const HandlerTable& handlers() const override;
};

}  // namespace ms
