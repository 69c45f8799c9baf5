/*
 * Checks the SQLite persistence, from plain round trips to damaged files, full disks and killed
 * processes. The fixture's helpers open one path in a temporary folder and record notices and
 * failure reports; tests then close or flush a store and open the path afresh to see what a later
 * run would find. Expected content often comes from a store with no persistence that receives the
 * same calls. The last part starts a child program, kills it at varying moments and checks that
 * the file holds whole frames up to some point.
 */
#include "platform/store/SqlitePrefPersistence.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>

#include "platform/ChildProcess.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileFaultInjector.h"
#include "platform/FileFaults.h"

namespace ms {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::FileSizeLimit;
using testing_support::WriteBytes;

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Entries = std::vector<std::pair<std::string, PrefValue>>;

void SetValue(PrefStore& store, const std::string& key, const PrefValue& value) {
  // The branches are chosen at compile time because each call takes just its own type: SetInt with
  // a string would not compile.
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(key, v);
        else if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
        else store.SetString(key, v);
      },
      value);
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // An ASSERT leaves this function only; the calling test goes on after the failure.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // On success the pointer is still null, which sqlite3_free ignores. On failure SQLite allocated
  // the text, and its own function has to free it.
  sqlite3_free(error);
  sqlite3_close(db);
}

class SqlitePrefsTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "prefs.sqlite"; }

  std::unique_ptr<SqlitePrefPersistence> OpenPersistence() {
    // The callback captures the fixture, so whatever is opened here must be gone before the test
    // object is. Reports gather over the openings of a test, while the notices are replaced each
    // time.
    auto opened = SqlitePrefPersistence::Open(file(), [this](std::string message) { reports_.push_back(message); });
    notices_ = opened.notices;
    return std::move(opened.persistence);
  }
  std::unique_ptr<PrefStore> OpenStore() { return std::make_unique<PrefStore>(OpenPersistence()); }
  // What a new run of the game finds in the file.
  Entries ReadBack() { return PrefStore(OpenPersistence()).Entries(); }

  TempFolder folder_{"ms-prefs"};
  std::vector<std::string> reports_;
  std::vector<std::string> notices_;
};

TEST_F(SqlitePrefsTest, EveryValueComesBackExactly) {
  // Both the string and the last key contain quotes that would end an SQL literal if they were
  // pasted into a statement. The other values catch a loss of sign, range, NaN bits or bytes after
  // a NUL.
  const Entries values{
      {"int.min", std::numeric_limits<std::int32_t>::min()},
      {"int.max", std::numeric_limits<std::int32_t>::max()},
      {"int.zero", 0},
      {"float.tenth", 0.1f},
      {"float.negative zero", -0.0f},
      {"float.denormal", std::numeric_limits<float>::denorm_min()},
      {"float.max", FLT_MAX},
      {"float.infinity", -std::numeric_limits<float>::infinity()},
      {"float.nan with payload", std::bit_cast<float>(0x7fc01234u)},
      {"string.empty", std::string()},
      {"string.quotes", std::string(R"(it's "quoted"'); DROP TABLE prefs; --)")},
      {"string.unicode", std::string("Жёлтый 漢字 🎯")},
      {"string.nul inside", std::string("a\0b", 3)},
      {"key with 'quotes' and 🎯", 1},
  };
  {
    auto store = OpenStore();
    for (const auto& [key, value] : values) SetValue(*store, key, value);
    store->SetInt("deleted", 1);
    store->CommitFrame();
    // Left without a commit on purpose: closing the store at the end of the block has to save this
    // deletion too.
    store->DeleteKey("deleted");
  }
  const Entries stored = ReadBack();
  EXPECT_TRUE(notices_.empty());
  ASSERT_EQ(stored.size(), values.size());
  for (const auto& [key, value] : values) {
    const auto it = std::find_if(stored.begin(), stored.end(), [&](const auto& e) { return e.first == key; });
    ASSERT_NE(it, stored.end()) << key;
    EXPECT_TRUE(SamePrefValue(it->second, value)) << key;
  }
}

