#pragma once
// Creates the player from its template at this object's position and rotation, on the first frame.

#include <string>

#include "platform/Component.h"

namespace ms {

class PlayerSpawn final : public Component {
 public:
  std::string player;  // path of the template to copy

  void Start() override;
};

}  // namespace ms
