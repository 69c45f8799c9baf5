#pragma once
// The secondary network's interstitial. No SDK of that network is connected, so the loaded flag
// stays false unless its loaded notification is delivered; the ad manager's fallbacks ask it.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"

namespace ms {

class OrvexInterstitialAds final : public Component {
 public:
  static PerEngine<Ref<OrvexInterstitialAds>> instance;

  bool isMultipleIds = false;  // not read
  bool isOrvexInterstitialLoaded = false;
  std::string _adUnitInterstitalId;  // the placement in use, set in the scene
  std::vector<std::string> OrvexInterstitial_PlacementIDs;
  int OrvexInterstitial_IDCounter = 0;

  void Awake() override;
  void Start() override;

  // Asks nothing of the game: the network loads its interstitial by itself.
  void LoadOrvexInterstitalAd() {}
  // Shows the interstitial when the network reported one loaded.
  void ShowOrvexInterstitialAd();
  // The network's loaded notification.
  void OnOrvexAdsAdLoaded(const std::string& adUnitId);
  // The network's notification of a click on its ad: nothing to do.
  void OnOrvexAdsShowClick(const std::string&) {}

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;
};

}  // namespace ms