// Many frames queued faster than the disk takes them must land in commit order.
TEST_F(SqlitePrefsTest, QueuedFramesLandInCommitOrder) {
  // The calls depend on nothing but the frame number, so playing them on two stores must give the
  // same content.
  const auto play = [](PrefStore& store) {
    for (int frame = 0; frame < 300; ++frame) {
      // Erases at the start of frames 0, 97, 194 and 291. If a batch landed out of turn, keys
      // would be missing or old ones would return.
      if (frame % 97 == 0) store.DeleteAll();
      const std::string key = "k" + std::to_string(frame % 7);
      store.SetInt("frame", frame);
      store.SetInt(key, frame);
      // Deletes another key than the one just set: frame 10 sets k3 and deletes k6, since 13 % 7
      // is 6.
      if (frame % 5 == 0) store.DeleteKey("k" + std::to_string((frame + 3) % 7));
      // Overwrites the int of the same frame with a string, so frame 11 must leave k4 as "s11".
      if (frame % 11 == 0) store.SetString(key, "s" + std::to_string(frame));
      if (frame % 13 == 0) store.SetFloat("f", static_cast<float>(frame) * 0.1f);
      store.CommitFrame();
    }
  };
  PrefStore model;
  play(model);
  // The temporary store dies at the end of this statement, and with that the queued frames are
  // written before the file is read.
  play(*OpenStore());
  EXPECT_EQ(ReadBack(), model.Entries());
}

// Left unsynced, the store still writes every frame to the file: what a closed store wrote is what
// the next opening reads, synced or not.
TEST_F(SqlitePrefsTest, AnUnsyncedStoreStillSavesEveryFrame) {
  PrefStore model;
  {
    PrefStore store(
        SqlitePrefPersistence::Open(file(), {}, SqlitePrefPersistence::Durability::Unsynced).persistence);
    // Both stores get the same two frames. They end with gold 750 and volume 0.5, while name is
    // saved by the first frame and removed by the second.
    for (PrefStore* target : {&model, &store}) {
      target->SetInt("gold", 750);
      target->SetString("name", "Ana");
      target->CommitFrame();
      target->DeleteKey("name");
      target->SetFloat("volume", 0.5f);
      target->CommitFrame();
    }
  }
  EXPECT_EQ(ReadBack(), model.Entries());
  PrefStore again(SqlitePrefPersistence::Open(file(), {}, SqlitePrefPersistence::Durability::Unsynced).persistence);
  EXPECT_EQ(again.Entries(), model.Entries());
}

TEST_F(SqlitePrefsTest, DeleteAllThenSetInOneFrameIsSaved) {
  {
    auto store = OpenStore();
    store->SetInt("gold", 750);
    store->SetString("name", "player");
  }
  {
    // This store knows gold and name from the file alone, so its erase has to reach rows saved by
    // an earlier run and not just its own pending writes.
    auto store = OpenStore();
    store->DeleteAll();
    store->SetInt("level", 2);
  }
  EXPECT_EQ(ReadBack(), (Entries{{"level", 2}}));
}

TEST_F(SqlitePrefsTest, RowsTheGameDidNotWriteAreSkippedWithAWarning) {
  { OpenStore()->SetInt("good", 1); }
  struct Row {
    const char* key;
    const char* typeAndValue;
  };
  // The first number goes into the type column, the second into the value column. 4294967296 is 2
  // to the 32nd and too wide for an int, 'five' is no number, and 1e300 lies far above the largest
  // float, about 3.4e38.
  const Row rows[] = {{"unknown type", "9, 1"},
                      {"int too big", "0, 4294967296"},
                      {"int as text", "0, 'five'"},
                      {"float too big", "1, 1e300"},
                      {"string as int", "2, 3"}};
  for (const Row& row : rows)
    RunSql(file(), std::string("INSERT INTO prefs VALUES('") + row.key + "', " + row.typeAndValue + ")");

  // A bad row costs itself and nothing else: the good one beside the five is still loaded.
  EXPECT_EQ(ReadBack(), (Entries{{"good", 1}}));
  for (const Row& row : rows)
    EXPECT_THAT(reports_, testing::Contains(HasSubstr(std::string("\"") + row.key + "\""))) << row.key;
}

