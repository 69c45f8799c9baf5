/*
 * Runs ParseSeedRange over a table of texts, where a refused text gives an empty optional and an
 * accepted one its two inclusive ends.
 */
#include "app/report/SeedRange.h"

#include <gtest/gtest.h>

namespace {

TEST(SeedRangeTest, ReadsRangesAndSingleSeedsAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool valid;
    std::uint64_t first;
    std::uint64_t last;
  };
  // A single seed is a range of one, so "7" gives 7 to 7. The largest 64-bit value is accepted,
  // and one more is refused instead of wrapping to 0.
  const Case cases[] = {
      {"1-100", true, 1, 100},   {"7", true, 7, 7},      {"5-5", true, 5, 5},
      {"0-18446744073709551615", true, 0, 18446744073709551615ull},
      {"", false, 0, 0},         {"9-3", false, 0, 0},   {"-3", false, 0, 0},  {"3-", false, 0, 0},
      {"a-b", false, 0, 0},      {"1-2-3", false, 0, 0}, {"1 - 2", false, 0, 0}, {"18446744073709551616", false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto range = ms::ParseSeedRange(c.text);
    ASSERT_EQ(range.has_value(), c.valid) << c.text;
    if (!range) continue;
    EXPECT_EQ(range->first, c.first) << c.text;
    EXPECT_EQ(range->last, c.last) << c.text;
  }
}

}  // namespace
