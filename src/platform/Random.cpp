/*
 * Keeps one process-wide generator state and registers a reset that rewinds it to the last seed
 * set, so each reset replays the same numbers.
 */
#include "platform/Random.h"

#include "platform/AppStatics.h"
#include "platform/SplitMix64.h"

namespace ms {

namespace {
std::uint64_t configuredSeed = Random::kDefaultSeed;
std::uint64_t state = Random::kDefaultSeed;

const AppStatics::Reset restartStream{[] { state = configuredSeed; }};

}  // namespace

void Random::SetSeed(std::uint64_t seed) {
  configuredSeed = seed;
  state = seed;
}

float Random::Value() { return SplitMix64Unit(state); }

}  // namespace ms
