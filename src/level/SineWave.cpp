/*
 * Evaluates one sine per axis in double precision, so a large t keeps its phase, then scales the
 * result by delta.
 */
#include "level/SineWave.h"

#include <cmath>

namespace ms {

Vector3 SineWaveOffset(float delta, float xSpeed, float ySpeed, float zSpeed, double t) {
  const auto wave = [t](float speed) { return static_cast<float>(std::sin(t * static_cast<double>(speed))); };
  return Vector3{wave(xSpeed), wave(ySpeed), wave(zSpeed)} * delta;
}

}  // namespace ms
