#pragma once
// Picks the day or the night camera rig for the current classic level on the first frame: some
// levels switch the night rig off, others the day rig; every other level keeps both as they are.

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class CameraSelection final : public Component {
 public:
  int levelNumber = 0;  // "LevelCount", read on the first frame
  Ref<GameObject> dayCamera;
  Ref<GameObject> nightCamera;

  void Start() override;

  static bool IsDayLevel(int level);
  static bool IsNightLevel(int level);

  const FieldTable& fields() const override;
};

}  // namespace ms
