#pragma once
// The cooldown behind "StaticAllow" (two minutes by default).

#include "economy/CooldownTimer.h"
#include "foundation/PrefKeys.h"

namespace ms {

class StaticTime final : public CooldownTimer {
 public:
  StaticTime() : CooldownTimer(prefkeys::StaticAllow, &EconomyTable::staticTimeSeconds) {}
};

}  // namespace ms
