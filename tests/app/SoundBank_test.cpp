/*
 * Tests the samples a SoundBank holds. One parameterised test applies the same length, level and
 * end checks to the effects and the music, each fetched by a function in its case, while a second
 * test compares the effects with each other and sets a least length for the music.
 */
#include "app/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ms {
namespace {

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

struct SoundCase {
  std::string name;
  // A plain function pointer, so the lambdas below can capture nothing and must spell out the
  // reference return type; a deduced one would be a vector by value and would not convert.
  const std::vector<float>& (*pick)(const SoundBank&);
  double longestSeconds;
};

class SoundBankTest : public ::testing::TestWithParam<SoundCase> {
 protected:
  static const SoundBank& bank() {
    // Built on first use and then shared by the cases, so the sounds are not made anew for each.
    static const SoundBank shared;
    return shared;
  }
};

// Every sound is heard, stays inside the sample range, and starts and ends at rest so playing it
// (or looping the music) makes no crack.
TEST_P(SoundBankTest, IsAudibleInRangeAndStartsAndEndsAtRest) {
  const std::vector<float>& samples = GetParam().pick(bank());
  // Stops here on an empty sound, because front() and back() below need at least one sample.
  ASSERT_FALSE(samples.empty());
  EXPECT_LE(samples.size(), GetParam().longestSeconds * SoundBank::kSampleRate);
  EXPECT_GT(Peak(samples), 0.1f);
  EXPECT_LE(Peak(samples), 1.0f);
  EXPECT_LT(std::abs(samples.front()), 0.01f);
  EXPECT_LT(std::abs(samples.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundBankTest,
    ::testing::Values(SoundCase{"click", [](const SoundBank& b) -> const std::vector<float>& { return b.effect(Effect::Click); }, 0.1},
                      SoundCase{"shot", [](const SoundBank& b) -> const std::vector<float>& { return b.effect(Effect::Shot); }, 0.5},
                      SoundCase{"hit", [](const SoundBank& b) -> const std::vector<float>& { return b.effect(Effect::Hit); }, 0.5},
                      SoundCase{"music", [](const SoundBank& b) -> const std::vector<float>& { return b.music(); }, 30}),
    [](const auto& info) { return info.param.name; });

TEST(SoundBankEffects, TheThreeEffectsAreDifferentSounds) {
  const SoundBank bank;
  EXPECT_NE(bank.effect(Effect::Click), bank.effect(Effect::Shot));
  EXPECT_NE(bank.effect(Effect::Shot), bank.effect(Effect::Hit));
  EXPECT_NE(bank.effect(Effect::Click), bank.effect(Effect::Hit));
  EXPECT_GT(bank.music().size(), 4u * SoundBank::kSampleRate) << "the loop is long enough not to drone";
}

}  // namespace
}  // namespace ms
