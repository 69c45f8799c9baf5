#include "app/NameSuggestions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>
#include <span>
#include <utility>

namespace ms {

namespace {
// Only this many leading characters of a name are compared: the names of a scene are far shorter,
// and a pasted 100,000-character name must still answer at once.
constexpr std::size_t kComparedLength = 64;

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}
}  // namespace

std::size_t NameDistance(std::string_view a, std::string_view b) {
  // One row of the classic table at a time, on the stack for a name of the compared length.
  std::array<std::size_t, kComparedLength + 1> shortRow;
  std::vector<std::size_t> longRow;
  if (b.size() > kComparedLength) longRow.resize(b.size() + 1);
  const std::span<std::size_t> row = longRow.empty() ? std::span(shortRow).first(b.size() + 1) : std::span(longRow);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (SameLetter(a[i - 1], b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::vector<std::string> ClosestNames(std::string_view wanted, const std::vector<std::string>& names,
                                      std::size_t limit, std::size_t maxDistance) {
  // Ranked as views of the names: only those returned are copied.
  std::vector<std::pair<std::size_t, std::string_view>> ranked;
  const std::string_view compared = wanted.substr(0, kComparedLength);
  for (const std::string& name : names) {
    const std::size_t distance = NameDistance(compared, std::string_view(name).substr(0, kComparedLength));
    if (distance <= maxDistance) ranked.emplace_back(distance, name);
  }
  std::sort(ranked.begin(), ranked.end());
  ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
  std::vector<std::string> closest;
  for (const auto& [distance, name] : ranked) {
    if (closest.size() == limit) break;
    closest.emplace_back(name);
  }
  return closest;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

}  // namespace ms
