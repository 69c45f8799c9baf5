/*
 * Casts a ray through the engine's physics and reports the object hit and the stopping point.
 */
#include "kits/ShotTrace.h"

#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {

GameObject* TraceShot(Engine& engine, const AimRay& ray, std::uint32_t layerMask) {
  Vector3 stop;
  return TraceShot(engine, ray, layerMask, stop);
}

GameObject* TraceShot(Engine& engine, const AimRay& ray, std::uint32_t layerMask, Vector3& stop) {
  const std::optional<RaycastHit> hit = engine.physics().Raycast(Ray{ray.origin, ray.direction}, ray.length, layerMask);
  // The distance is scaled along the direction, so the direction must have unit length for the
  // point to be right.
  stop = ray.origin + ray.direction * (hit ? hit->distance : ray.length);
  return hit ? &hit->collider->gameObject() : nullptr;
}

}  // namespace ms
