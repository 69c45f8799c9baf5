/*
 * Plays missions on a headless engine and checks how GameplayControl sets them up, decides them
 * and shows their outcome. Tests choose mode and mission through stored preferences, load a scene,
 * which also runs its first frame, and then fake kills or a death by writing the counters the
 * controller polls; a further frame is needed before it reacts. The results are read from the
 * preferences, the canvases, the log and the recorded events. One engine serves a whole test, so
 * its store and event history carry over from load to load. A second fixture adds the weapon
 * catalogue for the gift rifle.
 */
#include "mission/GameplayControl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <variant>

#include "MissionTestScene.h"
#include "economy/WeaponCatalogFile.h"
#include "economy/WeaponLoadoutHook.h"
#include "kits/CameraController.h"
#include "platform/headless/HeadlessServices.h"

namespace ms {
namespace {

// The helpers stand in for enemies and player: they write only the preferences that the controller
// polls, so a test must step the engine before it looks for a win or a loss.
class GameplayControlTest : public MissionTestScene {
 protected:
  // Classic mission `n` of a scene of 90 missions that each need `kills`.
  void LoadClassic(int n, std::int32_t kills = 3) {
    engine.prefs().SetInt("TimeMode", 0);
    engine.prefs().SetInt("LevelCount", n);
    Load(std::vector<std::int32_t>(90, kills), std::vector<std::int32_t>(60, 100));
  }
  // The trial number has a key of its own, and the second table gives each trial its time limit in
  // seconds. That table has 60 entries against 90 missions.
  void LoadTimeTrial(int n, std::int32_t kills = 3, std::int32_t limit = 100) {
    engine.prefs().SetInt("TimeMode", 1);
    engine.prefs().SetInt("TimeTrialLevelCount", n);
    Load(std::vector<std::int32_t>(90, kills), std::vector<std::int32_t>(60, limit));
  }
  // Copies the total the controller stored, so it works only after the first frame; before that
  // TotalEnemies is still -1.
  void KillAll() { engine.prefs().SetInt("EnemyKilled", engine.prefs().GetInt("TotalEnemies")); }
  void KillPlayer() { engine.prefs().SetInt("PlayerKill", 1); }
  // A screen counts as shown when its canvas is enabled. Its object being active is not enough,
  // because the objects are switched on after 4.5 s with their canvases still disabled.
  bool WinShown() { return control().WinCanvas->enabled(); }
  // Past the first 4.5 s, once the win, pause and lose screens' objects are shown.
  void PlayUntilTheScreensAreUp() { engine.RunSeconds(4.6); }
  bool LoseShown() { return control().LoseCanvas->enabled(); }
  static EventValue Param(const RecordedEngineEvent& event, const std::string& name) {
    for (const auto& [key, value] : event.params)
      if (key == name) return value;
    // The failure is recorded without ending the test, and the 0 returned is an integer, so a
    // caller that then asks for a float gets an exception from std::get.
    ADD_FAILURE() << "no parameter " << name << " in " << event.name;
    return 0;
  }
  // The recorder keeps the events of earlier loads too, so callers compare with a count taken
  // before or look at the last entry. The pointers lead into the recorder's own list, so a new
  // list is fetched after each load.
  std::vector<const RecordedSdkEvent*> SdkEvents(const std::string& name) {
    std::vector<const RecordedSdkEvent*> found;
    for (const auto& event : engine.analyticsRecorder().sdkEvents())
      if (event.name == name) found.push_back(&event);
    return found;
  }
};

// What the store and the controller show to a component that runs after the controller in the
// first frame.
class FirstFrameProbe final : public Component {
 public:
  void Start() override {
    const PrefStore& prefs = engine().prefs();
    // The default of 9 tells a missing key from one that was reset: the test expects 0, 0 and -1,
    // none of which a missing key could give.
    atStart = {prefs.GetInt("EnemyKilled", 9), prefs.GetInt("PlayerKill", 9), prefs.GetInt("TotalEnemies", 9)};
  }
  void Update() override {
    // Only the first frame is of interest; a later Update would overwrite these values with those
    // of an armed mission.
    if (updated) return;
    updated = true;
    totalInUpdate = engine().prefs().GetInt("TotalEnemies");
    armedInUpdate = GameplayControl::instance->winOnce || GameplayControl::instance->allowUpdate;
    spawnShownInUpdate = GameplayControl::instance->levelSpawn[1]->activeSelf();
  }
  std::array<int, 3> atStart{};
  bool updated = false;
  int totalInUpdate = 0;
  // Both flags begin at the opposite of what the test expects, so a probe whose Update never ran
  // fails the test instead of passing it.
  bool armedInUpdate = true;
  bool spawnShownInUpdate = true;
};

TEST_F(GameplayControlTest, TheFirstFrameResetsTheCountersWritesTheTotalAndArmsOnlyAsItEnds) {
  engine.prefs().SetInt("LevelCount", 2);
  // Leftovers of an earlier mission: without the reset, 7 kills against a total of 6 would count
  // as a win at once.
  engine.prefs().SetInt("EnemyKilled", 7);
  engine.prefs().SetInt("PlayerKill", 1);
  FirstFrameProbe* probe = nullptr;
  // Mission 2 takes the second entry of each table, so the total is 6 and the player and spawn
  // objects at index 1 are the ones shown.
  Load({4, 6, 8}, {}, [&](Engine& e) { probe = &e.CreateObject("Probe").AddComponent<FirstFrameProbe>(); });

  EXPECT_EQ(probe->atStart, (std::array<int, 3>{0, 0, -1})) << "EnemyKilled, PlayerKill, TotalEnemies after start";
  EXPECT_EQ(probe->totalInUpdate, 6) << "armed by the controller's Update of the first frame";
  EXPECT_FALSE(probe->armedInUpdate) << "the win test goes live only at the end of that frame";
  EXPECT_FALSE(probe->spawnShownInUpdate);
  EXPECT_TRUE(control().winOnce);
  EXPECT_TRUE(control().allowUpdate);
  EXPECT_FALSE(control().onceTimeStart);
  EXPECT_EQ(control().totalEnemies, 6);
  EXPECT_TRUE(control().playerMain[1]->activeSelf());
  EXPECT_TRUE(control().levelSpawn[1]->activeSelf());
  EXPECT_FALSE(control().levelSpawn[0]->activeSelf());
  EXPECT_FALSE(control().playerMain[2]->activeSelf());
  EXPECT_EQ(control().numberEnemies->text, "0 / 6");
}

TEST_F(GameplayControlTest, AMissionOfNoEnemiesIsWonOnTheFirstFrameAfterArming) {
  engine.prefs().SetInt("LevelCount", 1);
  // With a total of 0 the kill count already matches it, so only the late arming keeps the win out
  // of the first frame.
  Load({0});
  EXPECT_TRUE(control().winOnce) << "not yet won in the arming frame";
  engine.Step();
  EXPECT_FALSE(control().winOnce);
  EXPECT_TRUE(control().isCleared);
  EXPECT_EQ(Pref("Fail"), 3);
}

TEST_F(GameplayControlTest, OnlyTheVeryFirstMissionEverIsTheTutorial) {
  Load({2, 3});
  EXPECT_TRUE(control().isTutorial);
  EXPECT_EQ(Pref("Tutorial"), -1);
  // The same store is used again, so the -1 left by the first load makes this one an ordinary
  // mission.
  Load({2, 3});
  EXPECT_FALSE(control().isTutorial);
}

TEST_F(GameplayControlTest, AFreshStoreStartsClassicMissionOne) {
  Load({2, 3});
  EXPECT_EQ(control().levelNumber, 1);
  EXPECT_TRUE(engine.log().Contains("Classic Mode"));
  EXPECT_EQ(Pref("TotalEnemies"), 2);
}

TEST_F(GameplayControlTest, TheTimeTrialNumberComesFromItsOwnKey) {
  // The classic key holds a different number on purpose: reading the wrong key would give 1
  // instead of 3.
  engine.prefs().SetInt("LevelCount", 1);
  LoadTimeTrial(3);
  EXPECT_EQ(control().levelNumber, 3);
  EXPECT_TRUE(engine.log().Contains("Time Trial Mode Level Number: 3"));
}

// With no time-trial number stored the mission played is the first, while the log line reads the
// key as every other reader does, as 0.
TEST_F(GameplayControlTest, ATimeTrialWithNoNumberStoredPlaysTheFirstAndLogsZero) {
  engine.prefs().SetInt("TimeMode", 1);
  Load(std::vector<std::int32_t>(90, 3), std::vector<std::int32_t>(60, 100));
  EXPECT_EQ(control().levelNumber, 1);
  EXPECT_TRUE(engine.log().Contains("Time Trial Mode Level Number: 0"));
}

// The objective text goes by mission number and not by the scene's kill table: the scene needs 3
// kills throughout, yet mission 1 reads 2 and mission 60 reads 32. Odd missions keep the small
// environment and even ones the big, each with its own light and fog.
TEST_F(GameplayControlTest, ObjectiveLevelLabelAndEnvironmentFollowTheMissionNumber) {
  const struct {
    int mode, mission;
    const char* objective;
    bool odd;
  } cases[] = {
      {0, 1, "Kill 2 Terrorist", true},   {0, 2, "Kill 3 Terrorist", false}, {0, 3, "Kill 4 Terrorist", true},
      {0, 4, "Kill 4 Terrorist", false},  {0, 7, "Kill 6 Terrorist", true},  {0, 8, "Kill 6 Terrorist", false},
      {0, 59, "Kill 32 Terrorist", true}, {0, 60, "Kill 32 Terrorist", false},
      {0, 61, "Kill the Terrorists", true},  // past the texts: the authored one stays
      {0, 90, "Kill the Terrorists", false}, {1, 5, "Kill 5 Terrorist", true},  {1, 60, "Kill 32 Terrorist", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " mission " + std::to_string(c.mission));
    if (c.mode == 0) LoadClassic(c.mission);
    else LoadTimeTrial(c.mission);
    EXPECT_EQ(control().objective->text, c.objective);
    EXPECT_EQ(control().levelObject->text, "Mission " + std::to_string(c.mission));
    const RenderSettings& render = engine.renderSettings();
    EXPECT_EQ(render.ambientLight, *Color::FromHtml(c.odd ? "#B9BCA0" : "#D7B485"));
    EXPECT_EQ(render.fogColor, *Color::FromHtml(c.odd ? "#60788D" : "#5E7A65"));
    EXPECT_FLOAT_EQ(render.fogDensity, c.odd ? 0.008f : 0.01f);
    EXPECT_EQ(control().color, render.fogColor) << "the scratch colour ends on the fog";
    const Ref<GameObject>& kept = c.odd ? control().SmallEnv : control().BigEnv;
    const Ref<GameObject>& dropped = c.odd ? control().BigEnv : control().SmallEnv;
    EXPECT_TRUE(Shown(kept));
    // A reference to a destroyed object tests as false, whereas a merely hidden object would still
    // test as true.
    EXPECT_FALSE(dropped) << "the other set is destroyed, not hidden";
    EXPECT_EQ(Shown(control().Level_3_Heli), c.mission == 3);
    EXPECT_EQ(Shown(control().Level_4_Helicopter), c.mission == 4);
  }
}

// The settings 0 and 1 switch things off and on; any case with a 2 shows that another value
// touches nothing, so the volume and the authored icons stay. Sound and music are handled apart,
// as the case of sound 1 with music 2 shows.
TEST_F(GameplayControlTest, SoundAndMusicSettingsDriveTheVolumeAndIcons) {
  const struct {
    int sound, music;
    float volume;  // -1: left as it was
  } cases[] = {{1, 1, 0.7f}, {0, 0, 0.0f}, {2, 1, -1}, {1, 2, 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Sound " + std::to_string(c.sound) + " Music " + std::to_string(c.music));
    // A volume that neither setting would produce, so an untouched listener can be told from one
    // set to 0 or 0.7.
    engine.audio().SetListenerVolume(0.42f);
    engine.prefs().SetInt("Sound", c.sound);
    engine.prefs().SetInt("Music", c.music);
    Load({2});
    const GameplayControl& g = control();
    if (c.volume < 0) {
      EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 0.42f);
      EXPECT_TRUE(g.soundOn->activeSelf() && g.soundOff->activeSelf()) << "icons as authored";
    } else {
      EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), c.volume);
      EXPECT_EQ(g.soundOn->activeSelf(), c.sound == 1);
      EXPECT_EQ(g.soundOff->activeSelf(), c.sound == 0);
    }
    if (c.music == 2) {
      EXPECT_TRUE(g.bgMusic->activeSelf() && g.musicOn->activeSelf() && g.musicOff->activeSelf());
    } else {
      EXPECT_EQ(g.bgMusic->activeSelf(), c.music == 1);
      EXPECT_EQ(g.musicOn->activeSelf(), c.music == 1);
      EXPECT_EQ(g.musicOff->activeSelf(), c.music == 0);
    }
  }
}

