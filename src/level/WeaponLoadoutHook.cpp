/*
 * Applies the stored loadout to an inventory as it starts. The callback set by Install finds or
 * adds a holder component on the inventory's object, loads through the holder's weapons, then
 * copies the owned slots and first weapon across. Rifle points into those same weapons, and
 * SaveCatalog writes them out.
 */
#include "level/WeaponLoadoutHook.h"

#include "economy/WeaponCatalogFile.h"
#include "kits/WeaponInventory.h"
#include "platform/AppStatics.h"
#include "platform/Engine.h"

namespace ms {

Ref<WeaponLoadoutHook> WeaponLoadoutHook::instance;

namespace {
const AppStatics::Reset resetWeaponLoadoutHook{[] { WeaponLoadoutHook::instance = nullptr; }};
}

void WeaponLoadoutHook::Install() { WeaponInventory::onStartHook = OnInventoryStart; }

void WeaponLoadoutHook::OnInventoryStart(WeaponInventory& inventory) {
  WeaponLoadoutHook* holder = inventory.gameObject().GetComponent<WeaponLoadoutHook>();
  if (!holder) holder = &inventory.gameObject().AddComponent<WeaponLoadoutHook>();
  const WeaponLoadout loadout = WeaponCatalogFile::LoadLoadout(inventory.engine(), holder->weapons);
  for (const LoadoutSlot& owned : loadout.ownedSlots) {
    // Slots past the kit's list have no weapon to give.
    if (owned.slot < 0 || owned.slot >= static_cast<int>(inventory.weapons.size())) continue;
    WeaponSlot& slot = inventory.weapons[static_cast<std::size_t>(owned.slot)];
    // Only listed slots are touched; the others keep the owned flag and damage they already had.
    slot.owned = true;
    slot.damage = owned.damage;
  }
  inventory.firstWeapon = loadout.firstWeapon;
}

void WeaponLoadoutHook::Awake() { instance = this; }

// Returns null outside the list. The pointer refers to a vector element, so it must not be kept
// across a resize.
Weapons* WeaponLoadoutHook::Rifle(int index) {
  auto& rifles = weapons.weapons.rifleWeapons;
  return index >= 0 && index < static_cast<int>(rifles.size()) ? &rifles[static_cast<std::size_t>(index)] : nullptr;
}

void WeaponLoadoutHook::SaveCatalog() { WeaponCatalogFile::Save(engine(), weapons); }

}  // namespace ms
