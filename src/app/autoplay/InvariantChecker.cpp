/*
 * Watches a running game for broken rules and describes the first one found as text. Store batches
 * and log lines arrive through callbacks while a frame runs and leave their finding in broken_;
 * Check, called after each frame, collects it and then tests gold, time scale, weapon catalogue
 * and, at intervals, the store on disk. CheckCaughtUp makes the disk comparison at once, for the
 * end of a run. The count of rewarded-ad rewards links the two halves: a batch compares it with
 * the value Check saved after the previous frame.
 */
#include "app/autoplay/InvariantChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>

#include "app/autoplay/WatchedPrefPersistence.h"
#include "platform/store/AtomicFile.h"
#include "economy/WeaponCatalogFile.h"
#include "economy/WeaponCatalogXml.h"
#include "foundation/Progress.h"
#include "foundation/PrefKeys.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/store/AtomicFile.h"

namespace ms {

namespace {
// The mission number of a cleared mark of that prefix ("level12" -> 12), or 0.
int MarkedMission(std::string_view key, std::string_view prefix) {
  // Returns 0 for anything but the prefix followed by a whole number: "level" alone, "level12x"
  // and a number too large for int all give 0.
  if (!key.starts_with(prefix) || key.size() == prefix.size()) return 0;
  int n = 0;
  const auto* end = key.data() + key.size();
  const auto [at, error] = std::from_chars(key.data() + prefix.size(), end, n);
  return error == std::errc{} && at == end ? n : 0;
}

std::string ValueText(const PrefValue& value) {
  return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

// A null reference counts as not shown, so callers need no check of their own.
bool Shown(const Ref<Canvas>& canvas) { return canvas && canvas->enabled() && canvas->gameObject().activeInHierarchy(); }
bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
}  // namespace

InvariantChecker::InvariantChecker(Engine& engine, WatchedPrefPersistence* persistence)
    : engine_(engine), persistence_(persistence), ads_(dynamic_cast<SimulatedAdNetwork*>(&engine.ads())) {
  // The store and the log outlive the checker (the session's end writes and logs): past the
  // checker's life they find it gone.
  const std::weak_ptr<int> alive = lifetime_;
  if (persistence_)
    persistence_->SetWatcher([this, alive](const PrefBatch& batch) {
      if (!alive.expired()) OnBatch(batch);
    });
  engine_.log().AddListener([this, alive](const LogLine& line) {
    // Once something is held in broken_, later lines are ignored, so the first cause is reported
    // and not its consequences.
    if (alive.expired() || line.level == LogLevel::Info || broken_) return;
    broken_ = fmt::format("the log had {} line: {}", line.level == LogLevel::Error ? "an error" : "a warning", line.text);
  });
}

std::optional<std::string> InvariantChecker::Check() {
  // Taking the finding also clears it, so it is reported once and the next frame starts fresh. It
  // takes precedence over the tests below, which run only while nothing has been found.
  std::optional<std::string> found = std::exchange(broken_, std::nullopt);
  if (const int gold = Progress(engine_.prefs()).Gold(); !found && gold < 0) found = fmt::format("gold is below zero: {}", gold);
  if (!found) found = CheckTimeScale();
  if (!found) found = CheckCatalogue();
  // Waiting for the disk after every write would be most of a run's time; the writer is let to
  // catch up every kDiskCheckFrames frames instead, and the disk must then hold what memory holds.
  if (committed_ && ++framesSinceDiskCheck_ >= kDiskCheckFrames && !found) found = CheckCaughtUp();
  // Ends the frame for rewards, and runs even when something broke. With 2 rewards before and a
  // third earned in the frame, cleared marks are excused until here; afterwards 3 > 3 is false and
  // a mark needs a win or a new reward.
  rewardsBefore_ = RewardsEarned();
  return found;
}

std::optional<std::string> InvariantChecker::CheckCaughtUp() {
  if (!committed_ || !persistence_) return std::nullopt;
  // Cleared before the comparison, so a batch reported while it runs sets the flag again and is
  // covered by the next one.
  committed_ = false;
  // Check advances this count only while committed_ is set, so the interval runs from the first
  // write after a comparison, not from the comparison itself.
  framesSinceDiskCheck_ = 0;
  std::optional<std::string> difference = CheckStoreOnDisk();
  // Catching up delivers the writer's reports: a write that failed (a full disk) is why the disk
  // differs, and that is the news.
  if (broken_) return std::exchange(broken_, std::nullopt);
  return difference;
}

void InvariantChecker::OnBatch(const PrefBatch& batch) {
  committed_ = true;
  if (broken_) return;
  for (const auto& [key, value] : batch.changes) {
    // A change without a value is a deletion, which cannot mark a mission as cleared.
    if (!value || MayMarkCleared(key)) continue;
    // The prefixes cannot be confused: "TimeTrialLevel4" does not start with "level". Keys that
    // carry neither mark are ordinary settings and may be written at any time.
    if (MarkedMission(key, "level") == 0 && MarkedMission(key, "TimeTrialLevel") == 0) continue;
    broken_ = fmt::format("\"{}\" was written ({}) with neither a win nor a skip of that mission nor an unlock-all",
                          key, ValueText(*value));
    return;
  }
}

bool InvariantChecker::MayMarkCleared(const std::string& key) {
  // A skip or an unlock-all is paid by a rewarded ad's reward in the same frame.
  if (RewardsEarned() > rewardsBefore_) return true;
  const GameplayControl* control = GameplayControl::instance.get();
  // A win counts only if isCleared is already set when the batch arrives.
  if (!control || !control->isCleared) return false;
  const bool timeTrial = Progress(engine_.prefs()).Mode() == MissionMode::TimeTrial;
  // The mode selects the prefix: after winning time trial mission 12 only "TimeTrialLevel12"
  // passes, while "level12" parses to 0 and is refused.
  return (timeTrial ? MarkedMission(key, "TimeTrialLevel") : MarkedMission(key, "level")) == control->levelNumber;
}

// Returns a running total, and may be called several times in a frame because recordsSeen_ keeps a
// record from being counted twice. Without the simulated network it stays 0, so only a win can
// excuse a mark.
int InvariantChecker::RewardsEarned() {
  // Only the records added since the last look: a long run gathers thousands.
  if (!ads_) return 0;
  const auto& records = ads_->records();
  for (; recordsSeen_ < records.size(); ++recordsSeen_)
    if (records[recordsSeen_].format == AdFormat::Rewarded && records[recordsSeen_].activity == AdActivity::RewardEarned)
      ++rewardsEarned_;
  return rewardsEarned_;
}

std::optional<std::string> InvariantChecker::CheckStoreOnDisk() {
  std::map<std::string, PrefValue> disk;
  // Both sides go into sorted maps, so the order of entries does not matter and the difference
  // reported is the first by key.
  for (auto& [key, value] : persistence_->LoadAll()) disk.emplace(std::move(key), std::move(value));
  std::map<std::string, PrefValue> memory;
  for (auto& [key, value] : engine_.prefs().Entries()) memory.emplace(std::move(key), std::move(value));
  for (const auto& [key, value] : memory) {
    const auto it = disk.find(key);
    if (it == disk.end()) return fmt::format("the store on disk lacks \"{}\" ({} in memory)", key, ValueText(value));
    if (!SamePrefValue(it->second, value))
      return fmt::format("the store on disk holds \"{}\" = {}, memory {}", key, ValueText(it->second), ValueText(value));
  }
  // The first loop finds missing and differing values; this one finds keys that exist only on
  // disk.
  for (const auto& [key, value] : disk)
    if (!memory.contains(key)) return fmt::format("the store on disk still holds \"{}\" = {}, deleted in memory", key, ValueText(value));
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckCatalogue() {
  // Read-only: the folder the game remembered, never chosen here.
  const std::string folder = engine_.prefs().GetString(prefkeys::Persistent);
  if (folder.empty()) return std::nullopt;
  const std::uint64_t changes = FileChangeCount();
  // Two filters keep this cheap on every frame: the file change count and folder first, then the
  // file's time and size. The count starts unset, so the first call with a folder always looks.
  if (catalogueChanges_ == changes && catalogueFolder_ == folder) return std::nullopt;
  catalogueChanges_ = changes;
  catalogueFolder_ = folder;
  const std::filesystem::path file = *WeaponCatalogFile::RememberedPath(engine_);
  std::error_code error;
  const auto time = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;  // not written yet
  const auto size = std::filesystem::file_size(file, error);
  if (error || (time == catalogueTime_ && size == catalogueSize_)) return std::nullopt;
  // Remembered before the file is parsed, so a bad catalogue is reported once and not again until
  // its time or size changes.
  catalogueTime_ = time;
  catalogueSize_ = size;
  WeaponAbstract catalogue;
  try {
    catalogue = WeaponCatalogXml::Read(ReadWholeFile(file, WeaponCatalogFile::kLargestFile), file.string());
  } catch (const std::runtime_error& e) {
    return fmt::format("{} is not a weapon catalogue: {}", file.string(), e.what());
  }
  const auto equipped = [](const std::vector<Weapons>& list) {
    return std::count_if(list.begin(), list.end(), [](const Weapons& w) { return w.equiped; });
  };
  const auto rifles = equipped(catalogue.weapons.rifleWeapons);
  const auto shotguns = equipped(catalogue.weapons.shotWeapons);
  // None equipped is as wrong as two: 1 rifle and 0 shotguns is reported.
  if (rifles != 1 || shotguns != 1)
    return fmt::format("{} has {} equipped rifles and {} equipped shotguns; one of each is right", file.string(), rifles,
                       shotguns);
  return std::nullopt;
}

std::optional<std::string> InvariantChecker::CheckTimeScale() const {
  const GameplayControl* control = GameplayControl::instance.get();
  // The scale is judged only during open play: a pause, a loading panel or lost focus ends the
  // check without a finding, as does having no gameplay control.
  if (!control || !Shown(control->GameplayCanvas) || Shown(control->PauseCanvas)) return std::nullopt;
  if (Shown(control->LoadingAd_Panel) || Shown(control->loadingPanel) || !engine_.hasFocus()) return std::nullopt;
  const float scale = engine_.time().timeScale();
  // The comparison is exact, so even 0.99 is reported.
  if (scale == 1) return std::nullopt;
  return fmt::format("the time scale is {} while the gameplay canvas is shown and nothing covers it", scale);
}

}  // namespace ms