TEST_F(GameplayControlTest, AutoFireAndSensitivityComeFromTheStore) {
  Load({2});
  EXPECT_EQ(control().fireType, 0) << "Fire absent overrides the constructor's 1";
  EXPECT_FALSE(control().autoFire->isOn());
  EXPECT_FALSE(engine.prefs().HasKey("Fire")) << "showing the setting does not write it";

  engine.prefs().SetInt("Fire", 1);
  engine.prefs().SetFloat("MouseSensitivity", 0.35f);
  // The settings are read while the mission is set up, so new values need another load to show.
  Load({2});
  EXPECT_EQ(control().fireType, 1);
  EXPECT_TRUE(control().autoFire->isOn());
  EXPECT_FLOAT_EQ(control().mouseSlider->value(), 0.35f);
}

// The mode picks the event's name. The engine event carries the mission number under both
// parameter names in either mode, while the SDK event carries one parameter, named after the mode.
TEST_F(GameplayControlTest, TheStartIsReportedPerMode) {
  LoadClassic(7);
  const RecordedEngineEvent* start = LastEvent("GameStartv12");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->params, (EventParams{{"level", 7}, {"TimeTriallevel", 7}}));
  ASSERT_EQ(SdkEvents("GameStartv12").size(), 1u);
  EXPECT_EQ(SdkEvents("GameStartv12")[0]->parameter, (SdkParameter{"level", 7}));

  LoadTimeTrial(9);
  const RecordedEngineEvent* trial = LastEvent("TimeTrialGameStartv12");
  ASSERT_NE(trial, nullptr);
  EXPECT_EQ(trial->params, (EventParams{{"level", 9}, {"TimeTriallevel", 9}}));
  EXPECT_EQ(SdkEvents("TimeTrialGameStartv12").at(0)->parameter, (SdkParameter{"TimeTriallevel", 9}));
}

