#include "platform/core/RandomStream.h"

namespace ms {

namespace {
// SplitMix64's output step: also a good mixer for deriving one seed from another.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
}  // namespace

std::uint64_t SubsystemSeed(std::uint64_t runSeed, RandomSubsystem subsystem) {
  return Mix(Mix(runSeed) + kGolden * (static_cast<std::uint64_t>(subsystem) + 1));
}

std::uint64_t RandomStream::Next() { return Mix(state_ += kGolden); }

float RandomStream::Value() {
  // The top 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
  return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomStream::Below(int count) {
  if (count < 1) return 0;
  return static_cast<int>(Next() % static_cast<std::uint64_t>(count));
}

bool RandomStream::Chance(double p) {
  if (p <= 0) return false;
  if (p >= 1) return true;
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0) < p;
}

}  // namespace ms
