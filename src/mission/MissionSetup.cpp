/*
 * Takes a mission scene from loading to play. Start hides the scene, reads the mode and mission
 * number, and either turns back to the menu or resets the flags and counters. HandOver, reached
 * through c_.OnStartClick, shows level and player and raises onceTimeStart; ArmMission lowers it,
 * stores the enemy total and starts waitLevelStart, which switches on the level's spawn and lets
 * MissionOutcome count a win. The mission number picks the environment, the objective and the
 * table entries, so ReadMission has to come before all of these.
 */
#include "mission/MissionSetup.h"

#include <optional>
#include <string>

#include "ads/AdCalls.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/AudioSettings.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "foundation/SceneIndices.h"
#include "foundation/SceneRefs.h"
#include "kits/CameraController.h"
#include "kits/HudManager.h"
#include "kits/Minimap.h"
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

// For each direction: the black image takes 2.5 seconds to come and 2.5 to go.
constexpr float kFadeSeconds = 2.5f;
constexpr int kFrameRate = 30;
// Real seconds.
constexpr float kCameraWait = 3;
// Comes 1.5 seconds after the camera wait, which starts in the same call of HandOver.
constexpr float kExtraCanvasesWait = 4.5f;

// Kills shown by the objective of a mission: 2, 3, then one more every two missions up to 60.
int ObjectiveKills(int mission) { return mission == 1 ? 2 : mission == 2 ? 3 : (mission - 1) / 2 + 3; }
}  // namespace

void MissionSetup::Start() {
  PrefStore& prefs = c_.engine().prefs();
  c_.engine().time().SetTargetFrameRate(kFrameRate);
  HideUntilSetUp();
  ReadMission();
  // Tested before the mission is set up, because ArmMission and waitLevelStart index the tables
  // with levelNumber - 1.
  if (!HostsMission()) {
    LeaveForUnhostedMission();
    return;
  }

  c_.isEndingcutscene = false;
  c_.isCleared = false;
  c_.isPaused = false;
  c_.engine().time().SetTimeScale(1);

  c_.fireType = prefs.GetInt(prefkeys::Fire, 0);
  // Set without notifying, so that showing the stored value does not run the toggle's change
  // handler.
  if (Toggle* toggle = c_.autoFire.get()) toggle->SetIsOnWithoutNotify(c_.fireType == 1);

  c_.OnStartClick();
  c_.SetEnvironment();
  c_.SetObjectiveText();

  prefs.SetInt(prefkeys::EnemyKilled, 0);
  prefs.SetInt(prefkeys::PlayerKill, 0);
  // No kill count equals -1, whereas a total of 0 would match the 0 kills stored above and look
  // like a win.
  prefs.SetInt(prefkeys::TotalEnemies, -1);

  c_.AdjustSound();
  if (Slider* slider = c_.mouseSlider.get())
    slider->SetValueWithoutNotify(prefs.GetFloat(prefkeys::MouseSensitivity, 0.0f));
  c_.timeTook = 0;
  if (HudManager* hud = c_.HudSystemScript.get()) hud->SetEnabled(true);

  if (c_.WinPanel && c_.WinPanelButtons) {
    // Parks the win panel and shrinks its buttons, the pose from which LevelClearCouroutine
    // animates them in.
    Tween::AnchorPos(*c_.WinPanel, GameplayControl::kParkedWinPanel, 0.5f);
    Tween::Scale(c_.WinPanelButtons->transform(), Vector3{}, 0);
  }
  ReportStart();

  AdCalls::HideLargeAdmobBanner();
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::HideLargeAdmobBanner();
}

// HandOver brings back the spawner, the player, the gameplay canvas and the minimap; the panels in
// the list wait for the win screen or a way out.
void MissionSetup::HideUntilSetUp() {
  Show(c_.LevelSpawner, false);
  Show(c_.PlayerMain, false);
  EnableCanvas(c_.GameplayCanvas, false);
  for (const Ref<GameObject>* hidden :
       {&c_.minimap, &c_.CustomRateUsPanel, &c_.CustomRateUsPanelThanks, &c_.GiftGunPanel, &c_.DoubleRewardRecievedPanel,
        &c_.CongradulationsPanel, &c_.TapToContinueNext, &c_.TapToContinueHome, &c_.TapToContinueRestart})
    Show(*hidden, false);
}

void MissionSetup::ReadMission() {
  PrefStore& prefs = c_.engine().prefs();
  // A missing key reads as 0, so the first start counts as the tutorial; the -1 written then makes
  // later starts ordinary ones.
  if (prefs.GetInt(prefkeys::Tutorial, 0) == -1) {
    c_.isTutorial = false;
  } else {
    c_.isTutorial = true;
    prefs.SetInt(prefkeys::Tutorial, -1);
  }

  // Any other stored mode leaves the scene's own mission number.
  if (const std::optional<MissionMode> mode = c_.StoredMode()) {
    if (*mode == MissionMode::Classic)
      c_.engine().log().Info("Classic Mode");
    else
      c_.engine().log().Info("Time Trial Mode Level Number: " +
                             std::to_string(Progress(prefs).MissionNumber(MissionMode::TimeTrial)));
    c_.levelNumber = Progress(prefs).MissionToPlay(*mode);
  }
}

