/*
 * Registers a start hook for enemy attacks that overwrites each one's damage with a value worked
 * out from a stored integer.
 */
#include "level/EnemyFireHook.h"

#include "foundation/PrefKeys.h"
#include "kits/EnemyAttack.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr float kBaseDamage = 1;
constexpr float kDamagePerStep = 0.01f;
}  // namespace

void EnemyFireHook::Install(Engine& engine) { EnemyAttack::hooks(engine).onStartHook = OnAttackStart; }

void EnemyFireHook::OnAttackStart(EnemyAttack& attack) {
  attack.levelNumber = attack.engine().prefs().GetInt(prefkeys::LevelNumber, 0);
  // A stored 30 gives 1 + 0.01 * 30 = 1.3; with nothing stored the damage stays at 1.
  attack.damage = kBaseDamage + kDamagePerStep * static_cast<float>(attack.levelNumber);
}

}  // namespace ms
