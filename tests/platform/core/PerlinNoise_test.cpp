/*
 * Samples the noise function over grids of points to pin down what callers rely on: values from 0
 * to 1, no jumps between neighbouring cells, and a result that depends on the coordinates alone.
 */
#include "platform/core/PerlinNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ms {
namespace {

TEST(PerlinNoiseTest, StaysWithinZeroToOneAndUsesMostOfThatRange) {
  // Each starts at the far end of the range, so the first sample already pulls them inward.
  float lowest = 1, highest = 0;
  // Covers x from -14.8 to 14.8 and y from about -21.2 to 20.9, so negative cells are sampled too.
  for (int i = -400; i < 400; ++i)
    for (int j = -400; j < 400; j += 7) {
      const float v = PerlinNoise(static_cast<float>(i) * 0.037f, static_cast<float>(j) * 0.053f);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
}

TEST(PerlinNoiseTest, IsContinuousAcrossCellBordersAndHalfAtWholePoints) {
  // A small step never makes a big jump, also where it crosses from one cell into the next.
  for (float x = -3; x < 3; x += 0.01f)
    for (float y : {-2.0f, -0.999f, 0.5f, 1.0f, 7.25f}) {
      const float step = 1e-3f;
      EXPECT_LT(std::fabs(PerlinNoise(x + step, y) - PerlinNoise(x, y)), 0.01f) << x << ", " << y;
      EXPECT_LT(std::fabs(PerlinNoise(x, y + step) - PerlinNoise(x, y)), 0.01f) << x << ", " << y;
    }
  // Gradient noise is zero at lattice points, which becomes 0.5 once shifted into the 0 to 1
  // range.
  for (int i = -5; i <= 5; ++i) EXPECT_FLOAT_EQ(PerlinNoise(static_cast<float>(i), static_cast<float>(2 * i)), 0.5f);
}

TEST(PerlinNoiseTest, TheSamePointGivesTheSameValueAndNeighbouringPointsDiffer) {
  EXPECT_EQ(PerlinNoise(12.34f, 56.78f), PerlinNoise(12.34f, 56.78f));
  // Swapped coordinates would agree if the hash treated x and y alike.
  EXPECT_NE(PerlinNoise(0.3f, 0.7f), PerlinNoise(0.7f, 0.3f));
}

}  // namespace
}  // namespace ms
