/*
 * Both coordinates advance equally, and the noise value is then stretched, so 0.75 becomes 0.5 and
 * 0.25 becomes -0.5.
 */
#include "level/Noise.h"

#include "platform/core/PerlinNoise.h"
#include "platform/core/RandomStream.h"

namespace ms {

Noise::Noise(float s, RandomStream& random) : speed(s) {
  seed.x = random.Value();
  seed.y = random.Value();
}

float Noise::Next(float gameDelta) {
  seed = seed + Vector2{speed, speed} * gameDelta;
  return 2 * PerlinNoise(seed.x, seed.y) - 1;
}

}  // namespace ms
