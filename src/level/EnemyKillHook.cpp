/*
 * Registers a kill hook that keeps its count in the preferences, so counting goes on from whatever
 * value is stored there.
 */
#include "level/EnemyKillHook.h"

#include "foundation/PrefKeys.h"
#include "kits/EnemyDamage.h"
#include "platform/core/Engine.h"

namespace ms {

void EnemyKillHook::Install(Engine& engine) { EnemyDamage::hooks(engine).onKilledHook = OnEnemyKilled; }

void EnemyKillHook::OnEnemyKilled(EnemyDamage& enemy) {
  Engine& engine = enemy.engine();
  engine.prefs().SetInt(prefkeys::EnemyKilled, engine.prefs().GetInt(prefkeys::EnemyKilled, 0) + 1);
  // GunFire waits in game seconds after its hit and relies on this to run at normal speed again.
  engine.time().SetTimeScale(1);
}

}  // namespace ms
