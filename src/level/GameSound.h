#pragma once
// Hides the music object on the first frame when sound is switched off.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace ms {

class GameSound final : public Component {
 public:
  Ref<GameObject> music;

  void Start() override;
};

}  // namespace ms
