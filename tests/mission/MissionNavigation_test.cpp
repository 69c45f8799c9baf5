/*
 * Drives the mission controller through pausing, focus changes, leaving, skipping, settings and
 * links, and checks the state each step leaves behind. A test stores its preferences, builds a
 * scene with LoadMission, calls controller handlers directly or through the handler table, then
 * reads back preferences, screens, time scale, volume and recorded events. Preferences come first
 * because the mode and mission number are taken from them. Timed screens are checked by running
 * the engine to just before and just after the expected moment. Tests that loop over cases load a
 * new mission in each turn and reset the preferences they measure, since stored values would
 * otherwise carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MissionTestScene.h"
#include "economy/EconomyTable.h"
#include "mission/GameplayControl.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/core/Rendering.h"

namespace ms {
namespace {

// Adds to the shared scene fixture a loader for a numbered mission and short readers for the
// engine state that pausing and leaving change. The readers ask the engine or the controller at
// each call, so they follow the scene that is loaded at that moment.
class GameplayControlNavigationTest : public MissionTestScene {
 protected:
  // Given to the controller in LoadMission and compared again in the link tests, so the expected
  // address and the configured one cannot drift apart.
  static constexpr const char* kDeveloperPage = "https://store.example/developer?id=Us";

  // Mission `n` of `mode` (0 classic, 1 time trial) in a scene of 90 missions, with a camera the
  // controller is handed as its first-person camera.
  void LoadMission(int mode, int n) {
    // Mode and number must be stored before Load builds the scene. The two modes keep separate
    // counters: mode 0 with n = 3 writes "LevelCount", mode 1 with n = 4 writes
    // "TimeTrialLevelCount", and the other counter is left as it was.
    engine.prefs().SetInt("TimeMode", mode);
    engine.prefs().SetInt(mode == 0 ? "LevelCount" : "TimeTrialLevelCount", n);
    Load(std::vector<std::int32_t>(90, 3), std::vector<std::int32_t>(60, 100),
         [this](Engine& e) { camera = &e.CreateObject("FPSCamera").AddComponent<Camera>(); });
    control().developerPageAddress = kDeveloperPage;
    // Delays measured in the tests start after these 4.6 seconds, not at the scene's start.
    engine.RunSeconds(4.6);  // the pause, win and lose screens' objects are up
    control().mainCamera = camera;  // after the controller's own look-up at 3 s found no camera rig
  }
  float TimeScale() { return engine.time().timeScale(); }
  float Volume() { return engine.audio().listenerVolume(); }
  // The canvas has two switches, the component's enabled flag here and its object's active flag in
  // PauseCanvasShown. They are read separately because OnResume clears both while OnResumeOut
  // clears the flag alone.
  bool PauseCanvasEnabled() { return control().PauseCanvas->enabled(); }
  bool PauseCanvasShown() { return control().PauseCanvas->gameObject().activeSelf(); }
  // Returns pointers to the recorded entries rather than copies, in recording order, and an empty
  // list if the name was not sent. Read them at once instead of keeping them while more events are
  // recorded.
  std::vector<const RecordedSdkEvent*> SdkEvents(const std::string& name) {
    std::vector<const RecordedSdkEvent*> found;
    for (const auto& event : engine.analyticsRecorder().sdkEvents())
      if (event.name == name) found.push_back(&event);
    return found;
  }
  // The cast is to a reference, so an engine running on other services throws std::bad_cast here
  // instead of yielding a null pointer.
  HeadlessServices& services() { return dynamic_cast<HeadlessServices&>(engine.services()); }

  // Set by the scene builder on each LoadMission and null before the first. The scene object owns
  // the camera, so the pointer belongs to the latest scene alone.
  Camera* camera = nullptr;
};

// --- Pause ----------------------------------------------------------------------------------------

TEST_F(GameplayControlNavigationTest, PauseFreezesTheMissionBehindThePauseScreenAndItsAdCover) {
  LoadMission(0, 3);
  // This object is made by hand and must be assigned before OnPause, which is the call that has to
  // hide it.
  GameObject& healthBars = engine.CreateObject("HealthbarRoot");
  control().HealthbarRoot = &healthBars;
  control().OnPause();

  EXPECT_TRUE(control().isPaused);
  EXPECT_FALSE(Shown(control().HudSystem));
  EXPECT_FALSE(Shown(control().minimap));
  EXPECT_FALSE(healthBars.activeSelf());
  EXPECT_FALSE(control().HudSystemScript->enabled());
  EXPECT_TRUE(PauseCanvasShown());
  EXPECT_TRUE(PauseCanvasEnabled());
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(Volume(), 0);
  // With the far plane at 1 the camera draws almost nothing behind the pause screen. Resuming puts
  // it back to 850.
  EXPECT_EQ(camera->farClipPlane, 1);
  EXPECT_TRUE(Shown(control().LoadingAd_Panel));
  EXPECT_EQ(control().LoadingAd_PanelText->text, "Loading Ad");
  // A pause is reported on two channels. The engine event carries the mission number, while the
  // SDK event of the same name is sent once with no parameter.
  const RecordedEngineEvent* report = LastEvent("OnPauseV12");
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->params, (EventParams{{"level", 3}}));
  ASSERT_EQ(SdkEvents("OnPauseV12").size(), 1u);
  EXPECT_EQ(SdkEvents("OnPauseV12")[0]->parameter, std::nullopt);

  // The ad break counts real seconds, so it ends although the game stands still.
  engine.RunSeconds(3.4);
  // The cover is still up at 3.4 s and gone at 3.6 s, so its end is pinned to a 0.2 s window. The
  // time scale stays 0 afterwards: the end of the ad break does not resume the mission.
  EXPECT_TRUE(Shown(control().LoadingAd_Panel));
  engine.RunSeconds(0.2);
  EXPECT_FALSE(Shown(control().LoadingAd_Panel));
  EXPECT_EQ(TimeScale(), 0);
}

TEST_F(GameplayControlNavigationTest, ResumeRestoresPlayAndTheSoundSetting) {
  // Stored before loading so that the resume has a sound setting to restore. With "Sound" at 1 the
  // listener returns to 0.7, not to the full 1.0 that regaining focus gives.
  engine.prefs().SetInt("Sound", 1);
  LoadMission(0, 3);
  GameObject& healthBars = engine.CreateObject("HealthbarRoot");
  control().HealthbarRoot = &healthBars;
  control().OnPause();
  control().OnResume();

  EXPECT_FALSE(control().isPaused);
  EXPECT_TRUE(Shown(control().minimap));
  EXPECT_TRUE(Shown(control().HudSystem));
  EXPECT_TRUE(healthBars.activeSelf());
  EXPECT_TRUE(control().HudSystemScript->enabled());
  // A full resume turns off both the canvas component and its object, so both flags are checked.
  EXPECT_FALSE(PauseCanvasEnabled());
  EXPECT_FALSE(PauseCanvasShown());
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FLOAT_EQ(Volume(), 0.7f);
  EXPECT_EQ(camera->farClipPlane, 850);
  ASSERT_NE(LastEvent("OnResumeV12"), nullptr);
  EXPECT_EQ(LastEvent("OnResumeV12")->params, (EventParams{{"level", 3}}));
}

// OnResumeOut restores time, maps and camera like OnResume, but differs in three ways: the pause
// object stays active, the HUD script stays disabled and no resume event is recorded.
TEST_F(GameplayControlNavigationTest, ResumeOutResumesQuietlyAndKeepsThePauseScreensObject) {
  LoadMission(0, 3);
  control().OnPause();
  control().OnResumeOut();
  EXPECT_FALSE(control().isPaused);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_TRUE(Shown(control().minimap));
  EXPECT_TRUE(Shown(control().HudSystem));
  EXPECT_FALSE(PauseCanvasEnabled());
  EXPECT_TRUE(PauseCanvasShown());
  EXPECT_FALSE(control().HudSystemScript->enabled()) << "the HUD manager is left as the pause set it";
  EXPECT_EQ(camera->farClipPlane, 850);
  EXPECT_EQ(EventCount("OnResumeV12"), 0);
}

// At a scale of 0.00001 one game second takes 100,000 real seconds, so play looks frozen while
// isPaused stays false. The screen, sound, minimap and camera still change as in a real pause.
TEST_F(GameplayControlNavigationTest, NearFreezeSlowsTheGameWithoutPausingIt) {
  LoadMission(0, 3);
  control().OnffffffOut();
  EXPECT_FALSE(control().isPaused);
  EXPECT_FLOAT_EQ(TimeScale(), 0.00001f);
  EXPECT_EQ(Volume(), 0);
  EXPECT_TRUE(PauseCanvasEnabled());
  EXPECT_FALSE(Shown(control().minimap));
  EXPECT_EQ(camera->farClipPlane, 1);
}

// --- Focus ----------------------------------------------------------------------------------------

TEST_F(GameplayControlNavigationTest, FocusRegainedInPlayComesBackAtFullVolumeWhateverTheSettings) {
  // Both settings are off so that the later volume of 1.0 and the active music object can only
  // come from the focus handler, which does not consult them.
  engine.prefs().SetInt("Sound", 0);
  engine.prefs().SetInt("Music", 0);
  LoadMission(0, 3);
  control().OnApplicationFocus(false);
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(Volume(), 0);
  EXPECT_FALSE(Shown(control().bgMusic));
  EXPECT_FALSE(Shown(control().minimap));
  EXPECT_EQ(camera->farClipPlane, 1);

  control().OnApplicationFocus(true);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Volume(), 1.0f);
  EXPECT_TRUE(Shown(control().bgMusic));
  EXPECT_TRUE(Shown(control().minimap));
  EXPECT_EQ(camera->farClipPlane, 850);
}

TEST_F(GameplayControlNavigationTest, FocusRegainedWhilePausedStaysFrozenUnderThePauseScreen) {
  LoadMission(0, 3);
  control().OnPause();
  control().OnApplicationFocus(false);
  // Switched off by hand after the pause, so that finding it enabled below proves that regaining
  // focus turns it on again.
  control().PauseCanvas->SetEnabled(false);
  control().OnApplicationFocus(true);
  EXPECT_TRUE(control().isPaused);
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(Volume(), 0);
  EXPECT_TRUE(PauseCanvasEnabled());
  EXPECT_FALSE(Shown(control().minimap));
  EXPECT_EQ(camera->farClipPlane, 1);
}

// Over an end screen, regaining focus restores the time scale and the music object only. Volume 0,
// the hidden minimap and the far plane of 1 stay as the loss of focus set them.
TEST_F(GameplayControlNavigationTest, FocusRegainedOverTheWinOrLoseScreenOnlyUnfreezesTheGame) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "win screen" : "lose screen");
    LoadMission(0, 3);
    (win ? control().WinCanvas : control().LoseCanvas)->SetEnabled(true);
    // Enabled by hand so that the check below can see the focus handler switch it off. Without
    // this the canvas might have been off all along.
    control().PauseCanvas->SetEnabled(true);
    control().OnApplicationFocus(false);
    control().OnApplicationFocus(true);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(Shown(control().bgMusic));
    EXPECT_FALSE(PauseCanvasEnabled());
    EXPECT_FALSE(Shown(control().minimap));
    EXPECT_EQ(Volume(), 0);
    EXPECT_EQ(camera->farClipPlane, 1);
  }
}

// --- Navigation -----------------------------------------------------------------------------------

TEST_F(GameplayControlNavigationTest, HomeAndRestartFirstHideTheScreensAndAskForATap) {
  // Pairs a handler with the overlay it must open, as member pointers. They are applied to
  // control() inside the loop, so they reach the controller of the mission just loaded.
  struct Case {
    const char* name;
    void (GameplayControl::*handler)();
    Ref<GameObject> GameplayControl::*overlay;
  };
  for (const Case& c : {Case{"Home", &GameplayControl::OnMainMenu, &GameplayControl::TapToContinueHome},
                        Case{"Restart", &GameplayControl::OnRestart, &GameplayControl::TapToContinueRestart}}) {
    SCOPED_TRACE(c.name);
    LoadMission(0, 3);
    // Read after loading and before the handler, so the comparison covers the handler's own effect
    // and nothing the scene did while starting.
    const int gold = Pref("gold");
    (control().*c.handler)();
    EXPECT_FALSE(control().WinCanvas->gameObject().activeSelf());
    EXPECT_FALSE(control().LoseCanvas->gameObject().activeSelf());
    EXPECT_FALSE(PauseCanvasShown());
    EXPECT_TRUE(Shown(control().*c.overlay));
    EXPECT_EQ(Pref("gold"), gold) << "the bonus comes with the tap";
  }
}

// Leaving for the menu takes two calls: OnMainMenu opens the overlay and TapToContinue_Home pays
// and starts the wait. The tap adds 400, taking gold from 100 to 500.
TEST_F(GameplayControlNavigationTest, TheHomeTapPaysTheBonusAndWaitsFrozenForTheMenu) {
  engine.prefs().SetInt("gold", 100);
  LoadMission(0, 5);
  control().OnMainMenu();
  control().TapToContinue_Home();
  EXPECT_EQ(Pref("gold"), 500);
  EXPECT_FALSE(Shown(control().TapToContinueHome));
  EXPECT_FALSE(control().GameplayCanvas->gameObject().activeSelf());
  EXPECT_FALSE(control().WinPanel->gameObject().activeSelf());
  // MiniMap and minimap are two separate objects whose names differ only in case, and both must be
  // hidden.
  EXPECT_FALSE(Shown(control().MiniMap));
  EXPECT_FALSE(Shown(control().minimap));
  EXPECT_FALSE(control().HudSystemScript->enabled());
  EXPECT_FALSE(Shown(control().HudSystemScript->playerHudCanvas));
  EXPECT_TRUE(Shown(control().loadingPanel));
  EXPECT_FALSE(Shown(control().bgMusic));
  // The wait runs with game time stopped, so its delays have to count real seconds. A delay in
  // scaled time would not end here.
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(Volume(), 0);
  ASSERT_NE(LastEvent("OnMainMenuV12"), nullptr);
  EXPECT_EQ(LastEvent("OnMainMenuV12")->params, (EventParams{{"level", 5}}));

  // The menu's ad cover comes 2 s into the wait and stays through the interstitial at 4 s.
  engine.RunSeconds(1.9);
  // The checks fall at 1.9, 2.1, 4.1 and 4.3 s after the tap, so the cover must appear between the
  // first two and go between the last two.
  EXPECT_FALSE(Shown(control().LoadingAd_Panel));
  engine.RunSeconds(0.2);
  EXPECT_TRUE(Shown(control().LoadingAd_Panel));
  EXPECT_EQ(TimeScale(), 0);
  engine.RunSeconds(2.0);
  EXPECT_TRUE(Shown(control().LoadingAd_Panel));
  engine.RunSeconds(0.2);
  EXPECT_FALSE(Shown(control().LoadingAd_Panel));
}

// Runs in time trial mode to show that the restart keeps that mode's counter at 4. Unlike the way
// home, game time keeps running at scale 1 during the wait.
TEST_F(GameplayControlNavigationTest, TheRestartTapPaysTheBonusAndKeepsTheMissionNumber) {
  engine.prefs().SetInt("gold", 0);
  LoadMission(1, 4);
  control().OnRestart();
  control().TapToContinue_Restart();
  EXPECT_EQ(Pref("gold"), 400);
  EXPECT_EQ(Pref("TimeTrialLevelCount"), 4);
  EXPECT_FALSE(Shown(control().TapToContinueRestart));
  EXPECT_FALSE(control().LoseCanvas->gameObject().activeSelf());
  EXPECT_FALSE(control().HudSystemScript->enabled());
  EXPECT_TRUE(Shown(control().loadingPanel));
  EXPECT_EQ(TimeScale(), 1);
  ASSERT_NE(LastEvent("OnRestartV12"), nullptr);
  EXPECT_EQ(LastEvent("OnRestartV12")->params, (EventParams{{"level", 4}}));
  engine.RunSeconds(2.1);
  EXPECT_TRUE(Shown(control().LoadingAd_Panel));
}

TEST_F(GameplayControlNavigationTest, NextStoresTheFollowingMissionAndChoosesWhereLeavingGoes) {
  // One finished mission and the route expected after it. The stored number rises by one in every
  // row, even where the route leads to the menu.
  struct Case {
    int mode;
    int mission;
    const char* key;
    bool next;     // the gameplay scene again, not the menu
    bool overlay;  // even missions pass through the tap-to-continue overlay
  };
  // Classic 89 still goes on to the gameplay scene, while classic 90 stores 91 and goes to the
  // menu. Time trial 60 stores 61 and goes on. The overlay depends on parity alone: 7 and 89 skip
  // it, 8, 60 and 90 show it.
  for (const Case& c : {Case{0, 7, "LevelCount", true, false}, Case{0, 8, "LevelCount", true, true},
                        Case{0, 89, "LevelCount", true, false}, Case{0, 90, "LevelCount", false, true},
                        Case{1, 7, "TimeTrialLevelCount", true, false},
                        Case{1, 60, "TimeTrialLevelCount", true, true}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " mission " + std::to_string(c.mission));
    engine.prefs().SetInt("gold", 0);
    LoadMission(c.mode, c.mission);
    control().OnWinNext();
    EXPECT_EQ(Pref(c.key), c.mission + 1);
    EXPECT_EQ(control().next, c.next);
    EXPECT_TRUE(engine.log().Contains("OnWinNext LevelNumber: " + std::to_string(c.mission)));
    EXPECT_FALSE(control().WinPanel->gameObject().activeSelf());
    EXPECT_EQ(Shown(control().TapToContinueNext), c.overlay);
    EXPECT_EQ(Shown(control().loadingPanel), !c.overlay) << "odd missions leave at once";
    // No row pays here. Even missions are still waiting for the tap that brings the bonus, and odd
    // ones leave without it.
    EXPECT_EQ(Pref("gold"), 0);
  }
}

TEST_F(GameplayControlNavigationTest, TheNextTapPaysTheBonusAndCoversFromFourSecondsForTheAd) {
  engine.prefs().SetInt("gold", 0);
  // Mission 8 is even, so OnWinNext stops at the overlay and the tap below has something to
  // answer.
  LoadMission(0, 8);
  control().OnWinNext();
  control().TapToContinue_Next();
  EXPECT_EQ(Pref("gold"), 400);
  EXPECT_FALSE(Shown(control().TapToContinueNext));
  EXPECT_TRUE(Shown(control().loadingPanel));
  EXPECT_EQ(TimeScale(), 1);
  // The checks fall at 3.9, 4.1, 5.2 and 5.3 s after the tap: the cover appears around 4 s and is
  // gone just after 5.2 s.
  engine.RunSeconds(3.9);
  EXPECT_FALSE(Shown(control().LoadingAd_Panel));
  engine.RunSeconds(0.2);
  EXPECT_TRUE(Shown(control().LoadingAd_Panel));
  engine.RunSeconds(1.1);
  EXPECT_TRUE(Shown(control().LoadingAd_Panel));
  engine.RunSeconds(0.1);
  EXPECT_FALSE(Shown(control().LoadingAd_Panel));
  // Checked again once the wait is over, so a bonus paid a second time by the ad step would show
  // up as 800.
  EXPECT_EQ(Pref("gold"), 400);
}

// --- Skipping a lost mission ----------------------------------------------------------------------

TEST_F(GameplayControlNavigationTest, SkipLevelSpendsTheButtonAndReportsTheMission) {
  LoadMission(0, 6);
  control().SkipLevel();
  // The button is disabled by the press itself, so it cannot be pressed again while the ad is
  // pending.
  EXPECT_FALSE(control().SkipLevelButton->interactable);
  ASSERT_NE(LastEvent("OnSkipLevelV12"), nullptr);
  EXPECT_EQ(LastEvent("OnSkipLevelV12")->params, (EventParams{{"level", 6}}));
  ASSERT_EQ(SdkEvents("OnSkipLevelV12").size(), 1u);
  // Here the SDK event carries the mission number too, unlike the pause report, whose SDK event
  // has no parameter.
  EXPECT_EQ(SdkEvents("OnSkipLevelV12")[0]->parameter, (SdkParameter{"level", 6}));
  EXPECT_EQ(Pref("LevelCount"), 6) << "nothing moves until the ad is watched";
}

TEST_F(GameplayControlNavigationTest, AWatchedSkipPaysItsRewardMarksTheMissionAndSetsTheChapter) {
  struct Case {
    // The mode decides which counter and which cleared key the skip may write. Both modes are
    // tested with the same mission numbers because their limits differ: classic pays up to mission
    // 60, time trial up to 30.
    int mode;
    int mission;
    int reward;
    std::optional<int> chapter;  // none: "Chapter" stays unwritten
  };
  // The rows sit on the edges where the result changes. The chapter is 2 at 10 to 19, 3 at 20 to
  // 29 and 1 at 30, is left unwritten at 31 to 39, then in classic mode becomes 2 at 40, 3 at 50
  // and 1 at 60. Classic 61 and time trial 31 pay nothing.
  const Case cases[] = {
      {0, 1, 200, {}},   {0, 9, 480, {}},  {0, 10, 500, 2},  {0, 12, 525, 2},  {0, 19, 590, 2},
      {0, 20, 595, 3},   {0, 29, 680, 3},  {0, 30, 700, 1},  {0, 31, 700, {}}, {0, 35, 700, {}},
      {0, 39, 700, {}},  {0, 40, 700, 2},  {0, 49, 700, 2},  {0, 50, 700, 3},  {0, 59, 700, 3},
      {0, 60, 700, 1},   {0, 61, 0, {}},   {0, 90, 0, {}},   {1, 1, 200, {}},  {1, 12, 525, 2},
      {1, 19, 590, 2},   {1, 20, 595, 3},  {1, 29, 680, 3},  {1, 30, 700, 1},  {1, 31, 0, {}},
      {1, 45, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " mission " + std::to_string(c.mission));
    engine.prefs().SetInt("gold", 50);
    // Classic mission 12 is marked under "level12" and time trial mission 12 under
    // "TimeTrialLevel12". The same number in the other mode is kept in `other` to prove that it
    // stays unmarked.
    const std::string cleared = (c.mode == 0 ? "level" : "TimeTrialLevel") + std::to_string(c.mission);
    const std::string other = (c.mode == 0 ? "TimeTrialLevel" : "level") + std::to_string(c.mission);
    // Preferences outlive a turn of the loop, so a key written by an earlier row would make the
    // HasKey checks below meaningless.
    for (const std::string& key : {std::string("Chapter"), cleared, other}) engine.prefs().DeleteKey(key);
    LoadMission(c.mode, c.mission);
    control()._SkipLevel();
    // Gold starts at 50 so that adding can be told from overwriting: classic mission 12 must end
    // at 50 + 525 = 575.
    EXPECT_EQ(Pref("gold"), 50 + c.reward);
    // A mission without a reward is not marked as cleared either. Classic 61 pays 0 and writes no
    // key, yet the counter below still moves to 62.
    EXPECT_EQ(engine.prefs().HasKey(cleared), c.reward > 0);
    EXPECT_FALSE(engine.prefs().HasKey(other));
    // HasKey tells an unwritten chapter from a stored 0, which GetInt with its default of 0 could
    // not.
    EXPECT_EQ(engine.prefs().HasKey("Chapter"), c.chapter.has_value());
    EXPECT_EQ(engine.prefs().GetInt("Chapter", 0), c.chapter.value_or(0));
    EXPECT_EQ(Pref(c.mode == 0 ? "LevelCount" : "TimeTrialLevelCount"), c.mission + 1);
    EXPECT_EQ(control().next, !(c.mode == 0 && c.mission == 90)) << "as after a win";
    EXPECT_TRUE(Shown(control().loadingPanel));
    EXPECT_FALSE(control().LoseCanvas->gameObject().activeSelf());
    EXPECT_FALSE(control().GameplayCanvas->gameObject().activeSelf());
  }
}

TEST_F(GameplayControlNavigationTest, TheSkipRewardIsNotTheWinReward) {
  const EconomyTable economy;
  // Mission numbers start at 1, so 0 and 61 test the two sides just outside the paying range and
  // 60 its last paid mission.
  EXPECT_EQ(economy.SkipReward(0), 0);
  EXPECT_EQ(economy.SkipReward(5), 360);
  EXPECT_EQ(economy.SkipReward(25), 640);
  EXPECT_EQ(economy.SkipReward(60), 700);
  EXPECT_EQ(economy.SkipReward(61), 0);
}

// --- Settings and links ---------------------------------------------------------------------------

TEST_F(GameplayControlNavigationTest, EachSoundIconFlipsItsSettingAndShowsTheOther) {
  // The handlers are named after the icon that is pressed, not after the result: MusicOn is
  // pressed while music is on and turns it off, taking the setting from 1 to 0.
  struct Case {
    const char* name;
    void (GameplayControl::*handler)();
    const char* key;
    int before;
    int after;
  };
  for (const Case& c : {Case{"MusicOn", &GameplayControl::MusicOn, "Music", 1, 0},
                        Case{"MusicOff", &GameplayControl::MusicOff, "Music", 0, 1},
                        Case{"SoundOn", &GameplayControl::SoundOn, "Sound", 1, 0},
                        Case{"SoundOff", &GameplayControl::SoundOff, "Sound", 0, 1}}) {
    SCOPED_TRACE(c.name);
    engine.prefs().SetInt(c.key, c.before);
    LoadMission(0, 3);
    // The pause silences the listener, so the 0.7 expected after SoundOff shows that the handler
    // sets the volume at once, even with the mission still paused.
    control().OnPause();
    (control().*c.handler)();
    EXPECT_EQ(Pref(c.key), c.after);
    const bool on = c.after == 1;
    if (std::string(c.key) == "Music") {
      EXPECT_EQ(Shown(control().bgMusic), on);
      EXPECT_EQ(Shown(control().musicOn), on);
      EXPECT_EQ(Shown(control().musicOff), !on);
    } else {
      EXPECT_FLOAT_EQ(Volume(), on ? 0.7f : 0.0f);
      EXPECT_EQ(Shown(control().soundOn), on);
      EXPECT_EQ(Shown(control().soundOff), !on);
    }
  }
}

TEST_F(GameplayControlNavigationTest, TheFireToggleAndTheSensitivitySliderAreStored) {
  LoadMission(0, 3);
  // SetIsOn notifies listeners, so storing the value also proves that the toggle is wired to the
  // controller. Going off and then on makes both directions a real change.
  control().autoFire->SetIsOn(false);
  EXPECT_EQ(Pref("Fire"), 0);
  EXPECT_EQ(control().fireType, 0);
  control().autoFire->SetIsOn(true);
  EXPECT_EQ(Pref("Fire"), 1);
  EXPECT_EQ(control().fireType, 1);
  control().mouseSlider->SetValue(0.4f);
  // The default of -1 lies outside what the slider was set to, so a key that was not stored fails
  // the check.
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("MouseSensitivity", -1), 0.4f);
}

TEST_F(GameplayControlNavigationTest, LinksOpenTheDeveloperPageOrTheGivenAddressUnchanged) {
  LoadMission(0, 3);
  control().OnMoreGames();
  // The address holds a query and a space on purpose: escaping or trimming would change it.
  // Comparing the whole list also checks the order and that nothing else was opened.
  control().OpenLink("https://example.org/a?b=c d");
  EXPECT_EQ(services().openedUrls, (std::vector<std::string>{kDeveloperPage, "https://example.org/a?b=c d"}));
}

TEST_F(GameplayControlNavigationTest, DisableMiniMapShrinksAndHidesBothMaps) {
  LoadMission(0, 3);
  control().DisableMiniMap();
  EXPECT_FALSE(Shown(control().MiniMap));
  EXPECT_FALSE(Shown(control().minimap));
  // Hiding is checked straight after the call, but the scale only after one engine step.
  engine.Step();
  EXPECT_EQ(control().MiniMap->transform().localScale, Vector3{});
  EXPECT_EQ(control().minimap->transform().localScale, Vector3{});
}

TEST_F(GameplayControlNavigationTest, TheHomeAndRestartReportsChangeNothingElse) {
  // These handlers only send a report. The checks on gold, time scale and overlays guard against
  // confusing them with the handlers that really leave the mission.
  struct Case {
    void (GameplayControl::*handler)();
    const char* event;
  };
  for (const Case& c : {Case{&GameplayControl::Pause_Home, "Pause_HomeV12"},
                        Case{&GameplayControl::Pause_Restart, "Pause_RestartV12"},
                        Case{&GameplayControl::Win_Home, "Win_HomeV12"},
                        Case{&GameplayControl::Win_Restart, "Win_RestartV12"},
                        Case{&GameplayControl::Lose_Home, "Lose_HomeV12"},
                        Case{&GameplayControl::Lose_Restart, "Lose_RestartV12"}}) {
    SCOPED_TRACE(c.event);
    engine.prefs().SetInt("gold", 10);
    LoadMission(0, 3);
    (control().*c.handler)();
    // ASSERT is used because the next line dereferences the result; an EXPECT would carry on with
    // a null pointer.
    ASSERT_NE(LastEvent(c.event), nullptr);
    EXPECT_TRUE(LastEvent(c.event)->params.empty());
    ASSERT_EQ(SdkEvents(c.event).size(), 1u);
    EXPECT_EQ(SdkEvents(c.event)[0]->parameter, std::nullopt);
    EXPECT_EQ(Pref("gold"), 10);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(Shown(control().TapToContinueHome));
    EXPECT_FALSE(Shown(control().TapToContinueRestart));
    EXPECT_TRUE(control().GameplayCanvas->enabled());
  }
}

// Every handler a scene or a scenario can call by name, called so on a fresh classic mission 3
// and seen doing its job (which it had not done before the call).
TEST_F(GameplayControlNavigationTest, EveryNavigationHandlerCalledByNameDoesItsJob) {
  using Check = std::function<bool()>;
  // The helpers below build checks to be run later. They capture the test and a member pointer or
  // value, not the controller itself, because the table is filled before any mission is loaded and
  // each case gets a new controller.
  const auto shown = [this](Ref<GameObject> GameplayControl::*object) {
    return [this, object] { return Shown(control().*object); };
  };
  const auto pref = [this](const char* key, int value) { return [this, key, value] { return Pref(key) == value; }; };
  const auto reported = [this](const char* name) { return [this, name] { return EventCount(name) == 1; }; };
  // Takes the address by value so that the check owns its text. It searches the list instead of
  // comparing it whole, so addresses opened by other cases do not matter.
  const auto opened = [this](std::string address) {
    return [this, address] {
      const auto& urls = services().openedUrls;
      return std::find(urls.begin(), urls.end(), address) != urls.end();
    };
  };
  // One row per handler name. The arguments are strings, as passed to invoke, and an empty
  // `before` means no preparation. Gold targets such as 400 are whole balances, since each case
  // starts from wiped preferences.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void()> before;  // what the player did first, if anything
    Check done;
  } cases[] = {
      {"OnPause", {}, {}, [this] { return control().isPaused && TimeScale() == 0; }},
      {"OnResume", {}, [this] { control().OnPause(); }, [this] { return !control().isPaused && TimeScale() == 1; }},
      {"OnResumeOut", {}, [this] { control().OnPause(); },
       [this] { return !control().isPaused && !PauseCanvasEnabled() && PauseCanvasShown(); }},
      {"OnffffffOut", {}, {}, [this] { return TimeScale() == 0.00001f && PauseCanvasEnabled(); }},
      {"OnMainMenu", {}, {}, shown(&GameplayControl::TapToContinueHome)},
      {"TapToContinue_Home", {}, {}, pref("gold", 400)},
      {"OnRestart", {}, {}, shown(&GameplayControl::TapToContinueRestart)},
      {"TapToContinue_Restart", {}, {}, pref("gold", 400)},
      {"OnWinNext", {}, {}, pref("LevelCount", 4)},
      {"TapToContinue_Next", {}, {}, pref("gold", 400)},
      {"SkipLevel", {}, {}, [this] { return !control().SkipLevelButton->interactable; }},
      {"_SkipLevel", {}, {}, [this] { return Pref("level3") == 1 && Pref("gold") == 300; }},
      {"OnLoseSkip", {}, {}, [this] { return Pref("LevelCount") == 4 && Pref("level3") == 0; }},
      {"MusicOn", {}, [this] { engine.prefs().SetInt("Music", 1); }, pref("Music", 0)},
      {"MusicOff", {}, {}, pref("Music", 1)},
      {"SoundOn", {}, [this] { engine.prefs().SetInt("Sound", 1); }, pref("Sound", 0)},
      {"SoundOff", {}, {}, pref("Sound", 1)},
      {"OnAutoFire", {}, [this] { control().autoFire->SetIsOnWithoutNotify(true); },
       [this] { return Pref("Fire") == 1 && control().fireType == 1; }},
      {"OnMouseSensitivity", {}, [this] { control().mouseSlider->SetValueWithoutNotify(0.5f); },
       [this] { return engine.prefs().GetFloat("MouseSensitivity", 0) == 0.5f; }},
      {"OnMoreGames", {}, {}, opened(kDeveloperPage)},
      {"OpenLink", {"https://example.org/page"}, {}, opened("https://example.org/page")},
      {"DisableMiniMap", {}, {}, [this] { return !Shown(control().minimap) && !Shown(control().MiniMap); }},
      {"Pause_Home", {}, {}, reported("Pause_HomeV12")},
      {"Pause_Restart", {}, {}, reported("Pause_RestartV12")},
      {"Win_Home", {}, {}, reported("Win_HomeV12")},
      {"Win_Restart", {}, {}, reported("Win_RestartV12")},
      {"Lose_Home", {}, {}, reported("Lose_HomeV12")},
      {"Lose_Restart", {}, {}, reported("Lose_RestartV12")},
      {"ShowLoadingAd_Pause", {}, {}, shown(&GameplayControl::LoadingAd_Panel)},
      {"ShowLoadingAd_Admob_With_Large_Banner_Home", {}, {}, shown(&GameplayControl::LoadingAd_Panel)},
      {"ShowLoadingAd_Admob_With_Large_Banner_Restart", {}, {}, shown(&GameplayControl::LoadingAd_Panel)},
      {"ShowLoadingAd_Admob_With_Large_Banner_Next", {}, {}, shown(&GameplayControl::loadingPanel)},
      {"LoadingWait_Home_Next", {}, {}, [this] { return Shown(control().loadingPanel) && TimeScale() == 0; }},
      {"RestartNow", {}, {}, [this] { return Shown(control().loadingPanel) && Volume() == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Wiping everything keeps one case from satisfying the next: four rows expect gold to reach a
    // fixed sum, and a leftover balance would break them.
    engine.prefs().DeleteAll();
    LoadMission(0, 3);
    if (c.before) c.before();
    const auto& table = control().handlers();
    const auto handler = std::find_if(table.begin(), table.end(), [&](const Handler& h) { return h.name == c.name; });
    // Stops the test if the name is missing from the table, since the end iterator must not be
    // dereferenced below.
    ASSERT_NE(handler, table.end());
    // The check has to fail before the call. Otherwise a handler that does nothing would pass
    // because the state already matched.
    EXPECT_FALSE(c.done()) << "done before the call";
    handler->invoke(control(), c.arguments);
    EXPECT_TRUE(c.done());
  }
}

// Leaving a mission is one way: once Home, Restart, Next or a skip has started, any other way
// (a late tap, a reward arriving late) pays nothing, stores nothing, opens no overlay and loads no
// second scene.
TEST_F(GameplayControlNavigationTest, OnceAWayOutHasStartedEveryOtherIsIgnored) {
  // Each way is taken to the point where leaving has really begun. Home and Restart need their tap
  // as well, whereas Next on the odd mission 3 leaves without an overlay, so one call is enough.
  const struct {
    const char* name;
    std::function<void(GameplayControl&)> take;
    int scene;  // the scene it loads
  } ways[] = {{"Home", [](GameplayControl& c) { c.OnMainMenu(); c.TapToContinue_Home(); }, 1},
              {"Restart", [](GameplayControl& c) { c.OnRestart(); c.TapToContinue_Restart(); }, 3},
              {"Next", [](GameplayControl& c) { c.OnWinNext(); }, 3},
              {"Skip", [](GameplayControl& c) { c._SkipLevel(); }, 3}};
  // The scenes the ways load stand empty here; what counts is which loads are asked for.
  engine.RegisterScene(1, "menu", [](Engine&) {});
  engine.RegisterScene(3, "gameplay", [](Engine&) {});
  std::vector<int> loads;
  // Records the scene numbers in load order, so a second load shows up as an extra entry even if
  // it names the same scene.
  engine.AddSceneLoadedListener([&loads](int scene) { loads.push_back(scene); });
  for (const auto& first : ways) {
    for (const auto& later : ways) {
      // The addresses identify the row, so a way is not paired with itself. The four ways give 4 x
      // 3 = 12 ordered pairs, which covers both orders of any two.
      if (&first == &later) continue;
      SCOPED_TRACE(std::string(first.name) + " then " + later.name);
      engine.prefs().DeleteAll();
      LoadMission(0, 3);
      // Cleared after LoadMission so that loads made while building the mission are not counted.
      loads.clear();
      first.take(control());
      // Taken after the first way, which may rightly pay and store: a skip of mission 3 adds 300,
      // marks "level3" and moves the counter to 4. Only changes made by the later way count
      // against it.
      const int gold = Pref("gold"), mission = Pref("LevelCount"), cleared = Pref("level3");
      later.take(control());
      EXPECT_EQ(Pref("gold"), gold);
      EXPECT_EQ(Pref("LevelCount"), mission);
      EXPECT_EQ(Pref("level3"), cleared);
      EXPECT_FALSE(Shown(control().TapToContinueHome) || Shown(control().TapToContinueRestart));
      EXPECT_TRUE(engine.log().Contains(std::string(later.name) + " ignored: the mission is already being left by " +
                                        first.name));
      // Long enough for the delayed load of the first way to happen and for a second one to show
      // itself. The list must then hold exactly one scene, such as 1 after Home.
      engine.RunSeconds(12);
      EXPECT_EQ(loads, std::vector<int>{first.scene});
    }
  }
}

}  // namespace
}  // namespace ms
