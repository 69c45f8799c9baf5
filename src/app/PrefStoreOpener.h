#pragma once
// Opens the game's store in a data directory: the directory is prepared, the database opened
// (a damaged one set aside), and what the player should know returned as notices.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefPersistence.h"

namespace ms {

struct OpenedPrefStore {
  std::unique_ptr<PrefStore> store;
  std::vector<std::string> notices;
};

// Puts a layer between the store and its database (the autoplay watches every frame's writes).
using PersistenceWrapper = std::function<std::unique_ptr<PrefPersistence>(std::unique_ptr<PrefPersistence>)>;

// Throws std::runtime_error naming the directory or file when it cannot be used. `report` receives
// the store's later warnings and write errors (on the game thread).
OpenedPrefStore OpenPrefStore(const std::filesystem::path& dataDirectory, std::function<void(std::string)> report,
                              SqlitePrefPersistence::Durability durability = SqlitePrefPersistence::Durability::Synced,
                              const PersistenceWrapper& wrap = {});

}  // namespace ms
