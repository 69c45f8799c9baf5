/*
 * Checks what the weapon store screen shows for the catalogue it loads: names, prices, statistic
 * bars, category tabs and row markers. Tests either use the catalogue the scene starts with or
 * write an edited one first, then select a weapon or tab and read the texts, fills and active
 * flags. The later tests cover input the screen must withstand: handler arguments out of range, a
 * catalogue with too few rows, and a file damaged between visits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "WeaponStoreScene.h"
#include "platform/store/AtomicFile.h"

namespace ms {
namespace {

using testing_support::ReadBytes;
using testing_support::WeaponStoreScene;

// Adds nothing to the scene; it gives the plain tests a suite of their own beside the
// parameterized ones.
class WeaponStoreScreen : public WeaponStoreScene {};

TEST_F(WeaponStoreScreen, OpensOnRifleOneWithItsStatisticsAndTheEquippedMarker) {
  EXPECT_EQ(TextOf("gunName"), "Ranger M4");
  EXPECT_EQ(TextOf("gunDamage"), "150");
  EXPECT_EQ(TextOf("gunAmmo"), "30");
  EXPECT_EQ(TextOf("gunPrice"), "0");
  EXPECT_TRUE(Active("equiped"));
  EXPECT_FALSE(Active("buy"));
  // Rows count from 0, so index 6 is rifle 7. Its price carries the word Gold in the list, while
  // the price of the selected gun is a bare number.
  EXPECT_EQ(TextOf("rifleNames[6]"), "Warlord XR");
  EXPECT_EQ(TextOf("riflePrice[6]"), "20000 Gold");
  EXPECT_TRUE(Active("rifleLocked[6]"));
  EXPECT_FALSE(Active("rifleOwned[6]"));
  store().OnRifle3();
  EXPECT_TRUE(Active("buy"));
  EXPECT_FALSE(Active("equip"));
  EXPECT_TRUE(Active("riflesModel[2]"));
  EXPECT_TRUE(Active("rifleHightLight[2]"));
  EXPECT_FALSE(Active("riflesModel[0]"));
}

struct BarCase {
  const char* name;
  bool rifle;
  // Changes one statistic of the second weapon in the chosen list, before the store shows that
  // weapon.
  std::function<void(Weapons&)> edit;
  const char* bar;
  float fill;
};

class WeaponStoreBars : public WeaponStoreScene, public ::testing::WithParamInterface<BarCase> {};

TEST_P(WeaponStoreBars, FillTheirShareOfAFullBarAndNoMore) {
  const BarCase& c = GetParam();
  // The edit goes to index 1, which is the weapon OnRifle2 or OnShotGun2 selects below; the two
  // must stay in step.
  WriteCatalog([&](WeaponAbstract& catalog) {
    c.edit(c.rifle ? catalog.weapons.rifleWeapons[1] : catalog.weapons.shotWeapons[1]);
  });
  if (c.rifle) store().OnRifle2();
  else store().OnShotGun2();
  EXPECT_FLOAT_EQ(FillOf(c.bar), c.fill);
}

// A full damage bar differs by category: 1500 fills half of a rifle's bar, so full is 3000, but
// 0.3 of a shotgun's, so full is 5000. Accuracy 60 at half means 120 is full. A negative range
// must give an empty bar, not a negative fill.
INSTANTIATE_TEST_SUITE_P(
    Statistics, WeaponStoreBars,
    ::testing::Values(BarCase{"rifleDamage", true, [](Weapons& w) { w.damage = 1500; }, "gunDamageBar", 0.5f},
                      BarCase{"shotgunDamage", false, [](Weapons& w) { w.damage = 1500; }, "gunDamageBar", 0.3f},
                      BarCase{"range", true, [](Weapons& w) { w.range = 150; }, "gunRangeBar", 1.0f},
                      BarCase{"accuracy", false, [](Weapons& w) { w.accuracy = 60; }, "gunAccuracyBar", 0.5f},
                      BarCase{"ammo", true, [](Weapons& w) { w.ammo_Capacity = 250; }, "gunAmmoBar", 1.0f},
                      BarCase{"negative", true, [](Weapons& w) { w.range = -5; }, "gunRangeBar", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct TabCase {
  int type;
  std::map<std::string, bool> shown;
};

class WeaponStoreTabs : public WeaponStoreScene, public ::testing::WithParamInterface<TabCase> {};

TEST_P(WeaponStoreTabs, ShowTheListAndModelsOfTheirCategory) {
  store().TurnWeaponType(GetParam().type);
  // Reads each object's own flag, not whether its parents are active, so the result does not
  // depend on what else is open.
  for (const auto& [name, shown] : GetParam().shown) EXPECT_EQ(Named(name)->activeSelf(), shown) << name;
}

// Each tab button has a twin ending in P that replaces it while the tab is selected. Type 4 is
// accepted but selects neither of these tabs, so both plain buttons show and both lists and model
// groups are hidden.
INSTANTIATE_TEST_SUITE_P(
    Types, WeaponStoreTabs,
    ::testing::Values(TabCase{1, {{"primaryButton", false}, {"primaryButtonP", true}, {"secondaryButton", true},
                                  {"secondaryButtonP", false}, {"weaponModelsP", true}, {"weaponModelsSe", false},
                                  {"primaryBottom", true}, {"secondaryBottom", false}}},
                      TabCase{2, {{"primaryButton", true}, {"primaryButtonP", false}, {"secondaryButton", false},
                                  {"secondaryButtonP", true}, {"weaponModelsP", false}, {"weaponModelsSe", true},
                                  {"primaryBottom", false}, {"secondaryBottom", true}}},
                      TabCase{4, {{"primaryButton", true}, {"primaryButtonP", false}, {"secondaryButton", true},
                                  {"secondaryButtonP", false}, {"weaponModelsP", false}, {"weaponModelsSe", false},
                                  {"primaryBottom", false}, {"secondaryBottom", false}}}));

TEST_F(WeaponStoreScreen, TheShotgunTabShowsShotgunOne) {
  store().OnSecondaryWeapons();
  EXPECT_EQ(store().ActiveWeaponType(), WeaponData::kShotgunType);
  EXPECT_EQ(TextOf("gunName"), "Bulldog 12");
  EXPECT_TRUE(Active("ShotGunModels[0]"));
  EXPECT_TRUE(Active("secondaryBottom"));
}

struct BadArgumentCase {
  const char* handler;
  // Text, because handlers take their arguments as strings.
  const char* argument;
};

class WeaponStoreBadArgument : public WeaponStoreScene, public ::testing::WithParamInterface<BadArgumentCase> {};

// As a scenario's `call` would send them: nothing is shown or hidden, nothing written, and the
// log says which argument was refused.
TEST_P(WeaponStoreBadArgument, ChangesNothingAndSaysWhy) {
  // Moves off the opening weapon, so a refused call that fell back to rifle 1 would change flags
  // and be caught.
  store().OnRifle3();
  std::map<GameObject*, bool> before;
  for (GameObject* object : engine.objects()) before[object] = object->activeSelf();
  const std::string file = ReadBytes(this->file());
  const BadArgumentCase& c = GetParam();
  // An unknown handler name would run nothing here; the warning count at the end then fails the
  // case.
  for (const Handler& handler : store().handlers())
    if (handler.name == c.handler) handler.invoke(store(), std::vector<std::string>{c.argument});
  for (const auto& [object, shown] : before) EXPECT_EQ(object->activeSelf(), shown) << object->name();
  EXPECT_EQ(ReadBytes(this->file()), file);
  EXPECT_EQ(Warnings(std::string("WeaponData.") + c.handler), 1);
}

// The values lie just outside what is accepted: rifles run from 1 to 7, so 0 and 8 are refused,
// and type 4 is a valid tab where 5 is not.
INSTANTIATE_TEST_SUITE_P(OutOfRange, WeaponStoreBadArgument,
                         ::testing::Values(BadArgumentCase{"RifleNumber", "0"}, BadArgumentCase{"RifleNumber", "8"},
                                           BadArgumentCase{"ShotGunNumber", "7"},
                                           BadArgumentCase{"TurnWeaponType", "5"},
                                           BadArgumentCase{"TurnWeaponType", "0"}));

TEST_F(WeaponStoreScreen, AShortCatalogueShowsItsMissingRowsLockedAndEmptyWithOneWarning) {
  // Leaves rifles 1 to 5 and shotguns 1 to 4, while the screen still has rows for rifle 7 and
  // shotgun 6.
  WriteCatalog([](WeaponAbstract& c) {
    c.weapons.rifleWeapons.resize(5);
    c.weapons.shotWeapons.resize(4);
  });
  store().UnlockAllGuns();
  Settle();
  // Selects a row with no weapon behind it: index 6 in a list of 5.
  store().OnRifle7();
  EXPECT_EQ(TextOf("rifleNames[6]"), "");
  EXPECT_EQ(TextOf("riflePower[5]"), "");
  EXPECT_EQ(TextOf("riflePrice[6]"), "");
  EXPECT_TRUE(Active("rifleLocked[6]"));
  EXPECT_FALSE(Active("rifleOwned[6]"));
  // Index 4 is the last rifle still listed, so it is unlocked while the missing rows stay locked.
  EXPECT_TRUE(Active("rifleOwned[4]"));
  EXPECT_TRUE(Named("shotGunLocked[5]")->activeSelf());
  EXPECT_EQ(TextOf("gunName"), "");
  EXPECT_FALSE(Active("buy"));
  EXPECT_FALSE(Active("equip"));
  // With no weapon selected, buying and equipping must do nothing: no confirmation opens and the
  // file keeps 5 rifles instead of being padded.
  store().OnBuyWeapon();
  store().OnEquip();
  EXPECT_FALSE(Active("permissionPanel"));
  EXPECT_EQ(Stored().weapons.rifleWeapons.size(), 5u);
  // One warning in total, although the list has been shown, unlocked and selected from since.
  EXPECT_EQ(Warnings(file().string() + " lists 5 rifles and 4 shotguns"), 1);
}

// A file damaged between two visits is set aside; the store opens on the last good catalogue when
// its copy is whole (the player keeps every weapon), on the default when the copy is damaged too.
TEST_F(WeaponStoreScreen, AFileDamagedBetweenVisitsIsSetAsideAndTheStoreOpensOnTheLastGoodCatalogue) {
  for (const bool copyDamagedToo : {false, true}) {
    SCOPED_TRACE(copyDamagedToo ? "the copy damaged too" : "the copy whole");
    // Owning rifle 5 tells the player's catalogue from the default one, so the checks below can
    // see which of the two was loaded.
    WriteCatalog([](WeaponAbstract& c) { c.weapons.rifleWeapons[4].buy = true; });
    const std::string good = ReadBytes(file());
    prefs().SetInt(prefkeys::Gold, 1234);
    // Cut off in the middle of an element and with text where a number belongs, so it cannot be
    // read as a catalogue.
    testing_support::WriteBytes(file(), "<WeaponStore><Weapons><Rifle><Damage>lots");
    if (copyDamagedToo) CorruptFile(WeaponCatalogFile::LastGoodPath(file()));
    store().StartStore();
    EXPECT_EQ(Active("rifleOwned[4]"), !copyDamagedToo);
    // Compares two truth values: the default is expected in the second round and must not appear
    // in the first.
    EXPECT_EQ(store().weapons == WeaponCatalogFile::Default(engine), copyDamagedToo);
    if (!copyDamagedToo) {
      EXPECT_EQ(ReadBytes(file()), good) << "the last good catalogue is back in place";
      EXPECT_TRUE(engine.log().Contains("went back to the last good catalogue"));
    }
    // The gold is not part of the catalogue, so neither way of recovering may touch it.
    EXPECT_EQ(prefs().GetInt(prefkeys::Gold), 1234);
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
      setAside += entry.path().extension() == ".damaged";
    // Both rounds share one folder and the count starts afresh in each, so the second finds its
    // own damaged file and the first round's.
    EXPECT_EQ(setAside, copyDamagedToo ? 2 : 1) << "the damaged file of each visit is kept";
  }
}

}  // namespace
}  // namespace ms
