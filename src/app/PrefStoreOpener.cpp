/*
 * Builds the store from the bottom up, each layer owning the one beneath it.
 */
#include "app/PrefStoreOpener.h"

#include "platform/store/DataDirectory.h"

namespace ms {

OpenedPrefStore OpenPrefStore(const std::filesystem::path& dataDirectory, std::function<void(std::string)> report,
                              SqlitePrefPersistence::Durability durability, const PersistenceWrapper& wrap) {
  PrepareDataDirectory(dataDirectory);
  // Taken before the database is opened, so a folder held by another game throws before its file
  // is touched.
  DataFolderLock lock = DataFolderLock::Take(dataDirectory);
  auto opened = SqlitePrefPersistence::Open(dataDirectory / kPrefsFileName, std::move(report), durability);
  std::unique_ptr<PrefPersistence> persistence = std::move(opened.persistence);
  // An empty wrapper tests false, leaving the store directly on its database.
  if (wrap) persistence = wrap(std::move(persistence));
  return {std::move(lock), std::make_unique<PrefStore>(std::move(persistence)), std::move(opened.notices)};
}

}  // namespace ms
