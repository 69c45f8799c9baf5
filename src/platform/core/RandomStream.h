#pragma once
// A seeded stream of chance, the same numbers on every compiler and library (the standard
// distributions are not). One run seed derives a stream per subsystem, so that the shooter kit
// drawing one more number never shifts what the ad network or the bot draws.

#include <cstdint>

namespace ms {

// The subsystems that draw chance; each has a stream of its own.
enum class RandomSubsystem { Game, Kit, AdNetwork, Bot };

// The seed of `subsystem`'s stream in a run started with `runSeed`.
std::uint64_t SubsystemSeed(std::uint64_t runSeed, RandomSubsystem subsystem);

class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 0) : state_(seed) {}

  // Starts the stream again from `seed`.
  void Reseed(std::uint64_t seed) { state_ = seed; }
  std::uint64_t Next();
  // Uniform in [0, 1).
  float Value();
  // Uniform in [min, max); min when the two are equal.
  float Range(float min, float max);
  // Uniform in [0, count); 0 when count is below 1.
  int Below(int count);
  // True with probability `p`: never for p <= 0, always for p >= 1.
  bool Chance(double p);

 private:
  std::uint64_t state_;
};

}  // namespace ms
