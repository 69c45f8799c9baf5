/*
 * Checks that preferences survive closing, damage, a full disk and a kill. The fixture owns one
 * database file in a temporary folder; tests change it through a PrefStore, close that store and
 * read the file through a new one with ReadBack. Some expected content comes from a second store
 * without persistence that gets the same calls. Each opening replaces the collected notices, while
 * reports pile up over the whole test.
 */
#include "platform/SqlitePrefPersistence.h"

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
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

#include "platform/FileFaults.h"

namespace ms {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::FileSizeLimit;

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Entries = std::vector<std::pair<std::string, PrefValue>>;

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void SetValue(PrefStore& store, const std::string& key, const PrefValue& value) {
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
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

class SqlitePrefsTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "prefs.sqlite"; }

  std::unique_ptr<SqlitePrefPersistence> OpenPersistence() {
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
    // Deleted after the commit and left uncommitted, so closing the store has to save it; a
    // surviving row would break the size check below.
    store->DeleteKey("deleted");
  }
  const Entries stored = ReadBack();
  EXPECT_TRUE(notices_.empty());
  ASSERT_EQ(stored.size(), values.size());
  for (const auto& [key, value] : values) {
    const auto it = std::find_if(stored.begin(), stored.end(), [&](const auto& e) { return e.first == key; });
    ASSERT_NE(it, stored.end()) << key;
    // Plain == would take -0.0 for 0.0 and find a NaN unequal to itself.
    EXPECT_TRUE(SamePrefValue(it->second, value)) << key;
  }
}

// Many frames queued faster than the disk takes them must land in commit order.
TEST_F(SqlitePrefsTest, QueuedFramesLandInCommitOrder) {
  const auto play = [](PrefStore& store) {
    for (int frame = 0; frame < 300; ++frame) {
      // The last wipe falls on frame 291 (3 * 97), so only frames 291 to 299 shape the result: k4
      // is set at 291, deleted at 295 ((295 + 3) % 7 = 4) and set again at 298. Applying these out
      // of order could lose it.
      if (frame % 97 == 0) store.DeleteAll();
      const std::string key = "k" + std::to_string(frame % 7);
      store.SetInt("frame", frame);
      store.SetInt(key, frame);
      if (frame % 5 == 0) store.DeleteKey("k" + std::to_string((frame + 3) % 7));
      if (frame % 11 == 0) store.SetString(key, "s" + std::to_string(frame));
      if (frame % 13 == 0) store.SetFloat("f", static_cast<float>(frame) * 0.1f);
      store.CommitFrame();
    }
  };
  PrefStore model;
  play(model);
  // The temporary store is destroyed at the end of this statement, so it is closed before the file
  // is read back.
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
    // No CommitFrame here or in the next block: closing the store has to save the open frame.
    auto store = OpenStore();
    store->SetInt("gold", 750);
    store->SetString("name", "player");
  }
  {
    auto store = OpenStore();
    // The wipe must land before the new value: the other order would leave an empty file, and a
    // dropped wipe would leave gold and name behind.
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
  // The first number is the type column: 0 for int, 1 for float, 2 for string. 4294967296 is 2^32,
  // past the int32 maximum of 2147483647, and 1e300 exceeds the largest float, about 3.4e38.
  const Row rows[] = {{"unknown type", "9, 1"},
                      {"int too big", "0, 4294967296"},
                      {"int as text", "0, 'five'"},
                      {"float too big", "1, 1e300"},
                      {"string as int", "2, 3"}};
  for (const Row& row : rows)
    RunSql(file(), std::string("INSERT INTO prefs VALUES('") + row.key + "', " + row.typeAndValue + ")");

  EXPECT_EQ(ReadBack(), (Entries{{"good", 1}}));
  for (const Row& row : rows)
    EXPECT_THAT(reports_, testing::Contains(HasSubstr(std::string("\"") + row.key + "\""))) << row.key;
}

TEST_F(SqlitePrefsTest, AFolderThatCannotHoldTheFileIsAnError) {
  WriteBytes(folder_.path() / "a file", "not a folder");
  const fs::path inside = folder_.path() / "a file" / "prefs.sqlite";
  try {
    SqlitePrefPersistence::Open(inside);
    FAIL() << "opened a database inside a regular file";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), HasSubstr(inside.string()));
  }
}

// ---- Damaged files ------------------------------------------------------------------------------

struct DamageCase {
  const char* name;
  void (*make)(const fs::path& file);
};

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void MakeRandomBytesWithWal(const fs::path& file) {
  WriteBytes(file, RandomBytes(8192, 1));
  // Appending with += gives prefs.sqlite-wal beside the database, the name SQLite uses for its
  // write-ahead log; the / operator would name a child of the file.
  WriteBytes(fs::path(file) += "-wal", RandomBytes(4096, 2));
}

