#pragma once
// The overlay canvas behind a banner: survives scene loads, sizes its scaler to the screen on its
// first frame, and holds the background the ad manager shows with the banner. Each banner is its
// own kind (`Self`) with its own `instance`.

#include "ads/SetCanvasSize.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"
#include "platform/ui/Widgets.h"

namespace ms {

template <class Self>
class BannerCanvas : public Component {
 public:
  static inline PerEngine<Ref<Self>> instance;

  Ref<CanvasScaler> CanvasScalar;

  void Awake() override {
    instance = static_cast<Self*>(this);
    engine().DontDestroyOnLoad(&gameObject());
  }
  void Start() override { SetCanvasSize::ToScreen(engine(), CanvasScalar.get()); }
};

}  // namespace ms
