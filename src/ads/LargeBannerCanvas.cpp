#include "ads/LargeBannerCanvas.h"

#include "ads/SetCanvasSize.h"
#include "platform/AppStatics.h"
#include "platform/Engine.h"

namespace ms {

Ref<LargeBannerCanvas> LargeBannerCanvas::instance;

namespace {
const AppStatics::Reset resetLargeBannerCanvas{[] { LargeBannerCanvas::instance = nullptr; }};
}

void LargeBannerCanvas::Awake() {
  instance = this;
  engine().DontDestroyOnLoad(&gameObject());
}

void LargeBannerCanvas::Start() { SetCanvasSize::ToScreen(engine(), CanvasScalar.get()); }

}  // namespace ms