TEST_F(SqlitePrefsTest, AFolderThatCannotHoldTheFileIsAnError) {
  // A regular file stands where the path needs a folder, so the database can be neither found nor
  // created.
  WriteBytes(folder_.path() / "a file", "not a folder");
  const fs::path inside = folder_.path() / "a file" / "prefs.sqlite";
  try {
    SqlitePrefPersistence::Open(inside);
    FAIL() << "opened a database inside a regular file";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr(inside.string()));
  }
}

// What the player reads when the store cannot be used: the file and the reason in plain words.
TEST_F(SqlitePrefsTest, AStoreThatCannotBeOpenedSaysWhichFileAndWhy) {
  testing_support::InjectedFaults faults;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  // Each case puts its obstacle in place just before the opening. The two disk cases leave the
  // path empty, so they hit the creation of a new store; the link's target is its own name in the
  // same folder, so following it never ends.
  const Case cases[] = {
      {"directory", [](const fs::path& f) { fs::create_directory(f); }, "is a directory"},
      {"full disk",
       [this](const fs::path&) { FileFaultInjector::SetDiskFull(folder_.path(), true); }, "no space left on device"},
      {"failing disk", [](const fs::path&) { FileFaultInjector::FailNth(FileStep::Write, 1, EIO, true); },
       "Input/output error"},
      {"link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
       "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults are cleared before anything else, so that those of the case before do not reach into
    // this one. remove_all then takes away a folder or a link alike, without following the link.
    FileFaultInjector::Clear();
    fs::remove_all(file());
    c.make(file());
    try {
      SqlitePrefPersistence::Open(file());
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(file().string()));
      EXPECT_THAT(error.what(), HasSubstr(c.reason));
    }
  }
}

// A killed first start may leave its half-made store under the temporary name; beside a missing
// store it is thrown away, whatever it holds, and the store opens empty.
// A new store is made the quick way (its table written before the switch to WAL) and holds the same
// bytes as one made the plain way, switched to WAL first.
TEST_F(SqlitePrefsTest, ANewStoreIsTheFileThePlainWayMakes) {
  // Opening a missing file creates it, and the store is closed again by the time its bytes are
  // compared.
  EXPECT_TRUE(ReadBack().empty());
  const fs::path plain = folder_.path() / "plain.sqlite";
  RunSql(plain,
         "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY "
         "NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID");
  // SQLite records WAL mode in the database header, so equal bytes also show that the quick way
  // ended in that mode.
  EXPECT_EQ(ReadBytes(file()), ReadBytes(plain));
  // After a clean close the database file has to stand alone, with its log folded in and no side
  // files left.
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(fs::exists(fs::path(file()) += suffix)) << suffix;
}

TEST_F(SqlitePrefsTest, AStaleTemporaryBesideAMissingStoreIsThrownAway) {
  // The content is not even a database, so a store that tried to go on from it could not open. The
  // journal beside it belongs to the same leftover.
  WriteBytes(TemporaryFileFor(file()), "not a database, the start of one that was killed");
  WriteBytes(fs::path(TemporaryFileFor(file())) += "-journal", "");
  EXPECT_TRUE(ReadBack().empty());
  // A leftover of a first start is no damage to the player's data, so there is nothing to tell.
  EXPECT_TRUE(notices_.empty());
  EXPECT_FALSE(fs::exists(TemporaryFileFor(file())));
}

