#pragma once
// The game's one ad manager: the primary network's small and large banners and its interstitial,
// two interstitial operations that fall back on the secondary network, the app-open ad at start
// and on every return to the foreground, and the "ADSUNLOCK" switch that turns banners and
// interstitials off. Other components reach it through `Instance`. No operation throws or blocks;
// each may be called in any scene, offline, before initialisation and with "ADSUNLOCK" at 1.

#include <array>
#include <memory>
#include <string>

#include "platform/core/PerEngine.h"
#include "platform/services/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ms {

class QuilloryAd final : public Component {
 public:
  static PerEngine<Ref<QuilloryAd>> Instance;

  bool isTestAds = false;          // on creation the six identifiers become the test ones below
  bool OneBannerAtA_Time = false;  // showing either banner first hides the other
  std::string admob_AppID;         // configuration only; passed nowhere
  std::string admob_BannerID;
  std::string admob_LargeBannerID;
  std::array<std::string, 3> admob_Inter;
  bool isInternetAvailable = false;
  bool isAdsInitialized = false;
  std::shared_ptr<BannerView> smallBannerView;
  std::shared_ptr<BannerView> largeBannerView;
  std::shared_ptr<InterstitialAd> interstitial;
  int Interstital_IDCounter = 0;  // the unit of admob_Inter that the next request uses

  // Test identifiers, set by the scene: one banner unit for both banners, three interstitials.
  std::string testAppID;
  std::string testBannerID;
  std::array<std::string, 3> testInter;

  void Awake() override;
  void Start() override;

  // Initialises the SDK and requests both banners and the interstitial.
  void InitializeAds();
  // Network reachability other than not reachable; also stored in isInternetAvailable.
  bool IsInternetConnection();
  // True when initialised; otherwise initialises and returns false.
  bool CheckInitialization();
  void RequestingBanner();
  void RequestingMediumBanner();
  void ShowSmallAdmobBanner();
  void ShowLargeAdmobBanner();
  void HideSmallBanner();
  void HideLargeAdmobBanner();
  // 1 moves the small banner to the top edge, 2 to the bottom edge; other indices do nothing.
  void ChangeBannerPosition(int index);
  void RequestInterstitial();
  // Shows the interstitial if one is loaded, then requests a fresh one either way.
  void ShowAdmobInterstitial();
  // Primary interstitial first, then the secondary network's; requests nothing new.
  void Admob_Orvex();
  // Secondary network's interstitial first, then the primary one; requests nothing new.
  void Orvex_Admob();

  // SDK notifications.
  void HandleSmallBannerAdLoaded();
  void HandleLargeBannerAdLoaded();
  void HandleAdLoadedInterSuccess();
  // Falls back on the next of the three interstitial units, up to the third.
  void HandleAdLoadedInterFailed(const AdError& error);
  void OnAppStateChanged(AppState state);

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  Sequence StartUp();
  // The ready check of the show operations: false when the operation must end here.
  bool ReadyToShow();
  bool AdsUnlocked() const;
  void RequestBanner(std::shared_ptr<BannerView>& view, const std::string& unit, AdSize size, AdPosition position,
                     void (QuilloryAd::*onLoaded)());
  void waitInterDelay();
  static void SetSmallBannerBackground(bool shown);
  static void SetLargeBannerBackground(bool shown);
  // A backing is drawn once its banner has had an ad to show over it, so a slot the network never
  // filled leaves no empty box on the screen.
  static void RevealBackground(const Ref<GameObject>& background);
};

}  // namespace ms