// An SDK event holds a single parameter, so mission 1, whose engine event has two, is reported to
// the SDK as two events in that order. Mission 4 has one parameter and one SDK event, and mission
// 2 reports nothing.
TEST_F(GameplayControlTest, MissionsOneAndFourReportTheCutSceneEndInEitherMode) {
  const struct {
    int mode, mission;
    EventParams params;
    std::vector<SdkParameter> sdk;
  } cases[] = {
      {0, 1, {{"level", 1}, {"TimeTriallevel", 1}}, {{"level", 1}, {"TimeTriallevel", 1}}},
      {1, 1, {{"level", 1}, {"TimeTriallevel", 1}}, {{"level", 1}, {"TimeTriallevel", 1}}},
      {0, 4, {{"level", 4}}, {{"level", 4}}},
      {1, 4, {{"level", 4}}, {{"level", 4}}},
      {0, 2, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " mission " + std::to_string(c.mission));
    // Earlier cases have left their events in the recorder, so each case is judged by what it adds
    // to these counts.
    const std::size_t engineBefore = static_cast<std::size_t>(EventCount("CutSceneEndV12"));
    const std::size_t sdkBefore = SdkEvents("CutSceneEndV12").size();
    if (c.mode == 0) LoadClassic(c.mission);
    else LoadTimeTrial(c.mission);
    const auto sdk = SdkEvents("CutSceneEndV12");
    if (c.sdk.empty()) {
      EXPECT_EQ(static_cast<std::size_t>(EventCount("CutSceneEndV12")), engineBefore);
      EXPECT_EQ(sdk.size(), sdkBefore);
      continue;
    }
    EXPECT_EQ(static_cast<std::size_t>(EventCount("CutSceneEndV12")), engineBefore + 1);
    EXPECT_EQ(LastEvent("CutSceneEndV12")->params, c.params);
    ASSERT_EQ(sdk.size(), sdkBefore + c.sdk.size());
    for (std::size_t i = 0; i < c.sdk.size(); ++i) EXPECT_EQ(sdk[sdkBefore + i]->parameter, c.sdk[i]);
  }
}

