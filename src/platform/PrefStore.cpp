/*
 * Keeps typed preferences in memory and gathers changes into batches for an optional persistence
 * backend. Reads use `values_` alone. Writes update it at once and also record the latest change
 * per key in `pending_`, which CommitFrame hands over as one batch. Flush commits first and then
 * flushes the backend, and the destructor does the same. Without a backend the store works in
 * memory only.
 */
#include "platform/PrefStore.h"

#include <algorithm>
#include <bit>

namespace ms {

std::string_view PrefTypeName(const PrefValue& value) {
  // The case numbers follow the order of the variant's alternatives, so the two must change
  // together.
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

bool SamePrefValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

PrefStore::PrefStore() = default;

PrefStore::PrefStore(std::unique_ptr<PrefPersistence> persistence) : persistence_(std::move(persistence)) {
  if (!persistence_) return;
  // Loaded values bypass `pending_`, so they are not written straight back.
  for (auto& [key, value] : persistence_->LoadAll()) values_.insert_or_assign(std::move(key), std::move(value));
}

PrefStore::~PrefStore() { Flush(); }

const PrefValue* PrefStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const PrefValue* v = Find(key);
  // A value of another type yields the default, with no conversion: an int 3 read through GetFloat
  // gives the caller's default.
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

void PrefStore::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (SamePrefValue(it->second, value)) return;  // an unchanged value costs no disk write
    // Copied, not moved, because the same value is still needed for `pending_` below.
    it->second = value;
  } else {
    it = values_.emplace(std::string(key), value).first;
  }
  auto pending = pending_.find(key);
  if (pending != pending_.end()) pending->second = std::move(value);
  else pending_.emplace(it->first, std::move(value));
}

void PrefStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  auto pending = pending_.find(key);
  // An empty optional marks a deletion. It replaces a pending write, so setting and then deleting
  // a key in one batch leaves only the deletion.
  if (pending != pending_.end()) pending->second = std::nullopt;
  else pending_.emplace(it->first, std::nullopt);
  // Erased last, since the pending entry copies its key from `it`.
  values_.erase(it);
}

void PrefStore::DeleteAll() {
  values_.clear();
  // Earlier changes are pointless once everything is erased; later ones gather afresh and go out
  // in the batch marked `eraseAllFirst`.
  pending_.clear();
  eraseAllPending_ = true;
}

std::vector<std::pair<std::string, PrefValue>> PrefStore::Entries() const {
  std::vector<std::pair<std::string, PrefValue>> entries(values_.begin(), values_.end());
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

void PrefStore::CommitFrame() {
  // While a hold is active the changes stay pending, even when Flush makes the call.
  if (holds_ > 0 || !hasPendingWrites()) return;
  PrefBatch batch;
  batch.eraseAllFirst = eraseAllPending_;
  batch.changes.reserve(pending_.size());
  for (auto& [key, value] : pending_) batch.changes.emplace_back(key, std::move(value));
  pending_.clear();
  eraseAllPending_ = false;
  if (persistence_) persistence_->Commit(std::move(batch));
}

void PrefStore::Flush() {
  CommitFrame();
  if (persistence_) persistence_->Flush();
}

}  // namespace ms
