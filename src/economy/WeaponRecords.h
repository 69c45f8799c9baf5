#pragma once
// The weapon catalogue as plain records: the rifles and shotguns with their display statistics,
// price and the player's owned and equipped flags. Field order is the element order of Weapons.xml.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ms {

// One weapon of the catalogue.
struct Weapons {
  std::optional<std::string> Name;  // none: the file has no Name element
  std::optional<std::string> Type;
  std::int32_t maxPower = 0;
  float damage = 0;
  float range = 0;
  float accuracy = 0;
  float ammo_Capacity = 0;
  bool equiped = false;  // selected for play in its category
  bool buy = false;      // owned by the player
  std::int32_t price = 0;

  friend bool operator==(const Weapons&, const Weapons&) = default;
};

// The two weapon lists, in display order.
struct WeaponsType {
  std::vector<Weapons> rifleWeapons;  // primary weapons
  std::vector<Weapons> shotWeapons;   // secondary weapons

  friend bool operator==(const WeaponsType&, const WeaponsType&) = default;
};

struct WeaponAbstract {
  WeaponsType weapons;

  friend bool operator==(const WeaponAbstract&, const WeaponAbstract&) = default;
};

}  // namespace ms
