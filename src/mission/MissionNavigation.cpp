/*
 * Covers the world for pausing and leaving by dropping the camera's far clip to 1, muting the
 * listener and switching canvases, with the shared state kept in GameplayControl apart from
 * wayOut_. Home and Restart take two steps: an offer that shows an overlay, then a leave step that
 * claims wayOut_. Next and a paid skip claim it first and then run AdvanceMission, which stores
 * the following number and sets c_.next. LeaveMission and RestartMission load the scenes after
 * real-time waits. LeaveMission picks gameplay or menu by c_.next, so AdvanceMission has to run
 * before it starts.
 */
#include "mission/MissionNavigation.h"

#include <string>

#include "ads/AdCalls.h"
#include "ads/RewardOption.h"
#include "economy/EconomyTable.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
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
constexpr float kFocusVolume = 1.0f;
// While a screen covers the world the camera draws next to nothing; in play it sees the arena.
constexpr float kCoveredFarClip = 1;
constexpr float kOpenFarClip = 850;
// Short enough that the map is gone practically at once, while still going through the tween.
constexpr float kMiniMapShrinkSeconds = 0.001f;

// Real seconds of the leaving sequences.
constexpr float kLeaveForNextWait = 8;
// The way to the menu takes 2 + 8 = 10 real seconds: the ad break starts at second 2 and the scene
// loads at second 10.
constexpr float kMenuAdDelay = 2;
constexpr float kMenuAfterAdWait = 8;
constexpr float kRestartAdDelay = 2;
constexpr float kRestartAfterAdWait = 8;

// The missions a rewarded skip clears and pays in each mode.
constexpr int kLastSkipPaidClassic = 60;
constexpr int kLastSkipPaidTimeTrial = 30;

// A null camera is passed over, as after MissionSetup::waitCamera has found no CameraController.
void SetFarClip(const Ref<Camera>& camera, float distance) {
  if (Camera* c = camera.get()) c->farClipPlane = distance;
}

void EnableHud(const Ref<HudManager>& hud, bool enabled) {
  if (HudManager* h = hud.get()) h->SetEnabled(enabled);
}

void HidePlayerHud(const Ref<HudManager>& hud) {
  if (HudManager* h = hud.get()) Show(h->playerHudCanvas, false);
}

void Shrink(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) Tween::Scale(o->transform(), Vector3{}, kMiniMapShrinkSeconds);
}

// The chapter a skip of mission n lands on; 0 leaves "Chapter" unwritten.
int ClassicSkipChapter(int n) {
  // Chapters turn at each ten and start over at 30: mission 9 gives 0, 10 gives 2, 20 gives 3, 30
  // gives 1, 40 gives 2 again. Missions 31 to 39 give 0 like 1 to 9, as the chapter was already
  // stored at the turn.
  if ((n >= 10 && n <= 19) || (n >= 40 && n <= 49)) return 2;
  if ((n >= 20 && n <= 29) || (n >= 50 && n <= 59)) return 3;
  if (n == 30 || n == 60) return 1;
  return 0;
}

// The same turns for a single round of 30 missions.
int TimeTrialSkipChapter(int n) {
  if (n >= 10 && n <= 19) return 2;
  if (n >= 20 && n <= 29) return 3;
  if (n == 30) return 1;
  return 0;
}
}  // namespace


// Has three outcomes: losing focus freezes and mutes the game, regaining it while paused keeps it
// frozen, and regaining it otherwise sets the clock running. isPaused is read but not written, so
// a lost focus does not count as a pause by the player.
void MissionNavigation::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    Show(c_.bgMusic, false);
    Show(c_.minimap, false);
    c_.engine().audio().SetListenerVolume(0);
    SetFarClip(c_.mainCamera, kCoveredFarClip);
    c_.engine().time().SetTimeScale(0);
    return;
  }
  if (c_.isPaused) {
    Show(c_.minimap, false);
    c_.engine().time().SetTimeScale(0);
    c_.engine().audio().SetListenerVolume(0);
    SetFarClip(c_.mainCamera, kCoveredFarClip);
    EnableCanvas(c_.PauseCanvas, true);
    return;
  }
  c_.engine().time().SetTimeScale(1);
  Show(c_.bgMusic, true);
  const auto enabled = [](const Ref<Canvas>& canvas) { return canvas && canvas->enabled(); };
  // Clock and music are back by now, but behind an end screen the minimap, the volume and the far
  // clip stay as they were, so the world remains covered.
  if (enabled(c_.WinCanvas) || enabled(c_.LoseCanvas)) {
    EnableCanvas(c_.PauseCanvas, false);
    return;
  }
  Show(c_.minimap, true);
  c_.engine().audio().SetListenerVolume(kFocusVolume);
  AdCalls::ShowSmallAdmobBanner();
  SetFarClip(c_.mainCamera, kOpenFarClip);
}

