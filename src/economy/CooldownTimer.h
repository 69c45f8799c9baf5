#pragma once
// A cooldown that starts when its store flag is cleared: it counts down on game time, shows the
// time left as minutes and seconds five times a second, and sets the flag again when the time is
// up. `StaticTime` and `VideoTime` are its two kinds, each with its own flag and duration.

#include <string>
#include <string_view>

#include "economy/EconomyTable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class CooldownTimer : public Component {
 public:
  static constexpr double kRefreshSeconds = 0.2;

  Ref<Text> Statictext;
  float timeLeft = 300;  // seconds
  bool stop = true;
  float minutes = 0;
  float seconds = 0;
  bool once = true;

  void Start() override;
  void Update() override;

  // Starts a countdown of `from` seconds without touching the flag.
  void startTimer(float from);

  // Minutes without a leading zero, seconds with two digits, each rounded: 1 and 5 read "1:05".
  static std::string FormatTimeLeft(float minutes, float seconds);

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 protected:
  // `restartSeconds` names the economy's length of this kind's cooldown.
  CooldownTimer(std::string_view flagKey, float EconomyTable::*restartSeconds)
      : flagKey_(flagKey), restartSeconds_(restartSeconds) {}

 private:
  Sequence ShowTimeLeft();

  std::string_view flagKey_;  // 1 idle, 0 start the cooldown
  float EconomyTable::*restartSeconds_;
};

}  // namespace ms
