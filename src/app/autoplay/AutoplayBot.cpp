/*
 * Plays the game one frame at a time: before a frame it looks at the screen and acts, and after
 * the frame it reads what came of it. Scene loads start and drop attempts, and the loaded scene
 * decides whether the menu or the mission code acts. An attempt's result is noted once, acted on
 * over the following frames, then queued as a line for the caller to collect. Every button press
 * goes through one routine that also sets the next reaction delay and resets the stuck clock. All
 * choices draw from one random stream, so the order of the draws is part of what a seed replays.
 */
#include "app/autoplay/AutoplayBot.h"

#include <fmt/format.h>

#include "app/autoplay/GoldLedger.h"
#include "app/autoplay/PlayerPress.h"
#include "economy/WeaponData.h"
#include "economy/WeaponLoadoutHook.h"
#include "foundation/Progress.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneIndices.h"
#include "menus/LevelController.h"
#include "menus/MainMenuUI.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"
#include "platform/core/RandomStream.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {
constexpr int kLevelsPerChapter = LevelController::kLevelsPerChapter;
// How a person taps: a moment to take in a new screen, and a glance every so often while waiting.
constexpr float kReactionMin = 0.3f;
constexpr float kReactionMax = 0.9f;
constexpr double kGlanceSeconds = 0.1;
// Chances per mission attempt or per visit.
constexpr double kPauseChance = 0.15;
constexpr double kFocusLossChance = 0.1;
constexpr double kSettingsChance = 0.15;
constexpr double kStoreAdChance = 0.15;
constexpr double kFreeCoinsChance = 0.1;
constexpr int kStoreAdOffers = 3;
// An optional tap waits this long for its button; a required one this long before the errand is
// given up.
constexpr double kOptionalStepSeconds = 1.5;
constexpr double kErrandGiveUpSeconds = 8;
constexpr double kDoubleRewardChance = 0.35;
constexpr double kSwitchModeChance = 0.25;
constexpr double kSkipChance = 0.5;
constexpr int kMostStars = 5;
// From this many losses in a row a skip is certain; before that kSkipChance decides.
constexpr int kLossesBeforeSkip = 2;
// A skip whose rewarded ad never came up: the player restarts instead.
constexpr double kSkipGiveUpSeconds = 10;
// Nothing tapped, no kill and no scene change for this long: the game has stopped answering.
constexpr double kStuckSeconds = 600;

bool Shown(const Ref<Canvas>& canvas) { return canvas && canvas->enabled() && canvas->gameObject().activeInHierarchy(); }
bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// Everything but TimeTrial, Both included, counts as Classic, so callers pass one of the two real
// modes.
int MissionCount(Mode mode) { return ms::MissionCount(mode == Mode::TimeTrial ? MissionMode::TimeTrial : MissionMode::Classic); }
}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, RandomStream& random, const AutoplayOptions& options, GoldLedger& ledger)
    : engine_(engine), random_(random), options_(options), ledger_(ledger), fighter_(engine, random) {
  // The listener holds this pointer, so the bot must stay at its address and be alive whenever the
  // engine loads a scene.
  engine_.AddSceneLoadedListener([this](int index) { OnSceneLoaded(index); });
  // With zero missions asked for, the bot is done before it has looked at a single frame.
  done_ = options_.missions == 0;
  // With another kind of ad network this is null; WatchAds then does nothing and only the panels
  // count as a cover.
  ads_ = dynamic_cast<SimulatedAdNetwork*>(&engine_.ads());
}

// Hands the lines over and leaves an empty queue, so each result is reported once.
std::vector<MissionResult> AutoplayBot::TakeResults() { return std::exchange(results_, {}); }

std::string AutoplayBot::currentMission() const {
  if (!mission_) return "none (in the menus)";
  return fmt::format("{} {}", ModeName(mission_->mode), mission_->number);
}

// --- Each frame -----------------------------------------------------------------------------------

