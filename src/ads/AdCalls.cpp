/*
 * Forwards static calls to the live ad manager, the large banner's canvas or the reward router,
 * looking the target up again on each call. No pointer is kept between calls, so a target that
 * went away with its scene is skipped.
 */
#include "ads/AdCalls.h"

#include "ads/LargeBannerCanvas.h"
#include "ads/QuilloryAd.h"
#include "ads/RewarderAds.h"

namespace ms {

namespace {
template <class F>
void WithManager(F&& call) {
  if (QuilloryAd* manager = QuilloryAd::Instance.get()) call(*manager);
}
}  // namespace

void AdCalls::HideSmallBanner() { WithManager([](QuilloryAd& ads) { ads.HideSmallBanner(); }); }
void AdCalls::ShowSmallAdmobBanner() { WithManager([](QuilloryAd& ads) { ads.ShowSmallAdmobBanner(); }); }
void AdCalls::HideLargeAdmobBanner() { WithManager([](QuilloryAd& ads) { ads.HideLargeAdmobBanner(); }); }
void AdCalls::ShowLargeAdmobBanner() { WithManager([](QuilloryAd& ads) { ads.ShowLargeAdmobBanner(); }); }
void AdCalls::Admob_Orvex() { WithManager([](QuilloryAd& ads) { ads.Admob_Orvex(); }); }
void AdCalls::Orvex_Admob() { WithManager([](QuilloryAd& ads) { ads.Orvex_Admob(); }); }
void AdCalls::ShowAdmobInterstitial() { WithManager([](QuilloryAd& ads) { ads.ShowAdmobInterstitial(); }); }

void AdCalls::HideLargeBannerBackground() {
  if (LargeBannerCanvas* canvas = LargeBannerCanvas::instance.get())
    if (GameObject* background = canvas->LargeBannerBG.get()) background->SetActive(false);
}

void AdCalls::ViewRewarded(int option) {
  RewarderAds* router = RewarderAds::instance.get();
  if (!router) return;
  // The router gets the option through this field and not as an argument, so it must be set before
  // the ad is asked for.
  router->option = option;
  router->ViewRewarded_Admob_Orvex();
}

}  // namespace ms
