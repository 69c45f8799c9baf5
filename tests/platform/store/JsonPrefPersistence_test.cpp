/*
 * Checks the JSON persistence by saving through one store and reading the same path through a
 * freshly opened one. The fixture gives each test a temporary folder and remembers what the
 * openings and the writes had to say. From there the tests go through exact values, frames that
 * erase and set, damaged text, a disk that fails for a while and a path that cannot be read. A
 * store is reset or leaves its scope before the file is read back, so the comparison sees what
 * reached the disk.
 */
#include "platform/store/JsonPrefPersistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <limits>

#include "platform/FileFaults.h"
#include "platform/store/FileFaultInjector.h"

namespace ms {
namespace {

using testing_support::InjectedFaults;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using ::testing::HasSubstr;
using ::testing::SizeIs;
namespace fs = std::filesystem;

using Entries = std::vector<std::pair<std::string, PrefValue>>;

class JsonPrefsTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "prefs.json"; }

  // Replaces notices_ with those of this opening, while reports_ goes on growing over all openings
  // of a test. The report callback captures the fixture, so a store must not outlive it.
  std::unique_ptr<PrefStore> OpenStore() {
    auto opened = JsonPrefPersistence::Open(file(), [this](std::string line) { reports_.push_back(std::move(line)); });
    notices_ = opened.notices;
    return std::make_unique<PrefStore>(std::move(opened.persistence));
  }
  // This opens the file again and so overwrites notices_: look at the notices of an earlier
  // opening before calling it.
  Entries ReadBack() { return OpenStore()->Entries(); }
  std::vector<fs::path> SetAsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      if (entry.path().filename().string().starts_with("prefs.json.damaged-")) found.push_back(entry.path());
    return found;
  }

  TempFolder folder_{"ms-json-prefs"};
  std::vector<std::string> notices_;
  std::vector<std::string> reports_;
};

TEST_F(JsonPrefsTest, EveryValueComesBackWithTheSameBits) {
  // Values that a detour through decimal text or a C string could spoil: negative zero, a NaN
  // whose low bits are 0x1234, and "a\0b", given with its length 3 because the constructor would
  // otherwise stop at the NUL.
  const Entries values{
      {"int.min", std::numeric_limits<std::int32_t>::min()},
      {"int.max", std::numeric_limits<std::int32_t>::max()},
      {"float.tenth", 0.1f},
      {"float.negative zero", -0.0f},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.max", FLT_MAX},
      {"float.infinity", -std::numeric_limits<float>::infinity()},
      {"float.nan with payload", std::bit_cast<float>(0x7fc01234u)},
      {"string.empty", std::string()},
      {"string.quotes", std::string(R"(it's "quoted" \ {"values":1})")},
      {"string.unicode", std::string("Жёлтый 漢字 🎯")},
      {"string.nul inside", std::string("a\0b", 3)},
      {"key with \"quotes\" and 🎯", 1},
  };
  {
    auto store = OpenStore();
    for (const auto& [key, value] : values) {
      if (const auto* number = std::get_if<std::int32_t>(&value)) store->SetInt(key, *number);
      else if (const auto* real = std::get_if<float>(&value)) store->SetFloat(key, *real);
      else store->SetString(key, std::get<std::string>(value));
    }
    // Committed before it is deleted, so the second frame has to take out a key that the first one
    // already handed on.
    store->SetInt("deleted", 1);
    store->CommitFrame();
    store->DeleteKey("deleted");
    store->CommitFrame();
  }
  const Entries stored = ReadBack();
  EXPECT_TRUE(notices_.empty());
  ASSERT_THAT(stored, SizeIs(values.size()));
  for (const auto& [key, value] : values) {
    // Looked up by key, since the list above is not in key order.
    const auto it = std::find_if(stored.begin(), stored.end(), [&](const auto& e) { return e.first == key; });
    ASSERT_NE(it, stored.end()) << key;
    // A plain == would not do: a NaN is unequal to itself, and -0.0f equals 0.0f.
    EXPECT_TRUE(SamePrefValue(it->second, value)) << key;
  }
}

TEST_F(JsonPrefsTest, AFrameThatErasesAllAndSetsAgainIsSavedWhole) {
  auto store = OpenStore();
  store->SetInt("gold", 500);
  store->SetInt("level1", 1);
  store->CommitFrame();
  store->DeleteAll();
  // The erase and the new value share one frame: level1 must vanish though no later call names it,
  // and gold must come back as 750, not be erased with the rest.
  store->SetInt("gold", 750);
  store->CommitFrame();
  store.reset();
  EXPECT_EQ(ReadBack(), (Entries{{"gold", 750}}));
}

