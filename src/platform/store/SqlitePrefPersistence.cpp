#include "platform/store/SqlitePrefPersistence.h"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

#include "platform/store/AtomicFile.h"
#include "platform/store/FaultingSqliteVfs.h"

namespace ms {
namespace {

// The `type` column: the index of the value's alternative in PrefValue.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)"
    " WITHOUT ROWID";
constexpr const char* kOurColumns = "key pk, type, value";
// How long the writer waits for a lock held by another program reading the file (the prefs tool).
constexpr int kLockTimeoutMs = 2000;
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// SQLite's message, with what the system said when the disk was at fault: "disk I/O error"
// alone does not tell the player that the disk is full or failing.
// `systemError` stands in where SQLite kept none.
std::string Describe(sqlite3* db, int code, int systemError = 0) {
  std::string message = sqlite3_errmsg(db);
  const int primary = code & 0xff;
  if (primary == SQLITE_FULL) return message + " (no space left on device)";
  if (sqlite3_system_errno(db) != 0) systemError = sqlite3_system_errno(db);
  if ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && systemError != 0)
    message += std::string(" (") + std::strerror(systemError) + ")";
  return message;
}

class SqliteFailure : public std::runtime_error {
 public:
  SqliteFailure(std::string message, int code) : std::runtime_error(std::move(message)), code_(code) {}
  SqliteFailure(sqlite3* db, int code, int systemError = 0) : SqliteFailure(Describe(db, code, systemError), code) {}
  int code() const { return code_; }

 private:
  int code_;
};

struct CloseConnection {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

void Exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw SqliteFailure(db, rc);
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) throw SqliteFailure(db, rc);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return stmt_; }
  // True while there is a row to read.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SqliteFailure(db_, rc);
  }
  // Runs a statement that is used again: leaves it reset whatever happens.
  void Run() {
    const int rc = sqlite3_step(stmt_);
    std::optional<SqliteFailure> failure;
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) failure.emplace(db_, rc);
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (failure) throw *failure;
  }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

std::string QueryText(sqlite3* db, const char* sql) {
  Statement statement(db, sql);
  return statement.Step() ? statement.Text(0) : std::string();
}

Connection OpenConnection(const std::filesystem::path& file, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, FaultingSqliteVfsName());
  Connection db(raw);
  // With the system's reason: "unable to open database file" alone does not say "Permission denied".
  if (rc != SQLITE_OK) throw raw ? SqliteFailure(raw, rc) : SqliteFailure(sqlite3_errstr(rc), rc);
  return db;
}

