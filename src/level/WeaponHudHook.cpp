/*
 * Install registers two static callbacks: one stores the controller in the weapon when it starts,
 * the other reads that stored reference, so the tag search is not repeated for each query.
 */
#include "level/WeaponHudHook.h"

#include "kits/Weapon.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr const char* kControllerTag = "GameUI";
}

void WeaponHudHook::Install(Engine& engine) {
  Weapon::hooks(engine).onStartHook = OnWeaponStart;
  Weapon::hooks(engine).autoFireQuery = AutoFire;
}

void WeaponHudHook::OnWeaponStart(Weapon& weapon) {
  GameObject* ui = weapon.engine().FindWithTag(kControllerTag);
  weapon.mainController = ui ? ui->GetComponent<GameplayControl>() : nullptr;
}

bool WeaponHudHook::AutoFire(Weapon& weapon) {
  // A missing controller, or one of another type, casts to null and means no automatic fire.
  const auto* controller = dynamic_cast<const GameplayControl*>(weapon.mainController.get());
  return controller && controller->fireType == 1;
}

}  // namespace ms