void MissionNavigation::Pause() {
  c_.isPaused = true;
  Show(c_.HudSystem, false);
  Show(c_.minimap, false);
  c_.engine().audio().SetListenerVolume(0);
  Show(c_.LoadingAd_Panel, true);
  // The screen needs both its object shown and its canvas enabled: LeavePause disables just the
  // canvas, while Resume hides the object as well.
  ShowObjectOf(c_.PauseCanvas, true);
  EnableHud(c_.HudSystemScript, false);
  EnableCanvas(c_.PauseCanvas, true);
  SetFarClip(c_.mainCamera, kCoveredFarClip);
  c_.engine().time().SetTimeScale(0);
  AdCalls::HideSmallBanner();
  // The steps of an ad break are counted in real seconds, so it plays on although the time scale
  // is 0.
  c_.StartSequence(c_.ShowLoadingAd_Pause());
  Show(c_.HealthbarRoot, false);
  AnalyticsReport::Send(c_.engine(), "OnPauseV", {{"level", c_.levelNumber}});
}

void MissionNavigation::Resume() {
  LeavePause();
  ShowObjectOf(c_.PauseCanvas, false);
  EnableHud(c_.HudSystemScript, true);
  c_.AdjustSound();
  SetFarClip(c_.mainCamera, kOpenFarClip);
  AdCalls::HideLargeAdmobBanner();
  AdCalls::HideLargeBannerBackground();
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::HideLargeAdmobBanner();
  Show(c_.HealthbarRoot, true);
  AnalyticsReport::Send(c_.engine(), "OnResumeV", {{"level", c_.levelNumber}});
}

// Unlike Resume, this leaves the HUD script, the health bars, the banners and the pause canvas's
// object as they are and sends no report.
void MissionNavigation::ResumeQuietly() {
  LeavePause();
  c_.AdjustSound();
  SetFarClip(c_.mainCamera, kOpenFarClip);
}

void MissionNavigation::LeavePause() {
  // Lowered so that the next return of focus takes the running branch of OnApplicationFocus
  // instead of freezing the game again.
  c_.isPaused = false;
  Show(c_.minimap, true);
  c_.engine().time().SetTimeScale(1);
  Show(c_.HudSystem, true);
  EnableCanvas(c_.PauseCanvas, false);  // its object stays shown
}

// Covers the world as Pause does but leaves isPaused alone, starts no ad break and sends no
// report.
void MissionNavigation::FreezeBehindPause() {
  Show(c_.minimap, false);
  c_.engine().time().SetTimeScale(kNearFreeze);
  c_.engine().audio().SetListenerVolume(0);
  EnableCanvas(c_.PauseCanvas, true);
  SetFarClip(c_.mainCamera, kCoveredFarClip);
}

// WinCanvas itself is missing here because LeaveMission and RestartMission disable it.
void MissionNavigation::HideScreensForLeaving() {
  ShowObjectOf(c_.PauseCanvas, false);
  EnableCanvas(c_.PauseCanvas, false);
  ShowObjectOf(c_.GameplayCanvas, false);
  ShowObjectOf(c_.WinPanel, false);
  ShowObjectOf(c_.LoseCanvas, false);
}

void MissionNavigation::ReportNavigation(std::string_view baseName) {
  AnalyticsReport::Send(c_.engine(), baseName, {{"level", c_.levelNumber}});
}

// Asks without claiming. Nothing in this class empties wayOut_ again, so the first way out holds
// for as long as this object lives.
bool MissionNavigation::IgnoredWayOut(std::string_view way) {
  if (wayOut_.empty()) return false;
  c_.engine().log().Info(std::string(way) + " ignored: the mission is already being left by " + wayOut_);
  return true;
}

bool MissionNavigation::BeginWayOut(std::string_view way) {
  if (IgnoredWayOut(way)) return false;
  // wayOut_ keeps its own copy, so the caller's view need not outlive the call.
  wayOut_ = way;
  return true;
}

