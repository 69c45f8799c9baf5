/*
 * Multiplies each frame's turn onto the right of the local rotation, which keeps it about the
 * object's own axes.
 */
#include "level/rotation.h"

#include "platform/core/Engine.h"

namespace ms {

void rotation::Update() {
  const Vector3 turn = upVector * (kDegreesPerSecond * engine().time().deltaTime());
  Transform& t = transform();
  t.localRotation = t.localRotation.get() * Quaternion::Euler(turn.x, turn.y, turn.z);
}

}  // namespace ms
