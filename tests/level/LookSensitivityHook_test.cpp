/*
 * Checks the look speed that the installed hook writes into MouseLook from the stored
 * MouseSensitivity preference as frames run. The fixture creates the component and then installs
 * the hook, so a test only changes the preference or the time scale, steps the engine and reads
 * the field.
 */
#include "level/LookSensitivityHook.h"

#include <gtest/gtest.h>

#include "kits/MouseLook.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class LookSensitivityHookTest : public ::testing::Test {
 protected:
  LookSensitivityHookTest() : look(engine.CreateObject("FPSCamera").AddComponent<MouseLook>()) {
    LookSensitivityHook::Install(engine);
  }
  Engine engine{WithHeadlessHost()};
  MouseLook& look;
};

TEST_F(LookSensitivityHookTest, TheLookSpeedIsTwoPlusThreeTimesTheSetting) {
  // A missing key counts as 0. For 0.35 the sum is 2 + 3 x 0.35 = 3.05, and -1 gives -1, so
  // negative settings are not clamped.
  const struct {
    bool stored;
    float setting, speed;
  } cases[] = {{false, 0, 2}, {true, 1, 5}, {true, 0.35f, 3.05f}, {true, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    if (c.stored) engine.prefs().SetFloat("MouseSensitivity", c.setting);
    else engine.prefs().DeleteKey("MouseSensitivity");
    engine.Step();
    EXPECT_FLOAT_EQ(look.sensitivity, c.speed);
  }
}

TEST_F(LookSensitivityHookTest, WhilePausedTheSpeedIsNotRefreshed) {
  engine.prefs().SetFloat("MouseSensitivity", 1);
  engine.Step();
  engine.time().SetTimeScale(0);
  engine.prefs().SetFloat("MouseSensitivity", 0);
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(look.sensitivity, 5);
  engine.time().SetTimeScale(1);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(look.sensitivity, 2);
}

}  // namespace
}  // namespace ms