// Errors of the disk, the system or another program rather than of the bytes in the file. Anything
// else a read of the file raises ("file is not a database", "unsupported file format") is damage.
bool SaysNothingAboutTheContent(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

// What is wrong with a file that opens, if anything: failed integrity check, not a database at
// all, or a prefs table that some other program made. Errors that say nothing about the file's
// content (locked, unreadable) are thrown instead: such a file is the player's and is left alone.
std::optional<std::string> FindDamage(sqlite3* db) {
  try {
    Statement check(db, "PRAGMA quick_check(3)");
    std::string problems;
    while (check.Step()) {
      const std::string line = check.Text(0);
      if (line != "ok") problems += (problems.empty() ? "" : "; ") + line;
    }
    if (!problems.empty()) return "integrity check failed: " + problems;

    Statement shape(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    std::string columns;
    while (shape.Step())
      columns += (columns.empty() ? "" : ", ") + shape.Text(0) + (sqlite3_column_int(shape.get(), 1) ? " pk" : "");
    if (!columns.empty() && columns != kOurColumns)
      return "its prefs table has the columns (" + columns + ") instead of (" + kOurColumns + ")";
    return std::nullopt;
  } catch (const SqliteFailure& failure) {
    if (SaysNothingAboutTheContent(failure.code())) throw;
    return failure.what();
  }
}

// A file that does not have its table yet is given it before the switch to WAL, in one write to the
// file itself: the same bytes as when it is made after the switch, without a WAL to write,
// checkpoint and remove.
enum class TableFirst : bool { No, Yes };

Connection PrepareForWriting(Connection db, SqlitePrefPersistence::Durability durability,
                             TableFirst tableFirst = TableFirst::No) {
  sqlite3* raw = db.get();
  sqlite3_busy_timeout(raw, kLockTimeoutMs);
  if (sqlite3_db_readonly(raw, "main") == 1) throw SqliteFailure("the file is read-only", SQLITE_READONLY);
  // WAL keeps every committed transaction through a process kill; NORMAL syncs only at checkpoints,
  // OFF never (the operating system writes the pages out in its own time; even the switch to WAL).
  const bool synced = durability == SqlitePrefPersistence::Durability::Synced;
  if (!synced) Exec(raw, "PRAGMA synchronous=OFF");
  if (tableFirst == TableFirst::Yes) {
    Exec(raw, "PRAGMA journal_mode=OFF");
    // The table reaches the file as the statement ends, where SQLite keeps no system reason for a
    // failed write; the write's own errno is the last one set, and none set means no reason.
    errno = 0;
    if (const int rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK)
      throw SqliteFailure(raw, rc, errno);
  }
  const std::string mode = QueryText(raw, "PRAGMA journal_mode=WAL");
  if (mode != "wal")
    throw SqliteFailure("cannot switch to WAL journaling (still " + mode + "); is the folder writable?",
                        SQLITE_CANTOPEN);
  if (synced) Exec(raw, "PRAGMA synchronous=NORMAL");
  if (tableFirst == TableFirst::No) Exec(raw, kCreateTable);
  return db;
}

std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix) {
  file += suffix;
  return file;
}

bool Exists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found;
}

void MoveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
  try {
    MoveFile(from, to);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("cannot move the damaged preferences file aside: " + std::string(error.what()));
  }
}

// Keeps the player's damaged file for a later rescue instead of overwriting it. The companions
// move first and keep their suffix after the new name, so the set-aside copy opens as one
// database again, and a stale WAL never meets the fresh database.
std::string SetAside(const std::filesystem::path& file, const std::string& damage) {
  const std::filesystem::path aside = DamagedAsideName(file, kCompanionSuffixes);
  for (const char* suffix : kCompanionSuffixes)
    if (Exists(WithSuffix(file, suffix))) MoveAside(WithSuffix(file, suffix), WithSuffix(aside, suffix));
  MoveAside(file, aside);
  return "the preferences file " + file.string() + " is damaged (" + damage + "); it was moved to " +
         aside.string() + " and the game starts with empty preferences";
}

void RemoveWithCompanions(const std::filesystem::path& file) {
  RemoveFile(file);
  for (const char* suffix : kCompanionSuffixes) RemoveFile(WithSuffix(file, suffix));
}

// A new, empty store is made whole under the temporary name and only then renamed into place, so a
// process killed while creating it never leaves a half-made file under the real name. A temporary
// left by such a kill is thrown away: it never held the player's data.
void CreateDatabase(const std::filesystem::path& file, SqlitePrefPersistence::Durability durability) {
  const std::filesystem::path temporary = TemporaryFileFor(file);
  RemoveWithCompanions(temporary);
  // Without a journal on disk: a kill half way leaves only the temporary, which is thrown away.
  PrepareForWriting(OpenConnection(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), durability,
                    TableFirst::Yes);
  // The table is in the file itself, and closing removed the WAL.
  if (Exists(WithSuffix(temporary, "-wal")))
    throw SqliteFailure("cannot finish creating " + temporary.string(), SQLITE_IOERR);
  MoveFile(temporary, file);
}

// A rollback journal beside the file is the unfinished transaction of a killed run (an older build
// killed while it switched a new file to WAL). Only a writable connection can roll it back; a file
// that the rollback leaves empty never held anything and is made again.
void RollBackHotJournal(const std::filesystem::path& file) {
  const std::filesystem::path journal = WithSuffix(file, "-journal");
  std::error_code error;
  if (Exists(WithSuffix(file, "-wal")) || std::filesystem::file_size(journal, error) == 0 || error) return;
  {
    Connection db = OpenConnection(file, SQLITE_OPEN_READWRITE);
    sqlite3_exec(db.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr);
  }
  if (std::filesystem::file_size(file, error) == 0 && !error) RemoveWithCompanions(file);
}

