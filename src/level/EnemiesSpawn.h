#pragma once
// Shows the enemy group of the current classic level on the mission's first frame.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class EnemiesSpawn final : public Component {
 public:
  static constexpr int kLevels = 30;

  int levelNumber = 0;                      // "LevelCount", read on the first frame
  std::vector<Ref<GameObject>> spawnLevels; // entry n - 1 holds the enemies of level n

  void Start() override;

  const FieldTable& fields() const override;
};

}  // namespace ms