// Whatever is wrong with the file, it is kept aside byte for byte and the game starts empty, with
// a notice that names both files; the next frame writes a fresh file.
TEST_F(JsonPrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  // Each text goes one step further before it fails: cut short, not an object, another format,
  // another version, no values, then single bad values. 4294967296 is 2 to the 32nd, which would
  // become 0 if it were cut to 32 bits without a check.
  const struct {
    const char* text;
    const char* damage;
  } cases[] = {
      {"{\"format\":\"missionshooter-prefs\",\"version\":1,\"values\":{\"gold\":{\"int\":7", "not JSON"},
      {"", "not JSON"},
      {"[1,2,3]", "not a preferences file"},
      {"{\"format\":\"other\",\"version\":1,\"values\":{}}", "not a preferences file"},
      {"{\"format\":\"missionshooter-prefs\",\"version\":9,\"values\":{}}", "version 9"},
      {"{\"format\":\"missionshooter-prefs\",\"version\":1}", "no values"},
      {"{\"format\":\"missionshooter-prefs\",\"version\":1,\"values\":{\"gold\":{\"int\":4294967296}}}", "out of range"},
      {"{\"format\":\"missionshooter-prefs\",\"version\":1,\"values\":{\"gold\":{\"int\":1.5}}}", "not an integer"},
      {"{\"format\":\"missionshooter-prefs\",\"version\":1,\"values\":{\"gold\":{\"double\":1}}}", "unknown type"},
      {"{\"format\":\"missionshooter-prefs\",\"version\":1,\"values\":{\"gold\":7}}", "no single typed value"},
      {"{\"format\":\"missionshooter-prefs\",\"version\":1,\"values\":{\"s\":{\"float\":\"bits:zz\"}}}", "not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The cases share one folder, so what the case before set aside has to go, or the count of one
    // below would fail.
    for (const fs::path& aside : SetAsideFiles()) fs::remove(aside);
    WriteBytes(file(), c.text);
    auto store = OpenStore();
    EXPECT_TRUE(store->Entries().empty());
    ASSERT_THAT(notices_, SizeIs(1));
    EXPECT_THAT(notices_[0], HasSubstr(c.damage));
    const auto aside = SetAsideFiles();
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_THAT(notices_[0], HasSubstr(aside[0].string()));
    EXPECT_EQ(ReadBytes(aside[0]), c.text);
    store->SetInt("gold", 500);
    store->CommitFrame();
    store.reset();
    // Reading back opens the file once more, so the empty notices checked next belong to the fresh
    // file and not to the damaged one.
    EXPECT_EQ(ReadBack(), (Entries{{"gold", 500}}));
    EXPECT_TRUE(notices_.empty());
  }
}

// A failing disk costs no frame: the failure is reported once, and the first write that succeeds
// holds every frame committed meanwhile. The file meanwhile keeps the last frame that was written.
TEST_F(JsonPrefsTest, FramesCommittedWhileTheDiskFailsAreWrittenOnceItRecovers) {
  InjectedFaults faults;
  auto store = OpenStore();
  store->SetInt("gold", 1);
  store->CommitFrame();
  // The fault has to outlast both commits below. If it struck just once, the second commit would
  // bring the file up to date and the check for gold 1 would fail.
  FileFaultInjector::FailNth(FileStep::Write, 1, ENOSPC, true);
  store->SetInt("gold", 2);
  store->CommitFrame();
  store->SetInt("level1", 1);
  store->CommitFrame();
  // Parses the bytes directly, which leaves the open store and the recorded notices alone.
  EXPECT_EQ(JsonPrefPersistence::Parse(ReadBytes(file())), (std::map<std::string, PrefValue>{{"gold", 1}}));
  ASSERT_THAT(reports_, SizeIs(1));
  EXPECT_THAT(reports_[0], HasSubstr(file().string()));
  FileFaultInjector::Clear();
  // Nothing new is set here: the flush by itself has to write the two frames held back, gold 2 and
  // level1 1.
  store->Flush();
  EXPECT_THAT(reports_.back(), HasSubstr("written again"));
  store.reset();
  EXPECT_EQ(ReadBack(), (Entries{{"gold", 2}, {"level1", 1}}));
}

TEST_F(JsonPrefsTest, AnUnreadableFileIsAnErrorNamingIt) {
  // A folder under the file's name cannot be read as a file. That is no damaged content to set
  // aside, so opening has to throw.
  fs::create_directory(file());
  EXPECT_THROW(
      {
        try {
          OpenStore();
        } catch (const std::runtime_error& error) {
          EXPECT_THAT(error.what(), HasSubstr(file().string()));
          // The inner catch looks at the message; the rethrow lets EXPECT_THROW see the type.
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
}  // namespace ms
