/*
 * Checks how the look pad turns the player's body and tilts the camera, and how the game's hook
 * sets the sensitivity. The camera is a child of the body: yaw goes to the body and pitch to the
 * camera. Axis values stay set between frames, so each step with running time turns again by the
 * same amount.
 */
#include "kits/MouseLook.h"

#include <gtest/gtest.h>

#include "kits/TouchAxes.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class MouseLookTest : public ::testing::Test {
 protected:
  MouseLookTest()
      : body(engine.CreateObject("Player")), look(engine.CreateObject("FPSCamera", &body).AddComponent<MouseLook>()) {
    look.playerBody = &body;
  }

  Engine engine{WithHeadlessHost()};
  GameObject& body;
  MouseLook& look;
};

TEST_F(MouseLookTest, TheGamesSensitivityHookRunsOnlyWhileGameTimeRuns) {
  int calls = 0;
  MouseLook::hooks(engine).onUpdateHook = [&](MouseLook& l) {
    ++calls;
    l.sensitivity = 5;
  };
  engine.RunFrames(3);
  EXPECT_EQ(calls, 3);
  EXPECT_FLOAT_EQ(look.sensitivity, 5);

  engine.time().SetTimeScale(0);
  look.sensitivity = 2;
  engine.RunFrames(3);
  EXPECT_EQ(calls, 3) << "paused: the base is not refreshed";
  EXPECT_FLOAT_EQ(look.sensitivity, 2);

  engine.time().SetTimeScale(1);
  engine.Step();
  EXPECT_EQ(calls, 4);
}

TEST_F(MouseLookTest, TheLookPadTurnsTheBodyAndTiltsTheCameraAtTheScaledSensitivity) {
  MouseLook::hooks(engine).onUpdateHook = [](MouseLook& l) { l.sensitivity = 5; };
  look.sensitivityScale = 0.5f;
  TouchAxes::SetAxis(engine, "Mouse X", 4);   // 4 × 5 × 0.5 = 10 degrees right
  TouchAxes::SetAxis(engine, "Mouse Y", 2);   // 5 degrees up
  engine.Step();
  EXPECT_FLOAT_EQ(look.yaw, 10);
  // Looking up is negative pitch: 2 × 5 × 0.5 = 5 degrees up gives -5.
  EXPECT_FLOAT_EQ(look.pitch, -5);
  EXPECT_NEAR(body.transform().rotation().EulerAngles().y, 10, 1e-3f);
  EXPECT_NEAR(look.transform().rotation().EulerAngles().x, -5, 1e-3f);

  // Worth 250 degrees in one frame, far past the limit, so the pitch must stop at minPitch.
  TouchAxes::SetAxis(engine, "Mouse Y", 100);
  engine.Step();
  EXPECT_FLOAT_EQ(look.pitch, look.minPitch) << "the camera never tips over";

  engine.time().SetTimeScale(0);
  engine.Step();
  // The pad still reads 4, so the step before the pause took yaw from 10 to 20; the paused step
  // adds nothing.
  EXPECT_FLOAT_EQ(look.yaw, 20) << "no turning while the game stands still";
}

}  // namespace
}  // namespace ms
