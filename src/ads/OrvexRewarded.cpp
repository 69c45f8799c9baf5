/*
 * Keeps the secondary network's rewarded placement and its loaded flag. Start clears the flag and
 * selects a placement through LoadRewardedOrvexAd, OnOrvexAdsAdLoaded sets the flag and returns
 * the counter to 0, and ShowOrvexRewarded chooses between the two states.
 */
#include "ads/OrvexRewarded.h"

#include "ads/RewarderAds.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<OrvexRewarded>> OrvexRewarded::instance;

void OrvexRewarded::Awake() { instance = this; }

void OrvexRewarded::Start() {
  isOrvexRewardLoaded = false;
  LoadRewardedOrvexAd();
}

void OrvexRewarded::LoadRewardedOrvexAd() {
  engine().log().Info("Loading Rewarded Ad Index: " + std::to_string(OrvexRewarded_IDCounter));
  const auto index = static_cast<std::size_t>(OrvexRewarded_IDCounter);
  // The sign is tested on the counter itself, because the cast turns -1 into a huge index. With
  // two placements, 0 and 1 pass and 2 is refused; an empty list refuses even 0.
  if (OrvexRewarded_IDCounter < 0 || index >= OrvexRewarded_PlacementIDs.size()) {
    engine().log().Warning("OrvexRewarded on " + gameObject().name() + " has no placement at index " +
                           std::to_string(OrvexRewarded_IDCounter) + "; the placement in use is kept");
    return;
  }
  _adUnitRewardedId = OrvexRewarded_PlacementIDs[index];
}

void OrvexRewarded::ShowOrvexRewarded() {
  // Before `::` only type and namespace names are looked up, so this is the class and its static
  // method, not the member of the same name, which may be null.
  if (isOrvexRewardLoaded) RewarderAds::HideLoadingCover();
  else LoadRewardedOrvexAd();
}

void OrvexRewarded::OnOrvexAdsAdLoaded(const std::string& adUnitId) {
  engine().log().Info("Orvex rewarded " + adUnitId + " loaded at index " + std::to_string(OrvexRewarded_IDCounter));
  isOrvexRewardLoaded = true;
  OrvexRewarded_IDCounter = 0;
}

const HandlerTable& OrvexRewarded::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(OrvexRewarded, LoadRewardedOrvexAd),
      MS_HANDLER(OrvexRewarded, ShowOrvexRewarded),
      MS_HANDLER(OrvexRewarded, OnOrvexAdsAdLoaded),
      MS_HANDLER(OrvexRewarded, OnOrvexAdsShowStart),
      MS_HANDLER(OrvexRewarded, OnOrvexAdsShowClick),
  };
  return table;
}

const FieldTable& OrvexRewarded::fields() const {
  static const FieldTable table = {
      MS_FIELD(OrvexRewarded, isMultipleIds),
      MS_FIELD(OrvexRewarded, isOrvexRewardLoaded),
      MS_FIELD(OrvexRewarded, _adUnitRewardedId),
      MS_FIELD(OrvexRewarded, OrvexRewarded_IDCounter),
  };
  return table;
}

}  // namespace ms
