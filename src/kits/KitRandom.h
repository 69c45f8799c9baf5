#pragma once
// The kit's one source of chance (damage rolls, weapon spray). Seeded, so that a headless run
// with the same seed plays the same fight; each new engine starts the stream again from the seed.

#include <cstdint>

namespace ms {

class KitRandom {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5EEDF00Du;

  // Sets the seed and restarts the stream from it.
  static void SetSeed(std::uint64_t seed);
  static std::uint64_t seed();
  // Uniform in [0, 1).
  static float Value();
  // Uniform in [min, max); min when the two are equal.
  static float Range(float min, float max);
};

}  // namespace ms