// The stored keys can be read while the folder takes no files, or while a game writes them, and
// reading them writes nothing.
TEST_F(SqlitePrefsTest, ReadingTheKeysWritesNothingAndNeedsNoWritableFolder) {
  EXPECT_TRUE(SqlitePrefPersistence::ReadAll(file()).empty()) << "no file, no keys";
  auto store = OpenStore();
  store->SetInt("gold", 7);
  // Flushed but not closed: the next read has to find gold while the store still has the file
  // open.
  store->Flush();
  EXPECT_EQ(SqlitePrefPersistence::ReadAll(file()), (Entries{{"gold", 7}})) << "while the game has it open";
  store.reset();
  std::vector<std::string> before;
  for (const auto& entry : fs::directory_iterator(folder_.path())) before.push_back(entry.path().filename().string());
  testing_support::ReadOnlyFolder readOnly(folder_.path());
  // Permission bits do not stop root, for instance, and without a folder that really refuses files
  // the rest would prove nothing.
  if (!readOnly.works()) GTEST_SKIP() << "this host cannot make a folder refuse files";
  EXPECT_EQ(SqlitePrefPersistence::ReadAll(file()), (Entries{{"gold", 7}}));
  std::vector<std::string> after;
  for (const auto& entry : fs::directory_iterator(folder_.path())) after.push_back(entry.path().filename().string());
  // The same names as before mean that reading left no log, index or journal behind.
  EXPECT_EQ(after, before);
}

TEST_F(SqlitePrefsTest, AReadOnlyStoreSaysSo) {
  { OpenStore()->SetInt("gold", 1); }
  fs::permissions(file(), fs::perms::owner_read);
  // Asks the system instead of looking at the permission bits, because root may write in spite of
  // them.
  if (::access(file().c_str(), W_OK) == 0) GTEST_SKIP() << "root writes read-only files";
  try {
    SqlitePrefPersistence::Open(file());
    ADD_FAILURE() << "opened";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr(file().string()));
    EXPECT_THAT(error.what(), HasSubstr("read-only"));
  }
}

// A run killed inside a transaction of the old rollback journal leaves the journal "hot" beside
// the file. Made here by copying the pair while a transaction that spilled to the file is open.
void LeaveHotJournal(const fs::path& file, bool committedGold) {
  const fs::path source = fs::path(file) += ".source";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
  // With a cache of one page SQLite must write changed pages to the file before the commit, and
  // the rollback journal keeps what is needed to undo them.
  sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1", nullptr, nullptr, nullptr);
  if (committedGold)
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
                 "WITHOUT ROWID; INSERT INTO prefs VALUES('gold', 0, 5)",
                 nullptr, nullptr, nullptr);
  // Inserts 3000 rows of 500 random bytes, about 1.5 MB, far more than the cache holds. The
  // transaction stays open, so the file now contains pages that were never committed.
  ASSERT_EQ(sqlite3_exec(db, "BEGIN; CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                             "FROM n WHERE i < 3000) INSERT INTO filler SELECT randomblob(500) FROM n",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  fs::copy_file(source, file);
  // SQLite finds a journal by its name, so the copy has to carry the name of the copied database
  // plus "-journal".
  fs::copy_file(fs::path(source) += "-journal", fs::path(file) += "-journal");
  // Ends the transaction in the source alone; the copies stay as a killed run would have left
  // them.
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  fs::remove(source);
}

TEST_F(SqlitePrefsTest, AHotJournalOfAKilledRunIsRolledBack) {
  for (const bool committedGold : {false, true}) {
    SCOPED_TRACE(committedGold ? "a store with gold" : "a store being created");
    // Clears away the files of the round before, since copy_file refuses to overwrite.
    fs::remove_all(folder_.path());
    fs::create_directory(folder_.path());
    LeaveHotJournal(file(), committedGold);
    // Secures the premise: with an empty journal there would be nothing to roll back, and the test
    // would show nothing.
    ASSERT_GT(fs::file_size(fs::path(file()) += "-journal"), 0u);
    EXPECT_EQ(ReadBack(), committedGold ? Entries({{"gold", 5}}) : Entries());
    EXPECT_TRUE(notices_.empty()) << "nothing is taken for damaged";
  }
}

// ---- Damaged files ------------------------------------------------------------------------------

struct DamageCase {
  // Becomes the end of the test's name, where GoogleTest accepts letters, digits and underscores.
  const char* name;
  // Puts the damage at the given path. A plain function pointer is enough, as the lambdas in the
  // table below capture nothing.
  void (*make)(const fs::path& file);
};

