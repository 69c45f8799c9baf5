/*
 * Works out the tight world-axis box around a shape, with one formula for swept spheres and
 * another for oriented boxes.
 */
#include "platform/physics/PhysicsShapes.h"

#include <algorithm>
#include <cmath>

namespace ms {

namespace {

Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

Bounds BoundsOfSwept(const SweptSphere& s) {
  const Vector3 r{s.radius, s.radius, s.radius};
  return {Min(s.a, s.b) - r, Max(s.a, s.b) + r};
}

Bounds BoundsOfBox(const OrientedBox& box) {
  // Each world axis reaches as far as the box's three half axes reach along it together.
  Vector3 reach{};
  for (int i = 0; i < 3; ++i) {
    const Vector3 axis = box.axes[i];
    const float h = box.halfExtents[i];
    // Absolute values keep opposite-pointing axes from cancelling: half extents of 1 turned 45
    // degrees about z reach 0.707 + 0.707 = 1.414 along x.
    reach += Vector3{std::fabs(axis.x) * h, std::fabs(axis.y) * h, std::fabs(axis.z) * h};
  }
  return {box.center - reach, box.center + reach};
}

}  // namespace

Bounds BoundsOf(const Shape& shape) {
  if (const auto* swept = std::get_if<SweptSphere>(&shape)) return BoundsOfSwept(*swept);
  // Whatever is not a swept sphere is taken for a box; a third alternative in Shape would make
  // this std::get throw.
  return BoundsOfBox(std::get<OrientedBox>(shape));
}

}  // namespace ms
