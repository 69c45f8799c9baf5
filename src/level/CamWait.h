#pragma once
// Lets the player move 2 seconds of game time after the first frame, once the camera has
// settled: enables the kit's player motor on this object, unless the player has died by then.

#include "platform/core/Component.h"

namespace ms {

class CamWait final : public Component {
 public:
  static constexpr double kDelay = 2;

  void Start() override;

 private:
  Sequence EnablePlayer();
};

}  // namespace ms
