/*
 * Adds amounts to the stored gold and checks the result, including sums that pass either end of
 * the 32-bit range and a store with no gold entry.
 */
#include "foundation/Gold.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace ms {
namespace {

using Limits = std::numeric_limits<std::int32_t>;

// Adding amount to stored must leave expected: 1'000'000 on top of max - 10 would pass the
// maximum, so expected is the maximum itself.
struct GoldCase {
  std::int32_t stored;
  std::int32_t amount;
  std::int32_t expected;
};

// Gold adds up as integers do until the stored integer's limits, where it stays.
TEST(GoldTest, AddsAndStopsAtTheLimitsInsteadOfWrapping) {
  const GoldCase cases[] = {
      {500, 250, 750},
      {500, -600, -100},
      {Limits::max() - 10, 1'000'000, Limits::max()},
      {Limits::max(), Limits::max(), Limits::max()},
      {Limits::min() + 5, -100, Limits::min()},
  };
  for (const GoldCase& c : cases) {
    // A new store for each case, so no total carries over.
    PrefStore prefs;
    prefs.SetInt(prefkeys::Gold, c.stored);
    AddGold(prefs, c.amount);
    EXPECT_EQ(prefs.GetInt(prefkeys::Gold), c.expected) << c.stored << " + " << c.amount;
  }
}

TEST(GoldTest, NothingStoredCountsAsNoGold) {
  PrefStore prefs;
  AddGold(prefs, 200);
  EXPECT_EQ(prefs.GetInt(prefkeys::Gold), 200);
}

}  // namespace
}  // namespace ms
