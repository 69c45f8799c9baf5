/*
 * Reads, writes and repairs the weapon catalogue on disk, and turns it into the player's starting
 * slots. A save records the new bytes in the preference store and flushes them, then replaces the
 * file and its last good copy, then drops the record; a load begins by finishing a record left
 * behind, so that order must hold. Damaged bytes are set aside and the last good copy takes their
 * place, or the default resource serves when that copy is unusable. The functions keep no state
 * between calls: it lives in the files and the store.
 */
#include "economy/WeaponCatalogFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "economy/WeaponCatalogXml.h"
#include "economy/WeaponStorage.h"
#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/AtomicFile.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDefaultResource = "Weapon";

// Beside the file, stamped with the local time so that an earlier copy set aside is kept too.
fs::path AsideName(Engine& engine, const fs::path& file, std::string_view kind) {
  const LocalDateTime now = engine.services().localNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  const std::string stem = file.string() + "." + stamp;
  const std::string suffix = "." + std::string(kind);
  fs::path aside = stem + suffix;
  // The stamp is only as fine as a second, so a name already taken gets a number:
  // "<stamp>.damaged" is followed by "<stamp>-2.damaged", then "<stamp>-3.damaged".
  for (int copy = 2; fs::exists(aside); ++copy) aside = stem + "-" + std::to_string(copy) + suffix;
  return aside;
}

// The last good copy, when it is a catalogue; a damaged copy is said, not used.
std::optional<std::string> GoodCopy(Engine& engine, const fs::path& file) {
  const fs::path copy = WeaponCatalogFile::LastGoodPath(file);
  try {
    std::optional<std::string> bytes = ReadFileIfPresent(copy, WeaponCatalogFile::kLargestFile);
    if (!bytes) return std::nullopt;
    // Parsed only to prove that the copy is a catalogue; the result is dropped and the raw bytes
    // are returned, so the file is restored byte for byte.
    WeaponCatalogXml::Read(*bytes, copy.string());
    return bytes;
  } catch (const std::runtime_error& error) {
    // WeaponCatalogError derives from std::runtime_error, so a copy that cannot be read and one
    // that does not parse both end here.
    engine.log().Warning(std::string("The last good weapon catalogue cannot be used either: ") + error.what());
    return std::nullopt;
  }
}

// Keeps the damaged bytes beside the file and puts the last good copy in its place, the file never
// missing in between; with no good copy the file itself is moved aside and counts as missing.
std::optional<WeaponAbstract> Recover(Engine& engine, const fs::path& file, const std::string& damaged,
                                      std::string_view problem) {
  const fs::path aside = AsideName(engine, file, "damaged");
  const std::optional<std::string> copy = GoodCopy(engine, file);
  try {
    if (copy) {
      // The damaged bytes go aside before the file is overwritten: if this write throws, the file
      // still holds them.
      WriteFileAtomically(aside, damaged);
      WriteFileAtomically(file, *copy);
      engine.log().Warning(std::string(problem) + "; kept it as " + aside.string() +
                           " and went back to the last good catalogue, " +
                           WeaponCatalogFile::LastGoodPath(file).string());
      return WeaponCatalogXml::Read(*copy, file.string());
    }
    MoveFile(file, aside);
    engine.log().Warning(std::string(problem) + "; moved it to " + aside.string() +
                         " and using the default weapon catalogue");
  } catch (const std::runtime_error& error) {
    engine.log().Warning(std::string(problem) + "; it could not be set aside (" + error.what() +
                         "), using the default weapon catalogue");
  }
  // Reached after the move and also after a failure to set the file aside; Load answers the empty
  // result with the default catalogue.
  return std::nullopt;
}

