#pragma once
// What must hold after every frame of a played game, checked by the autoplay:
//   - gold is never below zero;
//   - "level" + n (or "TimeTrialLevel" + n) is written only by the win or the skip of mission n,
//     or by unlocking all missions (both come with a rewarded ad's reward);
//   - Weapons.xml has exactly one equipped rifle and one equipped shotgun;
//   - no component raised an error and no warning was logged;
//   - once the store's writer has caught up (every 30 frames and at the end), the store on disk
//     equals the store in memory;
//   - the time scale is 1 while the gameplay canvas is shown and nothing covers it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/PrefStore.h"

namespace ms {

class Engine;
class SimulatedAdNetwork;
class WatchedPrefPersistence;

class InvariantChecker {
 public:
  // `persistence` is the store's layer to the disk; null for a store kept in memory.
  InvariantChecker(Engine& engine, WatchedPrefPersistence* persistence);

  // After a frame: what broke, or nullopt when everything holds.
  std::optional<std::string> Check();
  // Lets the store's writer catch up now and compares the disk with memory (the end of a run).
  std::optional<std::string> CheckCaughtUp();

 private:
  void OnBatch(const PrefBatch& batch);
  // A mission's cleared mark written now is legitimate.
  bool MayMarkCleared(const std::string& key);
  std::optional<std::string> CheckStoreOnDisk();
  std::optional<std::string> CheckCatalogue();
  std::optional<std::string> CheckTimeScale() const;
  // Rewarded-ad rewards earned so far in the run.
  int RewardsEarned();

  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);  // its callbacks hold it weakly
  Engine& engine_;
  WatchedPrefPersistence* persistence_;
  SimulatedAdNetwork* ads_;
  std::optional<std::string> broken_;  // found while the frame ran (a write, a log line)
  static constexpr int kDiskCheckFrames = 30;
  bool committed_ = false;             // writes went to the disk since its last comparison
  int framesSinceDiskCheck_ = 0;
  int rewardsBefore_ = 0;              // rewarded-ad rewards earned before this frame
  int rewardsEarned_ = 0;
  std::size_t recordsSeen_ = 0;        // ad records already counted
  // The catalogue is looked at again only after a file changed, or its folder did.
  std::optional<std::uint64_t> catalogueChanges_;
  std::string catalogueFolder_;
  std::filesystem::file_time_type catalogueTime_{};
  std::uintmax_t catalogueSize_ = 0;
};

}  // namespace ms
