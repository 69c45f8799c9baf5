/*
 * Checks that the soldier and player spawners each create one copy of a named template at their
 * own position on the first frame, and that an unknown name only logs a warning. The fixture
 * registers the single template, Soldier, which both spawners use.
 */
#include "level/TemplateCopy.h"

#include <gtest/gtest.h>

#include "level/PlayerSpawn.h"
#include "level/SoldierSpawn.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class TemplateCopyTest : public ::testing::Test {
 protected:
  TemplateCopyTest() {
    engine.resources().RegisterTemplate("Soldier", [](Engine& e, GameObject* parent) -> GameObject& {
      return e.CreateObject("Soldier", parent);
    });
  }
  GameObject& SpawnPoint() {
    GameObject& point = engine.CreateObject("SpawnPoint");
    point.transform().localPosition = {4, 0, -7};
    // The turn lets the test see that a copy takes over the rotation as well as the position.
    point.transform().localRotation = Quaternion::Euler(0, 90, 0);
    return point;
  }
  Engine engine{WithHeadlessHost()};
};

TEST_F(TemplateCopyTest, BothSpawnersCopyTheirTemplateWhereTheyStand) {
  GameObject& soldierPoint = SpawnPoint();
  soldierPoint.AddComponent<SoldierSpawn>().soldier = "Soldier";
  GameObject& playerPoint = engine.CreateObject("PlayerPoint");
  playerPoint.transform().localPosition = {1, 2, 3};
  playerPoint.AddComponent<PlayerSpawn>().player = "Soldier";
  engine.Step();
  // Objects without a tag of their own are listed here, spawn points included, so the copies are
  // picked out by name. They come in the order their spawners were created.
  const auto copies = engine.FindGameObjectsWithTag("Untagged");
  std::vector<Vector3> places;
  for (GameObject* o : copies)
    if (o->name() == "Soldier") places.push_back(o->transform().position());
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0], (Vector3{4, 0, -7}));
  EXPECT_EQ(places[1], (Vector3{1, 2, 3}));
  EXPECT_NEAR(engine.Find("Soldier")->transform().rotation().EulerAngles().y, 90, 1e-3);
  engine.Step();
  EXPECT_EQ(engine.FindGameObjectsWithTag("Untagged").size(), copies.size());  // once, on the first frame
}

TEST_F(TemplateCopyTest, AMissingTemplateWarnsAndCreatesNothing) {
  GameObject& point = SpawnPoint();
  point.AddComponent<SoldierSpawn>().soldier = "Nobody";
  // Counted before the step, because the spawner acts on its first frame.
  const std::size_t before = engine.objects().size();
  engine.Step();
  EXPECT_EQ(engine.objects().size(), before);
  EXPECT_TRUE(engine.log().Contains("SoldierSpawn on SpawnPoint found no template \"Nobody\""));
}

}  // namespace
}  // namespace ms
