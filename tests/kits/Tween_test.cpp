/*
 * Checks the ease curves as plain functions first, then whole tweens played in a headless engine.
 * A factory call such as Tween::AnchorPos starts a tween and returns a handle on which ease,
 * callback and clock are chained before the next frame. A single TweenRunner then advances the
 * tweens on every engine frame, writing straight into the widgets the fixture created. Sequences
 * take tweens as steps and play them one after another, so most tests step time to just before or
 * exactly onto a boundary and look at the targets there.
 */
#include "kits/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kits/TweenRunner.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

// --- Ease curves --------------------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// The middle values follow from the formulas. OutQuad at 0.5 is 1 - 0.5² = 0.75. InOutQuad is 2t²
// in its first half, 2 * 0.25² = 0.125, and mirrored in its second, 1 - 0.125 = 0.875.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0, 0}, {Ease::Linear, 0.5f, 0.5f}, {Ease::Linear, 1, 1},
    {Ease::OutQuad, 0, 0}, {Ease::OutQuad, 0.5f, 0.75f}, {Ease::OutQuad, 1, 1},
    {Ease::InOutQuad, 0, 0}, {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},
    {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InOutQuad, 1, 1},
    // Out-back runs about 9 % past the end halfway through, then settles exactly on it.
    {Ease::OutBack, 0, 0}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 1, 1},
    // Progress outside the duration is held at the ends.
    {Ease::OutBack, -0.5f, 0}, {Ease::OutQuad, 1.5f, 1},
};

TEST(TweenEase, CurvesPassThroughTheirKnownValues) {
  for (const EaseCase& c : kEaseCases) {
    const float value = Eased(c.ease, c.t);
    // The ends are compared exactly because a tween must finish on its end value and not a
    // rounding error away from it. Values in between get a tolerance.
    if (c.expected == 0 || c.expected == 1) EXPECT_EQ(value, c.expected) << static_cast<int>(c.ease) << " at " << c.t;
    else EXPECT_NEAR(value, c.expected, 1e-6f) << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(TweenEase, OutBackOvershootsThenSettles) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Eased(Ease::OutBack, static_cast<float>(i) / 100));
  EXPECT_GT(peak, 1.09f);
  EXPECT_LT(peak, 1.11f) << "the standard overshoot peaks near 10 %";
  EXPECT_GT(Eased(Ease::OutBack, 0.9f), 1.0f) << "still past the end just before settling";
}

// --- Tweens in an engine ------------------------------------------------------------------------

class TweenTest : public ::testing::Test {
 protected:
  // Runs after the engine member is built, since engine is declared first. The black image gets
  // three different colour channels and alpha 0, so a fade that touched more than alpha would show
  // up.
  TweenTest() {
    panel = &engine.CreateObject("WinPanel").AddComponent<RectTransform>();
    buttons = &engine.CreateObject("WinPanelButtons").AddComponent<RectTransform>();
    black = &engine.CreateObject("BlackImage").AddComponent<Image>();
    black->color = {0.1f, 0.2f, 0.3f, 0};
  }
  // Whole frames of 1/30 s; the tweens started before count from the first of them.
  void Run(double seconds) { engine.RunSeconds(seconds); }

  Engine engine{WithHeadlessHost()};
  // The engine's objects own these widgets; the pointers are plain and dangle once a test destroys
  // the object or loads a scene over it.
  RectTransform* panel;
  RectTransform* buttons;
  Image* black;
};

TEST_F(TweenTest, LandsExactlyOnTheEndValueWithEveryEase) {
  // Neither -123.456 nor 0.1 has an exact binary form, so computing start + (end - start) * 1
  // could miss the goal by a rounding step. The exact comparison below demands the end value
  // itself.
  const Vector2 awkward{-123.456f, 0.1f};
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack}) {
    panel->anchoredPosition = {0.3f, 777.7f};
    int completions = 0;
    Tween::AnchorPos(*panel, awkward, 0.5f).SetEase(ease).OnComplete([&] { ++completions; });
    Run(0.5);
    EXPECT_EQ(panel->anchoredPosition, awkward) << static_cast<int>(ease);
    Run(1);
    EXPECT_EQ(completions, 1) << "called back once, not again in later frames";
  }
}

