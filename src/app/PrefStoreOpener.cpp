#include "app/PrefStoreOpener.h"

#include "platform/DataDirectory.h"

namespace ms {

OpenedPrefStore OpenPrefStore(const std::filesystem::path& dataDirectory, std::function<void(std::string)> report,
                              SqlitePrefPersistence::Durability durability) {
  PrepareDataDirectory(dataDirectory);
  auto opened = SqlitePrefPersistence::Open(dataDirectory / "prefs.sqlite", std::move(report), durability);
  return {std::make_unique<PrefStore>(std::move(opened.persistence)), std::move(opened.notices)};
}

}  // namespace ms
