/*
 * Checks that banner backgrounds and canvases take their size from the screen, and that the banner
 * canvases outlive scene loads. Each test sets the screen up on an engine of its own, wires the
 * components' pointers in the scene builder and then steps one frame, on which the sizes are read.
 * The wiring has to be complete by that frame. The `instance` pointers belong to the classes, not
 * to an engine.
 */
#include <gtest/gtest.h>

#include "ads/AdaptiveBannerBG.h"
#include "ads/LargeBannerCanvas.h"
#include "ads/SetCanvasSize.h"
#include "ads/SmallBannerCanvas.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

struct DensityCase {
  float dpi;
  Vector2 expected;
};

class AdaptiveBannerBGDensity : public ::testing::TestWithParam<DensityCase> {};

// The sizing component sits on another object than the one it sizes and reaches it through RectBG.
TEST_P(AdaptiveBannerBGDensity, ScalesTheSizeByDpiOver160OnTheFirstFrame) {
  Engine engine{WithHeadlessHost()};
  engine.screen().dpi = GetParam().dpi;
  engine.LoadSceneWith(0, [](Engine& e) {
    GameObject& background = e.CreateObject("SmallBannerBG");
    background.AddComponent<RectTransform>();
    auto& image = background.AddComponent<Image>();
    auto& sizing = e.CreateObject("Sizer").AddComponent<AdaptiveBannerBG>();
    sizing.BannerSize = Vector2{320, 50};
    sizing.RectBG = &image;
  });
  engine.Step();
  EXPECT_EQ(engine.Find("SmallBannerBG")->GetComponent<RectTransform>()->sizeDelta, GetParam().expected);
}

// At 162 dpi the factor is 1.0125, so 320 by 50 becomes 324 by 50.625, not rounded to whole units.
// A dpi of 0 gives an empty size, with no fallback.
INSTANTIATE_TEST_SUITE_P(Screens, AdaptiveBannerBGDensity,
                         ::testing::Values(DensityCase{320, {640, 100}}, DensityCase{160, {320, 50}},
                                           DensityCase{240, {480, 75}}, DensityCase{162, {324, 50.625f}},
                                           DensityCase{0, {0, 0}}));

TEST(SetCanvasSize, TakesTheScreenSizeOnceOnItsFirstFrame) {
  Engine engine{WithHeadlessHost()};
  engine.screen().SetResolution(1920, 1080);
  engine.LoadSceneWith(0, [](Engine& e) {
    GameObject& canvas = e.CreateObject("Canvas");
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<SetCanvasSize>().CanvasScalar = &scaler;
  });
  engine.Step();
  auto* scaler = engine.Find("Canvas")->GetComponent<CanvasScaler>();
  EXPECT_EQ(scaler->referenceResolution, (Vector2{1920, 1080}));
  // Two more frames at a new resolution would show it if the size were taken again.
  engine.screen().SetResolution(1280, 720);
  engine.RunFrames(2);
  EXPECT_EQ(scaler->referenceResolution, (Vector2{1920, 1080}));
}

// Builds a small-banner canvas the way the boot scene does, under a name of the test's choice.
void BuildSmallCanvas(Engine& e, const char* name) {
  GameObject& canvas = e.CreateObject(name);
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  auto& component = canvas.AddComponent<SmallBannerCanvas>();
  component.CanvasScalar = &scaler;
  component.SmallBannerBG = &e.CreateObject("SmallBannerBG", &canvas);
}

TEST(BannerCanvases, RegisterSurviveLoadsAndALaterCopyTakesOverWhileBothLive) {
  Engine engine{WithHeadlessHost()};
  engine.screen().SetResolution(1080, 2340);
  engine.LoadSceneWith(0, [](Engine& e) {
    BuildSmallCanvas(e, "SmallBannerCanvas");
    GameObject& large = e.CreateObject("LargeBannerCanvas");
    auto& scaler = large.AddComponent<CanvasScaler>();
    large.AddComponent<LargeBannerCanvas>().CanvasScalar = &scaler;
  });
  engine.Step();
  ASSERT_TRUE(SmallBannerCanvas::instance && LargeBannerCanvas::instance);
  EXPECT_EQ(SmallBannerCanvas::instance->CanvasScalar->referenceResolution, (Vector2{1080, 2340}));
  EXPECT_EQ(LargeBannerCanvas::instance->CanvasScalar->referenceResolution, (Vector2{1080, 2340}));

  // Kept as a plain pointer because `instance` moves on to the copy; it stays valid only as the
  // first canvas survives the load.
  SmallBannerCanvas* first = SmallBannerCanvas::instance.get();
  engine.LoadSceneWith(1, [](Engine& e) { BuildSmallCanvas(e, "SmallBannerCanvasCopy"); });
  engine.Step();
  EXPECT_NE(SmallBannerCanvas::instance.get(), first);
  EXPECT_TRUE(first->alive());
  EXPECT_TRUE(LargeBannerCanvas::instance);
  engine.LoadSceneWith(2, [](Engine&) {});
  engine.Step();
  // An empty scene has been loaded since, yet the original and the copy are both still there:
  // neither destroys the other.
  EXPECT_EQ(engine.FindObjectsOfType<SmallBannerCanvas>().size(), 2u);
}

}  // namespace
}  // namespace ms
