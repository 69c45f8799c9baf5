// Crash torture: the game is killed with SIGKILL at 200 random moments while it shops and plays
// missions, the first ones while it creates its store and catalogue, each restart on the same data
// directory. After every kill the files must be as a player needs them: the store opens and
// nothing is set aside, the catalogue loads with one equipped rifle and one equipped shotgun, no
// temporary file piles up, and every gold coin is accounted for: a win's gold is never stored
// without its flag, nor a purchase's price without its weapon, in the weapon store or the armory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "economy/WeaponCatalogXml.h"
#include "foundation/PrefKeys.h"
#include "platform/ChildProcess.h"
#include "platform/FileFaults.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefPersistence.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr int kClassicMissions = 90;
constexpr int kStartingGold = 500;
constexpr int kArmoryRifle3Price = 120;
constexpr int kFresherPrice = 120;
constexpr std::size_t kGiftRifle = 2;

int Equipped(const std::vector<Weapons>& list) {
  int equipped = 0;
  for (const Weapons& weapon : list) equipped += weapon.equiped;
  return equipped;
}

// Gold must be what the stored flags account for: the starting grant and 50 n + 200 per win, less
// the armory's rifle 3 and packages (10 grenades each) and, once the store has made its copy for
// this progress, every weapon the catalogue holds bought that the default does not (the gift rifle
// comes free).
int GoldTheFlagsAccountFor(const PrefStore& store, const WeaponAbstract* catalog) {
  int gold = store.GetInt(prefkeys::StartReward, 0) == -1 ? kStartingGold : 0;
  for (int n = 1; n <= kClassicMissions; ++n)
    if (store.GetInt(prefkeys::Level(n), 0) == 1) gold += 50 * n + 200;
  gold -= store.GetInt("rifle3", 0) * kArmoryRifle3Price + store.GetInt("gernade", 0) / 10 * kFresherPrice;
  if (!catalog || store.GetInt(prefkeys::FirstXML, 0) != 1) return gold;
  const WeaponAbstract defaults =
      WeaponCatalogXml::Read(testing_support::ReadBytes(fs::path(MISSIONSHOOTER_ASSETS_DIR) / "Weapon.xml"), "Weapon");
  const auto spent = [](const std::vector<Weapons>& owned, const std::vector<Weapons>& sold, std::size_t gift) {
    int price = 0;
    for (std::size_t i = 0; i < owned.size() && i < sold.size(); ++i)
      if (owned[i].buy && !sold[i].buy && i != gift) price += sold[i].price;
    return price;
  };
  return gold - spent(catalog->weapons.rifleWeapons, defaults.weapons.rifleWeapons, kGiftRifle) -
         spent(catalog->weapons.shotWeapons, defaults.weapons.shotWeapons, defaults.weapons.shotWeapons.size());
}

void CheckTheFilesAfterAKill(const fs::path& directory) {
  // A kill in the first moments of the first start may come before the folder is made.
  if (!fs::exists(directory)) return;
  // Each file the game writes has one temporary name, reused by its next write: nothing piles up.
  // The folder's lock file stays by design.
  const std::set<std::string> leftovers = {std::string(DataFolderLock::kFileName),".Weapons.xml.tmp", ".Weapons.xml.last-good.tmp", ".prefs.sqlite.tmp",
                                           ".prefs.sqlite.tmp-wal", ".prefs.sqlite.tmp-shm", ".prefs.sqlite.tmp-journal",
                                           ".write-probe"};
  std::vector<fs::path> catalogs;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find("damaged"), std::string::npos) << name << " was set aside";
    if (name.starts_with(".")) {
      EXPECT_TRUE(leftovers.contains(name)) << name << " was left behind";
    }
    if (name == "Weapons.xml") catalogs.push_back(entry.path());
  }

  ASSERT_LE(catalogs.size(), 1u);
  auto opened = SqlitePrefPersistence::Open(directory / "prefs.sqlite", [](std::string) {});
  EXPECT_TRUE(opened.notices.empty()) << opened.notices.front();
  const PrefStore store(std::move(opened.persistence));
  // The catalogue as the next start settles it: a change the store recorded is finished first.
  std::optional<WeaponAbstract> catalog;
  const std::string recorded = store.GetString(prefkeys::PendingWeaponsXml);
  if (!recorded.empty()) {
    catalog = WeaponCatalogXml::Read(recorded, "the recorded change");
  } else if (!catalogs.empty()) {
    catalog = WeaponCatalogXml::Read(testing_support::ReadBytes(catalogs[0]), catalogs[0].string());
  }
  EXPECT_EQ(store.GetInt(prefkeys::Gold, 0), GoldTheFlagsAccountFor(store, catalog ? &*catalog : nullptr))
      << "a torn frame or a split purchase";
  if (!catalog) return;
  EXPECT_EQ(Equipped(catalog->weapons.rifleWeapons), 1);
  EXPECT_EQ(Equipped(catalog->weapons.shotWeapons), 1);
}

TEST(CrashTorture, TheGameKilledAtAnyMomentKeepsItsFilesWhole) {
  testing_support::TempFolder folder{"ms-torture"};
  const fs::path directory = folder.path() / "data";
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int wins = 0;
  for (int kill = 0; kill < kKills && !::testing::Test::HasFailure(); ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    testing_support::ChildProcess child(MISSION_TORTURE_CHILD, {directory.string()});
    // Most kills land anywhere in a session or two; some in the first milliseconds of a start.
    const bool early = std::uniform_int_distribution(0, 4)(random) == 0;
    ::usleep(early ? std::uniform_int_distribution(0, 15000)(random) : std::uniform_int_distribution(0, 400000)(random));
    child.Kill();
    std::string line;
    while (child.ReadLine(line)) {
      EXPECT_FALSE(line.starts_with("failed")) << line;
      wins += line.starts_with("won");
    }
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended by itself, status " << status;
    CheckTheFilesAfterAKill(directory);
  }
  RecordProperty("wins", wins);
  EXPECT_GT(wins, 0) << "the kills never let a mission finish";
}

}  // namespace
}  // namespace ms
