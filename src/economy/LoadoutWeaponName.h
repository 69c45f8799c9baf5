#pragma once
// A label that names a rifle of the mission's weapon catalogue (the gift gun's panel names the
// rifle it gives), set each time its object is shown.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class LoadoutWeaponName final : public Component {
 public:
  int rifleIndex = 0;  // in the catalogue's rifle list, from 0
  Ref<Text> label;

  void OnEnable() override;
};

}  // namespace ms
