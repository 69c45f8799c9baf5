#pragma once
// The player's weapon manager: an ordered list of weapon slots (slot 0 first), each with an owned
// flag, an integer damage and its weapon. On its first frame it selects the first weapon: that
// slot's weapon object is shown and the others hidden.
//
// Hook for the game:
//   onStartHook(inventory) — runs on the first frame before the selection; the game's loadout
//   sets the slots' `owned` and `damage` and `firstWeapon` there. Every owned slot's damage is
//   then handed to its weapon.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ms {

class Weapon;

struct WeaponSlot {
  bool owned = false;
  int damage = 0;
  Ref<Weapon> weapon;  // on its own object, a child of the inventory's
};

class WeaponInventory final : public Component {
 public:
  std::vector<WeaponSlot> weapons;
  int firstWeapon = 0;
  int currentWeapon = -1;  // the selected slot; -1 before any selection

  // The game's hook above, one per engine (a new engine starts without it).
  struct Hooks {
    std::function<void(WeaponInventory&)> onStartHook;
  };
  static Hooks& hooks(Engine& engine);

  void Start() override;

  // Shows the weapon of an owned slot and hides every other; unowned or missing slots are ignored.
  void SelectWeapon(int slot);
  // Switches to the next owned slot after the current one, wrapping round.
  void NextWeapon();
  // The weapon in hand, or nullptr.
  Weapon* current() const;

  const HandlerTable& handlers() const override;
};

}  // namespace ms
