/*
 * Drives the armory screen through its named handlers and checks the stored preference keys
 * together with the objects left visible. The shared fixture opens the armory from the main screen
 * and runs one frame, so every test starts from the same refreshed state. A test then sets
 * balances or owned weapons, calls handlers by name, and steps the engine where it checks a look
 * that a frame refreshes. Lookups that find no handler or object report a failure, so a misspelt
 * name cannot pass unnoticed.
 */
#include "economy/WeaponController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "WeaponStoreScene.h"

namespace ms {
namespace {

using testing_support::WeaponStoreScene;

// The armory opened from the main screen, its first frame run.
class Armory : public WeaponStoreScene {
 protected:
  Armory() {
    armory = engine.FindObjectOfType<WeaponController>(true);
    menu().OnBackGunshop();
    armory->OnArmory();
    engine.Step();
  }
  // Runs the first handler of that name with no arguments and returns at once, so the failure
  // below is reached only when no name matched. ADD_FAILURE does not stop the test; the checks
  // after it still run.
  void Call(const std::string& name) {
    for (const Handler& handler : armory->handlers())
      if (handler.name == name) return handler.invoke(*armory, {});
    ADD_FAILURE() << "no handler " << name;
  }
  // An armory object by name; the store screen uses some of the same names.
  bool Shown(const std::string& name) {
    for (GameObject* object : engine.objects())
      if (object->name() == name && IsInArmory(*object)) return object->activeInHierarchy();
    ADD_FAILURE() << "no armory object " << name;
    return false;
  }
  // Walks from the object itself up through its parents, so the two panels count as armory objects
  // too. Shown("weaponBuyPanel") depends on that.
  static bool IsInArmory(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
      if (o->name() == "weaponBuyPanel" || o->name() == "RupgradePanel") return true;
    return false;
  }
  // A missing key reads as -99, so an expected 0 proves that the key was written.
  int Pref(const std::string& key) { return prefs().GetInt(key, -99); }

  WeaponController* armory = nullptr;
};

struct PurchaseCase {
  const char* handler;
  const char* currency;
  int price;
  // Preference key that must read 1 once the weapon is bought.
  const char* ownedKey;
  // Prefix of the weapon's other keys: "R2" gives R2D, R2B, R2Bu and R2R.
  const char* stem;
  int bValue;
  const char* buyButton;
  const char* upgradeButton;
  const char* equipButton;
};

class ArmoryPurchase : public Armory, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ArmoryPurchase, ChargesItsCurrencyAndWritesTheWeaponsKeys) {
  const PurchaseCase& c = GetParam();
  // The balance equals the price, so an exact amount must be enough: 1500 cash less 1500 leaves 0.
  prefs().SetInt(c.currency, c.price);
  Call(c.handler);
  EXPECT_EQ(Pref(c.currency), 0);
  EXPECT_EQ(Pref(c.ownedKey), 1);
  const std::string stem = c.stem;
  EXPECT_EQ(Pref(stem + "D"), 1);
  EXPECT_EQ(Pref(stem + "B"), c.bValue);
  EXPECT_EQ(Pref(stem + "Bu"), 1);
  EXPECT_EQ(Pref(stem + "R"), 1);
  // No frame runs after the handler, so the handler itself has to switch the buttons.
  EXPECT_FALSE(Shown(c.buyButton));
  EXPECT_TRUE(Shown(c.upgradeButton));
  EXPECT_TRUE(Shown(c.equipButton));
}

// The buy and upgrade lists run one behind the equip list: rifle 2 is rifleBuy[0] and
// rifleUpgrade[0] but rifleEquip[1].
INSTANTIATE_TEST_SUITE_P(
    Weapons, ArmoryPurchase,
    ::testing::Values(
        PurchaseCase{"Rifle2Buy", "cash", 1500, "rifle2", "R2", 0, "rifleBuy[0]", "rifleUpgrade[0]", "rifleEquip[1]"},
        PurchaseCase{"Rifle5Buy", "gold", 180, "rifle5", "R5", 0, "rifleBuy[3]", "rifleUpgrade[3]", "rifleEquip[4]"}));

TEST_F(Armory, SniperPurchasesWriteTheirBKeyAsOne) {
  prefs().SetInt("cash", 4000);
  // The sniper tab is opened first because Shown needs the button's parents to be active as well.
  Call("OnSniper");
  Call("Sniper4Buy");
  EXPECT_EQ(Pref("sniper4"), 1);
  EXPECT_EQ(Pref("S4B"), 1);
  EXPECT_TRUE(Shown("sniperUpgrade[2]"));
}

struct RefusedCase {
  const char* handler;
  const char* currency;
  // One below the price: Rifle5Buy succeeds with 180 gold above and must be refused with 179.
  int balance;
  const char* panel;
  const char* ownedKey;
};

class ArmoryRefused : public Armory, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ArmoryRefused, OneShortOpensTheCurrencyPanelAndChangesNothing) {
  const RefusedCase& c = GetParam();
  prefs().SetInt(c.currency, c.balance);
  Call(c.handler);
  EXPECT_TRUE(Shown(c.panel));
  EXPECT_EQ(Pref(c.currency), c.balance);
  // The key must be absent, not merely 0: a refusal writes nothing for the weapon.
  EXPECT_FALSE(prefs().HasKey(c.ownedKey));
}

