#include "level/LookAt.h"

#include "platform/Engine.h"

namespace ms {

void LookAt::LateUpdate() {
  GameObject* target = Target.get();
  if (!target) return;
  const Vector3 direction = (target->transform().position() - transform().position()).Normalized();
  const Quaternion wanted = Quaternion::LookRotation(direction);
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), wanted, smoothSpeed * engine().time().deltaTime()));
}

}  // namespace ms
