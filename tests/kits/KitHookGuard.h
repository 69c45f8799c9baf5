#pragma once
// Kit tests run with none of the game's hooks in place, whatever another test installed, and
// leave none behind.

#include "kits/EnemyAttack.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/HealthBar.h"
#include "kits/MouseLook.h"
#include "kits/Weapon.h"
#include "kits/WeaponInventory.h"

namespace ms {

struct KitHookGuard {
  KitHookGuard() { Clear(); }
  ~KitHookGuard() { Clear(); }
  KitHookGuard(const KitHookGuard&) = delete;
  KitHookGuard& operator=(const KitHookGuard&) = delete;

  static void Clear() {
    EnemyDamage::onEnabledHook = nullptr;
    EnemyDamage::onKilledHook = nullptr;
    EnemyAttack::onStartHook = nullptr;
    FPSPlayer::onDeathHook = nullptr;
    MouseLook::onUpdateHook = nullptr;
    WeaponInventory::onStartHook = nullptr;
    Weapon::onStartHook = nullptr;
    Weapon::onUpdateHook = nullptr;
    Weapon::autoFireQuery = nullptr;
    HealthBar::onRootCreatedHook = nullptr;
  }
};

}  // namespace ms
