#pragma once
// The engine's physics queries: ray casts against the colliders of the scene, and trigger volumes
// that tell the objects involved when something enters them, checked once per fixed step.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Physics.h"

namespace ms {

class Collider;
class Component;

class PhysicsWorld {
 public:
  // Hands one trigger entry to one component; the engine wraps it in its error reporting.
  using TriggerDelivery = std::function<void(Component& receiver, Collider& other)>;

  // The nearest collider that the ray enters within `maxDistance`, among enabled colliders on
  // active objects whose layer is in `layerMask`. A ray starting inside a collider does not hit it.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = Physics::DefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every collider the ray enters, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                     std::uint32_t layerMask = Physics::DefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;

  // One fixed step: each pair of a trigger and another collider that overlaps now and did not in
  // the previous step is delivered as OnTriggerEnter to every enabled component on both objects,
  // each told of the other's collider (the trigger's side first).
  void Step(const TriggerDelivery& deliver);

  std::size_t colliderCount() const { return colliders_.size(); }

 private:
  friend class Collider;
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  template <class Visit>
  void ForEachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers,
                  Visit&& visit) const;

  std::vector<Collider*> colliders_;  // awake and not destroyed, in the order they woke
  std::vector<PairKey> overlapping_;  // sorted trigger pairs that overlapped in the last step
};

}  // namespace ms
