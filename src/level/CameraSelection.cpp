/*
 * Looks the stored classic level number up in two fixed lists and switches off the rig of the
 * other time of day; a rig that is not set is skipped.
 */
#include "level/CameraSelection.h"

#include <algorithm>
#include <array>

#include "foundation/Progress.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr std::array kDayLevels{2, 5, 8, 12, 23};
constexpr std::array kNightLevels{10, 15, 18, 25, 27};
}  // namespace

bool CameraSelection::IsDayLevel(int level) { return std::ranges::find(kDayLevels, level) != kDayLevels.end(); }

bool CameraSelection::IsNightLevel(int level) {
  return std::ranges::find(kNightLevels, level) != kNightLevels.end();
}

void CameraSelection::Start() {
  levelNumber = Progress(engine().prefs()).MissionNumber(MissionMode::Classic);
  // No number stands in both lists, so at most one rig is switched off; level 3, in neither,
  // changes nothing.
  if (IsDayLevel(levelNumber))
    if (GameObject* night = nightCamera.get()) night->SetActive(false);
  if (IsNightLevel(levelNumber))
    if (GameObject* day = dayCamera.get()) day->SetActive(false);
}

const FieldTable& CameraSelection::fields() const {
  static const FieldTable table = {
      MS_FIELD(CameraSelection, levelNumber),
  };
  return table;
}

}  // namespace ms
