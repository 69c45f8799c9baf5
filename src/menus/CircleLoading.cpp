/*
 * Rotates about negative z by frame time, one full turn every 3 game seconds.
 */
#include "menus/CircleLoading.h"

#include "platform/core/Engine.h"

namespace ms {

void CircleLoading::Update() {
  transform().Rotate(Vector3{0, 0, -1}, kDegreesPerSecond * engine().time().deltaTime());
}

}  // namespace ms
