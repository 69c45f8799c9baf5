/*
 * Serves preferences from memory and hands changes to an optional persistence one frame at a time.
 * Setters and deletions update the map at once, queue the entry in pending_, stamp it and call its
 * watchers; CommitFrame turns the queue into a single batch. pending_ holds pointers into values_,
 * so an entry may leave the map only when its pointer is dropped too. Without a persistence
 * everything works the same, in memory only.
 */
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace ms {

std::string_view PrefTypeName(const PrefValue& value) {
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

// Floats are compared by their bits: a NaN equals itself, so setting it again is no change, while
// 0.0 and -0.0 differ.
bool SamePrefValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

PrefStore::PrefStore() = default;

PrefStore::PrefStore(std::unique_ptr<PrefPersistence> persistence) : persistence_(std::move(persistence)) {
  if (!persistence_) return;
  // Loaded values bypass Set and MarkPending, so loading queues no write.
  for (auto& [key, value] : persistence_->LoadAll()) values_.insert_or_assign(std::move(key), Entry{std::move(value)});
}

PrefStore::~PrefStore() { Flush(); }

const PrefValue* PrefStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  // A deleted key stays in the map until CommitFrame, with `present` false, and must look missing
  // until then.
  return it == values_.end() || !it->second.present ? nullptr : &it->second.value;
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const PrefValue* v = Find(key);
  // There is no conversion between types: a key holding a float gives the default here, as does a
  // missing key. The other getters follow the same rule.
  const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
  const PrefValue* v = Find(key);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefValue* v = Find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefStore::MarkPending(Map::value_type& entry) {
  // Each entry is queued once however often it changes. Set to 1, then 2, then deleted within a
  // frame, it reaches the batch as one deletion, because CommitFrame reads the state at that time.
  if (entry.second.pending) return;
  entry.second.pending = true;
  pending_.push_back(&entry);
}

template <class V>
void PrefStore::Set(std::string_view key, V&& value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{PrefValue(std::forward<V>(value))}).first;
  } else {
    Entry& entry = it->second;
    if (entry.present) {
      // An unchanged value costs no disk write.
      if (const auto* same = std::get_if<std::decay_t<V>>(&entry.value)) {
        if constexpr (std::is_same_v<std::decay_t<V>, float>) {
          if (std::bit_cast<std::uint32_t>(*same) == std::bit_cast<std::uint32_t>(value)) return;
        } else if (*same == value) {
          return;
        }
      }
    }
    entry.value = std::forward<V>(value);
    entry.present = true;
  }
  // Queued before the watchers run, so a watcher that commits finds this change in the queue. `it`
  // is not used after Changed, since a watcher may alter the map.
  MarkPending(*it);
  Changed(*it);
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) {
  // Compared as a view: an unchanged string is neither copied nor written.
  const auto it = values_.find(key);
  if (it != values_.end() && it->second.present) {
    const auto* same = std::get_if<std::string>(&it->second.value);
    if (same && *same == value) return;
  }
  Set(key, std::string(value));
}

void PrefStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->second.present) return;
  // The entry is kept as a marker, because the deletion still has to reach the persistence.
  it->second.present = false;
  it->second.value = PrefValue{};
  MarkPending(*it);
  Changed(*it);
}

void PrefStore::DeleteAll() {
  values_.clear();
  // Cleared together with values_, whose entries it points to. The earlier changes need no
  // writing, as the erase would undo them.
  pending_.clear();
  eraseAllPending_ = true;
  erasedAt_ = ++changes_;
  // The keys are copied first because a callback may add or drop watchers while this loop runs.
  std::vector<std::string> watched;
  for (const Watcher& watcher : watchers_) watched.push_back(watcher.key);
  for (const std::string& key : watched) Notify(key);
}

void PrefStore::Changed(Map::value_type& entry) {
  // Stamped before the callbacks, which therefore see the new stamp as well as the new value.
  entry.second.stamp = ++changes_;
  if (!watchers_.empty()) Notify(entry.first);
}

void PrefStore::Notify(std::string_view key) {
  // A watch may drop itself or another one while it runs: call those of this moment, by id.
  std::vector<std::uint64_t> ids;
  for (const Watcher& watcher : watchers_)
    if (watcher.key == key) ids.push_back(watcher.id);
  for (const std::uint64_t id : ids) {
    const auto it = std::find_if(watchers_.begin(), watchers_.end(), [id](const Watcher& w) { return w.id == id; });
    if (it == watchers_.end()) continue;
    // Called through a copy: a callback that drops its own watch would otherwise destroy the
    // function it is running in.
    const std::function<void()> changed = it->changed;
    changed();
  }
}

PrefStore::Watch PrefStore::WatchKey(std::string key, std::function<void()> changed) const {
  watchers_.push_back({++lastWatch_, std::move(key), std::move(changed)});
  // The Watch keeps a plain pointer to this store, so the store must outlive it.
  return Watch(this, lastWatch_);
}

void PrefStore::Unwatch(std::uint64_t id) const {
  std::erase_if(watchers_, [id](const Watcher& w) { return w.id == id; });
}

std::uint64_t PrefStore::ChangeStamp(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? erasedAt_ : it->second.stamp;
}

PrefStore::Watch::Watch(Watch&& other) noexcept
    : store_(std::exchange(other.store_, nullptr)), id_(std::exchange(other.id_, 0)) {}

PrefStore::Watch& PrefStore::Watch::operator=(Watch&& other) noexcept {
  if (this != &other) {
    // The watch held so far ends here; emptying `other` then leaves one owner to unregister the id
    // taken over.
    if (store_) store_->Unwatch(id_);
    store_ = std::exchange(other.store_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

PrefStore::Watch::~Watch() {
  if (store_) store_->Unwatch(id_);
}

std::vector<std::pair<std::string, PrefValue>> PrefStore::Entries() const {
  std::vector<std::pair<std::string, PrefValue>> entries;
  entries.reserve(values_.size());
  for (const auto& [key, entry] : values_)
    if (entry.present) entries.emplace_back(key, entry.value);
  // Sorted here so that callers get key order whatever order the map iterates in.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

void PrefStore::CommitFrame() {
  if (!hasPendingWrites()) return;
  PrefBatch batch;
  // The flag goes into the batch with the changes made after the erase, so a key set again after
  // DeleteAll survives.
  batch.eraseAllFirst = eraseAllPending_;
  if (persistence_) batch.changes.reserve(pending_.size());
  for (Map::value_type* written : pending_) {
    Entry& entry = written->second;
    // Reset so that the next change to this entry queues it again.
    entry.pending = false;
    if (persistence_) {
      if (entry.present) batch.changes.emplace_back(written->first, entry.value);
      else batch.changes.emplace_back(written->first, std::nullopt);
    }
  }
  // Deleted keys leave the map once their deletion is handed on.
  for (Map::value_type* written : pending_)
    if (!written->second.present) values_.erase(values_.find(written->first));
  // By now the queue may point to entries just erased, so it is emptied before anything else can
  // use it.
  pending_.clear();
  eraseAllPending_ = false;
  // Handed over last, when the store's own state is already ready for the next frame.
  if (persistence_) persistence_->Commit(std::move(batch));
}

bool PrefStore::Flush() {
  // Changes of the current frame go out first, so the result covers them too. With no persistence
  // the result is true.
  CommitFrame();
  return !persistence_ || persistence_->Flush();
}

}  // namespace ms
