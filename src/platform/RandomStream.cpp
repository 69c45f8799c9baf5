/*
 * Derives separate seeds for subsystems from one run seed and turns a stream's raw 64-bit output
 * into floats, indices and yes-or-no rolls.
 */
#include "platform/RandomStream.h"

#include "platform/SplitMix64.h"

namespace ms {

std::uint64_t SubsystemSeed(std::uint64_t runSeed, RandomSubsystem subsystem) {
  // Two SplitMix64 steps: the run seed mixed, then moved apart by the subsystem's number.
  std::uint64_t state = runSeed;
  state = SplitMix64Next(state) + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(subsystem);
  return SplitMix64Next(state);
}

std::uint64_t RandomStream::Next() { return SplitMix64Next(state_); }

float RandomStream::Value() { return SplitMix64Unit(state_); }

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomStream::Below(int count) {
  // Returns without drawing, so the stream does not advance.
  if (count < 1) return 0;
  return static_cast<int>(Next() % static_cast<std::uint64_t>(count));
}

bool RandomStream::Chance(double p) {
  // Certain outcomes draw nothing either; changing that would shift all later rolls.
  if (p <= 0) return false;
  if (p >= 1) return true;
  // The top 53 bits fit a double exactly and scale to [0, 1).
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0) < p;
}

}  // namespace ms
