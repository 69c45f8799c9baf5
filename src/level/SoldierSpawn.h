#pragma once
// Creates the soldier from its template at this object's position and rotation, on the first frame.

#include <string>

#include "platform/Component.h"

namespace ms {

class SoldierSpawn final : public Component {
 public:
  std::string soldier;  // path of the template to copy

  void Start() override;
};

}  // namespace ms
