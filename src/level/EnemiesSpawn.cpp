#include "level/EnemiesSpawn.h"

#include <string>

#include "foundation/Progress.h"
#include "platform/core/Engine.h"

namespace ms {

void EnemiesSpawn::Start() {
  levelNumber = Progress(engine().prefs()).MissionNumber(MissionMode::Classic);
  if (levelNumber < 1 || levelNumber > kLevels) return;
  const auto index = static_cast<std::size_t>(levelNumber - 1);
  if (index >= spawnLevels.size()) {
    // A scene with fewer groups than levels: nothing to show, and the mission plays without them.
    engine().log().Warning("EnemiesSpawn on " + gameObject().name() + " has no spawnLevels[" + std::to_string(index) +
                           "] for level " + std::to_string(levelNumber) + "; no group activated");
    return;
  }
  if (GameObject* group = spawnLevels[index].get()) group->SetActive(true);
}

const FieldTable& EnemiesSpawn::fields() const {
  static const FieldTable table = {
      MS_FIELD(EnemiesSpawn, levelNumber),
  };
  return table;
}

}  // namespace ms
