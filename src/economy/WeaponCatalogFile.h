#pragma once
// Weapons.xml as the two sides use it: the weapon store's copy (WeaponData) and the gameplay copy
// held by the shooter kit's weapon inventory, which also turns it into the player's loadout.
//
// Every write also keeps a copy of what it wrote beside the file (Weapons.xml.last-good), which a
// load falls back to when the file is damaged. Every change is first recorded in the store and
// synced, together with whatever else its frame wrote (a purchase's gold), then written to the
// file, then the record is cleared; a load that finds a record finishes that change first. So a
// stop at any moment leaves a purchase whole: the weapon owned and the gold paid, or neither.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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
  static constexpr std::string_view kLastGoodSuffix = ".last-good";
  // Far past a catalogue of 13 weapons; a larger file is not one.
  static constexpr std::size_t kLargestFile = 1u << 20;
  static constexpr int kFirstRifleSlot = 1;
  static constexpr int kFirstShotgunSlot = 8;

  // ---- Both sides --------------------------------------------------------------------------
  // Weapons.xml in the folder remembered in "persistent", as WeaponStorage resolves it on this
  // start (a data folder moved or copied keeps its own catalogue). With none remembered yet (a
  // mission played before the store's first load), the folder is chosen as on the first run and
  // remembered. Throws std::runtime_error naming the folders tried when none is writable.
  static std::filesystem::path Path(Engine& engine);
  // The same without choosing or remembering anything: none while no folder is remembered (for
  // checks and tools that only look).
  static std::optional<std::filesystem::path> RememberedPath(Engine& engine);
  // The bytes of the remembered file as they stand, for checks and tools that only look: empty when
  // no folder is remembered or the file cannot be read.
  static std::string PeekBytes(Engine& engine);
  // The copy of the last catalogue written to `file`.
  static std::filesystem::path LastGoodPath(const std::filesystem::path& file);
  // The default catalogue, the resource "Weapon". Throws std::runtime_error when it is missing or
  // not a catalogue: the build shipped without it.
  static WeaponAbstract Default(Engine& engine);
  // The catalogue in `file`, or none when there is no such file. A file that is not a catalogue is
  // moved aside beside it (Weapons.xml.<local time>.damaged) with a warning; the last good copy
  // then takes its place if there is one, and otherwise the file counts as missing. Throws
  // std::runtime_error naming the file when it exists but cannot be read (a folder, too large).
  static std::optional<WeaponAbstract> Read(Engine& engine, const std::filesystem::path& file);
  // Replaces `file` with the whole catalogue in one step, then its last good copy. Throws
  // std::runtime_error naming the file when the file cannot be written; returns what went wrong
  // with the copy (empty when it was kept), which costs nothing until the file is damaged.
  static std::string Write(const std::filesystem::path& file, const WeaponAbstract& catalog);
  static std::string WriteBytes(const std::filesystem::path& file, std::string_view bytes);

  // The first run's copy of the default catalogue. A different catalogue already in `file` (the
  // store's keys were erased, or the folder holds another store's file) is not overwritten: it is
  // moved aside first (Weapons.xml.<local time>.replaced), with a warning. Throws
  // std::runtime_error naming the file when it cannot be written.
  static void WriteFirstCopy(Engine& engine, const std::filesystem::path& file, const WeaponAbstract& defaults);

  // ---- A change in two steps -----------------------------------------------------------------
  // Records `bytes` as the change on its way and syncs the store with it. False when the store
  // could not be written: the file must then not be written, and the caller undoes the change.
  static bool RecordChange(Engine& engine, std::string_view bytes);
  // The change reached the file, or was given up: the record goes with the frame.
  static void ClearChange(Engine& engine);
  // Finishes the change a stop left recorded, if any: every load runs it first.
  static void FinishRecordedChange(Engine& engine);

  // ---- Gameplay side -----------------------------------------------------------------------
  // The file's catalogue, or the default when there is none. Never writes the file or "FirstXML".
  static WeaponAbstract Load(Engine& engine);
  // Writes the catalogue to the file as a change in two steps, as after a gift weapon. Throws
  // std::runtime_error naming the file when it cannot be stored.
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
