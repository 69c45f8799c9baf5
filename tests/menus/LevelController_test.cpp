/*
 * Checks the level selection menu: which chapter, locks and marked image follow from the stored
 * progress, which levels may be started, and what a start reports and loads. The fixture builds
 * the whole menu on an inactive object. A test then writes cleared-level flags and calls Open,
 * which wakes the list and runs one frame, before it presses buttons through the list's methods.
 * Progress must be stored before Open for the first display to reflect it.
 */
#include "menus/LevelController.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/TallowAnalytics.h"
#include "foundation/VersionCode.h"
#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// A level list as the menu scene builds it: 9 classic chapters (90 levels) and 6 time-trial
// chapters (60 levels), a lock on every level after the first, an image on every level.
class LevelControllerTest : public ::testing::Test {
 protected:
  static constexpr int kClassicLevels = 90;
  static constexpr int kTimeTrialLevels = 60;

  LevelControllerTest() {
    engine.CreateObject("VersionCode").AddComponent<VersionCode>();
    engine.CreateObject("TallowAnalytics").AddComponent<TallowAnalytics>();
    // An empty scene is enough; the tests only look at which scene number was loaded.
    engine.RegisterScene(2, "Loading", [](Engine&) {});
    GameObject& camera = engine.CreateObject("cam");
    camera.AddComponent<AudioSource>();
    GameObject& host = engine.CreateObject("LevelController");
    host.SetActive(false);  // wired before it wakes, as a scene does
    list = &host.AddComponent<LevelController>();
    list->cam = &camera;
    list->clickSound = std::make_shared<AudioClip>(AudioClip{"click"});
    list->BlinkMaterial = blink;
    list->loadingPanel = &Object("loadingPanel", false);
    list->leftButton = &Object("leftButton");
    list->rightButton = &Object("rightButton");
    list->TimeTrialLeftButton = &Object("TimeTrialLeftButton");
    list->TimeTrialRightButton = &Object("TimeTrialRightButton");
    BuildList(kClassicLevels, "CLASSIC_CHAPTERS", list->CLASSIC_CHAPTERS, "locks", list->locks, "LevelsImages",
              list->LevelsImages);
    BuildList(kTimeTrialLevels, "TIME_TRIAL_CHAPTERS", list->TIME_TRIAL_CHAPTERS, "TimeTrialLocks",
              list->TimeTrialLocks, "TimeTrialLevelsImages", list->TimeTrialLevelsImages);
  }

  GameObject& Object(const std::string& name, bool shown = true) {
    GameObject& object = engine.CreateObject(name);
    object.SetActive(shown);
    return object;
  }

  void BuildList(int levels, const std::string& chapterName, std::vector<Ref<GameObject>>& chapters,
                 const std::string& lockName, std::vector<Ref<GameObject>>& lockList, const std::string& imageName,
                 std::vector<Ref<Image>>& images) {
    for (int c = 0; c < levels / LevelController::kLevelsPerChapter; ++c)
      chapters.emplace_back(&Object(chapterName + "[" + std::to_string(c) + "]"));
    // There is one lock fewer than there are levels. The lock at index n - 1 covers level n + 1
    // and opens with the flag of level n, so the first lock belongs to level 2.
    for (int n = 1; n < levels; ++n) lockList.emplace_back(&Object(lockName + "[" + std::to_string(n - 1) + "]"));
    for (int k = 0; k < levels; ++k)
      images.emplace_back(&Object(imageName + "[" + std::to_string(k) + "]").AddComponent<Image>());
  }

  // The menu's first frame: the list wakes and shows the chapters of the stored progress.
  void Open() {
    list->gameObject().SetActive(true);
    engine.Step();
  }
  void Clear(const char* stem, int from, int to) {
    // With `to` below `from`, as in levels 1 to 0, nothing is written, which is how the cases
    // express no progress.
    for (int n = from; n <= to; ++n) engine.prefs().SetInt(stem + std::to_string(n), 1);
  }
  static bool Shown(const Ref<GameObject>& object) { return object->activeSelf(); }
  int EngineEvents(const std::string& name) {
    int count = 0;
    for (const auto& e : engine.analyticsRecorder().engineEvents()) count += e.name == name;
    return count;
  }

