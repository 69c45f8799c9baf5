#include "kits/ShotTrace.h"

#include "platform/Engine.h"

namespace ms {

std::optional<ShotHit> TraceShot(Engine& /*engine*/, const AimRay& /*ray*/, std::uint32_t /*layerMask*/) {
  return std::nullopt;
}

}  // namespace ms
