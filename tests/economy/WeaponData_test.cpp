#include "economy/WeaponData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "economy/WeaponCatalogFile.h"
#include "economy/WeaponCatalogXml.h"
#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/FileFaults.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/store/FileFaultInjector.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;


// Sorted because directory iteration has no defined order, while the callers compare against an
// exact list.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The store of the menu scene on a desktop host: no Android layout under the file-system root, the
// game's data directory as the engine's persistent-data directory. Restart() starts the app again
// with the same store values and files.
class WeaponDataTest : public ::testing::Test {
 protected:
  // The process id and test name keep parallel runs apart, and remove_all() clears what a killed
  // run with the same id may have left. Both folders exist before Start() hands them to the store.
  WeaponDataTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    base_ = fs::temp_directory_path() / ("weapon-data-" + std::to_string(::getpid()) + "-" + test->name());
    fs::remove_all(base_);
    fs::create_directories(root());
    fs::create_directories(dataDirectory());
    Start(std::make_unique<PrefStore>());
  }
  // The engine goes first, so the store component is gone before its files are deleted.
  ~WeaponDataTest() override {
    engine_.reset();
    fs::remove_all(base_);
  }

  // Takes over the preferences and builds a fresh engine around them. The two paths are set by
  // static calls, not on the component, so they are in place before the store is added. The old
  // store_ pointer must not be used once engine_ is replaced.
  void Start(std::unique_ptr<PrefStore> prefs) {
    EngineOptions options;
    options.prefs = std::move(prefs);
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    engine_ = std::make_unique<Engine>(WithHeadlessHost(std::move(options)));
    WeaponData::SetFileSystemRoot(root());
    WeaponData::SetEnginePersistentDataPath(dataDirectory().string());
    store_ = &engine_->CreateObject("WeaponData").AddComponent<WeaponData>();
  }
  // The old preferences belong to the engine, so they are copied before engine_.reset() destroys
  // them. Each value keeps its stored type, since a number copied as text would not read back as a
  // number. The old engine is gone before Start() builds the next, so two never exist at once.
  void Restart() {
    auto prefs = std::make_unique<PrefStore>();
    for (const auto& [key, value] : this->prefs().Entries()) {
      if (const auto* text = std::get_if<std::string>(&value)) prefs->SetString(key, *text);
      else if (const auto* number = std::get_if<std::int32_t>(&value)) prefs->SetInt(key, *number);
      else prefs->SetFloat(key, std::get<float>(value));
    }
    engine_.reset();
    Start(std::move(prefs));
  }

  fs::path root() const { return base_ / "root"; }
  fs::path dataDirectory() const { return base_ / "data"; }
  fs::path catalogFile() const { return dataDirectory() / "Weapons.xml"; }
  PrefStore& prefs() { return engine_->prefs(); }
  WeaponAbstract Default() { return WeaponCatalogFile::Default(*engine_); }
  static std::string DefaultText() { return testing_support::ReadBytes(fs::path(MISSIONSHOOTER_ASSETS_DIR) / "Weapon.xml"); }

  // What a purchase in the store does to the catalogue.
  void BuyRifle(std::size_t index) {
    // Changes the catalogue in memory; the file follows with SaveFile(). at() throws for an index
    // past the end, so a shorter default catalogue fails the test instead of being written out of
    // bounds.
    store_->weapons.weapons.rifleWeapons.at(index).buy = true;
    store_->weapons.weapons.rifleWeapons.at(index).price = 0;
  }

  fs::path base_;
  std::unique_ptr<Engine> engine_;
  // Owned by the engine and set again by each Start().
  WeaponData* store_ = nullptr;
};

TEST_F(WeaponDataTest, FirstRunCopiesTheDefaultCatalogueAndRemembersTheFolder) {
  store_->LoadFile();
  EXPECT_EQ(prefs().GetInt(prefkeys::FirstXML), 1);
  EXPECT_EQ(prefs().GetString(prefkeys::Persistent), dataDirectory().string());
  EXPECT_EQ(testing_support::ReadBytes(catalogFile()), DefaultText());
  EXPECT_THAT(FileNames(dataDirectory()), ElementsAre("Weapons.xml", "Weapons.xml.last-good"))
      << "no temporary file left behind";
  EXPECT_EQ(testing_support::ReadBytes(dataDirectory() / "Weapons.xml.last-good"), DefaultText());
  EXPECT_EQ(store_->weapons, Default());
}

