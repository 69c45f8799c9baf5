/*
 * Draws the weapon store from the catalogue and the scene references in WeaponData, without
 * changing a weapon record. InitBottom refills the rows of both lists, and ShowDetailPanel fills
 * the panel for one weapon, then stores its number and type, which WeaponPurchaseFlow reads to
 * know what to equip or sell. The tab handlers switch category before they open a weapon.
 * Catalogue rows that do not exist are drawn empty, and indexed references that are absent are
 * skipped.
 */
#include "economy/WeaponStoreScreen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "economy/WeaponCatalogFile.h"
#include "economy/WeaponCatalogXml.h"
#include "economy/WeaponData.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneRefs.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {

using scene_refs::SetText;
using scene_refs::Show;

// Gives nullptr both for an index past the array and for an empty reference, so a scene may wire
// fewer objects than there are rows.
template <class T>
T* At(const std::vector<Ref<T>>& refs, std::size_t i) {
  return i < refs.size() ? refs[i].get() : nullptr;
}

// Overload for the raw pointers that At returns; a null label is skipped.
void SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

// A bar shows the statistic as a share of a full bar, never more than full.
void SetFill(const Ref<Image>& bar, float value, float full) {
  // A value of 50 against a full 200 fills 0.25, and 300 gives 1.5, cut to 1. NaN, as from 0 / 0,
  // is caught separately because clamp would pass it through.
  const float fraction = value / full;
  if (Image* image = bar.get()) image->fillAmount = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
}

// Shows element n (from 1) of each array and hides the rest.
void ShowOnly(const std::vector<Ref<GameObject>>& models, const std::vector<Ref<GameObject>>& highlights, int n) {
  // A number that matches no element hides them all. The two arrays are walked separately, so
  // their lengths may differ.
  for (std::size_t i = 0; i < models.size(); ++i) Show(models[i], static_cast<int>(i) + 1 == n);
  for (std::size_t i = 0; i < highlights.size(); ++i) Show(highlights[i], static_cast<int>(i) + 1 == n);
}
}  // namespace

void WeaponStoreScreen::InitBottom() {
  // The loop counts screen rows, not weapons. With three rows and two weapons, the third row gets
  // empty texts and its locked mark; weapons beyond the rows are not drawn.
  const auto refresh = [](const std::vector<Weapons>& list, std::size_t rows, const std::vector<Ref<Text>>& names,
                          const std::vector<Ref<Text>>& powers, const std::vector<Ref<Text>>& prices,
                          const std::vector<Ref<GameObject>>& owned, const std::vector<Ref<GameObject>>& locked,
                          const std::vector<Ref<GameObject>>& marked) {
    for (std::size_t i = 0; i < rows; ++i) {
      const Weapons* weapon = i < list.size() ? &list[i] : nullptr;
      SetText(At(names, i), weapon ? weapon->Name.value_or("") : "");
      SetText(At(powers, i), weapon ? std::to_string(weapon->maxPower) : "");
      SetText(At(prices, i), weapon ? std::to_string(weapon->price) + " Gold" : "");
      // Owned and locked marks are exact opposites, so a missing weapon falls on the locked side.
      const bool bought = weapon && weapon->buy;
      if (GameObject* o = At(owned, i)) o->SetActive(bought);
      if (GameObject* o = At(locked, i)) o->SetActive(!bought);
      if (GameObject* o = At(marked, i)) o->SetActive(weapon && weapon->equiped);
    }
  };
  refresh(c_.weapons.weapons.rifleWeapons, WeaponData::kRifleRows, c_.rifleNames, c_.riflePower, c_.riflePrice,
          c_.rifleOwned, c_.rifleLocked, c_.rifleEquiped);
  refresh(c_.weapons.weapons.shotWeapons, WeaponData::kShotgunRows, c_.shotGunNames, c_.shotGunPower, c_.shotGunPrice,
          c_.shotGunOwned, c_.shotGunLocked, c_.shotGunEquiped);
}

void WeaponStoreScreen::ShowDetail(int type, int number) {
  c_.PlayClick();
  ShowDetailPanel(type, number);
}

