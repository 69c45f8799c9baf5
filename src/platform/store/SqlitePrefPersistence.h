#pragma once
// The PrefStore's values on disk: one SQLite database in WAL mode, written by a thread of its own
// so that a frame never waits for the disk. A process killed at any moment leaves the writes of
// a prefix of the frames, each frame whole.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/PrefStore.h"

struct sqlite3;

namespace ms {

class SqlitePrefPersistence final : public PrefPersistence {
 public:
  // Receives warnings and write errors, always on the thread that calls the persistence
  // (Commit, Flush, LoadAll, destruction), so it may write to the game log directly.
  using Reporter = std::function<void(std::string message)>;

  struct OpenResult {
    std::unique_ptr<SqlitePrefPersistence> persistence;
    // What the player should know about the opening (a damaged file set aside): print to stderr
    // and write to the game log.
    std::vector<std::string> notices;
  };

  // Whether committed frames are synced to the disk at checkpoints (a power cut loses at most the
  // frames since the last one) or left to the operating system (a killed process still loses
  // nothing; a power cut may): for throwaway data directories, such as a test's.
  enum class Durability { Synced, Unsynced };

  // Opens or creates the database `file` (prefs.sqlite in the data directory). A damaged or foreign
  // file is renamed to "<file>.damaged-YYYYMMDD-HHMMSS", never deleted, and the store starts empty.
  // Throws std::runtime_error naming the file when it cannot be opened or written at all.
  static OpenResult Open(const std::filesystem::path& file, Reporter report = {},
                         Durability durability = Durability::Synced);

  // Every stored key of `file`, read without writing anything beside it: the folder may be
  // read-only, or a game may be playing on it meanwhile. No file, no keys. Throws
  // std::runtime_error naming the file when it cannot be read; a damaged file is left as it is.
  static std::vector<std::pair<std::string, PrefValue>> ReadAll(const std::filesystem::path& file);

  ~SqlitePrefPersistence() override;
  SqlitePrefPersistence(const SqlitePrefPersistence&) = delete;
  SqlitePrefPersistence& operator=(const SqlitePrefPersistence&) = delete;

  std::vector<std::pair<std::string, PrefValue>> LoadAll() override;
  // Queues the batch for the writer thread and returns at once.
  void Commit(PrefBatch batch) override;
  // Waits until every batch committed so far is on disk, or until a write attempt made for this
  // call has failed (reported; the batches stay queued for the next try): false then.
  bool Flush() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Database;

  SqlitePrefPersistence(std::filesystem::path file, std::unique_ptr<Database> database, Reporter report);

  void RunWriter();
  // Writes `unsaved_` in one transaction; returns the error, empty on success.
  std::string SaveUnsaved();
  // Checkpoints the WAL into the database file, which syncs both; returns the error.
  std::string SyncToDisk();
  void NoteOutcome(const std::string& error);
  void DeliverReports();

  const std::filesystem::path file_;
  const Reporter report_;
  std::unique_ptr<Database> database_;

  // Shared by the game thread and the writer, under mutex_.
  std::mutex mutex_;
  std::condition_variable wakeWriter_;
  std::condition_variable attemptDone_;
  std::vector<PrefBatch> queue_;
  std::vector<std::string> reports_;
  std::uint64_t queuedBatches_ = 0;     // batches ever committed
  std::uint64_t savedBatches_ = 0;      // of those, written in a committed transaction
  std::uint64_t syncedBatches_ = 0;     // of those, synced to the disk by a checkpoint
  std::uint64_t attemptsStarted_ = 0;
  std::uint64_t attemptsFinished_ = 0;
  bool writeRequested_ = false;
  bool syncRequested_ = false;
  bool stopping_ = false;

  // The writer's own: batches taken from the queue and not yet saved, kept across failed attempts.
  std::vector<PrefBatch> unsaved_;
  std::string lastError_;
  std::uint64_t failedAttempts_ = 0;

  std::thread writer_;
};

}  // namespace ms
