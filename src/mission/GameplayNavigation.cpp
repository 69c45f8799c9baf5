// The mission controller's player-driven transitions: pause and resume, the app's focus, leaving
// for the menu, restarting, the next mission, skipping a lost mission, the pause screen's
// settings and links, and the "Loading Ad" breaks on the way.

#include <string>

#include "ads/AdCalls.h"
#include "ads/RewarderAds.h"
#include "economy/EconomyTable.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/AudioSettings.h"
#include "foundation/Progress.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneIndices.h"
#include "foundation/SceneRefs.h"
#include "kits/HudManager.h"
#include "kits/Tween.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {

using scene_refs::EnableCanvas;
using scene_refs::Show;
using scene_refs::ShowObjectOf;
// After the last classic mission "Next" leads to the menu: the level list has no chapter page past it.
constexpr int kLastClassicNext = kClassicMissions;
// Not quite stopped, so the scene still ticks behind the pause canvas.
constexpr float kNearFreeze = 0.00001f;
// Passed to SetListenerVolume when focus returns to a running mission; losing focus and pausing
// both set the volume to 0.
constexpr float kFocusVolume = 1.0f;
// While a screen covers the world the camera draws next to nothing; in play it sees the arena.
constexpr float kCoveredFarClip = 1;
constexpr float kOpenFarClip = 850;
constexpr float kMiniMapShrinkSeconds = 0.001f;

// Real seconds of the leaving sequences.
constexpr float kLeaveForNextWait = 8;
// With the 2 s cover of kHome the ad is asked for 4 s after the sequence starts, the cover drops
// at 4.25 s and the menu loads at 10 s, so the break ends before the scene does. The restart
// timings below add up the same way.
constexpr float kMenuAdDelay = 2;
constexpr float kMenuAfterAdWait = 8;
constexpr float kRestartAdDelay = 2;
constexpr float kRestartAfterAdWait = 8;

// The missions a rewarded skip clears and pays in each mode.
constexpr int kLastSkipPaidClassic = 60;
constexpr int kLastSkipPaidTimeTrial = 30;

// The null check matters in the first 3 s of the scene, when mainCamera is not set yet: a pause or
// a focus change then leaves the clip distance alone.
void SetFarClip(const Ref<Camera>& camera, float distance) {
  if (Camera* c = camera.get()) c->farClipPlane = distance;
}

void EnableHud(const Ref<HudManager>& hud, bool enabled) {
  if (HudManager* h = hud.get()) h->SetEnabled(enabled);
}

// Switches off the canvas object the manager holds, apart from the manager's own switch in
// EnableHud; the handlers that leave for the menu or restart use both.
void HidePlayerHud(const Ref<HudManager>& hud) {
  if (HudManager* h = hud.get()) Show(h->playerHudCanvas, false);
}

void Shrink(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) Tween::Scale(o->transform(), Vector3{}, kMiniMapShrinkSeconds);
}

// The chapter a skip of mission n lands on; 0 leaves "Chapter" unwritten.
int ClassicSkipChapter(int n) {
  // Chapters of ten repeat every thirty missions, and the chapter is that of the mission after the
  // skipped one. Skipping 9 lands on 10, still in the same chapter, so 0; skipping 10 lands on 11
  // and gives 2; skipping 40 gives 2 again; 30 and 60 go back to 1.
  if ((n >= 10 && n <= 19) || (n >= 40 && n <= 49)) return 2;
  if ((n >= 20 && n <= 29) || (n >= 50 && n <= 59)) return 3;
  if (n == 30 || n == 60) return 1;
  return 0;
}

// The same steps over a single run of thirty missions: 19 gives 2, 20 gives 3, and 30 goes back to
// 1.
int TimeTrialSkipChapter(int n) {
  if (n >= 10 && n <= 19) return 2;
  if (n >= 20 && n <= 29) return 3;
  if (n == 30) return 1;
  return 0;
}
}  // namespace

// --- Focus ----------------------------------------------------------------------------------------

