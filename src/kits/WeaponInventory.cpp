/*
 * Selection is a matter of which weapon objects are active: SelectWeapon records the slot in
 * currentWeapon and switches the objects. Start and NextWeapon both go through it, so its range,
 * ownership and live-weapon checks cover every selection made here.
 */
#include "kits/WeaponInventory.h"

#include "kits/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ms {

void WeaponInventory::Start() {
  if (const auto& hook = hooks(engine()).onStartHook) hook(*this);
  // Runs after the hook so that it copies the damage the hook left; a slot's damage changed later
  // does not reach the weapon from here.
  for (const WeaponSlot& slot : weapons)
    if (slot.owned && slot.weapon) slot.weapon->damage = static_cast<float>(slot.damage);
  SelectWeapon(firstWeapon);
}

void WeaponInventory::SelectWeapon(int slot) {
  if (slot < 0 || slot >= static_cast<int>(weapons.size()) || !weapons[slot].owned || !weapons[slot].weapon) return;
  currentWeapon = slot;
  // Goes over unowned slots too, so a weapon object left active in the scene is hidden as well.
  for (int s = 0; s < static_cast<int>(weapons.size()); ++s)
    if (Weapon* weapon = weapons[s].weapon.get()) weapon->gameObject().SetActive(s == slot);
}

void WeaponInventory::NextWeapon() {
  const int count = static_cast<int>(weapons.size());
  for (int step = 1; step <= count; ++step) {
    // With 3 slots and slot 2 current the steps try 0, 1 and then 2 itself; before any selection
    // the count starts from slot 0, so slot 1 is tried first.
    const int slot = ((currentWeapon < 0 ? 0 : currentWeapon) + step) % count;
    if (weapons[slot].owned && weapons[slot].weapon) {
      SelectWeapon(slot);
      return;
    }
  }
}

Weapon* WeaponInventory::current() const {
  if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weapons.size())) return nullptr;
  return weapons[currentWeapon].weapon.get();
}

const HandlerTable& WeaponInventory::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(WeaponInventory, SelectWeapon),
      MS_HANDLER(WeaponInventory, NextWeapon),
  };
  return table;
}

WeaponInventory::Hooks& WeaponInventory::hooks(Engine& engine) { return engine.slots().Get<Hooks>(); }

}  // namespace ms
