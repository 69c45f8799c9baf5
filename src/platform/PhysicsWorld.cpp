/*
 * Answers ray casts and finds trigger entries by scanning the registered colliders. Both ray
 * queries share one filtering loop and differ in what they do with each hit. A step first collects
 * the overlapping pairs, compares them with those of the previous step, stores the new set, and
 * only then runs callbacks. That order matters because callbacks may change the scene. Pairs are
 * remembered by collider id, and the stored list must stay sorted for the lookup.
 */
#include "platform/PhysicsWorld.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/ShapeOverlap.h"
#include "platform/ShapeRaycast.h"

namespace ms {

namespace {

bool OnLayers(const Collider& collider, std::uint32_t layerMask) {
  const int layer = collider.gameObject().layer();
  // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer 5
  // tests bit 0x20.
  return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

bool IsAncestor(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* o = object->parent(); o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Colliders of one object, or of an object and its children, are parts of one body and never
// trigger each other.
bool SameBody(const Collider& a, const Collider& b) {
  const GameObject* x = &a.gameObject();
  const GameObject* y = &b.gameObject();
  // Siblings under a common parent are not one body and can trigger each other; only a direct line
  // of descent counts.
  return x == y || IsAncestor(x, y) || IsAncestor(y, x);
}

// Tells every enabled component of the receiver's object that `other` entered.
void Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other, const PhysicsWorld::TriggerDelivery& deliver) {
  // An earlier delivery in the same step may have destroyed either collider.
  if (!receiver || !other) return;
  std::vector<Ref<Component>> components;  // a callback may add components to the object
  for (const auto& c : receiver->gameObject().components()) components.emplace_back(c.get());
  // Everything is checked again before each call, since the previous callback may have disabled or
  // destroyed the component or the other collider.
  for (const Ref<Component>& c : components)
    if (c && c->isActiveAndEnabled() && other) deliver(*c, *other);
}

}  // namespace

// --- Ray casts ----------------------------------------------------------------------------------

template <class Visit>
void PhysicsWorld::ForEachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers,
                              Visit&& visit) const {
  // With a unit direction, contact distances and `maxDistance` are in world units whatever the
  // length of the caller's vector.
  const Vector3 direction = ray.direction.Normalized();
  if (direction == Vector3{}) return;
  const Ray unit{ray.origin, direction};
  for (Collider* collider : colliders_) {
    if (!collider->isActiveAndEnabled() || !OnLayers(*collider, layerMask)) continue;
    if (collider->isTrigger && triggers == QueryTriggers::Ignore) continue;
    const std::optional<RayContact> contact = Intersect(unit, collider->WorldShape());
    if (!contact || contact->distance > maxDistance) continue;
    visit(RaycastHit{unit.origin + direction * contact->distance, contact->normal, contact->distance, collider});
  }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) const {
  std::optional<RaycastHit> nearest;
  ForEachHit(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& hit) {
    // The strict comparison keeps the collider that woke first when distances tie; the stable sort
    // in RaycastAll orders ties the same way.
    if (!nearest || hit.distance < nearest->distance) nearest = hit;
  });
  return nearest;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  ForEachHit(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

// --- Trigger volumes ----------------------------------------------------------------------------

void PhysicsWorld::Step(const TriggerDelivery& deliver) {
  // Engines sense triggers only where one side carries a rigid body; we have no bodies, so every
  // overlapping pair of a trigger and another collider counts.
  struct Live {
    Collider* collider;
    Shape shape;
    Bounds bounds;
  };
  std::vector<Live> live;
  live.reserve(colliders_.size());
  for (Collider* collider : colliders_) {
    // A disabled collider drops out of the stored pairs, so enabling it again inside a trigger
    // counts as a new entry.
    if (!collider->isActiveAndEnabled()) continue;
    Shape shape = collider->WorldShape();
    const Bounds bounds = BoundsOf(shape);
    live.push_back({collider, std::move(shape), bounds});
  }

  std::vector<PairKey> now;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;  // trigger first
  for (std::size_t i = 0; i < live.size(); ++i) {
    if (!live[i].collider->isTrigger) continue;
    // Scans the whole list, since a plain collider may come before its trigger. With triggers at 0
    // and 2 and a plain collider at 1, the pairs tested are 0-1, 0-2 and 2-1.
    for (std::size_t j = 0; j < live.size(); ++j) {
      // A pair of two triggers is met from the one that comes first.
      if (j == i || (live[j].collider->isTrigger && j < i)) continue;
      Collider& trigger = *live[i].collider;
      Collider& other = *live[j].collider;
      // The cheap bounds test runs first, and the exact shape test only on pairs that survive it.
      if (!live[i].bounds.Intersects(live[j].bounds) || SameBody(trigger, other)) continue;
      if (!Overlaps(live[i].shape, live[j].shape)) continue;
      // Smaller id first, so ids 7 and 3 give {3, 7} whichever side is the trigger.
      const PairKey key{std::min(trigger.id(), other.id()), std::max(trigger.id(), other.id())};
      now.push_back(key);
      // `overlapping_` still holds the previous step's pairs here.
      if (!std::binary_search(overlapping_.begin(), overlapping_.end(), key)) entered.emplace_back(&trigger, &other);
    }
  }
  std::sort(now.begin(), now.end());
  // Replaced before any delivery, so a collider removed by a callback is also cleared from the new
  // list.
  overlapping_ = std::move(now);

  for (const auto& [trigger, other] : entered) {
    Deliver(trigger, other, deliver);
    Deliver(other, trigger, deliver);
  }
}

// --- Registration -------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) { colliders_.push_back(&collider); }

void PhysicsWorld::Remove(Collider& collider) {
  std::erase(colliders_, &collider);
  const std::uint64_t id = collider.id();
  // Erasing keeps the remaining keys in order, as the binary search in Step requires.
  std::erase_if(overlapping_, [id](const PairKey& key) { return key.first == id || key.second == id; });
}

}  // namespace ms