std::string RandomBytes(std::size_t size, unsigned seed) {
  // The standard fixes the sequence of mt19937 for a given seed, so a failing case meets the same
  // bytes on the next run.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void MakeRandomBytesWithWal(const fs::path& file) {
  WriteBytes(file, RandomBytes(8192, 1));
  // The log is filled with other bytes than the database, so the test can tell that each was kept
  // under its own name.
  WriteBytes(fs::path(file) += "-wal", RandomBytes(4096, 2));
}

void MakeTruncatedDatabase(const fs::path& file) {
  {
    PrefStore store(SqlitePrefPersistence::Open(file).persistence);
    // Closing the store brings the 400 rows, some 80,000 bytes of values, into the database file
    // before it is cut.
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  // Cutting it in half keeps the header at the front intact while pages it relies on are missing.
  fs::resize_file(file, fs::file_size(file) / 2);
}

// A header whose schema format number no SQLite knows: "unsupported file format".
void MakeUnknownSchemaFormat(const fs::path& file) {
  { PrefStore(SqlitePrefPersistence::Open(file).persistence).SetInt("gold", 1); }
  // Opened for reading and writing so that the file keeps its content; with `out` alone it would
  // be emptied.
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  // The SQLite header keeps its schema format number in the four bytes from offset 44. The rest of
  // the file stays valid.
  bytes.seekp(44);
  bytes.write("\xff\xff\xff\xff", 4);
}

void MakeForeignPrefsTable(const fs::path& file) {
  // A healthy database, but its table has other columns than the store's. It is somebody's data
  // all the same and has to be kept.
  RunSql(file, "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('someone else', 12)");
}

// "prefs.sqlite.damaged-YYYYMMDD-HHMMSS"
bool IsDatedAsideName(const std::string& name) {
  const std::string prefix = "prefs.sqlite.damaged-";
  // A name without the prefix gives an empty stamp, which the length check turns down.
  const std::string stamp = name.starts_with(prefix) ? name.substr(prefix.size()) : "";
  // Eight digits, a hyphen and six digits make 15 characters, with the hyphen at index 8. The log
  // set aside with a file ends in "-wal", is therefore too long, and is not counted as a second
  // damaged file.
  if (stamp.size() != 15 || stamp[8] != '-') return false;
  for (std::size_t i = 0; i < stamp.size(); ++i)
    if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
  return true;
}

class DamagedFileTest : public SqlitePrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsSetAsideUntouchedAndTheStoreStartsEmpty) {
  GetParam().make(file());
  const fs::path wal = fs::path(file()) += "-wal";
  // Read before the opening, which moves the files away and puts a new store in their place.
  const std::string original = ReadBytes(file());
  const bool hadWal = fs::exists(wal);
  const std::string originalWal = hadWal ? ReadBytes(wal) : "";

  auto persistence = OpenPersistence();
  EXPECT_TRUE(persistence->LoadAll().empty());

  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(folder_.path()))
    if (IsDatedAsideName(entry.path().filename().string())) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept under a dated name";
  // Compared as booleans: a failure would otherwise print kilobytes of binary.
  EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the damaged file is kept byte for byte";
  if (hadWal) {
    EXPECT_TRUE(ReadBytes(fs::path(aside[0]) += "-wal") == originalWal) << "its WAL moves with it";
  }
  ASSERT_EQ(notices_.size(), 1u);
  // The name set aside begins with this very path and goes on with ".damaged-", so the space makes
  // sure that the original file is named by itself.
  EXPECT_THAT(notices_[0], HasSubstr(file().string() + " "));
  EXPECT_THAT(notices_[0], HasSubstr(aside[0].string()));

  // The temporary store takes over the persistence, and its destruction at the end of the
  // statement saves gold.
  PrefStore(std::move(persistence)).SetInt("gold", 250);
  EXPECT_EQ(ReadBack(), (Entries{{"gold", 250}})) << "the fresh file works";
  EXPECT_TRUE(notices_.empty());
}