// Mission n uses entry n - 1, so 1 up to the table size fits: with 30 entries 30 is hosted and 31
// is not. The lower bound is tested separately because 0 would pass the size test. Time trial also
// needs a timer entry, which classic does without.
bool MissionSetup::HostsMission() const {
  const int n = c_.levelNumber;
  const auto fits = [n](std::size_t size) { return n >= 1 && static_cast<std::size_t>(n) <= size; };
  if (!fits(c_.TotalEnemies.size()) || !fits(c_.playerMain.size()) || !fits(c_.levelSpawn.size())) return false;
  if (c_.IsTimeTrialMode() && c_.TimeModeManager && !fits(c_.TimeModeManager->LevelTimerAmount.size())) return false;
  return true;
}

void MissionSetup::LeaveForUnhostedMission() {
  // A stored mission number past this scene's tables (a time trial won after its last mission):
  // nothing can be set up for it, so the player goes back to the menu to choose again.
  unhosted_ = true;
  // The stored counters are not reset on this path, so a PlayerKill of 1 from an earlier mission
  // could otherwise start a loss while the menu loads.
  c_.failOnce = false;
  c_.engine().log().Warning("Mission " + std::to_string(c_.levelNumber) + " is not one of the " +
                         std::to_string(c_.TotalEnemies.size()) + " missions of this scene; back to the main menu");
  c_.engine().LoadScene(scenes::kMainMenu);
}

void MissionSetup::HandOver() {
  c_.engine().log().Info("OnStartClick Called");
  Show(c_.LevelSpawner, true);
  Show(c_.PlayerMain, true);
  EnableCanvas(c_.GameplayCanvas, true);
  Show(c_.minimap, true);
  if (GameObject* map = c_.minimap.get())
    if (Minimap* kit = map->GetComponentInChildren<Minimap>(true)) kit->FindTarget();

  c_.StartSequence(waitCamera());
  c_.StartSequence(EnableExtraCanvases());

  c_.engine().time().SetTimeScale(1);
  c_.onceTimeStart = true;

  // SetClearFlag runs when the image is fully black, 2.5 seconds in, so its change happens out of
  // sight.
  if (c_.BlackImage)
    Tween::Sequence(c_.engine())
        .Append(Tween::Fade(*c_.BlackImage, 1, kFadeSeconds)
                    .OnComplete(BindHandler(&c_, &GameplayControl::SetClearFlag)))
        .Append(Tween::Fade(*c_.BlackImage, 0, kFadeSeconds));

  if (c_.IsClassicMode()) {
    if (c_.TimeModeManager) c_.TimeModeManager->decreaseTimer = false;
  }
  if (c_.IsTimeTrialMode()) {
    if (c_.TimeModeManager) c_.TimeModeManager->StartTimer();
  }

  if (c_.levelNumber == 3) Show(c_.Level_3_Heli, true);
  if (c_.levelNumber == 4) Show(c_.Level_4_Helicopter, true);
  ReportCutSceneEnd();
}

// Odd missions get SmallEnv with thinner fog, even ones BigEnv with denser fog: mission 3 uses
// density 0.008, mission 4 uses 0.01.
void MissionSetup::ApplyEnvironment() {
  struct Preset {
    const char* ambient;
    const char* fog;
    float fogDensity;
  };
  const bool odd = (c_.levelNumber & 1) != 0;
  const Preset preset = odd ? Preset{"#B9BCA0", "#60788D", 0.008f} : Preset{"#D7B485", "#5E7A65", 0.01f};
  RenderSettings& render = c_.engine().renderSettings();
  // If a colour string does not parse, c_.color keeps its last value and that is applied.
  if (const auto parsed = Color::FromHtml(preset.ambient)) c_.color = *parsed;
  render.ambientLight = c_.color;
  if (const auto parsed = Color::FromHtml(preset.fog)) c_.color = *parsed;
  render.fogColor = c_.color;
  render.fogDensity = preset.fogDensity;

  const Ref<GameObject>& kept = odd ? c_.SmallEnv : c_.BigEnv;
  const Ref<GameObject>& dropped = odd ? c_.BigEnv : c_.SmallEnv;
  Show(kept, true);
  // Destroyed, not hidden, so the other environment cannot be switched to until the scene is
  // loaded again.
  if (GameObject* other = dropped.get()) c_.engine().Destroy(other);
}

void MissionSetup::ShowObjective() {
  SetText(c_.levelObject, "Mission " + std::to_string(c_.levelNumber));
  // Mission 4 reads (4 - 1) / 2 + 3 = 4 kills and mission 60 reads 29 + 3 = 32, by integer
  // division. Past 60 the objective text is left as it is.
  if (c_.levelNumber >= 1 && c_.levelNumber <= 60)
    SetText(c_.objective, "Kill " + std::to_string(ObjectiveKills(c_.levelNumber)) + " Terrorist");
}

