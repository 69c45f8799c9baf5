/*
 * Start records the resting scale, and each physics step adds a fresh offset to it, so errors
 * never accumulate.
 */
#include "level/LeftRightScale.h"

#include "level/SineWave.h"
#include "platform/Engine.h"

namespace ms {

void LeftRightScale::Start() { start = transform().localScale; }

void LeftRightScale::FixedUpdate() {
  transform().localScale = start + SineWaveOffset(delta, Xspeed, Yspeed, Zspeed, engine().time().gameTime());
}

}  // namespace ms
