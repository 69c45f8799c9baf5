#pragma once
// The time-trial clock: counts the mission's limit down on game time, shows what is left as
// HH:MM:SS and fails the mission when it runs out.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class TimeModeManager final : public Component {
 public:
  float timeLeft = 0;                          // seconds remaining; kept after the clock stops
  bool decreaseTimer = false;                  // true while the clock runs
  std::vector<std::int32_t> LevelTimerAmount;  // limit in seconds per time-trial mission, from mission 1
  Ref<Text> Timer;

  void Start() override;
  void Update() override;

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

  // Starts the clock at the current mission's full limit.
  void StartTimer();

  // The remaining time as the label shows it: the span rounded to whole milliseconds, its hours
  // (within the day), minutes and whole seconds as two digits each, without a sign.
  static std::string FormatTimeSpan(float seconds);
};

}  // namespace ms
