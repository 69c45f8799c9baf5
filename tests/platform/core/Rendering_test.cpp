/*
 * Steps a headless engine and inspects what the renderer recorded for the frame: image passes,
 * registered cameras and debug lines. Passes come from components that blit when a camera offers
 * them its image, and both passes and lines are gone after the next step unless something adds
 * them again.
 */
#include "platform/core/Rendering.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// Records each pass it is offered.
class PassProbe final : public Component {
 public:
  std::shared_ptr<Material> material = std::make_shared<Material>();
  int passes = 0;
  // Blits on every offer, so each call should leave one entry in the renderer's list of passes.
  void OnRenderImage(Camera& camera) override {
    ++passes;
    engine().rendering().Blit(camera, material);
  }
};

TEST(RenderingTest, ImagePassesRunAfterEachEnabledCameraAndLastOneFrame) {
  Engine engine{WithHeadlessHost()};
  GameObject& view = engine.CreateObject("View");
  Camera& camera = view.AddComponent<Camera>();
  PassProbe& probe = view.AddComponent<PassProbe>();
  // This probe shares its object with no camera, so it must add nothing; the single pass expected
  // below depends on that.
  engine.CreateObject("NoCamera").AddComponent<PassProbe>();
  probe.material->name = "Probe";
  // Set before the step, because the pass is read back with the parameter values it carried in
  // that frame.
  probe.material->SetFloat("_Power", 0.5f);
  engine.Step();
  ASSERT_EQ(engine.rendering().imagePasses().size(), 1u);
  const ImagePass& pass = engine.rendering().imagePasses().front();
  EXPECT_EQ(pass.camera, "View");
  EXPECT_EQ(pass.material->name, "Probe");
  EXPECT_FLOAT_EQ(pass.parameters.at("_Power"), 0.5f);

  camera.SetEnabled(false);
  engine.Step();
  EXPECT_TRUE(engine.rendering().imagePasses().empty());
  // Still 1 from the first step: the disabled camera offered no second pass.
  EXPECT_EQ(probe.passes, 1);

  engine.Destroy(&view);
  engine.Step();
  EXPECT_TRUE(engine.rendering().cameras().empty());
}

TEST(RenderingTest, ALayersCullDistanceHoldsOnlyWhenSetAndNearerThanTheFarPlane) {
  Engine engine{WithHeadlessHost()};
  Camera& camera = engine.CreateObject("View").AddComponent<Camera>();
  camera.farClipPlane = 200;
  camera.layerCullDistances[13] = 120;
  // 500 lies beyond the far plane at 200, so layer 4 falls back to 200, while 120 on layer 13 is
  // nearer and holds.
  camera.layerCullDistances[4] = 500;
  EXPECT_FLOAT_EQ(camera.CullDistance(13), 120);
  EXPECT_FLOAT_EQ(camera.CullDistance(4), 200);
  EXPECT_FLOAT_EQ(camera.CullDistance(0), 200);
  EXPECT_FLOAT_EQ(camera.CullDistance(40), 200);
}

TEST(RenderingTest, DebugLinesLastOneFrame) {
  Engine engine{WithHeadlessHost()};
  engine.rendering().DrawRay({1, 2, 3}, {0, 0, 20}, Color{1, 0, 0, 1});
  ASSERT_EQ(engine.rendering().debugLines().size(), 1u);
  // The second argument is a direction, not an end point: z runs from 3 to 3 + 20 = 23.
  EXPECT_EQ(engine.rendering().debugLines()[0].end, (Vector3{1, 2, 23}));
  engine.Step();
  EXPECT_TRUE(engine.rendering().debugLines().empty());
}

}  // namespace
}  // namespace ms