void MissionSetup::ApplySound() {
  // A switch the store holds no valid value for is left as the scene has it.
  const PrefStore& prefs = c_.engine().prefs();
  if (const std::optional<bool> sound = AudioSettings::Sound(prefs)) {
    c_.engine().audio().SetListenerVolume(AudioSettings::ListenerVolume(*sound));
    Show(c_.soundOn, *sound);
    Show(c_.soundOff, !*sound);
  }
  if (const std::optional<bool> music = AudioSettings::Music(prefs)) {
    // Music is switched by showing or hiding its object, apart from the listener volume that the
    // sound switch sets.
    Show(c_.bgMusic, *music);
    Show(c_.musicOn, *music);
    Show(c_.musicOff, !*music);
  }
}

void MissionSetup::ClearWithSkybox() {
  if (!CameraController::instance) return;
  if (Camera* camera = CameraController::instance->mainCamera.get()) camera->clearFlags = CameraClearFlags::Skybox;
}

void MissionSetup::ApplyDebugLevel() {
  c_.levelNumber = c_.isDebugLevel ? c_.DebugLevel : Progress(c_.engine().prefs()).MissionNumber(MissionMode::Classic);
}

void MissionSetup::ArmMission() {
  c_.onceTimeStart = false;
  if (!HostsMission()) {
    // A level script changed the mission number under a running scene; nothing to arm.
    LeaveForUnhostedMission();
    return;
  }
  const auto index = static_cast<std::size_t>(c_.levelNumber - 1);
  // Replaces the -1 from Start, which makes a win possible for the first time.
  c_.engine().prefs().SetInt(prefkeys::TotalEnemies, c_.TotalEnemies[index]);
  Show(c_.playerMain[index], true);
  c_.StartSequence(waitLevelStart());
}

void MissionSetup::ReportStart() {
  const EventParams params{{"level", c_.levelNumber}, {"TimeTriallevel", c_.levelNumber}};
  // An empty mode equals neither value below, so nothing is sent without a valid stored mode.
  const std::optional<MissionMode> mode = c_.StoredMode();
  if (mode == MissionMode::Classic) AnalyticsReport::Send(c_.engine(), "GameStartv", params, SdkParameter{"level", c_.levelNumber});
  else if (mode == MissionMode::TimeTrial)
    AnalyticsReport::Send(c_.engine(), "TimeTrialGameStartv", params, SdkParameter{"TimeTriallevel", c_.levelNumber});
}

void MissionSetup::ReportCutSceneEnd() {
  // Missions other than 1 and 4 report nothing here.
  if (c_.levelNumber == 4) {
    AnalyticsReport::Send(c_.engine(), "CutSceneEndV", {{"level", 4}}, SdkParameter{"level", 4});
  } else if (c_.levelNumber == 1) {
    AnalyticsReport::Send(c_.engine(), "CutSceneEndV", {{"level", 1}, {"TimeTriallevel", 1}}, SdkParameter{"level", 1});
    // Send carries one SDK parameter, so the second one for mission 1 goes out in a call to the
    // SDK alone.
    AnalyticsReport::ToSdk(c_.engine(), AnalyticsReport::EventName(c_.engine(), "CutSceneEndV"),
                           SdkParameter{"TimeTriallevel", 1});
  }
}

Sequence MissionSetup::waitCamera() {
  co_await WaitForRealSeconds(kCameraWait);
  // Looked up after the wait; without a CameraController the reference becomes empty, and the code
  // that sets the far clip then skips it.
  c_.mainCamera = CameraController::instance ? CameraController::instance->mainCamera : Ref<Camera>();
  Show(c_.loadingPanel, false);
  Show(c_.minimap, true);
}

// Shows just the objects. Pause, waitFail and LevelClearCouroutine enable the canvases later, and
// an enabled canvas on a hidden object would not be seen.
Sequence MissionSetup::EnableExtraCanvases() {
  co_await WaitForRealSeconds(kExtraCanvasesWait);
  ShowObjectOf(c_.WinCanvas, true);
  ShowObjectOf(c_.PauseCanvas, true);
  ShowObjectOf(c_.LoseCanvas, true);
}

Sequence MissionSetup::waitLevelStart() {
  // Lets the frame in which ArmMission showed the player finish before the level's spawn comes on.
  co_await EndOfFrame();
  Show(c_.levelSpawn[static_cast<std::size_t>(c_.levelNumber - 1)], true);
  c_.totalEnemies = c_.engine().prefs().GetInt(prefkeys::TotalEnemies, 0);
  // A re-arm (the intro's hand-over) can meet a win in the frame it waits for: the won mission
  // must not be winnable, and paid, a second time.
  c_.winOnce = !c_.isCleared;
  // Raised last, once the enemy total and winOnce are in place for CheckWin.
  c_.allowUpdate = true;
}

}  // namespace ms