void AutoplayBot::BeforeFrame() {
  if (done_ || stuck_) return;
  const double now = engine_.time().realTime();
  // While the app is in the background nothing else runs, not even the stuck check. A negative
  // time means the app has the focus.
  if (focusBackAt_ >= 0) {
    if (now < focusBackAt_) return;
    engine_.SetFocus(true);
    focusBackAt_ = -1;
    NoteProgress();
  }
  // Checked before acting, so the report lists what could be pressed after the whole wait. Once
  // stuck_ is set, the bot never acts again.
  if (now - lastProgressAt_ > kStuckSeconds) {
    NoteStuck();
    return;
  }
  if (engine_.loadedScene() == scenes::kMainMenu) ActInMenu();
  else if (engine_.loadedScene() == scenes::kGameplay) ActInMission();
}

void AutoplayBot::AfterFrame() {
  // Comes before the early returns because ads also open and close in the menus, and a missed
  // record would leave the cover count wrong.
  WatchAds();
  GameplayControl* control = GameplayControl::instance.get();
  if (!mission_ || !control || engine_.loadedScene() != scenes::kGameplay) return;
  const int kills = engine_.prefs().GetInt(prefkeys::EnemyKilled);
  if (kills != lastKills_) {
    lastKills_ = kills;
    NoteProgress();
  }
  // The first outcome stands: without this, the random choices in SetOutcome would be drawn again
  // on each frame the result screen is up.
  if (mission_->outcome != Outcome::None) return;
  // Cleared is asked first, so a frame that shows both signs counts as a win.
  if (control->isCleared) SetOutcome(Outcome::Won);
  else if (Shown(control->LoseCanvas)) SetOutcome(Outcome::Lost);
}

// --- The menus ------------------------------------------------------------------------------------

void AutoplayBot::ActInMenu() {
  if (!CanTapNow() || ScreenCovered()) return;
  // What stands in front of the menu on a start: the session overlay, the cross-promotion.
  if (Tap("OnTapToContinueSession") || Tap("CloseUTMCrossPromotion")) return;
  // Mode, errands and the focus loss are decided once per visit; OnSceneLoaded empties menuMode_
  // when the menu loads again.
  if (!menuMode_) {
    menuMode_ = ChooseMode();
    if (!menuMode_) {
      done_ = true;  // both campaigns are through
      return;
    }
    PlanErrands();
    if (random_.Chance(kFocusLossChance)) {
      // The phone rings in the menu: the app goes to the background for a moment.
      engine_.SetFocus(false);
      focusBackAt_ = engine_.time().realTime() + random_.Range(0.5f, 3);
      return;
    }
  }
  // Errands come before the level, and while one is waiting for its button nothing below is
  // tapped.
  if (RunErrand()) return;
  const Mode mode = *menuMode_;
  const int number = NextMission(mode);
  const bool classic = mode == Mode::Classic;
  if (Tap((classic ? "OpenClassicLevel(" : "OnTimeTrialLevel(") + std::to_string(number) + ")")) return;
  // The level is on another page of the list: turn toward it.
  if (const LevelController* list = LevelController::instance.get()) {
    const int shown = classic ? list->Current_Classic_Chapter_Index : list->Current_TimeTrial_Chapter_Index;
    // Missions count from 1 and pages from 0: mission 1 and mission kLevelsPerChapter are both on
    // page 0, and the mission after that opens page 1.
    const int wanted = (number - 1) / kLevelsPerChapter;
    if (wanted > shown && Tap(classic ? "rightButton" : "TimeTrialRightButton")) return;
    if (wanted < shown && Tap(classic ? "leftButton" : "TimeTrialLeftButton")) return;
  }
  // From here each tap is tried only when the ones nearer to the level cannot be pressed: the
  // mode, then Play, and last the way back.
  if (Tap(classic ? "OnMode1" : "OnMode2")) return;
  if (Tap("OnPlay")) return;
  // The other mode's list is up: back to the mode choice.
  if (Tap("OnBackLevel")) return;
  Glance();
}

