/*
 * Serves as the mission's single front for buttons, named handlers and other code, and passes
 * nearly all the work to helper members for set-up, outcome, rewards, ad breaks, navigation and
 * settings. Awake publishes the instance and registers the two ad rewards, Start runs the set-up,
 * and Update then drives the mission frame by frame. The mission's state lives in fields of this
 * class, such as timeTook and onceTimeStart. The two tables at the end list the methods and fields
 * that can be looked up.
 */
#include "mission/GameplayControl.h"

#include <optional>
#include <string>

#include "ads/RewardOption.h"
#include "ads/RewarderAds.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/AudioSettings.h"
#include "foundation/Progress.h"
#include "platform/core/Engine.h"

namespace ms {

// One reference for each engine; Awake of a newer mission replaces it.
PerEngine<Ref<GameplayControl>> GameplayControl::instance;

// The mode is read from the preference store on each call, so a change there shows at once.
std::optional<MissionMode> GameplayControl::StoredMode() const { return Progress(engine().prefs()).Mode(); }
// An empty optional equals no mode, so with nothing stored this and IsTimeTrialMode are both
// false.
bool GameplayControl::IsClassicMode() const { return StoredMode() == MissionMode::Classic; }
bool GameplayControl::IsTimeTrialMode() const { return StoredMode() == MissionMode::TimeTrial; }

// --- Lifecycle ------------------------------------------------------------------------------------

void GameplayControl::Awake() {
  instance = this;
  // Ties each reward to the method that pays it. Get2xReward and SkipLevel only ask; the
  // underscored methods do the paying, so a reward without its registration here would have no
  // payer from this class.
  RewarderAds::RegisterGrant(kRewardDouble, this, &GameplayControl::_Get2xReward);
  RewarderAds::RegisterGrant(kRewardSkipMission, this, &GameplayControl::_SkipLevel);
}

void GameplayControl::Start() { setup_.Start(); }

void GameplayControl::Update() {
  // While the set-up reports itself unhosted, nothing below runs: the mission is not armed, its
  // outcome does not progress and timeTook stands still.
  if (setup_.unhosted()) return;
  // Arming comes before ProgressStep, so in the frame that arms the mission the outcome check
  // already sees it armed.
  if (onceTimeStart) setup_.ArmMission();
  outcome_.ProgressStep();
  // Adds up game time for the frames that get this far; 50 frames of 0.02 seconds add 1 second. It
  // comes last, so ProgressStep sees the time up to the frame before.
  timeTook += engine().time().deltaTime();
}

// --- Set-up ----------------------------------------------------------------------------------

void GameplayControl::OnStartClick() { setup_.HandOver(); }
// This step and the four after it are also in the handler table, so each can be triggered alone
// and must not count on the others having just run.
void GameplayControl::SetEnvironment() { setup_.ApplyEnvironment(); }
void GameplayControl::SetObjectiveText() { setup_.ShowObjective(); }
void GameplayControl::AdjustSound() { setup_.ApplySound(); }
void GameplayControl::SetClearFlag() { setup_.ClearWithSkybox(); }
void GameplayControl::CheckForDebugLevel() { setup_.ApplyDebugLevel(); }
// The sequence is handed back to the caller and not passed to StartSequence here; the same goes
// for the other methods that return a Sequence.
Sequence GameplayControl::waitCamera() { return setup_.waitCamera(); }
Sequence GameplayControl::EnableExtraCanvases() { return setup_.EnableExtraCanvases(); }
Sequence GameplayControl::waitLevelStart() { return setup_.waitLevelStart(); }

// --- Outcome ---------------------------------------------------------------------------------

void GameplayControl::LevelFailed() { outcome_.LevelFailed(); }
// The wait is passed on unchanged, with no check for zero or negative values here.
void GameplayControl::LevelClear(float waitime) { outcome_.LevelClear(waitime); }
void GameplayControl::HoldWinScreen(float seconds) { outcome_.HoldWinScreen(seconds); }
void GameplayControl::ShowLevelClearAds() { outcome_.ShowLevelClearAds(); }
Sequence GameplayControl::waitFail() { return outcome_.waitFail(); }
// Hands back the sequence itself, while LevelClear goes through its own call in outcome_. The
// misspelt name is also in the handler table, so the two must change together.
Sequence GameplayControl::LevelClearCouroutine(float waitTime) { return outcome_.LevelClearCouroutine(waitTime); }
Sequence GameplayControl::ShowInGameReview() { return outcome_.ShowInGameReview(); }

// --- Rewards ---------------------------------------------------------------------------------

void GameplayControl::AwardBonusAndUnlockNextLevel() { rewards_.PayAndUnlockNext(); }
void GameplayControl::RefreshTotalCoins() { rewards_.ShowTotalGold(); }
// The first half of the double reward: it asks, and no payment is made from this method.
void GameplayControl::Get2xReward() { rewards_.AskForDoubleReward(); }
// The second half, registered in Awake under kRewardDouble. It is also in the handler table, so it
// can be reached by name without going through the ad.
void GameplayControl::_Get2xReward() { rewards_.PayDoubleReward(); }
void GameplayControl::GiftGun() { rewards_.GiveGiftRifle(); }
// The answer comes as an int and goes on as it is; its meaning is settled in rewards_.
void GameplayControl::EquipGiftGun(int can) { rewards_.AnswerGiftRifle(can); }
void GameplayControl::CustomRate(int stars) { rewards_.Rate(stars); }

// --- Ad breaks -------------------------------------------------------------------------------

Sequence GameplayControl::ShowLoadingAd_LevelClear() { return adBreaks_.Play(MissionAdBreaks::kLevelClear); }
Sequence GameplayControl::ShowLoadingAd_Admob_Orvex_With_Large_Banner_Lose() {
  // All six breaks share one Play and differ only in the constant they pass, so a change to Play
  // touches every one of them.
  return adBreaks_.Play(MissionAdBreaks::kLose);
}
Sequence GameplayControl::ShowLoadingAd_Pause() { return adBreaks_.Play(MissionAdBreaks::kPause); }
Sequence GameplayControl::ShowLoadingAd_Admob_With_Large_Banner_Home() {
  return adBreaks_.Play(MissionAdBreaks::kHome);
}
Sequence GameplayControl::ShowLoadingAd_Admob_With_Large_Banner_Restart() {
  return adBreaks_.Play(MissionAdBreaks::kRestart);
}
Sequence GameplayControl::ShowLoadingAd_Admob_With_Large_Banner_Next() {
  return adBreaks_.Play(MissionAdBreaks::kNext);
}

// --- Pause and the ways out ------------------------------------------------------------------

void GameplayControl::OnApplicationFocus(bool hasFocus) { navigation_.OnApplicationFocus(hasFocus); }
void GameplayControl::OnPause() { navigation_.Pause(); }
void GameplayControl::OnResume() { navigation_.Resume(); }
// Leads to a different navigation method than OnResume, so the two are not interchangeable.
void GameplayControl::OnResumeOut() { navigation_.ResumeQuietly(); }
void GameplayControl::OnffffffOut() { navigation_.FreezeBehindPause(); }
// Leaving for home takes two calls: this one makes the offer and TapToContinue_Home goes. Restart
// and next are split in the same way.
void GameplayControl::OnMainMenu() { navigation_.OfferHome(); }
void GameplayControl::TapToContinue_Home() { navigation_.LeaveForHome(); }
void GameplayControl::OnRestart() { navigation_.OfferRestart(); }
void GameplayControl::TapToContinue_Restart() { navigation_.LeaveForRestart(); }
void GameplayControl::OnWinNext() { navigation_.BeginNext(); }
void GameplayControl::TapToContinue_Next() { navigation_.LeaveForNext(); }
// Skipping has three parts: this asks, _SkipLevel pays once the reward is granted, and OnLoseSkip
// leaves the mission.
void GameplayControl::SkipLevel() { navigation_.AskToSkip(); }
void GameplayControl::_SkipLevel() { navigation_.PaySkip(); }
void GameplayControl::OnLoseSkip() { navigation_.LeaveSkipped(); }
void GameplayControl::DisableMiniMap() { navigation_.HideMiniMaps(); }
// A sequence of its own, separate from RestartNow, so a change to how the mission is left does not
// by itself change a restart.
Sequence GameplayControl::LoadingWait_Home_Next() { return navigation_.LeaveMission(); }
Sequence GameplayControl::RestartNow() { return navigation_.RestartMission(); }

// --- Settings and links ----------------------------------------------------------------------

// Each button shows the switch's current state; tapping it turns the switch the other way.
void GameplayControl::MusicOn() { settings_.SetAudioSwitch(&AudioSettings::SetMusic, false); }
// The name is the state on show and the argument is the new one: tapping the "off" button stores
// true.
void GameplayControl::MusicOff() { settings_.SetAudioSwitch(&AudioSettings::SetMusic, true); }
// Only the setter differs from the music buttons; storing and applying go through the same
// SetAudioSwitch.
void GameplayControl::SoundOn() { settings_.SetAudioSwitch(&AudioSettings::SetSound, false); }
void GameplayControl::SoundOff() { settings_.SetAudioSwitch(&AudioSettings::SetSound, true); }
void GameplayControl::OnAutoFire() { settings_.StoreAutoFire(); }
void GameplayControl::OnMouseSensitivity() { settings_.StoreMouseSensitivity(); }
// The address comes from a field listed in the table below, so it can differ between builds or
// scenes without a code change.
void GameplayControl::OnMoreGames() { engine().services().OpenURL(developerPageAddress); }
// Opens the text exactly as given, so it must be a whole address; no store prefix or source tag is
// added.
void GameplayControl::OpenLink(std::string url) { engine().services().OpenURL(url); }
// This and the five methods after it only send an event. They neither pause nor leave the mission,
// so a button that should also move the player needs a navigation handler as well.
void GameplayControl::Pause_Home() { AnalyticsReport::Send(engine(), "Pause_HomeV"); }
void GameplayControl::Pause_Restart() { AnalyticsReport::Send(engine(), "Pause_RestartV"); }
void GameplayControl::Win_Home() { AnalyticsReport::Send(engine(), "Win_HomeV"); }
void GameplayControl::Win_Restart() { AnalyticsReport::Send(engine(), "Win_RestartV"); }
void GameplayControl::Lose_Home() { AnalyticsReport::Send(engine(), "Lose_HomeV"); }
void GameplayControl::Lose_Restart() { AnalyticsReport::Send(engine(), "Lose_RestartV"); }

// --- Handlers and fields by name ----------------------------------------------------------------

const HandlerTable& GameplayControl::handlers() const {
  // Built on the first call and then shared by all instances, so the returned reference stays
  // valid. A method left out, such as waitCamera or HoldWinScreen, cannot be found through this
  // table; a new button handler has to be added here.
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
  // Also built once. It lists settings such as the two addresses next to running state such as
  // timeTook and isPaused, so renaming a field means changing its entry too.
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