// SQLite takes a file shorter than its header for a new, empty database; for the player's store
// that is a file cut short, and the loss is said rather than kept silent.
std::optional<std::string> FindTruncation(const std::filesystem::path& file) {
  constexpr std::uintmax_t kSmallestDatabase = 512;  // one page of the smallest size
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size >= kSmallestDatabase || Exists(WithSuffix(file, "-wal"))) return std::nullopt;
  return "it is only " + std::to_string(size) + (size == 1 ? " byte" : " bytes") + " long";
}

Connection OpenDatabase(const std::filesystem::path& file, SqlitePrefPersistence::Durability durability,
                        std::vector<std::string>& notices) {
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) throw SqliteFailure("it is a directory", SQLITE_CANTOPEN);
  if (Exists(file)) RollBackHotJournal(file);
  if (Exists(file)) {
    // Checked through a read-only connection: closing a writable one on a damaged file may
    // truncate or delete its WAL, which is part of what the player may want rescued.
    std::optional<std::string> damage = FindTruncation(file);
    if (!damage) damage = FindDamage(OpenConnection(file, SQLITE_OPEN_READONLY).get());
    if (!damage) return PrepareForWriting(OpenConnection(file, SQLITE_OPEN_READWRITE), durability);
    notices.push_back(SetAside(file, *damage));
  }
  CreateDatabase(file, durability);
  return PrepareForWriting(OpenConnection(file, SQLITE_OPEN_READWRITE), durability);
}

// The file as an SQLite URI with one query parameter; '%', '?' and '#' in the path escaped.
std::string UriOf(const std::filesystem::path& file, std::string_view parameter) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + std::string(parameter);
}

void BindValue(Statement& upsert, const PrefValue& value) {
  sqlite3_stmt* stmt = upsert.get();
  sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int64(stmt, 3, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    // SQLite stores a NaN as NULL, so a NaN keeps its exact bits in a 4-byte blob instead.
    if (std::isnan(*f)) {
      const auto bits = std::bit_cast<std::uint32_t>(*f);
      sqlite3_bind_blob(stmt, 3, &bits, sizeof bits, SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_double(stmt, 3, *f);
    }
  } else {
    upsert.BindText(3, std::get<std::string>(value));
  }
}

// The value of the current row, or why it cannot be one of ours.
std::variant<PrefValue, std::string> ReadValue(const Statement& row) {
  sqlite3_stmt* stmt = row.get();
  const int storage = sqlite3_column_type(stmt, 2);
  const sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
  if (type == kInt && storage == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      return "the int value " + std::to_string(v) + " is out of range";
    return PrefValue(static_cast<std::int32_t>(v));
  }
  if (type == kFloat && storage == SQLITE_FLOAT) {
    const double v = sqlite3_column_double(stmt, 2);
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::string("the float value is out of range");
    return PrefValue(static_cast<float>(v));
  }
  if (type == kFloat && storage == SQLITE_BLOB && sqlite3_column_bytes(stmt, 2) == sizeof(std::uint32_t)) {
    std::uint32_t bits;
    std::memcpy(&bits, sqlite3_column_blob(stmt, 2), sizeof bits);
    return PrefValue(std::bit_cast<float>(bits));
  }
  if (type == kString && storage == SQLITE_TEXT) return PrefValue(row.Text(2));
  return "type " + std::to_string(type) + " with a value of storage class " + std::to_string(storage) +
         " is not a preference this game writes";
}

// Every row that is a preference of ours; the others are left out.
std::vector<std::pair<std::string, PrefValue>> ReadRows(sqlite3* db) {
  std::vector<std::pair<std::string, PrefValue>> entries;
  Statement rows(db, "SELECT key, type, value FROM prefs");
  while (rows.Step()) {
    auto value = ReadValue(rows);
    if (auto* read = std::get_if<PrefValue>(&value)) entries.emplace_back(rows.Text(0), std::move(*read));
  }
  return entries;
}

}  // namespace