INSTANTIATE_TEST_SUITE_P(Weapons, ArmoryRefused,
                         ::testing::Values(RefusedCase{"Rifle5Buy", "gold", 179, "goldPanel", "rifle5"},
                                           RefusedCase{"Sniper2Buy", "cash", 2499, "cashPanel", "sniper2"},
                                           RefusedCase{"LuxuryPackage", "gold", 299, "goldPanel", "rifle5"}));

// The slots hold weapon codes. With rifle 5 in the primary slot, rifle 3 replaces it and no
// secondary key appears. Sniper 2, code 7, then takes the primary slot, and with a sniper there
// rifle 1 goes to the secondary slot instead.
TEST_F(Armory, TheEquipSlotsFollowTheSlotRule) {
  prefs().SetInt("rifle3", 1);
  prefs().SetInt("rifle5", 1);
  prefs().SetInt("PrimaryWeapon", 5);
  Call("OnEquipRifle3");
  EXPECT_EQ(Pref("PrimaryWeapon"), 3) << "rifle 5, the last rifle code, still counts as a rifle in the slot";
  EXPECT_FALSE(prefs().HasKey("SecondaryWeapon"));
  Call("OnEquipSniper2");
  EXPECT_EQ(Pref("PrimaryWeapon"), 7) << "a sniper lands in the primary slot";
  // The slot keys are checked straight after the handler, the equip markers only after a frame.
  engine.Step();
  EXPECT_TRUE(Shown("rifleEquip[2]")) << "rifle 3 is no longer marked";
  EXPECT_FALSE(Shown("rifleEquiped[2]"));
  Call("OnEquipRifle1");
  EXPECT_EQ(Pref("SecondaryWeapon"), 1);
  EXPECT_EQ(Pref("PrimaryWeapon"), 7);
  engine.Step();
  EXPECT_TRUE(Shown("rifleEquiped[0]"));
}

TEST_F(Armory, AnUpgradePanelRemembersItsWeaponAndPreviewsIt) {
  Call("Sniper4Upgrade");
  engine.Step();
  // Weapon codes count from 1 and the models from 0, so sniper 4 is stored as 9 and previewed by
  // weapons[8]. The loop below checks all ten models, so a second one left visible fails.
  EXPECT_EQ(Pref("Rifle"), 9);
  EXPECT_FALSE(Shown("weaponBuyPanel"));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Shown("weapons[" + std::to_string(i) + "]"), i == 8) << i;
  Call("OnBackUpgrade");
  EXPECT_FALSE(Shown("RupgradePanel"));
  EXPECT_TRUE(Shown("weaponBuyPanel"));
  Call("Rifle1Upgrade");
  engine.Step();
  EXPECT_TRUE(Shown("weapons[0]")) << "the upgrade panel opens again after a back";
}

TEST_F(Armory, APackageBoughtTwiceChargesAndGrantsTwice) {
  // Exactly enough for two packages; the third call finds 0 gold, opens the gold panel and must
  // not push the balance below zero.
  prefs().SetInt("gold", 240);
  Call("FresherPackage");
  Call("FresherPackage");
  EXPECT_EQ(Pref("gold"), 0);
  EXPECT_EQ(Pref("gernade"), 20);
  EXPECT_EQ(Pref("health"), 20);
  EXPECT_EQ(Pref("rifle2"), 1);
  EXPECT_EQ(Pref("S2B"), 1);
  EXPECT_TRUE(Shown("rewardedPanel"));
  EXPECT_TRUE(Shown("fresher"));
  EXPECT_FALSE(Shown("elite"));
  Call("FresherPackage");
  EXPECT_TRUE(Shown("goldPanel"));
  EXPECT_EQ(Pref("gold"), 0);
  engine.Step();
  EXPECT_FALSE(Shown("rifleBuy[0]")) << "the refresh shows the granted rifle as owned";
}

TEST_F(Armory, TheBigCollectionClosesTheRewardAfterOneGameSecond) {
  prefs().SetInt("gold", 300);
  Call("LuxuryPackage");
  Call("BigCollection");
  EXPECT_TRUE(Shown("particles"));
  // The two runs fall on either side of the one-second mark: still open at 0.9, closed at 1.1.
  engine.RunSeconds(0.9);
  EXPECT_TRUE(Shown("rewardedPanel"));
  engine.RunSeconds(0.2);
  EXPECT_FALSE(Shown("rewardedPanel"));
  EXPECT_FALSE(Shown("particles"));
}

TEST_F(Armory, TabsShowTheirContentAndPressedLook) {
  Call("OnPackages");
  const std::map<std::string, bool> expected = {{"rifles", false}, {"rifles2", false}, {"snipers", false},
                                                {"sniper2", false}, {"packages", true}, {"packages2", true}};
  for (const auto& [name, shown] : expected) EXPECT_EQ(Shown(name), shown) << name;
}

TEST_F(Armory, BackGoesToTheMissionChoiceOnceWhenAskedAndElseToTheMainScreen) {
  prefs().SetInt("WeaponStore", 1);
  Call("OnBackBuy");
  EXPECT_EQ(Pref("WeaponStore"), 0);
  EXPECT_TRUE(Active("ModeSelectionPanel"));
  EXPECT_FALSE(Active("MainPanel1"));
  // Closes the mission choice and reopens the armory. The key is now 0, so the same back button
  // has to lead to the main screen.
  menu().OnBackModes();
  armory->OnArmory();
  Call("OnBackBuy");
  EXPECT_TRUE(Active("MainPanel1"));
  EXPECT_TRUE(Active("mainS"));
  EXPECT_FALSE(Active("weaponBuyPanel"));
}

}  // namespace
}  // namespace ms
