#pragma once
// The PrefStore's values as one small JSON file, written whole through the platform's file layer
// at every commit: for hosts without SQLite (the browser, whose data folder lives in memory and is
// mirrored to IndexedDB after each frame). A commit never waits for more than that in-memory write;
// the file on disk (or in the mirror) always holds the writes of a prefix of the frames, each
// frame whole.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"

namespace ms {

class JsonPrefPersistence final : public PrefPersistence {
 public:
  // Receives warnings and write errors, on the thread that calls the persistence.
  using Reporter = std::function<void(std::string message)>;

  struct OpenResult {
    std::unique_ptr<JsonPrefPersistence> persistence;
    // What the player should know about the opening (a damaged file set aside).
    std::vector<std::string> notices;
  };

  // Reads `file` (prefs.json in the data directory); a missing file is an empty store. A damaged
  // or foreign file is renamed to "<file>.damaged-YYYYMMDD-HHMMSS", never deleted, and the store
  // starts empty. Throws std::runtime_error naming the file when it cannot be read or set aside.
  static OpenResult Open(const std::filesystem::path& file, Reporter report = {});

  std::vector<std::pair<std::string, PrefValue>> LoadAll() override;
  // Applies the batch and writes the whole store; a failed write is reported and tried again at
  // the next commit or flush, so no frame is lost while the disk recovers.
  void Commit(PrefBatch batch) override;
  // True once the file holds every commit; false when its write failed (tried again later).
  bool Flush() override;

  const std::filesystem::path& file() const { return file_; }

  // The file's text for a set of values (also what tests compare against).
  static std::string Serialise(const std::map<std::string, PrefValue>& values);
  // The values of a file's text; throws std::runtime_error saying what is wrong with it.
  static std::map<std::string, PrefValue> Parse(const std::string& text);

 private:
  JsonPrefPersistence(std::filesystem::path file, std::map<std::string, PrefValue> values, Reporter report)
      : file_(std::move(file)), report_(std::move(report)), values_(std::move(values)) {}
  // Writes the whole store; false when the write failed.
  bool Write();

  const std::filesystem::path file_;
  const Reporter report_;
  std::map<std::string, PrefValue> values_;
  bool unwritten_ = false;     // values_ holds commits the file does not have yet
  std::string lastError_;      // the last write error reported, so a failing disk is not reported every frame
};

}  // namespace ms