TEST_F(GameplayControlTest, AWinPaysUnlocksAndReportsInBothModes) {
  // The gold in these rows fits 200 plus 50 for each mission number: 250 for mission 1, 700 for
  // mission 10, 3200 for mission 60, alike in both modes.
  const struct {
    int mode, mission, gold;
    const char* unlockKey;
    const char* event;
  } cases[] = {
      {0, 1, 250, "level1", "GameWinv12"},
      {0, 10, 700, "level10", "GameWinv12"},
      {0, 60, 3200, "level60", "GameWinv12"},
      {1, 2, 300, "TimeTrialLevel2", "TimeTrialGameWinv12"},
      {1, 60, 3200, "TimeTrialLevel60", "TimeTrialGameWinv12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unlockKey);
    // Clears the unlock and gold of the previous case, so that a 1 found later comes from this
    // win. It must come before the loaders, which write the mode and mission keys.
    engine.prefs().DeleteAll();
    engine.prefs().SetInt("gold", 100);
    engine.prefs().SetInt("death", 3);
    if (c.mode == 0) LoadClassic(c.mission);
    else LoadTimeTrial(c.mission);
    engine.RunFrames(5);
    KillAll();
    engine.Step();
    EXPECT_EQ(Pref("gold"), 100 + c.gold) << "paid at once, before the congratulations pause";
    EXPECT_EQ(control().goldAssign, c.gold);
    EXPECT_EQ(Pref(c.unlockKey), 1);
    // The same mission in the other mode stays locked.
    EXPECT_EQ(Pref(c.mode == 0 ? "TimeTrialLevel" + std::to_string(c.mission) : "level" + std::to_string(c.mission)),
              0);
    // The win sets the 3 earlier deaths back to 0, and the report below already carries that 0, as
    // a float.
    EXPECT_EQ(Pref("death"), 0);
    EXPECT_EQ(Pref("Fail"), 3);
    EXPECT_EQ(control().scoreText->text, std::to_string(c.gold));
    EXPECT_EQ(control().totalGoldText->text, std::to_string(100 + c.gold));
    EXPECT_FALSE(control().LevelSpawner) << "the spawner is destroyed";
    EXPECT_FALSE(control().TimeModeManager->decreaseTimer);

    const RecordedEngineEvent* win = LastEvent(c.event);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(std::get<std::int32_t>(Param(*win, "level")), c.mission);
    EXPECT_EQ(std::get<std::int32_t>(Param(*win, "TimeTriallevel")), c.mission);
    EXPECT_FLOAT_EQ(std::get<float>(Param(*win, "death")), 0.0f);
    EXPECT_NEAR(std::get<float>(Param(*win, "timeTook")), 6 * engine.frameSeconds(), 1e-4)
        << "the first frame and five more; the winning frame adds its own after the test";
    // Unlike the start report, the SDK event of a win names its parameter level in the time trial
    // too.
    EXPECT_EQ(SdkEvents(c.event).back()->parameter, (SdkParameter{"level", c.mission}));
  }
}

TEST_F(GameplayControlTest, TheTimeTrialWinReportCarriesTheTimeLeft) {
  LoadTimeTrial(4, 3, 20);
  engine.RunSeconds(7.6);
  KillAll();
  engine.Step();
  const float left = std::get<float>(Param(*LastEvent("TimeTrialGameWinv12"), "timeLeft"));
  // A limit of 20 s less the 7.6 s played leaves 12.4 s; the tolerance covers the odd frame around
  // the load and the win.
  EXPECT_NEAR(left, 12.4f, 0.05f);
  engine.RunSeconds(3);
  EXPECT_FLOAT_EQ(control().TimeModeManager->timeLeft, left) << "the clock stopped at the win";
}

TEST_F(GameplayControlTest, TheWinScreenFollowsTheCongratulationsPause) {
  LoadClassic(2);
  // The opening, which takes 4.5 s, is over before the win, so its steps do not fall into the 4 s
  // pause measured below.
  PlayUntilTheScreensAreUp();
  KillAll();
  engine.Step();
  EXPECT_TRUE(Shown(control().CongradulationsPanel));
  EXPECT_FALSE(control().GameplayCanvas->enabled());
  EXPECT_FALSE(control().GameplayCanvas->gameObject().activeSelf());
  EXPECT_FALSE(control().HudSystemScript->playerHudCanvas->activeSelf());
  engine.time().SetTimeScale(0);  // real-time waits run on regardless
  // The two waits lie on either side of the 4 s pause: 3.9 s is too early and 4.1 s is past it.
  engine.RunSeconds(3.9);
  EXPECT_FALSE(WinShown());
  engine.RunSeconds(0.2);
  EXPECT_TRUE(WinShown());
  EXPECT_FALSE(Shown(control().CongradulationsPanel));
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 0);
  EXPECT_FALSE(control().HudSystem->activeSelf());
  EXPECT_FALSE(control().Environment->activeSelf());
  EXPECT_TRUE(Shown(control().tutorial)) << "the first mission ever";
  EXPECT_EQ(Pref("TutorialPlay"), 1);
  EXPECT_TRUE(Shown(control().LoadingAd_Panel)) << "the level-clear ad break is under way";
  EXPECT_EQ(control().LoadingAd_PanelText->text, "Loading Ad");
  engine.RunSeconds(1.7);
  EXPECT_FALSE(Shown(control().LoadingAd_Panel));
}

