/*
 * Checks what ray casts, camera rays and trigger passes answer, using small worlds built in
 * headless engines. Shape cases are tables of placement functions run against a fresh engine, so
 * one case cannot disturb the next. The query tests put walls on a single forward ray and compare
 * the name of the first one met, while the trigger tests run one fixed step at a time and compare
 * a shared log of entries. Within the longer tables of changes the steps build on each other, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMemo.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

// Absolute slack for distances and for each vector component, since the expected values involve
// square roots and decimals that floats hold only roughly.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Places a collider of some kind on a fresh object.
using Placement = std::function<void(Engine&)>;

// The returned function captures its arguments by value, so a static table can hold it before an
// engine exists and run it later on whichever engine it is given.
Placement Sphere(Vector3 at, float radius, Vector3 scale = Vector3::One()) {
  return [=](Engine& e) {
    GameObject& o = e.CreateObject("Sphere");
    o.transform().localPosition = at;
    // Scale goes on the object and not into the radius, so a case can check how the collider
    // itself combines the two.
    o.transform().localScale = scale;
    o.AddComponent<SphereCollider>().radius = radius;
  };
}

Placement Box(Vector3 at, Vector3 size, Quaternion rotation = {}, Vector3 scale = Vector3::One()) {
  return [=](Engine& e) {
    GameObject& o = e.CreateObject("Box");
    o.transform().localPosition = at;
    o.transform().localRotation = rotation;
    o.transform().localScale = scale;
    o.AddComponent<BoxCollider>().size = size;
  };
}

// The height is the whole length with both caps: radius 0.5 and height 4 leave a straight part of
// 3, and the tips lie 2 from the centre.
Placement Capsule(Vector3 at, float radius, float height, CapsuleCollider::Axis axis, Quaternion rotation = {}) {
  return [=](Engine& e) {
    GameObject& o = e.CreateObject("Capsule");
    o.transform().localPosition = at;
    o.transform().localRotation = rotation;
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = radius;
    capsule.height = height;
    capsule.direction = axis;
  };
}

// A box under a parent that stretches it along z; the child sits at the parent's origin.
Placement BoxUnderStretchedParent(Vector3 at, float stretch) {
  return [=](Engine& e) {
    GameObject& parent = e.CreateObject("Stretched");
    parent.transform().localPosition = at;
    // Only the parent is scaled; the child keeps its default size. With a stretch of 4 at z = 10
    // the near face is met at 8, so the box reaches 2 from its centre.
    parent.transform().localScale = {1, 1, stretch};
    e.CreateObject("Child", &parent).AddComponent<BoxCollider>();
  };
}

// --- Ray against one shape ----------------------------------------------------------------------

struct RayCase {
  const char* name;
  Placement place;
  Ray ray;
  bool hits;
  // The distance and the normal are read only for cases that hit; a miss leaves them at their
  // defaults.
  float distance = 0;
  Vector3 normal{};
};

// Half the diagonal of a 2 by 2 square, which is how far a box of that size reaches once turned 45
// degrees. It must stay above the table, whose entries are initialised after it and use it.
const float kRoot2 = std::sqrt(2.0f);

const RayCase kRayCases[] = {
    {"sphere ahead", Sphere({0, 0, 10}, 1), {{0, 0, 0}, {0, 0, 1}}, true, 9, {0, 0, -1}},
    {"direction of any length", Sphere({0, 0, 10}, 1), {{0, 0, 0}, {0, 0, 5}}, true, 9, {0, 0, -1}},
    {"sphere grazed off-centre", Sphere({0, 0, 10}, 1), {{0, 0.6f, 0}, {0, 0, 1}}, true, 9.2f, {0, 0.6f, -0.8f}},
    {"sphere passed by", Sphere({0, 0, 10}, 1), {{1.5f, 0, 0}, {0, 0, 1}}, false},
    {"sphere behind", Sphere({0, 0, -10}, 1), {{0, 0, 0}, {0, 0, 1}}, false},
    {"start inside a sphere", Sphere({0, 0, 0}, 1), {{0, 0, 0}, {0, 0, 1}}, false},
    {"sphere grows with its largest scale", Sphere({0, 0, 10}, 1, {1, 2, 0.5f}), {{0, 0, 0}, {0, 0, 1}}, true, 8,
     {0, 0, -1}},
    {"box face", Box({0, 0, 10}, {2, 2, 2}), {{0, 0, 0}, {0, 0, 1}}, true, 9, {0, 0, -1}},
    {"box side face", Box({10, 0, 0}, {2, 4, 2}), {{0, 1.5f, 0}, {1, 0, 0}}, true, 9, {-1, 0, 0}},
    {"box turned 45 degrees", Box({0, 0, 10}, {2, 2, 2}, Quaternion::AngleAxis(45, Vector3::Up())),
     {{0.5f, 0, 0}, {0, 0, 1}}, true, 10.5f - kRoot2, {1 / kRoot2, 0, -1 / kRoot2}},
    {"turned box passed by its corner", Box({0, 0, 10}, {2, 2, 2}, Quaternion::AngleAxis(45, Vector3::Up())),
     {{1.5f, 0, 0}, {0, 0, 1}}, false},
    {"box scaled by its object", Box({0, 0, 10}, {1, 1, 1}, {}, {1, 1, 4}), {{0, 0, 0}, {0, 0, 1}}, true, 8,
     {0, 0, -1}},
    {"box scaled by its parent", BoxUnderStretchedParent({0, 0, 10}, 4), {{0, 0, 0}, {0, 0, 1}}, true, 8, {0, 0, -1}},
    {"start inside a box", Box({0, 0, 0}, {2, 2, 2}), {{0, 0, 0}, {0, 0, 1}}, false},
    {"capsule side", Capsule({0, 0, 10}, 0.5f, 2, CapsuleCollider::Axis::Y), {{0, 0, 0}, {0, 0, 1}}, true, 9.5f,
     {0, 0, -1}},
    {"capsule cap", Capsule({0, 0, 10}, 0.5f, 2, CapsuleCollider::Axis::Y), {{0, 0.8f, 0}, {0, 0, 1}}, true, 9.6f,
     {0, 0.6f, -0.8f}},
    {"capsule above its cap", Capsule({0, 0, 10}, 0.5f, 2, CapsuleCollider::Axis::Y), {{0, 1.1f, 0}, {0, 0, 1}},
     false},
    {"capsule met end-on", Capsule({0, 0, 10}, 0.5f, 4, CapsuleCollider::Axis::Z), {{0, 0, 0}, {0, 0, 1}}, true, 8,
     {0, 0, -1}},
    {"capsule along x", Capsule({0, 0, 10}, 0.5f, 4, CapsuleCollider::Axis::X), {{1.4f, 0, 0}, {0, 0, 1}}, true,
     9.5f, {0, 0, -1}},
    {"capsule turned onto its side", Capsule({0, 0, 10}, 0.5f, 4, CapsuleCollider::Axis::Y,
                                             Quaternion::AngleAxis(90, {0, 0, 1})),
     {{1.4f, 0, 0}, {0, 0, 1}}, true, 9.5f, {0, 0, -1}},
    {"capsule shorter than its caps is a sphere", Capsule({0, 0, 10}, 1, 0.5f, CapsuleCollider::Axis::Y),
     {{0, 0, 0}, {0, 0, 1}}, true, 9, {0, 0, -1}},
};

TEST(PhysicsRaycast, MeetsEachShapeWhereItsSurfaceIs) {
  for (const RayCase& c : kRayCases) {
    Engine engine{WithHeadlessHost()};
    c.place(engine);
    const std::optional<RaycastHit> hit = engine.physics().Raycast(c.ray);
    // This stops the whole test on a mismatch, so below it a hit is present exactly when the case
    // expects one.
    ASSERT_EQ(hit.has_value(), c.hits) << c.name;
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, kTolerance) << c.name;
    ExpectNear(hit->normal, c.normal, c.name);
    // Distances are in world units whatever the length of the direction: for {0, 0, 5} the point
    // lies at z = 9, not 45, hence the normalising.
    ExpectNear(hit->point, c.ray.origin + c.ray.direction.Normalized() * c.distance, c.name);
  }
}

// --- Which colliders a cast sees ----------------------------------------------------------------

class PhysicsQuery : public ::testing::Test {
 protected:
  // Adds a wall 10 by 10 across the forward ray and 1 thick, so a wall at z is met at z - 0.5. The
  // position is local, and the tests that pass a parent leave that parent at the origin.
  BoxCollider& Wall(const std::string& name, float z, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().localPosition = {0, 0, z};
    auto& box = o.AddComponent<BoxCollider>();
    box.size = {10, 10, 1};
    return box;
  }
  // Gives the name of the nearest object hit, or "nothing", so that a miss and a wrong hit both
  // fail with a readable message. No object in these tests may itself be called "nothing".
  std::string FirstHit(float maxDistance = std::numeric_limits<float>::infinity(),
                       std::uint32_t mask = Physics::DefaultRaycastLayers,
                       QueryTriggers triggers = QueryTriggers::Ignore) {
    const auto hit = engine.physics().Raycast(forward, maxDistance, mask, triggers);
    return hit ? hit->collider->gameObject().name() : "nothing";
  }
  Engine engine{WithHeadlessHost()};
  const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

// The far wall is made first, so neither answer can come out right merely by following creation
// order.
TEST_F(PhysicsQuery, ReportsTheNearestCollider) {
  Wall("Far", 20);
  BoxCollider& nearWall = Wall("Near", 10);
  Wall("Behind", -5);
  const auto hit = engine.physics().Raycast(forward);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &nearWall);
  EXPECT_NEAR(hit->distance, 9.5f, kTolerance);

  const auto all = engine.physics().RaycastAll(forward);
  std::vector<std::string> names;
  for (const RaycastHit& h : all) names.push_back(h.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Far"})) << "every hit ahead, nearest first";
}

TEST_F(PhysicsQuery, StopsAtTheMaximumDistance) {
  Wall("Wall", 10);
  // The face is at 10 - 0.5 = 9.5. These numbers are exact in floating point, so the check right
  // at the limit does not hang on rounding.
  EXPECT_EQ(FirstHit(9.4f), "nothing");
  EXPECT_EQ(FirstHit(9.5f), "Wall") << "a hit right at the limit counts";
  EXPECT_EQ(FirstHit(), "Wall") << "no limit by default";
}

// The wall on the ignored layer stands nearer than the other, so it wins as soon as the mask lets
// it in.
TEST_F(PhysicsQuery, FiltersByLayerAndSkipsIgnoreRaycastByDefault) {
  Wall("Ignored", 5).gameObject().SetLayer(Physics::IgnoreRaycastLayer);
  Wall("Props", 10).gameObject().SetLayer(13);
  EXPECT_EQ(FirstHit(), "Props") << "the default mask passes through layer 2";
  EXPECT_EQ(FirstHit(std::numeric_limits<float>::infinity(), Physics::AllLayers), "Ignored");
  // Bit 0 selects layer 0 alone, and the walls are on the ignored layer and on 13, so both are
  // filtered out.
  EXPECT_EQ(FirstHit(std::numeric_limits<float>::infinity(), 1u << 0), "nothing");
}

TEST_F(PhysicsQuery, PassesThroughTriggersUnlessAsked) {
  Wall("Volume", 5).isTrigger = true;
  Wall("Wall", 10);
  EXPECT_EQ(FirstHit(), "Wall");
  EXPECT_EQ(FirstHit(std::numeric_limits<float>::infinity(), Physics::DefaultRaycastLayers, QueryTriggers::Collide),
            "Volume");
}

// The walls stand at 5, 10, 20 and 30, and the three nearest are taken out in different ways. Each
// answer therefore names the nearest wall still taking part, and bringing one back uncovers it
// again in front of the others.
TEST_F(PhysicsQuery, DisabledHiddenAndDestroyedCollidersDropOut) {
  Wall("Back", 30);
  BoxCollider& disabled = Wall("Disabled", 5);
  disabled.SetEnabled(false);
  GameObject& group = engine.CreateObject("Group");
  Wall("Hidden", 10, &group);
  // The wall's own collider stays enabled; it drops out because its parent is inactive.
  group.SetActive(false);
  BoxCollider& doomed = Wall("Doomed", 20);
  EXPECT_EQ(FirstHit(), "Doomed");

  engine.Destroy(&doomed.gameObject());
  // Carries the destroy out at once, without running a frame, so the next cast already sees the
  // world without that wall.
  engine.ApplyPendingDestroys();
  EXPECT_EQ(FirstHit(), "Back");

  group.SetActive(true);
  EXPECT_EQ(FirstHit(), "Hidden") << "shown again, it is hit again";
  disabled.SetEnabled(true);
  EXPECT_EQ(FirstHit(), "Disabled");
}

TEST_F(PhysicsQuery, ColliderOfAnObjectFirstShownLaterIsFound) {
  GameObject& group = engine.CreateObject("Group");
  // The group is inactive before the wall is added, so the collider is first shown by the later
  // SetActive. This differs from hiding a collider that has already taken part in casts.
  group.SetActive(false);
  Wall("Late", 10, &group);
  EXPECT_EQ(FirstHit(), "nothing");
  group.SetActive(true);
  EXPECT_EQ(FirstHit(), "Late");
}

// Both walls share position and thickness, so their near faces lie at exactly 9.5 whatever their
// widths, and distance alone cannot order them.
TEST(PhysicsRaycastTie, OfHitsAtOneDistanceTheColliderThatWokeFirstComesFirst) {
  // Wall widths: a small wall sits in a few cells, a huge one is tested by every query, so each
  // case meets the walls in another order; the later one is created first but wakes last.
  const struct {
    float earlyWidth, lateWidth;
  } cases[] = {{10, 10}, {10, 1000}, {1000, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.earlyWidth << " then " << c.lateWidth);
    Engine engine{WithHeadlessHost()};
    const auto wall = [&](const std::string& name, float width, GameObject* parent) {
      GameObject& o = engine.CreateObject(name, parent);
      o.transform().localPosition = {0, 0, 10};
      o.AddComponent<BoxCollider>().size = {width, width, 1};
    };
    // An inactive parent puts off the waking of whatever is added under it, which lets the
    // creation order and the waking order differ.
    GameObject& hidden = engine.CreateObject("Hidden");
    hidden.SetActive(false);
    wall("Late", c.lateWidth, &hidden);
    wall("Early", c.earlyWidth, nullptr);
    hidden.SetActive(true);

    const Ray forward{{0, 0, 0}, {0, 0, 1}};
    const auto hit = engine.physics().Raycast(forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Early");
    std::vector<std::string> names;
    for (const RaycastHit& h : engine.physics().RaycastAll(forward)) names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Early", "Late"}));
  }
}

// A caller may keep what a ray met while the version stays; so whatever could change an answer (or
// whose part a hit is) must change it, and what cannot should leave it, or nothing is ever kept.
TEST_F(PhysicsQuery, TheVersionChangesWithWhateverCouldChangeAnAnswer) {
  // The cases run in order on this one world and each leaves its change behind. Switching on needs
  // the switching off before it, and writing the same place again is only a repeat because the
  // first case moved the wall to z = 12.
  BoxCollider& wall = Wall("Wall", 10);
  GameObject& ball = engine.CreateObject("Ball");
  // The sphere's centre is on its object's origin, so turning the object leaves the shape as it
  // was and the version must hold.
  ball.transform().localPosition = {3, 0, 5};
  ball.AddComponent<SphereCollider>();
  // It gains a collider in one case and becomes the ball's parent in a later one. It stands
  // unscaled at the origin, so the ball stays in place under it, yet the version must change
  // because the hit now belongs to another body.
  GameObject& bare = engine.CreateObject("Bare");
  struct Case {
    const char* what;
    std::function<void()> change;
    bool changes;
  };
  // The ball is gone after the "destroyed" case, so a case that uses it has to come before that
  // one.
  const Case cases[] = {
      {"a move", [&] { wall.transform().localPosition = {0, 0, 12}; }, true},
      {"a new size", [&] { wall.size = {10, 10, 2}; }, true},
      {"a new layer", [&] { wall.gameObject().SetLayer(13); }, true},
      {"made a trigger", [&] { wall.isTrigger = true; }, true},
      {"switched off", [&] { wall.SetEnabled(false); }, true},
      {"switched on", [&] { wall.SetEnabled(true); }, true},
      {"hidden", [&] { wall.gameObject().SetActive(false); }, true},
      {"shown", [&] { wall.gameObject().SetActive(true); }, true},
      {"a new collider", [&] { bare.AddComponent<BoxCollider>(); }, true},
      {"a ball turned about its centre", [&] { ball.transform().localRotation = Quaternion::Euler(0, 90, 0); }, false},
      {"a new parent", [&] { engine.SetParent(ball, &bare); }, true},
      {"destroyed", [&] { engine.Destroy(&ball); engine.ApplyPendingDestroys(); }, true},
      {"the same place written again", [&] { wall.transform().localPosition = {0, 0, 12}; }, false},
      {"an object without colliders moved", [&] { engine.CreateObject("Empty").transform().localPosition = {1, 2, 3}; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = engine.physics().version();
    c.change();
    // Only a difference is asked for, not a step of one, because a single change may move the
    // version by more.
    EXPECT_EQ(engine.physics().version() != before, c.changes);
  }
}

// A collider that comes back to a pose it held before answers as it stands now: after a change of
// its own settings, or of a parent's scale, an earlier pose may give another shape.
TEST_F(PhysicsQuery, ACollidersShapeFollowsItWhereverItTurnsBackTo) {
  GameObject& holder = engine.CreateObject("Holder");
  GameObject& ball = engine.CreateObject("Ball", &holder);
  // Far enough aside for the ray along x = 0 to miss the ball, and in front of the door, so the
  // ball is the answer as soon as it reaches the ray.
  ball.transform().localPosition = {1.2f, 0, 10};
  auto& sphere = ball.AddComponent<SphereCollider>();
  GameObject& door = engine.CreateObject("Door");
  door.transform().localPosition = {0, 0, 20};
  // Thin along x and long along z. The ray runs through it in either pose, meeting it at 20 - 4 =
  // 16 as built and at 20 - 0.1 = 19.9 once turned, so the door is the answer whenever the ball is
  // off the ray.
  door.AddComponent<BoxCollider>().size = {0.2f, 4, 8};
  const Quaternion quarter = Quaternion::Euler(0, 90, 0);
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* hit;
  };
  // Each step starts from the pose the last one left, which is what brings earlier poses back.
  // With the centre at -1.2 the ball sits at x = 1.2 - 1.2 = 0, on the ray; a quarter turn swings
  // that offset onto the z axis, so the ball is back at x = 1.2 and missed. The same turn did
  // nothing earlier, while the centre was on the origin.
  const Step steps[] = {
      {"as built", [] {}, "Door"},
      {"the ball moved onto the ray", [&] { ball.transform().localPosition = {0, 0, 10}; }, "Ball"},
      {"the ball moved back", [&] { ball.transform().localPosition = {1.2f, 0, 10}; }, "Door"},
      {"the door turned across the ray", [&] { door.transform().localRotation = quarter; }, "Door"},
      {"the door turned back along it", [&] { door.transform().localRotation = Quaternion{}; }, "Door"},
      {"the door turned across again", [&] { door.transform().localRotation = quarter; }, "Door"},
      {"the ball turned about its centre", [&] { ball.transform().localRotation = quarter; }, "Door"},
      {"the ball turned back", [&] { ball.transform().localRotation = Quaternion{}; }, "Door"},
      {"the ball's centre moved onto the ray", [&] { sphere.center = {-1.2f, 0, 0}; }, "Ball"},
      {"the ball turned to where its centre is off the ray", [&] { ball.transform().localRotation = quarter; }, "Door"},
      {"the ball turned back onto it", [&] { ball.transform().localRotation = Quaternion{}; }, "Ball"},
      {"the ball's centre back on its origin", [&] { sphere.center = {}; }, "Door"},
      {"the holder scaled up: the ball swells onto the ray", [&] { holder.transform().localScale = {3, 3, 3}; }, "Ball"},
      {"the holder scaled back", [&] { holder.transform().localScale = Vector3::One(); }, "Door"},
      {"the holder scaled up again", [&] { holder.transform().localScale = {3, 3, 3}; }, "Ball"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(FirstHit(), step.hit);
  }
}

TEST_F(PhysicsQuery, AKeptAnswerIsGivenForTheSameRayUntilTheWorldChanges) {
  Wall("Wall", 10);
  // Keyed by the ray. The function given to Get runs only when there is no kept answer for that
  // ray in the present state of the world.
  PhysicsMemo<Ray, std::string> memo;
  // Counts real casts, which is how the test tells a kept answer from one worked out again to the
  // same result.
  int casts = 0;
  const auto look = [&](const Ray& ray) {
    return memo.Get(engine.physics(), ray, [&] {
      ++casts;
      const auto hit = engine.physics().Raycast(ray);
      return hit ? hit->collider->gameObject().name() : std::string("nothing");
    });
  };
  const Ray back{{0, 0, 0}, {0, 0, -1}};
  EXPECT_EQ(look(forward), "Wall");
  EXPECT_EQ(look(forward), "Wall");
  EXPECT_EQ(casts, 1) << "the same ray in the same world";
  EXPECT_EQ(look(back), "nothing");
  EXPECT_EQ(casts, 2) << "another ray";
  // A new wall changes the world, so the "nothing" kept for the backward ray is no longer valid.
  Wall("Behind", -5);
  EXPECT_EQ(look(back), "Behind");
  EXPECT_EQ(casts, 3) << "the same ray in a changed world";
}

// The wall spans z from -0.3 to 0.7, so the ray starts inside it. A direction without length
// cannot be normalised, and the answer has to be a plain miss.
TEST_F(PhysicsQuery, AZeroDirectionHitsNothing) {
  Wall("Wall", 0.2f);
  EXPECT_FALSE(engine.physics().Raycast({{0, 0, 0}, {0, 0, 0}}));
}

// --- Camera rays --------------------------------------------------------------------------------

TEST(CameraRay, GoesFromTheEyeThroughTheViewport) {
  Engine engine{WithHeadlessHost()};
  // Twice as wide as high, so at equal depth the side edges lie twice as far out as the top and
  // bottom ones.
  engine.screen().SetResolution(1000, 500);
  GameObject& eye = engine.CreateObject("Eye");
  eye.transform().localPosition = {1, 2, 3};
  Camera& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 90;  // tan(45) = 1: the viewport edges lie one unit aside per unit ahead

  struct Case {
    Vector3 viewport;
    Vector3 direction;
  };
  // Viewport coordinates run from 0 to 1 from the lower left, so the sideways slope is (2x - 1)
  // times the aspect ratio of 2. For x = 0.75 that is 0.5 * 2 = 1, giving {1, 0, 1} before
  // normalising.
  const Case cases[] = {
      {{0.5f, 0.5f, 0}, {0, 0, 1}},
      {{0.5f, 1, 0}, Vector3{0, 1, 1}.Normalized()},
      {{1, 0.5f, 0}, Vector3{2, 0, 1}.Normalized()},  // twice as wide as high
      {{0, 0, 0}, Vector3{-2, -1, 1}.Normalized()},
      {{0.75f, 0.5f, 7}, Vector3{1, 0, 1}.Normalized()},  // z does not matter
  };
  for (const Case& c : cases) {
    const Ray ray = camera.ViewportPointToRay(c.viewport);
    ExpectNear(ray.origin, {1, 2, 3}, "origin");
    ExpectNear(ray.direction, c.direction, "direction");
  }

  // Points are measured within the camera's own rectangle, so x = 1 is now the middle of the
  // screen. 500 by 500 pixels make the aspect ratio 1, and the right edge slopes by 1 instead of
  // 2.
  camera.viewport = {0, 0, 0.5f, 1};  // the left half of the screen: square
  ExpectNear(camera.ViewportPointToRay({1, 0.5f, 0}).direction, Vector3{1, 0, 1}.Normalized(), "half viewport");

  // A quarter turn about the up axis takes forward from +z to +x. The centre of the viewport looks
  // straight ahead, so the half-width rectangle set above has no effect here.
  eye.transform().localRotation = Quaternion::AngleAxis(90, Vector3::Up());
  ExpectNear(camera.ViewportPointToRay({0.5f, 0.5f, 0}).direction, {1, 0, 0}, "turned camera");
}

// The wall's face is at 30.5 - 0.5 = 30. The full 30 is expected because the ray starts at the eye
// itself and not at some plane in front of it.
TEST(CameraRay, MeasuresHitsFromTheEye) {
  Engine engine{WithHeadlessHost()};
  Camera& camera = engine.CreateObject("Eye").AddComponent<Camera>();
  GameObject& wall = engine.CreateObject("Wall");
  wall.transform().localPosition = {0, 0, 30.5f};
  wall.AddComponent<BoxCollider>().size = {500, 500, 1};
  const auto hit = engine.physics().Raycast(camera.ViewportPointToRay({0.5f, 0.5f, 0}));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 30, kTolerance);
}

// --- Trigger volumes ----------------------------------------------------------------------------

using Entries = std::vector<std::string>;

// Notes every trigger entry its object hears of, as "receiver<-other".
class EntryLog final : public Component {
 public:
  explicit EntryLog(Entries& entries) : entries_(entries) {}
  void OnTriggerEnter(Collider& other) override {
    entries_.push_back(gameObject().name() + "<-" + other.gameObject().name());
  }

 private:
  // The logs of a test share one list, so it also records the order in which different objects
  // hear.
  Entries& entries_;
};

class PhysicsTriggers : public ::testing::Test {
 protected:
  // Adds a sphere of default size together with a log, so both sides of an entry leave a trace.
  // Position is local to the parent, if there is one.
  SphereCollider& Ball(const std::string& name, Vector3 at, bool trigger, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().localPosition = at;
    o.AddComponent<EntryLog>(entries);
    auto& sphere = o.AddComponent<SphereCollider>();
    sphere.isTrigger = trigger;
    return sphere;
  }
  // One fixed step of the engine's own frame (the default fixed step is shorter than a frame).
  Entries Frame() {
    // Clearing first means the result holds this frame's entries alone, so an empty list says that
    // nothing new was entered.
    entries.clear();
    engine.Step(engine.time().fixedDeltaTime());
    return entries;
  }
  Engine engine{WithHeadlessHost()};
  Entries entries;
};

TEST_F(PhysicsTriggers, EntryIsToldToBothSidesOnceUntilTheyPart) {
  Ball("Zone", {0, 0, 0}, true);
  SphereCollider& walker = Ball("Walker", {5, 0, 0}, false);
  EXPECT_EQ(Frame(), Entries{});

  // Moving the transform is enough; the next step picks up the new place without being told.
  walker.transform().localPosition = {0.5f, 0, 0};
  EXPECT_EQ(Frame(), (Entries{"Zone<-Walker", "Walker<-Zone"})) << "the trigger's side hears first";
  EXPECT_EQ(Frame(), Entries{}) << "staying inside is not a new entry";

  walker.transform().localPosition = {5, 0, 0};
  EXPECT_EQ(Frame(), Entries{});
  walker.transform().localPosition = {1, 0, 0};
  EXPECT_EQ(Frame(), (Entries{"Zone<-Walker", "Walker<-Zone"})) << "coming back is a new entry";
}

TEST_F(PhysicsTriggers, EveryEnabledComponentHearsAndNoRigidBodyIsNeeded) {
  Ball("Zone", {0, 0, 0}, true);
  SphereCollider& walker = Ball("Walker", {0, 0, 0}, false);
  // A second enabled log on the walker doubles its line, while the disabled third adds none. That
  // leaves one line for the zone and two for the walker.
  walker.gameObject().AddComponent<EntryLog>(entries);
  walker.gameObject().AddComponent<EntryLog>(entries).SetEnabled(false);
  EXPECT_EQ(Frame(), (Entries{"Zone<-Walker", "Walker<-Zone", "Walker<-Zone"}));
}

// Both pairs overlap, but the rocks are both solid and so raise nothing. Each zone is a trigger
// for the other, yet the pair is reported once to each side and not once per trigger.
TEST_F(PhysicsTriggers, TwoTriggersEnterEachOtherOnceAndTwoSolidsNever) {
  Ball("ZoneA", {0, 0, 0}, true);
  Ball("ZoneB", {1, 0, 0}, true);
  Ball("RockA", {20, 0, 0}, false);
  Ball("RockB", {20.5f, 0, 0}, false);
  EXPECT_EQ(Frame(), (Entries{"ZoneA<-ZoneB", "ZoneB<-ZoneA"}));
}

// Covers two ways of belonging together: a sensor on a child object, and a second collider on the
// body's own object. All three spheres share one place, so only their kinship keeps the log empty.
TEST_F(PhysicsTriggers, PartsOfOneBodyDoNotTriggerEachOther) {
  SphereCollider& body = Ball("Body", {0, 0, 0}, false);
  Ball("Sensor", {0, 0, 0}, true, &body.gameObject());
  body.gameObject().AddComponent<SphereCollider>().isTrigger = true;
  EXPECT_EQ(Frame(), Entries{});
}

TEST_F(PhysicsTriggers, HiddenCollidersLeaveAndEnterAgainWhenShown) {
  Ball("Zone", {0, 0, 0}, true);
  SphereCollider& walker = Ball("Walker", {0, 0, 0}, false);
  EXPECT_EQ(Frame().size(), 2u);

  walker.gameObject().SetActive(false);
  // A frame has to run while the walker is hidden: it shows that leaving is silent, and that the
  // pair does not count as still inside when the walker returns.
  EXPECT_EQ(Frame(), Entries{});
  walker.gameObject().SetActive(true);
  EXPECT_EQ(Frame(), (Entries{"Zone<-Walker", "Walker<-Zone"}));

  walker.SetEnabled(false);
  EXPECT_EQ(Frame(), Entries{});
  walker.SetEnabled(true);
  EXPECT_EQ(Frame().size(), 2u);
}

TEST_F(PhysicsTriggers, DestroyedCollidersDropOut) {
  SphereCollider& zone = Ball("Zone", {0, 0, 0}, true);
  SphereCollider& walker = Ball("Walker", {5, 0, 0}, false);
  // Lets one step see both colliders apart, so the zone is already known to the physics when it is
  // destroyed.
  Frame();
  // The walker would enter on the next step, but the zone is destroyed first. Silence therefore
  // shows that a destroyed trigger no longer takes part, and the count of 1 is the walker alone.
  walker.transform().localPosition = {0, 0, 0};
  engine.Destroy(&zone.gameObject());
  engine.ApplyPendingDestroys();
  EXPECT_EQ(Frame(), Entries{});
  EXPECT_EQ(engine.physics().colliderCount(), 1u);
}

// Destroys its own object on the first entry, as a one-shot trigger does.
class OneShot final : public Component {
 public:
  int entries = 0;
  void OnTriggerEnter(Collider&) override {
    ++entries;
    // The object outlives this callback and is gone only after the frame, so later fixed steps of
    // the same frame still run while it exists.
    engine().Destroy(&gameObject());
  }
};

TEST_F(PhysicsTriggers, AOneShotTriggerFiresOnce) {
  SphereCollider& zone = Ball("Zone", {0, 0, 0}, true);
  // A Ref and not a plain pointer, because it reads null once the object is destroyed and can
  // still be asked after the step.
  Ref<OneShot> shot = &zone.gameObject().AddComponent<OneShot>();
  Ball("Walker", {0, 0, 0}, false);
  engine.time().SetFixedDeltaTime(0.005f);  // several fixed steps in the frame of the entry
  // 0.02 seconds hold four fixed steps of 0.005. The engine is stepped directly because Frame
  // would run a single fixed step and leave no later one in which the trigger could fire again.
  engine.Step(0.02);
  EXPECT_FALSE(shot) << "destroyed after the frame";
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "Zone<-Walker"), 1);
}

// Whether two shapes touch, as a trigger of the first senses the second.
struct OverlapCase {
  const char* name;
  // The first placement's collider becomes the trigger and the second stays solid, so each must
  // place a single object that carries the collider itself.
  Placement first;
  Placement second;
  bool overlaps;
};

// Defined above the table because its entries copy these rotations when they are initialised.
const Quaternion kTurned45 = Quaternion::AngleAxis(45, Vector3::Up());
const Quaternion kTilted = Quaternion::Euler(30, 40, 20);

// Most distances lie about 0.1 either side of contact. The sphere off the box corner is 0.6 away
// on each axis, and 0.6 * sqrt(3) = 1.04 exceeds its radius of 1. The turned box reaches 1.414,
// past the face at 2.3 - 1 = 1.3. The crossed ridges reach 1.414 each, 2.83 together, so 2.9 parts
// them and 2.7 does not. The capsule over the box edge is sqrt(0.5 * 0.5 + 0.5 * 0.5) = 0.71 away,
// more than its radius of 0.5.
const OverlapCase kOverlapCases[] = {
    {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
    {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
    {"sphere beside a box face", Box({0, 0, 0}, {2, 2, 2}), Sphere({1.9f, 0, 0}, 1), true},
    {"sphere off a box corner", Box({0, 0, 0}, {2, 2, 2}), Sphere({1.6f, 1.6f, 1.6f}, 1), false},
    {"sphere at a turned box's corner gap", Box({0, 0, 0}, {2, 2, 2}, kTurned45), Sphere({1.3f, 0, 1.3f}, 0.5f),
     false},
    {"boxes side by side", Box({0, 0, 0}, {2, 2, 2}), Box({1.9f, 0, 0}, {2, 2, 2}), true},
    {"boxes apart", Box({0, 0, 0}, {2, 2, 2}), Box({2.1f, 0, 0}, {2, 2, 2}), false},
    {"turned box whose bounds meet but faces do not", Box({0, 0, 0}, {2, 2, 2}, kTurned45),
     Box({1.9f, 0, 1.9f}, {2, 2, 2}), false},
    {"turned box corner into a face", Box({0, 0, 0}, {2, 2, 2}, kTurned45), Box({2.3f, 0, 0}, {2, 2, 2}), true},
    // Two diamonds whose ridges cross: only the cross product of the two ridges can part them.
    {"crossed ridges apart", Box({0, 0, 0}, {2, 2, 2}, kTilted * Quaternion::AngleAxis(45, {0, 0, 1})),
     Box(kTilted * Vector3{0, 2.9f, 0}, {2, 2, 2}, kTilted * Quaternion::AngleAxis(45, {1, 0, 0})), false},
    {"crossed ridges meeting", Box({0, 0, 0}, {2, 2, 2}, kTilted * Quaternion::AngleAxis(45, {0, 0, 1})),
     Box(kTilted * Vector3{0, 2.7f, 0}, {2, 2, 2}, kTilted * Quaternion::AngleAxis(45, {1, 0, 0})), true},
    {"tilted bars overlapping", Box({0, 0, 0}, {1, 4, 1}, kTilted), Box({0.8f, 0, 0}, {1, 4, 1}, kTilted), true},
    {"capsule tip over a sphere", Capsule({0, 0, 0}, 0.5f, 4, CapsuleCollider::Axis::Y), Sphere({0, 2.9f, 0}, 1),
     true},
    {"capsule side past a sphere", Capsule({0, 0, 0}, 0.5f, 4, CapsuleCollider::Axis::Y), Sphere({1.6f, 1, 0}, 1),
     false},
    {"capsules crossing", Capsule({0, 0, 0}, 0.5f, 4, CapsuleCollider::Axis::Y),
     Capsule({0.9f, 0, 0}, 0.5f, 4, CapsuleCollider::Axis::Z), true},
    {"parallel capsules apart", Capsule({0, 0, 0}, 0.5f, 4, CapsuleCollider::Axis::Y),
     Capsule({1.1f, 0, 0}, 0.5f, 4, CapsuleCollider::Axis::Y), false},
    {"capsule lying across a box", Box({0, 0, 0}, {2, 2, 2}), Capsule({0, 1.4f, 0}, 0.5f, 6, CapsuleCollider::Axis::X),
     true},
    {"capsule over a box edge", Box({0, 0, 0}, {2, 2, 2}),
     Capsule({1.5f, 1.5f, 0}, 0.5f, 6, CapsuleCollider::Axis::Z), false},
    {"capsule end reaching a box", Box({0, 0, 0}, {2, 2, 2}), Capsule({0, 2.9f, 0}, 0.5f, 4, CapsuleCollider::Axis::Y),
     true},
    {"capsule end short of a box", Box({0, 0, 0}, {2, 2, 2}), Capsule({0, 3.1f, 0}, 0.5f, 4, CapsuleCollider::Axis::Y),
     false},
    {"capsule run through a box", Box({0, 0, 0}, {2, 2, 2}), Capsule({0, 0, 0}, 0.2f, 8, CapsuleCollider::Axis::X),
     true},
};

TEST(PhysicsOverlap, ShapesTouchWhereTheirVolumesMeet) {
  for (const OverlapCase& c : kOverlapCases) {
    Engine engine{WithHeadlessHost()};
    c.first(engine);
    c.second(engine);
    const std::vector<GameObject*> objects = engine.objects();
    // Relies on the front object being the first placed and having a collider. A placement that
    // makes a bare parent first, such as the stretched one, would give null here.
    objects.front()->GetComponent<Collider>()->isTrigger = true;
    int entries = 0;
    // Steps the physics directly with its own callback, so no component has to listen. One overlap
    // can call it more than once, as both sides are told, which is why only zero or not zero is
    // compared.
    engine.physics().Step([&](Component&, Collider&) { ++entries; });
    EXPECT_EQ(entries > 0, c.overlaps) << c.name;
  }
}

}  // namespace
}  // namespace ms
