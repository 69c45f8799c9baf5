#include "mission/GameplayControl.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ads/AdCalls.h"
#include "ads/RewarderAds.h"
#include "economy/EconomyTable.h"
#include "economy/WeaponLoadoutHook.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/AudioSettings.h"
#include "foundation/Progress.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneIndices.h"
#include "foundation/SceneRefs.h"
#include "kits/CameraController.h"
#include "kits/HudManager.h"
#include "kits/Minimap.h"
#include "kits/Tween.h"
#include "mission/TimeModeManager.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<GameplayControl>> GameplayControl::instance;

namespace {

using scene_refs::EnableCanvas;
using scene_refs::SetText;
using scene_refs::Show;
using scene_refs::ShowObjectOf;

// The win screen waits off to the right until it slides in.
constexpr Vector2 kParkedWinPanel{800, 0};
constexpr float kFadeSeconds = 2.5f;
constexpr int kFrameRate = 30;
// Real seconds.
constexpr float kCameraWait = 3;
constexpr float kExtraCanvasesWait = 4.5f;

// Kills shown by the objective of a mission: 2, 3, then one more every two missions up to 60.
int ObjectiveKills(int mission) { return mission == 1 ? 2 : mission == 2 ? 3 : (mission - 1) / 2 + 3; }
}  // namespace

std::optional<MissionMode> GameplayControl::StoredMode() const {
  return Progress(engine().prefs()).Mode();
}
bool GameplayControl::IsClassicMode() const { return StoredMode() == MissionMode::Classic; }
bool GameplayControl::IsTimeTrialMode() const { return StoredMode() == MissionMode::TimeTrial; }

// --- Lifecycle ------------------------------------------------------------------------------------

void GameplayControl::Awake() {
  instance = this;
  RewarderAds::RegisterGrant(kRewardDouble, this, &GameplayControl::_Get2xReward);
  RewarderAds::RegisterGrant(kRewardSkipMission, this, &GameplayControl::_SkipLevel);
}

void GameplayControl::Start() {
  PrefStore& prefs = engine().prefs();
  engine().time().SetTargetFrameRate(kFrameRate);

  Show(LevelSpawner, false);
  Show(PlayerMain, false);
  EnableCanvas(GameplayCanvas, false);
  for (const Ref<GameObject>* hidden : {&minimap, &CustomRateUsPanel, &CustomRateUsPanelThanks, &GiftGunPanel,
                                         &DoubleRewardRecievedPanel, &CongradulationsPanel, &TapToContinueNext,
                                         &TapToContinueHome, &TapToContinueRestart})
    Show(*hidden, false);

  if (prefs.GetInt(prefkeys::Tutorial, 0) == -1) {
    isTutorial = false;
  } else {
    isTutorial = true;
    prefs.SetInt(prefkeys::Tutorial, -1);
  }

  // Any other stored mode leaves the scene's own mission number.
  if (const std::optional<MissionMode> mode = StoredMode()) {
    if (*mode == MissionMode::Classic)
      engine().log().Info("Classic Mode");
    else
      engine().log().Info("Time Trial Mode Level Number: " +
                          std::to_string(Progress(prefs).MissionNumber(MissionMode::TimeTrial)));
    levelNumber = Progress(prefs).MissionToPlay(*mode);
  }
  if (!HostsMission()) {
    LeaveForUnhostedMission();
    return;
  }

  isEndingcutscene = false;
  isCleared = false;
  isPaused = false;
  engine().time().SetTimeScale(1);

  fireType = prefs.GetInt(prefkeys::Fire, 0);
  if (Toggle* toggle = autoFire.get()) toggle->SetIsOnWithoutNotify(fireType == 1);

  OnStartClick();
  SetEnvironment();
  SetObjectiveText();

  prefs.SetInt(prefkeys::EnemyKilled, 0);
  prefs.SetInt(prefkeys::PlayerKill, 0);
  prefs.SetInt(prefkeys::TotalEnemies, -1);

  AdjustSound();
  if (Slider* slider = mouseSlider.get()) slider->SetValueWithoutNotify(prefs.GetFloat(prefkeys::MouseSensitivity, 0.0f));
  timeTook = 0;
  if (HudManager* hud = HudSystemScript.get()) hud->SetEnabled(true);

  if (WinPanel && WinPanelButtons) {
    Tween::AnchorPos(*WinPanel, kParkedWinPanel, 0.5f);
    Tween::Scale(WinPanelButtons->transform(), Vector3{}, 0);
  }
  ReportStart();

  AdCalls::HideLargeAdmobBanner();
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::HideLargeAdmobBanner();
}

void GameplayControl::Update() {
  if (unhosted_) return;
  if (onceTimeStart) ArmMission();
  outcome_.ProgressStep();
  timeTook += engine().time().deltaTime();
}