// Showing the overlay does not claim the way out; LeaveForHome and LeaveForRestart do that, so
// another way can still be taken while the overlay is up.
bool MissionNavigation::OfferTapToContinue(std::string_view way, const Ref<GameObject>& overlay) {
  if (IgnoredWayOut(way)) return false;
  ShowObjectOf(c_.WinCanvas, false);
  ShowObjectOf(c_.LoseCanvas, false);
  ShowObjectOf(c_.PauseCanvas, false);
  Show(overlay, true);
  return true;
}

void MissionNavigation::OfferHome() {
  if (OfferTapToContinue("Home", c_.TapToContinueHome)) HideMiniMaps();
}

void MissionNavigation::LeaveForHome() {
  // The claim comes before everything else, so a second tap returns before the bonus gold is added
  // again.
  if (!BeginWayOut("Home")) return;
  Show(c_.TapToContinueHome, false);
  HideScreensForLeaving();
  HideMiniMaps();
  // Ends in the menu, because c_.next is false unless AdvanceMission has raised it.
  c_.StartSequence(LeaveMission());
  EnableHud(c_.HudSystemScript, false);
  HidePlayerHud(c_.HudSystemScript);
  AdCalls::ShowSmallAdmobBanner();
  Progress(c_.engine().prefs()).AddGold(EconomyTable::Of(c_.engine()).continueBonus);
  ReportNavigation("OnMainMenuV");
}

void MissionNavigation::OfferRestart() { OfferTapToContinue("Restart", c_.TapToContinueRestart); }

void MissionNavigation::LeaveForRestart() {
  if (!BeginWayOut("Restart")) return;
  Show(c_.TapToContinueRestart, false);
  HideScreensForLeaving();
  c_.StartSequence(RestartMission());
  Shrink(c_.MiniMap);
  EnableHud(c_.HudSystemScript, false);
  HidePlayerHud(c_.HudSystemScript);
  Progress(c_.engine().prefs()).AddGold(EconomyTable::Of(c_.engine()).continueBonus);
  ReportNavigation("OnRestartV");
}

// Winning classic mission 7 stores 8 and raises c_.next, so gameplay loads again; at
// kLastClassicNext c_.next becomes false and the menu follows. c_.levelNumber keeps the mission
// just played, which BeginNext still needs. In neither mode, nothing is stored and c_.next stays
// as it was.
void MissionNavigation::AdvanceMission() {
  PrefStore& prefs = c_.engine().prefs();
  if (c_.IsClassicMode()) {
    Progress(prefs).ChooseMission(MissionMode::Classic, c_.levelNumber + 1);
    c_.next = c_.levelNumber != kLastClassicNext;
  } else if (c_.IsTimeTrialMode()) {
    Progress(prefs).ChooseMission(MissionMode::TimeTrial, c_.levelNumber + 1);
    // No last mission is tested for here: a number past the scene's tables is caught by
    // MissionSetup::HostsMission after the load, which sends the player to the menu.
    c_.next = true;
  }
}

void MissionNavigation::BeginNext() {
  if (!BeginWayOut("Next")) return;
  AdvanceMission();
  c_.engine().log().Info("OnWinNext LevelNumber: " + std::to_string(c_.levelNumber));
  ShowObjectOf(c_.WinPanel, false);
  // Goes by the mission just won: after mission 3 the leave starts at once, after mission 4 the
  // overlay comes first and LeaveForNext carries on from there.
  if (c_.levelNumber % 2 != 0) c_.StartSequence(LeaveMission());
  else Show(c_.TapToContinueNext, true);
  AdCalls::ShowSmallAdmobBanner();
}

// Makes no claim of its own: BeginNext already holds the way out, and a second BeginWayOut would
// be refused.
void MissionNavigation::LeaveForNext() {
  Show(c_.TapToContinueNext, false);
  c_.StartSequence(c_.ShowLoadingAd_Admob_With_Large_Banner_Next());
  // Runs beside the ad break, not after it: with c_.next set, the scene loads 8 real seconds from
  // here.
  c_.StartSequence(LeaveMission());
  Progress(c_.engine().prefs()).AddGold(EconomyTable::Of(c_.engine()).continueBonus);
}

