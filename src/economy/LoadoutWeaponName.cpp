/*
 * Copies a catalogue rifle's name into the label; a missing hook or rifle leaves the old text, a
 * missing name blanks it.
 */
#include "economy/LoadoutWeaponName.h"

#include "economy/WeaponLoadoutHook.h"

namespace ms {

void LoadoutWeaponName::OnEnable() {
  Text* shown = label.get();
  WeaponLoadoutHook* loadout = WeaponLoadoutHook::instance.get();
  if (!shown || !loadout) return;
  if (const Weapons* weapon = loadout->Rifle(rifleIndex)) shown->text = weapon->Name.value_or("");
}

}  // namespace ms
