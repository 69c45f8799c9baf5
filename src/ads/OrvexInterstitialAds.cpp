/*
 * Tracks whether the secondary network has an interstitial ready. Awake publishes the component as
 * the engine's `instance`, Start clears the loaded flag, and OnOrvexAdsAdLoaded sets it; until
 * then ShowOrvexInterstitialAd does nothing, and afterwards it writes a log line.
 */
#include "ads/OrvexInterstitialAds.h"

#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<OrvexInterstitialAds>> OrvexInterstitialAds::instance;

void OrvexInterstitialAds::Awake() { instance = this; }

// Overrides whatever value the flag held before the first frame, so readiness comes from a
// notification and not from stored scene data.
void OrvexInterstitialAds::Start() { isOrvexInterstitialLoaded = false; }

void OrvexInterstitialAds::ShowOrvexInterstitialAd() {
  if (isOrvexInterstitialLoaded) engine().log().Info("Showing Ad: " + _adUnitInterstitalId);
}

void OrvexInterstitialAds::OnOrvexAdsAdLoaded(const std::string& adUnitId) {
  // Logged before the reset below, so the line carries the index that was in use.
  engine().log().Info("Orvex interstitial " + adUnitId + " loaded at index " +
                      std::to_string(OrvexInterstitial_IDCounter));
  isOrvexInterstitialLoaded = true;
  OrvexInterstitial_IDCounter = 0;
}

const HandlerTable& OrvexInterstitialAds::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(OrvexInterstitialAds, LoadOrvexInterstitalAd),
      MS_HANDLER(OrvexInterstitialAds, ShowOrvexInterstitialAd),
      MS_HANDLER(OrvexInterstitialAds, OnOrvexAdsAdLoaded),
      MS_HANDLER(OrvexInterstitialAds, OnOrvexAdsShowClick),
  };
  return table;
}

const FieldTable& OrvexInterstitialAds::fields() const {
  static const FieldTable table = {
      MS_FIELD(OrvexInterstitialAds, isMultipleIds),
      MS_FIELD(OrvexInterstitialAds, isOrvexInterstitialLoaded),
      MS_FIELD(OrvexInterstitialAds, _adUnitInterstitalId),
      MS_FIELD(OrvexInterstitialAds, OrvexInterstitial_IDCounter),
  };
  return table;
}

}  // namespace ms