// An ending played over the won mission (mission 2's helicopter) holds the win screen back until
// it calls LevelClear(1), which pays nothing more: the screen follows 1 s later, never before the
// congratulations pause is over and never more than the ending's length after it.
TEST_F(GameplayControlTest, AnEndingHoldsTheWinScreenBackUntilItEndsAndNoLongerThanItsLength) {
  // Lies far beyond the 13 s loop, so it serves both as an ending that is not reported and as a
  // screen not yet seen.
  constexpr double kNever = 1e9;
  // The screen is due 1 s after the ending, but no earlier than 4 s and no later than 4 plus the
  // ending's length. With a length of 6, an end at 6 gives 7; an end at 2 would give 3 and is
  // raised to 4; an end at 9.5 would give 10.5 and is cut to 10.
  const struct {
    const char* what;
    float hold;        // the ending's length, 0: no ending
    double endsAfter;  // real seconds from the win to the ending's LevelClear(1)
    double shownAfter;
  } cases[] = {{"no ending", 0, kNever, 4},
               {"an ending that plays its 6 s", 6, 6, 7},
               {"an ending on frozen game time", 6, kNever, 10},
               {"an ending shorter than the pause", 6, 2, 4},
               {"an ending that ends late", 6, 9.5, 10},
               {"an ending that ends after the win screen", 6, 12, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The engine is kept from case to case, so gold and unlock are put back; mission 2 then pays
    // 300 and each case ends at 400.
    engine.prefs().SetInt("gold", 100);
    engine.prefs().SetInt("level2", 0);
    const int winsBefore = EventCount("GameWinv12");
    LoadClassic(2);
    KillAll();
    engine.Step();
    const double won = engine.time().realTime();
    ASSERT_TRUE(control().isCleared);
    // The hold comes after the win has been noticed, while the congratulations pause is already
    // running.
    if (c.hold > 0) control().HoldWinScreen(c.hold);
    double shown = kNever;
    while (engine.time().realTime() - won < 13) {
      engine.Step();
      const double after = engine.time().realTime() - won;
      // Calls LevelClear in a single frame: the window is half a frame of 1/30 s long, and the end
      // times in the table fall on whole frames. The small allowance lets a frame count that
      // rounding puts just short of the end time.
      if (after + 1e-6 >= c.endsAfter && after - c.endsAfter < 1.0 / 60) control().LevelClear(1);
      // Keeps the first frame in which the screen is up; later frames must not move it.
      if (WinShown() && shown == kNever) shown = after;
    }
    EXPECT_NEAR(shown, c.shownAfter, 0.04);
    EXPECT_EQ(Pref("gold"), 400) << "paid once, at the win";
    EXPECT_EQ(Pref("level2"), 1);
    EXPECT_EQ(EventCount("GameWinv12") - winsBefore, 1);
  }
}

TEST_F(GameplayControlTest, TutorialPlayCountsOnlyTheFirstWin) {
  // Both wins share one store, so the second finds the tutorial already played: the counter stays
  // at 1 and the panel stays hidden.
  for (int mission : {2, 3}) {
    LoadClassic(mission);
    PlayUntilTheScreensAreUp();
    KillAll();
    engine.Step();
    engine.RunSeconds(4.1);
    EXPECT_EQ(Pref("TutorialPlay"), 1);
    EXPECT_EQ(Shown(control().tutorial), mission == 2) << "isTutorial decides in the end";
  }
}

TEST_F(GameplayControlTest, RatePanelAndReviewDependOnTheMissionNumber) {
  const struct {
    int mission;
    bool ratePanel;
  } cases[] = {{1, true}, {5, true}, {20, true}, {3, false}, {4, false}, {10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mission);
    LoadClassic(c.mission);
    PlayUntilTheScreensAreUp();
    KillAll();
    engine.Step();
    engine.RunSeconds(4.1);
    EXPECT_EQ(Shown(control().CustomRateUsPanel), c.ratePanel);
  }
}

// The loss comes in two steps. The frame that sees the death writes Fail as 2, disarms the death
// test and hides the play canvas; the lose screen, the frozen time and the death count follow 5 s
// later.
TEST_F(GameplayControlTest, ADeathShowsTheLoseScreenFiveSecondsLater) {
  LoadClassic(6);
  engine.RunFrames(3);
  KillPlayer();
  engine.Step();
  EXPECT_EQ(Pref("Fail"), 2);
  EXPECT_FALSE(control().failOnce);
  EXPECT_FALSE(control().GameplayCanvas->enabled());
  EXPECT_FALSE(Shown(control().minimap));
  engine.RunSeconds(4.9);
  EXPECT_FALSE(LoseShown());
  EXPECT_EQ(Pref("death"), 0);
  engine.RunSeconds(0.2);
  EXPECT_TRUE(LoseShown());
  EXPECT_EQ(Pref("death"), 1);
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0);
  EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 0);
  EXPECT_FALSE(control().HudSystem->activeSelf());
  EXPECT_FALSE(WinShown());
}

