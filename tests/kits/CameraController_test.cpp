/*
 * Checks that the static CameraController::instance follows the life of the component: null before
 * there is one, set once it is added, and null again after its object is destroyed or its engine
 * has ended.
 */
#include "kits/CameraController.h"

#include <gtest/gtest.h>

#include "kits/MouseLook.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(CameraController, IsReachableThroughItsInstanceWhileItsSceneLives) {
  Engine engine{WithHeadlessHost()};
  EXPECT_EQ(CameraController::instance, nullptr);
  GameObject& rig = engine.CreateObject("FPSCamera");
  Camera& camera = rig.AddComponent<Camera>();
  MouseLook& look = rig.AddComponent<MouseLook>();
  CameraController& controller = rig.AddComponent<CameraController>();
  controller.mainCamera = &camera;
  controller.mouseLook = &look;
  controller.lookAt = &look;  // any component stands in for the game's look-at here

  // No frame has run since AddComponent, so the instance must already be set while the component
  // is being added.
  ASSERT_EQ(CameraController::instance.get(), &controller);
  EXPECT_EQ(CameraController::instance->mainCamera.get(), &camera);
  EXPECT_EQ(CameraController::instance->mouseLook.get(), &look);

  engine.Destroy(&rig);
  engine.ApplyPendingDestroys();
  EXPECT_EQ(CameraController::instance, nullptr);
}

TEST(CameraController, ANewEngineStartsWithoutOne) {
  {
    Engine engine{WithHeadlessHost()};
    // The rig is not destroyed by hand: the engine ends with the controller still in it, and the
    // static instance must not carry over into the next engine.
    engine.CreateObject("FPSCamera").AddComponent<CameraController>();
    ASSERT_NE(CameraController::instance, nullptr);
  }
  Engine next{WithHeadlessHost()};
  EXPECT_EQ(CameraController::instance, nullptr);
}

}  // namespace
}  // namespace ms