// Fills the list in the order the errands are run. The chances are drawn in this fixed order too,
// so moving a line changes what a seed plays.
void AutoplayBot::PlanErrands() {
  errands_.clear();
  if (random_.Chance(kSettingsChance)) errands_.push_back(SettingsErrand());
  if (const WeaponData* store = WeaponData::instance.get()) {
    MenuErrand shopping = ShoppingErrand(store->weapons, Progress(engine_.prefs()).Gold());
    if (!shopping.empty()) errands_.push_back(std::move(shopping));
  }
  if (MenuErrand armory = ArmoryErrand(engine_.prefs()); !armory.empty()) errands_.push_back(std::move(armory));
  if (random_.Chance(kStoreAdChance)) errands_.push_back(StoreAdErrand(1 + random_.Below(kStoreAdOffers)));
  if (random_.Chance(kFreeCoinsChance)) errands_.push_back(FreeCoinsErrand());
  // Starts the wait for the first step; a time left from an earlier visit would make that step
  // look overdue at once.
  stepSince_ = engine_.time().realTime();
}

// True means the errands have used this turn, even if only by waiting, so ActInMenu must not go on
// to the level list.
bool AutoplayBot::RunErrand() {
  const double now = engine_.time().realTime();
  // Presses one back button per turn, the first in the list that can be pressed, until none is
  // left; then the next errand starts in the same turn.
  if (backingOut_) {
    for (const std::string& button : MenuBackButtons())
      if (Tap(button)) return true;
    backingOut_ = false;
  }
  while (!errands_.empty() && errands_.front().empty()) errands_.erase(errands_.begin());
  if (errands_.empty()) return false;
  MenuErrand& errand = errands_.front();
  const ErrandStep step = errand.front();
  const double waited = now - stepSince_;
  // An optional step whose button stays away for more than 1.5 s is dropped just like a tapped
  // one. No delay is set in that case, so the next step can be tried on the following frame.
  if (Tap(step.button) || (step.optional && waited > kOptionalStepSeconds)) {
    errand.erase(errand.begin());
    stepSince_ = now;
    return true;
  }
  // A required step gets 8 s. The rest of its errand goes with it, since the later steps build on
  // the one that failed.
  if (!step.optional && waited > kErrandGiveUpSeconds) {
    // The button never came up: close what this errand opened and get on with the mission.
    errands_.erase(errands_.begin());
    backingOut_ = true;
    stepSince_ = now;
    return true;
  }
  Glance();
  return true;
}

// Gives nullopt when the mode asked for is through, even if the other one still has missions. The
// coin is tossed only when both are allowed and both have missions left.
std::optional<Mode> AutoplayBot::ChooseMode() {
  const bool classicLeft = NextMission(Mode::Classic) != 0;
  const bool timeTrialLeft = NextMission(Mode::TimeTrial) != 0;
  switch (options_.mode) {
    case Mode::Classic: return classicLeft ? std::optional(Mode::Classic) : std::nullopt;
    case Mode::TimeTrial: return timeTrialLeft ? std::optional(Mode::TimeTrial) : std::nullopt;
    case Mode::Both: break;
  }
  if (classicLeft && timeTrialLeft) return random_.Chance(0.5) ? Mode::Classic : Mode::TimeTrial;
  if (classicLeft) return Mode::Classic;
  if (timeTrialLeft) return Mode::TimeTrial;
  return std::nullopt;
}

// Searches from mission 1, so a gap in an old save is played before anything later. Missions count
// from 1, which leaves 0 free to mean that none is left.
int AutoplayBot::NextMission(Mode mode) const {
  const PrefStore& prefs = engine_.prefs();
  for (int n = 1; n <= MissionCount(mode); ++n)
    if (!Progress(prefs).Cleared(mode == Mode::Classic ? MissionMode::Classic : MissionMode::TimeTrial, n)) return n;
  return 0;
}

// --- A mission ------------------------------------------------------------------------------------

