/*
 * Tells from the counters in PrefStore whether the mission is lost or won, and plays the ending.
 * ProgressStep makes the checks; a loss runs through LevelFailed into waitFail, a win through
 * LevelClear into LevelClearCouroutine, which pays first and shows the win screen after a
 * real-time wait. The flags c_.failOnce and c_.winOnce stop a check from firing again, while
 * c_.isCleared and loseShown_ settle which screen may still appear. Since c_.isCleared is set
 * before the win's wait, a failure wait that runs out during it gives up.
 */
#include "mission/MissionOutcome.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ads/AdCalls.h"
#include "economy/WeaponLoadoutHook.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneRefs.h"
#include "kits/HudManager.h"
#include "kits/Tween.h"
#include "mission/GameplayControl.h"
#include "mission/TimeModeManager.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
using scene_refs::EnableCanvas;
using scene_refs::SetText;
using scene_refs::Show;
using scene_refs::ShowObjectOf;

// While a screen covers the world, the camera draws next to nothing.
constexpr float kCoveredFarClip = 1;
// Real seconds.
constexpr float kFailWait = 5;
constexpr float kProgressClearWait = 4;
// Game seconds.
constexpr float kInGameReviewWait = 0.25f;
// An ending's hold on the win screen that is this close to its end is over (real seconds).
constexpr double kHeldWinScreenEpsilon = 1e-6;
}  // namespace

void MissionOutcome::ProgressStep() {
  CheckPlayerDeath();
  ShowProgress();
  CheckWin();
}

void MissionOutcome::CheckPlayerDeath() {
  c_.playerKill = c_.engine().prefs().GetInt(prefkeys::PlayerKill, 0);
  if (c_.playerKill != 1 || !c_.failOnce) return;
  c_.engine().prefs().SetInt(prefkeys::Fail, 2);
  // PlayerKill stays 1 in the store and this check runs every frame, so without the flag each
  // frame would start another loss.
  c_.failOnce = false;
  Show(c_.minimap, false);
  LevelFailed();
}

// Also refreshes the two counters CheckWin compares, so it has to run before that check.
void MissionOutcome::ShowProgress() {
  c_.enemiesKilled = c_.engine().prefs().GetInt(prefkeys::EnemyKilled, 0);
  c_.totalEnemies = c_.engine().prefs().GetInt(prefkeys::TotalEnemies, 0);
  SetText(c_.numberEnemies, std::to_string(c_.enemiesKilled) + " / " + std::to_string(c_.totalEnemies));
}

void MissionOutcome::CheckWin() {
  // MissionSetup::Start stores 0 kills against a total of -1, so the two cannot match before
  // ArmMission stores the real total. With 8 enemies the win comes at 8 of 8, once winOnce and
  // allowUpdate are set.
  if (c_.totalEnemies != c_.enemiesKilled || !c_.winOnce || !c_.allowUpdate) return;
  c_.engine().prefs().SetInt(prefkeys::Death, 0);
  c_.engine().prefs().SetInt(prefkeys::Fail, 3);
  c_.winOnce = false;
  Show(c_.minimap, false);
  if (GameObject* spawner = c_.LevelSpawner.get()) c_.engine().Destroy(spawner);
  // With an ending cutscene the win is still recorded and reported, but the win sequence waits for
  // another call of LevelClear.
  if (!c_.isEndingcutscene) LevelClear(kProgressClearWait);
  if (c_.TimeModeManager) c_.TimeModeManager->decreaseTimer = false;
  ReportWin();
}

// Has no guard of its own: two calls start two waits, and waitFail sees to it that one lose screen
// comes of them.
void MissionOutcome::LevelFailed() {
  EnableCanvas(c_.GameplayCanvas, false);
  ShowObjectOf(c_.GameplayCanvas, false);
  if (c_.TimeModeManager) c_.TimeModeManager->decreaseTimer = false;
  Show(c_.minimap, false);
  c_.StartSequence(waitFail());
}

// The first call starts the win sequence. Once the mission is cleared, a call can bring the win
// screen forward but not push it back: held until second 100, a call at 90 with 4 moves it to 94,
// while one at 98 leaves it at 100.
void MissionOutcome::LevelClear(float waitime) {
  if (c_.isCleared) {
    // The mission is won and paid already: an ending that has played lets the win screen follow.
    if (!winScreenShown_)
      winScreenHeldUntil_ = std::min(winScreenHeldUntil_, c_.engine().time().realTime() + static_cast<double>(waitime));
    return;
  }
  Show(c_.CongradulationsPanel, true);
  c_.StartSequence(LevelClearCouroutine(waitime));
  EnableCanvas(c_.GameplayCanvas, false);
  ShowObjectOf(c_.GameplayCanvas, false);
  if (HudManager* hud = c_.HudSystemScript.get()) Show(hud->playerHudCanvas, false);
}

// Counts from the end of the congratulations pause, not from the call: a screen due at second 54
// and held for 10 comes at 64. A second call replaces the first and does not add to it. Before the
// win winScreenDue_ is not set yet, so the call is ignored.
void MissionOutcome::HoldWinScreen(float seconds) {
  if (!c_.isCleared || winScreenShown_) return;
  winScreenHeldUntil_ = winScreenDue_ + static_cast<double>(seconds);
}

void MissionOutcome::ShowLevelClearAds() {
  AdCalls::HideSmallBanner();
  PrefStore& prefs = c_.engine().prefs();
  // A missing key reads as 0, so the first win shows the tutorial and stores 1; later wins skip
  // this step.
  const int played = prefs.GetInt(prefkeys::TutorialPlay, 0);
  if (played != 1) {
    prefs.SetInt(prefkeys::TutorialPlay, played + 1);
    Show(c_.tutorial, true);
  }
  c_.StartSequence(c_.ShowLoadingAd_LevelClear());
}