// The connection and the statements the writer reuses for every batch.
struct SqlitePrefPersistence::Database {
  explicit Database(Connection db)
      : connection(std::move(db)),
        upsert(connection.get(), "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"),
        erase(connection.get(), "DELETE FROM prefs WHERE key = ?1"),
        eraseAll(connection.get(), "DELETE FROM prefs") {}

  sqlite3* get() const { return connection.get(); }
  void Apply(const PrefBatch& batch) {
    if (batch.eraseAllFirst) eraseAll.Run();
    for (const auto& [key, value] : batch.changes) {
      Statement& statement = value ? upsert : erase;
      statement.BindText(1, key);
      if (value) BindValue(upsert, *value);
      statement.Run();
    }
  }

  Connection connection;
  Statement upsert;
  Statement erase;
  Statement eraseAll;
  // LoadAll reads on the game thread through the connection the writer uses.
  std::mutex mutex;
};

SqlitePrefPersistence::OpenResult SqlitePrefPersistence::Open(const std::filesystem::path& file, Reporter report,
                                                              Durability durability) {
  if (!report) report = [](std::string message) { std::fprintf(stderr, "%s\n", message.c_str()); };
  OpenResult result;
  try {
    auto database = std::make_unique<Database>(OpenDatabase(file, durability, result.notices));
    result.persistence.reset(new SqlitePrefPersistence(file, std::move(database), std::move(report)));
  } catch (const std::runtime_error& failure) {
    std::string message = "cannot open the preferences file " + file.string() + ": " + failure.what();
    for (const std::string& notice : result.notices) message += " (" + notice + ")";
    throw std::runtime_error(message);
  }
  return result;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefPersistence::ReadAll(const std::filesystem::path& file) {
  if (!Exists(file)) return {};
  try {
    try {
      return ReadRows(OpenConnection(UriOf(file, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI).get());
    } catch (const SqliteFailure& failure) {
      // A folder that takes no files cannot hold the WAL's index. With no WAL beside it, the file
      // holds every saved frame and is read as it stands; if even that fails, the first reason is
      // the one that tells.
      if ((failure.code() & 0xff) != SQLITE_CANTOPEN || Exists(WithSuffix(file, "-wal"))) throw;
      try {
        return ReadRows(OpenConnection(UriOf(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI).get());
      } catch (const SqliteFailure&) {
        throw failure;
      }
    }
  } catch (const SqliteFailure& failure) {
    throw std::runtime_error("cannot read the preferences file " + file.string() + ": " + failure.what());
  }
}

SqlitePrefPersistence::SqlitePrefPersistence(std::filesystem::path file, std::unique_ptr<Database> database,
                                             Reporter report)
    : file_(std::move(file)), report_(std::move(report)), database_(std::move(database)), writer_([this] {
        RunWriter();
      }) {}

SqlitePrefPersistence::~SqlitePrefPersistence() {
  Flush();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wakeWriter_.notify_one();
  writer_.join();
  if (const std::size_t lost = unsaved_.size() + queue_.size())
    reports_.push_back("could not save the last " + std::to_string(lost) + (lost == 1 ? " frame" : " frames") +
                       " of preferences to " + file_.string() + "; they are lost");
  DeliverReports();
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefPersistence::LoadAll() {
  Flush();
  std::vector<std::pair<std::string, PrefValue>> entries;
  std::vector<std::string> skipped;
  try {
    std::lock_guard lock(database_->mutex);
    Statement rows(database_->get(), "SELECT key, type, value FROM prefs");
    while (rows.Step()) {
      auto value = ReadValue(rows);
      if (auto* reason = std::get_if<std::string>(&value))
        skipped.push_back("skipped the preference \"" + rows.Text(0) + "\" in " + file_.string() + ": " + *reason);
      else
        entries.emplace_back(rows.Text(0), std::move(std::get<PrefValue>(value)));
    }
  } catch (const SqliteFailure& failure) {
    throw std::runtime_error("cannot read the preferences file " + file_.string() + ": " + failure.what());
  }
  for (std::string& warning : skipped) report_(std::move(warning));
  return entries;
}

void SqlitePrefPersistence::Commit(PrefBatch batch) {
  bool hasReports;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(batch));
    ++queuedBatches_;
    writeRequested_ = true;
    hasReports = !reports_.empty();
  }
  wakeWriter_.notify_one();
  if (hasReports) DeliverReports();
}

bool SqlitePrefPersistence::Flush() {
  bool onDisk;
  {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = queuedBatches_;
    if (syncedBatches_ < target) {
      // The attempt in progress, if any, may have started before the last commits: wait for the next.
      const std::uint64_t attempt = attemptsStarted_ + 1;
      writeRequested_ = syncRequested_ = true;
      wakeWriter_.notify_one();
      attemptDone_.wait(lock, [&] { return syncedBatches_ >= target || attemptsFinished_ >= attempt; });
    }
    onDisk = syncedBatches_ >= target;
  }
  DeliverReports();
  return onDisk;
}

void SqlitePrefPersistence::RunWriter() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wakeWriter_.wait(lock, [this] { return writeRequested_ || stopping_; });
    if (!writeRequested_) break;
    writeRequested_ = false;
    const bool sync = std::exchange(syncRequested_, false);
    if (unsaved_.empty()) {
      unsaved_.swap(queue_);
    } else {
      for (PrefBatch& batch : queue_) unsaved_.push_back(std::move(batch));
      queue_.clear();
    }
    const std::uint64_t taken = queuedBatches_;
    ++attemptsStarted_;
    lock.unlock();

    const std::string saveError = SaveUnsaved();
    const bool saved = saveError.empty();
    if (saved) unsaved_.clear();
    const std::string syncError = saved && sync ? SyncToDisk() : std::string();

    lock.lock();
    if (saved) savedBatches_ = taken;
    if (saved && sync && syncError.empty()) syncedBatches_ = taken;
    NoteOutcome(saved ? syncError : saveError);
    ++attemptsFinished_;
    attemptDone_.notify_all();
  }
  lock.unlock();
  // Closing the last connection checkpoints the WAL: that too belongs on this thread.
  database_.reset();
}

