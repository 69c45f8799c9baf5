#pragma once
// Hides the music object on the first frame when sound is switched off.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class GameSound final : public Component {
 public:
  Ref<GameObject> music;

  void Start() override;
};

}  // namespace ms
