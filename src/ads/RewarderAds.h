#pragma once
// The reward router of a scene that offers rewarded ads. A screen sets the pending `option`, then
// asks for an ad; when the primary network reports the reward earned, the router runs the grant
// registered for that option. The owners of the rewards register their grants themselves, one
// line each, on Awake:
//
//   RewarderAds::RegisterGrant(kRewardDouble, this, &GameplayControl::_Get2xReward);
//
// A later registration of an option replaces the earlier one; a grant whose owner is gone, and an
// option nobody registered, grant nothing.

#include <functional>

#include "ads/RewardOption.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"

namespace ms {

class PrimaryRewardedAds;

class RewarderAds final : public Component {
 public:
  static PerEngine<Ref<RewarderAds>> instance;

  Ref<ms::PrimaryRewardedAds> PrimaryRewardedAds;  // wired in the scene
  int option = 0;  // the pending reward; 0 means none. Kept after a grant.

  void Awake() override;

  // Starts the secondary network's rewarded ad if it has one, else the primary's if loaded;
  // true when an ad was started. Either way the main menu's loading cover goes away.
  bool ViewRewarded_Admob_Orvex();
  // The reward was earned: runs the grant of the pending option.
  void AdFinished();

  template <class T>
  static void RegisterGrant(int rewardOption, T* owner, void (T::*grant)()) {
    RegisterGrant(rewardOption, [ref = Ref<T>(owner), grant] {
      T* target = ref.get();
      if (target) (target->*grant)();
      return target != nullptr;
    });
  }
  // The main menu hands over its loading-ad panel ("LoadingAd_Panel") on Awake; a rewarded ad
  // that starts, or fails to, takes it away.
  static void RegisterLoadingCover(GameObject* panel);
  static void HideLoadingCover();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  // Runs a grant; false when its owner is gone.
  using Grant = std::function<bool()>;
  static void RegisterGrant(int rewardOption, Grant grant);
};

}  // namespace ms
