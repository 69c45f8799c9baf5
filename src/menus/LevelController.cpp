/*
 * Runs the level lists of both play modes from the cleared flags in the preference store. Start
 * counts each list's open levels, hides their locks, marks the next level and shows its chapter;
 * after that the arrows move the chapter index. A level button checks the predecessor and stores
 * the chosen mission through Progress, and the load methods read that number back, so the choice
 * has to be stored before they run. Other screens reach the list through MenuHooks, which Awake
 * fills.
 */
#include "menus/LevelController.h"

#include <algorithm>
#include <string>

#include "ads/AdCalls.h"
#include "economy/MenuHooks.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/Progress.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneIndices.h"
#include "foundation/SceneRefs.h"
#include "foundation/VersionCode.h"
#include "menus/MainMenuUI.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<LevelController>> LevelController::instance;

namespace {
using scene_refs::Show;

// Chooses mission `level` of `mode` when it is open: the first, or one whose predecessor is cleared.
bool ChooseIfOpen(PrefStore& prefs, MissionMode mode, int level) {
  // Both refusals come before ChooseMission, so a tap on a closed level leaves the stored choice
  // untouched. Level 5, for example, needs the flag of level 4.
  if (level < 1) return false;
  Progress progress(prefs);
  if (level > 1 && !progress.Cleared(mode, level - 1)) return false;
  progress.ChooseMission(mode, level);
  return true;
}

// Hides the overlay of every level whose predecessor is cleared; returns 1 + the cleared flags.
int CountUnlocked(const Progress& progress, const std::vector<Ref<GameObject>>& overlays, MissionMode mode) {
  // Starts at 1 because level 1 has no lock. With levels 1 to 3 cleared, the overlays on levels 2
  // to 4 go and the result is 4, the next level to play. The result is a count, so it names the
  // next level only while the flags have no gaps.
  int amount = 1;
  for (int n = 1; n <= static_cast<int>(overlays.size()); ++n) {
    // Skips an uncleared level instead of stopping, so a later cleared level still opens its
    // successor, as ChooseIfOpen would allow.
    if (!progress.Cleared(mode, n)) continue;
    Show(overlays[n - 1], false);
    ++amount;
  }
  return amount;
}

void MarkNextLevel(const std::vector<Ref<Image>>& images, int amount, const std::shared_ptr<Material>& blink) {
  if (amount < 1 || amount > static_cast<int>(images.size())) return;
  Image* image = images[amount - 1].get();
  if (!image) return;
  // LevelListMarks recognises the next mission by comparing material pointers, so the image has to
  // get the shared object, not a copy.
  image->material = blink;
  // Level 1 alone is marked by the material only.
  if (amount > 1) image->gameObject().transform().localScale = {1.2f, 1.2f, 1.2f};
}

// Shows the chapter holding level `amount`, if the list can show it; returns the chapter or -1.
int ShowChapterOf(const std::vector<Ref<GameObject>>& chapters, int amount, int lastChapter) {
  // With a last chapter of 2, for example, 30 is the highest level accepted. On -1 the caller
  // keeps index 0 and leaves both arrows on.
  if (amount < 1 || amount > (lastChapter + 1) * LevelController::kLevelsPerChapter) return -1;
  // Taking 1 off keeps the tenth level in its own chapter: 10 gives 9 / 10 = 0, while 11 gives 10
  // / 10 = 1.
  const int k = (amount - 1) / LevelController::kLevelsPerChapter;
  // The chapter number is returned even when fewer chapters are wired; MoveChapter clamps it
  // later.
  if (k < static_cast<int>(chapters.size())) Show(chapters[k], true);
  return k;
}
}  // namespace

void LevelController::Awake() {
  instance = this;
  MenuHooks& hooks = MenuHooks::Of(engine());
  // The hooks capture nothing and look up the instance at each call, so they do nothing when no
  // list is there.
  hooks.unlockAllLevels = [] {
    if (LevelController* list = instance.get()) list->UnlockAllLevels();
  };
  hooks.showCurrentChapter = [] {
    if (LevelController* list = instance.get()) list->Start();
  };
}

void LevelController::Start() { ShowCurrentChapter(); }

