/*
 * Tests particle systems in a headless engine, moved either by game time through RunSeconds or by
 * hand through Simulate, which leaves the system paused. The fixture builds a parent and a child
 * system, and the tests compare clocks, particle counts and positions after such steps. Expected
 * counts come from rate times time, limited by how long a particle lives.
 */
#include "platform/core/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  Engine engine{WithHeadlessHost()};
  GameObject& smoke = engine.CreateObject("Smoke");
  ParticleSystem& system = smoke.AddComponent<ParticleSystem>();
  // Sparks hangs under Smoke, so a Simulate that includes children moves both clocks.
  GameObject& sparks = engine.CreateObject("Sparks", &smoke);
  ParticleSystem& child = sparks.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, PlaysOnGameTimeEmittingAtItsRateAndLettingParticlesDie) {
  engine.RunSeconds(1);
  EXPECT_NEAR(system.time(), 1, 1e-3);
  EXPECT_EQ(system.particleCount(), 10);
  for (const Particle& p : system.particles()) EXPECT_GT(p.position.y, -1e-6f);  // up the local axis
  engine.RunSeconds(5);
  EXPECT_EQ(system.particleCount(), 20);  // two seconds' worth live at a time
  engine.time().SetTimeScale(0);
  engine.RunSeconds(1);
  EXPECT_NEAR(system.time(), 6, 1e-3);
}

TEST_F(ParticleSystemTest, SimulateAdvancesWithItsChildrenAndPauses) {
  system.Simulate(0.5f);
  EXPECT_FLOAT_EQ(system.time(), 0.5f);
  EXPECT_FLOAT_EQ(child.time(), 0.5f);
  EXPECT_EQ(system.particleCount(), 5);
  EXPECT_TRUE(system.isPaused());
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(system.time(), 0.5f);  // paused: only Simulate moves it now

  system.Simulate(0.25f, false);
  EXPECT_FLOAT_EQ(system.time(), 0.75f);
  EXPECT_FLOAT_EQ(child.time(), 0.5f);
  // The third argument restarts: time is 0.1 rather than 0.85, and at ten particles a second one
  // is alive.
  system.Simulate(0.1f, true, true);
  EXPECT_FLOAT_EQ(system.time(), 0.1f);
  EXPECT_EQ(system.particleCount(), 1);
}

TEST_F(ParticleSystemTest, OneLongStepMovesParticlesAsShortStepsWould) {
  ParticleSystem& other = engine.CreateObject("Other").AddComponent<ParticleSystem>();
  system.gravity = other.gravity = 9.8f;
  system.Simulate(1.0f, false);
  for (int i = 0; i < 10; ++i) other.Simulate(0.1f, false);
  ASSERT_EQ(system.particleCount(), other.particleCount());
  for (int i = 0; i < system.particleCount(); ++i)
    EXPECT_NEAR(system.particles()[i].position.y, other.particles()[i].position.y, 1e-4);
}

// A burst emits for its duration after each start and then only lets its particles die.
TEST_F(ParticleSystemTest, ABurstEmitsForItsDurationAfterEachStart) {
  // 100 a second for 0.1 seconds gives 10 particles; the last is born by 0.1 and dead by 1.1,
  // before the check at 1.5.
  system.emissionRate = 100;
  system.duration = 0.1f;
  system.startLifetime = 1;
  engine.RunSeconds(0.5);
  EXPECT_EQ(system.particleCount(), 10);
  engine.RunSeconds(1);
  EXPECT_EQ(system.particleCount(), 0);
  // This rewinds to zero but leaves the system paused, so Play must follow before engine time can
  // move it.
  system.Simulate(0, false, true);
  system.Play();
  engine.RunSeconds(0.5);
  EXPECT_EQ(system.particleCount(), 10) << "a restart bursts again";
}

}  // namespace
}  // namespace ms
