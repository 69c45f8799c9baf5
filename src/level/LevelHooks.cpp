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

void LevelHooks::InstallAll() {
  EnemyToughnessHook::Install();
  EnemyKillHook::Install();
  EnemyFireHook::Install();
  PlayerDeathHook::Install();
  LookSensitivityHook::Install();
  WeaponLoadoutHook::Install();
  WeaponHudHook::Install();
  HealthbarRootHook::Install();
}

}  // namespace ms
