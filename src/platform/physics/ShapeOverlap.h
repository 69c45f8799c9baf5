#pragma once
// Whether two collision shapes share any point, for trigger volumes.

#include "platform/physics/PhysicsShapes.h"

namespace ms {

// Shapes that only touch overlap.
bool Overlaps(const Shape& first, const Shape& second);

}  // namespace ms
