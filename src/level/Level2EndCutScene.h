#pragma once
// Mission 2's helicopter ending, played over the won mission: takes the controls away, points the
// player's camera at the helicopter through the camera rig's look-at, and when the cutscene ends
// lets the win screen follow (the mission controller pays nothing a second time).

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class LookAt;

class Level2EndCutScene final : public Component {
 public:
  Ref<GameObject> Helicopter;  // what the camera looks at
  float smoothSpeed = 1;

  void Start() override;
  void Update() override;

  // Called by the cutscene's timeline at its end.
  void LevelClear();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  static LookAt* RigLookAt();
};

}  // namespace ms
