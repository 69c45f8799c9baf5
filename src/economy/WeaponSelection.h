#pragma once
// The armory upgrade panel's preview: of its ten weapon objects, the one whose upgrade panel was
// opened last (the stored "Rifle" code, 1 to 10) is shown, every frame.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class WeaponSelection final : public Component {
 public:
  std::vector<Ref<GameObject>> weapons;  // object i previews weapon code i + 1

  void Update() override;
};

}  // namespace ms
