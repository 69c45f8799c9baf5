#pragma once
// The overlay canvas behind the large banner.

#include "ads/BannerCanvas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class LargeBannerCanvas final : public BannerCanvas<LargeBannerCanvas> {
 public:
  Ref<GameObject> LargeBannerBG;
};

}  // namespace ms
