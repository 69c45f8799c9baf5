#pragma once
// The five-minute cooldown behind "VideoAllow".

#include "economy/CooldownTimer.h"
#include "foundation/PrefKeys.h"

namespace ms {

class VideoTime final : public CooldownTimer {
 public:
  static constexpr float kRestartSeconds = 300;

  VideoTime() : CooldownTimer(prefkeys::VideoAllow, kRestartSeconds) {}
};

}  // namespace ms
