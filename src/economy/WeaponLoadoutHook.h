#pragma once
// The gameplay copy of the weapon catalogue, held on the shooter kit's weapon manager: on the
// manager's first frame it is loaded and the equipped rifle and shotgun are handed to the kit's
// slots with their damage; the mission controller's gift weapon changes it and saves it.

#include "economy/WeaponRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"

namespace ms {

class Engine;
class WeaponInventory;

class WeaponLoadoutHook final : public Component {
 public:
  WeaponAbstract weapons;

  // The catalogue holder of the current scene.
  static PerEngine<Ref<WeaponLoadoutHook>> instance;

  static void Install(Engine& engine);
  // The weapon manager's first frame: load the catalogue into its holder (one is added to the
  // manager's object if the scene put none there) and set the slots. When the player's file
  // cannot be reached, the default catalogue arms the player.
  static void OnInventoryStart(WeaponInventory& inventory);

  void Awake() override;

  // Rifle `index` of the catalogue, or nullptr when the list is shorter.
  Weapons* Rifle(int index);
  // Writes the catalogue back to the player's file; a failed write is logged and the change kept
  // for this mission only.
  void SaveCatalog();
};

}  // namespace ms
