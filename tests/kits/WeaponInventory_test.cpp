/*
 * Checks which weapon slots may be selected and which gun objects are shown as a result. The slots
 * are filled before the first engine step; in that step the inventory calls the game's start hook,
 * which may change slots and firstWeapon, and then selects the first weapon. Later selections are
 * made by calling the inventory directly.
 */
#include "kits/WeaponInventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// A weapon manager with 14 slots (slot 0 unused, rifles 1–7, shotguns 8–13), each with its gun.
class WeaponInventoryTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: engine, then manager, then inventory,
  // each needing the one before.
  WeaponInventoryTest() : manager(engine.CreateObject("WeaponManager")), inventory(manager.AddComponent<WeaponInventory>()) {
    for (int s = 0; s < 14; ++s) {
      Weapon& gun = engine.CreateObject("Gun" + std::to_string(s), &manager).AddComponent<Weapon>();
      inventory.weapons.push_back(WeaponSlot{false, 0, &gun});
    }
  }
  GameObject& gunObject(int slot) { return inventory.weapons[slot].weapon->gameObject(); }
  std::vector<int> shownSlots() {
    std::vector<int> shown;
    for (int s = 0; s < 14; ++s)
      if (gunObject(s).activeSelf()) shown.push_back(s);
    return shown;
  }

  Engine engine{WithHeadlessHost()};
  GameObject& manager;
  WeaponInventory& inventory;
};

TEST_F(WeaponInventoryTest, TheLoadoutHookArmsTheSlotsBeforeTheFirstWeaponIsSelected) {
  WeaponInventory::hooks(engine).onStartHook = [](WeaponInventory& inv) {
    EXPECT_EQ(inv.currentWeapon, -1) << "the hook runs before any selection";
    // The slot is replaced whole, so its gun has to be passed along or the slot would lose it. The
    // number becomes the gun's damage, as the checks after the step show.
    inv.weapons[3] = {true, 149, inv.weapons[3].weapon};
    inv.weapons[9] = {true, 80, inv.weapons[9].weapon};
    inv.firstWeapon = 3;
  };
  engine.Step();

  EXPECT_EQ(inventory.currentWeapon, 3);
  EXPECT_EQ(inventory.current(), inventory.weapons[3].weapon.get());
  EXPECT_EQ(shownSlots(), std::vector<int>{3});
  EXPECT_FLOAT_EQ(inventory.weapons[3].weapon->damage, 149);
  EXPECT_FLOAT_EQ(inventory.weapons[9].weapon->damage, 80);
  EXPECT_FLOAT_EQ(inventory.weapons[1].weapon->damage, 20) << "a slot not owned keeps its gun's own damage";
}

TEST_F(WeaponInventoryTest, OnlyOwnedSlotsCanBeSelectedAndNextWeaponCyclesThroughThem) {
  WeaponInventory::hooks(engine).onStartHook = [](WeaponInventory& inv) {
    inv.weapons[1].owned = true;
    inv.weapons[8].owned = true;
    inv.firstWeapon = 1;
  };
  engine.Step();
  ASSERT_EQ(inventory.currentWeapon, 1);

  // Slots 0, 5 and 13 exist but are not owned; 14 and -1 lie outside the list. All are refused and
  // leave the current weapon alone.
  for (const int refused : {0, 5, 13, 14, -1}) {
    inventory.SelectWeapon(refused);
    EXPECT_EQ(inventory.currentWeapon, 1) << "slot " << refused;
  }
  inventory.NextWeapon();
  EXPECT_EQ(inventory.currentWeapon, 8);
  EXPECT_EQ(shownSlots(), std::vector<int>{8});
  // From 8 the search runs past the unowned 9 to 13, wraps round, skips 0 and ends at 1.
  inventory.NextWeapon();
  EXPECT_EQ(inventory.currentWeapon, 1);
  EXPECT_EQ(shownSlots(), std::vector<int>{1});
}

TEST_F(WeaponInventoryTest, AFirstWeaponThatIsNotOwnedSelectsNothing) {
  inventory.firstWeapon = 2;
  engine.Step();
  EXPECT_EQ(inventory.currentWeapon, -1);
  EXPECT_EQ(inventory.current(), nullptr);
  // Hiding the other guns is part of a successful selection, so without one all 14 stay active.
  EXPECT_EQ(shownSlots().size(), 14u) << "the scene's own state stays as it was";
}

}  // namespace
}  // namespace ms