void AutoplayBot::OnSceneLoaded(int index) {
  NoteProgress();
  nextTapAt_ = engine_.time().realTime() + random_.Range(kReactionMin, kReactionMax);
  // Must come before the attempt is reset or replaced below, since Finish reads it. A tapped skip
  // counts only now, when a scene has really loaded.
  if (mission_ && mission_->outcome == Outcome::Skipping) Finish("skipped");
  if (index != scenes::kGameplay) {
    mission_.reset();
    fighter_.Release();
    if (index == scenes::kMainMenu) {
      menuMode_.reset();
      errands_.clear();
      backingOut_ = false;
    }
    return;
  }
  StartAttempt();
}

void AutoplayBot::StartAttempt() {
  // The scene reads its mission on its first frame; until then the bot knows what it chose.
  const PrefStore& prefs = engine_.prefs();
  Mission next;
  next.mode = Progress(prefs).Mode() == MissionMode::TimeTrial ? Mode::TimeTrial : Mode::Classic;
  next.number = Progress(prefs).MissionToPlay(next.mode == Mode::Classic ? MissionMode::Classic : MissionMode::TimeTrial);
  // Only a retry of the same mission keeps its losses in a row; another number or mode starts
  // again from 0.
  if (mission_ && mission_->mode == next.mode && mission_->number == next.number) next.losses = mission_->losses;
  next.deliberate = random_.Chance(options_.failRate);
  // The two flags start equal but may part: running out of ammunition later sets throwing alone,
  // so the report can still tell a planned loss from a forced one.
  next.throwing = next.deliberate;
  // Both moments are in game seconds after the start of the attempt, between 4 and 12, and -1
  // means it will not happen.
  next.pauseAt = random_.Chance(kPauseChance) ? random_.Range(4, 12) : -1;
  next.focusLossAt = random_.Chance(kFocusLossChance) ? random_.Range(4, 12) : -1;
  next.startGameTime = engine_.time().gameTime();
  mission_ = next;
  lastKills_ = 0;
}

// Goes from what stands in front of the fight to the fight itself: a settled outcome, the pause
// screen, a cover, a due focus loss or pause, the arming, and only then a move by the fighter. The
// fighter is released whenever one of the screens is in the way, so that no held input carries on
// behind it.
void AutoplayBot::ActInMission() {
  GameplayControl* control = GameplayControl::instance.get();
  if (!mission_ || !control) return;
  if (mission_->outcome != Outcome::None) {
    fighter_.Release();
    if (CanTapNow() && !ScreenCovered()) ActOnOutcome();
    return;
  }
  const double now = engine_.time().realTime();
  if (Shown(control->PauseCanvas)) {
    fighter_.Release();
    // The pause lasts at least until resumeAt_; if the resume button cannot be pressed yet, the
    // bot looks again a glance later.
    if (now >= resumeAt_ && CanTapNow() && !Tap("OnResume")) Glance();
    return;
  }
  if (!Shown(control->GameplayCanvas) || ScreenCovered()) {
    fighter_.Release();
    return;
  }
  const double intoMission = engine_.time().gameTime() - mission_->startGameTime;
  if (mission_->focusLossAt >= 0 && intoMission >= mission_->focusLossAt) {
    // Cleared first so it happens once per attempt. BeforeFrame brings the focus back at
    // focusBackAt_.
    mission_->focusLossAt = -1;
    fighter_.Release();
    engine_.SetFocus(false);
    focusBackAt_ = now + random_.Range(0.5f, 3);
    return;
  }
  // The plan is cleared only when the tap works; until then the fight goes on and the button is
  // tried again each frame.
  if (mission_->pauseAt >= 0 && intoMission >= mission_->pauseAt && Tap("OnPause")) {
    mission_->pauseAt = -1;
    fighter_.Release();
    resumeAt_ = now + random_.Range(0.5f, 2);
    return;
  }
  // Mission numbers count from 1 and the groups from 0. As long as the group is out of range or
  // hidden, the bot waits, so the fighter begins once per attempt and with enemies that are there.
  if (!mission_->armed) {
    // The controller shows this mission's enemy group when it arms the mission.
    const int index = control->levelNumber - 1;
    if (index < 0 || index >= static_cast<int>(control->levelSpawn.size()) || !Shown(control->levelSpawn[index])) return;
    fighter_.Begin(control->levelSpawn[index].get());
    mission_->armed = true;
  }
  // Stays set for the rest of the attempt, even if ammunition turns up again.
  if (!mission_->throwing && MissionBot::OutOfAmmo()) mission_->throwing = true;
  fighter_.Act(mission_->throwing);
}