// --- Set-up ---------------------------------------------------------------------------------------

bool GameplayControl::HostsMission() const {
  const auto fits = [this](std::size_t size) { return levelNumber >= 1 && static_cast<std::size_t>(levelNumber) <= size; };
  if (!fits(TotalEnemies.size()) || !fits(playerMain.size()) || !fits(levelSpawn.size())) return false;
  if (IsTimeTrialMode() && TimeModeManager && !fits(TimeModeManager->LevelTimerAmount.size())) return false;
  return true;
}

void GameplayControl::LeaveForUnhostedMission() {
  // A stored mission number past this scene's tables (a time trial won after its last mission):
  // nothing can be set up for it, so the player goes back to the menu to choose again.
  unhosted_ = true;
  failOnce = false;
  engine().log().Warning("Mission " + std::to_string(levelNumber) + " is not one of the " +
                         std::to_string(TotalEnemies.size()) + " missions of this scene; back to the main menu");
  engine().LoadScene(scenes::kMainMenu);
}

void GameplayControl::OnStartClick() {
  engine().log().Info("OnStartClick Called");
  Show(LevelSpawner, true);
  Show(PlayerMain, true);
  EnableCanvas(GameplayCanvas, true);
  Show(minimap, true);
  if (GameObject* map = minimap.get())
    if (Minimap* kit = map->GetComponentInChildren<Minimap>(true)) kit->FindTarget();

  StartSequence(waitCamera());
  StartSequence(EnableExtraCanvases());

  engine().time().SetTimeScale(1);
  onceTimeStart = true;

  if (BlackImage)
    Tween::Sequence(engine())
        .Append(Tween::Fade(*BlackImage, 1, kFadeSeconds).OnComplete(BindHandler(this, &GameplayControl::SetClearFlag)))
        .Append(Tween::Fade(*BlackImage, 0, kFadeSeconds));

  if (IsClassicMode()) {
    if (TimeModeManager) TimeModeManager->decreaseTimer = false;
  }
  if (IsTimeTrialMode()) {
    if (TimeModeManager) TimeModeManager->StartTimer();
  }

  if (levelNumber == 3) Show(Level_3_Heli, true);
  if (levelNumber == 4) Show(Level_4_Helicopter, true);
  ReportCutSceneEnd();
}

void GameplayControl::SetEnvironment() {
  struct Preset {
    const char* ambient;
    const char* fog;
    float fogDensity;
  };
  const bool odd = (levelNumber & 1) != 0;
  const Preset preset = odd ? Preset{"#B9BCA0", "#60788D", 0.008f} : Preset{"#D7B485", "#5E7A65", 0.01f};
  RenderSettings& render = engine().renderSettings();
  if (const auto parsed = Color::FromHtml(preset.ambient)) color = *parsed;
  render.ambientLight = color;
  if (const auto parsed = Color::FromHtml(preset.fog)) color = *parsed;
  render.fogColor = color;
  render.fogDensity = preset.fogDensity;

  const Ref<GameObject>& kept = odd ? SmallEnv : BigEnv;
  const Ref<GameObject>& dropped = odd ? BigEnv : SmallEnv;
  Show(kept, true);
  if (GameObject* other = dropped.get()) engine().Destroy(other);
}

void GameplayControl::SetObjectiveText() {
  SetText(levelObject, "Mission " + std::to_string(levelNumber));
  if (levelNumber >= 1 && levelNumber <= 60)
    SetText(objective, "Kill " + std::to_string(ObjectiveKills(levelNumber)) + " Terrorist");
}

void GameplayControl::AdjustSound() {
  // A switch the store holds no valid value for is left as the scene has it.
  const PrefStore& prefs = engine().prefs();
  if (const std::optional<bool> sound = AudioSettings::Sound(prefs)) {
    engine().audio().SetListenerVolume(AudioSettings::ListenerVolume(*sound));
    Show(soundOn, *sound);
    Show(soundOff, !*sound);
  }
  if (const std::optional<bool> music = AudioSettings::Music(prefs)) {
    Show(bgMusic, *music);
    Show(musicOn, *music);
    Show(musicOff, !*music);
  }
}

void GameplayControl::SetClearFlag() {
  if (!CameraController::instance) return;
  if (Camera* camera = CameraController::instance->mainCamera.get()) camera->clearFlags = CameraClearFlags::Skybox;
}

void GameplayControl::CheckForDebugLevel() {
  levelNumber = isDebugLevel ? DebugLevel : Progress(engine().prefs()).MissionNumber(MissionMode::Classic);
}

