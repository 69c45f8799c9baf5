#pragma once
// Ray-cast vocabulary shared by the engine and the game: rays, hits and the layer masks.

#include <cstdint>

#include "platform/core/Math.h"

namespace ms {

class Collider;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // need not be unit length; casts normalise it
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;                // outward surface normal at the point, unit length
  float distance = 0;            // from the ray's origin, along its normalised direction
  Collider* collider = nullptr;  // valid for the rest of this frame; keep a Ref across frames
};

// Whether a cast also reports trigger volumes; by default it passes through them.
enum class QueryTriggers { Ignore, Collide };

struct Physics {
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
  // Every layer except "Ignore Raycast".
  static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
};

}  // namespace ms
