#include "level/Noise.h"

#include "platform/PerlinNoise.h"
#include "platform/Random.h"

namespace ms {

Noise::Noise(float s) : speed(s) {
  seed.x = Random::Value();
  seed.y = Random::Value();
}

float Noise::Next(float gameDelta) {
  seed = seed + Vector2{speed, speed} * gameDelta;
  return 2 * PerlinNoise(seed.x, seed.y) - 1;
}

}  // namespace ms