TEST_F(GameplayControlTest, TheLastEnemyAndThePlayerDyingInOneFrameIsAWin) {
  LoadClassic(4);
  engine.RunFrames(2);
  KillAll();
  KillPlayer();
  engine.Step();
  EXPECT_EQ(Pref("Fail"), 3) << "written 2 by the death test, then 3 by the win test";
  // Long enough for both outcomes, the win screen due after 4 s and the lose screen after 5 s, so
  // a loss still pending would have shown itself.
  engine.RunSeconds(6);
  EXPECT_TRUE(WinShown());
  EXPECT_FALSE(LoseShown());
  EXPECT_EQ(Pref("death"), 0);
  EXPECT_EQ(Pref("level4"), 1);
}

TEST_F(GameplayControlTest, DyingDuringTheCongratulationsPauseLosesNothing) {
  LoadClassic(4);
  KillAll();
  engine.Step();
  engine.RunSeconds(2);
  KillPlayer();
  // The death falls 2 s after the win, so its lose screen would be due at 7 s; the run lasts until
  // 8 s and shows that it does not come.
  engine.RunSeconds(6);
  EXPECT_TRUE(WinShown());
  EXPECT_FALSE(LoseShown());
  EXPECT_EQ(Pref("death"), 0);
  EXPECT_EQ(Pref("Fail"), 2) << "the death is still noted";
}

TEST_F(GameplayControlTest, AWinWhileTheLossIsPendingWins) {
  LoadClassic(4);
  KillPlayer();
  engine.Step();
  engine.RunSeconds(2);
  KillAll();
  // The loss is due 5 s after the death, but the win at 2 s brings up its screen only at about 6
  // s. The pending loss must therefore give way to the win itself, not to a win screen already
  // standing.
  engine.RunSeconds(5);
  EXPECT_TRUE(WinShown());
  EXPECT_FALSE(LoseShown());
  EXPECT_EQ(Pref("death"), 0);
}

TEST_F(GameplayControlTest, ATimeOutLosesWithoutFailAndADeathAfterItCountsTheLossOnce) {
  // A limit of 1 s puts the time-out before the first check at 1.1 s and its lose screen at about
  // 6 s.
  LoadTimeTrial(3, 3, 1);
  engine.RunSeconds(1.1);
  EXPECT_TRUE(control().failOnce) << "a time-out leaves the death test live";
  engine.RunSeconds(2);
  KillPlayer();
  engine.Step();
  EXPECT_EQ(Pref("Fail"), 2);
  engine.RunSeconds(3.1);
  EXPECT_TRUE(LoseShown()) << "5 s after the time-out";
  EXPECT_EQ(Pref("death"), 1);
  // The death came about 3 s in, so its own 5 s wait ends at about 8 s; running past 9 s shows
  // that the loss is not counted again.
  engine.RunSeconds(3);
  EXPECT_EQ(Pref("death"), 1) << "the second wait finds the lose screen up and leaves it";
}

