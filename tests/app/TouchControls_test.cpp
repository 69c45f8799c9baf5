// A phone's fingers on a real mission and menu: the stick, the look pad and the buttons, several
// fingers at once, and taps on widgets through the press rule.
#include "app/TouchControls.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/GameSession.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneIndices.h"
#include "kits/TouchAxes.h"
#include "kits/Weapon.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

constexpr double kFrame = 1.0 / 30;
// A landscape phone at three device pixels per point.
constexpr int kWidth = 2532, kHeight = 1170;
constexpr float kDpi = 480;

class TouchControlsTest : public ::testing::Test {
 protected:
  TouchControlsTest() {
    SessionOptions options;
    options.screen.SetResolution(kWidth, kHeight);
    options.screen.dpi = kDpi;
    session_.emplace(std::move(options));
    controls_.emplace(engine(), [this](Vector2) { return intercepting_; });
    if (auto* network = dynamic_cast<SimulatedAdNetwork*>(&engine().ads())) network->settings().fill = false;
  }
  ~TouchControlsTest() override { TouchAxes::ResetAll(engine()); }
  Engine& engine() { return session_->engine(); }

  void StartMission(int mission) {
    engine().prefs().SetInt(prefkeys::LevelCount, mission);
    session_->StartScene(scenes::kGameplay);
    Play(5);  // past the camera wait and the opening fade
    ASSERT_TRUE(controls_->live());
  }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      controls_->FeedAxes();
      engine().Step(kFrame);
    }
  }
  struct Axes {
    float horizontal, vertical, lookX, lookY, fire;
  };
  Axes Feed() {
    controls_->FeedAxes();
    return {TouchAxes::GetAxis(engine(), "Horizontal"), TouchAxes::GetAxis(engine(), "Vertical"), TouchAxes::GetAxis(engine(), "Mouse X"),
            TouchAxes::GetAxis(engine(), "Mouse Y"), TouchAxes::GetAxis(engine(), "Fire1")};
  }
  bool Shown(const Ref<Canvas>& canvas) { return canvas && canvas->enabled() && canvas->gameObject().activeInHierarchy(); }

  std::optional<GameSession> session_;
  std::optional<TouchControls> controls_;
  bool intercepting_ = false;
};

TEST_F(TouchControlsTest, ButtonsKeepTheirSizeUnderAThumbOnEveryDensity) {
  const auto at160 = TouchControls::LayoutFor(844, 390, 160);
  const auto at480 = TouchControls::LayoutFor(2532, 1170, 480);
  EXPECT_FLOAT_EQ(at480.stickRadius, 3 * at160.stickRadius);
  EXPECT_FLOAT_EQ(at480.fire.xMax - at480.fire.xMin, 3 * (at160.fire.xMax - at160.fire.xMin));
  for (const auto& layout : {at160, at480}) {
    EXPECT_LT(layout.reload.xMax, layout.fire.xMin) << "reload beside fire, not on it";
    EXPECT_GT(layout.pause.yMin, layout.fire.yMax) << "pause above fire";
  }
}

// Several fingers at once, each with its own job: the left thumb walks, the right one looks,
// another holds the trigger; lifting one leaves the others as they are.
TEST_F(TouchControlsTest, FingersOnTheStickThePadAndTheTriggerWorkTogether) {
  StartMission(3);
  const auto layout = controls_->layout();
  const float radius = layout.stickRadius;
  const Vector2 stick{400, 400}, pad{1600, 600};

  controls_->Down(1, stick);
  controls_->Move(1, stick + Vector2{radius / 2, 0});
  controls_->Down(2, pad);
  controls_->Move(2, pad + Vector2{30, -60});  // 10 points right, 20 down
  controls_->Down(3, layout.fire.center());
  Axes axes = Feed();
  EXPECT_FLOAT_EQ(axes.horizontal, 0.5f);
  EXPECT_FLOAT_EQ(axes.vertical, 0);
  EXPECT_FLOAT_EQ(axes.lookX, 10 * TouchControls::kLookAxisPerPoint);
  EXPECT_FLOAT_EQ(axes.lookY, -20 * TouchControls::kLookAxisPerPoint);
  EXPECT_EQ(axes.fire, 1);

  axes = Feed();
  EXPECT_EQ(axes.lookX, 0) << "the look travel is used up by one frame";
  EXPECT_FLOAT_EQ(axes.horizontal, 0.5f) << "a held stick stays where it is";

  controls_->Move(1, stick + Vector2{0, 5 * radius});  // far past the rim: pushed all the way up
  controls_->Up(3);
  axes = Feed();
  EXPECT_FLOAT_EQ(axes.horizontal, 0);
  EXPECT_FLOAT_EQ(axes.vertical, 1);
  EXPECT_EQ(axes.fire, 0);

  Weapon* weapon = nullptr;
  for (Weapon* w : engine().FindObjectsOfType<Weapon>())
    if (w->isActiveAndEnabled()) weapon = w;
  ASSERT_NE(weapon, nullptr);
  controls_->Down(3, layout.fire.center());
  Play(1);
  controls_->Up(3);
  const int fired = weapon->bulletsLeft;
  controls_->Down(4, layout.reload.center());
  controls_->Up(4);
  Play(4);
  EXPECT_GT(weapon->bulletsLeft, fired) << "the reload button reloads";

  controls_->Up(1);
  controls_->Up(2);
  axes = Feed();
  EXPECT_EQ(axes.horizontal, 0);
  EXPECT_EQ(axes.vertical, 0);
}

TEST_F(TouchControlsTest, PauseLetsGoOfTheHeldControlsAndTheMenuTakesOnlyTaps) {
  StartMission(3);
  const auto layout = controls_->layout();
  controls_->Down(1, {300, 300});
  controls_->Move(1, {300 + layout.stickRadius, 300});
  controls_->Down(2, layout.fire.center());
  controls_->Down(3, layout.pause.center());
  const GameplayControl* control = GameplayControl::instance.get();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(Shown(control->PauseCanvas));
  EXPECT_FALSE(controls_->live());
  Axes axes = Feed();
  EXPECT_EQ(axes.horizontal, 0);
  EXPECT_EQ(axes.fire, 0);

  // On the pause screen, once its ad break is over, a finger is a tap: on the resume button it
  // resumes, elsewhere nothing.
  Play(5);
  const GameObject* resume = nullptr;
  for (const GameObject* object : engine().objects())
    if (object->activeInHierarchy() && object->name() == "OnResume") resume = object;
  ASSERT_NE(resume, nullptr);
  controls_->Down(4, {5, 5});
  controls_->Down(5, ScreenRectOf(engine(), *resume).center());
  Play(2);
  EXPECT_FALSE(Shown(control->PauseCanvas));
  EXPECT_TRUE(controls_->live());
  controls_->Move(1, {300 + 2 * layout.stickRadius, 300});
  axes = Feed();
  EXPECT_EQ(axes.horizontal, 0) << "a finger held through the pause takes the stick up only when it lands again";
}

TEST_F(TouchControlsTest, AFingerTheAdCardTakesDoesNothingElse) {
  StartMission(3);
  intercepting_ = true;
  controls_->Down(1, controls_->layout().fire.center());
  controls_->Down(2, {300, 300});
  controls_->Move(2, {600, 300});
  const Axes axes = Feed();
  EXPECT_EQ(axes.fire, 0);
  EXPECT_EQ(axes.horizontal, 0);
}

}  // namespace
}  // namespace ms
