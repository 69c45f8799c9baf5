/*
 * Tests two camera components: Greyscale, which switches its material's _Power between 1 and 0 as
 * it is enabled and disabled and adds an image pass to the frame, and CameraCulling, which fills
 * the camera's table of cull distances per layer.
 */
#include "level/Greyscale.h"

#include <gtest/gtest.h>

#include "level/CameraCulling.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(GreyscaleTest, PowersTheMaterialWhileEnabledAndPassesEachFrameThroughIt) {
  Engine engine{WithHeadlessHost()};
  GameObject& view = engine.CreateObject("MainCamera");
  // Kept inactive until the material is set, because enabling already writes _Power, before any
  // frame runs.
  view.SetActive(false);
  view.AddComponent<Camera>();
  Greyscale& grey = view.AddComponent<Greyscale>();
  grey.mat = std::make_shared<Material>();
  grey.mat->name = "Greyscale";
  view.SetActive(true);
  EXPECT_FLOAT_EQ(grey.mat->GetFloat("_Power"), 1);
  engine.Step();
  ASSERT_EQ(engine.rendering().imagePasses().size(), 1u);
  EXPECT_EQ(engine.rendering().imagePasses()[0].material->name, "Greyscale");
  EXPECT_FLOAT_EQ(engine.rendering().imagePasses()[0].parameters.at("_Power"), 1);
  grey.SetEnabled(false);
  EXPECT_FLOAT_EQ(grey.mat->GetFloat("_Power"), 0);
  engine.Step();
  EXPECT_TRUE(engine.rendering().imagePasses().empty());
}

TEST(CameraCullingTest, LayerThirteenIsDrawnTo120AndEveryOtherLayerToTheFarPlane) {
  Engine engine{WithHeadlessHost()};
  GameObject& view = engine.CreateObject("MainCamera");
  Camera& camera = view.AddComponent<Camera>();
  // A start value of 7 shows that the other 31 entries are really overwritten with 0, which means
  // the far plane.
  camera.layerCullDistances.fill(7);
  view.AddComponent<CameraCulling>();
  engine.Step();
  for (int layer = 0; layer < 32; ++layer)
    EXPECT_FLOAT_EQ(camera.layerCullDistances[static_cast<std::size_t>(layer)], layer == 13 ? 120 : 0) << layer;
}

}  // namespace
}  // namespace ms
