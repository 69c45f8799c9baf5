/*
 * Casts one physics ray and hands back the game object that owns the collider it hit, or null when
 * it hit nothing.
 */
#include "kits/ShotTrace.h"

#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {

GameObject* TraceShot(Engine& engine, const AimRay& ray, std::uint32_t layerMask) {
  const std::optional<RaycastHit> hit = engine.physics().Raycast(Ray{ray.origin, ray.direction}, ray.length, layerMask);
  return hit ? &hit->collider->gameObject() : nullptr;
}

}  // namespace ms
