/*
 * Places this object straight above its target in LateUpdate, and looks the target up by tag when
 * none is set at Start or when FindTarget is called.
 */
#include "kits/Minimap.h"

#include "platform/core/Engine.h"

namespace ms {

void Minimap::Start() {
  if (!target) FindTarget();
}

void Minimap::LateUpdate() {
  const GameObject* followed = target.get();
  if (!followed) return;
  const Vector3 at = followed->transform().position();
  transform().SetPosition({at.x, at.y + height, at.z});
  // Only the yaw is taken over, so a target that leans or looks up does not tilt the map.
  const float heading = rotateWithTarget ? followed->transform().rotation().EulerAngles().y : 0.0f;
  transform().SetRotation(Quaternion::Euler(90, heading, 0));
}

void Minimap::FindTarget() { target = engine().FindWithTag(targetTag); }

const HandlerTable& Minimap::handlers() const {
  static const HandlerTable table = {MS_HANDLER(Minimap, FindTarget)};
  return table;
}

}  // namespace ms