void GameplayControl::OnApplicationFocus(bool hasFocus) {
  // Freezes the game without touching isPaused, so the return of focus can tell a player's pause
  // from a mere switch of app.
  if (!hasFocus) {
    Show(bgMusic, false);
    Show(minimap, false);
    engine().audio().SetListenerVolume(0);
    SetFarClip(mainCamera, kCoveredFarClip);
    engine().time().SetTimeScale(0);
    return;
  }
  // A mission paused before focus went stays frozen, muted and covered, and the pause canvas is
  // enabled again; only the resume handlers let time run.
  if (isPaused) {
    Show(minimap, false);
    engine().time().SetTimeScale(0);
    engine().audio().SetListenerVolume(0);
    SetFarClip(mainCamera, kCoveredFarClip);
    EnableCanvas(PauseCanvas, true);
    return;
  }
  engine().time().SetTimeScale(1);
  Show(bgMusic, true);
  const auto enabled = [](const Ref<Canvas>& canvas) { return canvas && canvas->enabled(); };
  // With the win or lose screen up the method returns early, so the minimap and the open camera
  // range do not come back behind that screen.
  if (enabled(WinCanvas) || enabled(LoseCanvas)) {
    EnableCanvas(PauseCanvas, false);
    return;
  }
  Show(minimap, true);
  engine().audio().SetListenerVolume(kFocusVolume);
  AdCalls::ShowSmallAdmobBanner();
  SetFarClip(mainCamera, kOpenFarClip);
}

// --- Pause ----------------------------------------------------------------------------------------

void GameplayControl::OnPause() {
  // OnApplicationFocus reads this flag to decide whether regained focus resumes play; LeavePause
  // clears it.
  isPaused = true;
  Show(HudSystem, false);
  Show(minimap, false);
  engine().audio().SetListenerVolume(0);
  Show(LoadingAd_Panel, true);
  ShowObjectOf(PauseCanvas, true);
  EnableHud(HudSystemScript, false);
  EnableCanvas(PauseCanvas, true);
  SetFarClip(mainCamera, kCoveredFarClip);
  engine().time().SetTimeScale(0);
  AdCalls::HideSmallBanner();
  // The time scale is already 0 here. The break still runs because its waits count real seconds;
  // it takes down the LoadingAd_Panel shown above once its ad has been asked for.
  StartSequence(ShowLoadingAd_Pause());
  Show(HealthbarRoot, false);
  AnalyticsReport::Send(engine(), "OnPauseV", {{"level", levelNumber}});
}

// Undoes OnPause: LeavePause restores the state shared with OnResumeOut, then the canvas object,
// the HUD manager, the banners and the health bar follow.
void GameplayControl::OnResume() {
  LeavePause();
  ShowObjectOf(PauseCanvas, false);
  EnableHud(HudSystemScript, true);
  AdjustSound();
  SetFarClip(mainCamera, kOpenFarClip);
  AdCalls::HideLargeAdmobBanner();
  AdCalls::HideLargeBannerBackground();
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::HideLargeAdmobBanner();
  Show(HealthbarRoot, true);
  AnalyticsReport::Send(engine(), "OnResumeV", {{"level", levelNumber}});
}

void GameplayControl::OnResumeOut() {
  LeavePause();
  AdjustSound();
  SetFarClip(mainCamera, kOpenFarClip);
}

// The part common to both resume handlers. Sound and far clip are left to the callers, which set
// them right after this call.
void GameplayControl::LeavePause() {
  isPaused = false;
  Show(minimap, true);
  engine().time().SetTimeScale(1);
  Show(HudSystem, true);
  EnableCanvas(PauseCanvas, false);  // its object stays shown
}

void GameplayControl::OnffffffOut() {
  Show(minimap, false);
  // At this scale one real second moves the game by 0.00001 s. OnResume and OnResumeOut both set
  // the scale back to 1.
  engine().time().SetTimeScale(kNearFreeze);
  engine().audio().SetListenerVolume(0);
  EnableCanvas(PauseCanvas, true);
  SetFarClip(mainCamera, kCoveredFarClip);
}

// --- Navigation -----------------------------------------------------------------------------------

