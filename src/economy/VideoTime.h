#pragma once
// The cooldown behind "VideoAllow" (five minutes by default).

#include "economy/CooldownTimer.h"
#include "foundation/PrefKeys.h"

namespace ms {

class VideoTime final : public CooldownTimer {
 public:
  VideoTime() : CooldownTimer(prefkeys::VideoAllow, &EconomyTable::videoTimeSeconds) {}
};

}  // namespace ms
