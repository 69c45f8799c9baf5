/*
 * Checks how the equipped weapons of the stored catalogue reach the player's inventory, and how
 * changes to the gameplay copy go back to Weapons.xml. The fixture puts the inventory and the hook
 * on one manager object and names a temporary folder in the "persistent" preference. A test
 * prepares the file or the preference first and then calls engine.Step(), during which the hook
 * reads the catalogue and fills the slots. After that step the tests reach the hook through its
 * static instance.
 */
#include "economy/WeaponLoadoutHook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "economy/WeaponCatalogFile.h"
#include "kits/Weapon.h"
#include "kits/WeaponInventory.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

// The player's weapon manager with the kit's 14 slots, its catalogue holder, and the player's
// Weapons.xml in a folder of its own.
class WeaponLoadoutHookTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, and each of the last three needs the
  // one before it: the engine creates the manager, and the manager holds the inventory. Moving the
  // declarations would break this.
  WeaponLoadoutHookTest()
      : folder_(fs::temp_directory_path() /
                ("loadout-hook-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        engine(WithHeadlessHost(Options())),
        manager(engine.CreateObject("WeaponManager")),
        inventory(manager.AddComponent<WeaponInventory>()) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine.prefs().SetString("persistent", folder_.string());
    WeaponLoadoutHook::Install(engine);
    manager.AddComponent<WeaponLoadoutHook>();
    for (int s = 0; s < 14; ++s) {
      Weapon& gun = engine.CreateObject("Gun" + std::to_string(s), &manager).AddComponent<Weapon>();
      // Slots start unowned with zero damage, so an owned slot or a damage value found later was
      // put there by the hook.
      inventory.weapons.push_back(WeaponSlot{false, 0, &gun});
    }
  }
  ~WeaponLoadoutHookTest() override { fs::remove_all(folder_); }
  static EngineOptions Options() {
    EngineOptions options;
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    return options;
  }
  // The player's file: the default catalogue as `change` leaves it.
  template <class F>
  void StoreCatalog(F&& change) {
    // Must run before engine.Step(); a file written later would miss the hook's read.
    WeaponAbstract catalog = WeaponCatalogFile::Default(engine);
    change(catalog.weapons);
    WeaponCatalogFile::Write(folder_ / "Weapons.xml", catalog);
  }
  std::vector<int> OwnedSlots() const {
    std::vector<int> owned;
    for (std::size_t s = 0; s < inventory.weapons.size(); ++s)
      if (inventory.weapons[s].owned) owned.push_back(static_cast<int>(s));
    return owned;
  }

  fs::path folder_;
  Engine engine;
  GameObject& manager;
  WeaponInventory& inventory;
};

TEST_F(WeaponLoadoutHookTest, TheLastEquippedRifleAndTheEquippedShotgunAreHandedOverWithTruncatedDamage) {
  StoreCatalog([](WeaponsType& weapons) {
    // The default catalogue has weapons equipped already, such as rifle 0, so the flags are
    // cleared before the test sets its own.
    for (auto& rifle : weapons.rifleWeapons) rifle.equiped = false;
    weapons.rifleWeapons[1].equiped = true;
    weapons.rifleWeapons[3].equiped = true;
    weapons.rifleWeapons[3].damage = 149.9f;
    for (auto& shotgun : weapons.shotWeapons) shotgun.equiped = false;
    weapons.shotWeapons[2].equiped = true;
    weapons.shotWeapons[2].damage = 80.5f;
  });
  engine.Step();
  // A rifle's slot is its index plus 1 and a shotgun's its index plus 8, so 3 gives 4 and 2 gives
  // 10. Rifle 1 is equipped too and would fill slot 2, but the later rifle wins.
  EXPECT_EQ(OwnedSlots(), (std::vector<int>{4, 10})) << "rifle 3 in slot 4, shotgun 2 in slot 10";
  EXPECT_EQ(inventory.firstWeapon, 4);
  EXPECT_EQ(inventory.currentWeapon, 4);
  // The fraction is cut off, not rounded: 149.9 becomes 149 where rounding would give 150. The
  // Weapon component gets the same whole number as the slot.
  EXPECT_EQ(inventory.weapons[4].damage, 149);
  EXPECT_FLOAT_EQ(inventory.weapons[4].weapon->damage, 149);
  EXPECT_EQ(inventory.weapons[10].damage, 80);
  ASSERT_TRUE(WeaponLoadoutHook::instance);
  EXPECT_TRUE(WeaponLoadoutHook::instance->weapons.weapons.rifleWeapons[3].equiped) << "the gameplay copy is kept";
}

TEST_F(WeaponLoadoutHookTest, WithoutAPlayerFileTheDefaultCatalogueIsUsedAndNoFileIsWritten) {
  engine.Step();
  EXPECT_EQ(inventory.firstWeapon, 1) << "rifle 0, the starting weapon";
  EXPECT_FALSE(fs::exists(folder_ / "Weapons.xml"));
}

TEST_F(WeaponLoadoutHookTest, SavingWritesTheGameplayCopyBack) {
  engine.Step();
  WeaponLoadoutHook& holder = *WeaponLoadoutHook::instance;
  holder.Rifle(2)->buy = true;
  holder.SaveCatalog();
  const std::optional<WeaponAbstract> stored = WeaponCatalogFile::Read(engine, folder_ / "Weapons.xml");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->weapons.rifleWeapons[2].buy);
  // The catalogue's rifles have indexes 0 to 6, so 7 is the first one past the end. Indexes
  // outside the range give null, which callers have to check.
  EXPECT_EQ(holder.Rifle(7), nullptr);
  EXPECT_EQ(holder.Rifle(-1), nullptr);
}

TEST_F(WeaponLoadoutHookTest, WhenThePlayersFileCannotBeReachedTheDefaultCatalogueArmsThePlayer) {
  engine.prefs().DeleteKey("persistent");  // no folder remembered, and none can be chosen here
  engine.Step();
  EXPECT_EQ(inventory.currentWeapon, 1);
  // Takes the expected damage from the default catalogue with the same cut to a whole number, so a
  // change to the asset does not break the test.
  EXPECT_EQ(inventory.weapons[1].damage, static_cast<int>(WeaponCatalogFile::Default(engine).weapons.rifleWeapons[0].damage));
  EXPECT_TRUE(engine.log().Contains("this mission uses the default catalogue"));
}

TEST_F(WeaponLoadoutHookTest, AFailedSaveIsLoggedAndTheChangeKeptForTheMission) {
  engine.Step();
  // Neither folder exists, so the write fails. The preference changes after the catalogue was
  // loaded, which means the save must look the folder up again.
  engine.prefs().SetString("persistent", (folder_ / "gone" / "deeper").string());
  WeaponLoadoutHook& holder = *WeaponLoadoutHook::instance;
  holder.Rifle(2)->buy = true;
  holder.SaveCatalog();
  EXPECT_TRUE(engine.log().Contains("The weapon catalogue could not be saved"));
  EXPECT_TRUE(holder.Rifle(2)->buy);
}

}  // namespace
}  // namespace ms
