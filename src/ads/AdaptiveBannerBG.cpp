#include "ads/AdaptiveBannerBG.h"

#include "platform/Engine.h"

namespace ms {

namespace {
constexpr float kBaselineDpi = 160.0f;
}

void AdaptiveBannerBG::Start() {
  if (!RectBG) return;
  auto* rect = RectBG->gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const float scale = engine().screen().dpi / kBaselineDpi;
  rect->sizeDelta = Vector2{BannerSize.x * scale, BannerSize.y * scale};
}

}  // namespace ms
