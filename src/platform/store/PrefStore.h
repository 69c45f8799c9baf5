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

  // A value several screens show tells them when it changes: a watch calls its function after
  // every change of its key (a new value, a deletion, the erase of every key; writing the value
  // already held is no change), until it is dropped. Move-only; it must not outlive the store.
  class Watch {
   public:
    Watch() = default;
    Watch(Watch&& other) noexcept;
    Watch& operator=(Watch&& other) noexcept;
    ~Watch();

   private:
    friend class PrefStore;
    Watch(const PrefStore* store, std::uint64_t id) : store_(store), id_(id) {}
    const PrefStore* store_ = nullptr;
    std::uint64_t id_ = 0;
  };
  // Watching changes nothing stored: a reader may watch.
  [[nodiscard]] Watch WatchKey(std::string key, std::function<void()> changed) const;
  // A number that grows at each change of the key's value (0 until its first): what showed the
  // value at one stamp is still right while the stamp stays.
  std::uint64_t ChangeStamp(std::string_view key) const;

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
    std::uint64_t stamp = 0;
  };
  struct Watcher {
    std::uint64_t id;
    std::string key;
    std::function<void()> changed;
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  template <class V>
  void Set(std::string_view key, V&& value);
  void MarkPending(Map::value_type& entry);
  // The value of the key changed: a new stamp, and its watches hear of it.
  void Changed(Map::value_type& entry);
  void Notify(std::string_view key);
  void Unwatch(std::uint64_t id) const;

  std::unique_ptr<PrefPersistence> persistence_;
  Map values_;
  std::vector<Map::value_type*> pending_;  // entries written this frame, in the order first written
  bool eraseAllPending_ = false;
  std::uint64_t changes_ = 0;   // the last stamp given
  std::uint64_t erasedAt_ = 0;  // the stamp of the last erase of every key
  mutable std::vector<Watcher> watchers_;
  mutable std::uint64_t lastWatch_ = 0;
};

}  // namespace ms
