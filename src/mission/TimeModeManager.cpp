/*
 * Runs a mission countdown and formats it for a label. StartTimer looks up the limit for
 * GameplayControl's current mission and sets decreaseTimer, the flag that lets Update subtract
 * frame time, refresh the label and report failure at zero. Until then Update returns at once.
 */
#include "mission/TimeModeManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"

namespace ms {

void TimeModeManager::Start() {
  // The controller shows the label again when it starts the clock, whichever runs first.
  if (Timer && !decreaseTimer) Timer->gameObject().SetActive(false);
}

void TimeModeManager::Update() {
  if (!decreaseTimer) return;
  // This delta is scaled game time, so a time scale of 0 holds the countdown.
  timeLeft -= engine().time().deltaTime();
  if (Timer) Timer->text = FormatTimeSpan(timeLeft);
  if (timeLeft <= 0 && GameplayControl::instance) GameplayControl::instance->LevelFailed();
}

void TimeModeManager::StartTimer() {
  // Without a controller the mission becomes 0, which the range check below refuses.
  const int mission = GameplayControl::instance ? GameplayControl::instance->levelNumber : 0;
  if (mission < 1 || mission > static_cast<int>(LevelTimerAmount.size())) {
    // A mission the scene has no limit for cannot be timed; the scene does not host it.
    engine().log().Warning("TimeModeManager on " + gameObject().name() + " has no time limit for mission " +
                           std::to_string(mission) + "; the clock stays stopped");
    return;
  }
  // Missions count from 1, so mission 1 reads element 0.
  timeLeft = static_cast<float>(LevelTimerAmount[static_cast<std::size_t>(mission - 1)]);
  decreaseTimer = true;
  if (Timer) Timer->gameObject().SetActive(true);
}

std::string TimeModeManager::FormatTimeSpan(float seconds) {
  // Rounding comes before truncation: 59.9996 gives 60000 ms and shows 00:01:00, while 59.9 shows
  // 00:00:59.
  const long long totalMilliseconds = std::llround(static_cast<double>(seconds) * 1000.0);
  const long long wholeSeconds = std::llabs(totalMilliseconds) / 1000;
  // Hours wrap at a day: 90000 seconds shows 01:00:00.
  const long long hours = (wholeSeconds / 3600) % 24;
  const long long minutes = (wholeSeconds / 60) % 60;
  const long long secs = wholeSeconds % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, secs);
  return text;
}

const HandlerTable& TimeModeManager::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(TimeModeManager, StartTimer),
  };
  return table;
}

const FieldTable& TimeModeManager::fields() const {
  static const FieldTable table = {
      MS_FIELD(TimeModeManager, timeLeft),
      MS_FIELD(TimeModeManager, decreaseTimer),
  };
  return table;
}

}  // namespace ms