void GameplayControl::HideScreensForLeaving() {
  // WinCanvas is not handled here: the leaving sequences disable it themselves.
  ShowObjectOf(PauseCanvas, false);
  EnableCanvas(PauseCanvas, false);
  ShowObjectOf(GameplayCanvas, false);
  ShowObjectOf(WinPanel, false);
  ShowObjectOf(LoseCanvas, false);
}

void GameplayControl::ReportNavigation(std::string_view baseName) {
  AnalyticsReport::Send(engine(), baseName, {{"level", levelNumber}});
}

// An empty wayOut_ means nobody is leaving yet. Otherwise the tap is logged and dropped, and the
// caller must return without side effects.
bool GameplayControl::IgnoredWayOut(std::string_view way) {
  if (wayOut_.empty()) return false;
  engine().log().Info(std::string(way) + " ignored: the mission is already being left by " + wayOut_);
  return true;
}

// Claims the way out for the first handler that asks. Without the claim a double tap on an overlay
// would pay the continue bonus twice and start two leaving sequences.
bool GameplayControl::BeginWayOut(std::string_view way) {
  if (IgnoredWayOut(way)) return false;
  wayOut_ = way;
  return true;
}

// First of the two taps. It checks the claim but does not take it, since the player has not left
// yet; the overlay's own handler takes it with BeginWayOut.
bool GameplayControl::OfferTapToContinue(std::string_view way, const Ref<GameObject>& overlay) {
  if (IgnoredWayOut(way)) return false;
  ShowObjectOf(WinCanvas, false);
  ShowObjectOf(LoseCanvas, false);
  ShowObjectOf(PauseCanvas, false);
  Show(overlay, true);
  return true;
}

void GameplayControl::OnMainMenu() {
  if (OfferTapToContinue("Home", TapToContinueHome)) DisableMiniMap();
}

void GameplayControl::TapToContinue_Home() {
  if (!BeginWayOut("Home")) return;
  Show(TapToContinueHome, false);
  HideScreensForLeaving();
  DisableMiniMap();
  // AdvanceMission is not called on this path, so the stored mission stays as it is, and the
  // sequence goes to the menu as long as next is false.
  StartSequence(LoadingWait_Home_Next());
  EnableHud(HudSystemScript, false);
  HidePlayerHud(HudSystemScript);
  AdCalls::ShowSmallAdmobBanner();
  Progress(engine().prefs()).AddGold(EconomyTable::Of(engine()).continueBonus);
  ReportNavigation("OnMainMenuV");
}

void GameplayControl::OnRestart() { OfferTapToContinue("Restart", TapToContinueRestart); }

void GameplayControl::TapToContinue_Restart() {
  if (!BeginWayOut("Restart")) return;
  Show(TapToContinueRestart, false);
  HideScreensForLeaving();
  StartSequence(RestartNow());
  Shrink(MiniMap);
  EnableHud(HudSystemScript, false);
  HidePlayerHud(HudSystemScript);
  Progress(engine().prefs()).AddGold(EconomyTable::Of(engine()).continueBonus);
  ReportNavigation("OnRestartV");
}

// Stores the following mission and sets next, which LoadingWait_Home_Next reads. Winning mission 5
// stores 6 and sets next to true; the last classic mission still stores its number plus one but
// clears next, so the menu loads. levelNumber itself does not change. If the stored value is
// neither mode, nothing is written.
void GameplayControl::AdvanceMission() {
  PrefStore& prefs = engine().prefs();
  if (IsClassicMode()) {
    Progress(prefs).ChooseMission(MissionMode::Classic, levelNumber + 1);
    next = levelNumber != kLastClassicNext;
  } else if (IsTimeTrialMode()) {
    Progress(prefs).ChooseMission(MissionMode::TimeTrial, levelNumber + 1);
    next = true;
  }
}

