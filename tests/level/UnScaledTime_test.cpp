#include "level/UnScaledTime.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/ParticleSystem.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// Stops game time and checks that a particle system and its child still advance by real time, then
// restarts it to see that the two clocks do not add up.
TEST(UnScaledTimeTest, TheParticlesRunOnRealTimeAlsoWhileGameTimeStands) {
  Engine engine{WithHeadlessHost()};
  GameObject& effect = engine.CreateObject("Confetti");
  ParticleSystem& system = effect.AddComponent<ParticleSystem>();
  ParticleSystem& child = engine.CreateObject("Sparks", &effect).AddComponent<ParticleSystem>();
  effect.AddComponent<UnScaledTime>();
  engine.time().SetTimeScale(0);
  engine.RunSeconds(2);
  EXPECT_NEAR(system.time(), 2 - 1.0 / 30, 1e-3);  // from its first frame on
  EXPECT_NEAR(child.time(), 2 - 1.0 / 30, 1e-3);
  engine.time().SetTimeScale(1);
  engine.RunSeconds(1);
  // If game time drove the system as well, this last second would count twice and give nearly 4.
  EXPECT_NEAR(system.time(), 3 - 1.0 / 30, 1e-3);  // once, not again on game time
}

}  // namespace
}  // namespace ms
