/*
 * Checks which of two camera rigs stays active for a given level number. The number is read from
 * the stored LevelCount, which therefore has to be set before the scene is loaded and the
 * selection starts.
 */
#include "level/CameraSelection.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(CameraSelectionTest, SwitchesOffTheNightRigOnDayLevelsAndTheDayRigOnNightLevels) {
  const struct {
    // Levels 0, 1, 24 and 28 are in neither group, so both rigs stay on.
    int level;
    bool dayOn, nightOn;
  } cases[] = {{0, true, true},  {2, true, false},  {5, true, false},   {8, true, false},  {12, true, false},
               {23, true, false}, {10, false, true}, {15, false, true}, {18, false, true}, {25, false, true},
               {27, false, true}, {24, true, true},  {1, true, true},   {28, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Engine engine{WithHeadlessHost()};
    engine.prefs().SetInt("LevelCount", c.level);
    // Scene 3 is loaded in every case, which shows that the level comes from the stored number and
    // not from the scene's index.
    engine.LoadSceneWith(3, [](Engine& e) {
      CameraSelection& selection = e.CreateObject("CameraSelection").AddComponent<CameraSelection>();
      selection.dayCamera = &e.CreateObject("dayCamera");
      selection.nightCamera = &e.CreateObject("nightCamera");
    });
    engine.Step();
    const CameraSelection& selection = *engine.FindObjectOfType<CameraSelection>();
    EXPECT_EQ(selection.levelNumber, c.level);
    EXPECT_EQ(selection.dayCamera->activeSelf(), c.dayOn);
    EXPECT_EQ(selection.nightCamera->activeSelf(), c.nightOn);
  }
}

}  // namespace
}  // namespace ms
