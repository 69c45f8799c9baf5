/*
 * Runs the weapon catalogue's load, save and loadout code on real files in a temporary folder made
 * for each test, then checks the returned catalogue, the files left on disk, the preference keys
 * and the log. The folder comes from the Persistent key, which some tests set first and others
 * leave for the first load or save to choose. Two tests interrupt saves, one by failing file steps
 * inside the process and one by killing a child process. The table at the end checks the loadout
 * rules on catalogues built in memory, with no file involved.
 */
#include "economy/WeaponCatalogFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <set>

#include "economy/WeaponCatalogXml.h"
#include "economy/WeaponData.h"
#include "foundation/PrefKeys.h"
#include "platform/ChildProcess.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileFaultInjector.h"
#include "platform/FileFaults.h"

namespace ms {

// Lets a failed match print slots readably. It stays outside the unnamed namespace because
// GoogleTest finds it by argument-dependent lookup, which does not look into an unnamed namespace
// nested in ms.
void PrintTo(const LoadoutSlot& slot, std::ostream* out) { *out << "slot " << slot.slot << " damage " << slot.damage; }

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;


// The gameplay scene on a desktop host, with the game's data directory as the engine's own.
class WeaponCatalogFileTest : public ::testing::Test {
 protected:
  // engine_ is declared before base_ and so is built first; the paths are filled in afterwards, in
  // the body.
  WeaponCatalogFileTest() : engine_(WithHeadlessHost(Options())) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep tests that run in parallel out of each other's
    // folders. The removal that follows clears what an earlier process with the same id may have
    // left.
    base_ = fs::temp_directory_path() / ("weapon-catalog-file-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(base_);
    fs::create_directories(base_ / "root");
    fs::create_directories(dataDirectory());
    // The root and the data path are separate folders, so a file that lands in the wrong one can
    // be told apart. Both are static calls that take no engine, so each test sets them again for
    // its own folder.
    WeaponData::SetFileSystemRoot(base_ / "root");
    WeaponData::SetEnginePersistentDataPath(dataDirectory().string());
  }
  ~WeaponCatalogFileTest() override { fs::remove_all(base_); }

  static EngineOptions Options() {
    EngineOptions options;
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    return options;
  }
  fs::path dataDirectory() const { return base_ / "data"; }
  fs::path catalogFile() const { return dataDirectory() / "Weapons.xml"; }
  PrefStore& prefs() { return engine_.prefs(); }

