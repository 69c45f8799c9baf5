#pragma once
// The player's progress as the store keeps it, in one typed place: the gold (with the stamp of its
// last change, and a watch for the screens that show it), the cleared missions of each mode, and
// the mode and mission chosen in the menu, which the gameplay scene plays. The keys and values on
// disk are the ones the game has always written ("gold", "level" + n, "TimeTrialLevel" + n,
// "TimeMode", "LevelCount", "TimeTrialLevelCount"); this is their one way in.
//
// The chosen mission's default is decided here, once: a number not stored means no mission is
// chosen. The mission to play is then the first mission (`MissionToPlay`: what the mission
// controller starts and the autoplay bot predicts); the level content, the enemy toughness and the
// countdown, which read the classic number in both modes, see no number (`MissionNumber` gives
// kNoMission) and leave the mission as the scene has it. A stored number is used as stored, so
// every file written so far means what it meant.

#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/MissionModes.h"
#include "platform/store/PrefStore.h"

namespace ms {

class Progress {
 public:
  static constexpr int kNoMission = 0;
  static constexpr int kFirstMission = 1;

  explicit Progress(PrefStore& prefs) : prefs_(prefs), writes_(&prefs) {}
  // A progress that only reads (and watches) the store it is made from.
  explicit Progress(const PrefStore& prefs) : prefs_(prefs) {}

  // --- Gold -----------------------------------------------------------------------------------
  std::int32_t Gold() const;
  void SetGold(std::int32_t gold);
  // Adds, stopping at the stored integer's limits instead of wrapping round, so a rich player
  // never turns poor (and a debt never turns into a fortune).
  void AddGold(std::int32_t amount);
  // Grows at every change of the gold: what showed it at one stamp is right while the stamp stays.
  std::uint64_t GoldStamp() const;
  // Calls `changed` after every change of the gold until the watch is dropped.
  [[nodiscard]] PrefStore::Watch WatchGold(std::function<void()> changed) const;

  // --- Cleared missions -----------------------------------------------------------------------
  bool Cleared(MissionMode mode, int mission) const;
  void MarkCleared(MissionMode mode, int mission);

  // --- The chosen mode and mission ------------------------------------------------------------
  // The stored mode (classic when none is stored); nothing when the store holds neither 0 nor 1.
  std::optional<MissionMode> Mode() const;
  void ChooseMode(MissionMode mode);
  // The mode a stored "TimeMode" value stands for; nothing for any value but 0 and 1.
  static std::optional<MissionMode> ModeOf(int storedMode);
  // The value "TimeMode" holds for `mode`.
  static constexpr int StoredValue(MissionMode mode) { return mode == MissionMode::Classic ? 0 : 1; }
  // The mode's stored mission number; nothing when none is stored.
  std::optional<int> ChosenMission(MissionMode mode) const;
  // The chosen number, or kNoMission: for the readers that tune a mission by its number.
  int MissionNumber(MissionMode mode) const { return ChosenMission(mode).value_or(kNoMission); }
  // The mission the gameplay scene plays in this mode: the chosen one, else the first mission.
  int MissionToPlay(MissionMode mode) const { return ChosenMission(mode).value_or(kFirstMission); }
  void ChooseMission(MissionMode mode, int mission);

 private:
  PrefStore& Writes() const;

  const PrefStore& prefs_;
  PrefStore* writes_ = nullptr;
};

}  // namespace ms
