#pragma once
// Sizes a canvas's scaler to the screen on its first frame: the reference resolution becomes the
// screen's width and height in pixels. Sizes are taken once; later screen changes are not followed.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class SetCanvasSize final : public Component {
 public:
  Ref<CanvasScaler> CanvasScalar;

  void Start() override;

  // What every banner canvas does on its first frame; a missing scaler is skipped.
  static void ToScreen(Engine& engine, CanvasScaler* scaler);
};

}  // namespace ms
