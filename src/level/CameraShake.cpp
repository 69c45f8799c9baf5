/*
 * Start records the anchor position and creates the four noise generators; Update then places the
 * object at the anchor plus the scaled noise. Update dereferences the generators unchecked, so
 * Start has to run first.
 */
#include "level/CameraShake.h"

#include "platform/core/Engine.h"

namespace ms {

void CameraShake::Start() {
  startPosition = transform().position();
  RandomStream& random = engine().random();
  bigX.emplace(bigSpeed, random);
  bigY.emplace(bigSpeed, random);
  smallX.emplace(smallSpeed, random);
  smallY.emplace(smallSpeed, random);
}

void CameraShake::Update() {
  const float delta = engine().time().deltaTime();
  // Advanced in this order: big x, small x, big y, small y.
  const float x = bigX->Next(delta) * bigRadius + smallX->Next(delta) * smallRadius;
  const float y = bigY->Next(delta) * bigRadius + smallY->Next(delta) * smallRadius;
  // The offset is added to the stored start, not to the current position, so it cannot build up
  // over time; a move made by other code is overwritten on the next update.
  transform().SetPosition(startPosition + Vector3{x, y, 0});
}

const FieldTable& CameraShake::fields() const {
  static const FieldTable table = {
      MS_FIELD(CameraShake, bigRadius),
      MS_FIELD(CameraShake, bigSpeed),
      MS_FIELD(CameraShake, smallRadius),
      MS_FIELD(CameraShake, smallSpeed),
  };
  return table;
}

}  // namespace ms