void GameplayControl::OnWinNext() {
  if (!BeginWayOut("Next")) return;
  // Must come before the leaving sequence, which picks its scene by next.
  AdvanceMission();
  engine().log().Info("OnWinNext LevelNumber: " + std::to_string(levelNumber));
  ShowObjectOf(WinPanel, false);
  // The parity is that of the mission just won: after mission 3 the scene leaves at once, after
  // mission 4 the overlay comes first and its tap starts the ad break.
  if (levelNumber % 2 != 0) StartSequence(LoadingWait_Home_Next());
  else Show(TapToContinueNext, true);
  AdCalls::ShowSmallAdmobBanner();
}

// Takes no claim, as OnWinNext already holds "Next" when it shows this overlay. When next is true,
// the break asks for its ad at 5 s and ends at 5.25 s, inside the 8 s wait of the leaving
// sequence.
void GameplayControl::TapToContinue_Next() {
  Show(TapToContinueNext, false);
  StartSequence(ShowLoadingAd_Admob_With_Large_Banner_Next());
  StartSequence(LoadingWait_Home_Next());
  Progress(engine().prefs()).AddGold(EconomyTable::Of(engine()).continueBonus);
}

void GameplayControl::SkipLevel() {
  // Keeps a second tap from asking for another ad. The way out is claimed only in _SkipLevel, so
  // Home and Restart still work if the ad is not watched through.
  if (Button* button = SkipLevelButton.get()) button->interactable = false;
  AdCalls::ViewRewarded(kRewardSkipMission);
  AnalyticsReport::Send(engine(), "OnSkipLevelV", {{"level", levelNumber}}, SdkParameter{"level", levelNumber});
}

void GameplayControl::_SkipLevel() {
  if (!BeginWayOut("Skip")) return;
  const int n = levelNumber;
  PrefStore& prefs = engine().prefs();
  const bool classic = IsClassicMode() && n >= 1 && n <= kLastSkipPaidClassic;
  const bool timeTrial = IsTimeTrialMode() && n >= 1 && n <= kLastSkipPaidTimeTrial;
  // Outside the paid range, such as time-trial mission 31, the skip still moves on through
  // OnLoseSkip but pays no gold and marks nothing cleared.
  if (classic || timeTrial) {
    goldAssign = EconomyTable::Of(engine()).SkipReward(n);
    Progress(prefs).AddGold(goldAssign);
    Progress(prefs).MarkCleared(classic ? MissionMode::Classic : MissionMode::TimeTrial, n);
    if (const int chapter = classic ? ClassicSkipChapter(n) : TimeTrialSkipChapter(n); chapter != 0)
      prefs.SetInt(prefkeys::Chapter, chapter);
  }
  OnLoseSkip();
}

void GameplayControl::OnLoseSkip() {
  // As in OnWinNext, next has to be set before the sequence starts.
  AdvanceMission();
  StartSequence(LoadingWait_Home_Next());
  Show(loadingPanel, true);
  ShowObjectOf(LoseCanvas, false);
  ShowObjectOf(GameplayCanvas, false);
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::ShowLargeAdmobBanner();
}

// --- Settings and links ---------------------------------------------------------------------------

// Each button shows the switch's current state; tapping it turns the switch the other way.
void GameplayControl::MusicOn() { SetAudioSwitch(&AudioSettings::SetMusic, false); }
void GameplayControl::MusicOff() { SetAudioSwitch(&AudioSettings::SetMusic, true); }
void GameplayControl::SoundOn() { SetAudioSwitch(&AudioSettings::SetSound, false); }
void GameplayControl::SoundOff() { SetAudioSwitch(&AudioSettings::SetSound, true); }

// Shared by the four buttons: the setter chooses music or sound. The setting is stored before
// AdjustSound runs.
void GameplayControl::SetAudioSwitch(void (*set)(PrefStore&, bool), bool on) {
  set(engine().prefs(), on);
  AdjustSound();
}

void GameplayControl::OnAutoFire() {
  const Toggle* toggle = autoFire.get();
  if (!toggle) return;
  const int v = toggle->isOn() ? 1 : 0;
  // The store serves the next start, which reads fireType from it; the field is set too so that it
  // agrees with the store in this scene.
  engine().prefs().SetInt(prefkeys::Fire, v);
  fireType = v;
}

