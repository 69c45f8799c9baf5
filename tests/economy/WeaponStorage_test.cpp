/*
 * Builds small Android-like directory trees under a temporary root and checks which folder
 * WeaponStorage picks from them for persistent files. The fixture points the storage code at that
 * root before a test body runs; the test then creates app folders, may set the engine's own
 * directory, and asks for the internal, external, listed or required path. The order of calls
 * matters, because a path once chosen is kept even if a better folder appears later. A second
 * Engine on the same tree stands for a restart.
 */
#include "economy/WeaponStorage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Both the folders built here and the paths expected use this id, so they match only while the
// engine under test runs under the same one.
constexpr const char* kApp = HeadlessServices::kDefaultIdentifier;

// A device file system under a temporary root; the engine's own directory lives beside it.
class WeaponStorageTest : public ::testing::Test {
 protected:
  WeaponStorageTest() {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Left in, the slash would act as a path separator and nest the folder, and the final
    // remove_all would leave the outer one behind.
    std::replace(test.begin(), test.end(), '/', '-');  // a table case is named "Case/1"
    base_ = fs::temp_directory_path() / ("weapon-storage-" + std::to_string(::getpid()) + "-" + test);
    // Process ids get reused, and folders left by a killed run would look like parents that
    // already exist.
    fs::remove_all(base_);
    fs::create_directories(root());
    fs::create_directories(engineDirectory());
    WeaponStorage::SetFileSystemRoot(root());
  }
  ~WeaponStorageTest() override { fs::remove_all(base_); }

  fs::path root() const { return base_ / "root"; }
  std::string engineDirectory() const { return (base_ / "engine").string(); }
  // Makes the app's folder that the system creates on install, `parent`/<app id>.
  std::string AppFolder(const fs::path& parent) const {
    // Stops at the app id: the "files" folder in the returned path does not exist yet, so a test
    // can tell whether WeaponStorage created it.
    fs::create_directories(root() / parent / kApp);
    return (root() / parent / kApp / "files").string();
  }
  // Compares the whole line and its level, so a changed wording or severity fails the test.
  bool Logged(LogLevel level, const std::string& text) {
    for (const LogLine& line : engine_.log().lines())
      if (line.level == level && line.text == text) return true;
    return false;
  }

  fs::path base_;
  Engine engine_{WithHeadlessHost()};
};

TEST_F(WeaponStorageTest, WithoutAnAndroidLayoutTheEnginesDirectoryIsTheOnlyChoice) {
  // With neither "storage" nor "data" under the root, this folder must not make the tree count as
  // Android, although its path is one of the external candidates.
  fs::create_directories(root() / "mnt" / "sdcard" / "Android" / "data" / kApp);  // desktops have /mnt too
  EXPECT_EQ(WeaponStorage::persistentDataPathInternal(engine_), std::nullopt) << "no engine directory set yet";
  EXPECT_THAT(WeaponStorage::persistentDataPaths(engine_), IsEmpty());
  EXPECT_EQ(WeaponStorage::persistentDataPath(engine_), std::nullopt);
  try {
    WeaponStorage::RequirePersistentDataPath(engine_);
    FAIL() << "found a folder where there is none";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr("no Android storage under " + root().string()));
    EXPECT_THAT(error.what(), HasSubstr("the engine's persistent-data directory is not set"));
  }

  WeaponStorage::SetEnginePersistentDataPath(engineDirectory());
  EXPECT_EQ(WeaponStorage::persistentDataPathInternal(engine_), engineDirectory());
  EXPECT_EQ(WeaponStorage::persistentDataPathExternal(engine_), std::nullopt);
  EXPECT_THAT(WeaponStorage::persistentDataPaths(engine_), ElementsAre(engineDirectory()));
  EXPECT_EQ(WeaponStorage::RequirePersistentDataPath(engine_), engineDirectory());
  // Being left out of the results is not enough: the candidate must not have been created on the
  // way either.
  EXPECT_FALSE(fs::exists(root() / "mnt" / "sdcard" / "Android" / "data" / kApp / "files"));
}

TEST_F(WeaponStorageTest, InternalStorageIsCreatedAndPreferred) {
  const std::string internal = AppFolder("storage/emulated/0/Android/data");
  const std::string fallback = AppFolder("data/data");
  WeaponStorage::SetEnginePersistentDataPath(engineDirectory());

  EXPECT_EQ(WeaponStorage::persistentDataPathInternal(engine_), internal);
  EXPECT_TRUE(fs::is_directory(internal));
  EXPECT_TRUE(Logged(LogLevel::Info, "creating directory: " + internal));
  EXPECT_FALSE(fs::exists(fallback)) << "the fallback is not probed once the first candidate serves";
  // The list takes one internal folder, so "data/data" is absent even though its app folder
  // exists; the engine's directory comes last.
  EXPECT_THAT(WeaponStorage::persistentDataPaths(engine_), ElementsAre(internal, engineDirectory()));
  EXPECT_EQ(WeaponStorage::persistentDataPath(engine_), internal);
}

TEST_F(WeaponStorageTest, InternalFallsBackToTheAppDataFolder) {
  const std::string fallback = AppFolder("data/data");
  EXPECT_EQ(WeaponStorage::persistentDataPathInternal(engine_), fallback);
  EXPECT_FALSE(fs::exists(root() / "storage")) << "a missing parent is not created";
}

TEST_F(WeaponStorageTest, AFolderThatCannotTakeFilesIsSkippedWithAWarning) {
  const std::string internal = AppFolder("storage/emulated/0/Android/data");
  // A plain file in the folder's place blocks it even for a process running as root, which
  // permission bits would not. The temporary stream closes at the end of this statement, so the
  // file is on disk before the query.
  std::ofstream(internal) << "a file where the folder should be";
  const std::string fallback = AppFolder("data/data");

  EXPECT_EQ(WeaponStorage::persistentDataPathInternal(engine_), fallback);
  EXPECT_TRUE(Logged(LogLevel::Warning, "persistent data path not writable: " + internal));
}

