#pragma once
// For a mission that ends with a cutscene instead of the automatic win screen: once armed it
// tells the mission controller so, and when the mission's last enemy falls (the player alive) it
// shows the cutscene, which ends the mission itself.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class EndingCutsceneStarter final : public Component {
 public:
  Ref<GameObject> cutscene;  // hidden until the last kill

  void OnEnable() override;
  void Update() override;
};

}  // namespace ms
