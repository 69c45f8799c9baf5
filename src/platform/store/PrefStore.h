#pragma once
// The persistent key-value store of the game's progress and settings: 32-bit ints, 32-bit floats
// and strings. Reads and writes hit memory at once; the writes of one frame are handed to the
// persistence behind the store together, at the end of the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace ms {

using PrefValue = std::variant<std::int32_t, float, std::string>;

std::string_view PrefTypeName(const PrefValue& value);
// Two values are the same stored value: same type and, for floats, the same bits.
bool SamePrefValue(const PrefValue& a, const PrefValue& b);

// The writes of one frame, in a form the persistence can apply as one transaction.
struct PrefBatch {
  bool eraseAllFirst = false;
  std::vector<std::pair<std::string, std::optional<PrefValue>>> changes;  // nullopt: delete
  bool empty() const { return !eraseAllFirst && changes.empty(); }
};

// Where the store's values live between runs.
class PrefPersistence {
 public:
  virtual ~PrefPersistence() = default;
  // Every stored key, read once when the store opens.
  virtual std::vector<std::pair<std::string, PrefValue>> LoadAll() = 0;
  // Applies one frame's writes, whole or not at all. Must not make the caller wait for the disk.
  virtual void Commit(PrefBatch batch) = 0;
  // Returns once every committed batch is on disk: true, or false when a write attempt failed
  // (the batches stay queued for the next one).
  virtual bool Flush() = 0;
};

class PrefStore {
 public:
  // A store with no persistence: values last as long as the object (tests, benchmarks).
  PrefStore();
  explicit PrefStore(std::unique_ptr<PrefPersistence> persistence);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // The stored value of any type, for tools and checks; the game itself reads by type.
  const PrefValue* Find(std::string_view key) const;
  // Every key with its value, sorted by key (the `prefs` tool; the game never enumerates).
  std::vector<std::pair<std::string, PrefValue>> Entries() const;

  // End of frame: hand this frame's writes to the persistence as one batch.
  void CommitFrame();
  // Commits the writes so far and waits until they are on disk (a normal quit, or a change that
  // must be stored before a file elsewhere is written). False when they could not be written.
  bool Flush();
  bool hasPendingWrites() const { return !pending_.empty() || eraseAllPending_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  // A key's value, and whether this frame wrote it. A key deleted this frame stays as an absent
  // entry until the commit hands the deletion on, so that every write finds its key in one look-up.
  struct Entry {
    PrefValue value;
    bool present = true;
    bool pending = false;
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  template <class V>
  void Set(std::string_view key, V&& value);
  void MarkPending(Map::value_type& entry);

  std::unique_ptr<PrefPersistence> persistence_;
  Map values_;
  std::vector<Map::value_type*> pending_;  // entries written this frame, in the order first written
  bool eraseAllPending_ = false;
};

}  // namespace ms
