/*
 * Picks the network that shows a rewarded ad and pays out when the reward is reported. `option`
 * joins the two halves: the caller sets it before ViewRewarded_Admob_Orvex, and AdFinished later
 * uses it to look up the grant. Grants and the loading cover are kept per engine rather than in
 * the router, so they can be registered before a router exists.
 */
#include "ads/RewarderAds.h"

#include <cassert>
#include <map>

#include "ads/CatchAdErrors.h"
#include "ads/OrvexRewarded.h"
#include "ads/PrimaryRewardedAds.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<RewarderAds>> RewarderAds::instance;

namespace {
// Registrations outlive the scenes of their owners' routers; each engine (a run) has its own.
PerEngine<std::map<int, std::function<bool()>>> grants;
PerEngine<Ref<GameObject>> loadingCover;
}  // namespace

// The router that woke last is the one other components reach.
void RewarderAds::Awake() { instance = this; }

bool RewarderAds::ViewRewarded_Admob_Orvex() {
  bool started = false;
  CatchAdErrors(engine(), "RewarderAds.ViewRewarded_Admob_Orvex", [&] {
    OrvexRewarded* secondary = OrvexRewarded::instance.get();
    if (secondary && secondary->isOrvexRewardLoaded) {
      secondary->ShowOrvexRewarded();
      if (PrimaryRewardedAds) PrimaryRewardedAds->CreateAndLoadRewardedAd();
      started = true;
    } else if (PrimaryRewardedAds && PrimaryRewardedAds->rewardedAd && PrimaryRewardedAds->rewardedAd->IsLoaded()) {
      started = PrimaryRewardedAds->ShowAdmobRewarded_NoCheck();
    }
  });
  // Never leave the player behind the cover, whether or not an ad came up.
  HideLoadingCover();
  return started;
}

void RewarderAds::AdFinished() {
  engine().log().Info("AdFinished Called");
  // Only the nine reward options pay out; 0 means none pending.
  if (option < kFirstRewardOption || option > kLastRewardOption) return;
  const auto it = grants.value().find(option);
  if (it == grants.value().end()) {
    engine().log().Warning("No grant is registered for reward option " + std::to_string(option) +
                           "; its owner registers one with RewarderAds::RegisterGrant on Awake");
    return;
  }
  // A grant returns false only when its owner's reference is empty, in which case the owner's
  // method was not called.
  if (!it->second())
    engine().log().Warning("The owner of reward option " + std::to_string(option) + " is gone; nothing granted");
}

void RewarderAds::RegisterGrant(int rewardOption, Grant grant) {
  // Builds with NDEBUG drop this check; a grant stored under an option outside the range is then
  // never run, because AdFinished rejects such options first.
  assert(rewardOption >= kFirstRewardOption && rewardOption <= kLastRewardOption &&
         "Reward options run from 1 to 9 (0 means none pending); register the grant under its option.");
  // Overwriting matters when a scene is loaded again: the new owner must replace the entry that
  // still refers to the old one, which a plain insert would keep.
  grants.value().insert_or_assign(rewardOption, std::move(grant));
}

void RewarderAds::RegisterLoadingCover(GameObject* panel) { loadingCover = panel; }

void RewarderAds::HideLoadingCover() {
  if (loadingCover) loadingCover->SetActive(false);
}

const HandlerTable& RewarderAds::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(RewarderAds, ViewRewarded_Admob_Orvex),
      MS_HANDLER(RewarderAds, AdFinished),
  };
  return table;
}

const FieldTable& RewarderAds::fields() const {
  static const FieldTable table = {
      MS_FIELD(RewarderAds, option),
  };
  return table;
}

}  // namespace ms
