// The window's keyboard and mouse driving a real mission, event by event as SDL hands them over:
// WASD walks, the left button held off the widgets fires, R reloads, Esc pauses and resumes, the
// pointer is captured while the player looks about and freed on pause, and the enemies' fire kills
// a player who walks in among them.
#include "app/desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/GameSession.h"
#include "app/glhost/OffscreenContext.h"
#include "app/glhost/SystemFont.h"
#include "app/render/FrameRenderer.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneIndices.h"
#include "kits/FPSPlayer.h"
#include "kits/TouchAxes.h"
#include "kits/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

constexpr double kFrame = 1.0 / 30;

class DesktopInputTest : public ::testing::Test {
 protected:
  DesktopInputTest() {
    SessionOptions options;
    options.screen.SetResolution(1280, 720);
    session_.emplace(std::move(options));
    input_.emplace(engine(), session_->services());
    // No full-screen ad comes over the mission to take the clicks.
    if (auto* network = dynamic_cast<SimulatedAdNetwork*>(&engine().ads())) network->settings().fill = false;
  }
  Engine& engine() { return session_->engine(); }

  void StartMission(int mission) {
    engine().prefs().SetInt(prefkeys::LevelCount, mission);
    session_->StartScene(scenes::kGameplay);
    Play(5);  // past the camera wait and the opening fade
  }
  // Frames of the window's loop: the events so far, the axes, a step of the game.
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      input_->FeedAxes();
      engine().Step(kFrame);
    }
  }
  // A key as a US keyboard reports it: its place and its symbol.
  void Key(SDL_Scancode key, SDL_Keycode symbol, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = symbol;
    input_->Handle(event);
  }
  void Tap(SDL_Scancode key, SDL_Keycode symbol) {
    Key(key, symbol, true);
    Key(key, symbol, false);
  }
  // The left button at a point of the window (rows from the top), where no widget lies.
  void LeftButton(bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 1260;
    event.button.y = 700;
    input_->Handle(event);
  }
  FPSPlayer& Player() { return *engine().FindObjectOfType<FPSPlayer>(); }
  Weapon* WeaponInHand() {
    for (Weapon* weapon : engine().FindObjectsOfType<Weapon>())
      if (weapon->isActiveAndEnabled()) return weapon;
    return nullptr;
  }
  bool CanvasShown(const char* name) {
    const GameObject* object = engine().Find(name);
    const Canvas* canvas = object ? object->GetComponent<Canvas>() : nullptr;
    return canvas && canvas->enabled() && object->activeInHierarchy();
  }

  std::optional<GameSession> session_;
  std::optional<DesktopInput> input_;
};

TEST_F(DesktopInputTest, WalkingInAmongTheEnemiesWithTheTriggerHeldEndsWithThePlayerShotDead) {
  StartMission(59);
  ASSERT_FALSE(Player().isDead());
  const Vector3 start = Player().transform().position();
  Weapon* weapon = WeaponInHand();
  ASSERT_NE(weapon, nullptr);
  const int loaded = weapon->bulletsLeft;

  Key(SDL_SCANCODE_W, SDLK_w, true);
  LeftButton(true);
  Play(1);
  EXPECT_GT((Player().transform().position() - start).Magnitude(), 1) << "W walks";
  EXPECT_LT(weapon->bulletsLeft, loaded) << "the held button fires";

  const float health = Player().hitPoints;
  Play(2);
  Key(SDL_SCANCODE_W, SDLK_w, false);  // among the rings now: stand and hold them off
  for (double t = 0; t < 120 && !Player().isDead(); t += 1) Play(1);
  EXPECT_LT(Player().hitPoints, health) << "the enemies shoot back";
  ASSERT_TRUE(Player().isDead());
  LeftButton(false);
  Play(8);
  EXPECT_TRUE(CanvasShown("LoseCanvas")) << "a dead player sees the mission lost";
  // ... over the lose screen's grey look down on the arena.
  OffscreenContext context(64, 36);
  FrameRenderer renderer(LoadSystemFont());
  renderer.Draw(engine(), 64, 36);
  EXPECT_TRUE(renderer.lastWorld().seen);
  EXPECT_FLOAT_EQ(renderer.lastWorld().grey, 1);
}

TEST_F(DesktopInputTest, KeysLetGoStopAndFocusLostLetsGoOfEverything) {
  StartMission(3);
  Key(SDL_SCANCODE_D, SDLK_d, true);
  Key(SDL_SCANCODE_W, SDLK_w, true);
  LeftButton(true);
  input_->FeedAxes();
  EXPECT_EQ(TouchAxes::GetAxis(engine(), "Horizontal"), 1);
  EXPECT_EQ(TouchAxes::GetAxis(engine(), "Vertical"), 1);
  EXPECT_EQ(TouchAxes::GetAxis(engine(), "Fire1"), 1);
  Key(SDL_SCANCODE_D, SDLK_d, false);
  input_->FeedAxes();
  EXPECT_EQ(TouchAxes::GetAxis(engine(), "Horizontal"), 0);
  EXPECT_EQ(TouchAxes::GetAxis(engine(), "Vertical"), 1);

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input_->Handle(focus);
  input_->FeedAxes();
  EXPECT_EQ(TouchAxes::GetAxis(engine(), "Vertical"), 0) << "a key let go in another window";
  EXPECT_EQ(TouchAxes::GetAxis(engine(), "Fire1"), 0);
}

TEST_F(DesktopInputTest, RReloadsTheGunInHandAndEscPauses) {
  StartMission(3);
  Weapon* weapon = WeaponInHand();
  ASSERT_NE(weapon, nullptr);
  const int full = weapon->bulletsLeft;
  LeftButton(true);
  Play(0.5);
  LeftButton(false);
  Play(0.1);
  ASSERT_LT(weapon->bulletsLeft, full);
  Tap(SDL_SCANCODE_R, SDLK_r);
  EXPECT_TRUE(weapon->isReloading());
  Play(weapon->reloadTime + 0.2);
  EXPECT_EQ(weapon->bulletsLeft, full);

  Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  Play(0.1);
  EXPECT_TRUE(CanvasShown("PauseCanvas"));
}

// In the mission the pointer is captured and every motion looks about; Esc pauses, which frees
// it, and Esc again resumes (once the pause's ad break is over), which captures it again.
TEST_F(DesktopInputTest, EscPausesAndResumesAndThePointerIsCapturedOnlyWhileLooking) {
  StartMission(3);
  input_->FollowGame();
  EXPECT_TRUE(input_->capturing());
  EXPECT_FALSE(input_->Pointer().present);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.xrel = 40;
  input_->Handle(motion);
  input_->FeedAxes();
  EXPECT_GT(TouchAxes::GetAxis(engine(), "Mouse X"), 0) << "a captured pointer looks without a button held";

  Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  Play(0.1);
  input_->FollowGame();
  ASSERT_TRUE(CanvasShown("PauseCanvas"));
  EXPECT_FALSE(input_->capturing()) << "the pause screen gets a free pointer";
  for (double t = 0; t < 10 && CanvasShown("PauseCanvas"); t += 0.5) {
    Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    Play(0.5);
  }
  EXPECT_FALSE(CanvasShown("PauseCanvas")) << "Esc resumes";
  EXPECT_EQ(engine().time().timeScale(), 1);
  input_->FollowGame();
  EXPECT_TRUE(input_->capturing());
}

}  // namespace
}  // namespace ms
