/*
 * Checks that seeds derived from a run seed and a subsystem are distinct and repeatable, and that
 * the bounded draws of a stream respect their limits.
 */
#include "platform/core/RandomStream.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace ms {
namespace {

// Takes the stream by value, so drawing advances this parameter and not an object the caller
// holds.
std::vector<std::uint64_t> Draw(RandomStream stream, int count) {
  std::vector<std::uint64_t> values;
  for (int i = 0; i < count; ++i) values.push_back(stream.Next());
  return values;
}

TEST(RandomStream, OneRunSeedGivesEachSubsystemAStreamOfItsOwnTheSameEveryTime) {
  std::set<std::uint64_t> seeds;
  for (std::uint64_t run : {0ull, 1ull, 2ull, 0xFFFFFFFFFFFFFFFFull})
    for (auto subsystem : {RandomSubsystem::Game, RandomSubsystem::Kit, RandomSubsystem::AdNetwork, RandomSubsystem::Bot})
      seeds.insert(SubsystemSeed(run, subsystem));
  // Four run seeds times four subsystems; the set would shrink if two pairs shared a seed.
  EXPECT_EQ(seeds.size(), 16u);
  // Neighbouring run seeds do not give overlapping streams.
  const auto a = Draw(RandomStream(SubsystemSeed(1, RandomSubsystem::Bot)), 100);
  const auto b = Draw(RandomStream(SubsystemSeed(2, RandomSubsystem::Bot)), 100);
  // If b began somewhere inside a's first 100 values, its first value would be found there.
  EXPECT_EQ(std::set<std::uint64_t>(a.begin(), a.end()).count(b.front()), 0u);
  EXPECT_EQ(Draw(RandomStream(SubsystemSeed(1, RandomSubsystem::Bot)), 100), a);
}

TEST(RandomStream, ChanceAndBelowKeepToTheirBounds) {
  RandomStream stream(7);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) {
    EXPECT_FALSE(stream.Chance(0));
    EXPECT_TRUE(stream.Chance(1));
    hits += stream.Chance(0.25) ? 1 : 0;
    const int below = stream.Below(3);
    ASSERT_GE(below, 0);
    ASSERT_LT(below, 3);
  }
  // The expected count is 10000 * 0.25 = 2500 with a standard deviation near 43, so 200 leaves
  // ample room.
  EXPECT_NEAR(hits, 2500, 200);
  EXPECT_EQ(stream.Below(0), 0);
}

}  // namespace
}  // namespace ms