void MakeTruncatedDatabase(const fs::path& file) {
  {
    PrefStore store(SqlitePrefPersistence::Open(file).persistence);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  // The store must be closed first, hence the block above. Its values alone come to 80,000 bytes
  // (400 * 200), so halving the file cuts off content but keeps the beginning.
  fs::resize_file(file, fs::file_size(file) / 2);
}

// Valid SQLite, so only the table's columns show that the game did not write it.
void MakeForeignPrefsTable(const fs::path& file) {
  RunSql(file, "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('someone else', 12)");
}

// "prefs.sqlite.damaged-YYYYMMDD-HHMMSS"
bool IsDatedAsideName(const std::string& name) {
  const std::string prefix = "prefs.sqlite.damaged-";
  const std::string stamp = name.starts_with(prefix) ? name.substr(prefix.size()) : "";
  // Eight digits, a dash and six digits make 15 characters, with the dash at index 8. The exact
  // length also rules out the moved log, whose name ends in -wal, so a damaged file counts once.
  if (stamp.size() != 15 || stamp[8] != '-') return false;
  for (std::size_t i = 0; i < stamp.size(); ++i)
    if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
  return true;
}

class DamagedFileTest : public SqlitePrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsSetAsideUntouchedAndTheStoreStartsEmpty) {
  GetParam().make(file());
  const fs::path wal = fs::path(file()) += "-wal";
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
  // The space after the path matters: the aside name begins with the same path, so without it that
  // name alone would satisfy this check.
  EXPECT_THAT(notices_[0], HasSubstr(file().string() + " "));
  EXPECT_THAT(notices_[0], HasSubstr(aside[0].string()));

  // The temporary store owns the persistence and closes it at the end of the statement. ReadBack
  // then opens the file again and replaces notices_, so an empty list means the fresh file was not
  // set aside in turn.
  PrefStore(std::move(persistence)).SetInt("gold", 250);
  EXPECT_EQ(ReadBack(), (Entries{{"gold", 250}})) << "the fresh file works";
  EXPECT_TRUE(notices_.empty());
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileTest,
                         ::testing::Values(DamageCase{"RandomBytes", MakeRandomBytesWithWal},
                                           DamageCase{"TruncatedDatabase", MakeTruncatedDatabase},
                                           DamageCase{"ForeignPrefsTable", MakeForeignPrefsTable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, TwoDamagedFilesInTheSameSecondAreBothKept) {
  WriteBytes(file(), RandomBytes(4096, 3));
  OpenPersistence();
  WriteBytes(file(), RandomBytes(4096, 4));
  OpenPersistence();
  // Matched by prefix alone, so whatever is added to keep the names apart does not matter, and the
  // test also holds when the clock ticks between the openings.
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(folder_.path()))
    kept += entry.path().filename().string().starts_with("prefs.sqlite.damaged-");
  EXPECT_EQ(kept, 2);
}

// ---- Write failures -----------------------------------------------------------------------------

class FullDiskTest : public SqlitePrefsTest {
 protected:
  // Room for what is there now, not for a big frame.
  rlim_t NoRoomLeft() const {
    // The limit applies to each file separately, so it starts from the larger of database and log,
    // not their sum. The extra 8192 bytes are far below the 256 KiB of big_.
    const fs::path wal = fs::path(file()) += "-wal";
    return std::max(fs::file_size(file()), fs::exists(wal) ? fs::file_size(wal) : 0) + 8192;
  }
  int ReportsContaining(const std::string& text) const {
    return static_cast<int>(std::count_if(reports_.begin(), reports_.end(),
                                          [&](const std::string& r) { return r.find(text) != std::string::npos; }));
  }
  const std::string big_ = std::string(256 * 1024, 'x');
};

TEST_F(FullDiskTest, FramesAreKeptAndSavedWhenThereIsRoomAgain) {
  auto store = OpenStore();
  store->SetInt("gold", 1);
  store->Flush();
  {
    FileSizeLimit full(NoRoomLeft());
    store->SetString("big", big_);
    store->SetInt("gold", 2);
    store->CommitFrame();
    // This newer value must win over 2 once there is room for both frames.
    store->SetInt("gold", 3);
    store->Flush();
    EXPECT_EQ(ReportsContaining("could not save the preferences to " + file().string()), 1)
        << "reported once, however many frames fail";
  }
  store->Flush();
  EXPECT_EQ(ReportsContaining("again"), 1);
  store.reset();
  EXPECT_EQ(ReadBack(), (Entries{{"big", big_}, {"gold", 3}}));
}

TEST_F(FullDiskTest, ClosingBeforeThereIsRoomReportsTheLostFrames) {
  auto store = OpenStore();
  store->SetInt("gold", 1);
  store->Flush();
  {
    FileSizeLimit full(NoRoomLeft());
    store->SetString("big", big_);
    store->SetInt("gold", 2);
    // Closed while the limit still holds. Both changes above belong to one open frame, hence 1 in
    // the report; neither big nor gold 2 may reach the file, as a frame is saved whole or not at
    // all.
    store.reset();
  }
  EXPECT_EQ(ReportsContaining("could not save the last 1 frame of preferences"), 1);
  EXPECT_EQ(ReadBack(), (Entries{{"gold", 1}})) << "the file keeps the frames saved before";
}

// ---- Other processes ----------------------------------------------------------------------------

// The stand-in game of prefs_kill_child.cpp, with its output read line by line.
class ChildGame {
 public:
  explicit ChildGame(std::vector<std::string> args) {
    args.insert(args.begin(), PREFS_KILL_CHILD);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int fds[2];
    // Both ends close by themselves on exec; the copy that dup2 makes on standard output does not
    // inherit the flag and stays open for the child.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    // The child makes only system calls up to the exec, and _exit leaves without running the
    // parent's destructors or flushing its copied buffers. Status 127 marks a program that could
    // not be started.
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    output_ = ::fdopen(fds[0], "r");
  }
  ~ChildGame() {
    if (pid_ > 0) {
      Kill();
      Wait();
    }
    std::fclose(output_);
  }

