#pragma once
// The weapon store of the main menu, as far as its catalogue file goes: the store's copy of the
// catalogue, where Weapons.xml lives, and loading and saving it. The store screen builds on this.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "economy/WeaponRecords.h"
#include "economy/WeaponStorage.h"
#include "platform/Component.h"

namespace ms {

class WeaponData : public Component {
 public:
  WeaponAbstract weapons;

  // ---- Where Weapons.xml lives (chosen once per app start; see WeaponStorage) ----------------
  static void SetFileSystemRoot(std::filesystem::path root) { WeaponStorage::SetFileSystemRoot(std::move(root)); }
  // The host calls this once its engine exists, with the game's data directory.
  static void SetEnginePersistentDataPath(std::string directory) {
    WeaponStorage::SetEnginePersistentDataPath(std::move(directory));
  }
  static std::optional<std::string> persistentDataPath(Engine& engine) {
    return WeaponStorage::persistentDataPath(engine);
  }
  static const std::vector<std::string>& persistentDataPaths(Engine& engine) {
    return WeaponStorage::persistentDataPaths(engine);
  }
  static std::optional<std::string> persistentDataPathInternal(Engine& engine) {
    return WeaponStorage::persistentDataPathInternal(engine);
  }
  static std::optional<std::string> persistentDataPathExternal(Engine& engine) {
    return WeaponStorage::persistentDataPathExternal(engine);
  }
  static std::optional<std::string> GetPersistentDataPath(Engine& engine, const std::vector<std::string>& components) {
    return WeaponStorage::GetPersistentDataPath(engine, components);
  }
  static bool IsDirectoryWritable(const std::string& path) { return WeaponStorage::IsDirectoryWritable(path); }

  // ---- The store's copy ----------------------------------------------------------------------
  // Fills `weapons`. The first run copies the default catalogue to a folder chosen now and
  // remembers it; later runs read the file, or show the default when the file is gone (or was
  // damaged and set aside), so that the next load copies it again. Throws std::runtime_error when
  // the first run finds no writable folder or cannot write there.
  void LoadFile();
  // Writes `weapons` to the file whole. Throws std::runtime_error naming the file when it cannot.
  void SaveFile();
};

}  // namespace ms
