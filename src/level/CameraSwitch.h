#pragma once
// Hands the main-camera tag to the UI camera on the first frame: the old main camera becomes
// "Stone" first, so the second look-up cannot find the object just re-tagged.

#include "platform/core/Component.h"

namespace ms {

class CameraSwitch final : public Component {
 public:
  void Start() override;
};

}  // namespace ms
