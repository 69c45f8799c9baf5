#pragma once
// SplitMix64: a small, fast generator that gives the same numbers on every compiler, unlike the
// standard distributions. The engine's and the kit's random streams are built on it.

#include <cstdint>

namespace ms {

inline std::uint64_t SplitMix64Next(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uniform in [0, 1): the top 24 bits fill a float's mantissa exactly, so it never rounds up to 1.
inline float SplitMix64Unit(std::uint64_t& state) {
  return static_cast<float>(SplitMix64Next(state) >> 40) * (1.0f / 16777216.0f);
}

}  // namespace ms
