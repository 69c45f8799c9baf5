/*
 * Tests that one frame of GameSound leaves the music object active for a stored Sound of 1 or 2,
 * and hides it for 0 or no value.
 */
#include "level/GameSound.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(GameSoundTest, HidesTheMusicOnlyWhenSoundIsOff) {
  const struct {
    std::optional<int> sound;
    bool musicShown;
  } cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound.value_or(-1));
    // Each case needs a music object that starts out active.
    Engine engine{WithHeadlessHost()};
    if (c.sound) engine.prefs().SetInt("Sound", *c.sound);
    GameObject& music = engine.CreateObject("music");
    engine.CreateObject("GameSound").AddComponent<GameSound>().music = &music;
    engine.Step();
    EXPECT_EQ(music.activeSelf(), c.musicShown);
  }
}

}  // namespace
}  // namespace ms
