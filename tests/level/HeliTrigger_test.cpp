/*
 * Tests a trigger volume that lifts a helicopter when the player walks in. Enter moves a tagged
 * collider into the volume and lets the engine's step find the contact; the trigger object then
 * goes away while the lift runs on without it.
 */
#include "level/HeliTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

class HeliTriggerTest : public ::testing::Test {
 protected:
  HeliTriggerTest() {
    heli.transform().localPosition = {0, 10, 40};
    BoxCollider& volume = spot.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {4, 4, 4};
    spot.AddComponent<HeliTrigger>().Helimodel = &heli;
    engine.Step();
  }
  // Something with that tag walks into the trigger.
  GameObject& Enter(const char* tag) {
    GameObject& walker = engine.CreateObject(tag);
    walker.SetTag(tag);
    // The volume reaches 2 units from the origin, so the walker starts well outside. The step
    // there comes before the move, which makes the move an entry.
    walker.transform().localPosition = {0, 0, 30};
    walker.AddComponent<SphereCollider>();
    engine.Step();
    walker.transform().localPosition = {0, 0, 0};
    engine.Step();
    return walker;
  }
  Engine engine{WithHeadlessHost()};
  GameObject& heli = engine.CreateObject("Helimodel");
  GameObject& spot = engine.CreateObject("HeliTrigger");
};

TEST_F(HeliTriggerTest, OnlyThePlayerLiftsTheHelicopter) {
  Enter("Flesh");
  Enter("Untagged");
  engine.RunSeconds(1);
  EXPECT_FLOAT_EQ(heli.transform().localPosition.y, 10);
  EXPECT_TRUE(engine.Find("HeliTrigger"));
}

TEST_F(HeliTriggerTest, ThePlayerLiftsItThreeUnitsOverFiveSecondsPastTheTopAndBackOnce) {
  Enter("Player");
  EXPECT_FALSE(engine.Find("HeliTrigger"));  // fires once
  float highest = 0;
  // Five seconds at 30 frames each. The height is sampled every frame because the overshoot has
  // gone by the time the lift ends at 10 + 3 = 13.
  for (int frame = 0; frame < 5 * 30; ++frame) {
    engine.Step();
    highest = std::max(highest, heli.transform().localPosition.y);
  }
  EXPECT_GT(highest, 13.1f);  // the out-back ease runs past the top before settling
  EXPECT_FLOAT_EQ(heli.transform().localPosition.y, 13);
  EXPECT_FLOAT_EQ(heli.transform().localPosition.z, 40);
}

}  // namespace
}  // namespace ms
