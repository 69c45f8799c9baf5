#pragma once
// The mission controller of the gameplay scene: reads the mode and mission number, resets the kill
// counters, sets the mission up and arms it one frame later, then compares the stored counters
// every frame and runs the win or the loss with their screens, rewards and ad breaks. The player
// pauses, leaves for the menu, restarts, goes on or skips through its handlers, each way out
// covered by an ad break on a fixed real-time schedule. Its work is done by the plain classes it
// holds, by what they do: the outcome, the rewards, the ad breaks, the navigation, the settings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MissionModes.h"
#include "foundation/PrefKeys.h"
#include "mission/MissionAdBreaks.h"
#include "mission/MissionNavigation.h"
#include "mission/MissionOutcome.h"
#include "mission/MissionRewards.h"
#include "mission/MissionSettings.h"
#include "mission/MissionSetup.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Rendering.h"
#include "platform/ui/Widgets.h"

namespace ms {

class HudManager;
class PrefStore;
class TimeModeManager;

class GameplayControl final : public Component {
 public:
  static constexpr int kGiftRifle = 2;  // the catalogue rifle given on the win screen
  // The win screen waits off to the right until it slides in.
  static constexpr Vector2 kParkedWinPanel{800, 0};

  // The controller of the current scene, set on creation; other components reach it only here.
  static PerEngine<Ref<GameplayControl>> instance;
  // The store key of the play mode, which Progress reads and writes.
  static inline const std::string _TimeMode_PP{prefkeys::TimeMode};

  // --- Wired by the scene -------------------------------------------------------------------
  // Each canvas has two switches: the canvas (drawn or not) and its object (shown or hidden).
  Ref<Canvas> GameplayCanvas;
  Ref<Canvas> WinCanvas;
  Ref<Canvas> PauseCanvas;
  Ref<Canvas> LoseCanvas;

  Ref<GameObject> PlayerMain;
  Ref<GameObject> HudSystem;
  Ref<GameObject> Environment;
  Ref<GameObject> LevelSpawner;
  Ref<GameObject> bgMusic;
  Ref<GameObject> loadingPanel;
  Ref<GameObject> soundOn;
  Ref<GameObject> soundOff;
  Ref<GameObject> musicOn;
  Ref<GameObject> musicOff;
  Ref<GameObject> minimap;
  Ref<GameObject> MiniMap;
  Ref<GameObject> SmallEnv;
  Ref<GameObject> BigEnv;
  Ref<GameObject> tutorial;
  Ref<GameObject> GiftGunPanel;
  Ref<GameObject> ExtraGoldBar;
  Ref<GameObject> DoubleRewardRecievedPanel;
  Ref<GameObject> CustomRateUsPanel;
  Ref<GameObject> CustomRateUsPanelThanks;
  Ref<GameObject> CongradulationsPanel;
  Ref<GameObject> DoubleRewardButton;
  Ref<GameObject> TapToContinueNext;
  Ref<GameObject> TapToContinueHome;
  Ref<GameObject> TapToContinueRestart;
  Ref<GameObject> Level_3_Heli;
  Ref<GameObject> Level_4_Helicopter;
  Ref<GameObject> LoadingAd_Panel;

  Ref<Button> SkipLevelButton;
  Ref<Slider> mouseSlider;
  Ref<Toggle> autoFire;

  Ref<Text> objective;
  Ref<Text> levelObject;
  Ref<Text> scoreText;
  Ref<Text> totalGoldText;
  Ref<Text> numberEnemies;
  Ref<Text> extraGoldText;
  Ref<Text> doubleRewardPanelText;
  Ref<Text> LoadingAd_PanelText;

  Ref<Image> BlackImage;                // full-screen fade
  Ref<RectTransform> WinPanel;          // win screen, slides in
  Ref<RectTransform> WinPanelButtons;   // its buttons, scale in

  Ref<ms::TimeModeManager> TimeModeManager;  // the time-trial clock
  Ref<HudManager> HudSystemScript;           // the HUD kit's manager

  // Per mission, indexed by mission number - 1; the scene decides how many missions it hosts.
  std::vector<Ref<GameObject>> playerMain;  // the player set-up of each mission
  std::vector<Ref<GameObject>> levelSpawn;  // the enemy group of each mission
  std::vector<std::int32_t> TotalEnemies;   // kills that win each mission

  bool isDebugLevel = false;  // developer override of the mission number (CheckForDebugLevel)
  int DebugLevel = 0;

  // The store's app-details page address up to the application id ("...?id="); a link setting.
  std::string storeDetailsAddress;
  // The developer's page of the store, opened by the more-games button; a link setting.
  std::string developerPageAddress;

  // --- Run-time state -----------------------------------------------------------------------
  int levelNumber = 0;  // current mission number, from 1
  int fireType = 1;     // 1 automatic fire, 0 manual; read from the store on start
  int goldAssign = 0;   // gold paid by the last win or skip in this scene
  int enemiesKilled = 0;
  int totalEnemies = 0;
  int playerKill = 0;
  float timeTook = 0;   // game seconds since the mission started
  Color color;          // scratch while parsing the environment colours
  Ref<Camera> mainCamera;         // the first-person camera; null for the first 3 s
  Ref<GameObject> HealthbarRoot;  // registered by the health-bar kit; may be absent