  bool ReadLine(std::string& line) {
    char buffer[128];
    if (!std::fgets(buffer, sizeof buffer, output_)) return false;
    line = buffer;
    return true;
  }
  // Must not follow Wait: pid_ is then -1, and kill would signal every process this user may
  // signal. The destructor checks pid_ for that reason.
  void Kill() const { ::kill(pid_, SIGKILL); }
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_;
  std::FILE* output_;
};

// The child's progress as it reports it: the frames it started to commit and those it flushed.
struct ChildProgress {
  int lastCommit;
  int lastFlushed;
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
  for (int k = 0; k < 20; ++k) expected.SetInt("k" + std::to_string(k), last);
  // For last = 49 this sets t0 to 40 up to t9 to 49, with k0 to k19 at 49 and s made of x (49 % 26
  // = 23). For last = 23 only t0 to t3 exist: the t values from before frame 20 must be gone.
  for (int frame = last - last % 10; frame <= last; ++frame) expected.SetInt("t" + std::to_string(frame % 10), frame);
  expected.SetString("s", std::string(3000, static_cast<char>('a' + last % 26)));
  return expected.Entries();
}

TEST_F(SqlitePrefsTest, AnotherProcessReadsWhatAProcessSavedBeforeQuitting) {
  for (int run = 0; run < 2; ++run) {
    // Each run plays 25 frames, so two runs end at frame 49, counted from 0.
    ChildGame child({file().string(), "25"});
    std::string line;
    // Reading to the end also keeps the child from blocking on a full pipe.
    while (child.ReadLine(line)) {}
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  EXPECT_EQ(ReadBack(), ExpectedAfterFrame(49)) << "the second run continued from the first";
}

TEST_F(SqlitePrefsTest, AKilledGameLeavesAPrefixOfWholeFrames) {
  int stored = -1;
  std::mt19937 random(7);
  for (int run = 0; run < 20; ++run) {
    const int killAfter = std::uniform_int_distribution(1, 300)(random);
    SCOPED_TRACE("killed after " + std::to_string(killAfter) + " frames");
    ChildGame child({file().string()});
    // Starting both at the stored frame keeps the checks valid when a run flushes nothing: what
    // was on disk before must still be there.
    ChildProgress progress{stored, stored};
    // With 40 stored and killAfter 5, the loop below stops at the line for commit 45.
    std::string line;
    while (progress.lastCommit - stored < killAfter && child.ReadLine(line)) progress.Read(line);
    // The child may have run on before the kill, so the lines left in the pipe are read
    // afterwards; without them lastCommit could be below the frame found on disk.
    child.Kill();
    while (child.ReadLine(line)) progress.Read(line);
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    PrefStore store(OpenPersistence());
    EXPECT_TRUE(notices_.empty()) << "a killed game's file is never taken for damaged";
    stored = store.GetInt("k0", -1);
    EXPECT_EQ(store.Entries(), ExpectedAfterFrame(stored)) << "frame " << stored << " is whole";
    // A started commit may or may not have reached the disk, so the stored frame can be anywhere
    // from the last flushed one to the last started one.
    EXPECT_GE(stored, progress.lastFlushed) << "a flushed frame is never lost";
    EXPECT_LE(stored, progress.lastCommit);
  }
}

}  // namespace
}  // namespace ms
