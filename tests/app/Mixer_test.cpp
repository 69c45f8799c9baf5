#include "app/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ms {
namespace {

class MixerTest : public ::testing::Test {
 protected:
  std::vector<std::int16_t> Mix(std::size_t count) {
    std::vector<std::int16_t> out(count, 12345);  // not silence, so unwritten samples show
    mixer.Mix(out);
    return out;
  }
  static std::int16_t Pcm(float sample, float gain = 1) {
    return static_cast<std::int16_t>(std::lround(sample * gain * 32767.0f));
  }
  static bool Silent(const std::vector<std::int16_t>& samples) {
    for (std::int16_t s : samples)
      if (s != 0) return false;
    return true;
  }

  SoundBank bank;
  Mixer mixer{bank};
};

TEST_F(MixerTest, NothingPlayingIsSilence) { EXPECT_TRUE(Silent(Mix(512))); }

// A one-shot is its samples once, then silence, and it leaves the mix when it ends.
TEST_F(MixerTest, AOneShotMixesOnce) {
  const std::vector<float>& click = bank.effect(Effect::Click);
  mixer.PlayOnce(Effect::Click, 1);
  const std::vector<std::int16_t> out = Mix(click.size() * 3);
  for (std::size_t i = 0; i < click.size(); ++i) ASSERT_EQ(out[i], Pcm(click[i])) << "sample " << i;
  EXPECT_TRUE(Silent({out.begin() + static_cast<long>(click.size()), out.end()}));
  EXPECT_EQ(mixer.effectsPlaying(), 0u);
  EXPECT_TRUE(Silent(Mix(256)));
}

// The listener volume and each one-shot's gain scale the samples (once the volume has glided to
// its new level); 0 and out-of-range values are silence, and values above 1 play at full level.
TEST_F(MixerTest, TheVolumeAndTheGainScaleTheSamples) {
  const std::vector<float>& shot = bank.effect(Effect::Shot);
  struct Case {
    float volume, gain, heard;
  };
  for (const Case c : {Case{1, 1, 1}, Case{0.5f, 1, 0.5f}, Case{0.7f, 0.5f, 0.35f}, Case{0, 1, 0}, Case{2, 1, 1},
                       Case{-1, 1, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 1, 0}, Case{1, -0.5f, 0}}) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", gain " << c.gain);
    Mixer mixer(bank);
    mixer.SetVolume(c.volume);
    mixer.PlayOnce(Effect::Shot, c.gain);
    std::vector<std::int16_t> out(shot.size());
    mixer.Mix(out);
    for (std::size_t i = Mixer::kGlideSamples; i < shot.size(); i += 97)
      ASSERT_NEAR(out[i], Pcm(shot[i], c.heard), 1) << "sample " << i;
  }
}

TEST_F(MixerTest, MutedIsSilenceWhateverPlays) {
  mixer.SetMusic(true, 1);
  mixer.PlayOnce(Effect::Shot, 1);
  mixer.PlayOnce(Effect::Hit, 1);
  mixer.SetVolume(0);
  Mix(Mixer::kGlideSamples);
  EXPECT_TRUE(Silent(Mix(4096)));
  // Unmuting brings back what still plays, from where it got to.
  mixer.SetVolume(1);
  EXPECT_FALSE(Silent(Mix(4096)));
}

// Muting with the music at its loudest fades it over the glide instead of cutting it: no step
// between two samples is larger than the music's own.
TEST_F(MixerTest, AVolumeChangeGlidesInsteadOfJumping) {
  const std::vector<float>& music = bank.music();
  float steepest = 0;
  for (std::size_t i = 1; i < music.size(); ++i) steepest = std::max(steepest, std::abs(music[i] - music[i - 1]));
  mixer.SetMusic(true, 1);
  const auto loudest = static_cast<std::size_t>(
      std::max_element(music.begin(), music.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }) -
      music.begin());
  std::vector<std::int16_t> out = Mix(loudest);
  mixer.SetVolume(0);
  const std::vector<std::int16_t> fade = Mix(Mixer::kGlideSamples + 1);
  out.insert(out.end(), fade.begin(), fade.end());
  for (std::size_t i = loudest; i < out.size(); ++i)
    ASSERT_LE(std::abs(out[i] - out[i - 1]), (steepest + 2 * Mixer::kGlideSamples / 1e6f) * 32767 + 2) << "sample " << i;
  EXPECT_EQ(out.back(), 0);
}

// The music plays round and round; a gain change keeps its place, stopping and starting again
// begins it from the top.
TEST_F(MixerTest, MusicLoops) {
  const std::vector<float>& music = bank.music();
  const long glide = static_cast<long>(Mixer::kGlideSamples);
  mixer.SetMusic(true, 1);
  const std::vector<std::int16_t> first = Mix(music.size());
  const std::vector<std::int16_t> second = Mix(music.size());
  EXPECT_TRUE(std::equal(first.begin() + glide, first.end(), second.begin() + glide)) << "past the fade-in";
  EXPECT_FALSE(Silent(first));
  EXPECT_EQ(first[music.size() / 2], Pcm(music[music.size() / 2]));

  Mix(1000);
  mixer.SetMusic(true, 0.5f);
  const std::vector<std::int16_t> quieter = Mix(Mixer::kGlideSamples + 1);
  EXPECT_NEAR(quieter.back(), Pcm(music[1000 + Mixer::kGlideSamples], 0.5f), 1) << "a new gain keeps the place";

  mixer.SetMusic(false, 1);
  Mix(Mixer::kGlideSamples);
  EXPECT_TRUE(Silent(Mix(256)));
  mixer.SetMusic(true, 1);
  const std::vector<std::int16_t> again = Mix(4000);
  EXPECT_TRUE(std::equal(again.begin() + glide, again.end(), first.begin() + glide))
      << "starting again begins at the top";
}

// Sounds at once add up; past full scale they clip instead of wrapping round to the other sign.
TEST_F(MixerTest, OverlappingSoundsAddAndClip) {
  const std::vector<float>& shot = bank.effect(Effect::Shot);
  for (int i = 0; i < 6; ++i) mixer.PlayOnce(Effect::Shot, 1);
  const std::vector<std::int16_t> out = Mix(shot.size());
  std::size_t clipped = 0;
  for (std::size_t i = 0; i < shot.size(); ++i) {
    const float sum = shot[i] * 6;
    if (std::abs(sum) > 1) ++clipped;
    ASSERT_NEAR(out[i], Pcm(std::clamp(sum, -1.0f, 1.0f)), 1) << "sample " << i;
  }
  EXPECT_GT(clipped, 0u);
}

TEST_F(MixerTest, TheOldestEffectGivesWayPastTheLimit) {
  for (std::size_t i = 0; i < Mixer::kMaxEffects + 3; ++i) mixer.PlayOnce(Effect::Hit, 0.1f);
  EXPECT_EQ(mixer.effectsPlaying(), Mixer::kMaxEffects);
}

}  // namespace
}  // namespace ms
