/*
 * Follows a change from the store's buttons through gold, the catalogue in memory and the
 * catalogue file, and checks that they agree whether saving works or fails. The fixture puts rifle
 * 2 up for sale with a chosen balance; tests then buy, equip or unlock, and settle the engine
 * before comparing the stored results. A purchase takes two calls, OnBuyWeapon to open the
 * confirmation and OnYesPermission to charge. The last tests check where the back button leads.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "WeaponStoreScene.h"
#include "economy/UpdateGold.h"
#include "economy/WeaponCatalogXml.h"

namespace ms {
namespace {

using testing_support::ReadBytes;
using testing_support::ReadOnlyFolder;
using testing_support::WeaponStoreScene;

// Shared by the offer and the expected balances. The texts "500" and "Want to unlock weapon by 500
// Gold" and the afford cases spell the number out, so they change with it.
constexpr int kPrice = 500;

class WeaponStoreShop : public WeaponStoreScene {
 protected:
  // Rifle 2 for sale at 500 gold, and the player holding `gold`; the store shows rifle 2.
  void OfferRifle2(int gold) {
    // The price and the gold are in place before rifle 2 is selected, so the screen shows the
    // offer as the test means it.
    WriteCatalog([](WeaponAbstract& c) { c.weapons.rifleWeapons[1].price = kPrice; });
    prefs().SetInt(prefkeys::Gold, gold);
    store().OnRifle2();
  }
};

struct AffordCase {
  int gold;
  // True when the confirmation should open, false when the panel for too little gold should open
  // in its place.
  bool confirmation;
};

class WeaponStoreAfford : public WeaponStoreShop, public ::testing::WithParamInterface<AffordCase> {};

TEST_P(WeaponStoreAfford, AnEqualPriceIsAffordableAndOneGoldShortIsRefused) {
  OfferRifle2(GetParam().gold);
  store().OnBuyWeapon();
  // Exactly one of the two panels may be open, so each is checked against the opposite value.
  EXPECT_EQ(Active("permissionPanel"), GetParam().confirmation);
  EXPECT_EQ(Active("NotEnoughCoinsPanel"), !GetParam().confirmation);
  if (GetParam().confirmation) {
    EXPECT_EQ(TextOf("permissionText"), "Want to unlock weapon by 500 Gold");
  }
}

INSTANTIATE_TEST_SUITE_P(Gold, WeaponStoreAfford, ::testing::Values(AffordCase{500, true}, AffordCase{499, false}));

TEST_F(WeaponStoreShop, ConfirmingChargesOnceAndLeavesTheWeaponOwnedFreeAndReadyToEquip) {
  OfferRifle2(2 * kPrice);  // gold enough for a second charge, were one taken
  store().OnBuyWeapon();
  store().OnYesPermission();
  store().OnYesPermission();  // a second press of the same confirmation
  Settle();
  // 1000 less one charge of 500 leaves 500; a second charge would leave 0.
  EXPECT_EQ(prefs().GetInt(prefkeys::Gold), kPrice);
  EXPECT_EQ(CommittedGold(), kPrice);
  EXPECT_TRUE(Stored().weapons.rifleWeapons[1].buy);
  EXPECT_EQ(Stored().weapons.rifleWeapons[1].price, 0);
  EXPECT_FALSE(Stored().weapons.rifleWeapons[1].equiped) << "a bought weapon is not equipped by itself";
  EXPECT_FALSE(Active("permissionPanel"));
  EXPECT_TRUE(Active("equip"));
  EXPECT_FALSE(Active("buy"));
  EXPECT_TRUE(Active("rifleOwned[1]"));
  EXPECT_EQ(TextOf("mainGold"), "500");
  EXPECT_EQ(TextOf("goldCount"), "500");
}

// The spent gold reaches the store in one batch with the record of the change, before the file is
// written; the record goes once the file holds the weapon.
TEST_F(WeaponStoreShop, TheSpentGoldIsStoredWithTheRecordOfThePurchaseBeforeTheFile) {
  OfferRifle2(kPrice);
  // Settling first keeps the commits caused by the offer itself out of the count taken next.
  Settle();
  const std::size_t before = commits->size();
  store().OnBuyWeapon();
  store().OnYesPermission();
  EXPECT_EQ(TextOf("mainGold"), "0") << "the player sees the gold go at once";
  // Fatal on purpose, since the lines below read the last commit and would otherwise look at an
  // unrelated one.
  ASSERT_EQ(commits->size(), before + 1) << "committed at the purchase, not at the end of its frame";
  const auto& written = commits->back().changes;
  // The gold and the record must be in this same commit. Were they stored apart, a stop between
  // the two could leave the gold spent with nothing to say what it bought.
  const auto recorded = std::find_if(written.begin(), written.end(),
                                     [](const auto& change) { return change.first == prefkeys::PendingWeaponsXml; });
  ASSERT_NE(recorded, written.end());
  // The record is a whole catalogue in XML, with rifle 2 already bought, not just the number of
  // the weapon.
  EXPECT_TRUE(WeaponCatalogXml::Read(std::get<std::string>(*recorded->second), "record").weapons.rifleWeapons[1].buy);
  EXPECT_EQ(CommittedGold(), 0);
  Settle();
  EXPECT_TRUE(Stored().weapons.rifleWeapons[1].buy);
  // The record has to go once the file is written, or it would still describe a purchase as
  // pending.
  EXPECT_FALSE(prefs().HasKey(prefkeys::PendingWeaponsXml));
}

TEST_F(WeaponStoreShop, GoldSpentWhileTheConfirmationIsOpenIsCheckedAgain) {
  OfferRifle2(kPrice);
  store().OnBuyWeapon();
  // Takes one gold away after the first check has passed, leaving 499 against a price of 500. The
  // confirmation must compare again rather than rely on the check that opened it.
  prefs().SetInt(prefkeys::Gold, kPrice - 1);
  store().OnYesPermission();
  EXPECT_EQ(prefs().GetInt(prefkeys::Gold), kPrice - 1);
  EXPECT_TRUE(Active("NotEnoughCoinsPanel"));
  EXPECT_FALSE(Active("permissionPanel"));
  EXPECT_FALSE(Stored().weapons.rifleWeapons[1].buy);
}

// Every change the store makes with its folder refusing new files: the change is undone in
// memory, the file keeps the last good catalogue and no committed frame saw the gold go.
struct FailedSaveCase {
  const char* name;
  std::function<void(WeaponData&)> change;
};

class WeaponStoreFailedSave : public WeaponStoreShop, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(WeaponStoreFailedSave, LeavesTheGoldTheFileAndTheScreenAsTheyWere) {
  OfferRifle2(kPrice);
  Settle();
  const std::string fileBefore = ReadBytes(file());
  // A copy, not a reference, so it keeps the old state while the change runs.
  const WeaponAbstract memoryBefore = store().weapons;
  {
    // The folder refuses new files until the end of this block. Settling inside it makes a save
    // left to a later frame meet the refusal as well.
    ReadOnlyFolder folder(data.path());
    // Where files cannot be refused the save would succeed and the checks below would fail for the
    // wrong reason, so the case is skipped.
    if (!folder.works()) GTEST_SKIP() << "this host cannot make a folder refuse files";
    GetParam().change(store());
    Settle();
  }
  // Checked both in the current values and in what was committed: undoing only the first would
  // still lose the gold after a restart.
  EXPECT_EQ(prefs().GetInt(prefkeys::Gold), kPrice);
  EXPECT_EQ(CommittedGold(), kPrice);
  EXPECT_EQ(ReadBytes(file()), fileBefore);
  EXPECT_EQ(store().weapons, memoryBefore);
  EXPECT_EQ(TextOf("weaponGold"), "500");
  EXPECT_FALSE(Active("rifleOwned[1]"));
}

// The same checks run for all four changes. Only the purchase spends gold; the others must leave
// the file and the catalogue in memory alone when the save is refused.
INSTANTIATE_TEST_SUITE_P(
    Changes, WeaponStoreFailedSave,
    ::testing::Values(FailedSaveCase{"purchase",
                                     [](WeaponData& s) {
                                       s.OnBuyWeapon();
                                       s.OnYesPermission();
                                     }},
                      FailedSaveCase{"equip", [](WeaponData& s) { s.OnEquip(); }},
                      FailedSaveCase{"unlockGuns", [](WeaponData& s) { s.UnlockAllGuns(); }},
                      FailedSaveCase{"unlockWeapons", [](WeaponData& s) { s.UnlockAllWeapons(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponStoreShop, APurchaseAfterAFailedOneGoesThroughWithGoldAndFileTogether) {
  OfferRifle2(kPrice);
  {
    ReadOnlyFolder folder(data.path());
    if (!folder.works()) GTEST_SKIP() << "this host cannot make a folder refuse files";
    store().OnBuyWeapon();
    store().OnYesPermission();
    // The failed save has to finish while the folder still refuses files; otherwise it could go
    // through once the block ends.
    Settle();
  }
  EXPECT_TRUE(Active("buy")) << "the weapon is still for sale";
  store().OnBuyWeapon();
  store().OnYesPermission();
  Settle();
  // The failed attempt left all 500 gold, so the second one can pay in full and end at 0.
  EXPECT_EQ(CommittedGold(), 0);
  EXPECT_TRUE(Stored().weapons.rifleWeapons[1].buy);
}

TEST_F(WeaponStoreShop, EquippingARifleUnequipsTheOtherRiflesAndLeavesTheShotgunAlone) {
  // Rifle 4 has to be owned before it can be equipped, and index 3 is rifle 4.
  WriteCatalog([](WeaponAbstract& c) { c.weapons.rifleWeapons[3].buy = true; });
  store().OnRifle4();
  store().OnEquip();
  Settle();
  // The same checks run on the catalogue in memory and on the one read back from the file.
  for (const WeaponAbstract& catalog : {store().weapons, Stored()}) {
    // Exactly one rifle may be equipped: index 3 true and all others false, including rifle 1,
    // which was equipped at the start.
    for (std::size_t i = 0; i < catalog.weapons.rifleWeapons.size(); ++i)
      EXPECT_EQ(catalog.weapons.rifleWeapons[i].equiped, i == 3) << "rifle " << i;
    EXPECT_TRUE(catalog.weapons.shotWeapons[0].equiped);
  }
  EXPECT_TRUE(Active("rifleEquiped[3]"));
  EXPECT_FALSE(Active("rifleEquiped[0]"));
  EXPECT_TRUE(Named("shotGunEquiped[0]")->activeSelf()) << "on the hidden shotgun list";
  EXPECT_TRUE(Active("equiped"));
  EXPECT_FALSE(Active("equip"));
}

TEST_F(WeaponStoreShop, UnlockAllGunsOwnsEveryWeaponForFreeAndKeepsTheEquippedOnes) {
  // Moves the equipped mark from rifle 1 to rifle 3, so an unlock that put the opening choice back
  // would be noticed.
  WriteCatalog([](WeaponAbstract& c) {
    c.weapons.rifleWeapons[0].equiped = false;
    c.weapons.rifleWeapons[2].equiped = true;
    c.weapons.rifleWeapons[2].buy = true;
  });
  // A small balance that must come out unchanged, as unlocking is not a purchase.
  prefs().SetInt(prefkeys::Gold, 70);
  store().UnlockAllGuns();
  Settle();
  for (const WeaponAbstract& catalog : {store().weapons, Stored()}) {
    for (const auto* list : {&catalog.weapons.rifleWeapons, &catalog.weapons.shotWeapons})
      for (const Weapons& w : *list) {
        EXPECT_TRUE(w.buy);
        EXPECT_EQ(w.price, 0);
      }
    EXPECT_TRUE(catalog.weapons.rifleWeapons[2].equiped);
    EXPECT_FALSE(catalog.weapons.rifleWeapons[0].equiped);
    EXPECT_TRUE(catalog.weapons.shotWeapons[0].equiped);
  }
  for (int i = 0; i < WeaponData::kRifleRows; ++i) EXPECT_TRUE(Active("rifleOwned[" + std::to_string(i) + "]"));
  for (int i = 0; i < WeaponData::kShotgunRows; ++i) EXPECT_FALSE(Active("shotGunLocked[" + std::to_string(i) + "]"));
  EXPECT_EQ(prefs().GetInt(prefkeys::Gold), 70);
}

TEST_F(WeaponStoreShop, UnlockAllWeaponsReachesEveryListedWeaponAndShowsRifleOne) {
  // Adds an eighth rifle, a copy of the seventh, at index 7. The screen has no row for it, so an
  // unlock that walked the rows instead of the list would miss it.
  WriteCatalog([](WeaponAbstract& c) { c.weapons.rifleWeapons.push_back(c.weapons.rifleWeapons[6]); });
  // Starts on a shotgun, so ending on rifle 1 shows that the unlock really moved the selection.
  store().OnShotGun3();
  store().UnlockAllWeapons();
  EXPECT_TRUE(Stored().weapons.rifleWeapons[7].buy) << "past the rows of the list too";
  EXPECT_EQ(store().ActiveWeaponType(), WeaponData::kRifleType);
  EXPECT_EQ(store().ActiveWeaponNumber(), 1);
}

TEST_F(WeaponStoreShop, BackClosesTheStoreToTheMainScreenThroughItsAdBreak) {
  menu().OnShop();
  store().OnBack();
  EXPECT_FALSE(Active("shopPanel"));
  EXPECT_TRUE(Active("MainPanel1"));
  EXPECT_TRUE(Active("LoadingAd_Panel"));
  // The ad panel opens together with the main screen and must be gone by itself after two seconds.
  engine.RunSeconds(2);
  EXPECT_FALSE(Active("LoadingAd_Panel"));
}

TEST_F(WeaponStoreShop, BackOverTheModeChoiceLeavesTheMainScreenHidden) {
  // Opens the mode choice first; coming back from the store must not bring up the main screen as
  // it does in the test above.
  menu().OnPlay();
  store().OnBack();
  EXPECT_FALSE(Active("MainPanel1"));
}

}  // namespace
}  // namespace ms