// One row of the table: the cards to create, in creation order, and the parent whose folder must
// win.
struct ExternalCase {
  std::vector<const char*> present;  // external parents that exist, besides the internal ones
  const char* chosen;                // nullptr: none
};

class WeaponStorageExternal : public WeaponStorageTest, public ::testing::WithParamInterface<ExternalCase> {};

TEST_P(WeaponStorageExternal, TakesTheFirstCardThatServes) {
  // Marks the tree as Android. Without it the rows with just "mnt/sdcard", or with no card, would
  // be testing the desktop rule instead.
  fs::create_directories(root() / "storage");
  for (const char* parent : GetParam().present) AppFolder(parent);
  const auto external = WeaponStorage::persistentDataPathExternal(engine_);
  if (!GetParam().chosen) {
    EXPECT_EQ(external, std::nullopt);
    return;
  }
  EXPECT_EQ(external, (root() / GetParam().chosen / kApp / "files").string());
}

// The single-card rows show that each location is accepted on its own. The rows with several cards
// create them in reverse order of preference: mnt, sdcard1, sdcard0 must still give sdcard0, so
// the result cannot come from creation order.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponStorageExternal,
    ::testing::Values(ExternalCase{{"storage/sdcard0/Android/data"}, "storage/sdcard0/Android/data"},
                      ExternalCase{{"storage/sdcard1/Android/data"}, "storage/sdcard1/Android/data"},
                      ExternalCase{{"mnt/sdcard/Android/data"}, "mnt/sdcard/Android/data"},
                      ExternalCase{{"mnt/sdcard/Android/data", "storage/sdcard1/Android/data",
                                    "storage/sdcard0/Android/data"},
                                   "storage/sdcard0/Android/data"},
                      ExternalCase{{"mnt/sdcard/Android/data", "storage/sdcard1/Android/data"},
                                   "storage/sdcard1/Android/data"},
                      ExternalCase{{}, nullptr}));

TEST_F(WeaponStorageTest, ListsInternalExternalAndEngineFoldersOnceEachAndKeepsTheChoice) {
  const std::string internal = AppFolder("data/data");
  const std::string external = AppFolder("storage/sdcard1/Android/data");
  WeaponStorage::SetEnginePersistentDataPath(engineDirectory());
  // This query has to run before the better folder exists, since it settles the choice that is
  // checked next.
  EXPECT_THAT(WeaponStorage::persistentDataPaths(engine_), ElementsAre(internal, external, engineDirectory()));

  // The emulated storage ranks ahead of "data/data", so a fresh lookup would return this folder.
  const std::string better = AppFolder("storage/emulated/0/Android/data");
  EXPECT_EQ(WeaponStorage::persistentDataPath(engine_), internal) << "chosen once per app start";

  Engine restarted{WithHeadlessHost()};
  WeaponStorage::SetFileSystemRoot(root());
  // The engine's directory is now the same folder as the internal choice, which would appear twice
  // if the list did not drop duplicates.
  WeaponStorage::SetEnginePersistentDataPath(better);
  EXPECT_THAT(WeaponStorage::persistentDataPaths(restarted), ElementsAre(better, external));
}

TEST_F(WeaponStorageTest, NamesEveryFolderTriedWhenNoneServes) {
  // Makes the tree count as Android while no app folder exists, so the two internal and three
  // external candidates all fail and have to be named in the error.
  fs::create_directories(root() / "storage");
  try {
    WeaponStorage::RequirePersistentDataPath(engine_);
    FAIL() << "found a folder where there is none";
  } catch (const std::runtime_error& error) {
    for (const char* parent : {"storage/emulated/0/Android/data", "data/data", "storage/sdcard0/Android/data",
                               "storage/sdcard1/Android/data", "mnt/sdcard/Android/data"})
      EXPECT_THAT(error.what(), HasSubstr((root() / parent / kApp / "files").string()));
  }
}

TEST_F(WeaponStorageTest, ProbingWritesNothingBehindAndReportsWhatItCannotUse) {
  // What a run killed while probing left behind; a file of the player's that only looks alike stays.
  std::ofstream(fs::path(engineDirectory()) / ".probe-0123456789abcdef0123456789abcdef");
  // Shares the ".probe-" prefix but lacks the 32 hexadecimal digits that follow it in the leftover
  // above, so a cleanup by prefix alone would wrongly delete it.
  std::ofstream(fs::path(engineDirectory()) / ".probe-notes");
  EXPECT_TRUE(WeaponStorage::IsDirectoryWritable(engineDirectory()));
  // Counts directory entries up to the default-constructed end iterator; the one that remains is
  // the notes file.
  EXPECT_EQ(std::distance(fs::directory_iterator(engineDirectory()), fs::directory_iterator()), 1)
      << "the probe file is deleted, and an earlier one too";
  EXPECT_TRUE(fs::exists(fs::path(engineDirectory()) / ".probe-notes"));
  EXPECT_FALSE(WeaponStorage::IsDirectoryWritable((base_ / "missing").string()));
  // Here the path exists but is not a directory, unlike the missing one before it.
  std::ofstream(base_ / "plain") << "x";
  EXPECT_FALSE(WeaponStorage::IsDirectoryWritable((base_ / "plain").string()));

  EXPECT_EQ(WeaponStorage::GetPersistentDataPath(engine_, {"no", "such", "parent"}), std::nullopt);
  EXPECT_THAT(engine_.log().lines(), IsEmpty()) << "a missing parent is no news";
}

}  // namespace
}  // namespace ms
