#pragma once
// The names closest to a misspelt one, for messages that say what the writer may have meant.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// Insertions, deletions and substitutions that turn one name into the other; letters that differ
// only in case count as equal, so "onplay" finds "OnPlay" first.
std::size_t NameDistance(std::string_view a, std::string_view b);

// Up to `limit` distinct names from `names`, closest to `wanted` first (ties in alphabetical
// order), leaving out those more than `maxDistance` edits away. Only the first 64 characters of
// each name count, so a huge name costs no more than a long one.
std::vector<std::string> ClosestNames(std::string_view wanted, const std::vector<std::string>& names,
                                      std::size_t limit = 3,
                                      std::size_t maxDistance = std::numeric_limits<std::size_t>::max());

// "a, b, c"
std::string JoinNames(const std::vector<std::string>& names);

}  // namespace ms