// Split from ShowDetail so that the panel can be filled without the click.
void WeaponStoreScreen::ShowDetailPanel(int type, int number) {
  const bool rifle = type == WeaponData::kRifleType;
  const std::vector<Weapons>& list = rifle ? c_.weapons.weapons.rifleWeapons : c_.weapons.weapons.shotWeapons;
  const Weapons* weapon = number >= 1 && number <= static_cast<int>(list.size()) ? &list[number - 1] : nullptr;
  // A missing weapon becomes a default record: unowned, unequipped and all zeros, which empties
  // the bars and hides both equip objects without further checks.
  const Weapons shown = weapon ? *weapon : Weapons{};
  // Keeps the labels of a missing weapon blank, where the default record alone would print a zero.
  const auto floatText = [&](float value) { return weapon ? WeaponCatalogXml::FloatText(value) : std::string(); };
  SetText(c_.gunName, shown.Name.value_or(""));
  SetText(c_.gunType, shown.Type.value_or(""));
  SetText(c_.gunMaxP, weapon ? std::to_string(shown.maxPower) : "");
  SetText(c_.gunDamage, floatText(shown.damage));
  SetText(c_.gunRange, floatText(shown.range));
  SetText(c_.gunAccuracy, floatText(shown.accuracy));
  SetText(c_.gunAmmo, floatText(shown.ammo_Capacity));
  SetText(c_.gunPrice, weapon ? std::to_string(shown.price) : "");
  // Damage is measured against a separate full value for each category; the other three bars use
  // one scale for both.
  SetFill(c_.gunDamageBar, shown.damage, rifle ? WeaponData::kRifleFullDamage : WeaponData::kShotgunFullDamage);
  SetFill(c_.gunRangeBar, shown.range, WeaponData::kFullRange);
  SetFill(c_.gunAccuracyBar, shown.accuracy, WeaponData::kFullAccuracy);
  SetFill(c_.gunAmmoBar, shown.ammo_Capacity, WeaponData::kFullAmmo);
  // A missing row has nothing to buy or equip.
  Show(c_.buy, weapon && !shown.buy);
  // At most one of the three objects shows: buy when unowned, equip when owned but not selected,
  // equiped when both flags are set. An unowned weapon flagged as equipped still shows only buy.
  Show(c_.equip, shown.buy && !shown.equiped);
  Show(c_.equiped, shown.buy && shown.equiped);
  if (rifle) c_.RifleNumber(number);
  else c_.ShotGunNumber(number);
  // Stored even for a missing weapon. ShownWeapon then finds no record, so a press on equip or buy
  // ends in a warning.
  c_.weaponNumber = number;
  c_.weaponType = type;
}

void WeaponStoreScreen::RifleNumber(int n) {
  // A refused number leaves the previous model and highlight in place.
  if (c_.Accepts("RifleNumber", "rifle", n, WeaponData::kRifleRows)) ShowOnly(c_.riflesModel, c_.rifleHightLight, n);
}

void WeaponStoreScreen::ShotGunNumber(int n) {
  if (c_.Accepts("ShotGunNumber", "shotgun", n, WeaponData::kShotgunRows))
    ShowOnly(c_.ShotGunModels, c_.shotGunHighLight, n);
}

// Each tab has two objects of which exactly one shows. Type 1 shows primaryButtonP and
// secondaryButton with the primary models and rows; type 2 is the reverse. Any other type that
// Accepts lets through hides the models and rows of both categories.
void WeaponStoreScreen::TurnWeaponType(int type) {
  if (!c_.Accepts("TurnWeaponType", "weapon type", type, 4)) return;
  Show(c_.primaryButton, type != 1);
  Show(c_.primaryButtonP, type == 1);
  Show(c_.secondaryButton, type != 2);
  Show(c_.secondaryButtonP, type == 2);
  Show(c_.weaponModelsP, type == 1);
  Show(c_.weaponModelsSe, type == 2);
  Show(c_.primaryBottom, type == 1);
  Show(c_.secondaryBottom, type == 2);
}

void WeaponStoreScreen::OnPrimaryWeapons() {
  c_.PlayClick();
  c_.TurnWeaponType(WeaponData::kRifleType);
  Show(c_.weaponsMain, true);
  c_.OnRifle1();
}

void WeaponStoreScreen::OnSecondaryWeapons() {
  c_.PlayClick();
  c_.TurnWeaponType(WeaponData::kShotgunType);
  Show(c_.weaponsMain, true);
  c_.OnShotGun1();
}

void WeaponStoreScreen::CheckRowCounts() {
  const auto rifles = c_.weapons.weapons.rifleWeapons.size();
  const auto shotguns = c_.weapons.weapons.shotWeapons.size();
  // One short list is enough to warn, and surplus weapons are not reported. The flag belongs to
  // this object and is not cleared here, so later calls stay silent.
  if (warnedShortCatalog_ || (rifles >= WeaponData::kRifleRows && shotguns >= WeaponData::kShotgunRows)) return;
  warnedShortCatalog_ = true;
  // Built only to name the file in the message; nothing is opened.
  const std::filesystem::path file =
      std::filesystem::path(c_.engine().prefs().GetString(prefkeys::Persistent)) / WeaponCatalogFile::kFileName;
  c_.engine().log().Warning(file.string() + " lists " + std::to_string(rifles) + " rifles and " +
                            std::to_string(shotguns) + " shotguns; the store has rows for " +
                            std::to_string(WeaponData::kRifleRows) + " and " + std::to_string(WeaponData::kShotgunRows) +
                            " and shows the missing ones locked and empty");
}
}  // namespace ms
