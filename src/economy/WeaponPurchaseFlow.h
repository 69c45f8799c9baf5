#pragma once
// WeaponData's changes to the catalogue: equipping the weapon shown, buying it for gold after the
// confirmation, and the bulk unlocks the rewarded-ad store grants. Each is one change of the file,
// recorded in the store with its gold first (WeaponCatalogSaves), so a stop at any moment leaves
// it whole or absent: the weapon owned and the gold paid, or neither.

namespace ms {

class WeaponData;
struct Weapons;

class WeaponPurchaseFlow {
 public:
  explicit WeaponPurchaseFlow(WeaponData& store) : c_(store) {}

  void Equip();
  // Unequips every other weapon of the shown one's category, however long the list.
  void UnequipOthers();
  // The buy button: the confirmation with the price, or the not-enough-coins popup.
  void AskToBuy();
  // The confirmation's yes: charges the price remembered, unless the gold has fallen below it.
  void Buy();
  void Decline();
  // Every row of both lists owned and free, in one change. No gold changes.
  void UnlockRows();
  // Every weapon of the catalogue, rows or not, then the store starts again.
  void UnlockCatalog();

 private:
  // The weapon in the detail panel, or nullptr when none is (another category, a missing row).
  Weapons* ShownWeapon();

  WeaponData& c_;
};

}  // namespace ms
