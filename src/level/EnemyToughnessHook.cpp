#include "level/EnemyToughnessHook.h"

#include "foundation/Progress.h"
#include "kits/EnemyDamage.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr float kHitPointsPerMission = 20;
}

void EnemyToughnessHook::Install(Engine& engine) { EnemyDamage::hooks(engine).onEnabledHook = OnEnemyEnabled; }

void EnemyToughnessHook::OnEnemyEnabled(EnemyDamage& enemy) {
  // The classic number, in both modes: time-trial missions keep theirs under another key.
  const int mission = Progress(enemy.engine().prefs()).MissionNumber(MissionMode::Classic);
  enemy.hitPoints += kHitPointsPerMission * static_cast<float>(mission);
  enemy.initialHitPoints = enemy.hitPoints;
}

}  // namespace ms
