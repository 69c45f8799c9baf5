/*
 * Checks how a cutscene moves its targets between keys and when it runs its end actions. PoseAt
 * gives a track's pose for a time without an engine; in play the timeline applies those poses
 * frame by frame on game time, so a pause holds it. On reaching its duration it runs the end
 * actions once, unless its object was hidden before that.
 */
#include "level/CutsceneTimeline.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(CutsceneTimelineTest, PosesEaseBetweenKeysAndHoldOutsideThem) {
  CutsceneTrack track;
  track.keys = {{1, {0, 0, 0}, {}}, {3, {10, 0, 0}, Quaternion::Euler(0, 90, 0)}};
  // The easing is 3t² - 2t³ between the keys at 1 and 3. At 1.5 s t is 0.25, which eases to
  // 0.15625 and gives x = 1.5625; halfway it is exactly 0.5, so x is 5.
  const struct {
    float seconds, x;
  } cases[] = {{0, 0}, {1, 0}, {2, 5}, {1.5f, 1.5625f}, {3, 10}, {7, 10}};
  for (const auto& c : cases) EXPECT_NEAR(CutsceneTimeline::PoseAt(track, c.seconds).localPosition.x, c.x, 1e-4) << c.seconds;
  EXPECT_NEAR(CutsceneTimeline::PoseAt(track, 2).localRotation.EulerAngles().y, 45, 1e-2);
}

TEST(CutsceneTimelineTest, MovesItsTargetsOnGameTimeAndRunsItsEndActionsOnceAtTheEnd) {
  Engine engine{WithHeadlessHost()};
  GameObject& camera = engine.CreateObject("CutSceneCamera");
  GameObject& object = engine.CreateObject("Intro");
  // Hidden while it is filled in, so the timeline starts with its track, duration and listener in
  // place.
  object.SetActive(false);
  CutsceneTimeline& timeline = object.AddComponent<CutsceneTimeline>();
  timeline.tracks.push_back({&camera, {{0, {0, 10, 0}, {}}, {2, {0, 0, 0}, {}}}});
  timeline.duration = 2;
  int ends = 0;
  timeline.onEnd.AddListener("End", [&ends] { ++ends; });
  object.SetActive(true);
  engine.Step();
  EXPECT_FLOAT_EQ(camera.transform().localPosition.y, 10);
  engine.time().SetTimeScale(0);
  // Longer than the whole cutscene, yet none of it counts because game time stands still.
  engine.RunSeconds(5);
  EXPECT_EQ(ends, 0);
  engine.time().SetTimeScale(1);
  engine.RunSeconds(1);
  EXPECT_NEAR(camera.transform().localPosition.y, 5, 0.5);
  engine.RunSeconds(1.1);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(camera.transform().localPosition.y, 0);
  engine.RunSeconds(3);
  EXPECT_EQ(ends, 1);
}

// A cutscene whose object is hidden (a skipped intro) stops where it is: its end actions never run,
// even when the object is shown again.
TEST(CutsceneTimelineTest, HidingItsObjectStopsItForGood) {
  Engine engine{WithHeadlessHost()};
  GameObject& object = engine.CreateObject("Intro");
  CutsceneTimeline& timeline = object.AddComponent<CutsceneTimeline>();
  timeline.duration = 2;
  int ends = 0;
  timeline.onEnd.AddListener("End", [&ends] { ++ends; });
  engine.RunSeconds(1);
  object.SetActive(false);
  engine.RunSeconds(3);
  object.SetActive(true);
  // More than the second that was left, so a cutscene that resumed or started over would reach its
  // end here.
  engine.RunSeconds(3);
  EXPECT_EQ(ends, 0);
}

// A track that does not turn its object only moves it: whatever turned the object (a look-at,
// here the test) keeps its turn from frame to frame.
TEST(CutsceneTimelineTest, ATrackThatDoesNotTurnLeavesTheObjectsTurnAlone) {
  for (const bool turns : {true, false}) {
    SCOPED_TRACE(turns);
    Engine engine{WithHeadlessHost()};
    GameObject& camera = engine.CreateObject("Camera");
    GameObject& object = engine.CreateObject("Ending");
    CutsceneTimeline& timeline = object.AddComponent<CutsceneTimeline>();
    CutsceneTrack track{&camera, {{0, {0, 0, 0}, {}}, {2, {0, 2, 0}, {}}}};
    track.turns = turns;
    timeline.tracks.push_back(std::move(track));
    timeline.duration = 2;
    engine.Step();
    // Turned after the first frame, so the next frames show who owns the turn: a track that turns
    // puts back its keys' 0, the other leaves -150.
    camera.transform().localRotation = Quaternion::Euler(0, -150, 0);
    engine.RunSeconds(1);
    EXPECT_NEAR(camera.transform().localPosition.y, 1, 0.2) << "moved either way";
    EXPECT_NEAR(camera.transform().localRotation.get().EulerAngles().y, turns ? 0 : -150, 1e-2);
  }
}

}  // namespace
}  // namespace ms
