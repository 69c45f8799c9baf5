/*
 * Parses seed ranges strictly and cuts them into slices, with the arithmetic arranged so that
 * seeds near 2^64 do not overflow.
 */
#include "app/report/SeedRange.h"

#include <charconv>

namespace ms {

namespace {

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // Trailing characters, an empty side as in "5-", and numbers beyond 64 bits are all refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

}  // namespace

std::optional<SeedRange> ParseSeedRange(std::string_view text) {
  const std::size_t dash = text.find('-');
  const std::optional<std::uint64_t> first = ParseSeed(text.substr(0, dash));
  const std::optional<std::uint64_t> last = dash == std::string_view::npos ? first : ParseSeed(text.substr(dash + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return SeedRange{*first, *last};
}

std::optional<SeedRange> SliceOf(const SeedRange& range, std::uint64_t size, std::uint64_t index) {
  if (size == 0 || index > range.CountLessOne() / size) return std::nullopt;
  const std::uint64_t first = range.first + index * size;
  // Compares distances, since first + size - 1 could wrap. For 10-25 in tens, slice 1 starts at
  // 20; 25 - 20 = 5 is below 9, so it ends at 25.
  const std::uint64_t last = range.last - first < size - 1 ? range.last : first + (size - 1);
  return SeedRange{first, last};
}

}  // namespace ms