// Fail is written by the death test, which a time-out does not pass through, so in a fresh store
// the key stays absent.
TEST_F(GameplayControlTest, ATimeOutAloneLeavesFailUnwritten) {
  LoadTimeTrial(3, 3, 1);
  engine.RunSeconds(6.2);
  EXPECT_TRUE(LoseShown());
  EXPECT_FALSE(engine.prefs().HasKey("Fail"));
  EXPECT_EQ(Pref("death"), 1);
}

TEST_F(GameplayControlTest, TheDoubleRewardPaysTwiceTheWinOnTop) {
  engine.prefs().SetInt("gold", 50);
  LoadClassic(10);
  PlayUntilTheScreensAreUp();
  KillAll();
  engine.Step();
  engine.RunSeconds(4.1);
  // The first call only asks for the advertisement: it reports the request and hides the button.
  // The payment is in the second method, which the test calls directly in place of a watched
  // advertisement.
  control().Get2xReward();
  EXPECT_FALSE(Shown(control().DoubleRewardButton));
  const RecordedEngineEvent* asked = LastEvent("OnGet2XRewardV12");
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->params, (EventParams{{"level", 10}}));
  EXPECT_FALSE(SdkEvents("OnGet2XRewardV12").at(0)->parameter.has_value());
  EXPECT_EQ(Pref("gold"), 750) << "nothing more until the ad is watched";

  control()._Get2xReward();
  // The win had paid 700 on top of the 50 at the start, making 750; twice the win adds 1400, so
  // the total becomes 2150.
  EXPECT_EQ(Pref("gold"), 750 + 1400);
  EXPECT_EQ(control().totalGoldText->text, "2150");
  EXPECT_EQ(control().extraGoldText->text, "700 + 700 = 1400");
  EXPECT_EQ(control().doubleRewardPanelText->text, "+1400");
  EXPECT_TRUE(Shown(control().DoubleRewardRecievedPanel));
  EXPECT_TRUE(Shown(control().ExtraGoldBar));
}

TEST_F(GameplayControlTest, RatingFourStarsOrMoreOpensTheStorePage) {
  LoadClassic(5);
  PlayUntilTheScreensAreUp();
  control().CustomRateUsPanel->SetActive(true);
  // Three stars are thanked without a link; the later call with four opens exactly one.
  control().CustomRate(3);
  EXPECT_FALSE(Shown(control().CustomRateUsPanel));
  EXPECT_TRUE(Shown(control().CustomRateUsPanelThanks));
  auto& services = dynamic_cast<HeadlessServices&>(engine.services());
  EXPECT_TRUE(services.openedUrls.empty());
  control().CustomRate(4);
  ASSERT_EQ(services.openedUrls.size(), 1u);
  EXPECT_EQ(services.openedUrls[0], std::string(kStoreDetails) + "com.quillory.missionshooter");
}

TEST_F(GameplayControlTest, TheCameraArrivesAfterThreeSecondsAndTheScreensAfterFourAndAHalf) {
  Camera* camera = nullptr;
  // The camera rig must be created while the scene is built, so that it is there when the
  // controller takes up its camera about 3 s later.
  Load({2}, {}, [&](Engine& e) {
    GameObject& rig = e.CreateObject("FPSCamera");
    camera = &rig.AddComponent<Camera>();
    rig.AddComponent<CameraController>().mainCamera = camera;
  });
  EXPECT_TRUE(Shown(control().loadingPanel));
  EXPECT_FALSE(control().mainCamera);
  engine.RunSeconds(2.9);
  EXPECT_FALSE(control().mainCamera);
  engine.RunSeconds(0.2);
  EXPECT_EQ(control().mainCamera.get(), camera);
  EXPECT_FALSE(Shown(control().loadingPanel));
  EXPECT_TRUE(Shown(control().minimap));
  EXPECT_FALSE(control().WinCanvas->gameObject().activeSelf());
  // Together the waits come to 4.6 s, just past the 4.5 s at which the screens' objects are
  // switched on.
  engine.RunSeconds(1.5);
  for (const Canvas* canvas : {control().WinCanvas.get(), control().PauseCanvas.get(), control().LoseCanvas.get()}) {
    EXPECT_TRUE(canvas->gameObject().activeSelf()) << canvas->gameObject().name();
    EXPECT_FALSE(canvas->enabled()) << canvas->gameObject().name();
  }
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);
}

