#include "kits/KitRandom.h"

#include "platform/AppStatics.h"
#include "platform/SplitMix64.h"

namespace ms {

namespace {
std::uint64_t configuredSeed = KitRandom::kDefaultSeed;
std::uint64_t state = KitRandom::kDefaultSeed;

// A new engine is a new run: the stream starts again from the configured seed.
const AppStatics::Reset restartStream{[] { state = configuredSeed; }};

}  // namespace

void KitRandom::SetSeed(std::uint64_t seed) {
  configuredSeed = seed;
  state = seed;
}

std::uint64_t KitRandom::seed() { return configuredSeed; }

float KitRandom::Value() { return SplitMix64Unit(state); }

float KitRandom::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace ms
