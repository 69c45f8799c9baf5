#pragma once
// Where Weapons.xml may live, chosen as the app does on an Android device: the app's storage folder
// on internal storage, else on an external card, else the engine's own persistent-data directory.
//
// Device paths are resolved under a file-system root: "/" on a device, a temporary folder in tests.
// A root with no Android layout under it (the desktop and headless hosts, like the editor) leaves
// the engine's persistent-data directory as the only choice.
//
// The choice is made once per app start. A new engine forgets it together with the two settings,
// so the host sets them once its engine exists.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ms {

class Engine;

class WeaponStorage {
 public:
  static void SetFileSystemRoot(std::filesystem::path root);
  // The engine's own persistent-data directory: the game's data directory on this host.
  static void SetEnginePersistentDataPath(std::string directory);

  // The first of persistentDataPaths, or none when no folder was found.
  static std::optional<std::string> persistentDataPath(Engine& engine);
  // The internal and external folders found and the engine's directory, in that order; chosen on
  // first use.
  static const std::vector<std::string>& persistentDataPaths(Engine& engine);
  // persistentDataPath; throws std::runtime_error naming every folder tried when there is none.
  static std::string RequirePersistentDataPath(Engine& engine);
  // The folder "persistent" names, as this start must use it. A device folder (internal or
  // external storage) stays as remembered. Anything else was the engine's persistent-data
  // directory when it was chosen, typed relative or absolute, and is that directory now: the
  // data folder it belongs to, wherever that folder has been moved, copied or restored to.
  static std::string ResolveRemembered(Engine& engine, const std::string& remembered);

  static std::optional<std::string> persistentDataPathInternal(Engine& engine);
  static std::optional<std::string> persistentDataPathExternal(Engine& engine);

  // The folder of these path components under the root, created when only its last component is
  // missing, if files can be made in it; none otherwise (logged). Never throws.
  static std::optional<std::string> GetPersistentDataPath(Engine& engine, const std::vector<std::string>& components);
  // Whether a file can be created and deleted in `path`.
  static bool IsDirectoryWritable(const std::string& path);
};

}  // namespace ms