TEST_F(TweenTest, MovesFromWhereTheTargetIsWhenItStarts) {
  Tween::AnchorPos(*panel, {800, 0}, 1).SetEase(Ease::Linear);
  // The start value is read when the tween begins to play: halfway from 400 to 800 is 600. Had it
  // been read when the tween was made, at 0, the result would be 400.
  panel->anchoredPosition = {400, 0};  // set at once after the tween was made, before it starts
  Run(0.5);
  EXPECT_NEAR(panel->anchoredPosition.x, 600, 1e-3f);
}

// Starts a linear tween of its rect from its first Update, in the middle of a frame.
class Starter final : public Component {
 public:
  void Update() override {
    // Update runs every frame; without the flag a fresh tween would start each time from wherever
    // the rect had got to.
    if (started_) return;
    started_ = true;
    Tween::AnchorPos(*gameObject().GetComponent<RectTransform>(), {100, 0}, 1).SetEase(Ease::Linear);
  }

 private:
  bool started_ = false;
};

TEST_F(TweenTest, ATweenStartedDuringAFrameCountsFromTheNextFrame) {
  GameObject& host = engine.CreateObject("Starter");
  RectTransform& rect = host.AddComponent<RectTransform>();
  host.AddComponent<Starter>();
  Tween::Fade(*black, 1, 0);  // the runner now exists and updates after the starter
  engine.Step();
  // Had the frame of its creation counted, the rect would already stand at 100 / 30 = 3.3.
  // Counting from the next one, half a second gives exactly half the way, 50.
  EXPECT_EQ(rect.anchoredPosition.x, 0) << "the frame it was started in does not count";
  Run(0.5);
  EXPECT_NEAR(rect.anchoredPosition.x, 50, 1e-3f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tween::AnchorPos(*panel, {100, 0}, 1);
  Run(0.5);
  // OutQuad halfway is 1 - 0.5² = 0.75, hence 75; a linear default would give 50.
  EXPECT_NEAR(panel->anchoredPosition.x, 75, 1e-3f);
}

TEST_F(TweenTest, DurationZeroSetsTheValueAtOnceAndCompletesOnTheNextFrame) {
  int completions = 0;
  Tween::Scale(buttons->transform(), {0, 0, 0}, 0).OnComplete([&] { ++completions; });
  // The value is written inside the Scale call, but the callback has to wait for a frame:
  // OnComplete is chained after Scale returns, so a callback run at once would be missed.
  EXPECT_EQ(buttons->transform().localScale, (Vector3{0, 0, 0})) << "before any frame";
  EXPECT_EQ(completions, 0);
  engine.Step();
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, FadesOnlyTheAlpha) {
  Text& label = engine.CreateObject("Label").AddComponent<Text>();
  label.color = {1, 0.5f, 0, 1};
  Tween::Fade(*black, 1, 2.5f);
  Tween::Fade(label, 0.25f, 0.5f);
  // The label's fade ends two seconds before the image's, so this also checks that a finished
  // tween leaves its value in place.
  Run(2.5);
  EXPECT_EQ(black->color, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(label.color, (Color{1, 0.5f, 0, 0.25f}));
}

TEST_F(TweenTest, LiftsAlongLocalUpWithOvershoot) {
  Transform& heli = engine.CreateObject("Helimodel").transform();
  heli.localPosition = {5, 2, 7};
  Tween::LocalMoveY(heli, 5, 5).SetEase(Ease::OutBack);
  float highest = 0;
  // 150 frames of 1/30 s are the full 5 s. The climb is 3 units, from 2 to 5, and out-back passes
  // its goal by about a tenth of that, so the peak lies near 5.3.
  for (int frame = 0; frame < 150; ++frame) {
    engine.Step();
    highest = std::max(highest, heli.localPosition.y);
  }
  EXPECT_GT(highest, 5.2f) << "rises past its goal";
  EXPECT_EQ(heli.localPosition, (Vector3{5, 5, 7})) << "and settles on it, x and z untouched";
}

TEST_F(TweenTest, SequenceStartsItsSecondStepWhenTheFirstEnds) {
  panel->anchoredPosition = {800, 0};
  buttons->transform().localScale = {0, 0, 0};
  int completions = 0;
  bool wentPastZero = false;
  // The returned handle is not kept; the sequence plays on without it.
  Tween::Sequence(engine)
      .Append(Tween::AnchorPos(*panel, {0, 0}, 1.5f).SetEase(Ease::OutBack))
      .Append(Tween::Scale(buttons->transform(), Vector3::One(), 0.5f))
      .OnComplete([&] { ++completions; });

  // 44 frames are 1.47 s, one frame short of the panel's 1.5 s, so the buttons must still be at
  // scale zero after every one of them.
  for (int frame = 0; frame < 44; ++frame) {
    engine.Step();
    wentPastZero = wentPastZero || panel->anchoredPosition.x < 0;
    ASSERT_EQ(buttons->transform().localScale, (Vector3{0, 0, 0})) << "frame " << frame << ": waits for the panel";
  }
  EXPECT_TRUE(wentPastZero) << "out-back overshoots the panel's goal";
  engine.Step();  // 1.5 s
  EXPECT_EQ(panel->anchoredPosition, (Vector2{0, 0}));
  // The sequence's own callback belongs to the end of its last step, and the scaling has yet to
  // run.
  EXPECT_EQ(completions, 0);

  Run(0.25);
  // A quarter second is seven and a half frames and Run goes by whole ones, so the scale is
  // checked against a range, not against the 0.75 that OutQuad gives halfway.
  EXPECT_GT(buttons->transform().localScale.x, 0.5f);
  EXPECT_LT(buttons->transform().localScale.x, 1.0f);
  Run(0.25);  // 2.0 s: the two durations add up
  EXPECT_EQ(buttons->transform().localScale, Vector3::One());
  EXPECT_EQ(completions, 1);
  Run(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeLeftByOneStepGoesToTheNext) {
  Transform& box = engine.CreateObject("Box").transform();
  Tween::Sequence(engine)
      .Append(Tween::Scale(box, {2, 2, 2}, 0.1f).SetEase(Ease::Linear))
      .Append(Tween::Scale(box, {4, 4, 4}, 0.1f).SetEase(Ease::Linear));
  // The remaining 0.05 s is half of the second step, which goes from 2 to 4, so the box reaches 3
  // within this same frame. If the remainder were dropped, it would stop at 2 and each step would
  // make the sequence run late.
  engine.Step(0.15);  // a long frame: the first step needs 0.1 s of it
  EXPECT_NEAR(box.localScale.x, 3, 1e-4f);
  engine.Step(0.05);
  EXPECT_EQ(box.localScale, (Vector3{4, 4, 4}));
}

TEST_F(TweenTest, StepCallbackRunsBetweenTheSteps) {
  std::vector<float> alphaAtCallback;
  // The vector records both how often the callback ran and the alpha it saw. That alpha must be
  // exactly 1: the first fade has finished and the second has not yet written to the image.
  const TweenSequence fade =
      Tween::Sequence(engine)
          .Append(Tween::Fade(*black, 1, 2.5f).OnComplete([&] { alphaAtCallback.push_back(black->color.a); }))
          .Append(Tween::Fade(*black, 0, 2.5f));
  Run(2.5);
  EXPECT_EQ(alphaAtCallback, std::vector<float>{1}) << "the first fade's callback, once";
  EXPECT_TRUE(fade.IsActive());
  Run(2.5);
  EXPECT_EQ(black->color.a, 0);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(alphaAtCallback.size(), 1u);
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroAndRealTimeOnesRunOn) {
  Tween::AnchorPos(*panel, {100, 0}, 0.5f);
  Tween::AnchorPos(*buttons, {100, 0}, 0.5f).SetIgnoreTimeScale();
  Transform& box = engine.CreateObject("Box").transform();
  // The setting is made on the sequence, not on its steps, and must reach both of them.
  Tween::Sequence(engine)
      .Append(Tween::Scale(box, {2, 2, 2}, 0.25f))
      .Append(Tween::Scale(box, {3, 3, 3}, 0.25f))
      .SetIgnoreTimeScale();
  engine.time().SetTimeScale(0);
  // Frames still pass at time scale 0, and a second of them is enough for both real-time tweens of
  // 0.5 s in total to finish.
  Run(1);
  EXPECT_EQ(panel->anchoredPosition, (Vector2{0, 0}));
  EXPECT_EQ(buttons->anchoredPosition, (Vector2{100, 0}));
  EXPECT_EQ(box.localScale, (Vector3{3, 3, 3})) << "a real-time sequence drives its steps on real time";

  engine.time().SetTimeScale(1);
  // The pause used up none of the panel's 0.5 s, so it needs the whole duration now.
  Run(0.5);
  EXPECT_EQ(panel->anchoredPosition, (Vector2{100, 0})) << "resumes where it stood";
}

TEST_F(TweenTest, KilledTweensStopWhereTheyStandWithoutCallingBack) {
  bool called = false;
  Tween move = Tween::AnchorPos(*panel, {100, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { called = true; });
  TweenSequence sequence = Tween::Sequence(engine)
                               .Append(Tween::Fade(*black, 1, 0.5f).SetEase(Ease::Linear))
                               .Append(Tween::Scale(buttons->transform(), {0, 0, 0}, 0.5f))
                               .OnComplete([&] { called = true; });
  Run(0.25);
  move.Kill();
  sequence.Kill();
  // Read after Kill and compared exactly later: a killed tween neither jumps to its end nor goes
  // back to its start.
  const Vector2 stoodAt = panel->anchoredPosition;
  const float alpha = black->color.a;
  Run(2);
  EXPECT_EQ(panel->anchoredPosition, stoodAt);
  EXPECT_EQ(black->color.a, alpha);
  EXPECT_EQ(buttons->transform().localScale, Vector3::One()) << "the second step never started";
  EXPECT_FALSE(called);
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  bool called = false;
  // The handles outlive the targets, so asking them IsActive after the destruction has to work.
  const Tween move = Tween::AnchorPos(*panel, {100, 0}, 1).OnComplete([&] { called = true; });
  const TweenSequence sequence = Tween::Sequence(engine)
                                     .Append(Tween::Fade(*black, 1, 0.5f))
                                     .Append(Tween::Scale(buttons->transform(), {0, 0, 0}, 0.5f))
                                     .OnComplete([&] { called = true; });
  // At this point the sequence is halfway through its fade, whose target survives. The buttons are
  // destroyed before their step begins, so the loss is met only when the sequence moves on to it.
  Run(0.25);
  engine.Destroy(&panel->gameObject());
  engine.Destroy(&buttons->gameObject());
  Run(2);  // the address sanitizer would catch a write to the freed widgets
  EXPECT_FALSE(called);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(sequence.IsActive()) << "a step that lost its target ends its sequence";
  EXPECT_EQ(black->color.a, 1) << "the step before it completed";
}

TEST_F(TweenTest, OneRunnerPlaysOnAcrossSceneLoads) {
  engine.RegisterScene(0, "Next", [](Engine&) {});
  Tween::Scale(panel->transform(), {2, 2, 2}, 0.5f);
  // The panel is carried over the load while the black image is not, so one tween must go on and
  // the other must end. The runner has to survive the load too, or the panel would stop short of
  // scale 2.
  engine.DontDestroyOnLoad(&panel->gameObject());
  Tween::Fade(*black, 1, 0.5f);  // its target goes with the scene
  engine.LoadScene(0);
  Run(0.5);
  EXPECT_EQ(panel->transform().localScale, (Vector3{2, 2, 2}));
  EXPECT_EQ(engine.FindObjectsOfType<TweenRunner>(true).size(), 1u);
  EXPECT_EQ(TweenRunner::Of(engine).playing(), 0u) << "both ended, one with its target";
}

}  // namespace
}  // namespace ms