void MissionOutcome::ReportWin() {
  // Without a valid stored mode there is no event name to choose, so nothing is sent.
  const std::optional<MissionMode> mode = c_.StoredMode();
  if (!mode) return;
  const float timeLeft = c_.TimeModeManager ? c_.TimeModeManager->timeLeft : 0.0f;
  const EventParams params{{"level", c_.levelNumber},
                           {"TimeTriallevel", c_.levelNumber},
                           {"death", c_.engine().prefs().GetFloat(prefkeys::Death, 0.0f)},
                           {"timeTook", c_.timeTook},
                           {"timeLeft", timeLeft}};
  AnalyticsReport::Send(c_.engine(), *mode == MissionMode::Classic ? "GameWinv" : "TimeTrialGameWinv", params,
                        SdkParameter{"level", c_.levelNumber});
}

Sequence MissionOutcome::waitFail() {
  co_await WaitForRealSeconds(kFailWait);
  // A death after a time-out starts a second wait; the loss it ends in is counted and shown once.
  if (c_.isCleared || loseShown_) co_return;
  loseShown_ = true;
  PrefStore& prefs = c_.engine().prefs();
  prefs.SetInt(prefkeys::Death, prefs.GetInt(prefkeys::Death, 0) + 1);
  Show(c_.HudSystem, false);
  c_.engine().audio().SetListenerVolume(0);
  // Stops the game behind the lose screen; the ad break that follows counts real seconds and is
  // not held up.
  c_.engine().time().SetTimeScale(0);
  if (Camera* camera = c_.mainCamera.get()) camera->farClipPlane = kCoveredFarClip;
  c_.StartSequence(c_.ShowLoadingAd_Admob_Orvex_With_Large_Banner_Lose());
  EnableCanvas(c_.LoseCanvas, true);
}

Sequence MissionOutcome::LevelClearCouroutine(float waitTime) {
  // Comes first because the score text shows the c_.goldAssign it sets; c_.isCleared follows,
  // since LevelClear takes that flag to mean won and paid.
  c_.AwardBonusAndUnlockNextLevel();
  SetText(c_.scoreText, std::to_string(c_.goldAssign));
  c_.RefreshTotalCoins();
  c_.isCleared = true;
  winScreenDue_ = c_.engine().time().realTime() + static_cast<double>(waitTime);
  winScreenHeldUntil_ = winScreenDue_;
  // Covers the plain pause. The loop after it looks at winScreenHeldUntil_ afresh each frame,
  // because HoldWinScreen and LevelClear can move it meanwhile.
  co_await WaitForRealSeconds(waitTime);
  while (c_.engine().time().realTime() + kHeldWinScreenEpsilon < winScreenHeldUntil_) co_await NextFrame{};
  // From here on HoldWinScreen and LevelClear no longer change the timing.
  winScreenShown_ = true;

  Show(c_.CongradulationsPanel, false);
  // The clock has to run behind the win screen: ShowInGameReview waits in game seconds.
  c_.engine().time().SetTimeScale(1);
  c_.engine().audio().SetListenerVolume(0);

  EnableCanvas(c_.GameplayCanvas, false);
  ShowObjectOf(c_.GameplayCanvas, false);
  Show(c_.HudSystem, false);
  ShowObjectOf(c_.LoseCanvas, false);
  ShowObjectOf(c_.PauseCanvas, false);

  ShowLevelClearAds();

  EnableCanvas(c_.WinCanvas, true);
  // Placed after ShowLevelClearAds, which may just have shown the tutorial, so isTutorial has the
  // last word.
  Show(c_.tutorial, c_.isTutorial);

  if (Camera* camera = c_.mainCamera.get()) camera->farClipPlane = kCoveredFarClip;
  if (WeaponLoadoutHook* loadout = WeaponLoadoutHook::instance.get()) loadout->gameObject().SetActive(false);
  Show(c_.Environment, false);

  // Missions 1, 5 and 20 bring up the game's own rating panel; 3, 10 and 30 hide the banners and
  // take the review step instead.
  if (c_.levelNumber == 1 || c_.levelNumber == 5 || c_.levelNumber == 20) {
    Show(c_.CustomRateUsPanel, true);
  } else if (c_.levelNumber == 3 || c_.levelNumber == 10 || c_.levelNumber == 30) {
    AdCalls::HideSmallBanner();
    AdCalls::HideLargeAdmobBanner();
    c_.StartSequence(ShowInGameReview());
  }

  if (c_.WinPanel && c_.WinPanelButtons) {
    // Zero-length tweens set the starting pose; then the panel slides in for 1.5 seconds and the
    // buttons grow for 0.5, two seconds in all.
    Tween::AnchorPos(*c_.WinPanel, GameplayControl::kParkedWinPanel, 0);
    Tween::Scale(c_.WinPanelButtons->transform(), Vector3{}, 0);
    Tween::Sequence(c_.engine())
        .Append(Tween::AnchorPos(*c_.WinPanel, {0, 0}, 1.5f).SetEase(Ease::OutBack))
        .Append(Tween::Scale(c_.WinPanelButtons->transform(), Vector3::One(), 0.5f));
  }
}

Sequence MissionOutcome::ShowInGameReview() {
  // The store's in-app review would be asked for here; the game only keeps its pause.
  co_await WaitForGameSeconds(kInGameReviewWait);
}

}  // namespace ms
