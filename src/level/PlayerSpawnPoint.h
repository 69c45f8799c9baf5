#pragma once
// A mission's player set-up: when the mission controller shows it, the player (the object tagged
// "Player") is put on this object's position and heading.

#include "platform/core/Component.h"

namespace ms {

class PlayerSpawnPoint final : public Component {
 public:
  void OnEnable() override;
};

}  // namespace ms
