#pragma once
// Weapons.xml as the two sides use it: the weapon store's copy (WeaponData) and the gameplay copy
// held by the shooter kit's weapon inventory, which also turns it into the player's loadout.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "economy/WeaponRecords.h"

namespace ms {

class Engine;

// A kit weapon slot the player owns, with the damage its weapon gets.
struct LoadoutSlot {
  int slot;
  std::int32_t damage;
  friend bool operator==(const LoadoutSlot&, const LoadoutSlot&) = default;
};

struct WeaponLoadout {
  std::vector<LoadoutSlot> ownedSlots;  // in slot order
  int firstWeapon = 0;                  // the rifle's slot, selected at start
  bool rifleFallback = false;           // no rifle was equipped: rifle 0 is given
  bool shotgunFallback = false;         // no shotgun was equipped: shotgun 0 is given
};

class WeaponCatalogFile {
 public:
  static constexpr std::string_view kFileName = "Weapons.xml";
  static constexpr int kFirstRifleSlot = 1;
  static constexpr int kFirstShotgunSlot = 8;

  // ---- Both sides --------------------------------------------------------------------------
  // Weapons.xml in the folder remembered in "persistent". With none remembered yet (a mission
  // played before the store's first load), the folder is chosen as on the first run and
  // remembered. Throws std::runtime_error naming the folders tried when none is writable.
  static std::filesystem::path Path(Engine& engine);
  // The default catalogue, the resource "Weapon". Throws std::runtime_error when it is missing or
  // not a catalogue: the build shipped without it.
  static WeaponAbstract Default(Engine& engine);
  // The catalogue in `file`, or none when there is no such file. A file that is not a catalogue is
  // moved aside beside it (Weapons.xml.<local time>.damaged) with a warning and counts as missing.
  // Throws std::runtime_error when the file exists but cannot be read.
  static std::optional<WeaponAbstract> Read(Engine& engine, const std::filesystem::path& file);
  // Replaces `file` with the whole catalogue in one step. Throws std::runtime_error naming it.
  static void Write(const std::filesystem::path& file, const WeaponAbstract& catalog);

  // ---- Gameplay side -----------------------------------------------------------------------
  // The file's catalogue, or the default when there is none. Never writes the file or "FirstXML".
  static WeaponAbstract Load(Engine& engine);
  // Writes the catalogue to the file, as after a gift weapon.
  static void Save(Engine& engine, const WeaponAbstract& catalog);
  // The kit slots the catalogue gives: the last equipped rifle i in slot i + 1 and the last
  // equipped shotgun j in slot j + 8, each with its damage truncated toward zero (a rifle wins a
  // shared slot). With none equipped in a list, its first weapon is given instead.
  static WeaponLoadout Loadout(const WeaponAbstract& catalog);
  // The inventory's first frame: fills `catalog` by Load and returns its loadout, logging a
  // fallback to the first weapon of a list.
  static WeaponLoadout LoadLoadout(Engine& engine, WeaponAbstract& catalog);
};

}  // namespace ms
