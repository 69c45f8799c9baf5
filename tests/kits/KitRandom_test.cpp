/*
 * Checks that the kit's shared random numbers repeat for a given seed, and that a range is kept to
 * and well covered.
 */
#include "kits/KitRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// Moves the shared generator on by count numbers, so a second call continues the sequence unless
// it is restarted in between.
std::vector<float> Draw(int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(KitRandom::Value());
  return values;
}

// Puts the default seed back for the tests that follow.
struct SeedGuard {
  ~SeedGuard() { KitRandom::SetSeed(KitRandom::kDefaultSeed); }
};

TEST(KitRandom, TheSameSeedPlaysTheSameNumbersAndANewEngineStartsThemAgain) {
  SeedGuard guard;
  KitRandom::SetSeed(42);
  const std::vector<float> first = Draw(50);
  KitRandom::SetSeed(42);
  EXPECT_EQ(Draw(50), first);
  {
    Engine engine{WithHeadlessHost()};  // a new run
    // Nothing sets the seed here: creating the engine restarts the sequence from the last seed,
    // 42.
    EXPECT_EQ(Draw(50), first);
  }
  KitRandom::SetSeed(43);
  EXPECT_NE(Draw(50), first);
  EXPECT_EQ(KitRandom::seed(), 43u);
}

TEST(KitRandom, RangeStaysWithinItsBoundsAndReachesAcrossThem) {
  SeedGuard guard;
  float lowest = 10, highest = 0;
  for (int i = 0; i < 10000; ++i) {
    const float v = KitRandom::Range(2, 4);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 4);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // If the draws are even, about 50 of the 10000 fall within 0.01 of either end.
  EXPECT_LT(lowest, 2.01f);
  EXPECT_GT(highest, 3.99f);
  EXPECT_EQ(KitRandom::Range(3, 3), 3);
}

}  // namespace
}  // namespace ms
