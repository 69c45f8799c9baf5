#pragma once
// WeaponData's screen: the two lists of rifles and shotguns with their owned, locked and equipped
// marks, the detail panel of the weapon picked with its texts, bars and buttons, the preview
// models and highlights, and the category tabs.

namespace ms {

class WeaponData;

class WeaponStoreScreen {
 public:
  explicit WeaponStoreScreen(WeaponData& store) : c_(store) {}

  void InitBottom();
  // The detail handler: click, then the panel for weapon `number` (from 1) of the category.
  void ShowDetail(int type, int number);
  // The panel's texts, bars, buttons and preview for that weapon; a missing row shows empty.
  void ShowDetailPanel(int type, int number);
  void RifleNumber(int n);
  void ShotGunNumber(int n);
  void TurnWeaponType(int type);
  void OnPrimaryWeapons();
  void OnSecondaryWeapons();
  // Warns once per store when the catalogue has fewer weapons than the lists have rows.
  void CheckRowCounts();

 private:
  WeaponData& c_;
  bool warnedShortCatalog_ = false;
};

}  // namespace ms
