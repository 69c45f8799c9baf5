#pragma once
// Creates the soldier from its template at this object's position and rotation, on the first frame.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace ms {

class SoldierSpawn final : public Component {
 public:
  std::string soldier;  // path of the template to copy

  void Start() override;

  const FieldTable& fields() const override;
};

}  // namespace ms
