/*
 * Compares planned menu visits as text: each errand is a list of button taps, flattened into one
 * line and matched against the expected sequence. Nothing is tapped, so the tests need only a
 * weapon catalogue or a preference store and an amount of gold. An empty line means there is
 * nothing worth buying.
 */
#include "app/autoplay/MenuErrand.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

Weapons Gun(float damage, int price, bool owned = false, bool equipped = false) {
  Weapons weapon;
  weapon.damage = damage;
  weapon.price = price;
  weapon.buy = owned;
  weapon.equiped = equipped;
  return weapon;
}

// Joins the button names with spaces and marks an optional step with a question mark, as in
// "OnShop primaryButton? OnRifle2".
std::string Taps(const MenuErrand& errand) {
  std::string taps;
  for (const ErrandStep& step : errand) taps += (taps.empty() ? "" : " ") + step.button + (step.optional ? "?" : "");
  return taps;
}

TEST(MenuErrand, ShoppingBuysTheStrongestAffordableUpgradeOfEachKindAndEquipsIt) {
  WeaponAbstract catalogue;
  catalogue.weapons.rifleWeapons = {Gun(150, 0, true, true), Gun(320, 1500), Gun(520, 3000), Gun(800, 5500)};
  catalogue.weapons.shotWeapons = {Gun(400, 0, true, true), Gun(900, 2000)};
  struct Case {
    int gold;
    std::string taps;
  };
  // A price equal to the gold is affordable, as 1499 and 1500 show. With 4000 the 3000 rifle
  // leaves 1000, too little for the 2000 shotgun; with 5000 exactly 2000 is left and both are
  // bought.
  const Case cases[] = {
      {1499, ""},
      {1500, "OnShop primaryButton? OnRifle2 buy OnYesPermission equip shopPanel/OnBack"},
      // The rifle comes first; what is left decides the shotgun.
      {4000, "OnShop primaryButton? OnRifle3 buy OnYesPermission equip shopPanel/OnBack"},
      {5000, "OnShop primaryButton? OnRifle3 buy OnYesPermission equip secondaryButton? OnShotGun2 buy OnYesPermission "
             "equip shopPanel/OnBack"},
  };
  for (const Case& c : cases) EXPECT_EQ(Taps(ShoppingErrand(catalogue, c.gold)), c.taps) << c.gold;

  // Owning something stronger already, or a gun no stronger than the one in hand: nothing to buy.
  catalogue.weapons.rifleWeapons[3].buy = true;
  catalogue.weapons.shotWeapons[1] = Gun(400, 100);
  // The gun in hand sets the bar, not the best one owned: the 800 rifle is bought but the 150 one
  // is still equipped, so 1500 of the 2000 gold goes on the 320 rifle.
  EXPECT_EQ(Taps(ShoppingErrand(catalogue, 2000)), "OnShop primaryButton? OnRifle2 buy OnYesPermission equip shopPanel/OnBack");
  catalogue.weapons.rifleWeapons[3].equiped = true;
  catalogue.weapons.rifleWeapons[0].equiped = false;
  EXPECT_EQ(Taps(ShoppingErrand(catalogue, 100000)), "");
}

TEST(MenuErrand, TheArmoryBuysTheBestGoldWeaponOfEachKindNotYetOwned) {
  struct Case {
    int gold;
    std::vector<std::string> owned;
    std::string taps;
  };
  // Each equip index is one above its buy index. Owning rifle5 drops the rifle part altogether,
  // with no weaker rifle bought in its place.
  const Case cases[] = {
      {119, {}, ""},
      {120, {}, "OnArmory OnRifle rifleBuy[1] rifleEquip[2] OnBackBuy"},
      {400, {}, "OnArmory OnRifle rifleBuy[3] rifleEquip[4] OnSniper sniperBuy[3] sniperEquip[4] OnBackBuy"},
      {400, {"rifle5"}, "OnArmory OnSniper sniperBuy[3] sniperEquip[4] OnBackBuy"},
      {400, {"rifle5", "sniper5"}, ""},
  };
  for (const Case& c : cases) {
    PrefStore prefs;
    prefs.SetInt("gold", c.gold);
    for (const std::string& key : c.owned) prefs.SetInt(key, 1);
    EXPECT_EQ(Taps(ArmoryErrand(prefs)), c.taps) << c.gold;
  }
}

}  // namespace
}  // namespace ms