  Engine engine{WithHeadlessHost()};
  LevelController* list = nullptr;
  // Held by the fixture so the tests can compare an image's material with this very object.
  std::shared_ptr<Material> blink = [] {
    auto material = std::make_shared<Material>();
    material->name = "Blink";
    return material;
  }();
};

// The expected amount is the number of cleared levels plus one, the next level to play. The
// chapter follows at ten levels each, counted from 0: 10 cleared gives amount 11 and chapter 1, 89
// cleared gives amount 90 and chapter 8.
struct ChapterCase {
  const char* what;
  int classicCleared, timeTrialCleared;  // levels 1..n cleared in each mode
  int classicAmount, timeTrialAmount;
  int classicChapter, timeTrialChapter;
};

class LevelControllerChapters : public LevelControllerTest, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(LevelControllerChapters, ShowsTheChapterOfTheNextLevelWithItsArrowsAndMark) {
  const ChapterCase& c = GetParam();
  Clear("level", 1, c.classicCleared);
  Clear("TimeTrialLevel", 1, c.timeTrialCleared);
  Open();

  EXPECT_EQ(list->UnlockedLevelsAmount, c.classicAmount);
  EXPECT_EQ(list->UnlockedTimeTrialLevelsAmount, c.timeTrialAmount);
  EXPECT_EQ(list->Current_Classic_Chapter_Index, c.classicChapter);
  EXPECT_EQ(list->Current_TimeTrial_Chapter_Index, c.timeTrialChapter);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Shown(list->CLASSIC_CHAPTERS[k]), k == c.classicChapter) << "classic " << k;
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(Shown(list->TIME_TRIAL_CHAPTERS[k]), k == c.timeTrialChapter) << "time trial " << k;
  // Each arrow is hidden at its end of the list: the left one at chapter 0, the right one at the
  // last, 8 for classic and 5 for time trial.
  EXPECT_EQ(Shown(list->leftButton), c.classicChapter > 0);
  EXPECT_EQ(Shown(list->rightButton), c.classicChapter < 8);
  EXPECT_EQ(Shown(list->TimeTrialLeftButton), c.timeTrialChapter > 0);
  EXPECT_EQ(Shown(list->TimeTrialRightButton), c.timeTrialChapter < 5);

  // The mark sits on the next level's image, at index amount - 1. The image is also enlarged to
  // 1.2, except when level 1 is the next, which keeps its size.
  const auto checkMark = [&](const std::vector<Ref<Image>>& images, int amount) {
    const Image& next = *images[amount - 1];
    EXPECT_EQ(next.material, blink);
    EXPECT_FLOAT_EQ(next.gameObject().transform().localScale.x, amount > 1 ? 1.2f : 1.0f);
    // At the last level there is no following image to look at.
    if (amount < static_cast<int>(images.size())) {
      EXPECT_EQ(images[amount]->material, nullptr);
    }
  };
  checkMark(list->LevelsImages, c.classicAmount);
  checkMark(list->TimeTrialLevelsImages, c.timeTrialAmount);
  for (int n = 1; n < 90; ++n) EXPECT_EQ(Shown(list->locks[n - 1]), n > c.classicCleared) << "lock " << n;
}

// Ten cleared levels just cross into the second chapter, while 89 and 59 lead to the last level of
// each mode. The two uneven cases show that the modes do not affect each other.
INSTANTIATE_TEST_SUITE_P(Progress, LevelControllerChapters,
                         ::testing::Values(ChapterCase{"nothing cleared", 0, 0, 1, 1, 0, 0},
                                           ChapterCase{"levels 1 to 10 cleared", 10, 10, 11, 11, 1, 1},
                                           ChapterCase{"classic 1 to 89 cleared", 89, 0, 90, 1, 8, 0},
                                           ChapterCase{"time trial 1 to 59 cleared", 0, 59, 1, 60, 0, 5}));