void GameplayControl::ArmMission() {
  onceTimeStart = false;
  if (!HostsMission()) {
    // A level script changed the mission number under a running scene; nothing to arm.
    LeaveForUnhostedMission();
    return;
  }
  const auto index = static_cast<std::size_t>(levelNumber - 1);
  engine().prefs().SetInt(prefkeys::TotalEnemies, TotalEnemies[index]);
  Show(playerMain[index], true);
  StartSequence(waitLevelStart());
}

// --- Outcome --------------------------------------------------------------------------------------

void GameplayControl::LevelFailed() { outcome_.LevelFailed(); }

void GameplayControl::LevelClear(float waitime) { outcome_.LevelClear(waitime); }

void GameplayControl::HoldWinScreen(float seconds) { outcome_.HoldWinScreen(seconds); }

void GameplayControl::AwardBonusAndUnlockNextLevel() { rewards_.AwardBonusAndUnlockNextLevel(); }

void GameplayControl::ShowLevelClearAds() { outcome_.ShowLevelClearAds(); }

void GameplayControl::RefreshTotalCoins() { rewards_.RefreshTotalCoins(); }

// --- Win-screen handlers --------------------------------------------------------------------------

void GameplayControl::Get2xReward() { rewards_.Get2xReward(); }

void GameplayControl::_Get2xReward() { rewards_._Get2xReward(); }

void GameplayControl::GiftGun() { rewards_.GiftGun(); }

void GameplayControl::EquipGiftGun(int can) { rewards_.EquipGiftGun(can); }

void GameplayControl::CustomRate(int stars) { rewards_.CustomRate(stars); }

// --- Reports --------------------------------------------------------------------------------------

void GameplayControl::ReportStart() {
  const EventParams params{{"level", levelNumber}, {"TimeTriallevel", levelNumber}};
  const std::optional<MissionMode> mode = StoredMode();
  if (mode == MissionMode::Classic) AnalyticsReport::Send(engine(), "GameStartv", params, SdkParameter{"level", levelNumber});
  else if (mode == MissionMode::TimeTrial)
    AnalyticsReport::Send(engine(), "TimeTrialGameStartv", params, SdkParameter{"TimeTriallevel", levelNumber});
}

void GameplayControl::ReportCutSceneEnd() {
  if (levelNumber == 4) {
    AnalyticsReport::Send(engine(), "CutSceneEndV", {{"level", 4}}, SdkParameter{"level", 4});
  } else if (levelNumber == 1) {
    AnalyticsReport::Send(engine(), "CutSceneEndV", {{"level", 1}, {"TimeTriallevel", 1}}, SdkParameter{"level", 1});
    AnalyticsReport::ToSdk(engine(), AnalyticsReport::EventName(engine(), "CutSceneEndV"),
                           SdkParameter{"TimeTriallevel", 1});
  }
}

// --- Sequences ------------------------------------------------------------------------------------

Sequence GameplayControl::waitCamera() {
  co_await WaitForRealSeconds(kCameraWait);
  mainCamera = CameraController::instance ? CameraController::instance->mainCamera : Ref<Camera>();
  Show(loadingPanel, false);
  Show(minimap, true);
}

Sequence GameplayControl::EnableExtraCanvases() {
  co_await WaitForRealSeconds(kExtraCanvasesWait);
  ShowObjectOf(WinCanvas, true);
  ShowObjectOf(PauseCanvas, true);
  ShowObjectOf(LoseCanvas, true);
}

Sequence GameplayControl::waitLevelStart() {
  co_await EndOfFrame();
  Show(levelSpawn[static_cast<std::size_t>(levelNumber - 1)], true);
  totalEnemies = engine().prefs().GetInt(prefkeys::TotalEnemies, 0);
  // A re-arm (the intro's hand-over) can meet a win in the frame it waits for: the won mission
  // must not be winnable, and paid, a second time.
  winOnce = !isCleared;
  allowUpdate = true;
}

Sequence GameplayControl::waitFail() { return outcome_.waitFail(); }

Sequence GameplayControl::LevelClearCouroutine(float waitTime) { return outcome_.LevelClearCouroutine(waitTime); }

Sequence GameplayControl::ShowInGameReview() { return outcome_.ShowInGameReview(); }

Sequence GameplayControl::ShowLoadingAd_LevelClear() { return adBreaks_.ShowLoadingAd_LevelClear(); }

Sequence GameplayControl::ShowLoadingAd_Admob_Orvex_With_Large_Banner_Lose() { return adBreaks_.ShowLoadingAd_Admob_Orvex_With_Large_Banner_Lose(); }

