/*
 * Checks the tag hand-over that one frame of CameraSwitch performs: the object tagged MainCamera
 * becomes Stone, and the one tagged UICam takes over its tag.
 */
#include "level/CameraSwitch.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(CameraSwitchTest, TheUiCameraTakesTheMainTagAndTheOldMainBecomesStone) {
  Engine engine{WithHeadlessHost()};
  GameObject& main = engine.CreateObject("Camera");
  main.SetTag("MainCamera");
  GameObject& ui = engine.CreateObject("UICamera");
  ui.SetTag("UICam");
  engine.CreateObject("CameraSwitch").AddComponent<CameraSwitch>();
  engine.Step();
  EXPECT_EQ(main.tag(), "Stone");
  EXPECT_EQ(ui.tag(), "MainCamera");
  EXPECT_EQ(engine.FindWithTag("MainCamera"), &ui);
}

TEST(CameraSwitchTest, AStepWhoseTagIsMissingIsSkipped) {
  // Only one of the two tags exists per pass, and its half of the swap must still happen:
  // MainCamera alone turns to Stone, UICam alone turns to MainCamera.
  for (const char* present : {"MainCamera", "UICam"}) {
    SCOPED_TRACE(present);
    Engine engine{WithHeadlessHost()};
    GameObject& camera = engine.CreateObject("Camera");
    camera.SetTag(present);
    engine.CreateObject("CameraSwitch").AddComponent<CameraSwitch>();
    engine.Step();
    EXPECT_EQ(camera.tag(), std::string(present) == "MainCamera" ? "Stone" : "MainCamera");
  }
}

}  // namespace
}  // namespace ms
