/*
 * Checks that the sound and music switches are kept in the preference store as integers, that 0
 * and 1 read back as off and on, and that another number reads as no value.
 */
#include "foundation/AudioSettings.h"

#include <gtest/gtest.h>

#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(AudioSettingsTest, SwitchesReadBackWhatIsStoredAndNothingForOtherValues) {
  Engine engine{WithHeadlessHost()};
  PrefStore& prefs = engine.prefs();
  EXPECT_EQ(AudioSettings::Sound(prefs), false);  // nothing stored reads as off
  AudioSettings::SetSound(prefs, true);
  AudioSettings::SetMusic(prefs, false);
  EXPECT_EQ(prefs.GetInt(prefkeys::Sound), 1);
  EXPECT_EQ(AudioSettings::Sound(prefs), true);
  EXPECT_EQ(AudioSettings::Music(prefs), false);
  // 2 is neither off nor on, so the reader gives an empty optional instead of taking any non-zero
  // number as on.
  prefs.SetInt(prefkeys::Music, 2);
  EXPECT_EQ(AudioSettings::Music(prefs), std::nullopt);
  EXPECT_FLOAT_EQ(AudioSettings::ListenerVolume(true), 0.7f);
  EXPECT_FLOAT_EQ(AudioSettings::ListenerVolume(false), 0.0f);
}

}  // namespace
}  // namespace ms
