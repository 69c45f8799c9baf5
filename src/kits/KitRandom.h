#pragma once
// The kit's one source of chance (damage rolls, weapon spray). Seeded, so that a headless run
// with the same seed plays the same fight; each engine has its own stream, started from the
// default seed unless the run sets another.

#include <cstdint>

namespace ms {

class Engine;

class KitRandom {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5EEDF00Du;

  // Sets the engine's seed and restarts its stream from it.
  static void SetSeed(Engine& engine, std::uint64_t seed);
  static std::uint64_t seed(Engine& engine);
  // Uniform in [0, 1).
  static float Value(Engine& engine);
  // Uniform in [min, max); min when the two are equal.
  static float Range(Engine& engine, float min, float max);
};

}  // namespace ms