// Settles every choice for the result screen in one go, because ActOnOutcome looks at that screen
// many times and must not draw again. For the skip, losses still holds the count before this one:
// a first loss gives 0 + 1, below 2, so chance decides, while a second gives 1 + 1 and the skip is
// certain.
void AutoplayBot::SetOutcome(Outcome outcome) {
  mission_->outcome = outcome;
  // Taken here rather than in Finish, so the time spent on the result screen is not counted as
  // play.
  mission_->outcomeGameTime = engine_.time().gameTime();
  mission_->kills = engine_.prefs().GetInt(prefkeys::EnemyKilled);
  mission_->wantsDouble = outcome == Outcome::Won && random_.Chance(kDoubleRewardChance);
  mission_->stars = 1 + random_.Below(kMostStars);
  // The last mission of a mode has none after it to skip to: the player plays it again instead.
  mission_->wantsSkip = outcome == Outcome::Lost &&
                        (mission_->losses + 1 >= kLossesBeforeSkip || random_.Chance(kSkipChance)) &&
                        mission_->number < MissionCount(mission_->mode);
  // Going home is the only way on after the last mission of a mode. Otherwise it is for a change
  // of mode or for a gun the gold now buys.
  mission_->leavesForMenu = outcome == Outcome::Won && (mission_->number >= MissionCount(mission_->mode) ||
                                                        (options_.mode == Mode::Both && random_.Chance(kSwitchModeChance)) ||
                                                        CanAffordUpgrade());
  fighter_.Release();
  NoteProgress();
}

bool AutoplayBot::CanAffordUpgrade() const {
  // The mission's own copy of the catalogue: what the player has and what the store would sell.
  const WeaponLoadoutHook* loadout = WeaponLoadoutHook::instance.get();
  // Asks the same question as PlanErrands: an empty shopping errand means nothing worth buying.
  // Outside a scene with a loadout the answer is no.
  return loadout && !ShoppingErrand(loadout->weapons, Progress(engine_.prefs()).Gold()).empty();
}

// Makes at most one tap per call, trying whatever stands in front first. ActInMission calls it
// only when a tap is due and nothing covers the screen.
void AutoplayBot::ActOnOutcome() {
  Mission& m = *mission_;
  if (m.outcome == Outcome::Skipping) {
    // The skip ad plays, then the next mission loads. With no ad to show the screen stays: play
    // the mission again instead.
    if (engine_.time().realTime() - m.skipTappedAt > kSkipGiveUpSeconds && Tap("LoseCanvas/OnRestart")) {
      // Back to Lost before the scene reloads, or OnSceneLoaded would report this mission as
      // skipped. The loss was already reported when the skip was tapped, so only the count in a
      // row is raised here.
      m.outcome = Outcome::Lost;
      ++m.losses;
      return;
    }
    Glance();
    return;
  }
  if (m.outcome == Outcome::Won) {
    // The rate-us popup stands in front of the win screen until it gets its stars.
    if (Tap("CustomRate(" + std::to_string(m.stars) + ")")) return;
    // If the button cannot be pressed, the bot moves on to the next tap rather than wait for the
    // double reward.
    if (m.wantsDouble && Tap("DoubleRewardButton")) {
      m.wantsDouble = false;
      return;
    }
    if (Tap("TapToContinue_Next") || Tap("TapToContinue_Home")) return;
    // resultShown keeps a win from being reported twice while its screen is still up; after that
    // only overlays in front are tapped away.
    if (!m.resultShown && (Tap(m.leavesForMenu ? "WinCanvas/OnMainMenu" : "OnWinNext"))) {
      Finish("won");
      return;
    }
    Glance();
    return;
  }
  // Lost: a restart, or after losing again, a skip by rewarded ad.
  if (Tap("TapToContinue_Restart")) return;
  if (m.resultShown) {
    Glance();
    return;
  }
  if (m.wantsSkip && Tap("SkipLevelButton")) {
    // The loss gets its own line before the outcome changes, so a skipped mission yields a "lost"
    // line and later a "skipped" one. If the skip cannot be tapped, the restart below is tried in
    // the same call.
    Finish("lost");
    m.outcome = Outcome::Skipping;
    m.skipTappedAt = engine_.time().realTime();
    return;
  }
  if (Tap("LoseCanvas/OnRestart")) {
    Finish("lost");
    ++m.losses;
    return;
  }
  Glance();
}