// Casting NaN or a float outside the 32-bit range to an integer is undefined, so those cases are
// answered before the cast. The upper test uses 2147483648 because a float cannot hold 2147483647
// exactly. For example, 34.9 gives 34, -2.7 gives -2, and 3e9 gives 2147483647.
std::int32_t TruncatedDamage(float damage) {
  if (std::isnan(damage)) return 0;
  if (damage >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (damage <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(damage);
}

// The last equipped weapon of a list, else its first; none for an empty list.
std::optional<std::size_t> ChosenWeapon(const std::vector<Weapons>& list, bool& fellBack) {
  // The decrement sits inside the test, so the unsigned index never wraps below 0: a list of three
  // is visited as 2, 1, 0. With weapons 0 and 2 both equipped, 2 is returned.
  for (std::size_t i = list.size(); i-- > 0;)
    if (list[i].equiped) return i;
  // Set for an empty list as well; LoadLoadout passes LogFallback whether the list was empty,
  // which picks the wording.
  fellBack = true;
  if (list.empty()) return std::nullopt;
  return 0;
}

void LogFallback(Engine& engine, bool empty, std::string_view category) {
  if (empty)
    engine.log().Warning("The weapon catalogue has no " + std::string(category) + "; the player gets none");
  else
    engine.log().Warning("The weapon catalogue has no equipped " + std::string(category) + "; the player gets " +
                         std::string(category) + " 0");
}

}  // namespace

fs::path WeaponCatalogFile::Path(Engine& engine) {
  PrefStore& prefs = engine.prefs();
  const std::string remembered = prefs.GetString(prefkeys::Persistent);
  if (remembered.empty()) {
    const std::string directory = WeaponStorage::RequirePersistentDataPath(engine);
    prefs.SetString(prefkeys::Persistent, directory);
    engine.log().Info("No folder remembered for " + std::string(kFileName) + "; using " + directory);
    return fs::path(directory) / kFileName;
  }
  const std::string directory = WeaponStorage::ResolveRemembered(engine, remembered);
  // The store is written again only when the folder differs, so repeated calls with an unchanged
  // folder neither write nor log here.
  if (directory != remembered) {
    prefs.SetString(prefkeys::Persistent, directory);
    engine.log().Info("The folder remembered for " + std::string(kFileName) + ", " + remembered +
                      ", is not this data folder's (moved, copied or restored); using " + directory);
  }
  return fs::path(directory) / kFileName;
}

std::optional<fs::path> WeaponCatalogFile::RememberedPath(Engine& engine) {
  const std::string remembered = engine.prefs().GetString(prefkeys::Persistent);
  if (remembered.empty()) return std::nullopt;
  return fs::path(WeaponStorage::ResolveRemembered(engine, remembered)) / kFileName;
}

std::string WeaponCatalogFile::PeekBytes(Engine& engine) {
  const std::optional<fs::path> file = RememberedPath(engine);
  if (!file) return {};
  try {
    return ReadFileIfPresent(*file, kLargestFile).value_or(std::string());
  } catch (const std::runtime_error&) {
    return {};
  }
}

fs::path WeaponCatalogFile::LastGoodPath(const fs::path& file) {
  fs::path copy = file;
  copy += kLastGoodSuffix;
  return copy;
}

WeaponAbstract WeaponCatalogFile::Default(Engine& engine) {
  const std::optional<std::string> text = engine.resources().LoadText(kDefaultResource);
  if (!text)
    throw std::runtime_error("the default weapon catalogue, resource \"Weapon\", is missing from " +
                             engine.resources().root().string());
  return WeaponCatalogXml::Read(*text, engine.resources().Locate(kDefaultResource).string());
}

std::optional<WeaponAbstract> WeaponCatalogFile::Read(Engine& engine, const fs::path& file) {
  // Kept outside the try: a file that exists but cannot be read throws to the caller and stays
  // where it is. Only bytes that were read and failed to parse go to Recover.
  const std::optional<std::string> text = ReadFileIfPresent(file, kLargestFile);
  if (!text) return std::nullopt;
  try {
    return WeaponCatalogXml::Read(*text, file.string());
  } catch (const WeaponCatalogError& damage) {
    return Recover(engine, file, *text, damage.what());
  }
}

std::string WeaponCatalogFile::Write(const fs::path& file, const WeaponAbstract& catalog) {
  return WriteBytes(file, WeaponCatalogXml::Write(catalog));
}

// Needs no Engine, which lets WeaponCatalogSaves run it as background work; a problem with the
// copy is therefore returned as text for the caller to log. The file is replaced first, so when
// that fails the exception leaves before the last good copy is touched.
std::string WeaponCatalogFile::WriteBytes(const fs::path& file, std::string_view bytes) {
  WriteFileAtomically(file, bytes);
  try {
    WriteFileAtomically(LastGoodPath(file), bytes);
  } catch (const std::runtime_error& error) {
    return std::string("the last good copy of the weapon catalogue was not kept: ") + error.what();
  }
  return {};
}

void WeaponCatalogFile::WriteFirstCopy(Engine& engine, const fs::path& file, const WeaponAbstract& defaults) {
  const std::string bytes = WeaponCatalogXml::Write(defaults);
  const std::optional<std::string> held = ReadFileIfPresent(file, kLargestFile);
  // A file that already holds exactly the default bytes is not set aside, but it is still written
  // again below, which also renews its last good copy.
  if (held && *held != bytes) {
    const fs::path aside = AsideName(engine, file, "replaced");
    MoveFile(file, aside);
    engine.log().Warning(file.string() + " held a weapon catalogue the store had no record of; it was moved to " +
                         aside.string() + " and the default catalogue is copied in its place");
  }
  if (const std::string copyProblem = WriteBytes(file, bytes); !copyProblem.empty()) engine.log().Warning(copyProblem);
}

bool WeaponCatalogFile::RecordChange(Engine& engine, std::string_view bytes) {
  engine.prefs().SetString(prefkeys::PendingWeaponsXml, bytes);
  return engine.prefs().Flush();
}

// The deletion is not flushed here. If the run stops before it is stored, the next load finds the
// record again and writes the same catalogue once more.
void WeaponCatalogFile::ClearChange(Engine& engine) { engine.prefs().DeleteKey(prefkeys::PendingWeaponsXml); }

void WeaponCatalogFile::FinishRecordedChange(Engine& engine) {
  PrefStore& prefs = engine.prefs();
  const PrefValue* recorded = prefs.Find(prefkeys::PendingWeaponsXml);
  if (!recorded) return;
  // Null when the key holds a number or another type; the throw below sends that case down the
  // same path as text that does not parse.
  const auto* bytes = std::get_if<std::string>(recorded);
  try {
    if (!bytes) throw WeaponCatalogError("it is not text");
    // Parsed before the file is touched, so a broken record cannot replace a good catalogue.
    WeaponCatalogXml::Read(*bytes, prefkeys::PendingWeaponsXml);
  } catch (const WeaponCatalogError& error) {
    engine.log().Warning(std::string("The weapon catalogue change left unsaved by the last run is not a catalogue (") +
                         error.what() + "); it is dropped");
    ClearChange(engine);
    return;
  }
  const fs::path file = Path(engine);
  // If this throws, the record has not been cleared yet, so a later load tries the same change
  // again.
  const std::string copyProblem = WriteBytes(file, *bytes);
  if (!copyProblem.empty()) engine.log().Warning(copyProblem);
  engine.log().Info("Saved the weapon catalogue change that the last run left unsaved to " + file.string());
  ClearChange(engine);
}

WeaponAbstract WeaponCatalogFile::Load(Engine& engine) {
  // Has to come before the read, which would otherwise return the catalogue from before the
  // interrupted save.
  FinishRecordedChange(engine);
  if (std::optional<WeaponAbstract> stored = Read(engine, Path(engine))) return std::move(*stored);
  return Default(engine);
}

void WeaponCatalogFile::Save(Engine& engine, const WeaponAbstract& catalog) {
  const fs::path file = Path(engine);
  const std::string bytes = WeaponCatalogXml::Write(catalog);
  if (!RecordChange(engine, bytes)) {
    // RecordChange set the key before its flush failed. Left in place, the record could be stored
    // by a later flush, and the next load would then apply a change that this call reports as not
    // saved. The failed file write below clears it for the same reason.
    ClearChange(engine);
    throw std::runtime_error("cannot save " + file.string() + ": the change could not be stored first");
  }
  std::string copyProblem;
  try {
    copyProblem = WriteBytes(file, bytes);
  } catch (const std::runtime_error&) {
    ClearChange(engine);
    throw;
  }
  ClearChange(engine);
  if (!copyProblem.empty()) engine.log().Warning(copyProblem);
}

WeaponLoadout WeaponCatalogFile::Loadout(const WeaponAbstract& catalog) {
  const std::vector<Weapons>& rifles = catalog.weapons.rifleWeapons;
  const std::vector<Weapons>& shotguns = catalog.weapons.shotWeapons;
  WeaponLoadout loadout;
  const std::optional<std::size_t> rifle = ChosenWeapon(rifles, loadout.rifleFallback);
  const std::optional<std::size_t> shotgun = ChosenWeapon(shotguns, loadout.shotgunFallback);

  // Without any rifle, firstWeapon stays 0 even when a shotgun is given.
  if (rifle) {
    loadout.firstWeapon = static_cast<int>(*rifle) + kFirstRifleSlot;
    loadout.ownedSlots.push_back({loadout.firstWeapon, TruncatedDamage(rifles[*rifle].damage)});
  }
  if (shotgun) {
    const int slot = static_cast<int>(*shotgun) + kFirstShotgunSlot;
    // Slots can meet because rifles count from 1 and shotguns from 8: rifle 7 and shotgun 0 both
    // map to slot 8, and the shotgun is then left out. In the usual case, such as rifle 2 and
    // shotgun 1, slots 3 and 9 are both owned.
    if (!rifle || slot != loadout.firstWeapon)
      loadout.ownedSlots.push_back({slot, TruncatedDamage(shotguns[*shotgun].damage)});
  }
  // Changes the order only when the rifle's slot lies past the shotgun's: rifle 9 takes slot 10
  // and shotgun 0 takes slot 8.
  std::sort(loadout.ownedSlots.begin(), loadout.ownedSlots.end(),
            [](const LoadoutSlot& a, const LoadoutSlot& b) { return a.slot < b.slot; });
  return loadout;
}

WeaponLoadout WeaponCatalogFile::LoadLoadout(Engine& engine, WeaponAbstract& catalog) {
  catalog = Load(engine);
  WeaponLoadout loadout = Loadout(catalog);
  if (loadout.rifleFallback) LogFallback(engine, catalog.weapons.rifleWeapons.empty(), "rifle");
  if (loadout.shotgunFallback) LogFallback(engine, catalog.weapons.shotWeapons.empty(), "shotgun");
  return loadout;
}

}  // namespace ms
