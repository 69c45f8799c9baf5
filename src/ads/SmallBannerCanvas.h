#pragma once
// The overlay canvas behind the small banner: survives scene loads, sizes its scaler to the
// screen on its first frame, and holds the background the ad manager shows with the banner.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

namespace ms {

class SmallBannerCanvas final : public Component {
 public:
  static Ref<SmallBannerCanvas> instance;

  Ref<CanvasScaler> CanvasScalar;
  Ref<GameObject> SmallBannerBG;

  void Awake() override;
  void Start() override;
};

}  // namespace ms
