#pragma once
// The seeds a report plays: "A-B" (both included, A <= B) or a single seed "A".

#include <cstdint>
#include <optional>
#include <string_view>

namespace ms {

struct SeedRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

// nullopt for an empty, reversed or malformed range.
std::optional<SeedRange> ParseSeedRange(std::string_view text);

}  // namespace ms
