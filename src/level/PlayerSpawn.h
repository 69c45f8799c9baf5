#pragma once
// Creates the player from its template at this object's position and rotation, on the first frame.

#include <string>

#include "platform/Component.h"
#include "platform/Fields.h"

namespace ms {

class PlayerSpawn final : public Component {
 public:
  std::string player;  // path of the template to copy

  void Start() override;

  const FieldTable& fields() const override;
};

}  // namespace ms
