#pragma once
// The menus', loading scene's and mission's calls into the ad manager and the reward router. Each call does nothing when the
// manager (or the scene's router) is absent, as in a scene played on its own, so the sequences
// that make them keep their timing either way.

namespace ms {

class AdCalls {
 public:
  static void HideSmallBanner();
  static void ShowSmallAdmobBanner();
  static void HideLargeAdmobBanner();
  static void ShowLargeAdmobBanner();
  // Interstitial, primary network first.
  static void Admob_Orvex();
  // Interstitial, secondary network first.
  static void Orvex_Admob();
  // Interstitial, primary network only; a fresh one is requested either way.
  static void ShowAdmobInterstitial();
  // Hides the background object the large banner is shown on.
  static void HideLargeBannerBackground();
  // Sets the router's pending reward to `option` and asks it for a rewarded ad.
  static void ViewRewarded(int option);
};

}  // namespace ms
