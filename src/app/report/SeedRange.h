#pragma once
// The seeds a report plays: "A-B" (both included, A <= B) or a single seed "A".

#include <cstdint>
#include <optional>
#include <string_view>

namespace ms {

struct SeedRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;

  // How many seeds, less one (the range of every seed holds 2^64 of them).
  std::uint64_t CountLessOne() const { return last - first; }
  bool operator==(const SeedRange&) const = default;
};

// nullopt for an empty, reversed or malformed range.
std::optional<SeedRange> ParseSeedRange(std::string_view text);

// Slice `index` (from 0) when the range is cut into slices of `size` seeds, the last one maybe
// shorter; nullopt past the end.
std::optional<SeedRange> SliceOf(const SeedRange& range, std::uint64_t size, std::uint64_t index);

}  // namespace ms
