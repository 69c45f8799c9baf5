// The broad phase must never change what a query answers: every ray and every trigger pass is
// checked against a plain test of every collider, over a field of props that move, turn, change
// shape and hang from moving parents between the queries.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/ShapeRaycast.h"

namespace ms {
namespace {

// What a query answers without any broad phase: every collider tested, in the order they woke.
std::vector<RaycastHit> EveryHit(const std::vector<Collider*>& colliders, const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  const Vector3 direction = ray.direction.Normalized();
  for (Collider* c : colliders) {
    if (!c->alive() || !c->isActiveAndEnabled() || c->isTrigger) continue;
    if (c->gameObject().layer() == Physics::IgnoreRaycastLayer) continue;
    const auto contact = Intersect({ray.origin, direction}, c->WorldShape());
    if (contact && contact->distance <= maxDistance)
      hits.push_back({ray.origin + direction * contact->distance, contact->normal, contact->distance, c});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  return hits;
}

class ColliderGridTest : public ::testing::Test {
 protected:
  ColliderGridTest() {
    for (int g = 0; g < 4; ++g) groups.push_back(&engine.CreateObject("Group" + std::to_string(g)));
    // A floor far larger than a cell, as the arena's.
    GameObject& floor = engine.CreateObject("Floor");
    BoxCollider& box = floor.AddComponent<BoxCollider>();
    box.size = {200, 1, 200};
    box.center = {0, -0.5f, 0};
    colliders.push_back(&box);
    for (int i = 0; i < 300; ++i) {
      GameObject& o = engine.CreateObject("Prop" + std::to_string(i), i % 3 ? groups[i % 4] : nullptr);
      o.transform().localPosition = RandomPoint(30);
      o.transform().localRotation = Quaternion::Euler(Uniform(0, 360), Uniform(0, 360), 0);
      if (i % 3 == 0) colliders.push_back(&o.AddComponent<BoxCollider>());
      else if (i % 3 == 1) colliders.push_back(&o.AddComponent<SphereCollider>());
      else colliders.push_back(&o.AddComponent<CapsuleCollider>());
      props.push_back(&o);
    }
  }

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  Vector3 RandomPoint(float reach) { return {Uniform(-reach, reach), Uniform(0, 6), Uniform(-reach, reach)}; }

  // Compares a batch of rays, some long, some short, some unbounded, with the plain test.
  void ExpectRaysAgree(int rays) {
    for (int r = 0; r < rays; ++r) {
      const Ray ray{RandomPoint(40), {Uniform(-1, 1), Uniform(-0.3f, 0.3f), Uniform(-1, 1)}};
      const float length = r % 3 == 0 ? std::numeric_limits<float>::infinity() : Uniform(1, 60);
      const std::vector<RaycastHit> want = EveryHit(colliders, ray, length);
      const std::vector<RaycastHit> all = engine.physics().RaycastAll(ray, length);
      const std::optional<RaycastHit> nearest = engine.physics().Raycast(ray, length);
      ASSERT_EQ(all.size(), want.size()) << "ray " << r;
      for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(all[i].collider, want[i].collider) << "ray " << r << " hit " << i;
        EXPECT_EQ(all[i].distance, want[i].distance) << "ray " << r << " hit " << i;
      }
      ASSERT_EQ(nearest.has_value(), !want.empty()) << "ray " << r;
      if (nearest) {
        EXPECT_EQ(nearest->collider, want.front().collider) << "ray " << r;
      }
    }
  }

  Engine engine{WithHeadlessHost()};
  std::mt19937 random{7};
  std::vector<GameObject*> groups;
  std::vector<GameObject*> props;
  std::vector<Collider*> colliders;
};

TEST_F(ColliderGridTest, RaysAnswerAsIfEveryColliderWereTested) { ExpectRaysAgree(400); }

TEST_F(ColliderGridTest, RaysFollowMovesTurnsParentsAndNewShapes) {
  ExpectRaysAgree(50);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // Parents carry their props far across the field, and turn them.
    for (GameObject* group : groups) {
      group->transform().localPosition = RandomPoint(20);
      group->transform().Rotate(Vector3::Up(), Uniform(0, 90));
    }
    for (std::size_t i = 0; i < props.size(); i += 7) props[i]->transform().localPosition = RandomPoint(30);
    for (std::size_t i = 1; i < colliders.size(); i += 11) {
      if (auto* sphere = dynamic_cast<SphereCollider*>(colliders[i])) sphere->radius = Uniform(0.2f, 4);
      if (auto* box = dynamic_cast<BoxCollider*>(colliders[i])) box->size = {Uniform(1, 9), 1, Uniform(1, 9)};
    }
    props[static_cast<std::size_t>(round) * 5]->transform().localScale = {3, 3, 3};
    engine.SetParent(*props[static_cast<std::size_t>(round) * 5 + 1], groups[static_cast<std::size_t>(round) % 4]);
    props[static_cast<std::size_t>(round) * 5 + 2]->SetActive(round % 2 == 0);
    // Switched off, moved to a layer casts pass through, made a trigger, and back.
    colliders[static_cast<std::size_t>(round) * 5 + 4]->SetEnabled(round % 2 == 1);
    props[static_cast<std::size_t>(round) * 5 + 4]->SetLayer(round % 2 ? Physics::IgnoreRaycastLayer : 0);
    colliders[static_cast<std::size_t>(round) * 5 + 5]->isTrigger = round % 2 == 0;
    ExpectRaysAgree(60);
  }
}

TEST_F(ColliderGridTest, ARayThatCannotBeWalkedStillTestsEverything) {
  // An infinite origin: nothing is hit, and nothing breaks.
  EXPECT_FALSE(engine.physics().Raycast({{std::numeric_limits<float>::infinity(), 0, 0}, {1, 0, 0}}));
  // A prop thrown far out of the field is still met by a ray that goes there.
  props[0]->transform().localPosition = {5000, 1, 0};
  const auto hit = engine.physics().Raycast({{4990, 1, 0}, {1, 0, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), props[0]);
}

// The grid's cells cover a box that grows with what is placed, up to a limit; beyond it a collider
// is tested by every query, and every query still finds it.
TEST_F(ColliderGridTest, CollidersFarOutsideTheFieldAreStillMet) {
  for (const float far : {300.0f, 90000.0f, -400000.0f}) {
    SCOPED_TRACE(far);
    props[1]->transform().localPosition = {far, 1, far};
    const auto hit = engine.physics().Raycast({{far - 10, 1, far}, {1, 0, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), props[1]);
    ExpectRaysAgree(40);
  }
}

class Entries final : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { heard.push_back(&other); }
  std::vector<Collider*> heard;
};

TEST_F(ColliderGridTest, TriggersHearWhatOverlapsThemAsIfEveryPairWereTested) {
  std::vector<Entries*> listeners;
  for (std::size_t i = 1; i < colliders.size(); i += 9) {
    colliders[i]->isTrigger = true;
    listeners.push_back(&colliders[i]->gameObject().AddComponent<Entries>());
  }
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    for (GameObject* group : groups) group->transform().localPosition = RandomPoint(10);
    for (Entries* listener : listeners) listener->heard.clear();
    // The plain test: each trigger against every other collider, in the order they woke.
    std::vector<std::vector<Collider*>> want(listeners.size());
    for (std::size_t t = 0; t < listeners.size(); ++t) {
      Collider& trigger = *listeners[t]->gameObject().GetComponent<Collider>();
      for (Collider* other : colliders)
        if (other != &trigger && other->isActiveAndEnabled() && Overlaps(trigger.WorldShape(), other->WorldShape()))
          want[t].push_back(other);
    }
    engine.physics().Step([](Component& c, Collider& other) { c.OnTriggerEnter(other); });
    for (std::size_t t = 0; t < listeners.size(); ++t) {
      std::vector<Collider*> heard = listeners[t]->heard;
      std::sort(heard.begin(), heard.end());
      std::sort(want[t].begin(), want[t].end());
      // Entries only: a pair that already overlapped in the last round is not told again.
      for (Collider* c : heard) EXPECT_TRUE(std::binary_search(want[t].begin(), want[t].end(), c)) << "trigger " << t;
      if (round == 0) {
        EXPECT_EQ(heard, want[t]) << "trigger " << t;
      }
    }
  }
}

}  // namespace
}  // namespace ms