void LevelController::ShowCurrentChapter() {
  // Has to run first, because it computes the two amounts that pick the chapters below.
  UnlockLevelsLocks();
  Current_Classic_Chapter_Index = 0;
  Current_TimeTrial_Chapter_Index = 0;
  // Hiding every chapter first leaves just the chosen one visible when this runs again after a
  // chapter change.
  for (const auto& chapter : CLASSIC_CHAPTERS) Show(chapter, false);
  for (const auto& chapter : TIME_TRIAL_CHAPTERS) Show(chapter, false);
  for (const auto* arrow : {&leftButton, &rightButton, &TimeTrialLeftButton, &TimeTrialRightButton}) Show(*arrow, true);

  if (const int k = ShowChapterOf(CLASSIC_CHAPTERS, UnlockedLevelsAmount, kLastClassicChapter); k >= 0) {
    Current_Classic_Chapter_Index = k;
    Show(leftButton, k > 0);
    Show(rightButton, k < kLastClassicChapter);
  }
  if (const int k = ShowChapterOf(TIME_TRIAL_CHAPTERS, UnlockedTimeTrialLevelsAmount, kLastTimeTrialChapter); k >= 0) {
    Current_TimeTrial_Chapter_Index = k;
    Show(TimeTrialLeftButton, k > 0);
    Show(TimeTrialRightButton, k < kLastTimeTrialChapter);
  }
}

void LevelController::UnlockLevelsLocks() {
  const Progress progress(engine().prefs());
  UnlockedLevelsAmount = CountUnlocked(progress, locks, MissionMode::Classic);
  UnlockedTimeTrialLevelsAmount = CountUnlocked(progress, TimeTrialLocks, MissionMode::TimeTrial);
  MarkNextLevel(LevelsImages, UnlockedLevelsAmount, BlinkMaterial);
  MarkNextLevel(TimeTrialLevelsImages, UnlockedTimeTrialLevelsAmount, BlinkMaterial);
}

void LevelController::OnLeft() { MoveChapter(CLASSIC_CHAPTERS, Current_Classic_Chapter_Index, -1); }
void LevelController::OnRight() { MoveChapter(CLASSIC_CHAPTERS, Current_Classic_Chapter_Index, +1); }
void LevelController::OnLeftTimeTrial() { MoveChapter(TIME_TRIAL_CHAPTERS, Current_TimeTrial_Chapter_Index, -1); }
void LevelController::OnRightTimeTrial() { MoveChapter(TIME_TRIAL_CHAPTERS, Current_TimeTrial_Chapter_Index, +1); }

void LevelController::MoveChapter(std::vector<Ref<GameObject>>& chapters, int& index, int step) {
  PlayClick();
  if (chapters.empty()) return;
  const int last = static_cast<int>(chapters.size()) - 1;
  // The index is clamped before use because ShowCurrentChapter can set one beyond a short list.
  Show(chapters[std::clamp(index, 0, last)], false);
  // At either end the index stays put and the same chapter is shown again: index 0 with step -1
  // gives 0.
  index = std::clamp(index + step, 0, last);
  Show(chapters[index], true);
  UpdateArrows();
}

// Takes the last chapter from the wired list's size, while ShowCurrentChapter uses the constants;
// both agree when the scene wires as many chapters as the constants allow.
void LevelController::UpdateArrows() {
  Show(leftButton, Current_Classic_Chapter_Index != 0);
  Show(rightButton, Current_Classic_Chapter_Index + 1 != static_cast<int>(CLASSIC_CHAPTERS.size()));
  Show(TimeTrialLeftButton, Current_TimeTrial_Chapter_Index != 0);
  Show(TimeTrialRightButton, Current_TimeTrial_Chapter_Index + 1 != static_cast<int>(TIME_TRIAL_CHAPTERS.size()));
}

void LevelController::OpenClassicLevel(int level) {
  if (ChooseIfOpen(engine().prefs(), MissionMode::Classic, level)) LoadGameplay();
}

void LevelController::OnTimeTrialLevel(int i) {
  if (ChooseIfOpen(engine().prefs(), MissionMode::TimeTrial, i)) LoadGameplayTimeTrial();
}

void LevelController::LoadGameplay() {
  PlayClick();
  Show(loadingPanel, true);
  // Reads back what ChooseIfOpen stored. Called directly as a handler, this starts whichever
  // mission the store already holds.
  levelNumber = Progress(engine().prefs()).MissionNumber(MissionMode::Classic);
  // Of the classic levels just the first is reported; the time trial method reports whatever level
  // it starts.
  if (levelNumber == 1 && VersionCode::instance)
    AnalyticsReport::Send(engine(), "GameLevelV", {{"level", 1}}, SdkParameter{"level", 1});
  StartSequence(LoadSequence());
  AdCalls::ShowLargeAdmobBanner();
}

