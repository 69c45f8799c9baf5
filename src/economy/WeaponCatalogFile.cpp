/*
 * Moves the weapon catalogue between its file and memory and derives the player's loadout from it.
 * Loading resolves the folder, reads the file and parses it; a missing or damaged file leads to
 * the built-in default, while a file that cannot be read is an error that reaches the caller. The
 * loadout step works on the catalogue alone and reports fallbacks as flags, which the combined
 * load-and-derive call turns into log warnings. The remembered folder in the preferences is the
 * state that loading and saving share.
 */
#include "economy/WeaponCatalogFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "economy/WeaponCatalogXml.h"
#include "economy/WeaponStorage.h"
#include "foundation/PrefKeys.h"
#include "platform/store/AtomicFile.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDefaultResource = "Weapon";

// Binary mode keeps the bytes as stored, so offsets in parse errors match the file. An empty file
// is no read error here: it returns an empty string, which the XML reader then rejects as damaged.
std::string ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) throw std::runtime_error("cannot read " + file.string());
  return text.str();
}

// Beside the file, stamped with the local time so that an earlier damaged copy is kept too.
fs::path DamagedName(const fs::path& file, const LocalDateTime& now) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  const std::string stem = file.string() + "." + stamp;
  fs::path aside = stem + ".damaged";
  // Two damaged files within one second would share a stamp, so a counter is added:
  // "Weapons.xml.20240131-235959.damaged", then "Weapons.xml.20240131-235959-2.damaged".
  for (int copy = 2; fs::exists(aside); ++copy) aside = stem + "-" + std::to_string(copy) + ".damaged";
  return aside;
}

// A failed move is logged and swallowed, so the caller still goes on with the default; the damaged
// file then stays in place and the next read meets it again.
void SetAside(Engine& engine, const fs::path& file, std::string_view problem) {
  const fs::path aside = DamagedName(file, engine.services().localNow());
  try {
    MoveFile(file, aside);
    engine.log().Warning(std::string(problem) + "; moved it to " + aside.string() +
                         " and using the default weapon catalogue");
  } catch (const std::runtime_error& error) {
    engine.log().Warning(std::string(problem) + "; it could not be moved aside (" + error.what() +
                         "), using the default weapon catalogue");
  }
}

// Drops the fraction, so 12.9 gives 12 and -3.7 gives -3. NaN and values outside the 32-bit range
// are settled first, because casting them to an integer is undefined.
std::int32_t TruncatedDamage(float damage) {
  if (std::isnan(damage)) return 0;
  // The bound is 2^31 itself, since a float cannot hold 2147483647 exactly.
  if (damage >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (damage <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(damage);
}

// The last equipped weapon of a list, else its first; none for an empty list.
std::optional<std::size_t> ChosenWeapon(const std::vector<Weapons>& list, bool& fellBack) {
  // Counting down makes the last equipped entry win: with entries 0 and 2 equipped the result is
  // 2. The test comes before the decrement, so an empty list ends the loop at once.
  for (std::size_t i = list.size(); i-- > 0;)
    if (list[i].equiped) return i;
  // Set for an empty list too; the log message tells the two cases apart by the list's size.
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
  std::string directory = prefs.GetString(prefkeys::Persistent);
  if (directory.empty()) {
    directory = WeaponStorage::RequirePersistentDataPath(engine);
    // Remembering the folder makes later loads and saves use the same file.
    prefs.SetString(prefkeys::Persistent, directory);
    engine.log().Info("No folder remembered for " + std::string(kFileName) + "; using " + directory);
  }
  return fs::path(directory) / kFileName;
}

WeaponAbstract WeaponCatalogFile::Default(Engine& engine) {
  const std::optional<std::string> text = engine.resources().LoadText(kDefaultResource);
  if (!text)
    throw std::runtime_error("the default weapon catalogue, resource \"Weapon\", is missing from " +
                             engine.resources().root().string());
  return WeaponCatalogXml::Read(*text, engine.resources().Locate(kDefaultResource).string());
}

std::optional<WeaponAbstract> WeaponCatalogFile::Read(Engine& engine, const fs::path& file) {
  if (!fs::exists(file)) return std::nullopt;
  // Read outside the try block, so an unreadable file throws to the caller and is not moved aside
  // as damaged.
  const std::string text = ReadWholeFile(file);
  try {
    return WeaponCatalogXml::Read(text, file.string());
  } catch (const WeaponCatalogError& damage) {
    SetAside(engine, file, damage.what());
    return std::nullopt;
  }
}

void WeaponCatalogFile::Write(const fs::path& file, const WeaponAbstract& catalog) {
  // The whole text is built before the file is touched, so a failure while building it leaves the
  // old file as it was.
  WriteFileAtomically(file, WeaponCatalogXml::Write(catalog));
}

WeaponAbstract WeaponCatalogFile::Load(Engine& engine) {
  if (std::optional<WeaponAbstract> stored = Read(engine, Path(engine))) return std::move(*stored);
  return Default(engine);
}

void WeaponCatalogFile::Save(Engine& engine, const WeaponAbstract& catalog) { Write(Path(engine), catalog); }

// Rifle 2 and shotgun 0 equipped give slots 3 and 8, with slot 3 as the first weapon. With no
// rifles at all, firstWeapon stays 0.
WeaponLoadout WeaponCatalogFile::Loadout(const WeaponAbstract& catalog) {
  const std::vector<Weapons>& rifles = catalog.weapons.rifleWeapons;
  const std::vector<Weapons>& shotguns = catalog.weapons.shotWeapons;
  WeaponLoadout loadout;
  const std::optional<std::size_t> rifle = ChosenWeapon(rifles, loadout.rifleFallback);
  const std::optional<std::size_t> shotgun = ChosenWeapon(shotguns, loadout.shotgunFallback);

  if (rifle) {
    loadout.firstWeapon = static_cast<int>(*rifle) + kFirstRifleSlot;
    loadout.ownedSlots.push_back({loadout.firstWeapon, TruncatedDamage(rifles[*rifle].damage)});
  }
  if (shotgun) {
    const int slot = static_cast<int>(*shotgun) + kFirstShotgunSlot;
    // Long rifle lists run into the shotgun slots: rifle 7 and shotgun 0 both map to slot 8, and
    // the shotgun is then left out.
    if (!rifle || slot != loadout.firstWeapon)
      loadout.ownedSlots.push_back({slot, TruncatedDamage(shotguns[*shotgun].damage)});
  }
  // Insertion order is not slot order once a rifle index passes 7: rifle 9 takes slot 10, while
  // shotgun 0 takes slot 8.
  std::sort(loadout.ownedSlots.begin(), loadout.ownedSlots.end(),
            [](const LoadoutSlot& a, const LoadoutSlot& b) { return a.slot < b.slot; });
  return loadout;
}

WeaponLoadout WeaponCatalogFile::LoadLoadout(Engine& engine, WeaponAbstract& catalog) {
  // If loading throws, the caller's catalogue keeps its previous content.
  catalog = Load(engine);
  WeaponLoadout loadout = Loadout(catalog);
  if (loadout.rifleFallback) LogFallback(engine, catalog.weapons.rifleWeapons.empty(), "rifle");
  if (loadout.shotgunFallback) LogFallback(engine, catalog.weapons.shotWeapons.empty(), "shotgun");
  return loadout;
}

}  // namespace ms
