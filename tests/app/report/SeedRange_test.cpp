/*
 * Checks the two halves of seed ranges: ParseSeedRange turns text into an inclusive first and last
 * seed, and SliceOf cuts such a range into numbered pieces. Both answer with an empty optional
 * when there is nothing to give, and both are tried at the top of the 64-bit range.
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
  const Case cases[] = {
      {"1-100", true, 1, 100},   {"7", true, 7, 7},      {"5-5", true, 5, 5},
      {"0-18446744073709551615", true, 0, 18446744073709551615ull},
      {"", false, 0, 0},         {"9-3", false, 0, 0},   {"-3", false, 0, 0},  {"3-", false, 0, 0},
      {"a-b", false, 0, 0},      {"1-2-3", false, 0, 0}, {"1 - 2", false, 0, 0}, {"18446744073709551616", false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto range = ms::ParseSeedRange(c.text);
    ASSERT_EQ(range.has_value(), c.valid) << c.text;
    // A refused text has no range to compare, so the zeros in its case are never read.
    if (!range) continue;
    EXPECT_EQ(range->first, c.first) << c.text;
    EXPECT_EQ(range->last, c.last) << c.text;
  }
}

TEST(SeedRangeTest, SlicesCoverTheRangeOnceWithAShorterLastSlice) {
  constexpr std::uint64_t kTop = 18446744073709551615ull;
  struct Case {
    ms::SeedRange range;
    std::uint64_t size;
    std::uint64_t index;
    std::optional<ms::SeedRange> slice;
  };
  // Slice 2 of 1-10 by 4 starts at 1 + 2 * 4 = 9 and is cut at 10. Near kTop, start plus size
  // would wrap past zero.
  const Case cases[] = {
      {{1, 8}, 1, 0, ms::SeedRange{1, 1}},    {{1, 8}, 1, 7, ms::SeedRange{8, 8}},  {{1, 8}, 1, 8, std::nullopt},
      {{1, 10}, 4, 2, ms::SeedRange{9, 10}},  {{1, 10}, 4, 3, std::nullopt},        {{5, 5}, 3, 0, ms::SeedRange{5, 5}},
      {{kTop - 2, kTop}, 2, 1, ms::SeedRange{kTop, kTop}}, {{0, kTop}, kTop, 1, ms::SeedRange{kTop, kTop}},
      {{1, 8}, 0, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ms::SliceOf(c.range, c.size, c.index), c.slice) << c.range.first << "-" << c.range.last << " by " << c.size
                                                               << " #" << c.index;
}

}  // namespace