void GameplayControl::OnMouseSensitivity() {
  if (const Slider* slider = mouseSlider.get()) engine().prefs().SetFloat(prefkeys::MouseSensitivity, slider->value());
}

void GameplayControl::OnMoreGames() { engine().services().OpenURL(developerPageAddress); }

void GameplayControl::OpenLink(std::string url) { engine().services().OpenURL(url); }

// MiniMap and minimap are two separate scene fields that differ only in case, and both have to go.
void GameplayControl::DisableMiniMap() {
  Shrink(MiniMap);
  Shrink(minimap);
  Show(MiniMap, false);
  Show(minimap, false);
}

// --- Reports --------------------------------------------------------------------------------------

void GameplayControl::Pause_Home() { AnalyticsReport::Send(engine(), "Pause_HomeV"); }
void GameplayControl::Pause_Restart() { AnalyticsReport::Send(engine(), "Pause_RestartV"); }
void GameplayControl::Win_Home() { AnalyticsReport::Send(engine(), "Win_HomeV"); }
void GameplayControl::Win_Restart() { AnalyticsReport::Send(engine(), "Win_RestartV"); }
void GameplayControl::Lose_Home() { AnalyticsReport::Send(engine(), "Lose_HomeV"); }
void GameplayControl::Lose_Restart() { AnalyticsReport::Send(engine(), "Lose_RestartV"); }

// --- Leaving sequences ----------------------------------------------------------------------------

Sequence GameplayControl::LoadingWait_Home_Next() {
  engine().audio().SetListenerVolume(0);
  Show(bgMusic, false);
  EnableCanvas(WinCanvas, false);
  ShowObjectOf(WinPanel, false);
  Show(loadingPanel, true);
  // Read when the sequence runs, so callers must settle next beforehand. Both branches wait in
  // real seconds; the menu branch needs that because it stops game time.
  if (next) {
    engine().time().SetTimeScale(1);
    co_await WaitForRealSeconds(kLeaveForNextWait);
    Show(minimap, false);
    next = false;
    engine().LoadScene(scenes::kGameplay);
  } else {
    engine().time().SetTimeScale(0);
    co_await WaitForRealSeconds(kMenuAdDelay);
    StartSequence(ShowLoadingAd_Admob_With_Large_Banner_Home());
    co_await WaitForRealSeconds(kMenuAfterAdWait);
    engine().LoadScene(scenes::kMainMenu);
  }
}

Sequence GameplayControl::RestartNow() {
  engine().audio().SetListenerVolume(0);
  Show(bgMusic, false);
  EnableCanvas(WinCanvas, false);
  Show(loadingPanel, true);
  // A restart can come from the pause screen, where the scale is 0, so time is set running again
  // before the scene is loaded.
  engine().time().SetTimeScale(1);
  DisableMiniMap();
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::ShowLargeAdmobBanner();
  co_await WaitForRealSeconds(kRestartAdDelay);
  StartSequence(ShowLoadingAd_Admob_With_Large_Banner_Restart());
  co_await WaitForRealSeconds(kRestartAfterAdWait);
  // The stored mission number is unchanged, so the same mission starts again.
  next = false;
  DisableMiniMap();
  engine().LoadScene(scenes::kGameplay);
}

// --- "Loading Ad" sequences -----------------------------------------------------------------------

Sequence GameplayControl::ShowLoadingAd_Pause() { return adBreaks_.ShowLoadingAd_Pause(); }

Sequence GameplayControl::ShowLoadingAd_Admob_With_Large_Banner_Home() { return adBreaks_.ShowLoadingAd_Admob_With_Large_Banner_Home(); }

Sequence GameplayControl::ShowLoadingAd_Admob_With_Large_Banner_Restart() { return adBreaks_.ShowLoadingAd_Admob_With_Large_Banner_Restart(); }

Sequence GameplayControl::ShowLoadingAd_Admob_With_Large_Banner_Next() { return adBreaks_.ShowLoadingAd_Admob_With_Large_Banner_Next(); }

}  // namespace ms
