/*
 * Tests that LaterDelay shows its button after three seconds of real time, at normal speed and
 * with the time scale at 0.
 */
#include "level/LaterDelay.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(LaterDelayTest, RevealsItsButtonAfterThreeRealSecondsEvenWithGameTimeStopped) {
  for (const float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    Engine engine{WithHeadlessHost()};
    GameObject& button = engine.CreateObject("laterButton");
    button.SetActive(false);
    engine.CreateObject("LaterDelay").AddComponent<LaterDelay>().laterButton = &button;
    engine.time().SetTimeScale(scale);
    engine.RunSeconds(2.9);
    EXPECT_FALSE(button.activeSelf());
    // 2.9 + 0.15 = 3.05 s, just past the mark.
    engine.RunSeconds(0.15);
    EXPECT_TRUE(button.activeSelf());
  }
}

}  // namespace
}  // namespace ms
