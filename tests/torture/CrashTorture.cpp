// Crash torture: the game is killed with SIGKILL at 200 random moments while it plays missions, the
// first ones while it creates its store and catalogue, each restart on the same data directory.
// After every kill the files must be as a player needs them: the store opens and nothing is set
// aside, the catalogue loads with one equipped rifle and one equipped shotgun, at most one
// temporary file is left, and no frame is torn (a win's gold is never stored without its flag).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "economy/WeaponCatalogXml.h"
#include "foundation/PrefKeys.h"
#include "platform/ChildProcess.h"
#include "platform/FileFaults.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefPersistence.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr int kClassicMissions = 90;
constexpr int kStartingGold = 500;

int Equipped(const std::vector<Weapons>& list) {
  int equipped = 0;
  for (const Weapons& weapon : list) equipped += weapon.equiped;
  return equipped;
}

// Gold must be what the stored flags account for: the starting grant and 50 n + 200 per win.
int GoldTheFlagsAccountFor(const PrefStore& store) {
  int gold = store.GetInt(prefkeys::StartReward, 0) == -1 ? kStartingGold : 0;
  for (int n = 1; n <= kClassicMissions; ++n)
    if (store.GetInt(prefkeys::Level(n), 0) == 1) gold += 50 * n + 200;
  return gold;
}

void CheckTheFilesAfterAKill(const fs::path& directory) {
  // A kill in the first moments of the first start may come before the folder is made.
  if (!fs::exists(directory)) return;
  int temporaries = 0;
  std::vector<fs::path> catalogs;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find("damaged"), std::string::npos) << name << " was set aside";
    temporaries += name.starts_with(".") && name.ends_with(".tmp");
    if (name == "Weapons.xml") catalogs.push_back(entry.path());
  }
  EXPECT_LE(temporaries, 1);

  std::vector<std::string> notices;
  {
    auto opened = SqlitePrefPersistence::Open(directory / "prefs.sqlite", [](std::string) {});
    notices = opened.notices;
    const PrefStore store(std::move(opened.persistence));
    EXPECT_EQ(store.GetInt(prefkeys::Gold, 0), GoldTheFlagsAccountFor(store)) << "a torn frame";
  }
  EXPECT_TRUE(notices.empty()) << notices.front();

  ASSERT_LE(catalogs.size(), 1u);
  if (catalogs.empty()) return;
  const WeaponAbstract catalog =
      WeaponCatalogXml::Read(testing_support::ReadBytes(catalogs[0]), catalogs[0].string());
  EXPECT_EQ(Equipped(catalog.weapons.rifleWeapons), 1);
  EXPECT_EQ(Equipped(catalog.weapons.shotWeapons), 1);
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