// The first copy is remembered only once it is on disk: a copy that failed (a full disk) is made
// again by the next load.
TEST_F(WeaponDataTest, AFailedFirstCopyLeavesTheFirstRunToTheNextLoad) {
  testing_support::InjectedFaults faults;
  FileFaultInjector::SetDiskFull(dataDirectory(), true);
  EXPECT_THROW(store_->LoadFile(), std::runtime_error);
  EXPECT_FALSE(prefs().HasKey(prefkeys::FirstXML));
  FileFaultInjector::SetDiskFull(dataDirectory(), false);
  store_->LoadFile();
  EXPECT_EQ(prefs().GetInt(prefkeys::FirstXML), 1);
  EXPECT_EQ(testing_support::ReadBytes(catalogFile()), DefaultText());
}

// The store remembers the catalogue's folder as it was typed when it was chosen; the data folder
// may since have been moved, copied or restored, or the game started from another working folder.
// Each keeps its own catalogue and the player's purchases.
TEST_F(WeaponDataTest, ADataFolderMovedOrCopiedKeepsItsOwnCatalogue) {
  struct Case {
    const char* name;
    std::string remembered;  // "persistent" as the store holds it
    bool oldFolderKept;      // a copy (the old folder still there, with its own file) or a move
  };
  const Case cases[] = {
      {"moved", "", false},
      {"copied", "", true},
      {"relative", "data", false},
      {"gone", "/nonexistent/missionshooter", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    fs::remove_all(dataDirectory());
    fs::create_directories(dataDirectory());
    Restart();
    store_->LoadFile();
    BuyRifle(3);
    store_->SaveFile();
    const std::string bought = testing_support::ReadBytes(catalogFile());

    const fs::path moved = base_ / (std::string(c.name) + "-moved");
    fs::copy(dataDirectory(), moved);
    if (!c.oldFolderKept) fs::remove_all(dataDirectory());
    if (!c.remembered.empty()) prefs().SetString(prefkeys::Persistent, c.remembered);
    Restart();
    WeaponData::SetEnginePersistentDataPath(moved.string());
    store_->LoadFile();
    EXPECT_TRUE(store_->weapons.weapons.rifleWeapons[3].buy) << "the purchase is kept";
    EXPECT_TRUE(testing_support::ReadBytes(moved / "Weapons.xml") == bought) << "the moved file is read, not replaced";
    EXPECT_EQ(prefs().GetString(prefkeys::Persistent), moved.string());
    BuyRifle(4);
    store_->SaveFile();
    EXPECT_TRUE(WeaponCatalogXml::Read(testing_support::ReadBytes(moved / "Weapons.xml"), "moved")
                    .weapons.rifleWeapons[4]
                    .buy);
    if (c.oldFolderKept) {
      EXPECT_TRUE(testing_support::ReadBytes(catalogFile()) == bought) << "the original is untouched";
    }
  }
}

// The store's keys erased (a new version) while the player's file stays: the default copy does
// not silently take its place; the old catalogue is set aside and the log says where.
TEST_F(WeaponDataTest, TheFirstCopySetsAPlayersCatalogueAsideInsteadOfOverwritingIt) {
  store_->LoadFile();
  BuyRifle(5);
  store_->SaveFile();
  const std::string players = testing_support::ReadBytes(catalogFile());
  prefs().DeleteAll();

  Restart();
  store_->LoadFile();
  EXPECT_EQ(store_->weapons, Default());
  EXPECT_EQ(testing_support::ReadBytes(catalogFile()), DefaultText());
  const fs::path aside = dataDirectory() / "Weapons.xml.20260101-120000.replaced";
  EXPECT_EQ(testing_support::ReadBytes(aside), players);
  EXPECT_TRUE(engine_->log().Contains("moved to " + aside.string()));

  prefs().DeleteAll();
  store_->LoadFile();
  EXPECT_THAT(FileNames(dataDirectory()), ElementsAre("Weapons.xml", "Weapons.xml.20260101-120000.replaced",
                                                      "Weapons.xml.last-good"))
      << "a file equal to the default is nothing to keep";
}

TEST_F(WeaponDataTest, FirstRunOnADeviceUsesTheAppStorageFolder) {
  // The app's folder exists but its "files" subfolder does not, so the load has to create that
  // before it can copy the catalogue.
  const fs::path app = root() / "storage/emulated/0/Android/data" / HeadlessServices::kDefaultIdentifier;
  fs::create_directories(app);
  store_->LoadFile();
  EXPECT_EQ(prefs().GetString(prefkeys::Persistent), (app / "files").string());
  EXPECT_EQ(testing_support::ReadBytes(app / "files" / "Weapons.xml"), DefaultText());
  EXPECT_FALSE(fs::exists(catalogFile()));
}

TEST_F(WeaponDataTest, LaterRunsReadThePlayersFile) {
  store_->LoadFile();
  BuyRifle(3);
  store_->SaveFile();
  // A copy, because Restart() destroys the store that holds the original.
  const WeaponAbstract bought = store_->weapons;

  Restart();
  store_->LoadFile();
  EXPECT_EQ(store_->weapons, bought);
  EXPECT_EQ(testing_support::ReadBytes(catalogFile()), WeaponCatalogXml::Write(bought));
}

TEST_F(WeaponDataTest, AFileLostBetweenRunsShowsTheDefaultAndIsCopiedAgainByTheNextLoad) {
  store_->LoadFile();
  BuyRifle(2);
  store_->SaveFile();
  // The preferences still say that a first run took place, so the next load looks for a file that
  // is gone.
  fs::remove(catalogFile());

  Restart();
  store_->LoadFile();
  EXPECT_EQ(store_->weapons, Default());
  // Back at 0, the flag sends the following load down the first-run path, which copies the default
  // file again.
  EXPECT_EQ(prefs().GetInt(prefkeys::FirstXML), 0);
  EXPECT_FALSE(fs::exists(catalogFile())) << "the missing-file load writes nothing";

  store_->LoadFile();
  EXPECT_EQ(prefs().GetInt(prefkeys::FirstXML), 1);
  EXPECT_EQ(testing_support::ReadBytes(catalogFile()), DefaultText());
}

TEST_F(WeaponDataTest, SaveReplacesTheFileInOneStepInsteadOfRewritingIt) {
  store_->LoadFile();
  // A second name for the old file: rewriting in place would change what it shows too.
  fs::create_hard_link(catalogFile(), dataDirectory() / "held");
  BuyRifle(5);
  store_->SaveFile();
  EXPECT_EQ(testing_support::ReadBytes(dataDirectory() / "held"), DefaultText());
  EXPECT_EQ(testing_support::ReadBytes(catalogFile()), WeaponCatalogXml::Write(store_->weapons));
  EXPECT_THAT(FileNames(dataDirectory()), ElementsAre("Weapons.xml", "Weapons.xml.last-good", "held"));
}

// One flipped bit in the file costs nothing: the last good copy written beside it takes its place.
TEST_F(WeaponDataTest, ADamagedFileFallsBackToTheLastGoodCatalogue) {
  store_->LoadFile();
  BuyRifle(3);
  store_->SaveFile();
  const WeaponAbstract bought = store_->weapons;
  std::string bytes = testing_support::ReadBytes(catalogFile());
  bytes[bytes.find("<Bought>")] ^= 0x01;  // "<Bought>" becomes "=Bought>"
  testing_support::WriteBytes(catalogFile(), bytes);

  Restart();
  store_->LoadFile();
  EXPECT_EQ(store_->weapons, bought);
  EXPECT_EQ(prefs().GetInt(prefkeys::FirstXML), 1);
  EXPECT_EQ(testing_support::ReadBytes(catalogFile()), WeaponCatalogXml::Write(bought));
  EXPECT_EQ(testing_support::ReadBytes(dataDirectory() / "Weapons.xml.20260101-120000.damaged"), bytes);
  EXPECT_TRUE(engine_->log().Contains("went back to the last good catalogue, " +
                                      (dataDirectory() / "Weapons.xml.last-good").string()));
}

TEST_F(WeaponDataTest, ADamagedFileWithNoGoodCopyIsSetAsideAndTheDefaultShown) {
  store_->LoadFile();
  fs::remove(dataDirectory() / "Weapons.xml.last-good");
  const std::string damaged = "<?xml version=\"1.0\"?>\n<WeaponStore>\n  <Weapons>\n    <Rifle>";
  std::ofstream(catalogFile(), std::ios::binary) << damaged;

  Restart();
  EXPECT_NO_THROW(store_->LoadFile());
  EXPECT_EQ(store_->weapons, Default());
  EXPECT_EQ(prefs().GetInt(prefkeys::FirstXML), 0);
  const fs::path aside = dataDirectory() / "Weapons.xml.20260101-120000.damaged";
  EXPECT_EQ(testing_support::ReadBytes(aside), damaged);
  EXPECT_TRUE(engine_->log().Contains(catalogFile().string() + ": line 4")) << "the warning names the file";
  EXPECT_TRUE(engine_->log().Contains("moved it to " + aside.string()));

  store_->LoadFile();
  EXPECT_EQ(testing_support::ReadBytes(catalogFile()), DefaultText()) << "the next load copies the default again";

  std::ofstream(catalogFile(), std::ios::binary) << "not xml";
  store_->LoadFile();
  EXPECT_EQ(testing_support::ReadBytes(aside), damaged) << "an earlier damaged copy is kept";
  EXPECT_EQ(testing_support::ReadBytes(dataDirectory() / "Weapons.xml.20260101-120000-2.damaged"), "not xml");
}

// The file layer is confined to the test's folder: a write anywhere else (the file-system root,
// the working folder) fails before it reaches the disk and is counted.
TEST_F(WeaponDataTest, AnEmptyRememberedFolderIsChosenAgainAndNeverTheFileSystemRoot) {
  testing_support::InjectedFaults faults;
  FileFaultInjector::ConfineTo(base_);
  prefs().SetInt(prefkeys::FirstXML, 1);  // a store load once ran but no folder was remembered
  store_->LoadFile();
  EXPECT_EQ(prefs().GetString(prefkeys::Persistent), dataDirectory().string());
  EXPECT_EQ(store_->weapons, Default());

  BuyRifle(1);
  store_->SaveFile();
  EXPECT_EQ(testing_support::ReadBytes(catalogFile()), WeaponCatalogXml::Write(store_->weapons));
  EXPECT_EQ(FileFaultInjector::Escapes(), 0u);
}

TEST_F(WeaponDataTest, WithNoWritableFolderLoadAndSaveFailClearlyAndChangeNothing) {
  testing_support::InjectedFaults faults;
  FileFaultInjector::ConfineTo(base_);
  WeaponData::SetEnginePersistentDataPath("");
  EXPECT_THAT([&] { store_->LoadFile(); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("no writable folder for Weapons.xml")));
  EXPECT_FALSE(prefs().HasKey(prefkeys::FirstXML)) << "the next load tries the first run again";
  EXPECT_FALSE(prefs().HasKey(prefkeys::Persistent));

  prefs().SetInt(prefkeys::FirstXML, 1);
  EXPECT_THROW(store_->LoadFile(), std::runtime_error);
  store_->weapons = Default();
  EXPECT_THROW(store_->SaveFile(), std::runtime_error);
  EXPECT_FALSE(prefs().HasKey(prefkeys::Persistent));
  EXPECT_EQ(FileFaultInjector::Escapes(), 0u) << "nothing was tried outside the test's folder";
}

}  // namespace
}  // namespace ms
