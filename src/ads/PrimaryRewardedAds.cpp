/*
 * Runs the primary network's rewarded ad through its cycle: Start creates and requests one, a show
 * method presents it, the earned reward goes to the reward router, and closing it requests the
 * next. Each request makes a new ad object and subscribes this component's handlers to it. SDK
 * calls run inside CatchAdErrors, so a failure is logged instead of reaching the caller.
 */
#include "ads/PrimaryRewardedAds.h"

#include <fmt/format.h>

#include "ads/BindAdHandler.h"
#include "ads/CatchAdErrors.h"
#include "ads/QuilloryAd.h"
#include "ads/RewarderAds.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<PrimaryRewardedAds>> PrimaryRewardedAds::instance;

void PrimaryRewardedAds::Awake() { instance = this; }

void PrimaryRewardedAds::Start() { CreateAndLoadRewardedAd(); }

void PrimaryRewardedAds::CreateAndLoadRewardedAd() {
  CatchAdErrors(engine(), "PrimaryRewardedAds.CreateAndLoadRewardedAd", [&] {
    // The condition groups as (quillory && isTestAds), so a missing `quillory` selects the
    // production unit.
    const std::string& unit = quillory && quillory->isTestAds ? testAdUnitId : AdUnitId;
    rewardedAd = engine().ads().CreateRewardedAd(unit);
    // All four subscriptions come before LoadAd, so a notification sent during the request already
    // finds its handler.
    rewardedAd->OnAdLoaded.Subscribe(BindAdHandler(this, &PrimaryRewardedAds::HandleRewardedAdLoaded));
    rewardedAd->OnAdFailedToLoad.Subscribe(BindAdHandler(this, &PrimaryRewardedAds::HandleRewardedAdFailedToLoad));
    rewardedAd->OnUserEarnedReward.Subscribe(BindAdHandler(this, &PrimaryRewardedAds::HandleUserEarnedReward));
    rewardedAd->OnAdClosed.Subscribe(BindAdHandler(this, &PrimaryRewardedAds::HandleRewardedAdClosed));
    rewardedAd->LoadAd(AdRequest{});
    AppendDebugText("CreateAndLoadRewardedAd()");
  });
}

bool PrimaryRewardedAds::ShowAdmobRewarded_NoCheck() {
  // False means that no ad object exists or that Show threw. True means only that the call
  // returned normally, since IsLoaded is not asked here.
  if (!rewardedAd) return false;
  return CatchAdErrors(engine(), "PrimaryRewardedAds.ShowAdmobRewarded_NoCheck", [&] {
    rewardedAd->Show();
    AppendDebugText(" WAS  LOADED ");
  });
}

void PrimaryRewardedAds::ShowAdmobRewarded() {
  CatchAdErrors(engine(), "PrimaryRewardedAds.ShowAdmobRewarded", [&] {
    // Returns quietly when the ad is not ready, and requests nothing; the caller gets no result to
    // tell the cases apart.
    if (!rewardedAd || !rewardedAd->IsLoaded()) return;
    rewardedAd->Show();
    AppendDebugText(" WAS  LOADED ");
  });
}

void PrimaryRewardedAds::HandleRewardedAdLoaded() { AppendDebugText("HandleRewardedAdLoaded event received"); }

void PrimaryRewardedAds::HandleRewardedAdFailedToLoad(const AdError& error) {
  AppendDebugText("HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

void PrimaryRewardedAds::HandleUserEarnedReward(const Reward& reward) {
  engine().log().Info(fmt::format("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type));
  // The reward's amount and type are only logged; the router is told just that the ad finished.
  // Without a router the reward ends at the log line.
  if (RewarderAds) RewarderAds->AdFinished();
}

void PrimaryRewardedAds::HandleRewardedAdClosed() {
  CatchAdErrors(engine(), "PrimaryRewardedAds.HandleRewardedAdClosed", [&] {
    // Showing cleared the flag, so a closed ad is replaced by a fresh one.
    if (rewardedAd && !rewardedAd->IsLoaded()) CreateAndLoadRewardedAd();
  });
}

void PrimaryRewardedAds::AppendDebugText(std::string_view text) {
  // Appends without a separator or line break, so successive messages run together in the label.
  // Needs both the flag and the label; otherwise the text is dropped.
  if (isDebugLog && Admob_DebugText) Admob_DebugText->text += text;
}

const HandlerTable& PrimaryRewardedAds::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(PrimaryRewardedAds, CreateAndLoadRewardedAd),
      MS_HANDLER(PrimaryRewardedAds, ShowAdmobRewarded_NoCheck),
      MS_HANDLER(PrimaryRewardedAds, ShowAdmobRewarded),
  };
  return table;
}

const FieldTable& PrimaryRewardedAds::fields() const {
  static const FieldTable table = {
      MS_FIELD(PrimaryRewardedAds, AdUnitId),
      MS_FIELD(PrimaryRewardedAds, isDebugLog),
  };
  return table;
}

}  // namespace ms
