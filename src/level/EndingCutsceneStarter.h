#pragma once
// For a mission whose win is followed by an ending: once the mission is won with the player
// alive, shows the ending, which holds the win screen back while it plays (for its length at
// most). The win itself, its pay and its report are the mission controller's, taken at the last
// kill as in every mission; a player who fell before the win sees the win screen without it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class EndingCutsceneStarter final : public Component {
 public:
  Ref<GameObject> cutscene;  // hidden until the win; its timeline's duration is the ending's length

  void Update() override;
};

}  // namespace ms
