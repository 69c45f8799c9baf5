#include "level/Level1CutScene.h"

#include <gtest/gtest.h>

#include "level/CutsceneTimeline.h"
#include "mission/MissionTestScene.h"

namespace ms {
namespace {

// Mission 1 with its 8 s intro, whose timeline ends in CutSceneEnd as the skip button does.
class Level1CutSceneTest : public MissionTestScene {
 protected:
  void LoadMissionOne() {
    engine.prefs().SetInt("LevelCount", 1);
    Load({2}, {}, [this](Engine& e) {
      GameObject& intro = e.CreateObject("Level1CutScene");
      Level1CutScene& end = intro.AddComponent<Level1CutScene>();
      CutsceneTimeline& timeline = intro.AddComponent<CutsceneTimeline>();
      timeline.duration = 8;
      timeline.onEnd.AddListener("Level1CutScene.CutSceneEnd", [&end] { end.CutSceneEnd(); });
      this->intro = &end;
    });
  }
  Ref<Level1CutScene> intro;
};

// The intro hands the mission over once, whether it plays to its end or is skipped, and not at
// all once the mission is won or lost: a re-arm would win it again or bring the controls back
// over the lose screen.
TEST_F(Level1CutSceneTest, HandsTheMissionOverOnceAndNeverAfterTheOutcome) {
  enum class Before { Nothing, Skip, Win, Death };
  const struct {
    const char* what;
    Before before;
    int handOvers;
  } cases[] = {{"played to its end", Before::Nothing, 1},
               {"skipped, its timeline then reaching its end", Before::Skip, 1},
               {"ended after the win", Before::Win, 0},
               {"ended after a death", Before::Death, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadMissionOne();
    // Each hand-over of mission 1 reports the end of its cutscene.
    const int reportsBefore = EventCount("CutSceneEndV12");
    engine.RunSeconds(3);
    if (c.before == Before::Skip) intro->CutSceneEnd();
    if (c.before == Before::Win) engine.prefs().SetInt("EnemyKilled", 2);
    if (c.before == Before::Death) engine.prefs().SetInt("PlayerKill", 1);
    engine.RunSeconds(6);
    EXPECT_FALSE(intro->gameObject().activeSelf());
    EXPECT_EQ(EventCount("CutSceneEndV12") - reportsBefore, c.handOvers);
    intro->CutSceneEnd();  // a late call, as a second tap would make
    EXPECT_EQ(EventCount("CutSceneEndV12") - reportsBefore, c.handOvers);
  }
}

}  // namespace
}  // namespace ms
