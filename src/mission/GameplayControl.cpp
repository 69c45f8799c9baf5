#include "mission/GameplayControl.h"

#include <optional>
#include <string>
#include <utility>

#include "ads/RewardOption.h"
#include "ads/RewarderAds.h"
#include "foundation/Progress.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<GameplayControl>> GameplayControl::instance;

std::optional<MissionMode> GameplayControl::StoredMode() const { return Progress(engine().prefs()).Mode(); }
bool GameplayControl::IsClassicMode() const { return StoredMode() == MissionMode::Classic; }
bool GameplayControl::IsTimeTrialMode() const { return StoredMode() == MissionMode::TimeTrial; }

// --- Lifecycle ------------------------------------------------------------------------------------

void GameplayControl::Awake() {
  instance = this;
  RewarderAds::RegisterGrant(kRewardDouble, this, &GameplayControl::_Get2xReward);
  RewarderAds::RegisterGrant(kRewardSkipMission, this, &GameplayControl::_SkipLevel);
}

void GameplayControl::Start() { setup_.Start(); }

void GameplayControl::Update() {
  if (setup_.unhosted()) return;
  if (onceTimeStart) setup_.ArmMission();
  outcome_.ProgressStep();
  timeTook += engine().time().deltaTime();
}

// --- Set-up ----------------------------------------------------------------------------------

void GameplayControl::OnStartClick() { setup_.OnStartClick(); }
void GameplayControl::SetEnvironment() { setup_.SetEnvironment(); }
void GameplayControl::SetObjectiveText() { setup_.SetObjectiveText(); }
void GameplayControl::AdjustSound() { setup_.AdjustSound(); }
void GameplayControl::SetClearFlag() { setup_.SetClearFlag(); }
void GameplayControl::CheckForDebugLevel() { setup_.CheckForDebugLevel(); }
Sequence GameplayControl::waitCamera() { return setup_.waitCamera(); }
Sequence GameplayControl::EnableExtraCanvases() { return setup_.EnableExtraCanvases(); }
Sequence GameplayControl::waitLevelStart() { return setup_.waitLevelStart(); }

// --- Outcome ---------------------------------------------------------------------------------

void GameplayControl::LevelFailed() { outcome_.LevelFailed(); }
void GameplayControl::LevelClear(float waitime) { outcome_.LevelClear(waitime); }
void GameplayControl::HoldWinScreen(float seconds) { outcome_.HoldWinScreen(seconds); }
void GameplayControl::ShowLevelClearAds() { outcome_.ShowLevelClearAds(); }
Sequence GameplayControl::waitFail() { return outcome_.waitFail(); }
Sequence GameplayControl::LevelClearCouroutine(float waitTime) { return outcome_.LevelClearCouroutine(waitTime); }
Sequence GameplayControl::ShowInGameReview() { return outcome_.ShowInGameReview(); }

// --- Rewards ---------------------------------------------------------------------------------

void GameplayControl::AwardBonusAndUnlockNextLevel() { rewards_.AwardBonusAndUnlockNextLevel(); }
void GameplayControl::RefreshTotalCoins() { rewards_.RefreshTotalCoins(); }
void GameplayControl::Get2xReward() { rewards_.Get2xReward(); }
void GameplayControl::_Get2xReward() { rewards_._Get2xReward(); }
void GameplayControl::GiftGun() { rewards_.GiftGun(); }
void GameplayControl::EquipGiftGun(int can) { rewards_.EquipGiftGun(can); }
void GameplayControl::CustomRate(int stars) { rewards_.CustomRate(stars); }

// --- Ad breaks -------------------------------------------------------------------------------

Sequence GameplayControl::ShowLoadingAd_LevelClear() { return adBreaks_.ShowLoadingAd_LevelClear(); }
Sequence GameplayControl::ShowLoadingAd_Admob_Orvex_With_Large_Banner_Lose() {
  return adBreaks_.ShowLoadingAd_Admob_Orvex_With_Large_Banner_Lose();
}
Sequence GameplayControl::ShowLoadingAd_Pause() { return adBreaks_.ShowLoadingAd_Pause(); }
Sequence GameplayControl::ShowLoadingAd_Admob_With_Large_Banner_Home() {
  return adBreaks_.ShowLoadingAd_Admob_With_Large_Banner_Home();
}
Sequence GameplayControl::ShowLoadingAd_Admob_With_Large_Banner_Restart() {
  return adBreaks_.ShowLoadingAd_Admob_With_Large_Banner_Restart();
}
Sequence GameplayControl::ShowLoadingAd_Admob_With_Large_Banner_Next() {
  return adBreaks_.ShowLoadingAd_Admob_With_Large_Banner_Next();
}

// --- Pause and the ways out ------------------------------------------------------------------

void GameplayControl::OnApplicationFocus(bool hasFocus) { navigation_.OnApplicationFocus(hasFocus); }
void GameplayControl::OnPause() { navigation_.OnPause(); }
void GameplayControl::OnResume() { navigation_.OnResume(); }
void GameplayControl::OnResumeOut() { navigation_.OnResumeOut(); }
void GameplayControl::OnffffffOut() { navigation_.OnffffffOut(); }
void GameplayControl::OnMainMenu() { navigation_.OnMainMenu(); }
void GameplayControl::TapToContinue_Home() { navigation_.TapToContinue_Home(); }
void GameplayControl::OnRestart() { navigation_.OnRestart(); }
void GameplayControl::TapToContinue_Restart() { navigation_.TapToContinue_Restart(); }
void GameplayControl::OnWinNext() { navigation_.OnWinNext(); }
void GameplayControl::TapToContinue_Next() { navigation_.TapToContinue_Next(); }
void GameplayControl::SkipLevel() { navigation_.SkipLevel(); }
void GameplayControl::_SkipLevel() { navigation_._SkipLevel(); }
void GameplayControl::OnLoseSkip() { navigation_.OnLoseSkip(); }
void GameplayControl::DisableMiniMap() { navigation_.DisableMiniMap(); }
Sequence GameplayControl::LoadingWait_Home_Next() { return navigation_.LoadingWait_Home_Next(); }
Sequence GameplayControl::RestartNow() { return navigation_.RestartNow(); }

// --- Settings and links ----------------------------------------------------------------------

void GameplayControl::MusicOn() { settings_.MusicOn(); }
void GameplayControl::MusicOff() { settings_.MusicOff(); }
void GameplayControl::SoundOn() { settings_.SoundOn(); }
void GameplayControl::SoundOff() { settings_.SoundOff(); }
void GameplayControl::OnAutoFire() { settings_.OnAutoFire(); }
void GameplayControl::OnMouseSensitivity() { settings_.OnMouseSensitivity(); }
void GameplayControl::OnMoreGames() { settings_.OnMoreGames(); }
void GameplayControl::OpenLink(std::string url) { settings_.OpenLink(std::move(url)); }
void GameplayControl::Pause_Home() { settings_.Pause_Home(); }
void GameplayControl::Pause_Restart() { settings_.Pause_Restart(); }
void GameplayControl::Win_Home() { settings_.Win_Home(); }
void GameplayControl::Win_Restart() { settings_.Win_Restart(); }
void GameplayControl::Lose_Home() { settings_.Lose_Home(); }
void GameplayControl::Lose_Restart() { settings_.Lose_Restart(); }

// --- Handlers and fields by name ----------------------------------------------------------------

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
