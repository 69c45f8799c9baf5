#include "ads/SmallBannerCanvas.h"

#include "ads/SetCanvasSize.h"
#include "platform/AppStatics.h"
#include "platform/Engine.h"

namespace ms {

Ref<SmallBannerCanvas> SmallBannerCanvas::instance;

namespace {
const AppStatics::Reset resetSmallBannerCanvas{[] { SmallBannerCanvas::instance = nullptr; }};
}

void SmallBannerCanvas::Awake() {
  instance = this;
  engine().DontDestroyOnLoad(&gameObject());
}

void SmallBannerCanvas::Start() { SetCanvasSize::ToScreen(engine(), CanvasScalar.get()); }

}  // namespace ms