// The button is disabled first so the same screen does not ask for a second ad. Nothing is paid
// here; the gold and the cleared mission come with PaySkip.
void MissionNavigation::AskToSkip() {
  if (Button* button = c_.SkipLevelButton.get()) button->interactable = false;
  AdCalls::ViewRewarded(kRewardSkipMission);
  const int n = c_.levelNumber;
  AnalyticsReport::Send(c_.engine(), "OnSkipLevelV", {{"level", n}}, SdkParameter{"level", n});
}

void MissionNavigation::PaySkip() {
  if (!BeginWayOut("Skip")) return;
  const int n = c_.levelNumber;
  PrefStore& prefs = c_.engine().prefs();
  // Outside 1 to 60 in classic or 1 to 30 in time trial, a skip pays and clears nothing but still
  // moves on through LeaveSkipped.
  const bool classic = c_.IsClassicMode() && n >= 1 && n <= kLastSkipPaidClassic;
  const bool timeTrial = c_.IsTimeTrialMode() && n >= 1 && n <= kLastSkipPaidTimeTrial;
  if (classic || timeTrial) {
    c_.goldAssign = EconomyTable::Of(c_.engine()).SkipReward(n);
    Progress(prefs).AddGold(c_.goldAssign);
    Progress(prefs).MarkCleared(classic ? MissionMode::Classic : MissionMode::TimeTrial, n);
    if (const int chapter = classic ? ClassicSkipChapter(n) : TimeTrialSkipChapter(n); chapter != 0)
      prefs.SetInt(prefkeys::Chapter, chapter);
  }
  LeaveSkipped();
}

void MissionNavigation::LeaveSkipped() {
  // Must precede LeaveMission, which tests c_.next before its first wait.
  AdvanceMission();
  c_.StartSequence(LeaveMission());
  Show(c_.loadingPanel, true);
  ShowObjectOf(c_.LoseCanvas, false);
  ShowObjectOf(c_.GameplayCanvas, false);
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::ShowLargeAdmobBanner();
}

// MiniMap and minimap are two separate members despite the spelling, and each is both shrunk and
// switched off.
void MissionNavigation::HideMiniMaps() {
  Shrink(c_.MiniMap);
  Shrink(c_.minimap);
  Show(c_.MiniMap, false);
  Show(c_.minimap, false);
}

Sequence MissionNavigation::LeaveMission() {
  c_.engine().audio().SetListenerVolume(0);
  Show(c_.bgMusic, false);
  EnableCanvas(c_.WinCanvas, false);
  ShowObjectOf(c_.WinPanel, false);
  Show(c_.loadingPanel, true);
  if (c_.next) {
    // The clock runs on the way to the next mission and stands still on the way to the menu; the
    // waits are in real seconds, so both branches finish.
    c_.engine().time().SetTimeScale(1);
    co_await WaitForRealSeconds(kLeaveForNextWait);
    // Hidden after the wait, because a return of focus during those 8 seconds can show the minimap
    // again.
    Show(c_.minimap, false);
    c_.next = false;
    c_.engine().LoadScene(scenes::kGameplay);
  } else {
    c_.engine().time().SetTimeScale(0);
    co_await WaitForRealSeconds(kMenuAdDelay);
    // Started, not awaited: the menu loads 8 real seconds later whether or not the break has
    // finished.
    c_.StartSequence(c_.ShowLoadingAd_Admob_With_Large_Banner_Home());
    co_await WaitForRealSeconds(kMenuAfterAdWait);
    c_.engine().LoadScene(scenes::kMainMenu);
  }
}

Sequence MissionNavigation::RestartMission() {
  c_.engine().audio().SetListenerVolume(0);
  Show(c_.bgMusic, false);
  EnableCanvas(c_.WinCanvas, false);
  Show(c_.loadingPanel, true);
  c_.engine().time().SetTimeScale(1);
  HideMiniMaps();
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::ShowLargeAdmobBanner();
  co_await WaitForRealSeconds(kRestartAdDelay);
  c_.StartSequence(c_.ShowLoadingAd_Admob_With_Large_Banner_Restart());
  co_await WaitForRealSeconds(kRestartAfterAdWait);
  // The stored mission number is unchanged, so the same mission starts again.
  c_.next = false;
  // Repeated because OnApplicationFocus can bring the minimap back during the ten seconds since
  // the first call.
  HideMiniMaps();
  c_.engine().LoadScene(scenes::kGameplay);
}

}  // namespace ms
