#pragma once
// The lose screen's line that says why the mission was lost: the player was killed, or, with the
// player still standing, the time-trial clock ran out. Kept in step while the screen is up.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class LoseReason final : public Component {
 public:
  Ref<Text> reasonText;
  std::string killedText;   // shown after the player's death
  std::string timeUpText;   // shown when the time ran out

  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};

}  // namespace ms
