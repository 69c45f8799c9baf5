#pragma once
// A smooth random drift in -1 ... 1: walks diagonally through Perlin noise from a random seed
// at `speed` per second of game time.

#include "platform/Math.h"

namespace ms {

class Noise {
 public:
  Vector2 seed;
  float speed = 0;

  explicit Noise(float s);
  // Advances by one frame of `gameDelta` seconds and returns the value there.
  float Next(float gameDelta);
};

}  // namespace ms