void LevelController::LoadGameplayTimeTrial() {
  PlayClick();
  Show(loadingPanel, true);
  TimeTrialLevelNumber = Progress(engine().prefs()).MissionNumber(MissionMode::TimeTrial);
  // Without a VersionCode instance the reports are skipped, but the level still loads.
  if (VersionCode::instance) {
    // This report's echo line carries the level after the closing tags.
    const std::string name = AnalyticsReport::EventName(engine(), "GameTimeTrialLevelV");
    AnalyticsReport::ToEngine(engine(), name, {{"TimeTrialLevelNumber", TimeTrialLevelNumber}});
    engine().log().Info(AnalyticsReport::EchoLine(name) + "GameTimeTrialLevelV(" +
                        std::to_string(TimeTrialLevelNumber) + ")");
    AnalyticsReport::ToSdk(engine(), AnalyticsReport::EventName(engine(), "GameTimeTrialLevelV"),
                           SdkParameter{"TimeTrialLevelNumber", TimeTrialLevelNumber});
  }
  StartSequence(LoadSequence());
  AdCalls::ShowLargeAdmobBanner();
}

void LevelController::UnlockAllLevels() {
  Progress progress(engine().prefs());
  // One flag per overlay is enough to open the whole list: 29 overlays flag levels 1 to 29, and
  // flag 29 opens level 30. The flags are written before UnlockLevelsLocks, which reads them to
  // hide the overlays. The visible chapter does not change.
  for (int n = 1; n <= static_cast<int>(locks.size()); ++n) progress.MarkCleared(MissionMode::Classic, n);
  for (int n = 1; n <= static_cast<int>(TimeTrialLocks.size()); ++n) progress.MarkCleared(MissionMode::TimeTrial, n);
  UnlockLevelsLocks();
}

void LevelController::LevelLocked() {
  if (MainMenuUI* menu = MainMenuUI::instance.get()) menu->ShowUnlockAllLevelsPopoup(true);
}

void LevelController::OnBackLevel() {
  PlayClick();
  // The list's own panel closes even when there is no main menu to show the shop.
  Show(LevelSelectionPanel, false);
  if (MainMenuUI* menu = MainMenuUI::instance.get()) {
    Show(menu->shopPanel, true);
    Show(menu->LevelPanel, false);
  }
}

Sequence LevelController::LoadSequence() {
  // Counts game time, so the wait nearly stops while MainMenuUI holds the time scale close to 0 in
  // the background.
  co_await WaitForGameSeconds(kLoadWaitSeconds);
  engine().LoadScene(scenes::kLoading);
}

void LevelController::PlayClick() {
  scene_refs::PlayClickOn(cam, clickSound);
}

const HandlerTable& LevelController::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(LevelController, ShowCurrentChapter),
      MS_HANDLER(LevelController, UnlockLevelsLocks),
      MS_HANDLER(LevelController, OnLeft),
      MS_HANDLER(LevelController, OnRight),
      MS_HANDLER(LevelController, OnLeftTimeTrial),
      MS_HANDLER(LevelController, OnRightTimeTrial),
      MS_HANDLER(LevelController, OpenClassicLevel),
      MS_HANDLER(LevelController, OnTimeTrialLevel),
      MS_HANDLER(LevelController, LoadGameplay),
      MS_HANDLER(LevelController, LoadGameplayTimeTrial),
      MS_HANDLER(LevelController, UnlockAllLevels),
      MS_HANDLER(LevelController, LevelLocked),
      MS_HANDLER(LevelController, OnBackLevel),
  };
  return table;
}

// Holds just the integer state; the references wired by the scene are not listed.
const FieldTable& LevelController::fields() const {
  static const FieldTable table = {
      MS_FIELD(LevelController, levelNumber),
      MS_FIELD(LevelController, TimeTrialLevelNumber),
      MS_FIELD(LevelController, UnlockedLevelsAmount),
      MS_FIELD(LevelController, UnlockedTimeTrialLevelsAmount),
      MS_FIELD(LevelController, Current_Classic_Chapter_Index),
      MS_FIELD(LevelController, Current_TimeTrial_Chapter_Index),
  };
  return table;
}

}  // namespace ms
