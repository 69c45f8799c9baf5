#include "economy/WeaponLoadoutHook.h"

#include <exception>
#include <string>

#include "economy/WeaponCatalogFile.h"
#include "kits/WeaponInventory.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<WeaponLoadoutHook>> WeaponLoadoutHook::instance;

void WeaponLoadoutHook::Install(Engine& engine) { WeaponInventory::hooks(engine).onStartHook = OnInventoryStart; }

void WeaponLoadoutHook::OnInventoryStart(WeaponInventory& inventory) {
  WeaponLoadoutHook* holder = inventory.gameObject().GetComponent<WeaponLoadoutHook>();
  if (!holder) holder = &inventory.gameObject().AddComponent<WeaponLoadoutHook>();
  Engine& engine = inventory.engine();
  WeaponLoadout loadout;
  try {
    loadout = WeaponCatalogFile::LoadLoadout(engine, holder->weapons);
  } catch (const std::exception& e) {
    // The player's file cannot be reached: play this mission armed from the default catalogue
    // rather than empty-handed. A default that is missing too stops here, as a broken build.
    engine.log().Warning(std::string("The weapon catalogue could not be loaded (") + e.what() +
                         "); this mission uses the default catalogue");
    holder->weapons = WeaponCatalogFile::Default(engine);
    loadout = WeaponCatalogFile::Loadout(holder->weapons);
  }
  for (const LoadoutSlot& owned : loadout.ownedSlots) {
    // Slots past the kit's list have no weapon to give.
    if (owned.slot < 0 || owned.slot >= static_cast<int>(inventory.weapons.size())) continue;
    WeaponSlot& slot = inventory.weapons[static_cast<std::size_t>(owned.slot)];
    slot.owned = true;
    slot.damage = owned.damage;
  }
  inventory.firstWeapon = loadout.firstWeapon;
  for (const LoadoutSlot& owned : loadout.ownedSlots)
    engine.log().Info("The player carries weapon slot " + std::to_string(owned.slot) + " with damage " +
                      std::to_string(owned.damage));
}

void WeaponLoadoutHook::Awake() { instance = this; }

Weapons* WeaponLoadoutHook::Rifle(int index) {
  auto& rifles = weapons.weapons.rifleWeapons;
  return index >= 0 && index < static_cast<int>(rifles.size()) ? &rifles[static_cast<std::size_t>(index)] : nullptr;
}

void WeaponLoadoutHook::SaveCatalog() {
  try {
    WeaponCatalogFile::Save(engine(), weapons);
  } catch (const std::exception& e) {
    // The change stays with this mission; the file keeps what it had.
    engine().log().Error(std::string("The weapon catalogue could not be saved: ") + e.what());
  }
}

}  // namespace ms
