// The browser's store: one JSON file in the data folder, which the page mirrors to IndexedDB
// after every frame (library_storage.js). There is no disk to sync, so the durability asked for
// makes no difference here. The folder's lock keeps to the one game of this page; a second tab is
// kept off by the page's own lock on the mirror.

#include "app/PrefStoreOpener.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/JsonPrefPersistence.h"

namespace ms {

OpenedPrefStore OpenPrefStore(const std::filesystem::path& dataDirectory, std::function<void(std::string)> report,
                              SqlitePrefPersistence::Durability, const PersistenceWrapper& wrap) {
  PrepareDataDirectory(dataDirectory);
  DataFolderLock lock = DataFolderLock::Take(dataDirectory);
  auto opened = JsonPrefPersistence::Open(dataDirectory / "prefs.json", std::move(report));
  std::unique_ptr<PrefPersistence> persistence = std::move(opened.persistence);
  if (wrap) persistence = wrap(std::move(persistence));
  return {std::move(lock), std::make_unique<PrefStore>(std::move(persistence)), std::move(opened.notices)};
}

}  // namespace ms
