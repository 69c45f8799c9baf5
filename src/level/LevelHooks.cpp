/*
 * Hands one engine to each hook class in turn, and the kit later calls the game back through the
 * slots they fill. A new hook class takes effect here only once its Install is added.
 */
#include "level/LevelHooks.h"

#include "economy/WeaponLoadoutHook.h"
#include "level/EnemyFireHook.h"
#include "level/EnemyKillHook.h"
#include "level/EnemyToughnessHook.h"
#include "level/HealthbarRootHook.h"
#include "level/LookSensitivityHook.h"
#include "level/PlayerDeathHook.h"
#include "level/WeaponHudHook.h"

namespace ms {

void LevelHooks::InstallAll(Engine& engine) {
  EnemyToughnessHook::Install(engine);
  EnemyKillHook::Install(engine);
  EnemyFireHook::Install(engine);
  PlayerDeathHook::Install(engine);
  LookSensitivityHook::Install(engine);
  WeaponLoadoutHook::Install(engine);
  WeaponHudHook::Install(engine);
  HealthbarRootHook::Install(engine);
}

}  // namespace ms