  bool onceTimeStart = false;     // arm on the next progress step
  bool isCleared = false;         // win confirmed
  bool isPaused = false;
  bool isEndingcutscene = false;  // holds back the automatic win; reset on start, no script sets it
  bool winOnce = false;
  bool failOnce = true;
  bool allowUpdate = false;
  bool next = false;              // leaving: true loads the gameplay scene again, false the menu
  bool isTutorial = false;        // the very first mission ever started

  // --- Lifecycle ----------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

  // --- Set-up -------------------------------------------------------------------------------
  // Hands the mission to the player; the level-1 intro calls it again when it ends.
  void OnStartClick();
  void SetEnvironment();
  void SetObjectiveText();
  void AdjustSound();
  // The fade's midpoint: the first-person camera clears with the skybox from now on.
  void SetClearFlag();
  void CheckForDebugLevel();

  // --- Outcome ------------------------------------------------------------------------------
  void LevelFailed();
  // Starts the win with a congratulations pause of `waitime` real seconds. Once the mission is
  // won a further call (an ending that has played) pays nothing: it only lets a win screen that
  // the ending holds back come `waitime` real seconds later.
  void LevelClear(float waitime);
  // An ending that plays over the won mission holds the win screen back until it calls
  // LevelClear, for at most `seconds` of real time past the congratulations pause.
  void HoldWinScreen(float seconds);
  void AwardBonusAndUnlockNextLevel();
  void ShowLevelClearAds();
  void RefreshTotalCoins();

  // --- Win-screen handlers ------------------------------------------------------------------
  void Get2xReward();
  // The rewarded ad asked for by Get2xReward was watched to the end.
  void _Get2xReward();
  void GiftGun();
  void EquipGiftGun(int can);
  void CustomRate(int stars);

  // --- Pause ---------------------------------------------------------------------------------
  void OnPause();
  void OnResume();
  // Resumes without ad calls or a report, leaving the pause canvas's object shown.
  void OnResumeOut();
  // Near-freezes the game behind the pause canvas; the pause state is unchanged.
  void OnffffffOut();

  // --- Navigation ----------------------------------------------------------------------------
  // Home and Restart each take two taps: the screen's button, then the tap-to-continue overlay.
  void OnMainMenu();
  void TapToContinue_Home();
  void OnRestart();
  void TapToContinue_Restart();
  void OnWinNext();
  void TapToContinue_Next();
  // Asks for the rewarded ad that skips the lost mission.
  void SkipLevel();
  // The skip ad was watched to the end: pays the skip reward and marks the mission cleared.
  void _SkipLevel();
  void OnLoseSkip();

  // --- Settings and links --------------------------------------------------------------------
  // Each icon is the one visible in its state: pressing "on" turns the setting off.
  void MusicOn();
  void MusicOff();
  void SoundOn();
  void SoundOff();
  void OnAutoFire();
  void OnMouseSensitivity();
  void OnMoreGames();
  void OpenLink(std::string url);
  void DisableMiniMap();

  // --- Report-only handlers of the Home and Restart buttons ----------------------------------
  void Pause_Home();
  void Pause_Restart();
  void Win_Home();
  void Win_Restart();
  void Lose_Home();
  void Lose_Restart();

  // --- Sequences ----------------------------------------------------------------------------
  Sequence waitCamera();
  Sequence EnableExtraCanvases();
  Sequence waitLevelStart();
  Sequence waitFail();
  Sequence LevelClearCouroutine(float waitTime);
  Sequence ShowInGameReview();
  Sequence ShowLoadingAd_LevelClear();
  Sequence ShowLoadingAd_Admob_Orvex_With_Large_Banner_Lose();
  Sequence ShowLoadingAd_Pause();
  Sequence ShowLoadingAd_Admob_With_Large_Banner_Home();
  Sequence ShowLoadingAd_Admob_With_Large_Banner_Restart();
  Sequence ShowLoadingAd_Admob_With_Large_Banner_Next();
  // Leaves for the next mission (`next`) or the main menu.
  Sequence LoadingWait_Home_Next();
  Sequence RestartNow();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  // The stored mode, read afresh at each use; nothing for a value that is no mode.
  std::optional<MissionMode> StoredMode() const;
  bool IsClassicMode() const;
  bool IsTimeTrialMode() const;

  friend class MissionAdBreaks;
  friend class MissionNavigation;
  friend class MissionOutcome;
  friend class MissionRewards;
  friend class MissionSettings;
  friend class MissionSetup;

  // The controller's work, by what it does; each reaches the scene's objects through the fields above.
  MissionSetup setup_{*this};
  MissionOutcome outcome_{*this};
  MissionRewards rewards_{*this};
  MissionAdBreaks adBreaks_{*this};
  MissionNavigation navigation_{*this};
  MissionSettings settings_{*this};
};

}  // namespace ms
