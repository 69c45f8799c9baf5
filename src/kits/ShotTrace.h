#pragma once
// What a bullet, the aiming ray or an enemy's line of sight meets first: the kit's one door to the
// engine's ray casts.

#include <cstdint>

#include "platform/core/Math.h"

namespace ms {

class Engine;
class GameObject;

// A ray of a given length, as the kit casts it.
struct AimRay {
  Vector3 origin;
  Vector3 direction;  // unit length
  float length = 0;
};

// The object of the nearest collider on the layers of `layerMask` along `ray`, or nullptr.
GameObject* TraceShot(Engine& engine, const AimRay& ray, std::uint32_t layerMask);
// The same, also telling where the shot stops: the point it hits, or the ray's far end.
GameObject* TraceShot(Engine& engine, const AimRay& ray, std::uint32_t layerMask, Vector3& stop);

}  // namespace ms
