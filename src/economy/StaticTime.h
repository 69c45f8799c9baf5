#pragma once
// The two-minute cooldown behind "StaticAllow".

#include "economy/CooldownTimer.h"
#include "foundation/PrefKeys.h"

namespace ms {

class StaticTime final : public CooldownTimer {
 public:
  static constexpr float kRestartSeconds = 120;

  StaticTime() : CooldownTimer(prefkeys::StaticAllow, kRestartSeconds) {}
};

}  // namespace ms