TEST_F(LevelControllerTest, CountsAFlagOutOfOrderButStartsOnlyLevelsAfterAClearedOne) {
  // The amount counts flags, wherever they are, so this one flag gives 2. A lock looks only at the
  // flag of the level before it: level 6 opens and level 2 stays shut, although the mark goes to
  // level 2.
  engine.prefs().SetInt("level5", 1);
  Open();
  EXPECT_EQ(list->UnlockedLevelsAmount, 2);
  EXPECT_FALSE(Shown(list->locks[4])) << "the overlay on level 6";
  EXPECT_TRUE(Shown(list->locks[0])) << "level 2 stays locked";
  EXPECT_EQ(list->LevelsImages[1]->material, blink) << "the level-2 image is marked all the same";

  // Starting a level needs the flag of the level before it, just as the lock does, so 2 is refused
  // and 6 is accepted.
  list->OpenClassicLevel(2);
  EXPECT_FALSE(engine.prefs().HasKey("LevelCount"));
  list->OpenClassicLevel(6);
  EXPECT_EQ(engine.prefs().GetInt("LevelCount"), 6);
}

TEST_F(LevelControllerTest, ALockedOrInvalidLevelDoesNothing) {
  // A value already in place shows that a refused start does not overwrite it.
  engine.prefs().SetInt("LevelCount", 7);
  Open();
  for (int level : {3, 0, -1}) {
    list->OpenClassicLevel(level);
    list->OnTimeTrialLevel(level);
  }
  EXPECT_EQ(engine.prefs().GetInt("LevelCount"), 7);
  EXPECT_FALSE(engine.prefs().HasKey("TimeTrialLevelCount"));
  EXPECT_FALSE(Shown(list->loadingPanel));
  EXPECT_TRUE(engine.audio().oneShots().empty()) << "a locked button plays no click";
  // Longer than the three-second wait before loading, so a start that was wrongly accepted would
  // show up here.
  engine.RunSeconds(5);
  EXPECT_EQ(engine.loadedScene(), -1);
}

struct ReportCase {
  const char* what;
  bool timeTrial;
  int level;
  const char* engineEvent;  // nullptr: nothing reported
  const char* parameter;
};

class LevelControllerReports : public LevelControllerTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(LevelControllerReports, StartingALevelReportsOnlyTheStartsTheBackEndCounts) {
  const ReportCase& c = GetParam();
  // Clears every level before the one to start, so it is unlocked; for level 1 nothing is written.
  Clear(c.timeTrial ? "TimeTrialLevel" : "level", 1, c.level - 1);
  Open();
  if (c.timeTrial) list->OnTimeTrialLevel(c.level);
  else list->OpenClassicLevel(c.level);

  EXPECT_TRUE(Shown(list->loadingPanel));
  EXPECT_EQ(engine.prefs().GetInt(c.timeTrial ? "TimeTrialLevelCount" : "LevelCount"), c.level);
  const auto& sdk = engine.analyticsRecorder().sdkEvents();
  // The level still starts, with its panel and stored number checked above, but neither recorder
  // may hold a level event.
  if (!c.engineEvent) {
    EXPECT_EQ(EngineEvents("GameLevelV12"), 0);
    EXPECT_TRUE(sdk.empty());
    return;
  }
  // One start is reported twice, as an engine event and as an SDK event, with the same name,
  // parameter and level number.
  ASSERT_EQ(EngineEvents(c.engineEvent), 1);
  const auto& event = engine.analyticsRecorder().engineEvents().back();
  ASSERT_EQ(event.params.size(), 1u);
  EXPECT_EQ(event.params[0].first, c.parameter);
  // The typed access throws if the value was recorded as another type, so this checks the type as
  // well as the number.
  EXPECT_EQ(std::get<std::int32_t>(event.params[0].second), c.level);
  ASSERT_EQ(sdk.size(), 1u);
  EXPECT_EQ(sdk[0].name, c.engineEvent);
  EXPECT_EQ(sdk[0].parameter, (SdkParameter{c.parameter, c.level}));
  if (c.timeTrial) {
    EXPECT_TRUE(engine.log().Contains("<color=#00B5FF><b>GameTimeTrialLevelV12</b></color>GameTimeTrialLevelV(" +
                                      std::to_string(c.level) + ")"));
  }
}