// An empty file counts as damage here, although SQLite itself would accept one as a new database.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileTest,
                         ::testing::Values(DamageCase{"EmptyFile", [](const fs::path& f) { WriteBytes(f, ""); }},
                                           DamageCase{"OneByte", [](const fs::path& f) { WriteBytes(f, "S"); }},
                                           DamageCase{"RandomBytes", MakeRandomBytesWithWal},
                                           DamageCase{"TruncatedDatabase", MakeTruncatedDatabase},
                                           DamageCase{"UnknownSchemaFormat", MakeUnknownSchemaFormat},
                                           DamageCase{"ForeignPrefsTable", MakeForeignPrefsTable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, TwoDamagedFilesInTheSameSecondAreBothKept) {
  WriteBytes(file(), RandomBytes(4096, 3));
  OpenPersistence();
  // Overwrites the fresh store that the first opening made. The second opening normally falls
  // within the same second, so the time alone cannot keep the two names apart.
  WriteBytes(file(), RandomBytes(4096, 4));
  OpenPersistence();
  int kept = 0;
  // Counts by prefix instead of the strict date pattern, because a second file of the same second
  // needs a name of a different form.
  for (const auto& entry : fs::directory_iterator(folder_.path()))
    kept += entry.path().filename().string().starts_with("prefs.sqlite.damaged-");
  EXPECT_EQ(kept, 2);
}

// ---- Write failures -----------------------------------------------------------------------------

class FullDiskTest : public SqlitePrefsTest {
 protected:
  // An empty folder and a store in it that has saved one frame, gold 1.
  std::unique_ptr<PrefStore> StoreWithOneSavedFrame() {
    // Emptied here and not just once per test, because a test may ask for a new store many times
    // over.
    fs::remove_all(folder_.path());
    fs::create_directory(folder_.path());
    auto store = OpenStore();
    store->SetInt("gold", 1);
    // Brings the frame to disk before a caller sets a limit or a fault, so that later failures
    // cannot touch it.
    store->Flush();
    return store;
  }
  // From now until the limit goes: room for what the file holds now, not for a big frame.
  FileSizeLimit DiskNearlyFull() const {
    const fs::path wal = fs::path(file()) += "-wal";
    // Takes the larger of the database and its log, which may not exist, and adds 8192 bytes. The
    // 262144 bytes of big_ cannot fit into that, while a small write may.
    return FileSizeLimit(std::max(fs::file_size(file()), fs::exists(wal) ? fs::file_size(wal) : 0) + 8192);
  }
  int ReportsContaining(const std::string& text) const {
    return static_cast<int>(std::count_if(reports_.begin(), reports_.end(),
                                          [&](const std::string& r) { return r.find(text) != std::string::npos; }));
  }
  const std::string big_ = std::string(256 * 1024, 'x');
};

TEST_F(FullDiskTest, FramesAreKeptAndSavedWhenThereIsRoomAgain) {
  auto store = StoreWithOneSavedFrame();
  {
    const FileSizeLimit full = DiskNearlyFull();
    store->SetString("big", big_);
    // Two frames fail under the limit: one with the big string and gold 2, and one that sets gold
    // to 3.
    store->SetInt("gold", 2);
    store->CommitFrame();
    store->SetInt("gold", 3);
    store->Flush();
    EXPECT_EQ(ReportsContaining("could not save the preferences to " + file().string()), 1)
        << "reported once, however many frames fail";
  }
  // The limit ended with the block. This flush brings no new change, so it shows that the held
  // frames are tried again, and gold 3 below shows that they land in order.
  store->Flush();
  EXPECT_EQ(ReportsContaining("again"), 1);
  store.reset();
  EXPECT_EQ(ReadBack(), (Entries{{"big", big_}, {"gold", 3}}));
}

// Each write and sync of a frame's commit and flush, failed in turn: the frames saved before stay
// loadable, the failure is reported once, and the first flush after the fault saves the frame.
TEST_F(FullDiskTest, AFaultAtAnyWriteOrSyncOfACommitLosesNothing) {
  testing_support::InjectedFaults faults;
  const std::string pages(12 * 1024, 'p');  // a frame of several pages
  const auto commitAndFlush = [&](PrefStore& store) {
    store.SetString("big", pages);
    store.SetInt("gold", 2);
    store.Flush();
  };
  for (const FileStep step : {FileStep::Write, FileStep::Sync}) {
    std::uint64_t steps = 0;
    {
      auto store = StoreWithOneSavedFrame();
      const std::uint64_t before = FileFaultInjector::Count(step);
      commitAndFlush(*store);
      // A run without faults counts the steps to fail later. The count is taken before the store
      // closes, so the steps of closing are left out: 10 before and 14 after would give n from 1
      // to 4.
      steps = FileFaultInjector::Count(step) - before;
    }
    // With no steps counted the loop below would be empty and the test would pass without a single
    // fault.
    ASSERT_GE(steps, 1u);
    for (std::uint64_t n = 1; n <= steps; ++n) {
      for (const int error : {ENOSPC, EIO}) {
        SCOPED_TRACE((step == FileStep::Write ? "write " : "sync ") + std::to_string(n) + " " + std::strerror(error));
        FileFaultInjector::Clear();
        // Reports add up over openings, and the limit of one applies to a single fault.
        reports_.clear();
        auto store = StoreWithOneSavedFrame();
        // Set only after the first frame is saved, so that n counts the steps of the second one.
        FileFaultInjector::FailNth(step, n, error);
        commitAndFlush(*store);
        EXPECT_LE(ReportsContaining("could not save"), 1);
        // Proves that the fault really struck; otherwise this round would have tested a commit
        // that went well.
        EXPECT_EQ(FileFaultInjector::Injected(), 1u);
        // Opens the file a second time while the first store still holds its unsaved frame. Big
        // beside gold 1, or gold 2 without big, would be half a frame.
        const Entries seen = ReadBack();
        EXPECT_TRUE(seen == (Entries{{"gold", 1}}) || seen == (Entries{{"big", pages}, {"gold", 2}}))
            << "another run reads the frame before the fault or the whole new one";
        EXPECT_TRUE(notices_.empty());
        FileFaultInjector::Clear();
        store->Flush();
        store.reset();
        EXPECT_EQ(ReadBack(), (Entries{{"big", pages}, {"gold", 2}}));
        EXPECT_TRUE(notices_.empty());
      }
    }
  }
}

TEST_F(FullDiskTest, ClosingBeforeThereIsRoomReportsTheLostFrames) {
  auto store = StoreWithOneSavedFrame();
  {
    const FileSizeLimit full = DiskNearlyFull();
    store->SetString("big", big_);
    store->SetInt("gold", 2);
    // Closed inside the block, while the limit still holds: the destructor makes the last attempt,
    // and it must fail. Both values were set without a commit between them, hence the one lost
    // frame in the report.
    store.reset();
  }
  EXPECT_EQ(ReportsContaining("could not save the last 1 frame of preferences"), 1);
  EXPECT_EQ(ReadBack(), (Entries{{"gold", 1}})) << "the file keeps the frames saved before";
}

// ---- Other processes ----------------------------------------------------------------------------

// The stand-in game of prefs_kill_child.cpp.
class ChildGame : public testing_support::ChildProcess {
 public:
  explicit ChildGame(std::vector<std::string> args) : ChildProcess(PREFS_KILL_CHILD, std::move(args)) {}
};

// The child's progress as it reports it: the frames it started to commit and those it flushed.
struct ChildProgress {
  int lastCommit;
  int lastFlushed;
  // The output gives two bounds: a flushed frame must be in the file, and a frame whose commit was
  // never announced cannot be. Lines of another form are passed over, as sscanf then reads no
  // number.
  void Read(const std::string& line) {
    int frame = 0;
    if (std::sscanf(line.c_str(), "commit %d", &frame) == 1) lastCommit = frame;
    else if (std::sscanf(line.c_str(), "flushed %d", &frame) == 1) lastFlushed = frame;
  }
};

// What the stand-in's file holds after frame `last`, -1 for none (the frame rule of prefs_kill_child).
Entries ExpectedAfterFrame(int last) {
  PrefStore expected;
  if (last < 0) return {};
  // Twenty keys carry the same frame number, so k0 alone tells which frame was saved, and a
  // half-written frame would show up in the others.
  for (int k = 0; k < 20; ++k) expected.SetInt("k" + std::to_string(k), last);
  // The t keys start anew every ten frames: after frame 12 there are t0 to t2 with 10 to 12, after
  // frame 49 there are t0 to t9 with 40 to 49.
  for (int frame = last - last % 10; frame <= last; ++frame) expected.SetInt("t" + std::to_string(frame % 10), frame);
  // A long string whose letter changes with the frame, for example 'x' for frame 49, as 49 % 26 is
  // 23.
  expected.SetString("s", std::string(3000, static_cast<char>('a' + last % 26)));
  return expected.Entries();
}

TEST_F(SqlitePrefsTest, AnotherProcessReadsWhatAProcessSavedBeforeQuitting) {
  for (int run = 0; run < 2; ++run) {
    // Each run plays 25 frames, so the first ends at frame 24 and the second, going on from the
    // file, at 49.
    ChildGame child({file().string(), "25"});
    std::string line;
    while (child.ReadLine(line)) {}
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  EXPECT_EQ(ReadBack(), ExpectedAfterFrame(49)) << "the second run continued from the first";
}

TEST_F(SqlitePrefsTest, AKilledGameLeavesAPrefixOfWholeFrames) {
  // Carried from run to run: each child goes on from the frame that the one before left in the
  // file.
  int stored = -1;
  std::mt19937 random(7);
  for (int run = 0; run < 20; ++run) {
    const int killAfter = std::uniform_int_distribution(1, 300)(random);
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " frames");
    ChildGame child({file().string()});
    // Starts from the stored frame, so the bounds below also hold for a child that is killed
    // before it reports anything.
    ChildProgress progress{stored, stored};
    std::string line;
    while (progress.lastCommit - stored < killAfter && child.ReadLine(line)) progress.Read(line);
    // Lines sent before the kill may still be waiting, and the loop after it reads them. Without
    // them lastCommit could be too low and a correctly saved frame would look impossible.
    child.Kill();
    while (child.ReadLine(line)) progress.Read(line);
    const int status = child.Wait();
    // The child must have died from this signal; one that quit or crashed by itself would not test
    // a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    PrefStore store(OpenPersistence());
    EXPECT_TRUE(notices_.empty()) << "a killed game's file is never taken for damaged";
    stored = store.GetInt("k0", -1);
    EXPECT_EQ(store.Entries(), ExpectedAfterFrame(stored)) << "frame " << stored << " is whole";
    EXPECT_GE(stored, progress.lastFlushed) << "a flushed frame is never lost";
    EXPECT_LE(stored, progress.lastCommit);
  }
}

// A phone kills the game at its very first start as often as later: a store killed while it is
// being created, at any moment, opens at the next start with no frame lost that was flushed.
TEST_F(SqlitePrefsTest, AGameKilledInItsFirstMillisecondsLeavesAStoreThatOpens) {
  // The seed differs from one test run to the next, and the trace prints it so that the same
  // delays can be tried again.
  const unsigned base = std::random_device()();
  for (unsigned run = 0; run < 40; ++run) {
    const unsigned seed = base + run;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    fs::remove_all(folder_.path());
    fs::create_directory(folder_.path());
    // The first child meets an empty folder, the second the store as it was left after the first
    // kill and the opening that checked it.
    for (int start = 0; start < 2; ++start) {
      ChildGame child({file().string()});
      ::usleep(std::uniform_int_distribution(0, 12000)(random));
      // Comes at most about 12 milliseconds after the start, possibly before the child has created
      // anything at all.
      child.Kill();
      std::string line;
      ChildProgress progress{-1, -1};
      while (child.ReadLine(line)) progress.Read(line);
      child.Wait();

      PrefStore store(OpenPersistence());
      EXPECT_TRUE(notices_.empty()) << "a killed first start is never taken for damaged";
      // A store without frames gives -1 here, for which the expected content is empty, so a kill
      // before the first commit passes as well.
      const int stored = store.GetInt("k0", -1);
      EXPECT_EQ(store.Entries(), ExpectedAfterFrame(stored));
      EXPECT_GE(stored, progress.lastFlushed);
    }
  }
}

}  // namespace
}  // namespace ms
