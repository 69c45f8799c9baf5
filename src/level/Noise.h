#pragma once
// A smooth random drift in -1 ... 1: walks diagonally through Perlin noise from a random seed
// at `speed` per second of game time.

#include "platform/core/Math.h"

namespace ms {

class RandomStream;

class Noise {
 public:
  Vector2 seed;
  float speed = 0;

  // Seeded from the game's stream of chance.
  Noise(float s, RandomStream& random);
  // Advances by one frame of `gameDelta` seconds and returns the value there.
  float Next(float gameDelta);
};

}  // namespace ms
