/*
 * Keeps gold, cleared missions and the chosen mode and mission as integers in one PrefStore. Reads
 * go through `prefs_`, while every change passes through `Writes()`, which asserts that this
 * object was made from a store it may write. No value is cached here, so a change made elsewhere
 * in the same store shows at the next read.
 */
#include "foundation/Progress.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string_view>

#include "foundation/PrefKeys.h"

namespace ms {

namespace {
std::string_view MissionKey(MissionMode mode) {
  return mode == MissionMode::Classic ? prefkeys::LevelCount : prefkeys::TimeTrialLevelCount;
}

std::string ClearedKey(MissionMode mode, int mission) {
  return mode == MissionMode::Classic ? prefkeys::Level(mission) : prefkeys::TimeTrialLevel(mission);
}
}  // namespace

std::int32_t Progress::Gold() const { return prefs_.GetInt(prefkeys::Gold, 0); }

void Progress::SetGold(std::int32_t gold) { Writes().SetInt(prefkeys::Gold, gold); }

void Progress::AddGold(std::int32_t amount) {
  using Limits = std::numeric_limits<std::int32_t>;
  // Summed in 64 bits and clamped before narrowing: 2147483647 + 1 stays 2147483647, where a
  // 32-bit sum would overflow.
  const std::int64_t sum = std::int64_t{Gold()} + amount;
  const std::int64_t kept = std::clamp<std::int64_t>(sum, Limits::min(), Limits::max());
  SetGold(static_cast<std::int32_t>(kept));
}

std::uint64_t Progress::GoldStamp() const { return prefs_.ChangeStamp(prefkeys::Gold); }

PrefStore::Watch Progress::WatchGold(std::function<void()> changed) const {
  return prefs_.WatchKey(std::string(prefkeys::Gold), std::move(changed));
}

bool Progress::Cleared(MissionMode mode, int mission) const { return prefs_.GetInt(ClearedKey(mode, mission), 0) == 1; }

void Progress::MarkCleared(MissionMode mode, int mission) { Writes().SetInt(ClearedKey(mode, mission), 1); }

std::optional<MissionMode> Progress::Mode() const {
  // A missing key falls back to 0 and so to classic, while a stored 2 gives nothing.
  return ModeOf(prefs_.GetInt(prefkeys::TimeMode, StoredValue(MissionMode::Classic)));
}

void Progress::ChooseMode(MissionMode mode) { Writes().SetInt(prefkeys::TimeMode, StoredValue(mode)); }

std::optional<MissionMode> Progress::ModeOf(int storedMode) {
  for (const MissionMode mode : {MissionMode::Classic, MissionMode::TimeTrial})
    if (storedMode == StoredValue(mode)) return mode;
  return std::nullopt;
}

std::optional<int> Progress::ChosenMission(MissionMode mode) const {
  // `Find` keeps a missing number apart from a stored 0, which `GetInt` with a default of 0 could
  // not; a value of another type also counts as none.
  const PrefValue* stored = prefs_.Find(MissionKey(mode));
  const auto* number = stored ? std::get_if<std::int32_t>(stored) : nullptr;
  if (!number) return std::nullopt;
  return *number;
}

void Progress::ChooseMission(MissionMode mode, int mission) { Writes().SetInt(MissionKey(mode), mission); }

PrefStore& Progress::Writes() const {
  assert(writes_ && "This Progress was made from a store it may only read; make it from a PrefStore& to write.");
  return *writes_;
}

}  // namespace ms