// Of the classic levels here only the first is reported, while time trial reports both level 1 and
// level 4.
INSTANTIATE_TEST_SUITE_P(Starts, LevelControllerReports,
                         ::testing::Values(ReportCase{"classic 1", false, 1, "GameLevelV12", "level"},
                                           ReportCase{"classic 2", false, 2, nullptr, nullptr},
                                           ReportCase{"time trial 1", true, 1, "GameTimeTrialLevelV12",
                                                      "TimeTrialLevelNumber"},
                                           ReportCase{"time trial 4", true, 4, "GameTimeTrialLevelV12",
                                                      "TimeTrialLevelNumber"}));

TEST_F(LevelControllerTest, LoadsTheLoadingSceneAfterThreeGameSeconds) {
  Open();
  list->OpenClassicLevel(1);
  // Stops 0.1 s short of the wait; the next 0.2 s pass it, and one more frame gives the requested
  // load time to happen.
  engine.RunSeconds(2.9);
  EXPECT_FALSE(engine.sceneLoadPending());
  EXPECT_EQ(engine.loadedScene(), -1);
  engine.RunSeconds(0.2);
  engine.Step();
  EXPECT_EQ(engine.loadedScene(), 2);
}

TEST_F(LevelControllerTest, TheWaitStretchesWhileTheGameTimeScaleIsNearZero) {
  Open();
  list->OnTimeTrialLevel(1);
  // At this scale 60 real seconds are only 0.0006 s of game time, so almost the whole wait is left
  // when the scale returns to 1.
  engine.time().SetTimeScale(0.00001f);
  engine.RunSeconds(60);
  EXPECT_FALSE(engine.sceneLoadPending());
  EXPECT_EQ(engine.loadedScene(), -1);
  engine.time().SetTimeScale(1);
  engine.RunSeconds(3.1);
  engine.Step();
  EXPECT_EQ(engine.loadedScene(), 2);
}

TEST_F(LevelControllerTest, ArrowsStayWithinTheChaptersAndFollowTheIndex) {
  Open();
  list->OnLeft();
  EXPECT_EQ(list->Current_Classic_Chapter_Index, 0);
  EXPECT_TRUE(Shown(list->CLASSIC_CHAPTERS[0]));
  // More presses than there are chapters: the index goes from 0 to 8 and the last four change
  // nothing.
  for (int i = 0; i < 12; ++i) list->OnRight();
  EXPECT_EQ(list->Current_Classic_Chapter_Index, 8);
  EXPECT_TRUE(Shown(list->CLASSIC_CHAPTERS[8]));
  EXPECT_FALSE(Shown(list->CLASSIC_CHAPTERS[7]));
  EXPECT_TRUE(Shown(list->leftButton));
  EXPECT_FALSE(Shown(list->rightButton));

  list->OnRightTimeTrial();
  EXPECT_EQ(list->Current_TimeTrial_Chapter_Index, 1);
  EXPECT_FALSE(Shown(list->TIME_TRIAL_CHAPTERS[0]));
  EXPECT_TRUE(Shown(list->TimeTrialLeftButton));
  list->OnLeftTimeTrial();
  EXPECT_FALSE(Shown(list->TimeTrialLeftButton));
  // One left, twelve right and two time-trial presses make 15, so a press at either end clicks
  // too.
  EXPECT_EQ(engine.audio().oneShots().size(), 15u) << "every arrow clicks";
}

TEST_F(LevelControllerTest, UnlockingAllLevelsWritesEveryFlagAndLeavesTheChapters) {
  Open();
  list->UnlockAllLevels();
  // The last level of a mode has no level after it to open, so flags stop at 89 and 59. Counting
  // them and adding one still gives 90 and 60.
  EXPECT_EQ(engine.prefs().GetInt("level89"), 1);
  EXPECT_FALSE(engine.prefs().HasKey("level90"));
  EXPECT_EQ(engine.prefs().GetInt("TimeTrialLevel59"), 1);
  EXPECT_EQ(list->UnlockedLevelsAmount, 90);
  EXPECT_EQ(list->UnlockedTimeTrialLevelsAmount, 60);
  // The new amounts would point to the last chapter, but the display stays on the one that was
  // open. The locks are refreshed at once, without another frame.
  EXPECT_TRUE(Shown(list->CLASSIC_CHAPTERS[0]));
  EXPECT_FALSE(Shown(list->locks[88]));
}

}  // namespace
}  // namespace ms
