#include "level/Level2EndCutScene.h"

#include <gtest/gtest.h>

#include "kits/CameraController.h"
#include "kits/MouseLook.h"
#include "level/LookAt.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(Level2EndCutSceneTest, PointsTheRigsLookAtAtTheHelicopterAndTakesTheLookPadAway) {
  Engine engine{WithHeadlessHost()};
  GameObject& view = engine.CreateObject("MainCamera");
  CameraController& rig = view.AddComponent<CameraController>();
  LookAt& look = view.AddComponent<LookAt>();
  look.SetEnabled(false);
  rig.lookAt = &look;
  MouseLook& mouse = view.AddComponent<MouseLook>();
  rig.mouseLook = &mouse;
  GameObject& heli = engine.CreateObject("Helicopter");
  heli.transform().localPosition = {0, 20, 30};

  GameObject& ending = engine.CreateObject("Level2EndCutScene");
  ending.SetActive(false);
  Level2EndCutScene& cutscene = ending.AddComponent<Level2EndCutScene>();
  cutscene.Helicopter = &heli;
  cutscene.smoothSpeed = 2;
  ending.SetActive(true);
  engine.Step();
  EXPECT_EQ(look.Target.get(), &heli);
  EXPECT_TRUE(look.enabled());
  EXPECT_FLOAT_EQ(look.smoothSpeed, 2);
  EXPECT_FALSE(mouse.enabled());

  // The scene's speed holds every frame, whoever else sets it.
  look.smoothSpeed = 9;
  engine.Step();
  EXPECT_FLOAT_EQ(look.smoothSpeed, 2);
  engine.RunSeconds(3);
  EXPECT_GT(view.transform().forward().y, 0.3f);  // turned up towards the helicopter

  cutscene.LevelClear();  // no mission controller in this scene: nothing to win, nothing breaks
}

}  // namespace
}  // namespace ms