const HandlerTable& GameplayControl::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(GameplayControl, OnStartClick),
      MS_HANDLER(GameplayControl, SetEnvironment),
      MS_HANDLER(GameplayControl, SetObjectiveText),
      MS_HANDLER(GameplayControl, AdjustSound),
      MS_HANDLER(GameplayControl, SetClearFlag),
      MS_HANDLER(GameplayControl, CheckForDebugLevel),
      MS_HANDLER(GameplayControl, LevelFailed),
      MS_HANDLER(GameplayControl, LevelClear),
      MS_HANDLER(GameplayControl, LevelClearCouroutine),
      MS_HANDLER(GameplayControl, AwardBonusAndUnlockNextLevel),
      MS_HANDLER(GameplayControl, ShowLevelClearAds),
      MS_HANDLER(GameplayControl, RefreshTotalCoins),
      MS_HANDLER(GameplayControl, Get2xReward),
      MS_HANDLER(GameplayControl, _Get2xReward),
      MS_HANDLER(GameplayControl, GiftGun),
      MS_HANDLER(GameplayControl, EquipGiftGun),
      MS_HANDLER(GameplayControl, CustomRate),
      MS_HANDLER(GameplayControl, ShowLoadingAd_LevelClear),
      MS_HANDLER(GameplayControl, ShowLoadingAd_Admob_Orvex_With_Large_Banner_Lose),
      MS_HANDLER(GameplayControl, OnPause),
      MS_HANDLER(GameplayControl, OnResume),
      MS_HANDLER(GameplayControl, OnResumeOut),
      MS_HANDLER(GameplayControl, OnffffffOut),
      MS_HANDLER(GameplayControl, OnMainMenu),
      MS_HANDLER(GameplayControl, TapToContinue_Home),
      MS_HANDLER(GameplayControl, OnRestart),
      MS_HANDLER(GameplayControl, TapToContinue_Restart),
      MS_HANDLER(GameplayControl, OnWinNext),
      MS_HANDLER(GameplayControl, TapToContinue_Next),
      MS_HANDLER(GameplayControl, SkipLevel),
      MS_HANDLER(GameplayControl, _SkipLevel),
      MS_HANDLER(GameplayControl, OnLoseSkip),
      MS_HANDLER(GameplayControl, MusicOn),
      MS_HANDLER(GameplayControl, MusicOff),
      MS_HANDLER(GameplayControl, SoundOn),
      MS_HANDLER(GameplayControl, SoundOff),
      MS_HANDLER(GameplayControl, OnAutoFire),
      MS_HANDLER(GameplayControl, OnMouseSensitivity),
      MS_HANDLER(GameplayControl, OnMoreGames),
      MS_HANDLER(GameplayControl, OpenLink),
      MS_HANDLER(GameplayControl, DisableMiniMap),
      MS_HANDLER(GameplayControl, Pause_Home),
      MS_HANDLER(GameplayControl, Pause_Restart),
      MS_HANDLER(GameplayControl, Win_Home),
      MS_HANDLER(GameplayControl, Win_Restart),
      MS_HANDLER(GameplayControl, Lose_Home),
      MS_HANDLER(GameplayControl, Lose_Restart),
      MS_HANDLER(GameplayControl, ShowLoadingAd_Pause),
      MS_HANDLER(GameplayControl, ShowLoadingAd_Admob_With_Large_Banner_Home),
      MS_HANDLER(GameplayControl, ShowLoadingAd_Admob_With_Large_Banner_Restart),
      MS_HANDLER(GameplayControl, ShowLoadingAd_Admob_With_Large_Banner_Next),
      MS_HANDLER(GameplayControl, LoadingWait_Home_Next),
      MS_HANDLER(GameplayControl, RestartNow),
  };
  return table;
}

const FieldTable& GameplayControl::fields() const {
  static const FieldTable table = {
      MS_FIELD(GameplayControl, DebugLevel),
      MS_FIELD(GameplayControl, storeDetailsAddress),
      MS_FIELD(GameplayControl, developerPageAddress),
      MS_FIELD(GameplayControl, levelNumber),
      MS_FIELD(GameplayControl, fireType),
      MS_FIELD(GameplayControl, goldAssign),
      MS_FIELD(GameplayControl, enemiesKilled),
      MS_FIELD(GameplayControl, totalEnemies),
      MS_FIELD(GameplayControl, playerKill),
      MS_FIELD(GameplayControl, timeTook),
      MS_FIELD(GameplayControl, onceTimeStart),
      MS_FIELD(GameplayControl, isCleared),
      MS_FIELD(GameplayControl, isPaused),
      MS_FIELD(GameplayControl, isEndingcutscene),
      MS_FIELD(GameplayControl, winOnce),
      MS_FIELD(GameplayControl, failOnce),
      MS_FIELD(GameplayControl, allowUpdate),
      MS_FIELD(GameplayControl, next),
      MS_FIELD(GameplayControl, isTutorial),
  };
  return table;
}

}  // namespace ms
