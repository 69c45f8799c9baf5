#include "kits/KitRandom.h"

#include "platform/AppStatics.h"

namespace ms {

namespace {
std::uint64_t configuredSeed = KitRandom::kDefaultSeed;
std::uint64_t state = KitRandom::kDefaultSeed;

// A new engine is a new run: the stream starts again from the configured seed.
const AppStatics::Reset restartStream{[] { state = configuredSeed; }};

// SplitMix64: small, fast and the same numbers on every compiler, unlike the standard
// distributions.
std::uint64_t Next() {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void KitRandom::SetSeed(std::uint64_t seed) {
  configuredSeed = seed;
  state = seed;
}

std::uint64_t KitRandom::seed() { return configuredSeed; }

float KitRandom::Value() {
  // The top 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
  return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

float KitRandom::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace ms
