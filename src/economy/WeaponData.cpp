#include "economy/WeaponData.h"

#include "economy/WeaponCatalogFile.h"
#include "foundation/PrefKeys.h"
#include "platform/Engine.h"

namespace ms {

void WeaponData::LoadFile() {
  PrefStore& prefs = engine().prefs();
  if (prefs.GetInt(prefkeys::FirstXML, 0) != 1) {
    // The keys are written once the copy is on disk, so a failed copy is tried again next time.
    WeaponAbstract defaults = WeaponCatalogFile::Default(engine());
    const std::string directory = WeaponStorage::RequirePersistentDataPath(engine());
    WeaponCatalogFile::Write(std::filesystem::path(directory) / WeaponCatalogFile::kFileName, defaults);
    prefs.SetString(prefkeys::Persistent, directory);
    prefs.SetInt(prefkeys::FirstXML, 1);
    weapons = std::move(defaults);
    return;
  }
  if (std::optional<WeaponAbstract> stored = WeaponCatalogFile::Read(engine(), WeaponCatalogFile::Path(engine()))) {
    weapons = std::move(*stored);
    return;
  }
  prefs.SetInt(prefkeys::FirstXML, 0);
  weapons = WeaponCatalogFile::Default(engine());
}

void WeaponData::SaveFile() { WeaponCatalogFile::Save(engine(), weapons); }

}  // namespace ms
