#pragma once
// Sizes a banner's background from a size in density-independent pixels on its first frame:
// pixels = dp x dpi / 160, 160 dots per inch being the baseline density.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class AdaptiveBannerBG final : public Component {
 public:
  Vector2 BannerSize{};  // density-independent pixels, set by the scene
  Ref<Image> RectBG;

  void Start() override;
};

}  // namespace ms
