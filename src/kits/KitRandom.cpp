#include "kits/KitRandom.h"

#include "platform/core/AppStatics.h"
#include "platform/core/RandomStream.h"

namespace ms {

namespace {
std::uint64_t configuredSeed = KitRandom::kDefaultSeed;
RandomStream stream{KitRandom::kDefaultSeed};

// A new engine is a new run: the stream starts again from the configured seed.
const AppStatics::Reset restartStream{[] { stream.Reseed(configuredSeed); }};
}  // namespace

void KitRandom::SetSeed(std::uint64_t seed) {
  configuredSeed = seed;
  stream.Reseed(seed);
}

std::uint64_t KitRandom::seed() { return configuredSeed; }

float KitRandom::Value() { return stream.Value(); }

float KitRandom::Range(float min, float max) { return stream.Range(min, max); }

}  // namespace ms