  Engine engine_;
  fs::path base_;
};

TEST_F(WeaponCatalogFileTest, GameplayLoadReadsThePlayersFileAndLeavesTheStoreKeysAlone) {
  prefs().SetString(prefkeys::Persistent, dataDirectory().string());
  WeaponAbstract player = WeaponCatalogFile::Default(engine_);
  // Makes the player's file differ from the default, so a load that fell back to the default would
  // fail the comparison below.
  player.weapons.rifleWeapons[4].buy = true;
  WeaponCatalogFile::Write(catalogFile(), player);

  EXPECT_EQ(WeaponCatalogFile::Load(engine_), player);
  EXPECT_FALSE(prefs().HasKey(prefkeys::FirstXML));
}

TEST_F(WeaponCatalogFileTest, GameplayLoadWithoutAFileGivesTheDefaultAndWritesNothing) {
  EXPECT_EQ(WeaponCatalogFile::Load(engine_), WeaponCatalogFile::Default(engine_));
  EXPECT_FALSE(prefs().HasKey(prefkeys::FirstXML));
  // Even without a file, the load records the chosen folder under Persistent; it creates nothing
  // in that folder, as the next check shows.
  EXPECT_EQ(prefs().GetString(prefkeys::Persistent), dataDirectory().string())
      << "a mission before any store load chooses the folder as the first run would";
  EXPECT_TRUE(fs::is_empty(dataDirectory()));
}

TEST_F(WeaponCatalogFileTest, AGiftGunSavedInAMissionIsInTheStoreAndTheNextLoadout) {
  WeaponData& store = engine_.CreateObject("WeaponData").AddComponent<WeaponData>();
  // Loads the store before the mission, so the second LoadFile below has to replace catalogue data
  // the store already holds.
  store.LoadFile();

  WeaponAbstract gameplay = WeaponCatalogFile::Load(engine_);
  Weapons& gift = gameplay.weapons.rifleWeapons[2];
  gift.buy = true;
  gift.price = 0;
  gift.equiped = true;
  // Leaves the gift as the one equipped rifle, as it would be after a swap.
  gameplay.weapons.rifleWeapons[0].equiped = false;
  WeaponCatalogFile::Save(engine_, gameplay);

  store.LoadFile();
  EXPECT_EQ(store.weapons, gameplay);
  WeaponAbstract kit;
  // LoadLoadout gives two results from one read: the catalogue through kit and the slots as its
  // return value. Rifle index 2 becomes slot 3, and shotgun index 0 becomes slot 8.
  const WeaponLoadout loadout = WeaponCatalogFile::LoadLoadout(engine_, kit);
  EXPECT_EQ(kit, gameplay);
  EXPECT_EQ(loadout.firstWeapon, 3);
  const int shotgunDamage = static_cast<int>(gameplay.weapons.shotWeapons[0].damage);
  EXPECT_THAT(loadout.ownedSlots,
              ElementsAre(LoadoutSlot{3, static_cast<int>(gift.damage)}, LoadoutSlot{8, shotgunDamage}));
}

TEST_F(WeaponCatalogFileTest, GameplaySaveBeforeAnyStoreLoadWritesToTheChosenFolderNotTheRoot) {
  testing_support::InjectedFaults faults;
  FileFaultInjector::ConfineTo(base_);  // a write anywhere else fails before the disk, counted
  WeaponCatalogFile::Save(engine_, WeaponCatalogFile::Default(engine_));
  EXPECT_EQ(prefs().GetString(prefkeys::Persistent), dataDirectory().string());
  // Compares bytes, not parsed values: saving an unchanged default must reproduce the shipped
  // Weapon.xml exactly, layout included.
  EXPECT_EQ(testing_support::ReadBytes(catalogFile()), testing_support::ReadBytes(fs::path(MISSIONSHOOTER_ASSETS_DIR) / "Weapon.xml"));
  EXPECT_EQ(FileFaultInjector::Escapes(), 0u);
}

TEST_F(WeaponCatalogFileTest, ADamagedFileInAMissionIsSetAsideAndTheMissionGoesOn) {
  prefs().SetString(prefkeys::Persistent, dataDirectory().string());
  // Well-formed XML with the wrong root element, so it is the catalogue's own check that rejects
  // it. The temporary stream closes at the end of this statement, which puts the bytes on disk
  // before the load.
  std::ofstream(catalogFile()) << "<Inventory/>";
  EXPECT_EQ(WeaponCatalogFile::Load(engine_), WeaponCatalogFile::Default(engine_));
  EXPECT_FALSE(fs::exists(catalogFile()));
  // The damaged content survives unchanged under a new name. The match is exact, so it holds only
  // while the engine's clock gives this time.
  EXPECT_EQ(testing_support::ReadBytes(dataDirectory() / "Weapons.xml.20260101-120000.damaged"), "<Inventory/>");
  EXPECT_TRUE(engine_.log().Contains("the root element is <Inventory>, not <WeaponStore>"));
}

// Each write, sync, rename and folder sync of a catalogue save, failed in turn: a fault in the
// file's own write makes the save say which file failed and the next load find the previous
// catalogue (or the whole new one past its rename); a fault in the last good copy leaves the new
// file in place and is said. The first save after the fault is complete.
TEST_F(WeaponCatalogFileTest, AFaultAtAnyStepOfASaveKeepsALoadableCatalogue) {
  testing_support::InjectedFaults faults;
  prefs().SetString(prefkeys::Persistent, dataDirectory().string());
  const WeaponAbstract before = WeaponCatalogFile::Default(engine_);
  WeaponAbstract after = before;
  after.weapons.rifleWeapons[3].buy = true;
  after.weapons.rifleWeapons[3].price = 0;
  for (const FileStep step : {FileStep::Write, FileStep::Sync, FileStep::Rename, FileStep::FolderSync}) {
    // An earlier catalogue has to be in place before counting, so that the measured save replaces
    // a file just as the failing saves below do.
    WeaponCatalogFile::Save(engine_, before);
    const std::uint64_t start = FileFaultInjector::Count(step);
    WeaponCatalogFile::Save(engine_, after);
    // A fault-free save measures how many steps of this kind one save takes, so the loop covers
    // each of them even if the save later gains or loses steps.
    const std::uint64_t steps = FileFaultInjector::Count(step) - start;
    for (std::uint64_t n = 1; n <= steps; ++n) {
      SCOPED_TRACE("step " + std::to_string(static_cast<int>(step)) + " occurrence " + std::to_string(n));
      // Puts the old catalogue back, so the load after the fault can tell old from new. It runs
      // before the fault is armed and so cannot use it up.
      WeaponCatalogFile::Save(engine_, before);
      FileFaultInjector::FailNth(step, n, EIO);
      bool saved = true;
      try {
        WeaponCatalogFile::Save(engine_, after);
      } catch (const std::runtime_error& error) {
        // A save that throws must name the catalogue file. An exception of another type is not
        // caught here and fails the test.
        saved = false;
        EXPECT_THAT(error.what(), HasSubstr(catalogFile().string()));
      }
      const WeaponAbstract loaded = WeaponCatalogFile::Load(engine_);
      if (saved) {
        EXPECT_EQ(loaded, after);
        EXPECT_TRUE(engine_.log().Contains("the last good copy of the weapon catalogue was not kept"));
      } else {
        // Write, sync and rename faults must leave the old catalogue. The folder sync follows the
        // rename, so the new content may already be in place when it fails.
        EXPECT_TRUE(loaded == before || (step == FileStep::FolderSync && loaded == after));
      }
      // Holds whether the save threw or not: a failed save must not leave a pending change in the
      // preferences for later.
      EXPECT_FALSE(prefs().HasKey(prefkeys::PendingWeaponsXml)) << "no change is left recorded";
      WeaponCatalogFile::Save(engine_, after);
      EXPECT_TRUE(WeaponCatalogFile::Load(engine_) == after);
    }
  }
  EXPECT_FALSE(engine_.log().Contains("damaged")) << "nothing was taken for damaged";
}

// A save killed at any moment, between writing the new content and renaming it into place
// included, leaves the previous or the new catalogue whole, and at most one temporary file for each
// file it writes.
TEST_F(WeaponCatalogFileTest, ASaveKilledAtAnyMomentLeavesALoadableCatalogue) {
  // Each run draws a new seed, and the trace prints it so the same draws can be repeated. The
  // exact moment of the kill still depends on scheduling.
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int stored = 0;  // the price of rifle 0 in the file, 0 before the first save
  for (int run = 0; run < 30; ++run) {
    // Each save carries its own number as the price of rifle 0. Passing stored + 1 continues the
    // count across runs, so the price read back tells which save the file came from.
    testing_support::ChildProcess child(CATALOG_KILL_CHILD, {dataDirectory().string(), std::to_string(stored + 1)});
    std::string line;
    int started = stored;
    int saved = stored;
    // started follows the last save announced and saved the last one reported finished. The second
    // pattern is tried only when the first does not match the line.
    const auto read = [&] {
      std::sscanf(line.c_str(), "saving %d", &started) || std::sscanf(line.c_str(), "saved %d", &saved);
    };
    // Reading a random 1 to 12 lines and then sleeping up to 2 ms spreads the kills over different
    // saves and different points within a save.
    for (int lines = std::uniform_int_distribution(1, 12)(random); lines > 0 && child.ReadLine(line); --lines) read();
    ::usleep(std::uniform_int_distribution(0, 2000)(random));
    // Lines written before the kill may still be in the pipe. They are read to the end, or started
    // and saved would lag behind what the file holds.
    child.Kill();
    while (child.ReadLine(line)) read();
    child.Wait();
    // A missing file is allowed only while no save has ever finished. saved starts from stored, so
    // once a catalogue has been read back, a missing file fails here.
    if (!fs::exists(catalogFile())) {
      EXPECT_EQ(saved, 0) << "a finished save is never lost";
      continue;
    }
    // Parses the file directly instead of calling Load, whose fallback to the default would hide a
    // torn file.
    const WeaponAbstract catalog = WeaponCatalogXml::Read(testing_support::ReadBytes(catalogFile()), "Weapons.xml");
    stored = catalog.weapons.rifleWeapons.at(0).price;
    // If the last lines were "saved 7" and "saving 8", the file may hold 7 or 8: the kill can fall
    // before the rename, or after it but before the child reports.
    EXPECT_TRUE(stored == saved || stored == started) << stored << " after saved " << saved << ", started " << started;
    // A save writes the catalogue and its last good copy, each through its one temporary name.
    const fs::path lastGood = WeaponCatalogFile::LastGoodPath(catalogFile());
    const std::set<fs::path> expected = {catalogFile(), lastGood, TemporaryFileFor(catalogFile()),
                                         TemporaryFileFor(lastGood)};
    for (const auto& entry : fs::directory_iterator(dataDirectory()))
      EXPECT_TRUE(expected.contains(entry.path())) << entry.path() << " is left by a killed save";
  }
}

TEST_F(WeaponCatalogFileTest, AMissingDefaultResourceIsNamed) {
  // The fixture created this folder empty, so the lookup of the default catalogue has nothing to
  // find.
  engine_.resources().SetRoot(base_ / "root");
  EXPECT_THAT([&] { WeaponCatalogFile::Default(engine_); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("resource \"Weapon\", is missing")));
}

TEST_F(WeaponCatalogFileTest, NoEquippedWeaponFallsBackToTheFirstOfItsListAndSaysSo) {
  WeaponAbstract unequipped = WeaponCatalogFile::Default(engine_);
  unequipped.weapons.rifleWeapons[0].equiped = false;
  // Rifle 0 and shotgun 0 are the ones the default equips; clearing both leaves each list with
  // nothing equipped.
  unequipped.weapons.shotWeapons[0].equiped = false;
  WeaponCatalogFile::Save(engine_, unequipped);

  WeaponAbstract kit;
  const WeaponLoadout loadout = WeaponCatalogFile::LoadLoadout(engine_, kit);
  EXPECT_EQ(loadout.firstWeapon, 1);
  // The fallback takes index 0 of each list: rifle 0 in slot 1 with damage 150, shotgun 0 in slot
  // 8 with damage 400.
  EXPECT_THAT(loadout.ownedSlots, ElementsAre(LoadoutSlot{1, 150}, LoadoutSlot{8, 400}));
  EXPECT_TRUE(engine_.log().Contains("no equipped rifle; the player gets rifle 0"));
  EXPECT_TRUE(engine_.log().Contains("no equipped shotgun; the player gets shotgun 0"));
}

// ---- The loadout as a table --------------------------------------------------------------------

struct Armed {
  float damage;
  bool equipped;
};

// One row of the table: two weapon lists, whose order decides the slots, and the loadout they must
// give. A fallback flag is true when its list has nothing equipped, which includes an empty list;
// firstWeapon is then 0 if there is no rifle at all.
struct LoadoutCase {
  // Becomes part of the test's name, so it must be unique and made of characters GoogleTest
  // accepts there.
  const char* name;
  std::vector<Armed> rifles;
  std::vector<Armed> shotguns;
  std::vector<LoadoutSlot> owned;
  int firstWeapon;
  bool rifleFallback;
  bool shotgunFallback;
};

// Sets just damage and the equipped flag; the other fields keep their defaults, so a row's result
// rests on these two and the order.
std::vector<Weapons> List(const std::vector<Armed>& armed) {
  std::vector<Weapons> list;
  for (const Armed& a : armed) {
    Weapons weapon;
    weapon.damage = a.damage;
    weapon.equiped = a.equipped;
    list.push_back(weapon);
  }
  return list;
}

// Needs no engine or folder, since Loadout works from the catalogue alone.
class WeaponLoadoutTable : public ::testing::TestWithParam<LoadoutCase> {};

TEST_P(WeaponLoadoutTable, GivesTheEquippedWeaponsTheirSlotsAndDamage) {
  WeaponAbstract catalog;
  catalog.weapons.rifleWeapons = List(GetParam().rifles);
  catalog.weapons.shotWeapons = List(GetParam().shotguns);
  const WeaponLoadout loadout = WeaponCatalogFile::Loadout(catalog);
  EXPECT_THAT(loadout.ownedSlots, ElementsAreArray(GetParam().owned));
  EXPECT_EQ(loadout.firstWeapon, GetParam().firstWeapon);
  EXPECT_EQ(loadout.rifleFallback, GetParam().rifleFallback);
  EXPECT_EQ(loadout.shotgunFallback, GetParam().shotgunFallback);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Casting an infinite or NaN float straight to int is undefined in C++, so the rows expect defined
// results: infinity gives this maximum and NaN gives 0.
constexpr std::int32_t kMaxDamage = std::numeric_limits<std::int32_t>::max();

// Rifle i goes to slot i + 1 and shotgun j to slot j + 8, listed by rising slot. With rifles 1 and
// 3 equipped, the later one wins and takes slot 4. Rifle 7 and shotgun 0 both map to slot 8, where
// the rifle stays and the shotgun is dropped; rifle 8 maps to slot 9 and so follows the shotgun.
// Damage is cut toward zero: 149.9 gives 149 and -2.7 gives -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponLoadoutTable,
    ::testing::Values(
        LoadoutCase{"OneOfEach", {{150, true}, {320, false}}, {{400, true}}, {{1, 150}, {8, 400}}, 1, false, false},
        LoadoutCase{"LastEquippedRifleWins",
                    {{10, false}, {20, true}, {30, false}, {40, true}},
                    {{400, true}},
                    {{4, 40}, {8, 400}},
                    4,
                    false,
                    false},
        LoadoutCase{"DamageIsTruncated", {{149.9f, true}}, {{-2.7f, true}}, {{1, 149}, {8, -2}}, 1, false, false},
        LoadoutCase{"ShotgunJInSlotJPlus8",
                    {{150, true}},
                    {{1, false}, {2, false}, {3, true}, {4, false}},
                    {{1, 150}, {10, 3}},
                    1,
                    false,
                    false},
        LoadoutCase{"NoneEquippedFallsBack",
                    {{150, false}, {320, false}},
                    {{400, false}},
                    {{1, 150}, {8, 400}},
                    1,
                    true,
                    true},
        LoadoutCase{"DamageOutOfIntRange", {{kInf, true}}, {{kNaN, true}}, {{1, kMaxDamage}, {8, 0}}, 1, false, false},
        LoadoutCase{"EighthRifleTakesTheFirstShotgunSlot",
                    {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}, {80, true}},
                    {{400, true}},
                    {{8, 80}},
                    8,
                    false,
                    false},
        LoadoutCase{"NinthRifleSitsAfterTheShotgun",
                    {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}, {8, false},
                     {90, true}},
                    {{400, true}},
                    {{8, 400}, {9, 90}},
                    9,
                    false,
                    false},
        LoadoutCase{"EmptyCatalogue", {}, {}, {}, 0, true, true}),
    [](const ::testing::TestParamInfo<LoadoutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ms
