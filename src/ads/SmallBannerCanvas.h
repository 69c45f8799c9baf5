#pragma once
// The overlay canvas behind the small banner.

#include "ads/BannerCanvas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class SmallBannerCanvas final : public BannerCanvas<SmallBannerCanvas> {
 public:
  Ref<GameObject> SmallBannerBG;
};

}  // namespace ms
