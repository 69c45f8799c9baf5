/*
 * Applies the store's changes to the catalogue copy that WeaponData holds, then hands it over for
 * saving. A change copies the catalogue first, edits the records, and passes the earlier copy to
 * SaveInBackground with a label and the gold charged, before the screen is redrawn. AskToBuy and
 * Buy are two halves of one purchase, joined by weaponPrice: the first stores it, the second
 * charges it. The weapon concerned is found from weaponType and weaponNumber, so the detail panel
 * must have set them beforehand.
 */
#include "economy/WeaponPurchaseFlow.h"

#include <string>
#include <vector>

#include "economy/MenuHooks.h"
#include "economy/UpdateGold.h"
#include "economy/WeaponData.h"
#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
using scene_refs::Show;

void ShowNotEnoughCoins(Engine& engine) { MenuHooks::Run(MenuHooks::Of(engine).showNotEnoughCoins); }
}  // namespace

// Numbers count from 1, so weaponNumber 3 gives index 2. The pointer leads into the live list and
// goes stale once that list is resized or replaced; Equip and Buy therefore fetch it after
// FinishPendingSave.
Weapons* WeaponPurchaseFlow::ShownWeapon() {
  std::vector<Weapons>* list = c_.weaponType == WeaponData::kRifleType     ? &c_.weapons.weapons.rifleWeapons
                               : c_.weaponType == WeaponData::kShotgunType ? &c_.weapons.weapons.shotWeapons
                                                                            : nullptr;
  if (!list || c_.weaponNumber < 1 || c_.weaponNumber > static_cast<int>(list->size())) return nullptr;
  return &(*list)[static_cast<std::size_t>(c_.weaponNumber - 1)];
}

void WeaponPurchaseFlow::Equip() {
  c_.PlayClick();
  c_.saves_.FinishPendingSave();
  Weapons* shown = ShownWeapon();
  if (!shown) {
    c_.engine().log().Warning("WeaponData.OnEquip: no weapon is shown (type " + std::to_string(c_.weaponType) +
                              ", number " + std::to_string(c_.weaponNumber) + "); nothing equipped");
    return;
  }
  // A full copy, taken before the flag changes, so it still describes the previous equipment.
  const WeaponAbstract lastGood = c_.weapons;
  shown->equiped = true;
  c_.OnResetEquip();
  c_.saves_.SaveInBackground(lastGood, "the equipped weapon", 0);
  c_.InitBottom();
}

// Leaves the shown weapon's own flag alone: Equip sets it beforehand. With weaponNumber 2 in a
// list of three, indices 0 and 2 are cleared and index 1 only swaps the two button objects.
void WeaponPurchaseFlow::UnequipOthers() {
  if (!ShownWeapon()) {
    c_.engine().log().Warning("WeaponData.OnResetEquip: no weapon is shown; nothing changed");
    return;
  }
  // The check above lets through just the two known categories, so anything but a rifle is a
  // shotgun here.
  std::vector<Weapons>& list =
      c_.weaponType == WeaponData::kRifleType ? c_.weapons.weapons.rifleWeapons : c_.weapons.weapons.shotWeapons;
  // Every other weapon of the category, however long the list, so one stays equipped.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (static_cast<int>(i) + 1 == c_.weaponNumber) {
      Show(c_.equip, false);
      Show(c_.equiped, true);
    } else {
      list[i].equiped = false;
    }
  }
}

void WeaponPurchaseFlow::AskToBuy() {
  c_.PlayClick();
  const Weapons* shown = ShownWeapon();
  if (!shown) {
    c_.engine().log().Warning("WeaponData.OnBuyWeapon: no weapon is shown; nothing to buy");
    return;
  }
  c_.weaponPrice = shown->price;
  // Gold equal to the price is enough: at a price of 500, 500 gold opens the confirmation and 499
  // the popup.
  if (Progress(c_.engine().prefs()).Gold() < c_.weaponPrice) {
    ShowNotEnoughCoins(c_.engine());
    return;
  }
  Show(c_.permissionPanel, true);
  if (Text* text = c_.permissionText.get())
    text->text = "Want to unlock weapon by " + std::to_string(c_.weaponPrice) + " Gold";
}

void WeaponPurchaseFlow::Buy() {
  c_.PlayClick();
  // Closed before any check, so a refused purchase does not leave the question open.
  Show(c_.permissionPanel, false);
  c_.saves_.FinishPendingSave();
  Weapons* shown = ShownWeapon();
  if (!shown || shown->buy) {
    // A second press, or a confirmation with nothing to buy: nothing is charged twice.
    c_.engine().log().Warning("WeaponData.OnYesPermission: the shown weapon is not for sale; nothing charged");
    return;
  }
  Progress progress(c_.engine().prefs());
  const int gold = progress.Gold();
  // The gold may have changed while the confirmation was open.
  if (gold < c_.weaponPrice) {
    ShowNotEnoughCoins(c_.engine());
    return;
  }
  progress.SetGold(gold - c_.weaponPrice);
  if (UpdateGold* labels = c_.updater.get()) labels->UpdatingGold();
  // Copied after the gold is charged but before the record changes, so the weapon is still unowned
  // and priced in it.
  const WeaponAbstract lastGood = c_.weapons;
  shown->price = 0;
  shown->buy = true;
  c_.saves_.SaveInBackground(lastGood, "the purchase", c_.weaponPrice);
  c_.InitBottom();
  c_.WeaponStateUpdation();
}

void WeaponPurchaseFlow::Decline() {
  c_.PlayClick();
  Show(c_.permissionPanel, false);
}

void WeaponPurchaseFlow::UnlockRows() {
  // The rows of both lists in one change, so that a stop half-way never leaves some unlocked: the
  // file ends as a weapon-by-weapon rewrite would leave it.
  if (!c_.saves_.FinishPendingSave()) return;
  // Reached only when FinishPendingSave reports success; otherwise the catalogue is left
  // untouched.
  const WeaponAbstract lastGood = c_.weapons;
  // Both limits matter: a list shorter than its rows is unlocked whole, and weapons beyond the
  // rows keep their price and flag.
  const auto unlock = [](std::vector<Weapons>& list, std::size_t rows) {
    for (std::size_t i = 0; i < rows && i < list.size(); ++i) {
      list[i].price = 0;
      list[i].buy = true;
    }
  };
  unlock(c_.weapons.weapons.rifleWeapons, WeaponData::kRifleRows);
  unlock(c_.weapons.weapons.shotWeapons, WeaponData::kShotgunRows);
  c_.saves_.SaveInBackground(lastGood, "the unlocked weapons", 0);
  c_.InitBottom();
  c_.WeaponStateUpdation();
}

void WeaponPurchaseFlow::UnlockCatalog() {
  c_.saves_.LoadForScreen();
  const WeaponAbstract lastGood = c_.weapons;
  // Pointers, so that the loop edits the catalogue's own lists and not copies of them.
  for (std::vector<Weapons>* list : {&c_.weapons.weapons.rifleWeapons, &c_.weapons.weapons.shotWeapons})
    for (Weapons& weapon : *list) {
      weapon.buy = true;
      weapon.price = 0;
    }
  c_.saves_.SaveInBackground(lastGood, "the unlocked weapons", 0);
  c_.StartStore();
}

}  // namespace ms
