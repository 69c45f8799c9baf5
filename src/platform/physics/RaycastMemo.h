#pragma once
// One caller's last ray cast and its answer, given again without casting while the caller asks the
// same ray (to the bit) and nothing a ray could meet has changed since (PhysicsWorld::version): an
// enemy that keeps watching a player it cannot see, a sweep that keeps looking at a still view.

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/physics/Physics.h"

namespace ms {

class PhysicsWorld;

class RaycastMemo {
 public:
  // What PhysicsWorld::Raycast answers for these arguments.
  const std::optional<RaycastHit>& Raycast(const PhysicsWorld& physics, const Ray& ray,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           std::uint32_t layerMask = Physics::DefaultRaycastLayers);

 private:
  struct Question {
    Ray ray;
    float maxDistance = 0;
    std::uint32_t layerMask = 0;
  };

  const PhysicsWorld* physics_ = nullptr;
  Question asked_;
  std::uint64_t version_ = 0;
  std::optional<RaycastHit> answer_;
};

}  // namespace ms
