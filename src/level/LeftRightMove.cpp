/*
 * Start records the resting position, and each physics step adds a fresh offset to it, so errors
 * never accumulate.
 */
#include "level/LeftRightMove.h"

#include "level/SineWave.h"
#include "platform/Engine.h"

namespace ms {

void LeftRightMove::Start() { start = transform().localPosition; }

void LeftRightMove::FixedUpdate() {
  transform().localPosition = start + SineWaveOffset(delta, Xspeed, Yspeed, Zspeed, engine().time().gameTime());
}

}  // namespace ms
