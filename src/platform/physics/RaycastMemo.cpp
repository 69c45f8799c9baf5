#include "platform/physics/RaycastMemo.h"

#include <cstring>

#include "platform/physics/PhysicsWorld.h"

namespace ms {

namespace {
// Bit for bit: a ray that differs in the sign of a zero is another question.
bool Same(const Ray& a, const Ray& b) { return std::memcmp(&a, &b, sizeof(Ray)) == 0; }
}  // namespace

const std::optional<RaycastHit>& RaycastMemo::Raycast(const PhysicsWorld& physics, const Ray& ray, float maxDistance,
                                                      std::uint32_t layerMask) {
  const std::uint64_t version = physics.version();
  if (physics_ == &physics && version_ == version && Same(asked_.ray, ray) &&
      std::memcmp(&asked_.maxDistance, &maxDistance, sizeof maxDistance) == 0 && asked_.layerMask == layerMask)
    return answer_;
  answer_ = physics.Raycast(ray, maxDistance, layerMask);
  physics_ = &physics;
  asked_ = {ray, maxDistance, layerMask};
  version_ = version;
  return answer_;
}

}  // namespace ms
