#pragma once
// Creates the player from its template at this object's position and rotation, on the first frame.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace ms {

class PlayerSpawn final : public Component {
 public:
  std::string player;  // path of the template to copy

  void Start() override;

  const FieldTable& fields() const override;
};

}  // namespace ms
