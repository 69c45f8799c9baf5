#include "level/EndingCutsceneStarter.h"

#include <gtest/gtest.h>

#include "level/CutsceneTimeline.h"
#include "mission/MissionTestScene.h"

namespace ms {
namespace {

// Mission 2 of a scene whose set-up holds a 6 s ending, hidden, and the starter that shows it.
class EndingCutsceneStarterTest : public MissionTestScene {
 protected:
  void LoadMissionTwo() {
    engine.prefs().SetInt("LevelCount", 2);
    Load({2, 3}, {}, [this](Engine& e) {
      GameObject& ending = e.CreateObject("Level2EndCutScene");
      ending.SetActive(false);
      CutsceneTimeline& timeline = ending.AddComponent<CutsceneTimeline>();
      timeline.duration = 6;
      timeline.onEnd.AddListener("LevelClear", [] { GameplayControl::instance->LevelClear(1); });
      this->ending = &ending;
      e.CreateObject("EndingCutsceneStarter").AddComponent<EndingCutsceneStarter>().cutscene = &ending;
    });
  }
  void KillAll() { engine.prefs().SetInt("EnemyKilled", engine.prefs().GetInt("TotalEnemies")); }
  void KillPlayer() { engine.prefs().SetInt("PlayerKill", 1); }

  Ref<GameObject> ending;
};

// The ending shows only over a win the player lived to see; a fall before it (in the same frame
// or while the loss was pending) wins without it, and so does nothing else ever show it.
TEST_F(EndingCutsceneStarterTest, TheEndingPlaysOnlyOverAWinWithThePlayerAlive) {
  enum class Fall { None, SameFrame, Pending, WithoutWin };
  const struct {
    const char* what;
    Fall fall;
    bool ending;
    double winScreenAfter;  // real seconds after the last kill; 0: none
  } cases[] = {{"a win", Fall::None, true, 7},
               {"a fall in the frame of the last kill", Fall::SameFrame, false, 4},
               {"a last kill while the fall is pending", Fall::Pending, false, 4},
               {"a fall and no win", Fall::WithoutWin, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadMissionTwo();
    engine.RunFrames(2);
    if (c.fall == Fall::Pending || c.fall == Fall::WithoutWin) {
      KillPlayer();
      engine.RunSeconds(2);
    }
    if (c.fall != Fall::WithoutWin) KillAll();
    if (c.fall == Fall::SameFrame) KillPlayer();
    const double kill = engine.time().realTime();
    double winScreen = 0;
    bool endingShown = false;
    while (engine.time().realTime() - kill < 9) {
      engine.Step();
      endingShown = endingShown || ending->activeSelf();
      if (winScreen == 0 && control().WinCanvas->enabled()) winScreen = engine.time().realTime() - kill;
    }
    EXPECT_EQ(endingShown, c.ending);
    EXPECT_NEAR(winScreen, c.winScreenAfter, 0.1);  // the ending starts a frame or two after the win
  }
}

}  // namespace
}  // namespace ms
