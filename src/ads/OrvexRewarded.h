#pragma once
// The secondary network's rewarded ad. No SDK of that network is connected, so the loaded flag
// stays false unless its loaded notification is delivered; the reward router asks it first.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"

namespace ms {

class RewarderAds;

class OrvexRewarded final : public Component {
 public:
  static PerEngine<Ref<OrvexRewarded>> instance;

  bool isMultipleIds = false;       // not read
  Ref<ms::RewarderAds> RewarderAds;  // wired in the scene; not read
  bool isOrvexRewardLoaded = false;
  std::string _adUnitRewardedId;  // the placement in use
  std::vector<std::string> OrvexRewarded_PlacementIDs;
  int OrvexRewarded_IDCounter = 0;

  void Awake() override;
  void Start() override;

  // Selects the placement at the counter.
  void LoadRewardedOrvexAd();
  // With an ad loaded, takes the main menu's loading cover away; otherwise loads. Grants nothing.
  void ShowOrvexRewarded();
  // The network's loaded notification.
  void OnOrvexAdsAdLoaded(const std::string& adUnitId);
  // The network's notifications of the start of a show and of a click on it: nothing to do.
  void OnOrvexAdsShowStart(const std::string&) {}
  void OnOrvexAdsShowClick(const std::string&) {}

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;
};

}  // namespace ms
