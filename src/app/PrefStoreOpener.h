#pragma once
// Opens the game's store in a data directory: the directory is prepared, the database opened
// (a damaged one set aside), and what the player should know returned as notices.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/DataFolderLock.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefPersistence.h"

namespace ms {

// The store's file in a data directory.
inline constexpr const char* kPrefsFileName = "prefs.sqlite";

struct OpenedPrefStore {
  // Keeps a second game off the folder; to be let go only after the store has written its last.
  DataFolderLock lock;
  std::unique_ptr<PrefStore> store;
  std::vector<std::string> notices;
};

// Puts a layer between the store and its database (the autoplay watches every frame's writes).
using PersistenceWrapper = std::function<std::unique_ptr<PrefPersistence>(std::unique_ptr<PrefPersistence>)>;

// Throws std::runtime_error naming the directory or file when it cannot be used, or the process
// that holds it when another game has it open. `report` receives the store's later warnings and
// write errors (on the game thread).
OpenedPrefStore OpenPrefStore(const std::filesystem::path& dataDirectory, std::function<void(std::string)> report,
                              SqlitePrefPersistence::Durability durability = SqlitePrefPersistence::Durability::Synced,
                              const PersistenceWrapper& wrap = {});

}  // namespace ms
