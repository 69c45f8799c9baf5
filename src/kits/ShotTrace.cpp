#include "kits/ShotTrace.h"

#include "platform/Collider.h"
#include "platform/Engine.h"

namespace ms {

std::optional<ShotHit> TraceShot(Engine& engine, const AimRay& ray, std::uint32_t layerMask) {
  const std::optional<RaycastHit> hit = engine.physics().Raycast(Ray{ray.origin, ray.direction}, ray.length, layerMask);
  if (!hit) return std::nullopt;
  return ShotHit{&hit->collider->gameObject(), hit->point, hit->distance};
}

}  // namespace ms
