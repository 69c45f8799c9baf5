#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

// A canvas made for 1280 by 720 on screens of other sizes and shapes: expanded, the whole
// reference screen fits; shrunk, it covers the screen; matched, width and height are blended.
TEST(UiRectTest, ACanvasScalesWithTheScreenAsItsScalerSays) {
  struct Case {
    ScreenMatchMode mode;
    float match;
    int width, height;
    float scale;
  };
  for (const Case& c : {Case{ScreenMatchMode::Expand, 0, 1280, 720, 1}, Case{ScreenMatchMode::Expand, 0, 2340, 1080, 1.5f},
                        Case{ScreenMatchMode::Expand, 0, 1080, 2340, 0.84375f},
                        Case{ScreenMatchMode::Expand, 0, 1024, 768, 0.8f},
                        Case{ScreenMatchMode::Shrink, 0, 1080, 2340, 3.25f},
                        Case{ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2560, 360, 1},
                        Case{ScreenMatchMode::MatchWidthOrHeight, 1, 2560, 360, 0.5f}}) {
    Engine engine{WithHeadlessHost()};
    engine.screen().SetResolution(c.width, c.height);
    GameObject& root = engine.CreateObject("Canvas");
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(CanvasScale(engine, root), c.scale, 1e-5) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace ms
