#include "app/autoplay/MenuErrand.h"

#include <algorithm>
#include <optional>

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
}  // namespace

const std::vector<std::string>& MenuBackButtons() {
  static const std::vector<std::string> buttons{"OnNoPermission", "shopPanel/OnBack", "RewardedPopupButton",
                                                "OnBackIAP_AD", "crossSetting"};
  return buttons;
}

MenuErrand SettingsErrand() { return {{"OnSetting"}, {"crossSetting"}}; }

MenuErrand StoreAdErrand(int offer) {
  return {{"On_In_App"}, {"Gold" + std::to_string(offer)}, {"RewardedPopupButton", true}, {"OnBackIAP_AD"}};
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
