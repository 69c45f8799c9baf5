#include "level/CameraSwitch.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace ms {
namespace {

TEST(CameraSwitchTest, TheUiCameraTakesTheMainTagAndTheOldMainBecomesStone) {
  Engine engine;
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
  Engine engine;
  GameObject& ui = engine.CreateObject("UICamera");
  ui.SetTag("UICam");
  engine.CreateObject("CameraSwitch").AddComponent<CameraSwitch>();
  engine.Step();
  EXPECT_EQ(ui.tag(), "MainCamera");

  Engine other;
  GameObject& main = other.CreateObject("Camera");
  main.SetTag("MainCamera");
  other.CreateObject("CameraSwitch").AddComponent<CameraSwitch>();
  other.Step();
  EXPECT_EQ(main.tag(), "Stone");
}

}  // namespace
}  // namespace ms
