#pragma once
// World-space collision shapes, as the physics queries see colliders. A sphere or a capsule is a
// swept sphere (a segment with a radius; a sphere's segment has no length); a box is oriented.

#include <variant>

#include "platform/core/Math.h"

namespace ms {

struct Bounds {
  Vector3 min, max;
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

struct SweptSphere {
  Vector3 a, b;  // ends of the core segment
  float radius = 0;
};

struct OrientedBox {
  Vector3 center;
  Vector3 axes[3];            // unit, orthogonal
  float halfExtents[3] = {};  // along each axis
};

using Shape = std::variant<SweptSphere, OrientedBox>;

// The axis-aligned box around the shape, for the cheap first test of a pair.
Bounds BoundsOf(const Shape& shape);

}  // namespace ms
