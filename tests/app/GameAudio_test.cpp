#include "app/GameAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Mixer.h"
#include "foundation/PrefKeys.h"
#include "menus/MainMenuUI.h"
#include "platform/core/Audio.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(GameAudioClips, EachClipOfTheGameSoundsLikeWhatItIs) {
  struct Case {
    std::string clip;
    std::optional<Effect> effect;
  };
  for (const Case& c : {Case{"clickSound", Effect::Click}, Case{"bonusSound", Effect::Click}, Case{"shotsound", Effect::Shot},
                        Case{"clipshoot", Effect::Hit}, Case{"PilotCall", std::nullopt}, Case{"", std::nullopt},
                        Case{"Click", std::nullopt}}) {
    EXPECT_EQ(EffectOfClip(c.clip), c.effect) << c.clip;
  }
}

class GameAudioTest : public ::testing::Test {
 protected:
  AudioSource& Source(const std::string& name, const char* clip, bool loop) {
    AudioSource& source = engine.CreateObject(name).AddComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>(AudioClip{clip});
    source.loop = loop;
    if (loop) source.Play();
    return source;
  }
  bool Silent(std::size_t count) {
    std::vector<std::int16_t> out(count);
    mixer.Mix(out);
    for (std::int16_t s : out)
      if (s != 0) return false;
    return true;
  }

  Engine engine{WithHeadlessHost()};
  SoundBank bank;
  Mixer mixer{bank};
  GameAudio audio;
};

// Each one-shot is handed on once, however often the window looks; clips with no sound are skipped.
TEST_F(GameAudioTest, EveryOneShotPlaysOnce) {
  AudioSource& camera = Source("Camera", "click", false);
  engine.Step();
  camera.PlayOneShot(std::make_shared<AudioClip>(AudioClip{"clickSound"}));
  camera.PlayOneShot(std::make_shared<AudioClip>(AudioClip{"PilotCall"}));
  audio.Follow(engine, mixer);
  EXPECT_EQ(mixer.effectsPlaying(), 1u);
  audio.Follow(engine, mixer);
  EXPECT_EQ(mixer.effectsPlaying(), 1u) << "the same one-shot is not played again";

  camera.PlayOneShot(std::make_shared<AudioClip>(AudioClip{"shotsound"}));
  audio.Follow(engine, mixer);
  EXPECT_EQ(mixer.effectsPlaying(), 2u);
}

// Clicks asked for together (the menu sets both switches on its first run) are one click, at
// the loudest gain asked, not a louder one.
TEST_F(GameAudioTest, TheSameSoundTwiceInAFramePlaysOnceAtTheLoudestGain) {
  AudioSource& camera = Source("Camera", "click", false);
  engine.Step();
  const auto click = std::make_shared<AudioClip>(AudioClip{"clickSound"});
  camera.PlayOneShot(click, 0.25f);
  camera.PlayOneShot(click, 0.5f);
  camera.PlayOneShot(click, 0.25f);
  audio.Follow(engine, mixer);
  EXPECT_EQ(mixer.effectsPlaying(), 1u);
  const std::vector<float>& samples = bank.effect(Effect::Click);
  std::vector<std::int16_t> out(samples.size());
  mixer.Mix(out);
  const auto peak = static_cast<std::size_t>(
      std::max_element(samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }) -
      samples.begin());
  EXPECT_NEAR(out[peak], samples[peak] * 0.5f * 32767.0f, 1);
}

// The music plays while a looping source is started and its object shown, as the music switch
// leaves it; a source that does not loop is no music.
TEST_F(GameAudioTest, MusicFollowsTheLoopingSourcesObject) {
  AudioSource& music = Source("backGroundMusic", "MenuMusic", true);
  Source("Camera", "click", false).Play();
  engine.Step();
  audio.Follow(engine, mixer);
  EXPECT_TRUE(mixer.musicPlaying());

  music.gameObject().SetActive(false);
  engine.Step();
  audio.Follow(engine, mixer);
  EXPECT_FALSE(mixer.musicPlaying()) << "a hidden music object is silent";

  music.gameObject().SetActive(true);
  music.Stop();
  engine.Step();
  audio.Follow(engine, mixer);
  EXPECT_FALSE(mixer.musicPlaying()) << "a stopped source is silent";
}

// The listener volume the sound switch and the pause set is the mixer's volume.
TEST_F(GameAudioTest, TheListenerVolumeScalesTheMix) {
  Source("backGroundMusic", "MenuMusic", true);
  engine.Step();
  engine.audio().SetListenerVolume(0);
  audio.Follow(engine, mixer);
  Silent(Mixer::kGlideSamples);
  EXPECT_TRUE(Silent(SoundBank::kSampleRate / 2));

  engine.audio().SetListenerVolume(0.7f);
  audio.Follow(engine, mixer);
  std::vector<std::int16_t> heard(SoundBank::kSampleRate / 2);
  mixer.Mix(heard);
  const float played = bank.music()[Mixer::kGlideSamples + SoundBank::kSampleRate / 2 + 1000];
  EXPECT_NEAR(heard[1000], played * 0.7f * 32767.0f, 1);
}

// The main menu as it runs: its music plays, its switches stop the music and click, and the sound
// switch's volume silences the mix.
TEST(GameAudioMenu, TheMenusSwitchesReachTheMix) {
  GameSession session(SessionOptions{});
  Engine& engine = session.engine();
  session.StartScene(1);
  engine.RunSeconds(1);
  SoundBank bank;
  Mixer mixer(bank);
  GameAudio audio;
  audio.Follow(engine, mixer);
  EXPECT_TRUE(mixer.musicPlaying()) << "the menu's music plays on the first run";

  MainMenuUI* menu = engine.FindObjectOfType<MainMenuUI>();
  ASSERT_NE(menu, nullptr);
  const std::size_t before = mixer.effectsPlaying();
  menu->OnMusicOn();  // the lit music icon: music off
  engine.Step();
  audio.Follow(engine, mixer);
  EXPECT_FALSE(mixer.musicPlaying());
  EXPECT_EQ(mixer.effectsPlaying(), before + 1) << "the switch clicks";

  menu->OnSoundOn();  // the lit sound icon: sound off
  engine.Step();
  audio.Follow(engine, mixer);
  std::vector<std::int16_t> out(Mixer::kGlideSamples + 4096);
  mixer.Mix(out);
  EXPECT_EQ(std::count(out.begin() + Mixer::kGlideSamples, out.end(), 0), 4096);
}

// A mission's music plays with the sound and music switches on.
TEST(GameAudioMission, TheMissionsMusicPlays) {
  GameSession session(SessionOptions{});
  Engine& engine = session.engine();
  engine.prefs().SetInt(prefkeys::LevelCount, 3);
  engine.prefs().SetInt(prefkeys::Sound, 1);
  engine.prefs().SetInt(prefkeys::Music, 1);
  session.StartScene(3);
  engine.RunSeconds(5);
  SoundBank bank;
  Mixer mixer(bank);
  GameAudio audio;
  audio.Follow(engine, mixer);
  EXPECT_TRUE(mixer.musicPlaying());
}

}  // namespace
}  // namespace ms
