#pragma once
// The primary network's rewarded unit: keeps one rewarded ad loaded, shows it when the router
// asks, reloads once a shown ad has closed, and hands an earned reward to its router.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/PerEngine.h"
#include "platform/services/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class QuilloryAd;
class RewarderAds;

class PrimaryRewardedAds final : public Component {
 public:
  static PerEngine<Ref<PrimaryRewardedAds>> instance;

  Ref<QuilloryAd> quillory;  // only its isTestAds is read
  std::string AdUnitId;      // the production unit, set by the scene
  bool isDebugLog = false;   // progress texts go to Admob_DebugText
  Ref<ms::RewarderAds> RewarderAds;
  Ref<Text> Admob_DebugText;
  std::shared_ptr<RewardedAd> rewardedAd;
  std::string testAdUnitId;  // the test rewarded unit, set by the scene

  void Awake() override;
  void Start() override;

  // Replaces the rewarded ad with a new one for the unit in force and loads it.
  void CreateAndLoadRewardedAd();
  // Shows the ad without looking at its loaded flag (the router looked); true when the SDK took it.
  bool ShowAdmobRewarded_NoCheck();
  // Shows the ad if it is loaded.
  void ShowAdmobRewarded();

  // SDK notifications.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const AdError& error);
  void HandleUserEarnedReward(const Reward& reward);
  void HandleRewardedAdClosed();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  void AppendDebugText(std::string_view text);
};

}  // namespace ms
