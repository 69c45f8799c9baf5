/*
 * Blends the current rotation towards the target's direction by a share of what remains, so the
 * turn slows as it closes in.
 */
#include "level/LookAt.h"

#include "platform/core/Engine.h"

namespace ms {

void LookAt::LateUpdate() {
  GameObject* target = Target.get();
  if (!target) return;
  const Vector3 direction = (target->transform().position() - transform().position()).Normalized();
  if (direction == Vector3{}) return;  // standing on the target: no direction to turn to
  const Quaternion wanted = Quaternion::LookRotation(direction);
  // At smoothSpeed 3, a 0.02-second frame covers 0.06 of the remaining turn.
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), wanted, smoothSpeed * engine().time().deltaTime()));
}

const FieldTable& LookAt::fields() const {
  static const FieldTable table = {
      MS_FIELD(LookAt, smoothSpeed),
  };
  return table;
}

}  // namespace ms
