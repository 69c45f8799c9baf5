// The weapon store's changes to the catalogue: equipping, buying after the confirmation, the bulk
// unlocks and leaving the screen. Each is one change of the file, recorded in the store with its
// gold first, so a stop at any moment leaves it whole or absent.
#include <string>

#include "economy/MenuHooks.h"
#include "economy/UpdateGold.h"
#include "economy/WeaponData.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
using scene_refs::Show;

void RefreshGold(const Ref<UpdateGold>& updater) {
  if (UpdateGold* labels = updater.get()) labels->UpdatingGold();
}

void ShowNotEnoughCoins(Engine& engine) { MenuHooks::Run(MenuHooks::Of(engine).showNotEnoughCoins); }
}  // namespace

void WeaponData::OnEquip() {
  PlayClick();
  FinishPendingSave();
  Weapons* shown = ShownWeapon();
  if (!shown) {
    engine().log().Warning("WeaponData.OnEquip: no weapon is shown (type " + std::to_string(weaponType) + ", number " +
                           std::to_string(weaponNumber) + "); nothing equipped");
    return;
  }
  const WeaponAbstract lastGood = weapons;
  shown->equiped = true;
  OnResetEquip();
  SaveInBackground(lastGood, "the equipped weapon", 0);
  InitBottom();
}

void WeaponData::OnResetEquip() {
  if (!ShownWeapon()) {
    engine().log().Warning("WeaponData.OnResetEquip: no weapon is shown; nothing changed");
    return;
  }
  std::vector<Weapons>& list =
      weaponType == kRifleType ? weapons.weapons.rifleWeapons : weapons.weapons.shotWeapons;
  // Every other weapon of the category, however long the list, so one stays equipped.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (static_cast<int>(i) + 1 == weaponNumber) {
      Show(equip, false);
      Show(equiped, true);
    } else {
      list[i].equiped = false;
    }
  }
}

void WeaponData::OnBuyWeapon() {
  PlayClick();
  const Weapons* shown = ShownWeapon();
  if (!shown) {
    engine().log().Warning("WeaponData.OnBuyWeapon: no weapon is shown; nothing to buy");
    return;
  }
  weaponPrice = shown->price;
  if (Progress(engine().prefs()).Gold() < weaponPrice) {
    ShowNotEnoughCoins(engine());
    return;
  }
  Show(permissionPanel, true);
  if (Text* text = permissionText.get()) text->text = "Want to unlock weapon by " + std::to_string(weaponPrice) + " Gold";
}

void WeaponData::OnYesPermission() {
  PlayClick();
  Show(permissionPanel, false);
  FinishPendingSave();
  Weapons* shown = ShownWeapon();
  if (!shown || shown->buy) {
    // A second press, or a confirmation with nothing to buy: nothing is charged twice.
    engine().log().Warning("WeaponData.OnYesPermission: the shown weapon is not for sale; nothing charged");
    return;
  }
  Progress progress(engine().prefs());
  const int gold = progress.Gold();
  // The gold may have changed while the confirmation was open.
  if (gold < weaponPrice) {
    ShowNotEnoughCoins(engine());
    return;
  }
  progress.SetGold(gold - weaponPrice);
  RefreshGold(updater);
  const WeaponAbstract lastGood = weapons;
  shown->price = 0;
  shown->buy = true;
  SaveInBackground(lastGood, "the purchase", weaponPrice);
  InitBottom();
  WeaponStateUpdation();
}

void WeaponData::OnNoPermission() {
  PlayClick();
  Show(permissionPanel, false);
}

void WeaponData::WeaponStateUpdation() {
  Show(equip, true);
  Show(equiped, false);
  Show(buy, false);
}

void WeaponData::UnlockAllGuns() {
  // The rows of both lists in one change, so that a stop half-way never leaves some unlocked: the
  // file ends as a weapon-by-weapon rewrite would leave it.
  if (!FinishPendingSave()) return;
  const WeaponAbstract lastGood = weapons;
  const auto unlock = [](std::vector<Weapons>& list, std::size_t rows) {
    for (std::size_t i = 0; i < rows && i < list.size(); ++i) {
      list[i].price = 0;
      list[i].buy = true;
    }
  };
  unlock(weapons.weapons.rifleWeapons, kRifleRows);
  unlock(weapons.weapons.shotWeapons, kShotgunRows);
  SaveInBackground(lastGood, "the unlocked weapons", 0);
  InitBottom();
  WeaponStateUpdation();
}

void WeaponData::UnlockAllWeapons() {
  LoadForScreen();
  const WeaponAbstract lastGood = weapons;
  for (std::vector<Weapons>* list : {&weapons.weapons.rifleWeapons, &weapons.weapons.shotWeapons})
    for (Weapons& weapon : *list) {
      weapon.buy = true;
      weapon.price = 0;
    }
  SaveInBackground(lastGood, "the unlocked weapons", 0);
  StartStore();
}

void WeaponData::OnCrossInAPP() { Show(unlockWeapon, false); }

void WeaponData::OnBack() {
  PlayClick();
  Show(weaponBuy, false);
  MenuHooks::Run(MenuHooks::Of(engine()).leaveWeaponStore, *this);
}

}  // namespace ms
