/*
 * Checks that the random stream can be replayed from its seed, belongs to one engine, and keeps a
 * range within its bounds. Draw takes a run of values, which moves that engine's stream on, so a
 * sequence is compared only after seeding again or with a new engine.
 */
#include "kits/KitRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

std::vector<float> Draw(Engine& engine, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(KitRandom::Value(engine));
  return values;
}

TEST(KitRandom, TheSameSeedPlaysTheSameNumbersAndEachEngineHasItsOwnStream) {
  Engine engine{WithHeadlessHost()};
  const std::vector<float> unseeded = Draw(engine, 50);
  KitRandom::SetSeed(engine, 42);
  const std::vector<float> first = Draw(engine, 50);
  KitRandom::SetSeed(engine, 42);
  EXPECT_EQ(Draw(engine, 50), first);
  {
    Engine other{WithHeadlessHost()};  // another run, side by side
    EXPECT_EQ(KitRandom::seed(other), KitRandom::kDefaultSeed);
    EXPECT_EQ(Draw(other, 50), unseeded) << "a new engine starts from the default seed";
    KitRandom::SetSeed(other, 43);
    EXPECT_NE(Draw(other, 50), first);
  }
  KitRandom::SetSeed(engine, 42);
  EXPECT_EQ(Draw(engine, 50), first) << "the other engine's seed is its own";
  EXPECT_EQ(KitRandom::seed(engine), 42u);
}

TEST(KitRandom, RangeStaysWithinItsBoundsAndReachesAcrossThem) {
  Engine engine{WithHeadlessHost()};
  // Both start outside [2, 4) on the far side, so the first draw replaces them.
  float lowest = 10, highest = 0;
  for (int i = 0; i < 10000; ++i) {
    const float v = KitRandom::Range(engine, 2, 4);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 4);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // The last 0.01 at either end is 1/200 of the range, so 10000 even draws put about 50 there.
  EXPECT_LT(lowest, 2.01f);
  EXPECT_GT(highest, 3.99f);
  EXPECT_EQ(KitRandom::Range(engine, 3, 3), 3);
}

}  // namespace
}  // namespace ms
