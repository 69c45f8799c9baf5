#pragma once
// Where a ray meets a collision shape.

#include <optional>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsShapes.h"

namespace ms {

struct RayContact {
  float distance = 0;
  Vector3 normal;
};

// Where a ray (unit direction) enters the shape. A ray that starts inside the shape does not hit it,
// as a shot fired from inside a wall passes out of it.
std::optional<RayContact> Intersect(const Ray& ray, const Shape& shape);

}  // namespace ms
