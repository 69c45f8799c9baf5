#pragma once
// The engine's source of chance for game effects (noise seeds and the like), apart from the
// shooter kit's own stream so that effects never shift a fight's rolls. Seeded; each new engine
// starts the stream again.

#include <cstdint>

namespace ms {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0xC0FFEEu;

  static void SetSeed(std::uint64_t seed);
  // Uniform in [0, 1).
  static float Value();
};

}  // namespace ms
