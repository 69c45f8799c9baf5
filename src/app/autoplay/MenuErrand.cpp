#include "app/autoplay/MenuErrand.h"

#include <algorithm>
#include <optional>

#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"

namespace ms {

namespace {
// The 1-based number of the best buy in one list, or nullopt.
std::optional<int> BestBuy(const std::vector<Weapons>& list, int& gold) {
  float equippedDamage = 0;
  for (const Weapons& weapon : list)
    if (weapon.equiped) equippedDamage = std::max(equippedDamage, weapon.damage);
  std::optional<int> best;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Weapons& weapon = list[i];
    if (weapon.buy || weapon.price > gold || weapon.damage <= equippedDamage) continue;
    if (!best || weapon.damage > list[static_cast<std::size_t>(*best - 1)].damage) best = static_cast<int>(i) + 1;
  }
  if (best) gold -= list[static_cast<std::size_t>(*best - 1)].price;
  return best;
}

void AddPurchase(MenuErrand& errand, const char* tab, const std::string& row) {
  errand.push_back({tab, true});  // the tab button shows only while the other tab is open
  errand.push_back({row});
  errand.push_back({"buy"});
  errand.push_back({"OnYesPermission"});
  errand.push_back({"equip"});
}
// The armory's weapons sold for gold, best first within each kind: number, owned key, price.
struct ArmoryWeapon {
  int number;
  const char* ownedKey;
  int price;
};
constexpr ArmoryWeapon kArmoryRifles[] = {{5, "rifle5", 180}, {3, "rifle3", 120}};
constexpr ArmoryWeapon kArmorySnipers[] = {{5, "sniper5", 220}, {3, "sniper3", 150}};

// Adds the taps that buy and equip the best affordable weapon of one kind; the buy buttons count
// from weapon 2, the equip buttons from weapon 1.
void AddArmoryPurchase(MenuErrand& errand, const PrefStore& prefs, int& gold, const ArmoryWeapon (&weapons)[2],
                       const std::string& kind, const char* tab) {
  for (const ArmoryWeapon& weapon : weapons) {
    if (prefs.GetInt(weapon.ownedKey) == 1) return;  // the best one is owned already
    if (weapon.price > gold) continue;
    gold -= weapon.price;
    errand.push_back({tab});
    errand.push_back({kind + "Buy[" + std::to_string(weapon.number - 2) + "]"});
    errand.push_back({kind + "Equip[" + std::to_string(weapon.number - 1) + "]"});
    return;
  }
}
}  // namespace

const std::vector<std::string>& MenuBackButtons() {
  static const std::vector<std::string> buttons{"OnNoPermission", "shopPanel/OnBack", "RewardedPopupButton",
                                                "OnBackIAP_AD", "crossSetting", "OnBackBuy"};
  return buttons;
}

MenuErrand SettingsErrand() { return {{"OnSetting"}, {"crossSetting"}}; }

MenuErrand FreeCoinsErrand() { return {{"Get2000Coins"}}; }

MenuErrand StoreAdErrand(int offer) {
  return {{"On_In_App"}, {"Gold" + std::to_string(offer)}, {"RewardedPopupButton", true}, {"OnBackIAP_AD"}};
}

MenuErrand ArmoryErrand(const PrefStore& prefs) {
  int gold = Progress(prefs).Gold();
  MenuErrand errand{{"OnArmory"}};
  AddArmoryPurchase(errand, prefs, gold, kArmoryRifles, "rifle", "OnRifle");
  AddArmoryPurchase(errand, prefs, gold, kArmorySnipers, "sniper", "OnSniper");
  if (errand.size() == 1) return {};
  errand.push_back({"OnBackBuy"});
  return errand;
}

MenuErrand ShoppingErrand(const WeaponAbstract& catalogue, int gold) {
  const std::optional<int> rifle = BestBuy(catalogue.weapons.rifleWeapons, gold);
  const std::optional<int> shotgun = BestBuy(catalogue.weapons.shotWeapons, gold);
  if (!rifle && !shotgun) return {};
  MenuErrand errand{{"OnShop"}};
  if (rifle) AddPurchase(errand, "primaryButton", "OnRifle" + std::to_string(*rifle));
  if (shotgun) AddPurchase(errand, "secondaryButton", "OnShotGun" + std::to_string(*shotgun));
  errand.push_back({"shopPanel/OnBack"});
  return errand;
}

}  // namespace ms