std::string SqlitePrefPersistence::SaveUnsaved() {
  if (unsaved_.empty()) return {};
  std::lock_guard lock(database_->mutex);
  sqlite3* db = database_->get();
  try {
    Exec(db, "BEGIN IMMEDIATE");
    for (const PrefBatch& batch : unsaved_) database_->Apply(batch);
    Exec(db, "COMMIT");
    return {};
  } catch (const SqliteFailure& failure) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return failure.what();
  }
}

std::string SqlitePrefPersistence::SyncToDisk() {
  std::lock_guard lock(database_->mutex);
  sqlite3* db = database_->get();
  const int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return rc == SQLITE_OK ? std::string() : sqlite3_errmsg(db);
}

void SqlitePrefPersistence::NoteOutcome(const std::string& error) {
  if (error.empty()) {
    if (failedAttempts_ > 0)
      reports_.push_back("saved the preferences to " + file_.string() + " again after " +
                         std::to_string(failedAttempts_) + " failed attempts");
    failedAttempts_ = 0;
    lastError_.clear();
    return;
  }
  ++failedAttempts_;
  // A full disk fails every frame: say it once, and again only when the reason changes.
  if (error != lastError_)
    reports_.push_back("could not save the preferences to " + file_.string() + ": " + error +
                       "; they are kept and written at the next attempt");
  lastError_ = error;
}

void SqlitePrefPersistence::DeliverReports() {
  std::vector<std::string> reports;
  {
    std::lock_guard lock(mutex_);
    reports.swap(reports_);
  }
  for (std::string& message : reports) report_(std::move(message));
}

}  // namespace ms
