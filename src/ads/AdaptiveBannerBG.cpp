#include "ads/AdaptiveBannerBG.h"

#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr float kBaselineDpi = 160.0f;
}

void AdaptiveBannerBG::Start() {
  if (!RectBG) return;
  auto* rect = RectBG->gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  // Multiplied before divided, so whole dp at whole dpi give exact pixels.
  const float dpi = engine().screen().dpi;
  rect->sizeDelta = Vector2{BannerSize.x * dpi / kBaselineDpi, BannerSize.y * dpi / kBaselineDpi};
}

}  // namespace ms