TEST_F(GameplayControlTest, AMissionPastTheScenesTablesGoesBackToTheMenu) {
  engine.RegisterScene(1, "MainMenu", [](Engine&) {});
  engine.prefs().SetInt("TimeMode", 1);
  // Trial 61 has a kill count but no time limit, since the second table ends at 60, so being
  // within the kill table does not make it playable.
  engine.prefs().SetInt("TimeTrialLevelCount", 61);
  Load(std::vector<std::int32_t>(90, 3), std::vector<std::int32_t>(60, 100));
  EXPECT_TRUE(engine.log().Contains("Mission 61 is not one of the"));
  EXPECT_FALSE(engine.prefs().HasKey("TotalEnemies")) << "nothing was set up";
  EXPECT_EQ(EventCount("TimeTrialGameStartv12"), 0);
  // The refusal is logged during the load, but the menu is looked for only after another frame has
  // run.
  engine.Step();
  EXPECT_EQ(engine.loadedScene(), 1);
}

TEST_F(GameplayControlTest, AnUnknownModeHasNoMissionAndGoesBackToTheMenu) {
  engine.RegisterScene(1, "MainMenu", [](Engine&) {});
  // Neither classic, 0, nor time trial, 1, so no mission number can be read and levelNumber stays
  // 0.
  engine.prefs().SetInt("TimeMode", 2);
  Load({2, 3});
  EXPECT_EQ(control().levelNumber, 0);
  engine.Step();
  EXPECT_EQ(engine.loadedScene(), 1);
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

namespace fs = std::filesystem;

// The win screen of a mission whose weapon manager holds the gameplay copy of the catalogue; the
// player's Weapons.xml lives in a folder of its own.
class GiftGunTest : public GameplayControlTest {
 protected:
  // The folder name holds the process id and the test's name, so tests running at the same time in
  // other processes do not share a Weapons.xml.
  GiftGunTest()
      : folder_(fs::temp_directory_path() / ("gift-gun-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Clears what an earlier run under the same name may have left, so DecliningOnlyClosesThePanel
    // can rely on the file being absent.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Both the asset root and the player's folder are set before Load, whose scene builder already
    // asks for the default catalogue.
    engine.resources().SetRoot(MISSIONSHOOTER_ASSETS_DIR);
    engine.prefs().SetString("persistent", folder_.string());
    Load({2}, {}, [this](Engine& e) {
      holder_ = &e.CreateObject("WeaponManager").AddComponent<WeaponLoadoutHook>();
      holder_->weapons = WeaponCatalogFile::Default(e);
    });
    PlayUntilTheScreensAreUp();
  }
  ~GiftGunTest() override { fs::remove_all(folder_); }
  fs::path file() const { return folder_ / "Weapons.xml"; }
  // Reads the file again rather than the holder, so a check on it proves that the change was
  // saved. The file must exist, because the result is dereferenced unchecked.
  WeaponAbstract Stored() { return *WeaponCatalogFile::Read(engine, file()); }

  fs::path folder_;
  WeaponLoadoutHook* holder_ = nullptr;
};

TEST_F(GiftGunTest, TheGiftOwnsTheThirdRifleForFreeAndSavesTheCatalogue) {
  control().GiftGun();
  EXPECT_TRUE(Shown(control().GiftGunPanel));
  const WeaponAbstract stored = Stored();
  EXPECT_TRUE(stored.weapons.rifleWeapons[2].buy);
  EXPECT_EQ(stored.weapons.rifleWeapons[2].price, 0);
  EXPECT_FALSE(stored.weapons.rifleWeapons[2].equiped) << "owned, not yet in hand";
  // Compares the whole catalogue, so the saved file and the one in the scene must agree in more
  // than the gift itself.
  EXPECT_EQ(stored, holder_->weapons);
}

TEST_F(GiftGunTest, EquippingTheGiftPutsItInPlaceOfTheStartingRifleOnly) {
  holder_->weapons.weapons.rifleWeapons[4].equiped = true;  // another rifle's flag is not touched
  control().GiftGun();
  control().EquipGiftGun(1);
  EXPECT_FALSE(Shown(control().GiftGunPanel));
  // The reference names a member of the temporary catalogue, which keeps that whole temporary
  // alive to the end of the test. This holds only while Stored returns by value.
  const auto& rifles = Stored().weapons.rifleWeapons;
  EXPECT_TRUE(rifles[2].equiped);
  EXPECT_FALSE(rifles[0].equiped);
  EXPECT_TRUE(rifles[4].equiped);
}

TEST_F(GiftGunTest, DecliningOnlyClosesThePanel) {
  control().GiftGunPanel->SetActive(true);
  control().EquipGiftGun(0);
  EXPECT_FALSE(Shown(control().GiftGunPanel));
  // Nothing has been saved, as the folder started out empty; the starting rifle, at index 0, also
  // keeps its flag.
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_TRUE(holder_->weapons.weapons.rifleWeapons[0].equiped);
}

TEST_F(GiftGunTest, TheWinScreenHidesTheWeaponManager) {
  KillAll();
  engine.Step();
  // The weapon manager outlasts the win itself and is hidden only when the win screen comes up
  // after the 4 s pause.
  EXPECT_TRUE(holder_->gameObject().activeSelf());
  engine.RunSeconds(4.1);
  EXPECT_FALSE(holder_->gameObject().activeSelf());
}

}  // namespace
}  // namespace ms