// Queues a line for the attempt. A loss stops there; a win or skip also counts toward the missions
// asked for, so two losses and a skip give three lines but one finished mission.
void AutoplayBot::Finish(const char* result) {
  Mission& m = *mission_;
  MissionResult line;
  line.mode = m.mode;
  line.number = m.number;
  line.result = result;
  line.deliberate = m.deliberate && line.result == "lost";
  line.kills = m.kills;
  line.gameSeconds = m.outcomeGameTime - m.startGameTime;
  line.goldAfter = Progress(engine_.prefs()).Gold();
  results_.push_back(line);
  m.resultShown = true;
  if (line.result == "lost") return;
  m.losses = 0;
  ++finished_;
  if (finished_ >= options_.missions) done_ = true;
}

// --- Seeing and tapping ---------------------------------------------------------------------------

bool AutoplayBot::Tap(const std::string& name) {
  // Read before the press, because the button may change the gold at once and the ledger needs the
  // amount from before it.
  const int gold = ledger_.Gold();
  if (!PressByName(engine_, name)) return false;
  ledger_.AfterTap(name, gold);
  // Only a press that worked sets the reaction delay and counts as progress; a failed try leaves
  // both clocks alone, so the caller can try another button in the same turn.
  nextTapAt_ = engine_.time().realTime() + random_.Range(kReactionMin, kReactionMax);
  NoteProgress();
  return true;
}

// Does not count as progress, so a bot that only glances still reaches the stuck limit.
void AutoplayBot::Glance() { nextTapAt_ = engine_.time().realTime() + kGlanceSeconds; }

bool AutoplayBot::CanTapNow() const { return engine_.time().realTime() >= nextTapAt_; }

bool AutoplayBot::ScreenCovered() const {
  if (fullScreenAds_ > 0) return true;
  if (const GameplayControl* control = GameplayControl::instance.get();
      control && (Shown(control->LoadingAd_Panel) || Shown(control->loadingPanel)))
    return true;
  if (const MainMenuUI* menu = MainMenuUI::instance.get(); menu && Shown(menu->LoadingAd_Panel)) return true;
  if (const LevelController* list = LevelController::instance.get(); list && Shown(list->loadingPanel)) return true;
  return false;
}

// Reads only the records added since the last call. Banners cover nothing and are left out, and a
// close without a counted opening cannot push the count below zero.
void AutoplayBot::WatchAds() {
  if (!ads_) return;
  const auto& records = ads_->records();
  for (; adsSeen_ < records.size(); ++adsSeen_) {
    const AdRecord& record = records[adsSeen_];
    if (record.format == AdFormat::Banner) continue;
    if (record.activity == AdActivity::Shown) ++fullScreenAds_;
    if (record.activity == AdActivity::Closed && fullScreenAds_ > 0) --fullScreenAds_;
  }
}

void AutoplayBot::NoteProgress() { lastProgressAt_ = engine_.time().realTime(); }

void AutoplayBot::NoteStuck() {
  // Each path brings its own leading space, which is why the empty case below is written with one
  // as well.
  std::string pressable;
  for (const Button* button : PressableButtons(engine_)) pressable += " " + button->gameObject().path();
  stuck_ = fmt::format("nothing happened for {:.0f} s in scene {} (mission {}); pressable:{}", kStuckSeconds,
                       engine_.loadedScene(), currentMission(), pressable.empty() ? " none" : pressable);
}

}  // namespace ms
